// Every window of decldesk and Tablomat on the smallest screen they are used on, a 1366×768 one
// with a task bar: each opens over the demo data, and neither its smallest size nor the size it
// opens at leaves part of it off the screen, and no tool bar hides a command behind "»". A new
// window joins the table with one row. The demo data pass the rules the cards enforce.
//
// DECLDESK_SCREENSHOTS=<folder> saves a picture of each window; run under a window manager
// (QT_QPA_PLATFORM=xcb) the picture is the whole screen, frame and task bar included.

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <functional>

#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "accounting/IsletmeDefteriReader.h"
#include "accounting/MuhasebeDemoVerisi.h"
#include "accounting/MuhasebeRules.h"
#include "accounting/MuhasebeVerisi.h"
#include "accounting/ui/TFrmFormulTanim.h"
#include "accounting/ui/TFrmHesapDurumu.h"
#include "accounting/ui/TFrmHesapSec.h"
#include "accounting/ui/TFrmIsletmeSec.h"
#include "accounting/ui/TFrmMuhAktar.h"
#include "accounting/ui/TFrmMuhAlanEkle.h"
#include "accounting/ui/TFrmMuhFirmaSec.h"
#include "accounting/ui/TFrmMuhasebeEnt.h"
#include "accounting/ui/TFrmMuhasebeKlasorleri.h"
#include "data/DemoVerisi.h"
#include "data/MuhasebeVeriKumeleri.h"
#include "data/TDMBS.h"
#include "dbmanager/AdminKontrol.h"
#include "dbmanager/AyarlarIni.h"
#include "dbmanager/BaglantiAgaci.h"
#include "dbmanager/BaglantiYoneticisi.h"
#include "dbmanager/SifreDeposu.h"
#include "dbmanager/TDMBaglanti.h"
#include "dbmanager/TGenelParametreler.h"
#include "dbmanager/ui/TFrmAdminKontrol.h"
#include "dbmanager/ui/TFrmAnaForm.h"
#include "dbmanager/ui/TFrmGenelParametreler.h"
#include "dbmanager/ui/TFrmScript.h"
#include "dbmanager/ui/TFrmSorguEkrani.h"
#include "dbmanager/ui/TFrmTabloGorunum.h"
#include "dbmanager/ui/TFrmVeritabaniAyarlari.h"
#include "declarations/kdv1/Kdv1Rules.h"
#include "declarations/kdv2/Kdv2Rules.h"
#include "declarations/ui/BeyannameOrtami.h"
#include "declarations/ui/TFrmKDV1.h"
#include "declarations/ui/TFrmKDV1OncekiDonem.h"
#include "declarations/ui/TFrmKDV1Save.h"
#include "declarations/ui/TFrmKDV2.h"
#include "declarations/ui/TFrmKDV2Save.h"
#include "efile/ui/TFrmPaketleme.h"
#include "organizer/AjandaKurallari.h"
#include "organizer/Iletisim.h"
#include "organizer/ui/TFrmAlarm.h"
#include "organizer/ui/TFrmAlarmKur.h"
#include "organizer/ui/TFrmHesapMakinesi.h"
#include "organizer/ui/TFrmProgramHakkinda.h"
#include "organizer/ui/TFrmTakvim.h"
#include "organizer/ui/TFrmTplSMS.h"
#include "organizer/ui/Tfrmajanda.h"
#include "registry/MukellefKurallari.h"
#include "registry/ui/TFrmMukellefArama.h"
#include "registry/ui/TFrmMukellefKart.h"
#include "registry/ui/TFrmMukellefSecim.h"
#include "registry/ui/TFrmMusavirArama.h"
#include "registry/ui/TFrmMusavirKart.h"
#include "registry/ui/TFrmVergiDairesiArama.h"
#include "registry/ui/TFrmXmlVeriAl.h"
#include "reports/SablonKurulumu.h"
#include "reports/TDMRapor.h"
#include "reports/ui/TFrmOnizleme.h"
#include "reports/ui/TFrmRaporFiltre.h"
#include "reports/ui/TFrmRaporTasarimi.h"
#include "reports/ui/TFrmTasarimci.h"
#include "reports/ui/TFrmVergiLevhasi.h"
#include "shell/ShellFixture.h"
#include "shell/TFrmKullaniciTanimlama.h"
#include "shell/TFrmMain.h"
#include "shell/TFrmVeritabaniAyarlari.h"
#include "shell/Tfrmlogin.h"
#include "widgets/AramaPenceresi.h"
#include "widgets/DbControls.h"
#include "widgets/DbWidgets.h"
#include "widgets/ListeGrid.h"
#include "widgets/ProgramArayuzu.h"

// A Qt Test fixture that opens every decldesk and Tablomat window in turn and measures it, and
// checks the demo cards and Qt's own texts. initTestCase loads the demo and bookkeeping data,
// opens the shared data module and builds the rule objects that all rows share. ekranaSigar_data
// registers one opener per window, and ekranaSigar runs it, decides who owns the result, shows it
// and checks its sizes, tool bars and lookup grids. Tablomat's main window is built once, on first
// demand, and kept until cleanupTestCase; its work windows live in its MDI area and are measured
// against that area. main describes the offscreen screen before QApplication exists.
class TstPencereler;
// Opens a window: a top-level one without a parent (the test owns it) or a Tablomat work
// window inside the Tablomat main window.
using Acici = std::function<QWidget *(TstPencereler &)>;
// Registering the function type lets QTest::addColumn<Acici> and QFETCH carry each opener through
// the data table.
Q_DECLARE_METATYPE(Acici)

