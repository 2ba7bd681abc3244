/*
 * Builds the taxpayer card window: a header with code, type and titles, then four tabs bound to
 * the shared taxpayer dataset and to its registry and invoice lists. Commands and menu actions
 * pass record logic to MukellefKurallari and open the tax-office, accountant and taxpayer pickers
 * with this card's targets. The two integration groups on the accountant tab swap visibility by
 * book-keeping type; they are recomputed on a type change, a cursor move, show, delete, cancel and
 * search. Closing asks to save pending edits, and on the active taxpayer it refreshes that
 * taxpayer's query through a Kaynaklar callback.
 */
#include "registry/ui/TFrmMukellefKart.h"

#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include "base/Prompter.h"
#include "registry/ui/TFrmMukellefArama.h"
#include "registry/ui/TFrmMusavirArama.h"
#include "registry/ui/TFrmVergiDairesiArama.h"
#include "registry/ui/TFrmXmlVeriAl.h"
#include "store/Dataset.h"
#include "store/FbError.h"
#include "widgets/ChoiceDelegate.h"
#include "widgets/DbControls.h"
#include "widgets/DbGrid.h"

namespace registry {

using widgets::DbEdit;

// Provinces for the IL combo box. The leading empty entry lets a taxpayer have no province. The
// list is built anew on every call.
QStringList ilListesi() {
    return {QString(),        u"ADANA"_qs,      u"ADIYAMAN"_qs,  u"AFYON"_qs,     u"AĞRI"_qs,
            u"AKSARAY"_qs,    u"AMASYA"_qs,     u"ANKARA"_qs,    u"ANTALYA"_qs,   u"ARDAHAN"_qs,
            u"ARTVİN"_qs,     u"AYDIN"_qs,      u"BALIKESİR"_qs, u"BARTIN"_qs,    u"BATMAN"_qs,
            u"BAYBURT"_qs,    u"BİLECİK"_qs,    u"BİNGÖL"_qs,    u"BİTLİS"_qs,    u"BOLU"_qs,
            u"BURDUR"_qs,     u"BURSA"_qs,      u"ÇANAKKALE"_qs, u"ÇANKIRI"_qs,   u"ÇORUM"_qs,
            u"DENİZLİ"_qs,    u"DİYARBAKIR"_qs, u"DÜZCE"_qs,     u"EDİRNE"_qs,    u"ELAZIĞ"_qs,
            u"ERZİNCAN"_qs,   u"ERZURUM"_qs,    u"ESKİŞEHİR"_qs, u"GAZİANTEP"_qs, u"GİRESUN"_qs,
            u"GÜMÜŞHANE"_qs,  u"HAKKARİ"_qs,    u"HATAY"_qs,     u"IĞDIR"_qs,     u"ISPARTA"_qs,
            u"İÇEL"_qs,       u"İSTANBUL"_qs,   u"İZMİR"_qs,     u"K.MARAŞ"_qs,   u"KARABÜK"_qs,
            u"KARAMAN"_qs,    u"KARS"_qs,       u"KASTAMONU"_qs, u"KAYSERİ"_qs,   u"KIRIKKALE"_qs,
            u"KIRKLARELİ"_qs, u"KIRŞEHİR"_qs,   u"KİLİS"_qs,     u"KONYA"_qs,     u"KOCAELİ"_qs,
            u"KÜTAHYA"_qs,    u"MALATYA"_qs,    u"MANİSA"_qs,    u"MARDİN"_qs,    u"MUĞLA"_qs,
            u"MUŞ"_qs,        u"NEVŞEHİR"_qs,   u"NİĞDE"_qs,     u"ORDU"_qs,      u"RİZE"_qs,
            u"SAKARYA"_qs,    u"SAMSUN"_qs,     u"SİİRT"_qs,     u"SİNOP"_qs,     u"SİVAS"_qs,
            u"ŞANLIURFA"_qs,  u"ŞIRNAK"_qs,     u"TEKİRDAĞ"_qs,  u"TOKAT"_qs,     u"TRABZON"_qs,
            u"TUNCELİ"_qs,    u"UŞAK"_qs,       u"VAN"_qs,       u"YOZGAT"_qs,    u"ZONGULDAK"_qs};
}

namespace {

// F3 inside a search field opens that field's search instead of the window's own F3.
class F3Arama : public QObject {
public:
    // The filter is parented to the field, so it is deleted with the field. Each search field gets
    // its own filter object.
    F3Arama(QWidget *field, std::function<void()> handler)
        : QObject(field), handler_(std::move(handler)) {
        field->installEventFilter(this);
    }

protected:
    // Both events must be handled. Accepting ShortcutOverride stops the window's F3 shortcut from
    // firing, and the KeyPress that follows runs this field's handler. F3 with any modifier, such
    // as Shift+F3, passes through to the window.
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(event);
            if (k->key() != Qt::Key_F3 || k->modifiers() != Qt::NoModifier) return false;
            if (event->type() == QEvent::ShortcutOverride) {
                event->accept();
            } else {
                widgets::runCommand(handler_);
            }
            // Returning true consumes both events, so the field itself never sees F3.
            return true;
        }
        return false;
    }

private:
    std::function<void()> handler_;
};

