// Tablomat's windows offscreen against real embedded databases: the main window with its tree,
// menus and window list, the table, query and script windows, and the dialogs.

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QtTest>
#include <signal.h>
#include <unistd.h>

#include "DbmanagerFixture.h"
#include "ScriptedPrompter.h"
#include "dbmanager/AdminKontrol.h"
#include "dbmanager/AyarlarIni.h"
#include "dbmanager/BaglantiAgaci.h"
#include "dbmanager/HataListesi.h"
#include "dbmanager/SifreDeposu.h"
#include "dbmanager/SonucModeli.h"
#include "dbmanager/SorguOturumu.h"
#include "dbmanager/TDMBaglanti.h"
#include "dbmanager/TGenelParametreler.h"
#include "dbmanager/TabloListesi.h"
#include "dbmanager/TabloVerisi.h"
#include "dbmanager/ui/HataListesiGorunumu.h"
#include "dbmanager/ui/TFrmAdminKontrol.h"
#include "dbmanager/ui/TFrmAnaForm.h"
#include "dbmanager/ui/TFrmGenelParametreler.h"
#include "dbmanager/ui/TFrmScript.h"
#include "dbmanager/ui/TFrmSorguEkrani.h"
#include "dbmanager/ui/TFrmTabloGorunum.h"
#include "dbmanager/ui/TFrmVeritabaniAyarlari.h"
#include "store/FbError.h"
#include "widgets/TerminationCloser.h"

using namespace dbmanager;
using testsupport::DbmanagerFixture;
using testsupport::ScriptedPrompter;

