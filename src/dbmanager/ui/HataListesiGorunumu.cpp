/*
 * Builds the error panel: a caption row with Temizle and Kaydet buttons above a read-only table of
 * HataListesiModeli that selects one whole row. Temizle is wired straight to the model; Kaydet
 * only emits kaydetIstendi, and the owner then calls kaydetSor() with the database name, which
 * asks for a file and hands it to kaydet(). ekle() adds an entry and brings the top row into view.
 */
#include "dbmanager/ui/HataListesiGorunumu.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "base/Prompter.h"
#include "dbmanager/HataListesi.h"
#include "dbmanager/ui/CalismaPenceresi.h"

namespace dbmanager {

HataListesiGorunumu::HataListesiGorunumu(shell::Prompter &prompter, QWidget *parent)
    : QWidget(parent),
      prompter_(prompter),
      model_(new HataListesiModeli(this)),
      view_(new QTableView) {
    auto *top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("Hatalar")));
    bar->addStretch();
    auto *clear = new QPushButton(QStringLiteral("Temizle"));
    auto *save = new QPushButton(QStringLiteral("Kaydet"));
    clear->setObjectName(QStringLiteral("HataTemizle"));
    save->setObjectName(QStringLiteral("HataKaydet"));
    bar->addWidget(clear);
    bar->addWidget(save);
    top->addLayout(bar);
    view_->setModel(model_);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The first two columns share the spare width; the third is as wide as its content.
    view_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    view_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    view_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    view_->verticalHeader()->hide();
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 6);
    // Room for a few entries, whatever the splitter above gives.
    view_->setMinimumHeight(view_->horizontalHeader()->sizeHint().height() +
                            4 * view_->verticalHeader()->defaultSectionSize() + 4);
    view_->setWordWrap(false);
    top->addWidget(view_);
    // Temizle empties the model directly; Kaydet only signals, since saving needs a database name
    // this view does not have.
    connect(clear, &QPushButton::clicked, model_, &HataListesiModeli::temizle);
    connect(save, &QPushButton::clicked, this, &HataListesiGorunumu::kaydetIstendi);
}

void HataListesiGorunumu::ekle(const HataKaydi &entry) {
    model_->ekle(entry);
    // Row 0 is selected and scrolled to, matching the entry being added at the top.
    view_->selectRow(0);
    view_->scrollToTop();
}

bool HataListesiGorunumu::kaydet(const QString &path, const QString &databaseName) {
    // An empty list only brings a notice; no file is created.
    if (model_->kayitlar().isEmpty()) {
        prompter_.information(QStringLiteral("Kaydedilecek Hata Bulunamadi"));
        return false;
    }
    // The lines are built from the database name, the current time and every entry, then written
    // in one go.
    const QStringList lines =
        hataListesiSatirlari(databaseName, QDateTime::currentDateTime(), model_->kayitlar());
    if (!hataListesiniYaz(path, lines)) {
        prompter_.error(QStringLiteral("%1 dosyası yazılamadı..!").arg(path));
        return false;
    }
    return true;
}

void HataListesiGorunumu::kaydetSor(const QString &databaseName) {
    // The empty check comes before the dialog, so the user is not asked for a file when nothing
    // can be saved.
    if (model_->kayitlar().isEmpty()) {
        prompter_.information(QStringLiteral("Kaydedilecek Hata Bulunamadi"));
        return;
    }
    const QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("Hataları Kaydet"), sonKlasor());
    if (path.isEmpty()) return;
    // The folder is remembered before writing, even if the write then fails.
    sonKlasoruYaz(path);
    kaydet(path, databaseName);
}

}  // namespace dbmanager
