/*
 * Builds the bulk SMS window: a filter grid of six From/To rows, a selection section, and a DbGrid
 * over its own dataset liste_. Queries come from the toplusms helpers and all pass through
 * listele, which reopens liste_ and moves to its first row. The opening query runs at
 * construction, suzmeSorgusu with the six ranges runs for "Süz", and secilenlerSorgusu runs with
 * the IDs of the selected grid rows. Search rows open a taxpayer or tax office search dialog whose
 * target comes from kSatirlar. "Hepsine Gönder" hands the recipients of whatever liste_ currently
 * holds to SmsKomutlari.
 */
#include "organizer/ui/TFrmTplSMS.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/Prompter.h"
#include "data/TDMBS.h"
#include "organizer/SmsKomutlari.h"
#include "organizer/TopluSms.h"
#include "registry/ui/TFrmMukellefArama.h"
#include "registry/ui/TFrmMukellefKart.h"
#include "registry/ui/TFrmVergiDairesiArama.h"
#include "store/Dataset.h"
#include "store/FbError.h"
#include "widgets/DbGrid.h"
#include "widgets/DbWidgets.h"

namespace organizer::ui {

namespace {

// Describes one filter row: its label, whether it is a combo box (Secim) or a line edit with a
// search button (Arama), and the picker targets for the Başlangıç and Bitiş sides. Rows without a
// picker of a given kind leave those targets value-initialized.
struct Satir {
    const char *etiket;
    enum Tur { Arama, Secim } tur;
    // The pickers' targets of the From and To fields (taxpayer fields and the tax office).
    registry::MukellefHedefi basMukellef, sonMukellef;
    registry::VergiDairesiHedefi basVd, sonVd;
};
using MH = registry::MukellefHedefi;
using VH = registry::VergiDairesiHedefi;
// The array index is the grid row minus one and matches the bas_/son_ index. Rows 3 and 4 are
// combos. Row 5 is the only one with tax office targets, and ara picks that dialog by index 5.
const Satir kSatirlar[6] = {
    {"Mükellef Kodu :", Satir::Arama, MH::SmsKoduBaslangic, MH::SmsKoduBitis, {}, {}},
    {"Ünvanı 1 (Soyadı) :", Satir::Arama, MH::SmsUnvan1Baslangic, MH::SmsUnvan1Bitis, {}, {}},
    {"Ünvanı 2 (Adı) :", Satir::Arama, MH::SmsUnvan2Baslangic, MH::SmsUnvan2Bitis, {}, {}},
    {"Mükellef Türü :", Satir::Secim, {}, {}, {}, {}},
    {"İl :", Satir::Secim, {}, {}, {}, {}},
    {"Vergi Dairesi :", Satir::Arama, {}, {}, VH::SmsBaslangic, VH::SmsBitis},
};

// The first entry is empty, so combo index 0 means "no choice" and metin returns an empty string
// for it.
QStringList turler() {
    return {QString(), QStringLiteral("Bilanço Esası"), QStringLiteral("İşletme Hesabı"),
            QStringLiteral("Serbest Meslek Kazancı")};
}

// Reads either kind of filter field as trimmed text. Any other widget type yields an empty string.
QString metin(QWidget *w) {
    if (auto *e = qobject_cast<QLineEdit *>(w)) return e->text().trimmed();
    if (auto *c = qobject_cast<QComboBox *>(w)) return c->currentText().trimmed();
    return {};
}

}  // namespace

TFrmTplSMS::TFrmTplSMS(shell::TDMBS &dm, IKRSMSObject *sms, const QString &kullanici,
                       shell::Prompter &prompter, QWidget *parent)
    : widgets::KartPenceresi(QStringLiteral("Toplu SMS Gönderme İşlemleri"), parent),
      dm_(dm),
      sms_(sms),
      kullanici_(kullanici),
      prompter_(prompter),
      liste_(std::make_unique<store::Dataset>(dm.IBDBParametre, QStringLiteral("IBQTplSms"),
                                              toplusms::acilisSorgusu())) {
    setObjectName(QStringLiteral("FrmTplSMS"));
    addCommand(QStringLiteral("Süz"), {}, [this] { suz(); });
    addCommand(QStringLiteral("Hepsine Gönder"), {}, [this] { hepsineGonder(); });
    addCommand(QStringLiteral("SMS Raporları"), QKeySequence(Qt::Key_F9),
               [this] { smsRaporlari(); });
    addSeparator();
    addCommand(QStringLiteral("Çıkış"), QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { reject(); });
    setKeyHints({QStringLiteral("(F3) Arama"), QStringLiteral("(F9) SMS Raporları"),
                 QStringLiteral("(Ctrl+Q) Çıkış")});

    auto *filter = new QGroupBox(QStringLiteral(" Filitre Bölümü "));
    auto *grid = new QGridLayout(filter);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(3);
    grid->addWidget(new QLabel(QStringLiteral("Başlangıç")), 0, 1, Qt::AlignCenter);
    grid->addWidget(new QLabel(QStringLiteral("Bitiş")), 0, 3, Qt::AlignCenter);
    // Builds six rows with two sides each. For combo rows, row 3 gets the taxpayer types and row 4
    // the province list from ilListesi.
    for (int r = 0; r < 6; ++r) {
        const Satir &s = kSatirlar[r];
        grid->addWidget(new QLabel(QString::fromUtf8(s.etiket)), r + 1, 0, Qt::AlignRight);
        for (int side = 0; side < 2; ++side) {
            QWidget *field;
            QWidget *cell;
            if (s.tur == Satir::Secim) {
                auto *c = new QComboBox;
                c->addItems(r == 3 ? turler() : registry::ilListesi());
                c->setCurrentIndex(0);
                c->setMaxVisibleItems(20);
                field = cell = c;
            } else {
                auto *e = new QLineEdit;
                e->setToolTip(QStringLiteral("{F3 Arama}"));
                auto *button = new QToolButton;
                button->setText(QStringLiteral("..."));
                button->setFocusPolicy(Qt::NoFocus);
                // Names run "Ara0Bas" to "Ara5Son". For example, the tax office's Bitiş button is
                // "Ara5Son".
                button->setObjectName(QStringLiteral("Ara%1%2").arg(r).arg(side ? "Son" : "Bas"));
                connect(button, &QToolButton::clicked, this,
                        [this, r, side] { ara(r, side == 1); });
                // The container holds the edit and its button. Only the edit is stored in
                // bas_/son_, which lets alan, metin and setAralik cast it to QLineEdit.
                cell = new QWidget;
                auto *h = new QHBoxLayout(cell);
                h->setContentsMargins(0, 0, 0, 0);
                h->setSpacing(2);
                h->addWidget(e, 1);
                h->addWidget(button);
                field = e;
            }
            // Field names run "Bas0" to "Son5". For example, the Bitiş side of "Ünvanı 2 (Adı)" is
            // "Son2".
            field->setObjectName(QStringLiteral("%1%2").arg(side ? "Son" : "Bas").arg(r));
            field->setMinimumWidth(200);
            (side ? son_ : bas_)[static_cast<size_t>(r)] = field;
            grid->addWidget(cell, r + 1, side ? 3 : 1);
        }
        grid->addWidget(new QLabel(QStringLiteral("ile")), r + 1, 2, Qt::AlignCenter);
        grid->addWidget(new QLabel(QStringLiteral("arasında olanlar")), r + 1, 4);
    }
    grid->setColumnStretch(5, 1);
    body()->addWidget(filter);

    auto *selection = new QGroupBox(QStringLiteral("Kayıt Seçme Bölümü"));
    auto *sl = new QHBoxLayout(selection);
    auto *hints = new QVBoxLayout;
    hints->addWidget(new QLabel(
        QStringLiteral(" - Listeden Tek Tek Seçmek İçin 'Ctrl' Tuşu İle Birlikte Seçiniz..! ")));
    hints->addWidget(new QLabel(QStringLiteral(
        " - Listeden Bütün Olarak Seçmek İçin 'Shift' Tuşu İle Birlikte Seçiniz..!")));
    sl->addLayout(hints, 1);
    listSelected_ = new QPushButton(QStringLiteral("Seçtiklerimi Listele"));
    listSelected_->setObjectName(QStringLiteral("SectiklerimiListele"));
    // Once suz has enabled it, nothing here disables it again.
    listSelected_->setEnabled(false);  // "Süz" enables it
    selectAll_ = new QPushButton(QStringLiteral("Tümünü Seç"));
    selectAll_->setObjectName(QStringLiteral("TumunuSec"));
    for (QPushButton *b : {listSelected_, selectAll_}) {
        b->setAutoDefault(false);
        sl->addWidget(b);
    }
    connect(listSelected_, &QPushButton::clicked, this,
            [this] { widgets::runCommand([this] { secilenleriListele(); }); });
    connect(selectAll_, &QPushButton::clicked, this, &TFrmTplSMS::tumunuSec);
    body()->addWidget(selection);

    grid_ = new widgets::DbGrid(liste_.get());
    grid_->setObjectName(QStringLiteral("Liste"));
    // Extended selection gives the Ctrl/Shift behaviour the hint labels describe. Selecting whole
    // rows lets selectedRows in secilenleriListele return each chosen taxpayer once.
    grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setColumns({{QStringLiteral("KODU"), QStringLiteral("Mükellef Kodu")},
                       {QStringLiteral("UNVANI1"), QStringLiteral("Ünvanı 1 (Soyadı)")},
                       {QStringLiteral("UNVANI2"), QStringLiteral("Ünvanı 2 (Adı)")},
                       {QStringLiteral("GSMKOD"), QStringLiteral("GSM Kodu")},
                       {QStringLiteral("GSM"), QStringLiteral("GSM No")}});
    grid_->horizontalHeader()->setStretchLastSection(true);
    // Titles hold up to 50 letters; the widths hold across reopenings of the list.
    connect(liste_.get(), &store::Dataset::opened, grid_, [this] {
        for (const char *f : {"UNVANI1", "UNVANI2"})
            if (const int c = liste_->fieldIndex(QString::fromLatin1(f)); c >= 0)
                grid_->setColumnWidth(c, 240);
    });
    body()->addWidget(grid_, 1);
    footer_ = new QLabel;
    footer_->setObjectName(QStringLiteral("AltBilgi"));
    footer_->setAlignment(Qt::AlignRight);
    grid_->setFooter(footer_, QStringLiteral("%1 Adet Kayıt"));
    body()->addWidget(footer_);

    widgets::installEntryNavigation(filter);
    // The cursor starts in the Başlangıç field of "Mükellef Kodu".
    bas_[0]->setFocus();
    resize(1000, 690);

    // On show: every taxpayer, by first then second title.
    widgets::runCommand([this] { listele({toplusms::acilisSorgusu(), {}}); });
}

TFrmTplSMS::~TFrmTplSMS() {
    // Members are destroyed only after this body runs, and the Qt parent deletes child widgets
    // even later, in the base destructor. Without this delete, liste_ would be freed while the
    // grid still pointed to it.
    delete grid_;  // the grid goes before the list it shows
    grid_ = nullptr;
}

// row must be 0–5; son selects the Bitiş side.
QWidget *TFrmTplSMS::alan(int row, bool son) const {
    return (son ? son_ : bas_)[static_cast<size_t>(row)];
}

// Edits receive the text directly. A combo selects the matching entry, or index 0 (blank) when
// findText finds nothing and returns -1.
void TFrmTplSMS::setAralik(int row, const QString &bas, const QString &son) {
    for (const auto &[w, v] : {std::pair{alan(row, false), bas}, std::pair{alan(row, true), son}}) {
        if (auto *e = qobject_cast<QLineEdit *>(w)) e->setText(v);
        if (auto *c = qobject_cast<QComboBox *>(w)) c->setCurrentIndex(std::max(0, c->findText(v)));
    }
}

// Returns the trimmed Başlangıç/Bitiş text of each row in row order. An empty string stands for an
// unfilled side.
std::array<registry::Aralik, 6> TFrmTplSMS::araliklar() const {
    std::array<registry::Aralik, 6> a;
    for (size_t r = 0; r < 6; ++r)
        a[r] = {metin(bas_[r]), metin(son_[r])};
    return a;
}

// Moves to the first row only when the query returned rows. The result is true in every case.
bool TFrmTplSMS::listele(const registry::SqlKosul &sorgu) {
    toplusms::listeyiAc(*liste_, sorgu);
    if (!liste_->isEmpty()) liste_->first();
    return true;
}

void TFrmTplSMS::suz() {
    // The selection button becomes usable from the first filtering on.
    listSelected_->setEnabled(true);
    listele(toplusms::suzmeSorgusu(araliklar()));
}

void TFrmTplSMS::tumunuSec() {
    // Select-all does nothing while the list dataset is closed.
    if (!liste_->isActive()) return;
    grid_->selectAll();
}

void TFrmTplSMS::secilenleriListele() {
    // Each fully selected row appears once. An empty selection gets a warning and leaves the list
    // as it is.
    const QModelIndexList rows = grid_->selectionModel()->selectedRows();
    if (rows.isEmpty()) {
        prompter_.warning(QStringLiteral(
            "Listelemek İçin Önce Listeden Mükellef Seçiniz..! ('Ctrl' veya 'Shift' Tuşu İle "
            "Birlikte Seçebilirsiniz)"));
        return;
    }
    QVector<qint64> ids;
    // The ID column is looked up once, then read for each selected row.
    const int idColumn = liste_->fieldIndex(QStringLiteral("ID"));
    for (const QModelIndex &i : rows)
        ids << liste_->valueAt(i.row(), idColumn).toLongLong();
    // Replaces the list with only the chosen taxpayers, so a following "Hepsine Gönder" sends to
    // them alone.
    listele(toplusms::secilenlerSorgusu(ids));
}

bool TFrmTplSMS::hepsineGonder() {
    SmsKomutlari komutlar(sms_, prompter_);
    // The firm name stays empty unless the shared taxpayer dataset is open with a current row; in
    // that case it is that row's UNVANI1.
    SmsKimlik kimlik{kullanici_, {}};
    const store::Dataset &m = dm_.registry.IBDSMukellef;
    if (m.isActive() && m.currentRow() >= 0) kimlik.firmaAdi = m.text(QStringLiteral("UNVANI1"));
    // The recipients are taken from what liste_ holds now, whether that is the opening list, a
    // filter result or the selected rows.
    return komutlar.listeyeGonder(kimlik, toplusms::alicilar(*liste_));
}

void TFrmTplSMS::smsRaporlari() {
    SmsKomutlari(sms_, prompter_).raporlariGoster(this);
}

void TFrmTplSMS::ara(int row, bool son) {
    const Satir &s = kSatirlar[row];
    // Combo rows have no search, so F3 or a click on them does nothing.
    if (s.tur != Satir::Arama) return;
    // For a search row, the stored field is always the QLineEdit, so the cast succeeds.
    auto *edit = qobject_cast<QLineEdit *>(alan(row, son));
    widgets::runCommand([&] {
        if (row == 5) {
            // The tax office search uses the Bitiş or Başlangıç target of row 5, and an accepted
            // dialog writes the chosen name into the field.
            registry::TFrmVergiDairesiArama search(dm_.ClientDataVergi, son ? s.sonVd : s.basVd,
                                                   nullptr, this);
            if (search.exec() == QDialog::Accepted) edit->setText(search.chosenName());
        } else {
            store::Dataset &m = dm_.registry.IBDSMukellef;
            // The shared taxpayer dataset is opened first if it is closed, because the search
            // dialog works on it.
            if (!m.isActive()) m.open();
            registry::TFrmMukellefArama search(m, son ? s.sonMukellef : s.basMukellef, nullptr,
                                               this);
            if (search.exec() == QDialog::Accepted) edit->setText(search.filterValue());
        }
    });
    // Focus returns to the field whether the search was accepted or not.
    edit->setFocus();
}

void TFrmTplSMS::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_F3) {
        // F3 checks the twelve filter fields in order and searches for the first one that has
        // focus. If none has focus, and for any other key, the event goes to the base window.
        for (int r = 0; r < 6; ++r)
            for (bool son : {false, true})
                if (alan(r, son)->hasFocus()) {
                    ara(r, son);
                    return;
                }
    }
    widgets::KartPenceresi::keyPressEvent(event);
}

}  // namespace organizer::ui