namespace {

// A 1366×768 screen less a task bar (40) and a window's title bar and frame (30).
const QSize kEkran(1366, 768 - 40 - 30);

// Formats a size as width x height for failure messages; kEkran, for example, gives "1366x698"
// (768 − 40 − 30 = 698).
QString boyut(const QSize &s) {
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}

}  // namespace

// Holds the state that all rows share. initTestCase fills it in dependency order, and the rule
// objects keep references to dm, so dm must outlive them.
class TstPencereler : public QObject {
    Q_OBJECT
public:
    // Provides the test database; veritabani() must run before db() hands out the TestDatabase.
    shelltest::Ortam ortam;
    // Is installed as the widgets prompter, so any message a window raises lands here. Rows
    // require it to stay empty and clear it when they finish.
    testsupport::ScriptedPrompter prompter;
    // This is the shared data module; most openers and the rule objects below read its datasets
    // and code lists.
    std::unique_ptr<shell::TDMBS> dm;
    std::unique_ptr<registry::MukellefKurallari> mukellefKurallari;
    std::unique_ptr<declarations::Kdv1Rules> kdv1;
    std::unique_ptr<declarations::Kdv2Rules> kdv2;
    std::unique_ptr<declarations::BeyannameOrtami> beyannameOrtami;
    std::unique_ptr<reports::TDMRapor> rapor;
    std::unique_ptr<organizer::AjandaKurallari> ajanda;
    // Stays empty until tablomatAnaForm builds it and is then reused by every Tablomat row,
    // because the work windows open inside it.
    std::unique_ptr<dbmanager::TFrmAnaForm> tablomat;
    // Is set only by the Tablomat TFrmAdminKontrol row and kept here so that it outlives that
    // dialog; adminKontrol holds a reference to it.
    std::unique_ptr<dbmanager::TDMBaglanti> tablomatBaglantisi;
    std::unique_ptr<dbmanager::AdminKontrol> adminKontrol;
    std::unique_ptr<accounting::MuhasebeRules> muhasebeKurallari;
    std::unique_ptr<accounting::MuhasebeVerisi> muhasebeVerisi;
    // Is filled by the bookkeeping demo load. The lambdas given to MuhasebeVerisi and
    // IsletmeDefteriReader return it by value at each call, so they see its current contents.
    accounting::AliasTablosu aliaslar;
    // This is the blank report template that the TFrmTasarimci row edits.
    reports::ReportTemplate sablon = reports::ReportTemplate::blank();
    // Holds Tablomat's database file, the package folder and the new report file; it is removed
    // with the fixture.
    QTemporaryDir klasor;
    // The demo's bookkeeping data, in a folder whose path holds no "uh" (the bookkeeping root is
    // cut at the first one).
    std::unique_ptr<QTemporaryDir> defterler;

    // Bundles the registry datasets, the tax office code list and the taxpayer rules for a
    // taxpayer card. The callbacks are stubs that return 0 or do nothing, so the card opens
    // without side effects. Both the window row and the card rule test use it.
    registry::TFrmMukellefKart::Kaynaklar kartKaynaklari() {
        return {dm->registry.IBDSMukellef,
                dm->registry.IBDSMukellefBeyan,
                dm->registry.IBDSFaturaBil,
                dm->registry.IBDSMusavir,
                dm->ClientDataVergi,
                [] { return QVariant(0); },
                [] {},
                *mukellefKurallari,
                [](store::Dataset &, bool, QWidget *) {},
                [](store::Dataset &, bool, QWidget *) {}};
    }
    // Tablomat's main window on a database of its own, its node opened.
    dbmanager::TFrmAnaForm &tablomatAnaForm();

private Q_SLOTS:
    // QtTest runs initTestCase once before all tests and cleanupTestCase after them, and it calls
    // each _data slot to fill its test's rows.
    void initTestCase();
    void cleanupTestCase();
    void ekranaSigar_data();
    void ekranaSigar();
    void demoVerisiKartKurallarina_data();
    void demoVerisiKartKurallarina();
    void qtMetinleriTurkce();
};

