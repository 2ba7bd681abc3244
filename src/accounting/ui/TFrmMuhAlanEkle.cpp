/*
 * A dialog that collects a declaration kind, a section, a code and a column and hands them to
 * MuhasebeRules::ozelAlanEkle. Both declaration sides are built up front, and the kind box (tur_)
 * shows one side and hides the other through turDegisti. Choosing a KDV1 section rebinds the KDV1
 * code box to that section's code list through bolumDegisti. The MUH code box is bound once, to
 * odemeTurleri. kaydet reads only the visible side, turns any missing choice into an empty string,
 * and closes the dialog only when the rules report the link as added.
 */
#include "accounting/ui/TFrmMuhAlanEkle.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "accounting/MuhasebeRules.h"
#include "codelists/CodeList.h"
#include "widgets/DbWidgets.h"
#include "widgets/KartPenceresi.h"

namespace accounting::ui {

namespace {

// A drop-down whose list shows every column of a code list; the box shows the code.
QComboBox *kodKutusu() {
    auto *c = new QComboBox;
    // A table view replaces the default list popup, so every column of the bound model is shown;
    // whole rows are selected so a click picks the row's code.
    auto *v = new QTableView;
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->verticalHeader()->hide();
    v->horizontalHeader()->setStretchLastSection(true);
    v->setMinimumWidth(620);
    c->setView(v);
    // Sizes the closed box for eight characters, so its width does not change with the list bound
    // to it.
    c->setMinimumContentsLength(8);
    return c;
}

// A code list under the captions of its columns.
class BaslikliListe : public QIdentityProxyModel {
public:
    // Holds one caption per column, by position; the source code list supplies the rows unchanged.
    BaslikliListe(QStringList basliklar, QObject *parent)
        : QIdentityProxyModel(parent), basliklar_(std::move(basliklar)) {}
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        // Only horizontal display headers within the caption count are replaced; e.g. three
        // captions over a four-column list leave column 3, vertical headers and other roles to the
        // source list.
        if (o == Qt::Horizontal && role == Qt::DisplayRole && section < basliklar_.size())
            return basliklar_[section];
        return QIdentityProxyModel::headerData(section, o, role);
    }

private:
    QStringList basliklar_;
};

// Wraps the code list in a new caption proxy owned by the box, swaps it in and clears the choice,
// so a code from the previous list can never be saved with the new section.
void listeyiBagla(QComboBox *c, codelists::CodeList *liste, const QStringList &basliklar) {
    // The box drops its own first model itself; a list of ours that it showed goes here.
    auto *eski = dynamic_cast<BaslikliListe *>(c->model());
    auto *m = new BaslikliListe(basliklar, c);
    m->setSourceModel(liste);
    c->setModel(m);
    // The old proxy is freed through the event loop, after setModel has already switched the box
    // to the new one.
    if (eski) eski->deleteLater();
    // Column 0 is the code: the closed box shows it and currentText returns it, which is what
    // kaydet saves.
    c->setModelColumn(0);
    c->setCurrentIndex(-1);
    // The cast relies on the box having been made by kodKutusu, which set a QTableView as its
    // view.
    auto *v = static_cast<QTableView *>(c->view());
    v->resizeColumnToContents(0);
    // Column 1 is fixed at 110 pixels; the last column stretches over the rest of the popup.
    v->setColumnWidth(1, 110);
}

}  // namespace

