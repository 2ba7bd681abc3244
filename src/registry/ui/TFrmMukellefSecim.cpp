/*
 * Builds the taxpayer selection dialog: a grid over the shared taxpayer dataset showing the code
 * and both title columns, with buttons for a new taxpayer, entry and cancel. Clicking a column
 * header sorts the dataset's model and stores the field name and direction in program settings,
 * and the constructor reapplies the stored sort. Entry runs the caller's activate action and then
 * accepts. Cancel, Escape and any other reject all pass through vazgec, which at start-up closes
 * only when the caller's program-close action returns true. Empty Islemler functions are skipped.
 */
#include "registry/ui/TFrmMukellefSecim.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/ProgramSettings.h"
#include "store/Dataset.h"
#include "store/DatasetModel.h"
#include "widgets/DbGrid.h"
#include "widgets/KartPenceresi.h"

namespace registry {

namespace {
// The user's sort choice is kept between runs under this name.
const QString kSiralama = QStringLiteral("ZeziziFirmaSec");
}  // namespace

TFrmMukellefSecim::TFrmMukellefSecim(store::Dataset &mukellef, bool baslangic, Islemler islemler,
                                     QWidget *parent)
    : QDialog(parent), mukellef_(mukellef), baslangic_(baslangic), islemler_(std::move(islemler)) {
    setWindowTitle(QStringLiteral("Mükellef Seçimi"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);  // no close box
    auto *layout = new QVBoxLayout(this);
    auto *header = new QLabel(QStringLiteral("Lütfen Çalışmak İstediğiniz Mükellefi Seçiniz"));
    QFont f = header->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    header->setFont(f);
    layout->addWidget(header);

    auto *grid = new widgets::DbGrid(&mukellef);
    grid->setObjectName(QStringLiteral("MukellefListesi"));
    grid->setColumns({{QStringLiteral("KODU"), QStringLiteral("Kodu")},
                      {QStringLiteral("UNVANI1"), QStringLiteral("Ünvanı 1 (Soyadı)")},
                      {QStringLiteral("UNVANI2"), QStringLiteral("Ünvanı 2 (Adı)")}});
    grid->horizontalHeader()->setStretchLastSection(true);
    // The view does not sort itself: a header click only flips the indicator, and the handler
    // below sorts the dataset's model and saves the choice.
    grid->setSortingEnabled(false);
    grid->horizontalHeader()->setSortIndicatorShown(true);
    grid->horizontalHeader()->setSectionsClickable(true);
    connect(grid->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
            [this](int column, Qt::SortOrder order) {
                widgets::runCommand([&] { mukellef_.model()->sort(column, order); });
                siralamayiKaydet(column, order);
            });
    connect(grid, &widgets::DbGrid::chosen, this, &TFrmMukellefSecim::giris);
    layout->addWidget(grid, 1);

    auto *buttons = new QHBoxLayout;
    auto *yeni = new QPushButton(QStringLiteral("Yeni Mükellef Oluşturma"));
    auto *giris = new QPushButton(QStringLiteral("Giriş"));
    auto *vazgec = new QPushButton(QStringLiteral("Vazgeç"));
    yeni->setObjectName(QStringLiteral("YeniMukellef"));
    giris->setObjectName(QStringLiteral("Giris"));
    vazgec->setObjectName(QStringLiteral("Vazgec"));
    // With no auto-default button, Return on a focused button is not taken by that button, so it
    // reaches keyPressEvent and counts as "Giriş".
    for (QPushButton *b : {yeni, giris, vazgec})
        b->setAutoDefault(false);
    buttons->addWidget(yeni);
    buttons->addStretch();
    buttons->addWidget(giris);
    buttons->addWidget(vazgec);
    layout->addLayout(buttons);
    connect(giris, &QPushButton::clicked, this, &TFrmMukellefSecim::giris);
    connect(vazgec, &QPushButton::clicked, this, &TFrmMukellefSecim::vazgec);
    // Without a new-taxpayer action the button does nothing.
    connect(yeni, &QPushButton::clicked, this, [this] {
        if (islemler_.yeniMukellef) widgets::runCommand(islemler_.yeniMukellef);
    });
    // Must run after the grid is added, because siralamayiUygula finds it with findChild.
    siralamayiUygula();
    resize(640, 480);
    grid->setFocus();
}

void TFrmMukellefSecim::siralamayiKaydet(int column, Qt::SortOrder order) {
    auto s = shell::openProgramSettings(QStringLiteral("KRV_ZEZIZI"));
    s->beginGroup(kSiralama);
    // The header column is used as an index into the dataset's fields, so the field at that
    // position is stored by name. siralamayiUygula turns the name back into an index with
    // fieldIndex.
    s->setValue(QStringLiteral("Alan"), mukellef_.fields()[column].name);
    // Stored as 0 for ascending and 1 for descending.
    s->setValue(QStringLiteral("Sira"), order == Qt::AscendingOrder ? 0 : 1);
}

void TFrmMukellefSecim::siralamayiUygula() {
    auto s = shell::openProgramSettings(QStringLiteral("KRV_ZEZIZI"));
    s->beginGroup(kSiralama);
    const QString field = s->value(QStringLiteral("Alan")).toString();
    // Nothing is stored, or the stored field is no longer in the dataset: the dataset keeps its
    // order and no indicator is set.
    if (field.isEmpty() || !mukellef_.hasField(field)) return;
    const auto order =
        s->value(QStringLiteral("Sira")).toInt() == 0 ? Qt::AscendingOrder : Qt::DescendingOrder;
    auto *grid = findChild<widgets::DbGrid *>();
    // Blocked so that setting the indicator does not fire the header handler, which would sort the
    // model and save the same choice again. The single sort is done directly on the dataset below.
    grid->horizontalHeader()->blockSignals(true);
    grid->horizontalHeader()->setSortIndicator(mukellef_.fieldIndex(field), order);
    grid->horizontalHeader()->blockSignals(false);
    widgets::runCommand([&] { mukellef_.sort(field, order); });
}

// The dialog accepts even when no activate action was given.
void TFrmMukellefSecim::giris() {
    if (islemler_.aktiflestir) widgets::runCommand(islemler_.aktiflestir);
    accept();
}

void TFrmMukellefSecim::vazgec() {
    if (!baslangic_) {
        QDialog::reject();
        return;
    }
    // At start-up there is no working without a taxpayer: this ends the program (after the
    // main window's exit question; "No" there keeps the selection open).
    if (islemler_.programiKapat && islemler_.programiKapat()) QDialog::reject();
}

// Escape and every other reject go through vazgec, so the start-up question cannot be bypassed.
// vazgec calls QDialog::reject directly, which avoids recursion.
void TFrmMukellefSecim::reject() {
    vazgec();
}

// Return and keypad Enter reaching the dialog always mean "Giriş", whatever widget has focus.
void TFrmMukellefSecim::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        giris();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace registry