// The order matters: the demo data first, then the report templates, then the data module, and
// then the rule objects, which take references to dm and prompter.
void TstPencereler::initTestCase() {
    // The prompter is installed before any step that could raise a message.
    widgets::setPrompter(&prompter);
    ortam.veritabani();
    {
        // The attachment ends with this block, so it is gone before TDMBS opens its own
        // connection.
        testsupport::TestDatabase &tdb = ortam.db();
        auto db = tdb.attach();
        shell::demo::yukle(*db, testsupport::sourceDir() + QStringLiteral("/data/demo"),
                           QStringLiteral("demo"));
        // A new temporary folder is drawn until its path holds no "uh". For example,
        // /tmp/dd-uhA1b2 is rejected and a fresh one drawn; the replaced QTemporaryDir removes its
        // folder when destroyed.
        do {
            defterler =
                std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/dd-XXXXXX"));
        } while (defterler->path().contains(QStringLiteral("uh")));
        // Writes the bookkeeping demo under that folder, dated today, and keeps only the alias
        // table that points at it.
        aliaslar = accounting::demo::yukle(*db, defterler->path(), QDate::currentDate()).aliaslar;
    }
    // The report rows load templates from the data folder's Rapor subfolder, so installing them
    // must succeed.
    QVERIFY(reports::sablonlariKur(ortam.db().dataFolder() + QStringLiteral("/Rapor")).ok());
    dm = std::make_unique<shell::TDMBS>();
    // The data module must open ready, with no prompt answers scripted.
    QCOMPARE(dm->olustur(prompter, {}), shell::TDMBS::Sonuc::Hazir);
    dm->kullaniciyiAc(QStringLiteral("Admin"));
    // The first taxpayer becomes the active one. Its MUHASEBEFIRMA and MUHASEBEYIL are read
    // through IBQMukellef when the bookkeeping data is opened below.
    dm->registry.IBDSMukellef.first();
    dm->aktifMukellefiAc(dm->registry.IBDSMukellef.value(QStringLiteral("ID")));
    mukellefKurallari = std::make_unique<registry::MukellefKurallari>(
        dm->registry.IBDSMukellef, dm->registry.IBDSMukellefBeyan, dm->registry.IBDSFaturaBil);
    kdv1 = std::make_unique<declarations::Kdv1Rules>(*dm, prompter);
    kdv2 = std::make_unique<declarations::Kdv2Rules>(*dm, prompter);
    beyannameOrtami = std::make_unique<declarations::BeyannameOrtami>(prompter);
    rapor = std::make_unique<reports::TDMRapor>(*dm);
    ajanda = std::make_unique<organizer::AjandaKurallari>(*dm, prompter);
    muhasebeKurallari = std::make_unique<accounting::MuhasebeRules>(*dm, prompter);
    // The lambda captures this, so MuhasebeVerisi reads the fixture's alias table each time it
    // asks.
    muhasebeVerisi = std::make_unique<accounting::MuhasebeVerisi>([this] { return aliaslar; });
    QVERIFY(muhasebeVerisi->ac(dm->registry.IBQMukellef.text(QStringLiteral("MUHASEBEFIRMA")),
                               dm->registry.IBQMukellef.text(QStringLiteral("MUHASEBEYIL")), prompter));
}

// Dependents go before what they use: the Tablomat form first, the admin check before the
// connection it references, and the rule objects before dm, which is reset last.
void TstPencereler::cleanupTestCase() {
    tablomat.reset();
    adminKontrol.reset();
    tablomatBaglantisi.reset();
    rapor.reset();
    muhasebeKurallari.reset();
    ajanda.reset();
    kdv2.reset();
    kdv1.reset();
    dm.reset();
}

// The first call builds Tablomat's database and main window; later calls return the same window.
// It creates OFIS.GDB with one MUSTERI row, writes a connection list whose single entry is "Ofis",
// and shows the main window maximised with that entry opened.
dbmanager::TFrmAnaForm &TstPencereler::tablomatAnaForm() {
    if (tablomat) return *tablomat;
    const QString dosya = klasor.filePath(QStringLiteral("ofis/OFIS.GDB"));
    QDir().mkpath(klasor.filePath(QStringLiteral("ofis")));
    store::ConnectionParams p;
    p.database = dosya;
    p.user = QStringLiteral("SYSDBA");
    {
        // This handle is destroyed at the end of the block, before Tablomat is pointed at the same
        // file.
        store::Database db;
        // The row inserted below holds Turkish letters, so the database is created with the
        // WIN1254 character set.
        db.create(p, 4096, QStringLiteral("WIN1254"));
        db.execute(
            QStringLiteral("CREATE TABLE MUSTERI (KOD INTEGER NOT NULL PRIMARY KEY, "
                           "UNVAN VARCHAR(60), BAKIYE DOUBLE PRECISION)"));
        db.execute(QStringLiteral(
            "INSERT INTO MUSTERI VALUES (1, 'ANADOLU GIDA SANAYİ VE TİCARET A.Ş.', 1250.5)"));
    }
    dbmanager::BaglantiKaydi k;
    k.adi = QStringLiteral("Ofis");
    k.veritabani = dosya;
    dbmanager::SifreDeposu sifreler(dbmanager::sifreDosyasiYolu());
    // qFatal stops the whole run, because no Tablomat row can work without the connection list.
    if (!dbmanager::baglantilariYaz(dbmanager::ayarlarIniYolu(), {k}, sifreler))
        qFatal("the connection list cannot be written");
    tablomat = std::make_unique<dbmanager::TFrmAnaForm>(&prompter);
    // The admin check starts and, when no administrator is set (YoneticiYok), connects as SYSDBA
    // with an empty password. The node opens only if the check ends in Gecti.
    tablomat->setAdminKontrol([](dbmanager::TDMBaglanti &c, const store::ConnectionParams &cp) {
        dbmanager::AdminKontrol check(c, cp);
        if (check.baslat() == dbmanager::AdminKontrol::Durum::YoneticiYok)
            check.baglan(QStringLiteral("SYSDBA"), QString());
        return check.durum() == dbmanager::AdminKontrol::Durum::Gecti;
    });
    // Maximising fixes the MDI viewport that ekranaSigar measures the work windows against.
    tablomat->showMaximized();
    if (!QTest::qWaitForWindowExposed(tablomat.get())) qWarning("Tablomat was not shown");
    // Root node 0 is the single "Ofis" entry written above. It is selected first, and the toggle
    // then opens it.
    dbmanager::BaglantiDugumu *node = tablomat->yonetici().agac()->kok(0);
    tablomat->dugumSec(node);
    tablomat->dugumAcKapat(node);
    return *tablomat;
}

