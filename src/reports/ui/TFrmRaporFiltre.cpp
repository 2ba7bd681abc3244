/*
 * Builds the report filter dialog and turns its input into the taxpayer-list query. The
 * constructor builds one grid row per kSatirlar entry, each with a From and To field: search rows
 * get a line edit with a "..." button, and choice rows get a combo. The field widgets are kept in
 * bas_ and son_ by row index, and alan(), setAralik(), araliklar(), ara() and keyPressEvent all
 * rely on that index. yazdir() collects the twelve trimmed values and the sort index, opens the
 * query on the report module's dataset, and only then shows the template in the preview.
 */
#include "reports/ui/TFrmRaporFiltre.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/Prompter.h"
#include "data/TDMBS.h"
#include "registry/ui/TFrmMukellefArama.h"
#include "registry/ui/TFrmMukellefKart.h"
#include "registry/ui/TFrmVergiDairesiArama.h"
#include "reports/MukellefRaporu.h"
#include "reports/TDMRapor.h"
#include "reports/ui/RaporPencereleri.h"
#include "store/FbError.h"
#include "widgets/DbWidgets.h"

namespace reports::ui {

namespace {

using registry::MukellefHedefi;
using registry::VergiDairesiHedefi;

// The row index in kSatirlar is the row number used everywhere. bas and son are read by ara() only
// for MukellefArama rows, so the other rows leave them value-initialized.
struct Satir {
    const char *etiket;
    enum Tur { MukellefArama, VergiDairesiArama, Secim } tur;
    // The taxpayer picker's targets of the From and To fields.
    MukellefHedefi bas{}, son{};
};
// Row 3 is the one that gets turler() in the constructor; the other Secim row (4) gets
// registry::ilListesi().
const Satir kSatirlar[6] = {
    {"Mükellef Kodu :", Satir::MukellefArama, MukellefHedefi::RaporKoduBaslangic,
     MukellefHedefi::RaporKoduBitis},
    {"Ünvanı 1 (Soyadı) :", Satir::MukellefArama, MukellefHedefi::RaporUnvan1Baslangic,
     MukellefHedefi::RaporUnvan1Bitis},
    {"Ünvanı 2 (Adı) :", Satir::MukellefArama, MukellefHedefi::RaporUnvan2Baslangic,
     MukellefHedefi::RaporUnvan2Bitis},
    {"Mükellef Türü :", Satir::Secim},
    {"İl :", Satir::Secim},
    {"Vergi Dairesi :", Satir::VergiDairesiArama},
};

// Item 0 is empty, and the constructor selects it, so an untouched type combo gives an empty
// bound.
QStringList turler() {
    return {QString(), QStringLiteral("Bilanço Esası"), QStringLiteral("İşletme Hesabı"),
            QStringLiteral("Serbest Meslek Kazancı")};
}

// Returns the trimmed text of a line edit or the trimmed current text of a combo; any other widget
// gives an empty string.
QString metin(QWidget *w) {
    if (auto *e = qobject_cast<QLineEdit *>(w)) return e->text().trimmed();
    if (auto *c = qobject_cast<QComboBox *>(w)) return c->currentText().trimmed();
    return {};
}

}  // namespace

TFrmRaporFiltre::TFrmRaporFiltre(TDMRapor &rapor, const QString &sablonAdi, const QString &baslik,
                                 shell::Prompter &prompter, QWidget *parent)
    : QDialog(parent), rapor_(rapor), sablon_(sablonAdi), baslik_(baslik), prompter_(prompter) {
    setObjectName(QStringLiteral("FrmRaporFiltre"));
    setWindowTitle(QStringLiteral("Rapor Filitre Ekranı"));
    auto *outer = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->addWidget(new QLabel(QStringLiteral("Başlangıç")), 0, 1, Qt::AlignCenter);
    grid->addWidget(new QLabel(QStringLiteral("Bitiş")), 0, 3, Qt::AlignCenter);
    // Each row puts From in column 1 and To in column 3, with "ile" in column 2 and "arasında
    // olanlar" in column 4.
    for (int r = 0; r < 6; ++r) {
        const Satir &s = kSatirlar[r];
        grid->addWidget(new QLabel(QString::fromUtf8(s.etiket)), r + 1, 0, Qt::AlignRight);
        for (int side = 0; side < 2; ++side) {
            QWidget *field;
            QWidget *cell;
            if (s.tur == Satir::Secim) {
                auto *c = new QComboBox;
                // Both sides of a choice row start on item 0.
                c->addItems(r == 3 ? turler() : registry::ilListesi());
                c->setCurrentIndex(0);
                field = c;
                cell = c;
            } else {
                auto *e = new QLineEdit;
                e->setToolTip(QStringLiteral("{F3 Arama}"));
                auto *button = new QToolButton;
                button->setText(QStringLiteral("..."));
                button->setFocusPolicy(Qt::NoFocus);
                // The button name is built from the row and side, e.g. row 2 To gives "Ara2Son".
                button->setObjectName(QStringLiteral("Ara%1%2").arg(r).arg(side ? "Son" : "Bas"));
                connect(button, &QToolButton::clicked, this,
                        [this, r, side] { ara(r, side == 1); });
                // For search rows the grid holds a container with the edit and the button, but
                // field is the edit itself, so alan() and metin() see a QLineEdit.
                cell = new QWidget;
                auto *h = new QHBoxLayout(cell);
                h->setContentsMargins(0, 0, 0, 0);
                h->setSpacing(2);
                h->addWidget(e, 1);
                h->addWidget(button);
                field = e;
            }
            // Names run "Bas0" … "Bas5" and "Son0" … "Son5".
            field->setObjectName(QStringLiteral("%1%2").arg(side ? "Son" : "Bas").arg(r));
            field->setMinimumWidth(190);
            (side ? son_ : bas_)[static_cast<size_t>(r)] = field;
            grid->addWidget(cell, r + 1, side ? 3 : 1);
        }
        grid->addWidget(new QLabel(QStringLiteral("ile")), r + 1, 2, Qt::AlignCenter);
        grid->addWidget(new QLabel(QStringLiteral("arasında olanlar")), r + 1, 4);
    }
    outer->addLayout(grid);

    auto *sort = new QHBoxLayout;
    sort->addWidget(new QLabel(QStringLiteral("Sıralama Şekli :")));
    siralama_ = new QComboBox;
    siralama_->setObjectName(QStringLiteral("Siralama"));
    siralama_->addItems(siralamaSecenekleri());
    // No sort option starts selected, so currentIndex() gives -1 to mukellefRaporSorgusu until the
    // user picks one; the placeholder shows meanwhile.
    siralama_->setCurrentIndex(-1);
    siralama_->setPlaceholderText(QStringLiteral("Mükellef Koduna Göre Sırala"));
    sort->addWidget(siralama_, 1);
    outer->addLayout(sort);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *print = new QPushButton(QStringLiteral("Yazdır"));
    print->setObjectName(QStringLiteral("Yazdir"));
    // Neither button is auto-default, so neither becomes the dialog's default button when focus
    // moves onto it.
    print->setAutoDefault(false);
    auto *exit = new QPushButton(QStringLiteral("Çıkış"));
    exit->setObjectName(QStringLiteral("Cikis"));
    exit->setAutoDefault(false);
    buttons->addWidget(print);
    buttons->addWidget(exit);
    outer->addLayout(buttons);
    connect(print, &QPushButton::clicked, this, [this] {
        // The dialog closes with accept only when yazdir() succeeded; on failure it stays open
        // with its input.
        if (yazdir()) accept();
    });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    widgets::installEntryNavigation(this);
    bas_[0]->setFocus();
}

// row must be 0..5; the arrays are indexed without a check.
QWidget *TFrmRaporFiltre::alan(int row, bool son) const {
    return (son ? son_ : bas_)[static_cast<size_t>(row)];
}

void TFrmRaporFiltre::setAralik(int row, const QString &bas, const QString &son) {
    // Sets From and To in one pass.
    for (const auto &[w, v] : {std::pair{alan(row, false), bas}, std::pair{alan(row, true), son}}) {
        if (auto *e = qobject_cast<QLineEdit *>(w)) e->setText(v);
        // Text not in the combo makes findText return -1, which max turns into item 0 (the empty
        // entry on the type row).
        if (auto *c = qobject_cast<QComboBox *>(w)) c->setCurrentIndex(std::max(0, c->findText(v)));
    }
}

std::array<registry::Aralik, 6> TFrmRaporFiltre::araliklar() const {
    std::array<registry::Aralik, 6> a;
    // e.g. a[0] holds the Mükellef Kodu From and To, a[5] the Vergi Dairesi bounds.
    for (size_t r = 0; r < 6; ++r)
        a[r] = {metin(bas_[r]), metin(son_[r])};
    return a;
}

bool TFrmRaporFiltre::yazdir() {
    try {
        // The query is built and opened before the template is shown, so a failing statement stops
        // here with the database's message and false.
        mukellefRaporunuAc(rapor_.IBQMukellefRapor,
                           mukellefRaporSorgusu(araliklar(), siralama_->currentIndex()));
    } catch (const store::FbError &e) {
        prompter_.error(e.userText());
        return false;
    }
    // The result of showing the template becomes yazdir()'s result.
    return sablonuGoster(rapor_, rapor_.sablonYolu(sablon_), prompter_, baslik_, this);
}

void TFrmRaporFiltre::ara(int row, bool son) {
    const Satir &s = kSatirlar[row];
    // Choice rows have no search, so F3 on them does nothing.
    if (s.tur == Satir::Secim) return;
    auto *edit = qobject_cast<QLineEdit *>(alan(row, son));
    widgets::runCommand([&] {
        if (s.tur == Satir::VergiDairesiArama) {
            registry::TFrmVergiDairesiArama search(
                rapor_.dm().ClientDataVergi,
                son ? VergiDairesiHedefi::RaporBitis : VergiDairesiHedefi::RaporBaslangic, nullptr,
                this);
            // The field changes only when the picker is accepted.
            if (search.exec() == QDialog::Accepted) edit->setText(search.chosenName());
        } else {
            store::Dataset &m = rapor_.dm().registry.IBDSMukellef;
            // The taxpayer picker works on this dataset, so it is opened first if it is not active
            // yet.
            if (!m.isActive()) m.open();
            registry::TFrmMukellefArama search(m, son ? s.son : s.bas, nullptr, this);
            if (search.exec() == QDialog::Accepted) edit->setText(search.filterValue());
        }
    });
    // Focus returns to the field whether or not a value was chosen.
    edit->setFocus();
}

void TFrmRaporFiltre::keyPressEvent(QKeyEvent *event) {
    // F3 searches the field that has focus; the "..." buttons take no focus, so focus is on the
    // edit itself. F3 with focus on none of the twelve fields falls through to QDialog.
    if (event->key() == Qt::Key_F3) {
        for (int r = 0; r < 6; ++r)
            for (bool son : {false, true})
                if (alan(r, son)->hasFocus()) {
                    ara(r, son);
                    return;
                }
    }
    QDialog::keyPressEvent(event);
}

}  // namespace reports::ui