// digits turns on digits-only entry, used for the number fields such as tax, ID and phone numbers.
DbEdit *edit(store::Dataset &ds, const char *field, bool digits = false) {
    auto *e = new DbEdit(&ds, QString::fromLatin1(field));
    e->setDigitsOnly(digits);
    return e;
}

// Controls side by side, packed to the left unless the first one stretches.
QWidget *row(std::initializer_list<QWidget *> parts, bool firstStretches = false) {
    auto *w = new QWidget;
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    bool first = true;
    for (QWidget *p : parts) {
        // With firstStretches, the first control takes the spare width. Otherwise the trailing
        // stretch packs every control to the left. For example, row({ad, button, iptal}, true)
        // lets the name field grow.
        l->addWidget(p, first && firstStretches ? 1 : 0);
        first = false;
    }
    if (!firstStretches) l->addStretch(1);
    return w;
}

QWidget *narrow(QWidget *w, int width) {
    w->setMaximumWidth(width);
    return w;
}

QPushButton *searchButton(std::function<void()> handler) {
    auto *b = new QPushButton(QStringLiteral("..."));
    // With autoDefault off, Enter in a field does not press this button. The click runs through
    // runCommand, like the window's commands.
    b->setAutoDefault(false);
    b->setMaximumWidth(32);
    QObject::connect(b, &QPushButton::clicked, b,
                     [h = std::move(handler)] { widgets::runCommand(h); });
    return b;
}

}  // namespace