// Each row pairs a window name with its opener: first the decldesk windows, then the Tablomat
// ones. Openers run in the test, not here, so the fixture is already built when they run.
void TstPencereler::ekranaSigar_data() {
    using namespace registry;
    QTest::addColumn<Acici>("ac");
    // Every row holds one value, its Acici, under the name used as the data tag and as the
    // screenshot file name.
    auto satir = [](const char *ad, Acici ac) { QTest::newRow(ad) << ac; };

    // decldesk
    satir("TFrmMain", [](TstPencereler &t) -> QWidget * {
        auto *w = new shell::TFrmMain(*t.dm, t.prompter);
        w->setIlkGosterimOtomatik(false);
        w->setAktifMukellef(QStringLiteral("100"), QStringLiteral("ANADOLU GIDA SANAYİ VE TİCARET"),
                            QStringLiteral("ANONİM ŞİRKETİ"));
        return w;
    });
    satir("Tfrmlogin",
          [](TstPencereler &t) -> QWidget * { return new shell::Tfrmlogin(*t.dm, t.prompter); });
    satir("TFrmVeritabaniAyarlari", [](TstPencereler &t) -> QWidget * {
        return new shell::TFrmVeritabaniAyarlari(t.dm->ayarlar(), t.prompter);
    });
    satir("TFrmKullaniciTanimlama", [](TstPencereler &t) -> QWidget * {
        return new shell::TFrmKullaniciTanimlama(*t.dm, t.prompter, QStringLiteral("Admin"));
    });
    satir("TFrmMukellefSecim", [](TstPencereler &t) -> QWidget * {
        return new TFrmMukellefSecim(t.dm->registry.IBDSMukellef, true, {});
    });
    satir("TFrmMukellefKart",
          [](TstPencereler &t) -> QWidget * { return new TFrmMukellefKart(t.kartKaynaklari()); });
    satir("TFrmMukellefArama", [](TstPencereler &t) -> QWidget * {
        return new TFrmMukellefArama(t.dm->registry.IBDSMukellef, registry::MukellefHedefi::Kartlar,
                                     nullptr);
    });
    satir("TFrmMusavirKart", [](TstPencereler &t) -> QWidget * {
        return new TFrmMusavirKart(t.dm->registry.IBDSMusavir);
    });
    satir("TFrmMusavirArama", [](TstPencereler &t) -> QWidget * {
        return new TFrmMusavirArama(t.dm->registry.IBDSMusavir, registry::MusavirHedefi::Kartlar,
                                    nullptr);
    });
    satir("TFrmVergiDairesiArama", [](TstPencereler &t) -> QWidget * {
        return new TFrmVergiDairesiArama(t.dm->ClientDataVergi,
                                         registry::VergiDairesiHedefi::RaporBaslangic, nullptr);
    });
    satir("TFrmXmlVeriAl", [](TstPencereler &t) -> QWidget * {
        return new TFrmXmlVeriAl(t.dm->registry.IBDSMukellef);
    });
    satir("TFrmKDV1", [](TstPencereler &t) -> QWidget * {
        // If no new declaration can be started, the opener returns nullptr and the row fails at
        // QVERIFY(w).
        if (!t.kdv1->beyanname().yeniBeyanname(t.prompter)) return nullptr;
        return new declarations::TFrmKDV1(*t.kdv1, *t.dm, *t.beyannameOrtami);
    });
    satir("TFrmKDV1Save", [](TstPencereler &t) -> QWidget * {
        return new declarations::TFrmKDV1Save(*t.kdv1, *t.dm, *t.beyannameOrtami);
    });
    satir("TFrmKDV1OncekiDonem",
          [](TstPencereler &) -> QWidget * { return new declarations::TFrmKDV1OncekiDonem; });
    satir("TFrmPaketleme", [](TstPencereler &t) -> QWidget * {
        store::Dataset &basliklar = t.dm->declarations().IBDSKDV1_Genel;
        // The header and package datasets are opened only when they are closed, since the KDV1 and
        // KDV2 packaging rows share the package dataset.
        if (!basliklar.isActive()) basliklar.open();
        if (!t.dm->efile.IBDSPaket.isActive()) t.dm->efile.IBDSPaket.open();
        return new efile::TFrmPaketleme({basliklar,
                                         t.dm->efile.IBDSPaket,
                                         t.dm->IBDBParametre,
                                         t.dm->ClientDataVergi,
                                         t.klasor.filePath(QStringLiteral("Paketler")),
                                         t.prompter,
                                         {}});
    });
    satir("TFrmKDV2", [](TstPencereler &t) -> QWidget * {
        if (!t.kdv2->beyanname().yeniBeyanname(t.prompter)) return nullptr;
        return new declarations::TFrmKDV2(*t.kdv2, *t.dm, *t.beyannameOrtami);
    });
    satir("TFrmKDV2Save", [](TstPencereler &t) -> QWidget * {
        return new declarations::TFrmKDV2Save(*t.kdv2, *t.dm, *t.beyannameOrtami);
    });
    satir("TFrmKDV2Paketle", [](TstPencereler &t) -> QWidget * {
        store::Dataset &basliklar = t.dm->declarations().IBDSKDV2_Genel;
        if (!basliklar.isActive()) basliklar.open();
        if (!t.dm->efile.IBDSPaket.isActive()) t.dm->efile.IBDSPaket.open();
        return new efile::TFrmKDV2Paketle({basliklar,
                                           t.dm->efile.IBDSPaket,
                                           t.dm->IBDBParametre,
                                           t.dm->ClientDataVergi,
                                           t.klasor.filePath(QStringLiteral("Paketler")),
                                           t.prompter,
                                           {}});
    });
    satir("TFrmRaporFiltre", [](TstPencereler &t) -> QWidget * {
        return new reports::ui::TFrmRaporFiltre(*t.rapor, QStringLiteral("MukellefListesi"),
                                                QStringLiteral("Mükellef Listesi"), t.prompter);
    });
    satir("TFrmOnizleme", [](TstPencereler &t) -> QWidget * {
        // A template load error is not checked here; the preview is built from whatever hazirla
        // produces.
        QString hata;
        t.rapor->sablonYukle(t.rapor->sablonYolu(QStringLiteral("MukellefListesi")), &hata);
        return new reports::ui::TFrmOnizleme(t.rapor->hazirla(), t.prompter,
                                             QStringLiteral("Mükellef Listesi"));
    });
    satir("TFrmVergiLevhasi", [](TstPencereler &t) -> QWidget * {
        return new reports::ui::TFrmVergiLevhasi(*t.rapor, t.prompter);
    });
    satir("TFrmRaporTasarimi", [](TstPencereler &t) -> QWidget * {
        return new reports::ui::TFrmRaporTasarimi(*t.rapor, t.prompter);
    });
    satir("TFrmTasarimci", [](TstPencereler &t) -> QWidget * {
        return new reports::ui::TFrmTasarimci(
            t.sablon, t.klasor.filePath(QStringLiteral("yeni.fr3")), t.rapor.get(), t.prompter);
    });

    using namespace accounting::ui;
    satir("TFrmMuhasebeEnt", [](TstPencereler &t) -> QWidget * {
        // The bookkeeping connections are opened before the entry window reads them.
        t.muhasebeKurallari->baglantilariAc();
        return new TFrmMuhasebeEnt(*t.muhasebeKurallari, {});
    });
    satir("TFrmFormulTanim", [](TstPencereler &t) -> QWidget * {
        shell::MuhasebeVeriKumeleri &d = t.muhasebeKurallari->ds();
        t.muhasebeKurallari->baglantilariAc();
        // The bookkeeping dataset is positioned on a row whose HESAPDEGERI is "Evet", and only
        // then are the formulas opened and the window built over that row.
        d.IBDSMuhasebe.locate(QStringLiteral("HESAPDEGERI"), QStringLiteral("Evet"));
        t.muhasebeKurallari->formulleriAc();
        return new TFrmFormulTanim(d.IBDSMuhasebe, d.IBDSMuhFormul, nullptr);
    });
    satir("TFrmMuhAlanEkle", [](TstPencereler &t) -> QWidget * {
        return new TFrmMuhAlanEkle(*t.muhasebeKurallari,
                                   {t.dm->ClientDataKismiIstisna, t.dm->ClientDataTamIstisna,
                                    t.dm->ClientDataDigerIadeler, t.dm->CDMuhOde});
    });
    satir("TFrmHesapSec", [](TstPencereler &t) -> QWidget * {
        return new TFrmHesapSec(*t.muhasebeVerisi, t.muhasebeVerisi->hesapPlani());
    });
    satir("TFrmHesapDurumu", [](TstPencereler &t) -> QWidget * {
        return new TFrmHesapDurumu(*t.muhasebeVerisi, t.muhasebeVerisi->hesapPlani(), 0);
    });
    satir("TFrmMuhAktar",
          [](TstPencereler &) -> QWidget * { return new TFrmMuhAktar(TFrmMuhAktar::Islemler{}); });
    satir("TFrmMuhFirmaSec", [](TstPencereler &t) -> QWidget * {
        return new TFrmMuhFirmaSec(t.muhasebeVerisi->firmalar());
    });
    satir("TFrmIsletmeSec", [](TstPencereler &t) -> QWidget * {
        // The reader lives only inside this lambda, so the window receives the cards and years it
        // returns rather than the reader itself.
        accounting::IsletmeDefteriReader defter([&t] { return t.aliaslar; });
        return new TFrmIsletmeSec(defter.kartlar(), defter.yillar());
    });
    satir("TFrmMuhasebeKlasorleri",
          [](TstPencereler &t) -> QWidget * { return new TFrmMuhasebeKlasorleri(t.aliaslar); });

    satir("TFrmTplSMS", [](TstPencereler &t) -> QWidget * {
        return new organizer::ui::TFrmTplSMS(*t.dm, nullptr, QStringLiteral("Admin"), t.prompter);
    });
    satir("Tfrmajanda", [](TstPencereler &t) -> QWidget * {
        // The organizer data is opened before the diary window reads it.
        t.ajanda->ajandayiAc();
        return new organizer::ui::Tfrmajanda(*t.dm, *t.ajanda, t.prompter);
    });
    satir("TFrmAlarmKur", [](TstPencereler &t) -> QWidget * {
        return new organizer::ui::TFrmAlarmKur(*t.ajanda, QStringLiteral("Not"));
    });
    satir("TFrmAlarm", [](TstPencereler &) -> QWidget * {
        auto *w = new organizer::ui::TFrmAlarm(QTime(10, 0), QStringLiteral("Not"));
        w->setSesDosyasi({});
        return w;
    });
    satir("TFrmTakvim",
          [](TstPencereler &t) -> QWidget * { return new organizer::ui::TFrmTakvim(t.prompter); });
    satir("TFrmHesapMakinesi",
          [](TstPencereler &) -> QWidget * { return new organizer::ui::TFrmHesapMakinesi; });
    satir("TFrmProgramHakkinda", [](TstPencereler &) -> QWidget * {
        return new organizer::ui::TFrmProgramHakkinda(
            organizer::Iletisim::oku(QStringLiteral("KRV_ZEZIZI")), [](const QUrl &) {});
    });

    // Tablomat
    satir("Tablomat TFrmAnaForm",
          [](TstPencereler &t) -> QWidget * { return &t.tablomatAnaForm(); });
    satir("Tablomat TFrmVeritabaniAyarlari", [](TstPencereler &t) -> QWidget * {
        return new dbmanager::TFrmVeritabaniAyarlari({}, dbmanager::TGenelParametreler{},
                                                     t.prompter);
    });
    satir("Tablomat TFrmGenelParametreler", [](TstPencereler &) -> QWidget * {
        return new dbmanager::TFrmGenelParametreler(dbmanager::TGenelParametreler{});
    });
    satir("Tablomat TFrmAdminKontrol", [](TstPencereler &t) -> QWidget * {
        // Building the main form first guarantees that OFIS.GDB exists. The connection and admin
        // check are kept in the fixture, because the dialog holds a reference to the check.
        dbmanager::TFrmAnaForm &ana = t.tablomatAnaForm();
        (void)ana;
        const QString dosya = t.klasor.filePath(QStringLiteral("ofis/OFIS.GDB"));
        store::ConnectionParams p;
        p.database = dosya;
        p.user = QStringLiteral("SYSDBA");
        t.tablomatBaglantisi = std::make_unique<dbmanager::TDMBaglanti>(QStringLiteral("Ofis"));
        t.tablomatBaglantisi->baglan(p);
        t.adminKontrol = std::make_unique<dbmanager::AdminKontrol>(*t.tablomatBaglantisi, p);
        t.adminKontrol->baslat();
        return new dbmanager::TFrmAdminKontrol(*t.adminKontrol, t.prompter);
    });
    satir("Tablomat TFrmTabloGorunum", [](TstPencereler &t) -> QWidget * {
        // These openers return a work window that the main form places in an MDI subwindow, so
        // ekranaSigar measures that subwindow against the MDI area.
        return t.tablomatAnaForm().tabloAc(QStringLiteral("MUSTERI"));
    });
    satir("Tablomat TFrmSorguEkrani",
          [](TstPencereler &t) -> QWidget * { return t.tablomatAnaForm().sorguCalistir(); });
    satir("Tablomat TFrmScript",
          [](TstPencereler &t) -> QWidget * { return t.tablomatAnaForm().paketCalistir(); });
}

