/*
 * Builds the main window and sends every command through a table keyed by command name. The
 * constructor builds the menus, the tool bar, the navigation groups (filled when first opened),
 * the three splitter panels and the status bar. Each entry is a disabled QAction made by eylem and
 * stored in actions_ under its name, often several entries per name. setKomut stores the handler
 * in handlers_ and enables all of them; a trigger looks the handler up at that moment. After the
 * first painting, boyandi runs once: the signal, the ilkBoyamaSonrasi_ callback, then ilkGosterim
 * (login, taxpayer selection, parameter upgrade, calendar), while ending_ set by closeEvent stops
 * announcement checks and start-up steps.
 */
#include "shell/TFrmMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QProcess>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolBox>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "base/Prompter.h"
#include "codelists/CodeFileReader.h"
#include "data/ParameterDatabase.h"
#include "data/TDMBS.h"
#include "shell/AnaFormPanelleri.h"
#include "shell/DuyuruKontrolu.h"
#include "shell/MasaustuUyarisi.h"
#include "shell/TFrmKullaniciTanimlama.h"
#include "shell/TFrmVeritabaniAyarlari.h"
#include "shell/Tfrmlogin.h"
#include "store/FbError.h"
#include "widgets/Simgeler.h"
#include "widgets/TerminationCloser.h"
#include "widgets/YaziTipleri.h"

namespace shell {

namespace {

// One declaration kind. kod is the plain ASCII prefix of its command names, nav is the navigation
// group title and menu is the submenu caption; the last two hold UTF-8 text.
struct BeyannameTuru {
    const char *kod;
    const char *nav;   // navigation group
    const char *menu;  // menu caption
};

// This table sets the order of the declaration submenus and navigation groups, and
// beyannameTurleri returns the codes in the same order.
const BeyannameTuru kTurler[] = {
    {"KDV1", "KDV1 Beyannamesi", "KDV 1 Beyannamesi"},
    {"KDV2", "KDV2 Beyannamesi", "KDV 2 Beyannamesi"},
    {"MUH", "Muhtasar Beyannamesi", "Muhtasar Beyannamesi"},
    {"GECICI", "Geçici Vergi Beyannamesi(Gelir)",
     "Geçici Vergi Beyannamesi(Gelir Vergisi Mükellefi)"},
    {"KGECICI", "Geçici Vergi Beyannamesi(Kurumlar)", "Geçici Vergi Beyannamesi(Kurumlar)"},
    {"FORMBA", "Form Ba", "Form BA"},
    {"FORMBS", "Form Bs", "Form BS"},
};

// The captions in the source are UTF-8 Turkish text, so they are read with fromUtf8; the kind
// codes are plain ASCII and go through fromLatin1.
QString u8(const char *s) {
    return QString::fromUtf8(s);
}

}  // namespace

// Returns the codes in table order: the first is "KDV1", the last "FORMBS".
QStringList TFrmMain::beyannameTurleri() {
    QStringList out;
    for (const auto &t : kTurler)
        out << QString::fromLatin1(t.kod);
    return out;
}

TFrmMain::TFrmMain(TDMBS &dm, Prompter &prompter, QWidget *parent)
    : QMainWindow(parent), dm_(dm), prompter_(prompter) {
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(anaBaslik());
    // This is the default connection-settings editor, and setAyarEditoru can replace it.
    // veriTabaniAyarlari reads editor_ on each call, so a replacement takes effect from the next
    // call.
    editor_ = [this](TVeritabaniAyarlari &s) {
        return TFrmVeritabaniAyarlari::run(s, prompter_, this);
    };
    // The addresses are read once here. setAdresler replaces them later and also points the
    // announcement checker at the new server.
    adresler_ = ProgramAdresleri::oku(TDMBS::programKey());
    duyuru_ = new DuyuruKontrolu(versiyon(), this);
    duyuru_->setHost(adresler_.duyuruSunucusu);
    connect(duyuru_, &DuyuruKontrolu::duyuruVar, this, &TFrmMain::duyuruGoster);
    // The timer is only configured here. It ticks each second once kullaniciGirdi starts it, and
    // closeEvent stops it.
    alarmTimer_ = new QTimer(this);
    alarmTimer_->setObjectName(QStringLiteral("AlarmTimer"));
    alarmTimer_->setInterval(1000);

    // The menus must come first: aracCubugunuKur and navigasyonuKur find the actions by name, and
    // komut/komutlar return null or an empty list for names that eylem has not made yet.
    menuleriKur();
    aracCubugunuKur();

    splitter_ = new QSplitter(Qt::Horizontal);
    nav_ = new QToolBox;
    nav_->setObjectName(QStringLiteral("Navigasyon"));
    nav_->setMinimumWidth(262);
    navigasyonuKur();
    arkaPlan_ = new ArkaPlan;
    takvim_ = new VergiTakvimiPaneli(arkaPlan_);
    takvim_->move(16, 16);
    yardimci_ = new YardimciPanel(dm_.organizer.IBQGAjanda);
    // Closing the helper panel gives its width to the middle panel: sizes {270, 640, 270} become
    // {270, 910, 0}. Index 2 is the helper panel because of the addWidget order below.
    connect(yardimci_, &YardimciPanel::kapatildi, this, [this] {
        QList<int> sizes = splitter_->sizes();
        sizes[1] += sizes[2];
        sizes[2] = 0;
        splitter_->setSizes(sizes);
    });
    // The splitter asks its panels for their sizes: the first text measured. Up to here the
    // window is built while fontconfig reads its configuration on the font set-up's thread; its
    // reading is done before any text is measured.
    widgets::YaziTipiHazirligi::yapilandirmayiBekle();
    splitter_->addWidget(nav_);
    splitter_->addWidget(arkaPlan_);
    splitter_->addWidget(yardimci_);
    // Only the middle panel grows on resize, and it cannot be collapsed; the two side panels can.
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 1);
    splitter_->setStretchFactor(2, 0);
    splitter_->setCollapsible(1, false);
    splitter_->setSizes({270, 640, 270});
    setCentralWidget(splitter_);
    durumCubugunuKur();