TFrmMukellefKart::TFrmMukellefKart(Kaynaklar kaynaklar, QWidget *parent)
    : KartPenceresi(QStringLiteral("Mükellef Kartları"), parent),
      k_(std::move(kaynaklar)),
      kurallar_(k_.kurallar) {
    // F4 adds the row, switches to the first tab and focuses the code field, so typing starts
    // there.
    addCommand(QStringLiteral("Yeni Kayıt"), Qt::Key_F4, [this] {
        kurallar_.yeniKayit();
        tabs_->setCurrentIndex(0);
        ilkAlan_->setFocus();
    });
    addCommand(QStringLiteral("Vazgeç"), {}, [this] {
        // Cancelling may move the cursor off a discarded new row, so the groups are recomputed
        // afterwards.
        kurallar_.vazgec();
        gruplariAyarla();
    });
    addCommand(QStringLiteral("Kaydet"), Qt::Key_F2, [this] { kaydet(); });
    addCommand(QStringLiteral("Sil"), Qt::Key_F7, [this] { sil(); });
    addCommand(QStringLiteral("Mükellef Ara"), Qt::Key_F3, [this] { ara(); });
    // No group update is needed here. The cursor move raises currentChanged, and its connection
    // below recomputes the groups.
    addCommand(QStringLiteral("Önceki Kayıt"), Qt::Key_F9, [this] { kurallar_.onceki(); });
    addCommand(QStringLiteral("Sonraki Kayıt"), Qt::Key_F10, [this] { kurallar_.sonraki(); });
    auto *veriAl = new QToolButton;
    veriAl->setText(QStringLiteral("Veri Al"));
    veriAl->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(veriAl);
    menu->addAction(QStringLiteral("XML'den Al"), this,
                    [this] { widgets::runCommand([this] { xmldenAl(); }); });
    // The bookkeeping firm's and the business-ledger card's identity, copied into the card.
    for (const auto &[metin, secici] :
         {std::pair{QStringLiteral("Muhasebe Programından Al"), k_.muhasebeFirmasiSec},
          std::pair{QStringLiteral("İşletme Programından Al"), k_.isletmeKartiSec}}) {
        // secici is captured by value. An action with no selector is disabled, so its lambda does
        // not call an empty function. The menu passes true where the integration fields' F3 passes
        // false.
        QAction *a = menu->addAction(metin, this, [this, secici] {
            widgets::runCommand([this, secici] { secici(k_.mukellef, true, this); });
        });
        a->setEnabled(static_cast<bool>(secici));
    }
    veriAl->setMenu(menu);
    toolBar()->addWidget(veriAl);
    addCommand(QStringLiteral("Çıkış"), Qt::Key_Escape, [this] { reject(); });
    setKeyHints({QStringLiteral("Klavye Kısayol Tuşları"), QStringLiteral("(F4) Yeni Kayıt"),
                 QStringLiteral("(F2) Kaydet"), QStringLiteral("(F7) Sil"),
                 QStringLiteral("(F3) Mükellef Ara"), QStringLiteral("(Esc) Çıkış")});
    // Closing asks kapanabilir, which may save or discard pending edits, or keep the window open.
    setCloseQuery([this] { return kapanabilir(); });

    // The header in two columns: code and book-keeping type side by side, the titles below.
    store::Dataset &m = k_.mukellef;
    auto *head = new QGridLayout;
    // The code edit is kept as ilkAlan_ so that F4 can focus it. narrow returns the same widget,
    // width-capped at 140.
    ilkAlan_ = edit(m, "KODU");
    auto *kodu = narrow(ilkAlan_, 140);
    auto *tip = new widgets::DbComboBox(
        &m, QStringLiteral("TIP"),
        {QString(), QStringLiteral("Bilanço Esası"), QStringLiteral("İşletme Hesabı"),
         QStringLiteral("Serbest Meslek Kazancı")});
    head->addWidget(new QLabel(QStringLiteral("Mükellef Kodu :")), 0, 0);
    head->addWidget(kodu, 0, 1);
    head->addWidget(new QLabel(QStringLiteral("Defter Türü :")), 0, 2, Qt::AlignRight);
    head->addWidget(tip, 0, 3);
    head->addWidget(new QLabel(QStringLiteral("Ünvanı 1 (Soyadı) :")), 1, 0);
    head->addWidget(edit(m, "UNVANI1"), 1, 1, 1, 3);
    head->addWidget(new QLabel(QStringLiteral("Ünvanı 2 (Adı) :")), 2, 0);
    head->addWidget(edit(m, "UNVANI2"), 2, 1, 1, 3);
    // Columns 1 and 3 share the spare width. The titles span columns 1 to 3 and so line up under
    // both the code and the type.
    head->setColumnStretch(1, 1);
    head->setColumnStretch(3, 1);
    body()->addLayout(head);

    tabs_ = new QTabWidget;
    tabs_->addTab(genelBilgiler(), QStringLiteral("Genel Bilgiler"));
    tabs_->addTab(adresBilgileri(), QStringLiteral("Adres Bilgileri"));
    tabs_->addTab(musavirBilgileri(), QStringLiteral("Muhasebe / Müşavir Bilgiler"));
    tabs_->addTab(beyannameBilgileri(), QStringLiteral("Beyanname Bilgileri"));
    body()->addWidget(tabs_, 1);
    widgets::installEntryNavigation(this);

    // The group shown follows the book-keeping type and the cursor.
    m.events().fieldChanged.add(this, [this](store::Dataset &, const QString &f) {
        // Only TIP changes the group. Other field edits are ignored.
        if (f == u"TIP") gruplariAyarla();
    });
    connect(&m, &store::Dataset::currentChanged, this, [this] { gruplariAyarla(); });

    // The card walks the taxpayers in the register's own order (code, then title), whatever
    // order a list window sorted the shared cursor in.
    if (m.isActive() && m.isSorted()) m.reopen();
    // Open on the active taxpayer with its lists.
    if (k_.aktifMukellefId) m.locate(QStringLiteral("ID"), k_.aktifMukellefId());
    // The lists are opened last, after the reopen and locate above have settled the cursor, so
    // they belong to the taxpayer the card opens on. Without an active-taxpayer callback the
    // cursor stays where it was.
    kurallar_.listeleriAc();
    resize(980, 600);
}