// Opens the row's window, decides who owns it, shows it, and checks its smallest and opening
// sizes, its place on the screen, its tool bars and any lookup grids. It then saves pictures if
// asked and closes the window.
void TstPencereler::ekranaSigar() {
    QFETCH(Acici, ac);
    QWidget *w = ac(*this);
    QVERIFY(w);
    // Opening a window must raise no message through the prompter.
    QVERIFY(prompter.messages.isEmpty());
    // A top-level window without a parent belongs to the test; Tablomat's work windows to its
    // main window.
    std::unique_ptr<QWidget> sahip;
    // A parentless top-level window other than the Tablomat main form is deleted by sahip when the
    // row ends. MDI work windows have a parent, and the main form belongs to the fixture.
    if (w->isWindow() && !w->parent() && w != tablomat.get()) sahip.reset(w);

    QWidget *pencere = w;
    QSize alan = kEkran;
    // A work window inside a QMdiSubWindow is judged as that subwindow, against the MDI viewport
    // rather than kEkran.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget())) {
        pencere = sub;
        alan = tablomat->mdi()->viewport()->size();
    }
    // Main windows are shown maximised, and every other window opens at its own size.
    if (qobject_cast<QMainWindow *>(w))
        w->showMaximized();
    else
        w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCoreApplication::processEvents();

    // The smallest size takes the larger value in each direction. For example, a hint of 800x500
    // and a minimum of 900x400 give 900x500, which fits 1366x698.
    const QSize enKucuk = pencere->minimumSizeHint().expandedTo(pencere->minimumSize());
    QVERIFY2(enKucuk.width() <= alan.width() && enKucuk.height() <= alan.height(),
             qPrintable(QStringLiteral("en küçük %1, alan %2").arg(boyut(enKucuk), boyut(alan))));
    // A maximised window is skipped here, because its size follows the area.
    if (!pencere->isMaximized())
        QVERIFY2(
            pencere->width() <= alan.width() && pencere->height() <= alan.height(),
            qPrintable(
                QStringLiteral("açılışta %1, alan %2").arg(boyut(pencere->size()), boyut(alan))));
    // A window opens whole on the screen, its title bar included.
    if (pencere->isWindow() && !pencere->isMaximized()) {
        // frameGeometry includes the title bar and frame, so the whole window must lie in the
        // screen's available geometry.
        const QRect g = pencere->frameGeometry();
        QVERIFY2(pencere->screen()->availableGeometry().contains(g),
                 qPrintable(QStringLiteral("%1,%2 %3").arg(g.x()).arg(g.y()).arg(boyut(g.size()))));
    }
    // No command hides behind a tool bar's "»".
    for (QToolBar *bar : pencere->findChildren<QToolBar *>()) {
        if (!bar->isVisible()) continue;
        // qt_toolbar_ext_button is the "»" button that QToolBar shows when its actions do not fit;
        // if it is visible, the row fails and names the tool bar.
        auto *more = bar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
        QVERIFY2(!more || !more->isVisible(), qPrintable(bar->objectName()));
    }
    // A lookup list shows every column whole and leaves no blank band beside them.
    if (qobject_cast<widgets::AramaPenceresi *>(w)) {
        // Each visible column must be at least as wide as sizeHintForColumn. The call goes through
        // QAbstractItemView, and a failure prints the header, both widths and the window width.
        for (widgets::ListeGrid *g : w->findChildren<widgets::ListeGrid *>()) {
            int toplam = 0;
            for (int c : g->visibleColumns()) {
                const QString baslik = g->model()->headerData(c, Qt::Horizontal).toString();
                const int gerek = static_cast<QAbstractItemView *>(g)->sizeHintForColumn(c);
                QVERIFY2(g->columnWidth(c) >= gerek,
                         qPrintable(QStringLiteral("%1: %2 < %3, pencere %4")
                                        .arg(baslik)
                                        .arg(g->columnWidth(c))
                                        .arg(gerek)
                                        .arg(w->width())));
                toplam += g->columnWidth(c);
            }
            // The visible column widths must add up to at least the viewport width, so no empty
            // band is left beside them.
            QVERIFY(toplam >= g->viewport()->width());
        }
    }

    // Pictures are taken only when the variable names a folder.
    const QString resimler = qEnvironmentVariable("DECLDESK_SCREENSHOTS");
    if (!resimler.isEmpty()) {
        QDir().mkpath(resimler);
        // Spaces in the data tag become dashes, so "Tablomat TFrmScript" is saved as
        // Tablomat-TFrmScript.png.
        const QString ad = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-');
        QList<QTabWidget *> sekmeler = pencere->findChildren<QTabWidget *>();
        QTabWidget *sekme = sekmeler.isEmpty() ? nullptr : sekmeler.first();
        // With a tab widget, each tab of the first one found is shown and saved as name-0.png,
        // name-1.png and so on, after a 50 ms wait for it to repaint. Otherwise one picture is
        // taken with no wait.
        for (int i = 0; i < (sekme ? sekme->count() : 1); ++i) {
            if (sekme) sekme->setCurrentIndex(i);
            QTest::qWait(sekme ? 50 : 0);
            // Offscreen there is no desktop, so the window is painted alone. Under a real
            // platform, window 0 is the whole screen.
            const QPixmap resim = QGuiApplication::platformName() == u"offscreen"
                                      ? pencere->window()->grab()
                                      : pencere->screen()->grabWindow(0);
            resim.save(QDir(resimler).filePath(sekme ? QStringLiteral("%1-%2.png").arg(ad).arg(i)
                                                     : ad + QStringLiteral(".png")));
        }
    }
    // An owned dialog is finished as Rejected before sahip deletes it, a work window's subwindow
    // is closed, and the prompter is cleared for the next row.
    if (auto *d = qobject_cast<QDialog *>(w); d && sahip) d->done(QDialog::Rejected);
    if (pencere != w) static_cast<QMdiSubWindow *>(pencere)->close();
    prompter.clear();
}