    // The window handles these commands itself. Every other command stays disabled until setKomut
    // binds it.
    setKomut(QStringLiteral("KullaniciTanimlama"), [this] { kullaniciTanimlama(); });
    setKomut(QStringLiteral("VeriTabaniAyarlari"), [this] { veriTabaniAyarlari(); });
    setKomut(QStringLiteral("UrunGuncellemeMerkezi"), [this] { urunGuncellemeMerkezi(); });
    setKomut(QStringLiteral("Ofdex"), [this] { ofdexAc(); });
    setKomut(QStringLiteral("KullanimKilavuzu"), [this] { kullanimKilavuzu(); });
    setKomut(QStringLiteral("Cikis"), [this] { close(); });
    resize(1180, 680);
}

TFrmMain::~TFrmMain() = default;

void TFrmMain::setAdresler(const ProgramAdresleri &a) {
    adresler_ = a;
    duyuru_->setHost(a.duyuruSunucusu);
}

// Creates one entry for a command. The multi-hash keeps every entry under the same name;
// "TopluSms", for example, gets one entry for the menu and one for the tool bar. Each entry starts
// disabled.
QAction *TFrmMain::eylem(const QString &name, const QString &text, const QKeySequence &key) {
    auto *a = new QAction(text, this);
    a->setObjectName(name);
    a->setEnabled(false);
    // A shortcut is also added to the window itself, with window context, so the key works
    // whenever the main window is active.
    if (!key.isEmpty()) {
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }
    // The handler is looked up when the entry is triggered, not captured here, so setKomut can
    // bind or rebind a command after its entries exist. A name with no handler does nothing.
    connect(a, &QAction::triggered, this, [this, name] {
        const auto handler = handlers_.value(name);
        if (!handler) return;
        // A command's own errors are told to the user; they never end the program.
        try {
            handler();
        } catch (const store::FbError &e) {
            prompter_.error(e.userText());
        } catch (const codelists::CodeFileError &e) {
            prompter_.error(e.message());
        } catch (const std::exception &e) {
            prompter_.error(QString::fromLocal8Bit(e.what()));
        }
    });
    actions_.insert(name, a);
    return a;
}

// Binding a name again replaces its handler. Every entry already made under that name is enabled:
// menu, tool bar and navigation buttons alike.
void TFrmMain::setKomut(const QString &name, std::function<void()> handler) {
    handlers_.insert(name, std::move(handler));
    for (QAction *a : actions_.values(name))
        a->setEnabled(true);
}