QWidget *TFrmMukellefKart::genelBilgiler() {
    store::Dataset &m = k_.mukellef;
    // Two columns: tax and contact details on the left, the other details on the right.
    auto *page = new QWidget;
    auto *columns = new QHBoxLayout(page);
    auto *l = new QVBoxLayout;
    columns->addLayout(l, 1);

    auto *vergi = new QGroupBox(QStringLiteral(" Vergi Bilgileri "));
    auto *vf = new QFormLayout(vergi);
    auto *kod = edit(m, "VERGIDAIRESIKODU");
    // F3 in the code field and the "..." button open the same tax-office search. It writes both
    // code and name into the taxpayer row and leaves the row in edit state.
    new F3Arama(kod, [this] { vergiDairesiAra(); });
    vf->addRow(QStringLiteral("Daire Kodu :"),
               row({narrow(kod, 120), searchButton([this] { vergiDairesiAra(); })}));
    vf->addRow(QStringLiteral("Daire :"), edit(m, "VERGIDAIRESI"));
    // Tax number entry is digits only, capped at 160 pixels wide.
    vf->addRow(QStringLiteral("No :"), narrow(edit(m, "VERGIKIMLIKNO", true), 160));
    l->addWidget(vergi);

    auto *iletisim = new QGroupBox(QStringLiteral(" İletişim Bilgileri "));
    auto *cf = new QFormLayout(iletisim);
    // Each phone row pairs a 60-pixel area code with a 120-pixel number, both digits only and
    // packed to the left.
    cf->addRow(QStringLiteral("Telefon :"), row({narrow(edit(m, "TELEFONKOD", true), 60),
                                                 narrow(edit(m, "TELEFON", true), 120)}));
    cf->addRow(QStringLiteral("Faks :"),
               row({narrow(edit(m, "FAKSKOD", true), 60), narrow(edit(m, "FAKS", true), 120)}));
    cf->addRow(QStringLiteral("GSM :"),
               row({narrow(edit(m, "GSMKOD", true), 60), narrow(edit(m, "GSM", true), 120)}));
    auto *eposta = edit(m, "EPOSTA");
    // E-mail entry is kept lower case.
    eposta->setLowerCase(true);
    cf->addRow(QStringLiteral("E-Posta :"), eposta);
    l->addWidget(iletisim);
    l->addStretch();

    auto *right = new QVBoxLayout;
    columns->addLayout(right, 1);
    auto *diger = new QGroupBox(QStringLiteral(" Diğer  Bilgiler "));
    auto *df = new QFormLayout(diger);
    df->addRow(QStringLiteral("Hukuki Yapısı :"), edit(m, "HUKUKIYAPISI"));
    df->addRow(QStringLiteral("TC Kimlik No :"), narrow(edit(m, "TCKIMLIKNO", true), 160));
    df->addRow(QStringLiteral("Ticari Sicil No :"), narrow(edit(m, "TICARETSICILNO", true), 160));
    df->addRow(QStringLiteral("Emekli Sandığı :"), narrow(edit(m, "EMEKLISANDIGINO", true), 160));
    df->addRow(QStringLiteral("Bağkur No :"), narrow(edit(m, "BAGKURNO", true), 160));
    df->addRow(QStringLiteral("SSK No :"), narrow(edit(m, "SSKNO", true), 160));
    df->addRow(QStringLiteral("Doğum Tarihi :"), narrow(edit(m, "DOGUMTARIH"), 120));
    df->addRow(QStringLiteral("Doğum Yeri :"), edit(m, "DOGUMYERI"));
    // The empty first entry lets the legal type stay unset.
    df->addRow(QStringLiteral("Mükellef Türü :"),
               new widgets::DbComboBox(
                   &m, QStringLiteral("MUKELLEFTURU"),
                   {QString(), QStringLiteral("Gerçek Kişi"), QStringLiteral("Tüzel Kişi")}));
    right->addWidget(diger);
    right->addStretch();
    return page;
}

