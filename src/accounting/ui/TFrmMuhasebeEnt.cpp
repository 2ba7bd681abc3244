/*
 * A card window that shows the rows of the IBDSMuhasebe dataset as a two-level tree: one bold
 * group row per BEYANNAME_TUR value, with one child row per dataset row beneath it. doldur
 * rebuilds the whole tree whenever the dataset is reset, opened, or has a row inserted, removed or
 * changed. The current row is mirrored both ways: gecerliyiGoster moves the tree to the dataset's
 * current row, and satiraGit moves the dataset when the user moves in the tree. senkron_ stops
 * these two from triggering each other during a rebuild or a selection made in code. Commands are
 * passed on to the Islemler callbacks or to MuhasebeRules.
 */
#include "accounting/ui/TFrmMuhasebeEnt.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

#include "accounting/MuhasebeRules.h"
#include "data/MuhasebeVeriKumeleri.h"
#include "store/Dataset.h"

namespace accounting::ui {

namespace {

// Each child cell stores the dataset row it came from under this role; group rows have none, which
// is how satiraGit tells them apart.
constexpr int kSatirRolu = Qt::UserRole + 1;

// Dataset field names, in the order of the tree's four columns.
const char *const kAlanlar[] = {"BEYANNAME_TUR", "BOLUM", "ALAN", "HESAPDEGERI"};

// Enter and a double click on a link open its formula; the tree is read only.
class BaglantiAgaci : public QTreeView {
public:
    std::function<void()> sec;

protected:
    void keyPressEvent(QKeyEvent *e) override {
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && sec &&
            currentIndex().parent().isValid()) {
            sec();
            return;
        }
        QTreeView::keyPressEvent(e);
    }
};

}  // namespace

TFrmMuhasebeEnt::TFrmMuhasebeEnt(MuhasebeRules &kurallar, Islemler islemler, QWidget *parent)
    : KartPenceresi(QStringLiteral("Muhasebe Entegrasyonu Ayarları"), parent),
      kurallar_(kurallar),
      islemler_(std::move(islemler)) {
    addCommand(QStringLiteral("Yeni Alan Ekle"), {}, [this] { alanEkle(); });
    addCommand(QStringLiteral("Formül Tanımla"), {}, [this] { formulTanimla(); });
    addCommand(QStringLiteral("Şablondan Getir"), {}, [this] { sablondanGetir(); });
    addCommand(QStringLiteral("Formül Kopyala"), {}, [this] { formulKopyala(); });
    addCommand(QStringLiteral("Çıkış"), Qt::Key_Escape, [this] { reject(); });

    auto *agac = new BaglantiAgaci;
    // Enter goes through widgets::runCommand, as the double click below does.
    agac->sec = [this] { widgets::runCommand([this] { formulTanimla(); }); };
    agac_ = agac;
    agac_->setObjectName(QStringLiteral("Baglantilar"));
    model_ = new QStandardItemModel(0, 4, this);
    model_->setHorizontalHeaderLabels(
        {QStringLiteral("Beyanname Kodu"), QStringLiteral("Beyanname Bölümü"),
         QStringLiteral("İlgili Alan"), QStringLiteral("Formül Tanımlı mı ?")});
    agac_->setModel(model_);
    agac_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    agac_->setSelectionBehavior(QAbstractItemView::SelectRows);
    agac_->setUniformRowHeights(true);
    agac_->setAlternatingRowColors(true);
    agac_->header()->setStretchLastSection(false);
    // Only the field column stretches; doldur sizes the other three to their contents.
    agac_->header()->setSectionResizeMode(2, QHeaderView::Stretch);
    body()->addWidget(agac_, 1);
    connect(agac_, &QTreeView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.parent().isValid()) widgets::runCommand([this] { formulTanimla(); });
    });
    // Connected after setModel, because setting a model gives the view a new selection model.
    connect(agac_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &i) { satiraGit(i); });

    store::Dataset &b = kurallar_.ds().IBDSMuhasebe;
    // Reset and open share one handler, which rebuilds the tree.
    for (auto sinyal : {&store::Dataset::reset, &store::Dataset::opened})
        connect(&b, sinyal, this, [this] { doldur(); });
    connect(&b, &store::Dataset::rowInserted, this, [this] { doldur(); });
    connect(&b, &store::Dataset::rowRemoved, this, [this] { doldur(); });
    connect(&b, &store::Dataset::rowChanged, this, [this] { doldur(); });
    // A move of the current row only changes the selection; no rebuild is needed.
    connect(&b, &store::Dataset::currentChanged, this, [this] { gecerliyiGoster(); });
    doldur();
    resize(1000, 620);
}