// The callback is kept so that ilkGosterim can call it in start-up mode (true), while the F3
// command calls it with false. An empty function leaves the command enabled but doing nothing.
void TFrmMain::setMukellefSecimi(std::function<void(bool)> secim) {
    mukellefSecimi_ = std::move(secim);
    setKomut(QStringLiteral("MukellefDegistirme"), [this] {
        if (mukellefSecimi_) mukellefSecimi_(false);
    });
}

void TFrmMain::menuleriKur() {
    QMenuBar *bar = menuBar();
    QMenu *mukellef = bar->addMenu(u8("Mükellef / SMMM İşlemleri"));
    mukellef->addAction(eylem(QStringLiteral("MukellefDegistirme"), u8("Mükellef Değiştirme"),
                              QKeySequence(Qt::Key_F3)));
    mukellef->addAction(eylem(QStringLiteral("KayitliMukellefler"), u8("Kayıtlı Mükellefler")));
    mukellef->addAction(eylem(QStringLiteral("KayitliMusavirler"), u8("Kayıtlı Müşavirler")));

    beyannameMenu_ = bar->addMenu(QStringLiteral("Beyannameler"));
    // Each kind gets a submenu whose object name is its code, holding three commands named by the
    // static helpers, for example "MUH.YeniBeyanname", "MUH.KayitliBeyannameler" and
    // "MUH.Paketleme".
    for (const auto &t : kTurler) {
        const QString kod = QString::fromLatin1(t.kod);
        QMenu *m = beyannameMenu_->addMenu(u8(t.menu));
        m->setObjectName(kod);
        m->addAction(eylem(yeniBeyanname(kod), QStringLiteral("Yeni Beyanname Ekle")));
        m->addAction(eylem(kayitliBeyannameler(kod), QStringLiteral("Kayıtlı Beyannameler")));
        m->addAction(eylem(paketleme(kod), QStringLiteral("Paketleme")));
    }

    raporMenu_ = bar->addMenu(QStringLiteral("Raporlar"));
    QMenu *mr = raporMenu_->addMenu(u8("Mükellef Raporlar"));
    mr->addAction(eylem(QStringLiteral("MukellefListesi"), u8("Mükellef Listesi")));
    mr->addAction(eylem(QStringLiteral("DetayliMukellefListesi"), u8("Detaylı Mükellef Listesi")));
    mr->addAction(eylem(QStringLiteral("VergiLevhasi"), u8("Vergi Levhası")));
    QMenu *ae = raporMenu_->addMenu(u8("Adres-Etiket Raporları"));
    ae->addAction(eylem(QStringLiteral("MukellefAdresListesi"), u8("Mükellef Adres Listesi")));
    ae->addAction(eylem(QStringLiteral("MukellefTelefonListesi"), u8("Mükellef Telefon Listesi")));
    ae->addAction(eylem(QStringLiteral("Mukellef3luEtiket"), u8("Mükellef 3'lü Etiket Listesi")));
    ae->addAction(eylem(QStringLiteral("Mukellef2liEtiket"), u8("Mükellef 2'li Etiket Listesi")));
    ae->addAction(eylem(QStringLiteral("SmsRaporlari"), u8("SMS(Kısa Mesaj) Raporları")));

    QMenu *paket = bar->addMenu(u8("Paketleme İşlemleri"));
    paket->addAction(eylem(QStringLiteral("AktifMukellefPaketle"),
                           u8("Aktif Mükellefin Beyannamelerini Paketle")));
    paket->addAction(eylem(QStringLiteral("TumMukelleflerPaketle"),
                           u8("Tüm Mükelleflerin Beyannamelerini Paketle")));
    paket->addAction(eylem(QStringLiteral("InternetVergiDairesi"), u8("İnternet Vergi Dairesi")));

    QMenu *tanim = bar->addMenu(u8("Tanımlamalar"));
    tanim->addAction(eylem(QStringLiteral("KullaniciTanimlama"), u8("Kullanıcı Tanımlama")));
    tanim->addAction(eylem(QStringLiteral("VeriTabaniAyarlari"), u8("Veri Tabanı Ayarları")));
    tanim->addAction(eylem(QStringLiteral("RaporTasarimi"), u8("Rapor Tasarımı")));
    tanim->addAction(
        eylem(QStringLiteral("MuhasebeBaglantiTanimlari"), u8("Muhasebe Bağlantı Tanımları")));
    tanim->addAction(
        eylem(QStringLiteral("MuhasebeVeriKlasorleri"), u8("Muhasebe Veri Klasörleri")));
    tanim->addAction(eylem(QStringLiteral("UrunGuncellemeMerkezi"), u8("Ürün Güncelleme Merkezi")));

    QMenu *yardimci = bar->addMenu(u8("Yardımcı Programlar"));
    yardimci->addAction(eylem(QStringLiteral("HesapMakinesi"), u8("Hesap Makinesi"),
                              QKeySequence(Qt::CTRL | Qt::Key_H)));
    yardimci->addAction(
        eylem(QStringLiteral("Takvim"), u8("Takvim"), QKeySequence(Qt::CTRL | Qt::Key_T)));
    yardimci->addAction(eylem(QStringLiteral("Ajandam"), u8("Ajandam")));
    yardimci->addAction(eylem(QStringLiteral("TopluSms"), u8("Toplu SMS(Kısa Mesaj) İşlemleri")));
    yardimci->addAction(eylem(QStringLiteral("Ofdex"), u8("Ofdex Programını Aç")));

    QMenu *yardim = bar->addMenu(u8("Yardım"));
    yardim->addAction(eylem(QStringLiteral("KullanimKilavuzu"), u8("Kullanım Kılavuzu")));
    yardim->addAction(eylem(QStringLiteral("ProgramHakkinda"), u8("Program Hakkında")));
    yardim->addAction(eylem(QStringLiteral("Cikis"), u8("Çıkış"), QKeySequence(Qt::Key_Escape)));
}