QWidget *TFrmMukellefKart::adresBilgileri() {
    store::Dataset &m = k_.mukellef;
    // Two columns: the address on the left, the invoice places on the right.
    auto *page = new QWidget;
    auto *l = new QHBoxLayout(page);
    auto *adres = new QGroupBox(QStringLiteral(" Adres Bilgileri "));
    auto *af = new QFormLayout(adres);
    af->addRow(QStringLiteral("Mahalle :"), edit(m, "MAHALLE"));
    af->addRow(QStringLiteral("Cadde :"), edit(m, "CADDE"));
    af->addRow(QStringLiteral("Sokak :"), edit(m, "SOKAK"));
    af->addRow(QStringLiteral("Apt/Daire No :"),
               row({narrow(edit(m, "KAPI"), 100), narrow(edit(m, "DAIRE"), 100)}));
    af->addRow(QStringLiteral("Posta Kodu :"), narrow(edit(m, "POSTA_KODU", true), 80));
    af->addRow(QStringLiteral("İlçe :"), edit(m, "ILCE"));
    // The province combo box takes its entries from ilListesi, so the empty first choice clears
    // the province.
    af->addRow(QStringLiteral("İl :"),
               new widgets::DbComboBox(&m, QStringLiteral("IL"), ilListesi()));
    af->addRow(QStringLiteral("Ülke :"), edit(m, "ULKE"));
    auto *left = new QVBoxLayout;
    left->addWidget(adres);
    left->addStretch();
    l->addLayout(left, 2);

    auto *fatura = new QGroupBox(QStringLiteral(" Fatura Bilgileri "));
    auto *fl = new QVBoxLayout(fatura);
    // The invoice grid edits the fatura list directly. Rows added here get MUKELLEF_ID on post
    // from MukellefKurallari's beforePost handler.
    auto *grid = new widgets::DbGrid(&k_.fatura);
    grid->setObjectName(QStringLiteral("FaturaBilgileri"));
    grid->setColumns(
        {{QStringLiteral("YER"), QStringLiteral("Yer")},
         {QStringLiteral("TCKNO"), QStringLiteral("Matbaa / Noter T.C. Kimlik No")},
         {QStringLiteral("VERGINO"), QStringLiteral("Matbaa / Noter Vergi Kimlik No")}});
    // The edit delegates constrain entry per column. The place column offers "Merkez" and "Şube".
    grid->setEditable(true);
    grid->setFieldDelegate(
        QStringLiteral("YER"),
        new widgets::ChoiceDelegate({QStringLiteral("Merkez"), QStringLiteral("Şube")}, grid));
    // T.C. Kimlik numbers get a DigitsDelegate limit of 11 digits, and tax numbers a limit of 10.
    grid->setFieldDelegate(QStringLiteral("TCKNO"), new widgets::DigitsDelegate(11, grid));
    grid->setFieldDelegate(QStringLiteral("VERGINO"), new widgets::DigitsDelegate(10, grid));
    grid->horizontalHeader()->setStretchLastSection(true);
    fl->addWidget(grid);
    l->addWidget(fatura, 3);
    return page;
}