void TFrmMuhasebeEnt::doldur() {
    store::Dataset &b = kurallar_.ds().IBDSMuhasebe;
    // While senkron_ is set, the currentRowChanged signals caused by clearing and refilling the
    // model do not move the dataset.
    senkron_ = true;
    model_->removeRows(0, model_->rowCount());
    // Groups are looked up by kind text, so rows of one kind gather under one group in the order
    // first seen; e.g. rows MUH, KDV1, MUH give MUH with rows 0 and 2, then KDV1 with row 1.
    QHash<QString, QStandardItem *> gruplar;
    // An inactive dataset leaves the tree empty.
    if (b.isActive()) {
        QVector<int> sutun;
        for (const char *a : kAlanlar)
            sutun.append(b.fieldIndex(QString::fromLatin1(a)));
        for (int r = 0; r < b.rowCount(); ++r) {
            const QString tur = b.valueAt(r, sutun[0]).toString();
            QStandardItem *grup = gruplar.value(tur);
            if (!grup) {
                // An empty kind is shown as "-", but is still keyed by the empty string.
                grup = new QStandardItem(tur.isEmpty() ? QStringLiteral("-") : tur);
                QFont f = grup->font();
                f.setBold(true);
                grup->setFont(f);
                QList<QStandardItem *> satir{grup};
                // Empty cells fill the group row out to the model's four columns.
                for (int c = 1; c < 4; ++c)
                    satir.append(new QStandardItem);
                model_->appendRow(satir);
                gruplar.insert(tur, grup);
            }
            QList<QStandardItem *> satir;
            for (int c = 0; c < 4; ++c) {
                auto *it = new QStandardItem(b.valueAt(r, sutun[c]).toString());
                // Every cell carries the row, though satiraGit reads only column 0.
                it->setData(r, kSatirRolu);
                satir.append(it);
            }
            grup->appendRow(satir);
        }
    }
    agac_->expandAll();
    for (int c = 0; c < 4; ++c)
        if (c != 2) agac_->resizeColumnToContents(c);
    senkron_ = false;
    // Clearing the model lost the selection, so the dataset's current row is selected again.
    gecerliyiGoster();
}

void TFrmMuhasebeEnt::gecerliyiGoster() {
    // A linear search over all child rows; when none matches, e.g. a current row of -1, the
    // selection is left as it is.
    const int r = kurallar_.ds().IBDSMuhasebe.currentRow();
    for (int g = 0; g < model_->rowCount(); ++g) {
        QStandardItem *grup = model_->item(g);
        for (int i = 0; i < grup->rowCount(); ++i) {
            if (grup->child(i)->data(kSatirRolu).toInt() != r) continue;
            // Set only around setCurrentIndex, so the resulting currentRowChanged does not call
            // moveTo back.
            senkron_ = true;
            agac_->setCurrentIndex(grup->child(i)->index());
            senkron_ = false;
            return;
        }
    }
}

void TFrmMuhasebeEnt::satiraGit(const QModelIndex &index) {
    if (senkron_ || !index.isValid()) return;
    // A group row has no stored row, so r is invalid and the dataset stays where it is.
    const QVariant r = index.siblingAtColumn(0).data(kSatirRolu);
    store::Dataset &b = kurallar_.ds().IBDSMuhasebe;
    // moveTo is skipped when the dataset is already on that row.
    if (r.isValid() && r.toInt() != b.currentRow()) b.moveTo(r.toInt());
}

void TFrmMuhasebeEnt::formulTanimla() {
    store::Dataset &b = kurallar_.ds().IBDSMuhasebe;
    // The editor works on the current link, so an inactive or empty dataset, or one with no
    // current row, opens nothing.
    if (!b.isActive() || b.isEmpty() || b.currentRow() < 0) return;
    if (islemler_.formulTanimla) islemler_.formulTanimla(this);
}

void TFrmMuhasebeEnt::alanEkle() {
    if (islemler_.alanEkle) islemler_.alanEkle(this);
}

void TFrmMuhasebeEnt::sablondanGetir() {
    kurallar_.sablondanGetir();
}

void TFrmMuhasebeEnt::formulKopyala() {
    if (!islemler_.mukellefSec) return;
    // Whatever mukellefSec returns, including a null QVariant when nothing was chosen, goes to
    // formulKopyala unchanged.
    kurallar_.formulKopyala(islemler_.mukellefSec(this));
}

}  // namespace accounting::ui