// listeler_ holds references, so the four code lists must outlive the dialog.
TFrmMuhAlanEkle::TFrmMuhAlanEkle(MuhasebeRules &kurallar, KodListeleri listeler, QWidget *parent)
    : QDialog(parent), kurallar_(kurallar), listeler_(listeler) {
    setWindowTitle(QStringLiteral("Yeni Alan Ekleme"));
    auto *l = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    tur_ = new QComboBox;
    // These texts are compared with "KDV1" in turDegisti and kaydet and passed as the kind to
    // ozelAlanEkle.
    tur_->addItems({QStringLiteral("KDV1"), QStringLiteral("MUH")});
    f->addRow(QStringLiteral("Beyanname Türü :"), tur_);
    l->addLayout(f);

    kdv1BolumG_ = new QGroupBox(QStringLiteral(" KDV1 Beyannamesi Bölüm Seçimi "));
    kdv1Bolum_ = new QListWidget;
    // Row order must match bolumDegisti's switch: rows 0, 1 and 2 bind kismiIstisna, tamIstisna
    // and digerIade.
    kdv1Bolum_->addItems(MuhasebeRules::kdv1OzelBolumleri());
    kdv1Bolum_->setMaximumHeight(80);
    (new QVBoxLayout(kdv1BolumG_))->addWidget(kdv1Bolum_);
    kdv1AlanG_ = new QGroupBox(QStringLiteral(" KDV1 Beyannamesi Alan Seçimi "));
    // Left without a list; a list is bound only once a KDV1 section row becomes current.
    kdv1Kod_ = kodKutusu();
    kdv1Kod_->setObjectName(QStringLiteral("Kdv1Kodu"));
    (new QVBoxLayout(kdv1AlanG_))->addWidget(kdv1Kod_);

    muhBolumG_ = new QGroupBox(QStringLiteral(" Muhtasar Beyannamesi Bölüm Seçimi "));
    muhBolum_ = new QListWidget;
    muhBolum_->addItem(QStringLiteral("VERGİYE TABİ->MATRAH"));
    muhBolum_->setMaximumHeight(40);
    (new QVBoxLayout(muhBolumG_))->addWidget(muhBolum_);
    muhAlanG_ = new QGroupBox(QStringLiteral(" Muhtasar Beyannamesi Alan Seçimi "));
    muhKod_ = kodKutusu();
    muhKod_->setObjectName(QStringLiteral("MuhKodu"));
    // Bound here once, since the payment types do not depend on a section.
    listeyiBagla(muhKod_, &listeler_.odemeTurleri,
                 {QStringLiteral("Tür Kodu"), QStringLiteral("Grubu"), QStringLiteral("Açıklama")});
    (new QVBoxLayout(muhAlanG_))->addWidget(muhKod_);
    for (QGroupBox *g : {kdv1BolumG_, kdv1AlanG_, muhBolumG_, muhAlanG_})
        l->addWidget(g);

    auto *sutun = new QGroupBox(QStringLiteral(" Atılacak Sütun Seçimi "));
    auto *sl = new QHBoxLayout(sutun);
    tutar_ = new QRadioButton(QStringLiteral("Tutar"));
    vergi_ = new QRadioButton(QStringLiteral("Vergi"));
    sl->addWidget(tutar_);
    sl->addWidget(vergi_);
    sl->addStretch();
    l->addWidget(sutun);
    l->addStretch();

    auto *d = new QHBoxLayout;
    auto *kaydetB = new QPushButton(QStringLiteral("Kaydet"));
    auto *vazgec = new QPushButton(QStringLiteral("Vazgeç"));
    // Neither button becomes the dialog's default, so Enter in a field does not press Kaydet or
    // Vazgeç.
    for (QPushButton *b : {kaydetB, vazgec})
        b->setAutoDefault(false);
    d->addStretch();
    d->addWidget(kaydetB);
    d->addWidget(vazgec);
    l->addLayout(d);
    connect(kaydetB, &QPushButton::clicked, this, [this] { kaydet(); });
    connect(vazgec, &QPushButton::clicked, this, &QDialog::reject);
    connect(tur_, &QComboBox::currentIndexChanged, this, [this] { turDegisti(); });
    connect(kdv1Bolum_, &QListWidget::currentRowChanged, this, [this] { bolumDegisti(); });
    widgets::installEntryNavigation(this);
    // Called by hand because currentIndexChanged fires only on later changes; this hides the MUH
    // groups for the initial KDV1 item.
    turDegisti();
    // The height is the layout's preferred one, taken after the hidden groups have dropped out.
    resize(640, sizeHint().height());
}

void TFrmMuhAlanEkle::turDegisti() {
    // Any kind other than "KDV1" shows the MUH side, so exactly one side's two groups are visible.
    const bool kdv1 = tur_->currentText() == u"KDV1";
    kdv1BolumG_->setVisible(kdv1);
    kdv1AlanG_->setVisible(kdv1);
    muhBolumG_->setVisible(!kdv1);
    muhAlanG_->setVisible(!kdv1);
}

void TFrmMuhAlanEkle::bolumDegisti() {
    // The field list follows the chosen section's code list.
    codelists::CodeList *liste = nullptr;
    switch (kdv1Bolum_->currentRow()) {
        case 0:
            liste = &listeler_.kismiIstisna;
            break;
        case 1:
            liste = &listeler_.tamIstisna;
            break;
        case 2:
            liste = &listeler_.digerIade;
            break;
        default:
            // With no current row (-1) or a row past the third, the box keeps whatever list it
            // had.
            return;
    }
    // Rebinding clears the chosen code, so a change of section always asks for a new code.
    listeyiBagla(kdv1Kod_, liste,
                 {QStringLiteral("Kod"), QStringLiteral("Madde"), QStringLiteral("Açıklama")});
}

void TFrmMuhAlanEkle::kaydet() {
    const bool kdv1 = tur_->currentText() == u"KDV1";
    // Choices left on the hidden side are ignored.
    QListWidget *bolumler = kdv1 ? kdv1Bolum_ : muhBolum_;
    const QString bolum = bolumler->currentItem() ? bolumler->currentItem()->text() : QString();
    const QComboBox *kod = kdv1 ? kdv1Kod_ : muhKod_;
    // The column is the checked button's caption, "Tutar" or "Vergi", or empty when neither is
    // checked.
    const QString sutun = tutar_->isChecked()   ? tutar_->text()
                          : vergi_->isChecked() ? vergi_->text()
                                                : QString();
    bool eklendi = false;
    // eklendi stays false unless this lambda runs to the end and the rules return true.
    widgets::runCommand([&] {
        eklendi = kurallar_.ozelAlanEkle(tur_->currentText(), bolum,
                                         kod->currentIndex() >= 0 ? kod->currentText() : QString(),
                                         sutun);
    });
    // On failure the dialog stays open with the choices as they were.
    if (eklendi) accept();
}

}  // namespace accounting::ui