namespace {

// Builds a connection record from a name, database path, kind and description; every other field
// keeps its default. For example, kayit("Bordro", top, 1, "Personel programı") gives tip 1, while
// the one-argument form used for "Ofis" gives tip 0 and an empty aciklama.
BaglantiKaydi kayit(const QString &name, const QString &path, int kind = 0,
                    const QString &description = {}) {
    BaglantiKaydi k;
    k.adi = name;
    k.aciklama = description;
    k.veritabani = path;
    k.tip = kind;
    return k;
}

// Writes the list with baglantilariYaz to the file at ayarlarIniYolu(), using a SifreDeposu on
// sifreDosyasiYolu(). Each test calls this before mainWindow(). operationsMenuCaptions shows the
// order matters: its window built before registering has no connection to name, while the one
// built after has the "Ofis" root. A false return fails the calling test through QVERIFY.
void registerConnections(const QVector<BaglantiKaydi> &list) {
    SifreDeposu secrets(sifreDosyasiYolu());
    QVERIFY(baglantilariYaz(ayarlarIniYolu(), list, secrets));
}

// Closed windows are deleted on the next turn of the event loop.
void flushDeletes() {
    // sendPostedEvents with DeferredDelete carries out pending deleteLater requests, so a
    // sub-window closed just before is really gone. Only then do pencereListesi(), the recorded
    // prompts and the connection state reflect the close. processEvents then handles whatever that
    // deletion posted in turn.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Saves a picture of a widget when DBMANAGER_SCREENSHOTS names a folder.
void shot(QWidget *w, const QString &name) {
    // Without the variable, or with it empty, the function returns at once and the run writes no
    // files.
    const QString dir = qEnvironmentVariable("DBMANAGER_SCREENSHOTS");
    if (dir.isEmpty()) return;
    // mkpath also creates missing parent folders. grab() renders the widget without needing it on
    // a real screen, and the file is saved as <name>.png.
    QDir().mkpath(dir);
    w->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

// The scalar result comes back as a QVariant; toLongLong yields 0 for a value that does not
// convert, so a failed count looks like an empty table.
qint64 count(store::Database &db, const QString &sql) {
    const qint64 n = db.scalar(sql).toLongLong();
    return n;
}

}  // namespace

// QTEST_MAIN runs each private slot as a test function, with init() before it and cleanup() after
// it. A slot ending in _data supplies rows, and the slot of the same name without the suffix runs
// once per row.
class TstDbmanagerUi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void closingTopLevelClosesFirmAndYearWindows();
    void operationsMenuCaptions();
    void queryWindowHistoryAndApply();
    void queryErrorsGoToTheErrorList();
    void scriptWindowListsBadStatementAndRunsTheRest();
    void tableWindowEditModes();
    void lostConnectionClosesOnlyItsWindows();
    void connectionListEditor();
    void administratorDialog();
    void generalParametersDialog();
    void workWindowsFitTheArea();
    void tableListFollowsNewTables();
    void queryGridReadsAgainAfterTheTransaction();
    void savedFileTakesTheFilterExtension_data();
    void savedFileTakesTheFilterExtension();
    void connectionTreeStaysOpenAndKeepsItsLayout();
    void signalEndsAskingAboutChanges_data();
    void signalEndsAskingAboutChanges();

private:
    // Returns the window owned by the caller, so it is destroyed when the test function's pointer
    // goes out of scope. Windows still open then go with it.
    std::unique_ptr<TFrmAnaForm> mainWindow();
    // Creates the database files, gives paths under its folder (path), connection parameters
    // (params), and is reset per test through clearConfig().
    DbmanagerFixture fx_;
    // Passed to every window and dialog in place of real message boxes. Tests queue answers with
    // plan() and read what was shown through texts() and messages. A question with no planned
    // answer gets No, as the first d.sil() in connectionListEditor shows.
    ScriptedPrompter prompter_;
    // Path of the shared OFIS.GDB. It is created once and reused by later test functions, so each
    // test that changes its rows puts them back before it ends.
    QString ofis_;
};

void TstDbmanagerUi::init() {
    fx_.clearConfig();
    // Both the recorded messages and any planned answers a previous test left unused are dropped,
    // so they cannot answer a question in this test.
    prompter_.clear();
    prompter_.answers.clear();
    ofis_ = fx_.path(QStringLiteral("ofis/OFIS.GDB"));
    // The file is only created when absent, so its contents carry over between test functions. It
    // starts with MUSTERI rows KOD 1 and 2, an empty NOTLAR and one generator, which later counts
    // and the generator list rely on.
    if (!QFile::exists(ofis_))
        fx_.create(
            QStringLiteral("ofis/OFIS.GDB"),
            {QStringLiteral(
                 "CREATE TABLE MUSTERI (KOD INTEGER NOT NULL PRIMARY KEY, UNVAN VARCHAR(40))"),
             QStringLiteral("CREATE TABLE NOTLAR (METIN VARCHAR(60))"),
             QStringLiteral("INSERT INTO MUSTERI VALUES (1, 'Ayşe Tekstil')"),
             QStringLiteral("INSERT INTO MUSTERI VALUES (2, 'Öztürk Gıda')"),
             QStringLiteral("CREATE GENERATOR GEN_MUSTERI_KOD")});
}

void TstDbmanagerUi::cleanup() {
    // Deletes the windows that were closed during the test just run, before the next init().
    flushDeletes();
}

void TstDbmanagerUi::signalEndsAskingAboutChanges_data() {
    // Two rows run the signal test twice: once answering Yes to the changes question, once
    // answering No.
    QTest::addColumn<bool>("save");
    QTest::newRow("saved") << true;
    QTest::newRow("dropped") << false;
}

// SIGTERM ends the program as "Çıkış" does, without its "are you sure" question: a table window
// with changes asks about them, every connection closes, the main window goes.
void TstDbmanagerUi::signalEndsAskingAboutChanges() {
    QFETCH(bool, save);
    registerConnections({kayit(QStringLiteral("Ofis"), ofis_)});
    auto w = mainWindow();
    // The closer is given the main window; the SIGTERM sent below is expected to close that
    // window.
    widgets::TerminationCloser closer;
    closer.setMainWindow(w.get());
    // kok(0) is the first root of the connection tree, here the only registered connection,
    // "Ofis". Selecting it before dugumAcKapat makes the open act on that node.
    BaglantiDugumu *node = w->yonetici().agac()->kok(0);
    w->dugumSec(node);
    w->dugumAcKapat(node);
    TFrmTabloGorunum *t = w->tabloAc(QStringLiteral("MUSTERI"));
    // Puts the table window into edit mode; without it setData would be refused, since cells are
    // read-only outside edit mode.
    t->duzenlemeEylemi()->trigger();
    // Row 1, column 1 is UNVAN of the row with KOD 2, the one read back from the database below.
    QVERIFY(t->veri()->setData(t->veri()->index(1, 1), QStringLiteral("Sinyal Gıda"), Qt::EditRole));
    // tazele posts the edited row but keeps it pending in the transaction, so the close has an
    // unsaved change to ask about.
    t->tazele();
    // Queues the answer for the one question expected: Yes commits "Sinyal Gıda", No leaves
    // "Öztürk Gıda".
    prompter_.plan(save ? shell::Prompter::Answer::Yes : shell::Prompter::Answer::No);
    ::kill(::getpid(), SIGTERM);
    // The signal is only acted on inside the event loop, so QTRY_VERIFY keeps processing events
    // until the window hides or the default timeout ends.
    QTRY_VERIFY(!w->isVisible());
    flushDeletes();
    QCOMPARE(prompter_.texts(),
             QStringList{QStringLiteral("Değişiklikleri Kaydetmet İstiyormusunuz?")});
    QVERIFY(!w->yonetici().acikBaglantiVar());
    // A separate attachment reads what was committed, independent of the window's own connections,
    // which are all closed by now.
    store::Database db;
    db.attach(DbmanagerFixture::params(ofis_));
    QCOMPARE(db.scalar(QStringLiteral("select UNVAN from MUSTERI where KOD = 2")).toString(),
             save ? QStringLiteral("Sinyal Gıda") : QStringLiteral("Öztürk Gıda"));
    // Puts KOD 2 back so later tests that read it still see its initial value.
    db.execute(QStringLiteral("update MUSTERI set UNVAN = 'Öztürk Gıda' where KOD = 2"));
}

std::unique_ptr<TFrmAnaForm> TstDbmanagerUi::mainWindow() {
    // The window gets the scripted prompter, so none of its questions blocks on a real dialog.
    auto w = std::make_unique<TFrmAnaForm>(&prompter_);
    // No users table in these databases: log in as the database's own user.
    w->setAdminKontrol([](TDMBaglanti &c, const store::ConnectionParams &p) {
        AdminKontrol check(c, p);
        if (check.baslat() == AdminKontrol::Durum::YoneticiYok)
            check.baglan(QStringLiteral("SYSDBA"), QString());
        return check.durum() == AdminKontrol::Durum::Gecti;
    });
    // The size is set before showing so the tree, tool bars and work area are laid out at it from
    // the first paint.
    w->resize(1200, 760);
    w->show();
    return w;
}

void TstDbmanagerUi::closingTopLevelClosesFirmAndYearWindows() {
    // The top database lists one firm row, ADI '01' with YIL '20232024'. The firm and year
    // databases are created beside it, and the tree later shows a firm node and its year child
    // "2024". PERSONEL exists only in KRPER_01.GDB, so the table window opened from the firm node
    // shows that it reached that file.
    const QString top = fx_.create(
        QStringLiteral("bordro/KRPER.GDB"),
        {QStringLiteral("CREATE TABLE FIRMA (ADI VARCHAR(10), YIL VARCHAR(40), UNVAN VARCHAR(60))"),
         QStringLiteral("INSERT INTO FIRMA VALUES ('01', '20232024', 'Bordro Firması')")});
    fx_.create(QStringLiteral("bordro/KRPER_01.GDB"),
               {QStringLiteral("CREATE TABLE PERSONEL (ID INTEGER)")});
    fx_.create(QStringLiteral("bordro/KRPER_012024.GDB"),
               {QStringLiteral("CREATE TABLE MAAS (ID INTEGER)")});
    // "Bordro" is registered with kind 1 and a description, "Ofis" with the defaults. Ofis gives a
    // connection outside the Bordro family, so the close below can be seen to spare it.
    registerConnections(
        {kayit(QStringLiteral("Bordro"), top, 1, QStringLiteral("Personel programı")),
         kayit(QStringLiteral("Ofis"), ofis_)});
    auto w = mainWindow();
    BaglantiYoneticisi &m = w->yonetici();
    BaglantiDugumu *node = m.agac()->kok(QStringLiteral("Bordro"));
    w->dugumSec(node);
    w->dugumAcKapat(node);
    // Opening sets the node's acik flag and also expands its row in the tree view.
    QVERIFY(node->acik);
    QVERIFY(w->baglantiAgaci()->isExpanded(m.agac()->indexOf(node)));
    BaglantiDugumu *firm = node->cocuklar.at(0).get();
    BaglantiDugumu *year = firm->cocuk(QStringLiteral("2024"));
    QVERIFY(year);
    // The script window belongs to the top connection; its title starts with "Bordro".
    QVERIFY(w->paketCalistir());

    // Opening the firm node points the table pane at it, as the caption check shows; tabloAc then
    // opens PERSONEL from that database.
    w->dugumSec(firm);
    w->dugumAcKapat(firm);
    QCOMPARE(w->tabloBasligi()->text(), QStringLiteral("01 Üzerinde ki Tablolar"));
    QVERIFY(w->tabloAc(QStringLiteral("PERSONEL")));
    w->dugumSec(year);
    w->dugumAcKapat(year);
    QVERIFY(w->sorguCalistir());
    // A window on another connection stays.
    BaglantiDugumu *ofis = m.agac()->kok(QStringLiteral("Ofis"));
    w->dugumSec(ofis);
    w->dugumAcKapat(ofis);
    QVERIFY(w->sorguCalistir());
    // One window for each of the three Bordro nodes plus the Ofis query window, listed in the
    // order they were opened.
    QCOMPARE(w->pencereListesi(), (QStringList{QStringLiteral("Bordro Üzerinde Toplu İş Paketi"),
                                               QStringLiteral("01 PERSONEL Tablosu"),
                                               QStringLiteral("2024 Üzerinde Sorgu"),
                                               QStringLiteral("Ofis Üzerinde Sorgu")}));
    shot(w.get(), QStringLiteral("anaform"));

    // Toggling the already open top node closes it. All windows on its firm and year children
    // close with it, its children are discarded, and only the Ofis connection stays open. None of
    // these windows had changes, so nothing was asked.
    w->dugumSec(node);
    w->dugumAcKapat(node);
    flushDeletes();
    QCOMPARE(w->pencereListesi(), QStringList{QStringLiteral("Ofis Üzerinde Sorgu")});
    QVERIFY(node->cocuklar.empty());
    QVERIFY(!node->acik);
    QCOMPARE(int(m.acikBaglantilar().size()), 1);
    QVERIFY(prompter_.messages.isEmpty());
    // The files are free again.
    store::Database again;
    // Attaching to the year database from a new connection checks that closing the node let go of
    // that file.
    again.attach(DbmanagerFixture::params(fx_.path(QStringLiteral("bordro/KRPER_012024.GDB"))));
}

void TstDbmanagerUi::operationsMenuCaptions() {
    // With no connection registered, the menu caption carries no name and opening is disabled.
    auto empty = mainWindow();
    empty->islemlerMenusunuGuncelle();
    QCOMPARE(empty->eylem(QStringLiteral("VeritabaniAc"))->text(), QStringLiteral("Veritabanı Aç"));
    QVERIFY(!empty->eylem(QStringLiteral("VeritabaniAc"))->isEnabled());
    // The first window is destroyed before the connection is registered and a second window is
    // built.
    empty.reset();

    registerConnections({kayit(QStringLiteral("Ofis"), ofis_)});
    auto w = mainWindow();
    BaglantiDugumu *node = w->yonetici().agac()->kok(0);
    w->dugumSec(node);
    // A selected but closed node already adds its name to the open caption. Running a query stays
    // disabled with the plain caption until the connection is open.
    w->islemlerMenusunuGuncelle();
    QCOMPARE(w->eylem(QStringLiteral("VeritabaniAc"))->text(),
             QStringLiteral("Veritabanı Aç (Ofis)"));
    QVERIFY(!w->eylem(QStringLiteral("SorguCalistir"))->isEnabled());
    QCOMPARE(w->eylem(QStringLiteral("SorguCalistir"))->text(), QStringLiteral("Sorgu Çalıştır"));
    // After opening, the same action reads "Kapat", and the query and script actions name the
    // connection. The current tree row is drawn in bold.
    w->dugumAcKapat(node);
    QCOMPARE(w->eylem(QStringLiteral("VeritabaniAc"))->text(),
             QStringLiteral("Veritabanı Kapat (Ofis)"));
    QCOMPARE(w->eylem(QStringLiteral("SorguCalistir"))->text(),
             QStringLiteral("Sorgu Çalıştır (Ofis)"));
    QCOMPARE(w->eylem(QStringLiteral("PaketCalistir"))->text(),
             QStringLiteral("Paket Çalıştır (Ofis)"));
    QVERIFY(w->eylem(QStringLiteral("PaketCalistir"))->isEnabled());
    QVERIFY(w->baglantiAgaci()
                ->model()
                ->data(w->baglantiAgaci()->currentIndex(), Qt::FontRole)
                .value<QFont>()
                .bold());
    // Only the Veritabani column is checked to stay visible; each column in gizliSutunlar() must
    // be hidden.
    for (int c : BaglantiAgaci::gizliSutunlar())
        QVERIFY(w->baglantiAgaci()->isColumnHidden(c));
    QVERIFY(!w->baglantiAgaci()->isColumnHidden(BaglantiAgaci::Veritabani));
}

void TstDbmanagerUi::queryWindowHistoryAndApply() {
    registerConnections({kayit(QStringLiteral("Ofis"), ofis_)});
    auto w = mainWindow();
    BaglantiDugumu *node = w->yonetici().agac()->kok(0);
    w->dugumSec(node);
    w->dugumAcKapat(node);
    TFrmSorguEkrani *q = w->sorguCalistir();
    // A second request for the same connection returns the existing window instead of creating
    // another.
    QCOMPARE(w->sorguCalistir(), q);  // brought up, not created again
    QCOMPARE(q->windowTitle(), QStringLiteral("Ofis Üzerinde Sorgu"));
    QAction *apply = q->eylem(QStringLiteral("Uygula"));
    QAction *cancel = q->eylem(QStringLiteral("Iptal"));
    QAction *prev = q->eylem(QStringLiteral("Onceki"));
    QAction *next = q->eylem(QStringLiteral("Sonraki"));

    const QString select =
        QStringLiteral("select KOD, UNVAN as \"Ünvanı\" from MUSTERI order by KOD");
    q->editor()->setPlainText(select);
    // Running the same text twice stores it in the history once.
    q->calistir();
    q->calistir();
    QCOMPARE(q->oturum().gecmis().kayitlar(), QStringList{select});
    // A select leaves nothing pending, so Uygula and İptal stay disabled. The header shows the
    // column alias "Ünvanı", not the field name.
    QVERIFY(!apply->isEnabled());
    QVERIFY(!cancel->isEnabled());
    QCOMPARE(q->grid()->model()->rowCount(), 2);
    QCOMPARE(q->grid()->model()->headerData(1, Qt::Horizontal).toString(),
             QStringLiteral("Ünvanı"));
    QCOMPARE(q->grid()->model()->data(q->grid()->model()->index(1, 1)).toString(),
             QStringLiteral("Öztürk Gıda"));

    // "Uygula" with nothing to apply.
    q->uygula();
    QCOMPARE(prompter_.texts(), QStringList{QStringLiteral("Uygulanacak Değişiklik Yok")});
    prompter_.clear();

    q->editor()->setPlainText(QStringLiteral("update MUSTERI set UNVAN = 'Değişti' where KOD = 1"));
    // New, unrun text in the editor with one history entry: Önceki is enabled and Sonraki is not.
    QVERIFY(prev->isEnabled());
    QVERIFY(!next->isEnabled());
    // The update leaves a pending change, which enables Uygula and İptal. It has no result set, so
    // the grid is left without a model.
    q->calistir();
    QVERIFY(apply->isEnabled());
    QVERIFY(cancel->isEnabled());
    QVERIFY(!q->grid()->model());
    // A select after it neither applies nor hides the pending change.
    q->editor()->setPlainText(select);
    // The history now holds the select and then the update, giving 2 entries; the select matches
    // the first one.
    q->calistir();
    QVERIFY(apply->isEnabled());
    QCOMPARE(q->oturum().gecmis().kayitlar().size(), 2);
    // The repeated select is the first entry again: only "Sonraki" leads on.
    QVERIFY(!prev->isEnabled());
    QVERIFY(next->isEnabled());
    // Sonraki loads the later entry, the update, into the editor; Önceki leads back to the select.
    q->sonraki();
    QCOMPARE(q->editor()->toPlainText(),
             QStringLiteral("update MUSTERI set UNVAN = 'Değişti' where KOD = 1"));
    QVERIFY(prev->isEnabled());
    QVERIFY(!next->isEnabled());
    q->onceki();
    QCOMPARE(q->editor()->toPlainText(), select);
    shot(q, QStringLiteral("sorgu"));
    // uygula commits the pending update. Uygula turns off again, and the connection itself reads
    // 'Değişti' for KOD 1.
    q->uygula();
    QVERIFY(!apply->isEnabled());
    QVERIFY(prompter_.messages.isEmpty());
    TDMBaglanti *conn = w->yonetici().aktif();
    QCOMPARE(
        conn->db().scalar(QStringLiteral("select UNVAN from MUSTERI where KOD = 1")).toString(),
        QStringLiteral("Değişti"));

    // Closing with pending changes asks; No rolls them back.
    q->editor()->setPlainText(QStringLiteral("delete from MUSTERI"));
    // The delete stays pending. Closing the sub-window asks once, and No rolls it back, so both
    // MUSTERI rows remain.
    q->calistir();
    prompter_.plan(shell::Prompter::Answer::No);
    q->parentWidget()->close();
    flushDeletes();
    QCOMPARE(prompter_.texts(), QStringList{QStringLiteral("Değişiklikler Kaydedilsinmi")});
    QCOMPARE(count(conn->db(), QStringLiteral("select count(*) from MUSTERI")), 2);
    QVERIFY(w->pencereListesi().isEmpty());

    // Catalogue lists replace the grid.
    q = w->sorguCalistir();
    // The catalogue list replaces the grid contents; GEN_MUSTERI_KOD is the only generator made in
    // init().
    q->ureticiler();
    QCOMPARE(q->grid()->model()->data(q->grid()->model()->index(0, 0)).toString(),
             QStringLiteral("GEN_MUSTERI_KOD"));
    q->tetikleyiciler();
    QVERIFY(!q->grid()->model());  // no triggers: empty result, no columns
    // "Sorguyu Pakete Ekle" without a script window does nothing; with two, both receive it.
    q->editor()->setPlainText(QStringLiteral("delete from NOTLAR"));
    // No script window is open yet, so this call has nothing to append to.
    q->paketeEkle();
    TFrmScript *s1 = w->paketCalistir();
    TFrmScript *s2 = w->paketCalistir();
    s1->editor()->setPlainText(QStringLiteral("insert into NOTLAR values ('a');"));
    // Each open script window receives the statement, which is given a trailing ';'. s1 already
    // had text, so the statement goes on a new line after it; s2 was empty and gets only "delete
    // from NOTLAR;".
    q->paketeEkle();
    QCOMPARE(s1->editor()->toPlainText(),
             QStringLiteral("insert into NOTLAR values ('a');\ndelete from NOTLAR;"));
    QCOMPARE(s2->editor()->toPlainText(), QStringLiteral("delete from NOTLAR;"));

    // Query files: written as UTF-8, read back.
    const QString file = fx_.path(QStringLiteral("sorgu.sql"));
    // The editor is saved, cleared and loaded back from the same file, and the text must survive
    // unchanged.
    QVERIFY(q->dosyayaKaydet(file));
    q->editor()->clear();
    QVERIFY(q->dosyadanAc(file));
    QCOMPARE(q->editor()->toPlainText(), QStringLiteral("delete from NOTLAR"));
}

void TstDbmanagerUi::queryErrorsGoToTheErrorList() {
    registerConnections({kayit(QStringLiteral("Ofis"), ofis_)});
    auto w = mainWindow();
    BaglantiDugumu *node = w->yonetici().agac()->kok(0);
    w->dugumSec(node);
    w->dugumAcKapat(node);
    TFrmSorguEkrani *q = w->sorguCalistir();
    q->editor()->setPlainText(QStringLiteral("select * from YOKTABLO"));
    // The failing statement produces no message box: the error is added to the window's error list
    // and its row is selected.
    q->calistir();
    QVERIFY(prompter_.messages.isEmpty());
    // entries is a reference to the model's list, so after the next run it already holds both
    // errors.
    const auto &entries = q->hatalar()->model()->kayitlar();
    QCOMPARE(entries.size(), 1);
    QVERIFY(entries[0].mesaj.contains(QStringLiteral("YOKTABLO")));
    QCOMPARE(entries[0].sql, QStringLiteral("select * from YOKTABLO"));
    QCOMPARE(q->hatalar()->liste()->currentIndex().row(), 0);
    q->editor()->setPlainText(QStringLiteral("select 1 from YOK2"));
    q->calistir();
    QCOMPARE(entries.size(), 2);
    // Newer errors are put in front, so the YOK2 statement is now at index 0.
    QCOMPARE(entries[0].sql, QStringLiteral("select 1 from YOK2"));  // newest on top
    shot(q, QStringLiteral("sorgu-hatalar"));

    const QString file = fx_.path(QStringLiteral("hatalar.txt"));
    QVERIFY(q->hatalar()->kaydet(file, ofis_));
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    QCOMPARE(lines.at(0), ofis_);
    QCOMPARE(lines.at(2), QString(40, u'*'));
    QCOMPARE(lines.at(3), QString(40, u'*'));
    const qsizetype dashes = lines.indexOf(QStringLiteral("---------------------"));
    QVERIFY(lines.at(4).startsWith(QStringLiteral("Dynamic SQL Error")));
    QCOMPARE(lines.at(dashes + 1), QStringLiteral("select 1 from YOK2"));
    // With the list emptied, kaydet returns false and tells the user there is no error to save,
    // instead of writing a file.
    q->hatalar()->model()->temizle();
    QVERIFY(!q->hatalar()->kaydet(file, ofis_));
    QCOMPARE(prompter_.texts(), QStringList{QStringLiteral("Kaydedilecek Hata Bulunamadi")});

    // Outside a query window the message is shown.
    prompter_.clear();
    // All sub-windows are closed, so there is no query window to take the error into its list.
    w->mdi()->closeAllSubWindows();
    flushDeletes();
    // The FbError carries a text and one engine error code. The prompter shows a lead line, a
    // blank line and then that text.
    w->hataYakala(
        std::make_exception_ptr(store::FbError(QStringLiteral("Başka hata"), {335544569})));
    // What the user reads: a Turkish lead, then the database's own text.
    QCOMPARE(prompter_.texts(),
             QStringList{QStringLiteral("SQL cümlesinde hata var..!\n\nBaşka hata")});
}

void TstDbmanagerUi::scriptWindowListsBadStatementAndRunsTheRest() {
    registerConnections({kayit(QStringLiteral("Ofis"), ofis_)});
    auto w = mainWindow();
    BaglantiDugumu *node = w->yonetici().agac()->kok(0);
    w->dugumSec(node);
    w->dugumAcKapat(node);
    TFrmScript *s = w->paketCalistir();
    QCOMPARE(s->windowTitle(), QStringLiteral("Ofis Üzerinde Toplu İş Paketi"));
    // Three statements; the second gives NOTLAR two values for its one column.
    s->editor()->setPlainText(
        QStringLiteral("insert into NOTLAR values ('bir');\n"
                       "insert into NOTLAR values ('iki', 'fazla');\n"
                       "insert into NOTLAR values ('üç');\n"));
    // The run goes on past the failing statement. Only that one is listed, without its ';', and
    // the status line counts the 2 that ran and the 1 error. NOTLAR then holds the two rows that
    // were inserted.
    s->calistir();
    const auto &entries = s->hatalar()->model()->kayitlar();
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries[0].sql, QStringLiteral("insert into NOTLAR values ('iki', 'fazla')"));
    QCOMPARE(s->hatalar()->liste()->currentIndex().row(), 0);
    QCOMPARE(s->durum()->text(), QStringLiteral("2 komut çalıştırıldı, 1 hata."));
    TDMBaglanti *conn = w->yonetici().aktif();
    QCOMPARE(count(conn->db(), QStringLiteral("select count(*) from NOTLAR")), 2);
    shot(s, QStringLiteral("paket"));