QWidget *TFrmMukellefKart::musavirBilgileri() {
    store::Dataset &m = k_.mukellef;
    auto *page = new QWidget;
    auto *l = new QVBoxLayout(page);
    auto *musavir = new QGroupBox(QStringLiteral(" Müşavir Bilgileri "));
    auto *mf = new QFormLayout(musavir);
    for (int n : {1, 2}) {
        // The names are read-only. A link changes only through the picker or the cancel button.
        auto *ad = new DbEdit(&m, QStringLiteral("MUSAVIR%1ADI").arg(n));
        ad->setFieldReadOnly(true);
        // n is captured by value, so each row's F3, search button and cancel button act on their
        // own accountant: 1 for SM/SMMM, 2 for YMM.
        new F3Arama(ad, [this, n] { musavirAra(n); });
        auto *iptal = new QPushButton(QStringLiteral("Müşavir Bağlantılarını İptal Et"));
        iptal->setObjectName(QStringLiteral("MusavirIptal%1").arg(n));
        iptal->setAutoDefault(false);
        connect(iptal, &QPushButton::clicked, this,
                [this, n] { widgets::runCommand([this, n] { musavirIptal(n); }); });
        mf->addRow(n == 1 ? QStringLiteral("SM/SMMM :") : QStringLiteral("YMM :"),
                   row({ad, searchButton([this, n] { musavirAra(n); }), iptal}, true));
    }
    l->addWidget(musavir);

    // isletme_ and muhasebe_ are created here. Until then gruplariAyarla returns at once.
    isletme_ = new QGroupBox(QStringLiteral(" İşletme Defteri Entegrasyonu Bilgileri "));
    auto *isf = new QFormLayout(isletme_);
    // F3 in an integration field (or its button) opens the firm's or the card's picker.
    // Without them F3 there opens nothing (and not the taxpayer search).
    const auto secimli = [this](QWidget *alan, const Kaynaklar::Secici &secici, int genislik) {
        if (!secici) {
            new F3Arama(alan, [] {});
            return narrow(alan, genislik);
        }
        const auto ac = [this, secici] { secici(k_.mukellef, false, this); };
        new F3Arama(alan, ac);
        // The field and its button share one stretching row, widened by 36 to make room for the
        // button (at most 32 wide): 120 becomes 156.
        return narrow(row({alan, searchButton(ac)}, true), genislik + 36);
    };
    // Firm code and year both open the business-ledger card picker.
    isf->addRow(QStringLiteral("Firma Kodu :"),
                secimli(edit(m, "ISLETME_KARTKODU"), k_.isletmeKartiSec, 120));
    isf->addRow(QStringLiteral("Yıl :"), secimli(edit(m, "ISLETME_YIL"), k_.isletmeKartiSec, 80));
    auto *kartUnvan = edit(m, "ISLETME_KARTUNVAN");
    // The title field has no button. Its F3 opens the business-ledger picker only when one was
    // provided; otherwise it swallows the key.
    new F3Arama(kartUnvan, [this] {
        if (k_.isletmeKartiSec) k_.isletmeKartiSec(k_.mukellef, false, this);
    });
    isf->addRow(QStringLiteral("Ünvanı :"), kartUnvan);
    l->addWidget(isletme_);

    muhasebe_ = new QGroupBox(QStringLiteral(" Muhasebe Entegrasyonu Bilgileri "));
    auto *muf = new QFormLayout(muhasebe_);
    // Firm and year open the bookkeeping firm picker. This group shows only for types other than
    // the two business-ledger ones.
    muf->addRow(QStringLiteral("Firma :"),
                secimli(edit(m, "MUHASEBEFIRMA"), k_.muhasebeFirmasiSec, 120));
    muf->addRow(QStringLiteral("Yıl :"),
                secimli(edit(m, "MUHASEBEYIL"), k_.muhasebeFirmasiSec, 80));
    l->addWidget(muhasebe_);
    l->addStretch();
    return page;
}

