// The taxpayer and accountant windows inside the real program: the main window's commands are
// bound, the taxpayer selection makes a taxpayer active, and the cards open on it.

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QTimer>
#include <QtTest>

#include "ScriptedPrompter.h"
#include "decldesk/KayitPencereleri.h"
#include "decldesk/Pencereler.h"
#include "registry/ui/TFrmMukellefKart.h"
#include "registry/ui/TFrmMukellefSecim.h"
#include "registry/ui/TFrmMusavirKart.h"
#include "shell/ShellFixture.h"
#include "shell/TFrmMain.h"
#include "shell/Uygulama.h"
#include "store/Database.h"
#include "store/Dataset.h"
#include "store/Statement.h"
#include "widgets/DbWidgets.h"

// Drives the full program over a test database: each test seeds rows, starts Uygulama wired with
// pencereleriBagla, and triggers main-window commands. The windows are modal, so trigger blocks;
// the code that acts inside a window is therefore scheduled beforehand with whenShown and runs
// from the modal event loop. The ScriptedPrompter is installed for widgets at the start of each
// test and removed at its end. Results are checked after trigger returns, that is, after the
// window's handler has closed it.
class TstKayitBaglantisi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void selectionAndCardsFromTheMainWindow();
    void cardOpenedTwiceLeavesNothingBehind();
    void deleteRefusedElsewhereIsTold_data();
    void deleteRefusedElsewhereIsTold();
};

// Runs the handler on the modal window of the given kind as soon as it is shown.
template <typename Window>
static void whenShown(std::function<void(Window *)> handler) {
    // A zero-delay timer fires from whichever event loop is running, here the modal window's loop
    // once trigger blocks.
    QTimer::singleShot(0, [handler] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *win = qobject_cast<Window *>(w); win && win->isVisible()) {
                handler(win);
                return;
            }
        // The window is not shown yet, so the search is scheduled again for the next turn of the
        // event loop; it keeps polling until one appears.
        whenShown<Window>(handler);
    });
}

void TstKayitBaglantisi::selectionAndCardsFromTheMainWindow() {
    shelltest::Ortam ortam;
    auto &tdb = ortam.veritabani();
    {
        // The braces end this attachment before the program starts.
        auto db = tdb.attach();
        db->execute(
            QStringLiteral("insert into MUKELLEF (ID, KODU, UNVANI1, UNVANI2) values (1, '100', "
                           "'ANADOLU', 'GIDA')"));
        db->execute(QStringLiteral(
            "insert into MUKELLEF (ID, KODU, UNVANI1) values (2, '200', 'BEREKET')"));
    }
    testsupport::ScriptedPrompter prompter;
    widgets::setPrompter(&prompter);
    shell::Uygulama program(prompter, decldesk::pencereleriBagla);
    QVERIFY(program.baslat());
    program.hazirla();
    shell::TFrmMain &main = program.anaForm();
    shell::TDMBS &dm = program.dm();
    // QVERIFY2 names the command that is not enabled.
    for (const char *name : {"MukellefDegistirme", "KayitliMukellefler", "KayitliMusavirler"})
        QVERIFY2(main.komut(QString::fromLatin1(name))->isEnabled(), name);

    // "Mükellef Değiştirme": choose the second taxpayer.
    whenShown<registry::TFrmMukellefSecim>([&dm](registry::TFrmMukellefSecim *w) {
        // Moving the selection dataset to code 200 before giris makes that row the active
        // taxpayer, which the query and the window title then show.
        dm.registry.IBDSMukellef.locate(QStringLiteral("KODU"), QStringLiteral("200"));
        w->giris();
    });
    main.komut(QStringLiteral("MukellefDegistirme"))->trigger();
    QCOMPARE(dm.registry.IBQMukellef.text(QStringLiteral("KODU")), QStringLiteral("200"));
    QCOMPARE(main.windowTitle(),
             QStringLiteral("Zelko Yazılım Deklaro {Aktif Mükellef : 200 BEREKET }"));

    // "Kayıtlı Mükellefler" opens on the active taxpayer; an edit there refreshes the active one.
    dm.registry.IBDSMukellef.first();
    whenShown<registry::TFrmMukellefKart>([&dm](registry::TFrmMukellefKart *w) {
        QCOMPARE(dm.registry.IBDSMukellef.text(QStringLiteral("KODU")), QStringLiteral("200"));
        dm.registry.IBDSMukellef.setValue(QStringLiteral("UNVANI2"), QStringLiteral("UN"));
        w->kaydet();
        // Closing the card ends its modal loop, so trigger returns and the checks below run.
        w->trigger(QStringLiteral("Çıkış"));
    });
    main.komut(QStringLiteral("KayitliMukellefler"))->trigger();
    QCOMPARE(dm.registry.IBQMukellef.text(QStringLiteral("UNVANI2")), QStringLiteral("UN"));
    QCOMPARE(prompter.texts().last(), QStringLiteral("Mükellef Bilgileri Kaydedildi..!"));
    widgets::setPrompter(nullptr);
}