void TstPencereler::demoVerisiKartKurallarina_data() {
    // The test runs once over the taxpayer cards and once over the advisor cards.
    QTest::addColumn<bool>("mukellef");
    QTest::newRow("Mükellef Kartları") << true;
    QTest::newRow("Müşavir Kartları") << false;
}

// Every demo row, shown in its card: digits-only fields hold digits alone, e-mail addresses are
// lower case, drop-down fields hold one of their items, and a taxpayer's tax office is the
// code list's entry of that name and code.
void TstPencereler::demoVerisiKartKurallarina() {
    QFETCH(bool, mukellef);
    // The card is bound to the chosen dataset, and the fields it shows decide what is checked in
    // each row.
    store::Dataset &ds = mukellef ? dm->registry.IBDSMukellef : dm->registry.IBDSMusavir;
    std::unique_ptr<QDialog> kart;
    if (mukellef)
        kart = std::make_unique<registry::TFrmMukellefKart>(kartKaynaklari());
    else
        kart = std::make_unique<registry::TFrmMusavirKart>(dm->registry.IBDSMusavir);
    kart->show();
    // At least two demo rows are required, so the loop checks more than a single record.
    QVERIFY(ds.rowCount() >= 2);
    for (int row = 0; row < ds.rowCount(); ++row) {
        // Each record is visited in turn. Its KODU labels every failure message, together with the
        // field and its value.
        ds.moveTo(row);
        const QString kayit = ds.text(QStringLiteral("KODU"));
        for (widgets::DbEdit *e : kart->findChildren<widgets::DbEdit *>()) {
            const QString alan = e->link()->field();
            const QString deger = ds.text(alan);
            const QString yer = kayit + u' ' + alan + QStringLiteral(": ") + deger;
            // Each character of a digits-only field must be a digit; an empty value passes.
            if (e->digitsOnly())
                for (QChar c : deger)
                    QVERIFY2(c.isDigit(), qPrintable(yer));
            if (alan == u"EPOSTA") QVERIFY2(deger == deger.toLower(), qPrintable(yer));
        }
        for (widgets::DbComboBox *c : kart->findChildren<widgets::DbComboBox *>()) {
            const QString deger = ds.text(c->link()->field());
            // Only combo boxes that cannot be typed into are checked, and an empty value is
            // allowed.
            if (!c->isEditable())
                QVERIFY2(
                    deger.isEmpty() || c->findText(deger) >= 0,
                    qPrintable(kayit + u' ' + c->link()->field() + QStringLiteral(": ") + deger));
        }
        // Advisor rows have no tax office fields, so they stop here.
        if (!mukellef) continue;
        const QString daire = ds.text(QStringLiteral("VERGIDAIRESI"));
        const QString kod = ds.text(QStringLiteral("VERGIDAIRESIKODU"));
        bool bulundu = false;
        codelists::CodeList &vd = dm->ClientDataVergi;
        // A linear scan of the tax office code list looks for a row whose vdad and vdkod both
        // match; it stops at the first hit.
        for (int i = 0; i < vd.recordCount() && !bulundu; ++i)
            bulundu = vd.valueAt(i, QStringLiteral("vdad")) == daire &&
                      vd.valueAt(i, QStringLiteral("vdkod")) == kod;
        QVERIFY2(bulundu, qPrintable(kayit + u' ' + daire + u' ' + kod));
    }
    // Moving through the records must not have raised any message.
    QVERIFY(prompter.messages.isEmpty());
}