void TFrmMain::aracCubugunuKur() {
    QToolBar *tb = addToolBar(QStringLiteral("Araçlar"));
    tb->setObjectName(QStringLiteral("AracCubugu"));
    tb->setMovable(false);
    tb->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tb->setIconSize(QSize(32, 32));
    // One icon set for the tool bar, the navigation bar and the menus.
    using widgets::Simge;
    // Icons are set on every entry of each named command. The navigation buttons show their
    // actions through setDefaultAction, so they share these icons too.
    const struct {
        const char *komut;
        Simge simge;
    } simgeler[] = {{"MukellefDegistirme", Simge::MukellefDegistir},
                    {"KayitliMukellefler", Simge::MukellefKartlari},
                    {"HesapMakinesi", Simge::HesapMakinesi},
                    {"Takvim", Simge::Takvim},
                    {"Ajandam", Simge::Ajanda},
                    {"TopluSms", Simge::Sms},
                    {"Ofdex", Simge::Program},
                    {"Cikis", Simge::Cikis}};
    // This is a second "TopluSms" entry with a shorter caption for the tool bar. It is made before
    // the icon loop so it gets the SMS icon, and binding the name enables it along with the menu
    // entry.
    QAction *sms = eylem(QStringLiteral("TopluSms"), u8("Toplu SMS(Kısa Mesaj)"));
    for (const auto &s : simgeler)
        for (QAction *a : komutlar(QString::fromLatin1(s.komut)))
            a->setIcon(widgets::simge(s.simge));
    for (const auto &t : kTurler) {
        const QString kod = QString::fromLatin1(t.kod);
        for (QAction *a : komutlar(yeniBeyanname(kod)))
            a->setIcon(widgets::simge(Simge::YeniBeyanname));
        for (QAction *a : komutlar(kayitliBeyannameler(kod)))
            a->setIcon(widgets::simge(Simge::KayitliBeyannameler));
        for (QAction *a : komutlar(paketleme(kod)))
            a->setIcon(widgets::simge(Simge::Paket));
    }
    // These names have one entry each, so the tool button is the menu action itself and shares its
    // enabled state.
    tb->addAction(komut(QStringLiteral("MukellefDegistirme")));
    tb->addAction(komut(QStringLiteral("KayitliMukellefler")));
    // Beyannameler and Raporlar are whole menus rather than actions, so a QToolButton carries each
    // of them on the tool bar.
    auto dropDown = [&](const QString &name, const QString &text, QMenu *menu, Simge icon) {
        auto *b = new QToolButton;
        b->setObjectName(name);
        b->setText(text);
        b->setIcon(widgets::simge(icon));
        b->setMenu(menu);
        b->setPopupMode(QToolButton::InstantPopup);  // the body drops the menu down too
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setIconSize(tb->iconSize());
        tb->addWidget(b);
    };
    dropDown(QStringLiteral("Beyannameler"), QStringLiteral("Beyannameler"), beyannameMenu_,
             Simge::Beyanname);
    dropDown(QStringLiteral("Raporlar"), QStringLiteral("Raporlar"), raporMenu_, Simge::Rapor);
    tb->addSeparator();
    tb->addAction(komut(QStringLiteral("HesapMakinesi")));
    tb->addAction(komut(QStringLiteral("Takvim")));
    tb->addAction(komut(QStringLiteral("Ajandam")));
    tb->addAction(sms);
    tb->addAction(komut(QStringLiteral("Ofdex")));
    tb->addSeparator();
    tb->addAction(komut(QStringLiteral("Cikis")));
}

