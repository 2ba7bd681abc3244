/*
 * A dialog that lists the given firms in a read-only table with single-row selection, and fills a
 * year box from whichever firm is current. The table's current row is the one source of state:
 * secilen maps it into firmalar_, and firmaDegisti refills the years each time it moves. Tamam, a
 * double click and Enter all go through secilen, so the dialog accepts only with a firm chosen.
 * secilen and secilenYil then give the result.
 */
#include "accounting/ui/TFrmMuhFirmaSec.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace accounting::ui {

TFrmMuhFirmaSec::TFrmMuhFirmaSec(QVector<MuhasebeFirmasi> firmalar, QWidget *parent)
    : QDialog(parent), firmalar_(std::move(firmalar)) {
    setWindowTitle(QStringLiteral("Muhasebe Entegrasyonu İçin Firma Seçme"));
    auto *l = new QVBoxLayout(this);
    // One row per firm, in firmalar_ order, so table row r is firm r.
    liste_ = new QTableWidget(static_cast<int>(firmalar_.size()), 2);
    liste_->setObjectName(QStringLiteral("Firmalar"));
    liste_->setHorizontalHeaderLabels({QStringLiteral("Firma Kodu"), QStringLiteral("Firma Adı")});
    liste_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste_->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste_->setSelectionMode(QAbstractItemView::SingleSelection);
    liste_->verticalHeader()->hide();
    liste_->horizontalHeader()->setStretchLastSection(true);
    for (int r = 0; r < firmalar_.size(); ++r) {
        liste_->setItem(r, 0, new QTableWidgetItem(firmalar_[r].kod));
        liste_->setItem(r, 1, new QTableWidgetItem(firmalar_[r].unvan));
    }
    liste_->setColumnWidth(0, 110);
    l->addWidget(liste_, 1);
    auto *f = new QFormLayout;
    yil_ = new QComboBox;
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
    connect(liste_, &QTableWidget::currentCellChanged, this, [this] { firmaDegisti(); });
    // The first firm is made current so that years are already shown when the dialog opens; with
    // no firms the table has no current row.
    if (!firmalar_.isEmpty()) liste_->setCurrentCell(0, 0);
    // Called by hand for the case with no firms, where no currentCellChanged fires and the year
    // box only needs clearing.
    firmaDegisti();
    resize(560, 440);
}

void TFrmMuhFirmaSec::firmaDegisti() {
    yil_->clear();
    if (const MuhasebeFirmasi *f = secilen()) {
        yil_->addItems(firmaYillari(f->yillar));
        // The first year is preselected, or none when the firm yields no years.
        yil_->setCurrentIndex(yil_->count() > 0 ? 0 : -1);
    }
}

const MuhasebeFirmasi *TFrmMuhFirmaSec::secilen() const {
    const int r = liste_->currentRow();
    // Out-of-range rows, including -1 when nothing is current, give null.
    return r >= 0 && r < firmalar_.size() ? &firmalar_[r] : nullptr;
}

QString TFrmMuhFirmaSec::secilenYil() const {
    // Empty when no firm is chosen or the firm has no years, because firmaDegisti leaves the box
    // cleared.
    return yil_->currentText();
}

void TFrmMuhFirmaSec::keyPressEvent(QKeyEvent *event) {
    // Return and Enter are handled here and never reach QDialog; without a firm the key does
    // nothing, while Esc and other keys go on to QDialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (secilen()) accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace accounting::ui