void TstKayitBaglantisi::cardOpenedTwiceLeavesNothingBehind() {
    shelltest::Ortam ortam;
    {
        auto db = ortam.veritabani().attach();
        db->execute(
            QStringLiteral("insert into MUKELLEF (ID, KODU, UNVANI1, TIP) values (1, "
                           "'100', 'ANADOLU', 'Bilanço Esası')"));
    }
    testsupport::ScriptedPrompter prompter;
    widgets::setPrompter(&prompter);
    shell::Uygulama program(prompter, decldesk::pencereleriBagla);
    QVERIFY(program.baslat());
    program.hazirla();
    shell::TFrmMain &main = program.anaForm();
    shell::TDMBS &dm = program.dm();
    store::Dataset &m = dm.registry.IBDSMukellef;
    // Handler counts are taken before any card opens; each card adds its own handlers and must
    // remove them when it closes.
    const int mukellefHandlers = m.events().fieldChanged.size();
    const int beyanHandlers = dm.registry.IBDSMukellefBeyan.events().beforePost.size();
    QVERIFY(beyanHandlers > 0);  // the card's rules, made once with the program
    for (int i = 0; i < 2; ++i) {
        whenShown<registry::TFrmMukellefKart>(
            [](registry::TFrmMukellefKart *w) { w->trigger(QStringLiteral("Çıkış")); });
        main.komut(QStringLiteral("KayitliMukellefler"))->trigger();
    }
    // The closed cards took their handlers with them; the rules are there once.
    QCOMPARE(m.events().fieldChanged.size(), mukellefHandlers);
    QCOMPARE(dm.registry.IBDSMukellefBeyan.events().beforePost.size(), beyanHandlers);
    m.first();
    // The stored type becomes İşletme Hesabı, so the third card opens on it; inside, switching
    // back to Bilanço Esası must hide the group, and cancel restores the stored value.
    m.setValue(QStringLiteral("TIP"), QStringLiteral("İşletme Hesabı"));
    m.post();
    // A third card follows the type with its own handler.
    bool isletme = false;
    whenShown<registry::TFrmMukellefKart>([&](registry::TFrmMukellefKart *w) {
        dm.registry.IBDSMukellef.setValue(QStringLiteral("TIP"), QStringLiteral("Bilanço Esası"));
        isletme = w->isletmeGrubu()->isVisibleTo(w);
        dm.registry.IBDSMukellef.cancel();
        w->trigger(QStringLiteral("Çıkış"));
    });
    main.komut(QStringLiteral("KayitliMukellefler"))->trigger();
    QVERIFY(!isletme);
    widgets::setPrompter(nullptr);
}

void TstKayitBaglantisi::deleteRefusedElsewhereIsTold_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("command");
    QTest::newRow("taxpayer card") << "MUKELLEF"
                                   << "KayitliMukellefler";
    QTest::newRow("accountant card") << "MUSAVIR"
                                     << "KayitliMusavirler";
}

// "Sil" answered with "Evet" while another workstation edits the row: nothing is deleted, and
// the user is told why.
void TstKayitBaglantisi::deleteRefusedElsewhereIsTold() {
    QFETCH(QString, table);
    QFETCH(QString, command);
    shelltest::Ortam ortam;
    auto &tdb = ortam.veritabani();
    {
        auto db = tdb.attach();
        // The table name comes from the data row, so one test covers both cards.
        db->execute(QStringLiteral("insert into %1 (ID, KODU) values (1, '100')").arg(table));
    }
    testsupport::ScriptedPrompter prompter;
    widgets::setPrompter(&prompter);
    shell::Uygulama program(prompter, decldesk::pencereleriBagla);
    QVERIFY(program.baslat());
    program.hazirla();
    // Another workstation is editing the row.
    auto other = tdb.attach();
    store::Transaction holding(*other);
    {
        // Fetching the row with "with lock" locks it inside the holding transaction; closing the
        // statement ends the fetch, and the lock is held until the rollback below.
        store::Statement lock(
            *other, holding, QStringLiteral("select ID from %1 where ID = 1 with lock").arg(table));
        lock.open();
        QVERIFY(lock.next());
        lock.close();
    }
    // Earlier messages are cleared so the last message is the one caused by the delete.
    prompter.clear();
    const auto silVeKapat = [&prompter](auto *w) {
        // Answers Yes to the delete confirmation that sil asks.
        prompter.plan(shell::Prompter::Answer::Yes);
        w->sil();
        w->trigger(QStringLiteral("Çıkış"));
    };
    if (table == QLatin1String("MUKELLEF"))
        whenShown<registry::TFrmMukellefKart>(silVeKapat);
    else
        whenShown<registry::TFrmMusavirKart>(silVeKapat);
    program.anaForm().komut(command)->trigger();
    QVERIFY(!prompter.messages.isEmpty());
    QCOMPARE(prompter.messages.last().kind, QStringLiteral("error"));
    QVERIFY2(prompter.messages.last().text.contains(QStringLiteral("başka bir kullanıcı")),
             qPrintable(prompter.messages.last().text));
    // Releasing the lock, the row must still be there both in the database and in the program's
    // dataset.
    holding.rollback();
    QCOMPARE(other->scalar(QStringLiteral("select count(*) from %1").arg(table)).toInt(), 1);
    store::Dataset &ds = table == QLatin1String("MUKELLEF") ? program.dm().registry.IBDSMukellef
                                                            : program.dm().registry.IBDSMusavir;
    QCOMPARE(ds.rowCount(), 1);
    widgets::setPrompter(nullptr);
}

QTEST_MAIN(TstKayitBaglantisi)
#include "tst_kayitbaglantisi.moc"