void TFrmMain::navigasyonuKur() {
    // A group's entries are made when the group is first opened: the first painting of the
    // window shows the open group alone.
    auto page = [this](const QString &title, const QList<QAction *> &entries) {
        // Each group page gets an empty layout now. Its pending action list is stored under the
        // page widget until gezintiGrubunuDoldur makes the buttons.
        auto *w = new QWidget;
        auto *l = new QVBoxLayout(w);
        l->setContentsMargins(4, 4, 4, 4);
        l->setSpacing(2);
        gezintiGirisleri_.insert(w, entries);
        nav_->addItem(w, title);
    };
    // This is another entry for "TumMukelleflerPaketle" with a navigation caption. The loop sets
    // the bulk-package icon on every entry of that name, the menu's included.
    QAction *toplu = eylem(QStringLiteral("TumMukelleflerPaketle"), u8("Toplu Beyanname Paketle"));
    for (QAction *a : komutlar(QStringLiteral("TumMukelleflerPaketle")))
        a->setIcon(widgets::simge(widgets::Simge::TopluPaket));
    page(u8("Kısayollar"),
         {toplu, komut(QStringLiteral("MukellefDegistirme")), komut(QStringLiteral("Ofdex")),
          komut(QStringLiteral("Ajandam")), komut(QStringLiteral("Cikis"))});
    for (const auto &t : kTurler) {
        const QString kod = QString::fromLatin1(t.kod);
        // Each of these names has exactly one entry, made in menuleriKur, so constLast is that
        // menu action.
        page(u8(t.nav), {komutlar(yeniBeyanname(kod)).constLast(),
                         komutlar(kayitliBeyannameler(kod)).constLast(),
                         komutlar(paketleme(kod)).constLast()});
    }
    // The group that is open at start is filled at once; the others wait for currentChanged.
    gezintiGrubunuDoldur(nav_->currentIndex());
    connect(nav_, &QToolBox::currentChanged, this, &TFrmMain::gezintiGrubunuDoldur);
}

// The pending list is erased after filling, so reopening a group finds nothing and returns early.
// An index of -1 gives a null widget, which is not in the hash, so the method returns.
void TFrmMain::gezintiGrubunuDoldur(int index) {
    QWidget *w = nav_->widget(index);
    const auto bekleyen = gezintiGirisleri_.constFind(w);
    if (bekleyen == gezintiGirisleri_.cend()) return;
    auto *l = static_cast<QVBoxLayout *>(w->layout());
    for (QAction *a : *bekleyen) {
        auto *b = new QToolButton;
        b->setDefaultAction(a);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setIconSize(QSize(20, 20));
        b->setAutoRaise(true);
        // The expanding width makes each button span its group, and the stretch added after the
        // loop keeps the buttons at the top.
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        l->addWidget(b);
    }
    l->addStretch();
    gezintiGirisleri_.erase(bekleyen);
}