// Qt's own buttons and dialogs speak Turkish in both programs (set up as their mains do).
void TstPencereler::qtMetinleriTurkce() {
    QDialogButtonBox kutu(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel);
    // The mnemonic ampersands are stripped before comparing, so that "&Evet" matches "Evet".
    QCOMPARE(kutu.button(QDialogButtonBox::Yes)->text().remove(u'&'), QStringLiteral("Evet"));
    QCOMPARE(kutu.button(QDialogButtonBox::No)->text().remove(u'&'), QStringLiteral("Hayır"));
    QCOMPARE(kutu.button(QDialogButtonBox::Cancel)->text().remove(u'&'), QStringLiteral("İptal"));
}

// Offscreen the screen is a 1366×768 one, the smallest the programs are used on.
int main(int argc, char *argv[]) {
    // The folder holds the screen description and must outlive qExec, so it is declared in main.
    QTemporaryDir klasor;
    // An unset QT_QPA_PLATFORM counts as offscreen, as do offscreen values that carry options.
    if (qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("offscreen"))
            .startsWith(u"offscreen")) {
        const QString ayar = klasor.filePath(QStringLiteral("ekran.json"));
        QFile f(ayar);
        if (!f.open(QIODevice::WriteOnly)) return 1;
        f.write(R"({"screens": [{"name": "1366x768", "x": 0, "y": 0, "width": 1366,
                    "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        f.close();
        // The platform is pointed at the written file, so the offscreen screen is the 1366x768 one
        // described there.
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + ayar).toLocal8Bit());
    }
    // QApplication is created only after the variable is set, because it reads the platform
    // setting when it is constructed.
    QApplication app(argc, argv);
    widgets::arayuzuHazirla(app);
    TstPencereler t;
    // Records the source path that QFINDTESTDATA searches, and then runs every slot of the
    // fixture.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}
#include "tst_pencereler.moc"