    // Script files.
    const QString file = fx_.path(QStringLiteral("paket.sql"));
    // The script is saved, cleared and loaded back; the 'üç' checks that non-ASCII text survives
    // the round trip.
    QVERIFY(s->dosyayaKaydet(file));
    s->editor()->clear();
    QVERIFY(s->dosyadanAc(file));
    QVERIFY(s->editor()->toPlainText().contains(QStringLiteral("'üç'")));
    s->parentWidget()->close();
    flushDeletes();
    // Empties NOTLAR again for the tests that follow.
    conn->db().execute(QStringLiteral("delete from NOTLAR"));
}

void TstDbmanagerUi::tableWindowEditModes() {
    registerConnections({kayit(QStringLiteral("Ofis"), ofis_)});
    auto w = mainWindow();
    BaglantiDugumu *node = w->yonetici().agac()->kok(0);
    w->dugumSec(node);
    w->dugumAcKapat(node);
    TDMBaglanti *conn = w->yonetici().aktif();
    TabloListesi *list = w->yonetici().tablolar();
    TFrmTabloGorunum *t = w->tabloAc(QStringLiteral("MUSTERI"));
    // Asking for a table that already has a window returns that window, so the list still holds
    // one.
    QCOMPARE(w->tabloAc(QStringLiteral("MUSTERI")), t);
    QCOMPARE(w->pencereListesi().size(), 1);
    QCOMPARE(t->windowTitle(), QStringLiteral("Ofis MUSTERI Tablosu"));
    // While its window is open, the table's row in the table list is bold.
    QVERIFY(list->data(list->tabloIndex(QStringLiteral("MUSTERI")), Qt::FontRole)
                .value<QFont>()
                .bold());
    // MUSTERI has one index, from its primary key, shown as unique in the third column under the
    // header "İndex Adı". Outside edit mode İptal is disabled and the cells are not editable.
    QCOMPARE(t->indeksGrid()->model()->rowCount(), 1);
    QCOMPARE(t->indeksGrid()->model()->data(t->indeksGrid()->model()->index(0, 2)).toString(),
             QStringLiteral("Uniq İndex"));
    QCOMPARE(t->indeksGrid()->model()->headerData(0, Qt::Horizontal).toString(),
             QStringLiteral("İndex Adı"));
    QVERIFY(!t->iptalEylemi()->isEnabled());
    QVERIFY(!(t->veri()->flags(t->veri()->index(0, 1)) & Qt::ItemIsEditable));

    // Edit, then cancel: nothing reaches the database; the focused row stays.
    t->odakSatirinaGit(1);
    // In edit mode the table list shows "Düzenleniyor" in the second column of MUSTERI's row.
    t->duzenlemeEylemi()->trigger();
    QVERIFY(t->duzenlemede());
    QVERIFY(t->iptalEylemi()->isEnabled());
    QCOMPARE(list->data(list->tabloIndex(QStringLiteral("MUSTERI"), 1), Qt::DisplayRole).toString(),
             QStringLiteral("Düzenleniyor"));
    QVERIFY(t->veri()->setData(t->veri()->index(1, 1), QStringLiteral("Geçici"), Qt::EditRole));
    t->tazele();  // posts the row, keeps it pending
    QCOMPARE(t->veri()->deger(1, 1).toString(), QStringLiteral("Geçici"));
    QCOMPARE(t->odakSatiri(), 1);
    shot(t, QStringLiteral("tablo-duzenleme"));
    // iptalEt leaves edit mode, clears that column and shows the stored value again, with focus
    // still on row 1.
    t->iptalEt();
    QVERIFY(!t->duzenlemede());
    QCOMPARE(list->data(list->tabloIndex(QStringLiteral("MUSTERI"), 1), Qt::DisplayRole).toString(),
             QString());
    QCOMPARE(t->veri()->deger(1, 1).toString(), QStringLiteral("Öztürk Gıda"));
    QCOMPARE(t->odakSatiri(), 1);

    // Edit and release: committed.
    t->duzenlemeEylemi()->trigger();
    // satirEkle returns the new row's index. degerAta fills KOD 3 and UNVAN, and toggling edit
    // mode off commits, giving 3 rows on screen and in the database.
    const int row = t->veri()->satirEkle();
    t->veri()->degerAta(row, 0, 3);
    t->veri()->degerAta(row, 1, QStringLiteral("Yeni Müşteri"));
    t->duzenlemeEylemi()->trigger();
    QVERIFY(!t->duzenlemede());
    QCOMPARE(t->veri()->rowCount(), 3);
    QCOMPARE(count(conn->db(), QStringLiteral("select count(*) from MUSTERI")), 3);

    // A refused row (duplicate key) is reported and editing goes on.
    t->duzenlemeEylemi()->trigger();
    // KOD 1 already exists, so the commit is refused. Edit mode stays on and one error message
    // names the key violation.
    const int dup = t->veri()->satirEkle();
    t->veri()->degerAta(dup, 0, 1);
    t->duzenlemeEylemi()->trigger();
    QVERIFY(t->duzenlemede());
    QCOMPARE(prompter_.messages.size(), 1);
    QVERIFY(prompter_.messages[0].text.contains(QStringLiteral("PRIMARY")) ||
            prompter_.messages[0].text.contains(QStringLiteral("unique")));
    prompter_.clear();

    // Closing in edit mode asks; No rolls back.
    t->veri()->vazgec();
    t->veri()->sil(0);
    prompter_.plan(shell::Prompter::Answer::No);
    t->parentWidget()->close();
    flushDeletes();
    QCOMPARE(prompter_.texts(),
             QStringList{QStringLiteral("Değişiklikleri Kaydetmet İstiyormusunuz?")});
    QCOMPARE(count(conn->db(), QStringLiteral("select count(*) from MUSTERI")), 3);
    // After the window closes, MUSTERI's row loses its bold font and its status column is empty
    // again.
    QVERIFY(!list->data(list->tabloIndex(QStringLiteral("MUSTERI")), Qt::FontRole).isValid());
    QCOMPARE(list->data(list->tabloIndex(QStringLiteral("MUSTERI"), 1), Qt::DisplayRole).toString(),
             QString());

    // Closing a table window that was not in edit mode asks nothing.
    prompter_.clear();
    // NOTLAR was never put into edit mode, so closing its window asks nothing.
    t = w->tabloAc(QStringLiteral("NOTLAR"));
    t->parentWidget()->close();
    flushDeletes();
    QVERIFY(prompter_.messages.isEmpty());
    // Removes the row added above so the shared database is back to KOD 1 and 2.
    conn->db().execute(QStringLiteral("delete from MUSTERI where KOD = 3"));
}