void TFrmMain::durumCubugunuKur() {
    QStatusBar *bar = statusBar();
    const struct {
        const char *text;
        int width;
    } panels[] = {{"Zelko Deklaro", 250},
                  {"Aktif Kullanıcı :", 175},
                  {"Aktif Mükellef :", 350},
                  {"Versiyon : 2.18", 100}};
    // The panel made when two already exist, index 2, is a CiftTiklamaEtiketi; the others are
    // plain labels. Object names run Panel0 to Panel3 from the list size before each append, and
    // the keyboard panel continues as Panel4 and takes the remaining width.
    for (const auto &p : panels) {
        QLabel *l =
            panels_.size() == 2 ? new CiftTiklamaEtiketi(u8(p.text)) : new QLabel(u8(p.text));
        l->setObjectName(QStringLiteral("Panel%1").arg(panels_.size()));
        l->setFixedWidth(p.width);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setContentsMargins(4, 0, 4, 0);
        bar->addWidget(l);
        panels_ << l;
    }
    klavye_ = new KlavyeDurumu;
    klavye_->setObjectName(QStringLiteral("Panel4"));
    bar->addWidget(klavye_, 1);
    // The cast holds because index 2 was made as CiftTiklamaEtiketi. A double-click triggers the
    // command only while it is enabled, that is, once setMukellefSecimi has bound it.
    connect(static_cast<CiftTiklamaEtiketi *>(panels_[2]), &CiftTiklamaEtiketi::ciftTiklandi, this,
            [this] {
                if (QAction *a = komut(QStringLiteral("MukellefDegistirme")); a && a->isEnabled())
                    a->trigger();
            });
}

// An index out of range returns null through QList::value.
QLabel *TFrmMain::durumPaneli(int index) const {
    return panels_.value(index);
}

void TFrmMain::showEvent(QShowEvent *event) {
    QMainWindow::showEvent(event);
    // Only the first show schedules the start-up steps. boyandi's own flag lets either the timer
    // or the paint path run them, whichever comes first, and only once.
    if (shownOnce_) return;
    shownOnce_ = true;
    // Should the window system never have the window painted (another desktop, minimised), the
    // steps after the first painting still come.
    QTimer::singleShot(500, this, &TFrmMain::boyandi);
}

bool TFrmMain::event(QEvent *event) {
    // Every activation (the first show, and the return from any modal window) looks for an
    // announcement in the background.
    if (event->type() == QEvent::WindowActivate && !ending_) duyuru_->kontrolEt();
    // The base handler runs first, so the Paint check below follows the actual painting. The
    // queued call then reaches boyandi only after control is back in the event loop.
    const bool result = QMainWindow::event(event);
    // The first painting is being made: what follows it waits until the window is on the
    // screen.
    if (event->type() == QEvent::Paint && shownOnce_ && !boyandi_)
        QMetaObject::invokeMethod(this, &TFrmMain::boyandi, Qt::QueuedConnection);
    return result;
}

// boyandi_ guards against repeat calls from the timer and from later paints. The order is: the
// signal, the callback, then the start-up steps, unless they are turned off or the window is
// closing.
void TFrmMain::boyandi() {
    if (boyandi_) return;
    boyandi_ = true;
    Q_EMIT ilkKezBoyandi();
    if (ilkBoyamaSonrasi_) ilkBoyamaSonrasi_();
    if (autoFirstShow_ && !ending_) ilkGosterim();
}

// Each step can stop the sequence: a failed login, a taxpayer selection that closes or hides the
// window, or a database error in the parameter upgrade, which is shown and skips the calendar.
void TFrmMain::ilkGosterim() {
    if (!kullaniciGirisi()) return;
    if (mukellefSecimi_) {
        mukellefSecimi_(true);
        if (ending_ || !isVisible()) return;
    }
    try {
        store::parametre::upgrade(dm_.IBDBParametre);
    } catch (const store::FbError &e) {
        prompter_.error(e.userText());
        return;
    }
    takvim_->yukle(adresler_.vergiTakvimi);
}

// The dialog's exit button closes the main window; cikisOnayi may refuse the close, and its result
// goes back to the dialog. A rejected dialog gives false either way.
bool TFrmMain::kullaniciGirisi() {
    Tfrmlogin login(dm_, prompter_, this);
    login.setCikis([this] { return close(); });
    if (login.exec() != QDialog::Accepted) return false;
    kullaniciGirdi(login.kullaniciAdi());
    return true;
}

// The alarm timer starts only when the agenda query is open and has at least one row; with an
// empty agenda it stays stopped.
void TFrmMain::kullaniciGirdi(const QString &userName) {
    kullanici_ = userName;
    panels_[1]->setText(QStringLiteral("Kullanıcı Adı : ") + userName);
    if (dm_.organizer.IBQGAjanda.isActive() && dm_.organizer.IBQGAjanda.rowCount() > 0)
        alarmTimer_->start();
}

