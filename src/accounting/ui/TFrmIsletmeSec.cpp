/*
 * Lets the user pick one business-ledger card and a working year. The cards fill a read-only,
 * single-selection table and the years fill a combo box. The dialog keeps its own copy of the
 * cards, so secilen points into that copy and stays valid while the dialog exists. Each accept
 * path (Tamam, a double click, Enter or Return) first checks that a row is current, so an empty
 * list can only be cancelled.
 */
#include "accounting/ui/TFrmIsletmeSec.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace accounting::ui {

TFrmIsletmeSec::TFrmIsletmeSec(QVector<IsletmeKarti> kartlar, const QVector<IsletmeYili> &yillar,
                               QWidget *parent)
    : QDialog(parent), kartlar_(std::move(kartlar)) {
    setWindowTitle(QStringLiteral("İşletme Entegrasyonu İçin Kart Seçme"));
    auto *l = new QVBoxLayout(this);
    liste_ = new QTableWidget(static_cast<int>(kartlar_.size()), 3);
    liste_->setObjectName(QStringLiteral("Kartlar"));
    liste_->setHorizontalHeaderLabels(
        {QStringLiteral("Firma Kodu"), QStringLiteral("Soyadı"), QStringLiteral("Adı")});
    liste_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste_->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste_->setSelectionMode(QAbstractItemView::SingleSelection);
    liste_->verticalHeader()->hide();
    liste_->horizontalHeader()->setStretchLastSection(true);
    for (int r = 0; r < kartlar_.size(); ++r) {
        liste_->setItem(r, 0, new QTableWidgetItem(kartlar_[r].firmaKodu));
        liste_->setItem(r, 1, new QTableWidgetItem(kartlar_[r].soyAdi));
        liste_->setItem(r, 2, new QTableWidgetItem(kartlar_[r].adi));
    }
    liste_->setColumnWidth(0, 110);
    liste_->setColumnWidth(1, 200);
    l->addWidget(liste_, 1);
    auto *f = new QFormLayout;
    yil_ = new QComboBox;
    // The year starts at the last entry flagged aktif, or at the first year when none is flagged.
    // With no years the index is -1, the combo is empty and secilenYil gives an empty string.
    int aktif = yillar.isEmpty() ? -1 : 0;
    for (int i = 0; i < yillar.size(); ++i) {
        yil_->addItem(yillar[i].yil);
        if (yillar[i].aktif) aktif = i;
    }
    yil_->setCurrentIndex(aktif);
    f->addRow(QStringLiteral("Firma Çalışma Yılı :"), yil_);
    l->addLayout(f);
    auto *d = new QHBoxLayout;
    auto *tamam = new QPushButton(QStringLiteral("Tamam"));
    auto *iptal = new QPushButton(QStringLiteral("İptal"));
    for (QPushButton *b : {tamam, iptal})
        b->setAutoDefault(false);
    d->addStretch();
    d->addWidget(tamam);
    d->addWidget(iptal);
    l->addLayout(d);
    connect(tamam, &QPushButton::clicked, this, [this] {
        if (secilen()) accept();
    });
    connect(iptal, &QPushButton::clicked, this, &QDialog::reject);
    connect(liste_, &QTableWidget::cellDoubleClicked, this, [this] {
        if (secilen()) accept();
    });
    // The first card is made current so Tamam works without a click; an empty list leaves no
    // current row.
    if (!kartlar_.isEmpty()) liste_->setCurrentCell(0, 0);
    resize(560, 440);
}

// Null when no row is current (currentRow gives -1) or the row lies outside the copied cards.
const IsletmeKarti *TFrmIsletmeSec::secilen() const {
    const int r = liste_->currentRow();
    return r >= 0 && r < kartlar_.size() ? &kartlar_[r] : nullptr;
}

QString TFrmIsletmeSec::secilenYil() const {
    return yil_->currentText();
}

// Enter and Return accept only when a card is current; without one they are swallowed and not
// passed to QDialog.
void TFrmIsletmeSec::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (secilen()) accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace accounting::ui