void TstDbmanagerUi::lostConnectionClosesOnlyItsWindows() {
    // A second database with the same table, so each connection can have an editing MUSTERI
    // window.
    const QString other =
        fx_.create(QStringLiteral("diger/DIGER.GDB"),
                   {QStringLiteral("CREATE TABLE MUSTERI (KOD INTEGER NOT NULL PRIMARY KEY, UNVAN "
                                   "VARCHAR(40))"),
                    QStringLiteral("INSERT INTO MUSTERI VALUES (1, 'Eski')")});
    registerConnections(
        {kayit(QStringLiteral("Ofis"), ofis_), kayit(QStringLiteral("Diger"), other)});
    auto w = mainWindow();
    // -1 means the end callback was never called; a call would store the code it was given.
    int ended = -1;
    QStringList asked;
    w->setSonlandir([&](int code) { ended = code; });
    // Records which connection the retry question was about, and answers it as if the user chose
    // not to retry.
    w->setTekrarDene([&](const QString &, const QString &connection) {
        asked << connection;
        return false;  // "İptal"
    });
    BaglantiYoneticisi &m = w->yonetici();
    TFrmTabloGorunum *tables[2];
    // For both roots: open it, open MUSTERI, enter edit mode and change row 0, so each connection
    // has a window with pending changes.
    for (int i = 0; i < 2; ++i) {
        w->dugumSec(m.agac()->kok(i));
        w->dugumAcKapat(m.agac()->kok(i));
        tables[i] = w->tabloAc(QStringLiteral("MUSTERI"));
        tables[i]->duzenlemeEylemi()->trigger();
        QVERIFY(tables[i]->veri()->setData(tables[i]->veri()->index(0, 1),
                                           QStringLiteral("Yazılıyor"), Qt::EditRole));
    }
    QVERIFY(w->sorguCalistir());  // on "Diger"
    // The first root's connection is the one whose attachment is ended below.
    TDMBaglanti *lost = m.agac()->kok(0)->nesne;
    // CURRENT_CONNECTION gives this attachment's id. Deleting its row in MON$ATTACHMENTS from
    // another attachment makes Firebird end it.
    const QVariant id =
        lost->db().scalar(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"));
    {
        store::Database admin;
        admin.attach(DbmanagerFixture::params(ofis_));
        admin.execute(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = ?"),
                      {id});
        admin.detach();
    }
    // Answers the changes question of the Ofis table window when it is closed.
    prompter_.plan(shell::Prompter::Answer::Yes);  // save the lost window's changes
    try {
        // Any use of the ended attachment has to throw; the exception goes to hataYakala as the
        // window would get it.
        lost->db().scalar(QStringLiteral("SELECT COUNT(*) FROM MUSTERI"));
        QFAIL("the ended attachment still answers");
    } catch (...) {
        w->hataYakala(std::current_exception());
    }
    flushDeletes();
    // The retry question came once, for "Ofis". Declining it did not end the program (ended stays
    // -1), but did close that node and only its window.
    QCOMPARE(asked, QStringList{QStringLiteral("Ofis")});
    QCOMPARE(ended, -1);
    // Its window asked about its changes; saving them failed on the lost connection and was told.
    QCOMPARE(prompter_.messages.size(), 2);
    QCOMPARE(prompter_.messages[0].text,
             QStringLiteral("Değişiklikleri Kaydetmet İstiyormusunuz?"));
    QCOMPARE(prompter_.messages[1].kind, QStringLiteral("error"));
    QVERIFY(!m.agac()->kok(0)->acik);
    QCOMPARE(w->pencereListesi(), (QStringList{QStringLiteral("Diger MUSTERI Tablosu"),
                                               QStringLiteral("Diger Üzerinde Sorgu")}));
    // The other connection's edit goes on and is saved.
    QVERIFY(tables[1]->duzenlemede());
    // Leaving edit mode on the Diger table commits its pending change, which its connection then
    // reads back.
    tables[1]->duzenlemeEylemi()->trigger();
    TDMBaglanti *kept = m.agac()->kok(1)->nesne;
    QCOMPARE(
        kept->db().scalar(QStringLiteral("SELECT UNVAN FROM MUSTERI WHERE KOD = 1")).toString(),
        QStringLiteral("Yazılıyor"));
}

void TstDbmanagerUi::connectionListEditor() {
    QVector<AyarSatiri> rows;
    // Record a is a kind 2 local file with a description. Record b has the SunucuUzerinde choice
    // with server, user and password.
    BaglantiKaydi a = kayit(QStringLiteral("Muhasebe"), QStringLiteral("/veri/KRMUH.GDB"), 2,
                            QStringLiteral("Genel muhasebe"));
    BaglantiKaydi b = kayit(QStringLiteral("Sunucudaki"), QStringLiteral("C:\\KR\\KRPER.GDB"), 1);
    b.secim = BaglantiKaydi::SunucuUzerinde;
    b.sunucu = QStringLiteral("bordro-pc");
    b.kullanici = QStringLiteral("BORDRO");
    b.sifre = QStringLiteral("gizli");
    rows << AyarSatiri::fromKayit(a) << AyarSatiri::fromKayit(b);
    TGenelParametreler genel;
    // The dialog edits these rows, with genel and the scripted prompter.
    TFrmVeritabaniAyarlari d(rows, genel, prompter_);
    d.show();
    // The first row, a local file, starts selected: the server field is off and the path counts as
    // local.
    QCOMPARE(d.secili(), 0);
    QVERIFY(!d.sunucuEdit()->isEnabled());
    QVERIFY(d.dosyaYerel());
    // Selecting the server row enables the server field and hides the password as typed.
    d.liste()->setCurrentItem(d.liste()->topLevelItem(1));
    QVERIFY(d.sunucuEdit()->isEnabled());
    QCOMPARE(d.sifreEdit()->echoMode(), QLineEdit::Password);
    QVERIFY(!d.dosyaYerel());
    // For a server row, gozat shows a message saying the path must be typed instead of browsing.
    d.gozat();
    QCOMPARE(prompter_.texts(),
             QStringList{QStringLiteral(
                 "Bağlantı türü sunucu iken veritabanı dosyasının yolu elle yazılmalıdır.")});
    shot(&d, QStringLiteral("veritabani-duzenleme"));
    prompter_.clear();
    // Clicking button 0 of the setting group switches the selected row to setting 0 and disables
    // its server and user fields.
    d.ayarGrubu()->button(0)->click();
    QVERIFY(!d.sunucuEdit()->isEnabled());
    QVERIFY(!d.kullaniciEdit()->isEnabled());
    QCOMPARE(d.satirlar()[1].hangiAyar, 0);

    // ekle adds a third row and selects it.
    d.ekle();
    QCOMPARE(d.satirlar().size(), 3);
    QCOMPARE(d.secili(), 2);
    // setCurrentIndex does not emit activated, which Qt sends only for user choice, so the signal
    // is emitted by hand. The path field then takes standartVeritabaniYolu(3).
    d.programCombo()->setCurrentIndex(3);
    Q_EMIT d.programCombo()->activated(3);
    QCOMPARE(d.veritabaniEdit()->text(), standartVeritabaniYolu(3));
    // A row without a name cannot be saved.
    d.tamam();
    QCOMPARE(prompter_.texts(), QStringList{QStringLiteral("Bağlantı adı boş bırakılamaz..!")});
    QVERIFY(d.result() != QDialog::Accepted);
    prompter_.clear();

    d.liste()->setCurrentItem(d.liste()->topLevelItem(0));
    // No answer is planned, so the question is answered No and all 3 rows stay. With Yes planned,
    // row 0 is removed and the server row moves to the front.
    d.sil();  // answered No
    QCOMPARE(d.satirlar().size(), 3);
    prompter_.plan(shell::Prompter::Answer::Yes);
    d.sil();
    QCOMPARE(prompter_.messages.last().text,
             QStringLiteral("Bu bağlantı kaydını silmek istediğinize emin misiniz?"));
    QCOMPARE(d.satirlar().size(), 2);
    QCOMPARE(d.satirlar()[0].adi, QStringLiteral("Sunucudaki"));
}

void TstDbmanagerUi::administratorDialog() {
    // The new database has no tables, so baslat() reports YoneticiYok.
    const QString bare = fx_.create(QStringLiteral("admin/BOS.GDB"));
    TDMBaglanti conn(QStringLiteral("Boş"));
    conn.baglan(DbmanagerFixture::params(bare));
    AdminKontrol check(conn, DbmanagerFixture::params(bare));
    QCOMPARE(check.baslat(), AdminKontrol::Durum::YoneticiYok);
    TFrmAdminKontrol d(check, prompter_);
    d.show();
    QCOMPARE(d.windowTitle(), QStringLiteral("Yönetici Şifresini Giriniz"));
    // The dialog shows the name field but not the password field, and its information text says
    // the password is not checked. The name field is filled with SYSDBA in advance.
    QVERIFY(d.adGorunur());
    // A local file: its engine checks no password, and the dialog says so instead of asking.
    QVERIFY(!d.sifreGorunur());
    QVERIFY(d.bilgi().contains(QStringLiteral("şifre denetlenmez")));
    QCOMPARE(d.adEdit()->text(), QStringLiteral("SYSDBA"));
    QCOMPARE(d.sifreEdit()->echoMode(), QLineEdit::Password);
    shot(&d, QStringLiteral("yonetici-kontrol"));
    d.adEdit()->setText(QStringLiteral("SYSDBA"));
    // Confirming with SYSDBA accepts the dialog and leaves the connection open.
    d.tamam();
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QVERIFY(conn.bagli());
}

void TstDbmanagerUi::generalParametersDialog() {
    TGenelParametreler g;
    TFrmGenelParametreler d(g);
    d.show();
    // A fresh TGenelParametreler starts the dialog on type 0 with user SYSDBA.
    QCOMPARE(d.turGrubu()->checkedId(), 0);
    QCOMPARE(d.kullaniciEdit()->text(), QStringLiteral("SYSDBA"));
    QCOMPARE(d.sifreEdit()->echoMode(), QLineEdit::Password);
    shot(&d, QStringLiteral("genel-parametreler"));
    // Chooses type 1 and types a server name with spaces around it.
    d.turGrubu()->button(1)->click();
    d.sunucuEdit()->setText(QStringLiteral(" muhasebe-pc "));
    // aktar copies the dialog into g: the chosen type becomes baglantiTuru, and the server name
    // arrives trimmed.
    d.aktar(g);
    QCOMPARE(g.baglantiTuru, 1);
    QCOMPARE(g.sunucu, QStringLiteral("muhasebe-pc"));
}

// On a 1366×768 screen with a task bar: every work window opens inside the area with its whole
// tool bar, one step from the last, and "Basamakla" keeps them whole.
void TstDbmanagerUi::workWindowsFitTheArea() {
    registerConnections({kayit(QStringLiteral("Ofis"), ofis_)});
    auto w = mainWindow();
    // processEvents lets the new size take effect before the windows open, so the work area has
    // its final size.
    w->resize(1366, 700);
    QCoreApplication::processEvents();
    BaglantiDugumu *node = w->yonetici().agac()->kok(0);
    w->dugumSec(node);
    w->dugumAcKapat(node);
    // Four windows of all three kinds, opened one after another on the same connection.
    QList<QWidget *> windows{w->tabloAc(QStringLiteral("MUSTERI")), w->sorguCalistir(),
                             w->paketCalistir(), w->tabloAc(QStringLiteral("NOTLAR"))};
    // Every sub-window has to lie fully inside the work area's visible rectangle.
    const QRect area = w->mdi()->viewport()->rect();
    auto checkAll = [&] {
        for (QMdiSubWindow *sub : w->mdi()->subWindowList()) {
            QVERIFY2(area.contains(sub->geometry()), qPrintable(sub->windowTitle()));
            // Qt shows the tool bar's extension button, named qt_toolbar_ext_button, only when
            // some actions do not fit. It must be absent or hidden. A failed QVERIFY2 here only
            // leaves the lambda, but the failure is still recorded.
            for (QToolBar *bar : sub->findChildren<QToolBar *>()) {
                auto *more = bar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
                QVERIFY2(!more || !more->isVisible(), qPrintable(sub->windowTitle()));
            }
        }
    };
    checkAll();
    const auto subs = w->mdi()->subWindowList();
    // The second window opens offset from the first instead of on top of it.
    QVERIFY(subs[1]->pos() != subs[0]->pos());
    shot(w.get(), QStringLiteral("anaform-pencereler"));
    // After basamakla every window still fits, and none is narrower than its minimum size hint.
    w->basamakla();
    checkAll();
    for (QMdiSubWindow *sub : w->mdi()->subWindowList())
        QVERIFY(sub->width() >= sub->minimumSizeHint().width());
}

// A table made by a script or by an applied query shows in the table list at once.
void TstDbmanagerUi::tableListFollowsNewTables() {
    registerConnections({kayit(QStringLiteral("Ofis"), ofis_)});
    auto w = mainWindow();
    BaglantiDugumu *node = w->yonetici().agac()->kok(0);
    w->dugumSec(node);
    w->dugumAcKapat(node);
    TFrmScript *s = w->paketCalistir();
    // A script commits as it runs, so the new table is in the list right after calistir.
    s->editor()->setPlainText(QStringLiteral("CREATE TABLE PAKETTEN (A INTEGER);"));
    s->calistir();
    QVERIFY(w->yonetici().tablolar()->tablolar().contains(QStringLiteral("PAKETTEN")));
    TFrmSorguEkrani *q = w->sorguCalistir();
    // The query's CREATE is only pending after calistir; uygula commits it, and then the list
    // shows it with no message.
    q->editor()->setPlainText(QStringLiteral("CREATE TABLE SORGUDAN (B INTEGER)"));
    q->calistir();
    q->uygula();
    QVERIFY(w->yonetici().tablolar()->tablolar().contains(QStringLiteral("SORGUDAN")));
    QVERIFY(prompter_.messages.isEmpty());
    // Both tables are dropped again, so the shared database is unchanged. The list is only checked
    // for the one dropped by the script.
    q->editor()->setPlainText(QStringLiteral("DROP TABLE SORGUDAN"));
    q->calistir();
    q->uygula();
    s->editor()->setPlainText(QStringLiteral("DROP TABLE PAKETTEN;"));
    s->calistir();
    QVERIFY(!w->yonetici().tablolar()->tablolar().contains(QStringLiteral("PAKETTEN")));
}

// The grid shows what the database holds once the transaction ends: after "İptal" the
// rolled-back values are gone from the screen, after "Uygula" the applied ones stay.
void TstDbmanagerUi::queryGridReadsAgainAfterTheTransaction() {
    registerConnections({kayit(QStringLiteral("Ofis"), ofis_)});
    auto w = mainWindow();
    BaglantiDugumu *node = w->yonetici().agac()->kok(0);
    w->dugumSec(node);
    w->dugumAcKapat(node);
    TFrmSorguEkrani *q = w->sorguCalistir();
    // Reads row 0, column 0 of whichever model the grid holds at call time.
    auto unvan = [q] {
        return q->grid()->model()->data(q->grid()->model()->index(0, 0)).toString();
    };
    const QString select = QStringLiteral("select UNVAN from MUSTERI where KOD = 1");
    q->editor()->setPlainText(select);
    q->calistir();
    // The committed UNVAN of KOD 1, taken before any change.
    const QString stored = unvan();
    // The update stays pending. The select run next is in the same transaction, so it sees
    // 'Geçici'.
    q->editor()->setPlainText(QStringLiteral("update MUSTERI set UNVAN = 'Geçici' where KOD = 1"));
    q->calistir();
    q->editor()->setPlainText(select);
    q->calistir();
    QCOMPARE(unvan(), QStringLiteral("Geçici"));
    // iptal rolls back, and the grid shows the stored value again with no message.
    q->iptal();
    QCOMPARE(unvan(), stored);
    QVERIFY(prompter_.messages.isEmpty());
}

void TstDbmanagerUi::savedFileTakesTheFilterExtension_data() {
    // Each row gives the name as typed, the chosen filter and the name expected to be saved.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("saved");
    // A name without extension takes the filter's, e.g. "/tmp/rapor" with "(*.sql)" becomes
    // "/tmp/rapor.sql".
    QTest::newRow("query file") << "/tmp/rapor"
                                << "Sorgu Dosyaları (*.sql)"
                                << "/tmp/rapor.sql";
    QTest::newRow("text file") << "/tmp/rapor"
                               << "Metin Dosyaları (*.txt)"
                               << "/tmp/rapor.txt";
    // A name that already has an extension keeps it, even when it differs from the filter's.
    QTest::newRow("own extension kept") << "/tmp/rapor.q"
                                        << "Sorgu Dosyaları (*.sql)"
                                        << "/tmp/rapor.q";
    // The "(*)" filter has no extension to add.
    QTest::newRow("every file") << "/tmp/rapor"
                                << "Tüm Dosyalar (*)"
                                << "/tmp/rapor";
    // A dot in a folder name is not taken as the file's extension, so ".sql" is still added.
    QTest::newRow("dotted folder") << "/tmp/a.b/rapor"
                                   << "Paket Dosyaları (*.sql)"
                                   << "/tmp/a.b/rapor.sql";
}

void TstDbmanagerUi::savedFileTakesTheFilterExtension() {
    QFETCH(QString, typed);
    QFETCH(QString, filter);
    QFETCH(QString, saved);
    QCOMPARE(uzantiEkle(typed, filter), saved);
    // The next dialog starts where the last file went.
    sonKlasoruYaz(fx_.path(QStringLiteral("ofis/x.sql")));
    QCOMPARE(sonKlasor(), fx_.path(QStringLiteral("ofis")));
}

// A double click opens a node and leaves it unfolded; the tree's column widths and the pane's
// width come back at the next start.
void TstDbmanagerUi::connectionTreeStaysOpenAndKeepsItsLayout() {
    // A kind 2 top database with one firm row, so the node's open can be seen in the tree.
    const QString top = fx_.create(
        QStringLiteral("muhasebe/KRMUH.GDB"),
        {QStringLiteral("CREATE TABLE FIRMA (ADI VARCHAR(10), YIL VARCHAR(40), UNVAN VARCHAR(60))"),
         QStringLiteral("INSERT INTO FIRMA VALUES ('07', '2024', 'Muhasebe Firması')")});
    registerConnections({kayit(QStringLiteral("Muhasebe"), top, 2)});
    {
        auto w = mainWindow();
        QTreeView *tree = w->baglantiAgaci();
        const QModelIndex at = w->yonetici().agac()->indexOf(w->yonetici().agac()->kok(0));
        // The window is made active and waited for, so the mouse events reach the tree.
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        const QPoint p = tree->visualRect(at).center();
        // The click selects the row first; the double click then opens it. On failure the
        // prompter's texts are printed.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(at).center());
        QVERIFY2(w->yonetici().agac()->kok(0)->acik, qPrintable(prompter_.texts().join(u'|')));
        QVERIFY(tree->isExpanded(at));
        QVERIFY(!tree->isColumnHidden(BaglantiAgaci::Veritabani));
        // The Veritabani column is visible and starts no further right than the end of the
        // Aciklama column.
        QVERIFY(tree->columnViewportPosition(BaglantiAgaci::Veritabani) <=
                tree->columnViewportPosition(BaglantiAgaci::Aciklama) +
                    tree->columnWidth(BaglantiAgaci::Aciklama));
        // 333 is the width expected back in the new window.
        tree->setColumnWidth(BaglantiAgaci::Veritabani, 333);
        // Answers the question the window asks when it closes, so close() returns true.
        prompter_.plan(shell::Prompter::Answer::Yes);
        QVERIFY(w->close());
    }
    auto again = mainWindow();
    QCOMPARE(again->baglantiAgaci()->columnWidth(BaglantiAgaci::Veritabani), 333);
}

// Creates the application object and runs every test slot of the class. The .moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TstDbmanagerUi)
#include "tst_dbmanager_ui.moc"