QWidget *TFrmMukellefKart::beyannameBilgileri() {
    auto *grid = new widgets::DbGrid(&k_.beyan);
    grid->setObjectName(QStringLiteral("BeyannameBilgileri"));
    grid->setColumns({{QStringLiteral("BEY_KODU"), QStringLiteral("Beyanname Kodu")},
                      {QStringLiteral("BEY_ADI"), QStringLiteral("Beyanname Adı")},
                      {QStringLiteral("TIPI"), QStringLiteral("Dönem Tipi")},
                      {QStringLiteral("SIFAT"), QStringLiteral("Hangi Sıfatla Verildiği")}});
    grid->setEditable(true);
    // The codes offered match beyannameAdi's keys exactly. Choosing one raises fieldChanged, and
    // MukellefKurallari then fills BEY_ADI, so the title column follows the code.
    grid->setFieldDelegate(
        QStringLiteral("BEY_KODU"),
        new widgets::ChoiceDelegate(
            {QStringLiteral("KDV1"), QStringLiteral("KDV2"), QStringLiteral("MUH"),
             QStringLiteral("GECICI"), QStringLiteral("KGECICI"), QStringLiteral("FORMBA"),
             QStringLiteral("FORMBS")},
            grid));
    grid->setFieldDelegate(
        QStringLiteral("TIPI"),
        new widgets::ChoiceDelegate({QStringLiteral("Aylık"), QStringLiteral("3 Aylık"),
                                     QStringLiteral("Normal"), QStringLiteral("Özel Hesap")},
                                    grid));
    grid->setFieldDelegate(
        QStringLiteral("SIFAT"),
        new widgets::ChoiceDelegate(
            {QStringLiteral("Mükellef"), QStringLiteral("Vergi Sorumlusu"),
             QStringLiteral("Mirasçısı"), QStringLiteral("Kanuni Temsilcisi (Veli, Vasi, Kayyum)"),
             QStringLiteral("Diğer")},
            grid));
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

void TFrmMukellefKart::gruplariAyarla() {
    // Returns early if called before musavirBilgileri has built the groups.
    if (!isletme_) return;
    // With no open cursor or no current row, the type is empty, which shows the bookkeeping group.
    const QString tip = k_.mukellef.isActive() && k_.mukellef.currentRow() >= 0
                            ? k_.mukellef.text(QStringLiteral("TIP"))
                            : QString();
    const bool isletme = MukellefKurallari::isletmeGrubuGorunur(tip);
    // Exactly one of the two integration groups is visible at any time.
    isletme_->setVisible(isletme);
    muhasebe_->setVisible(!isletme);
}

void TFrmMukellefKart::showEvent(QShowEvent *event) {
    KartPenceresi::showEvent(event);
    // Recomputed on every show, so a reopened card shows the group for the current row.
    gruplariAyarla();
}

void TFrmMukellefKart::kaydet() {
    // The result is not needed here: a refusal and a success each show their own message.
    kurallar_.kaydet(widgets::prompter());
}

void TFrmMukellefKart::sil() {
    // Runs whether or not anything was deleted, since the cursor may now sit on another taxpayer
    // or on none.
    kurallar_.sil(widgets::prompter());
    gruplariAyarla();
}

void TFrmMukellefKart::ara() {
    // The Kartlar target with no dataset makes the picker move only the shared cursor. The lists
    // are reopened only on OK, while the groups are recomputed either way.
    TFrmMukellefArama picker(k_.mukellef, MukellefHedefi::Kartlar, nullptr, this);
    if (picker.exec() == QDialog::Accepted) kurallar_.listeleriAc();
    gruplariAyarla();
}

void TFrmMukellefKart::xmldenAl() {
    TFrmXmlVeriAl window(k_.mukellef, this);
    window.exec();
}

void TFrmMukellefKart::vergiDairesiAra() {
    // The tax-office search gets the current taxpayer row as its target. It writes code and name
    // there and leaves the row in edit state.
    TFrmVergiDairesiArama search(k_.vergiDaireleri, VergiDairesiHedefi::Kart, &k_.mukellef, this);
    search.exec();
}

void TFrmMukellefKart::musavirAra(int hangisi) {
    // Any hangisi other than 1 selects the YMM link.
    TFrmMusavirArama picker(k_.musavir,
                            hangisi == 1 ? MusavirHedefi::KartSmmm : MusavirHedefi::KartYmm,
                            &k_.mukellef, this);
    picker.exec();
}

void TFrmMukellefKart::musavirIptal(int hangisi) {
    kurallar_.musavirBaglantisiniIptal(hangisi, widgets::prompter());
}

bool TFrmMukellefKart::kapanabilir() {
    const QString soru = QStringLiteral(
        "Mükellef bilgileri değişti..! Çıkmadan önce en son bilgileri keydetmek istiyor musunuz ?");
    // The taxpayer and registry datasets are checked in turn, and each one still in edit state
    // gets its own question.
    for (store::Dataset *ds : {&k_.mukellef, &k_.beyan}) {
        if (!ds->isActive() || !ds->isEditing()) continue;
        switch (widgets::prompter().questionYesNoCancel(soru, QStringLiteral("Onay"))) {
            case shell::Prompter::Answer::Yes:
                try {
                    // Yes saves all three datasets through kaydet. A successful save also posts
                    // the registry, so the second pass finds it no longer editing and asks nothing
                    // more. A refused save (no code or title) has already cancelled the row, so
                    // the window may close.
                    if (!kurallar_.kaydet(widgets::prompter())) return true;
                } catch (const store::FbError &e) {
                    widgets::prompter().error(e.userText());
                    // A database error shows its text and keeps the window open.
                    return false;
                }
                break;
            case shell::Prompter::Answer::No:
                // No discards this dataset's edits. Cancel is skipped when the dataset has no
                // rows.
                if (ds->rowCount() > 0) ds->cancel();
                break;
            // Cancel, or any other answer, keeps the window open.
            default:
                return false;
        }
    }
    return true;
}

void TFrmMukellefKart::done(int result) {
    // Closing on the active taxpayer refreshes its query with the edits made here.
    if (k_.aktifMukellefId && k_.aktifMukellefiYenile && k_.mukellef.isActive() &&
        k_.mukellef.currentRow() >= 0 &&
        k_.mukellef.value(QStringLiteral("ID")) == k_.aktifMukellefId())
        widgets::runCommand(k_.aktifMukellefiYenile);
    // The refresh above runs before the base class closes the window. It is skipped when either
    // callback is missing or the cursor has no row, for example after the last taxpayer was
    // deleted.
    KartPenceresi::done(result);
}

}  // namespace registry