// For example, "001", "ABC", "LTD" shows "001 ABC LTD" in the panel and appends " {Aktif Mükellef
// : 001 ABC LTD}" to the caption. Empty parts leave double spaces.
void TFrmMain::setAktifMukellef(const QString &kodu, const QString &unvan1, const QString &unvan2) {
    const QString text = kodu + u' ' + unvan1 + u' ' + unvan2;
    panels_[2]->setText(QStringLiteral("Aktif Mükellef : ") + text);
    setWindowTitle(anaBaslik() + QStringLiteral(" {Aktif Mükellef : ") + text + u'}');
}

bool TFrmMain::cikisOnayi() {
    // Ended from outside (SIGTERM, SIGINT): the open windows have asked about their own changes.
    if (widgets::TerminationCloser::inProgress()) return true;
    return prompter_.question(QStringLiteral("Programdan Çıkmak İstiyor musunuz ?"), anaBaslik(),
                              true);
}

// Once ending_ is set, later close events skip the question. The alarm timer is stopped and any
// open alert is closed before the event is accepted.
void TFrmMain::closeEvent(QCloseEvent *event) {
    if (!ending_ && !cikisOnayi()) {
        event->ignore();
        return;
    }
    ending_ = true;
    alarmTimer_->stop();
    if (alert_) alert_->close();
    event->accept();
}

// Only one alert is open at a time, since the previous one is closed first. alert_ is a QPointer,
// so it becomes null when the alert is deleted. Clicking the alert opens the update page.
void TFrmMain::duyuruGoster(const QString &header, const QString &message) {
    if (ending_) return;
    if (alert_) alert_->close();
    alert_ = new MasaustuUyarisi(header, message, this);
    connect(alert_, &MasaustuUyarisi::clicked, this, &TFrmMain::urunGuncellemeMerkezi);
    alert_->goster(this);
}

void TFrmMain::ofdexAc() {
    // The tax administration's editor; when it is not installed nothing happens.
    const QFileInfo batch(adresler_.ofdex);
    if (!batch.isFile()) return;
#ifdef Q_OS_WIN
    // On Windows the file is run through cmd.exe /c, with native separators and its own folder as
    // the working directory.
    QProcess::startDetached(
        QStringLiteral("cmd.exe"),
        {QStringLiteral("/c"), QDir::toNativeSeparators(batch.absoluteFilePath())},
        batch.absolutePath());
#else
    // Elsewhere an executable file is started directly; any other file is handed to /bin/sh as a
    // script. Both run detached in the file's folder.
    if (batch.isExecutable())
        QProcess::startDetached(batch.absoluteFilePath(), {}, batch.absolutePath());
    else
        QProcess::startDetached(QStringLiteral("/bin/sh"), {batch.absoluteFilePath()},
                                batch.absolutePath());
#endif
}

// The manual opens in the desktop's default viewer only when the configured path is an existing
// file; otherwise nothing happens.
void TFrmMain::kullanimKilavuzu() {
    const QFileInfo manual(adresler_.kullanimKilavuzu);
    if (manual.isFile()) QDesktopServices::openUrl(QUrl::fromLocalFile(manual.absoluteFilePath()));
}

// An empty address gets an information message. Otherwise fromUserInput also accepts a bare host
// name and adds a scheme.
void TFrmMain::urunGuncellemeMerkezi() {
    if (adresler_.guncellemeMerkezi.isEmpty()) {
        prompter_.information(QStringLiteral("Ürün güncelleme sayfasının adresi ayarlarda tanımlı "
                                             "değil (GENEL/GUNCELLEMEMERKEZI)..!"),
                              Prompter::defaultCaption());
        return;
    }
    QDesktopServices::openUrl(QUrl::fromUserInput(adresler_.guncellemeMerkezi));
}

void TFrmMain::veriTabaniAyarlari() {
    // A fresh settings object takes the old one's place; the open connection stays as it is
    // until the next start.
    auto fresh = std::make_unique<TVeritabaniAyarlari>(0, TDMBS::programKey());
    fresh->create(prompter_, editor_);
    TVeritabaniAyarlari &settings = *fresh;
    dm_.setAyarlar(std::move(fresh));
    settings.edit(editor_);
}

// The dialog is modal and lives on the stack; it receives the name of the user who logged in.
void TFrmMain::kullaniciTanimlama() {
    TFrmKullaniciTanimlama window(dm_, prompter_, kullanici_, this);
    window.exec();
}

}  // namespace shell
