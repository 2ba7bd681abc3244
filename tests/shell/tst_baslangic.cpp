// Start-up of the program: settings, connection, datasets and code lists, in their order and
// with their failure handling.

#include <QPushButton>
#include <QtTest>

#include "ShellFixture.h"
#include "data/DemoVerisi.h"
#include "data/KullaniciKurallari.h"
#include "data/TDMBS.h"
#include "decldesk/Pencereler.h"
#include "shell/TFrmMain.h"
#include "shell/Tfrmlogin.h"
#include "shell/Uygulama.h"
#include "store/FbError.h"

using shell::TDMBS;

// Each test builds its own shelltest::Ortam first; only the tests that also call
// ortam.veritabani() reach a ready database, so the others exercise the failing connection path.
class TstBaslangic : public QObject {
    Q_OBJECT

    // An editor that records its calls and answers as planned.
    struct Editor {
        // Number of times the settings dialog was opened: 2 in withoutSettings (missing settings,
        // then failed connection), 1 in failingConnection, 0 when the connection succeeds.
        int calls = 0;
        // Returned to the caller as the dialog's result; false stands for a cancelled dialog.
        bool answer = false;
        // Left null, the folder in the settings is kept; it is written only on a confirmed answer.
        QString newFolder;
        // The returned editor captures this, so the Editor must outlive every call made through
        // it; each test keeps it as a local that outlives the start-up.
        shell::TVeritabaniAyarlari::Editor fn() {
            return [this](shell::TVeritabaniAyarlari &s) {
                ++calls;
                // A cancelled dialog leaves the settings untouched, so a failed start with a
                // cancelled dialog saves nothing.
                if (answer && !newFolder.isNull()) s.setDataFolder(newFolder);
                return answer;
            };
        }
    };

    static QStringList texts(const testsupport::ScriptedPrompter &p) { return p.texts(); }

    // Checks that a failed start left nothing open: the four start-up datasets, every code list,
    // and the parameter database not attached. A failing QVERIFY here returns from this helper
    // only, but the failure is still recorded for the calling test.
    static void noDatasetOpen(TDMBS &dm) {
        for (store::Dataset *ds : {&dm.users.IBDSUsers, &dm.registry.IBDSMukellef,
                                   &dm.registry.IBDSMusavir, &dm.reports.IBDRapor})
            QVERIFY(!ds->isActive());
        for (auto *l : dm.kodListeleri())
            QVERIFY(!l->isActive());
        QVERIFY(!dm.IBDBParametre.isAttached());
    }

private Q_SLOTS:
    // No settings at all: warning, dialog; cancelled, so the connection fails: error, dialog again,
    // and the program ends.
    void withoutSettings() {
        shelltest::Ortam ortam;
        testsupport::ScriptedPrompter prompter;
        Editor editor;
        shell::Uygulama program(prompter, decldesk::pencereleriBagla);
        // The editor is cancelled both times, so the start fails after the second dialog.
        QVERIFY(!program.baslat(editor.fn()));
        QCOMPARE(editor.calls, 2);
        QCOMPARE(prompter.messages.size(), 2);
        QCOMPARE(prompter.messages[0].kind, QStringLiteral("warning"));
        QCOMPARE(prompter.messages[0].text,
                 QStringLiteral("Veritabanı parametreleri ayarlanmamış."));
        QCOMPARE(prompter.messages[1].kind, QStringLiteral("error"));
        // Only the start of the error text is fixed; whatever follows it is not compared.
        QVERIFY(prompter.messages[1].text.startsWith(
            QStringLiteral("Veritabanı bağlantısı kurulamadı. İşleme devam edemezsiniz.")));
        noDatasetOpen(program.dm());
        // A failed start never creates the main window.
        QVERIFY(!program.anaFormVar());
    }

    void failingConnection_data() {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("dialog cancelled") << false;
        QTest::newRow("new settings confirmed") << true;
    }
    // Settings that point at a folder without a database: error box, the dialog, and when the
    // dialog is confirmed the note that the new settings apply at the next start.
    void failingConnection() {
        QFETCH(bool, confirm);
        shelltest::Ortam ortam;
        // The temporary folder exists but holds no database, so the stored settings are valid yet
        // the connection fails.
        QTemporaryDir empty;
        shelltest::Ortam::ayarla(empty.path());
        testsupport::ScriptedPrompter prompter;
        Editor editor;
        editor.answer = confirm;
        // This folder is written only by a confirmed dialog; it is read back below to prove it was
        // saved.
        editor.newFolder = empty.path() + QStringLiteral("/Baska");
        TDMBS dm;
        // TDMBS is driven directly here, without Uygulama, so only its own messages are recorded.
        QCOMPARE(dm.olustur(prompter, editor.fn()), TDMBS::Sonuc::BaglantiYok);
        // One call, not two: settings exist, so no missing-settings warning opens the dialog
        // first.
        QCOMPARE(editor.calls, 1);
        QStringList expected{QStringLiteral("error")};
        if (confirm) expected << QStringLiteral("information");
        QStringList kinds;
        for (const auto &m : prompter.messages)
            kinds << m.kind;
        QCOMPARE(kinds, expected);
        QVERIFY(prompter.messages[0].text.startsWith(
            QStringLiteral("Veritabanı bağlantısı kurulamadı. İşleme devam edemezsiniz.")));
        if (confirm) {
            QCOMPARE(prompter.messages[1].text,
                     QStringLiteral(
                         "Ayarların geçerli olabilmesi için programı tekrar çalıştırmalısınız."));
            // A fresh settings object reloads from storage under the program key, so the
            // comparison sees what was saved, not the editor's in-memory copy.
            shell::TVeritabaniAyarlari saved(0, TDMBS::programKey());
            QVERIFY(saved.load());
            QCOMPARE(saved.dataFolder(), editor.newFolder);  // saved for the next start
        }
        noDatasetOpen(dm);
    }

    void connected() {
        shelltest::Ortam ortam;
        ortam.veritabani();
        testsupport::ScriptedPrompter prompter;
        Editor editor;
        TDMBS dm;
        QCOMPARE(dm.olustur(prompter, editor.fn()), TDMBS::Sonuc::Hazir);
        QVERIFY(prompter.messages.isEmpty());
        // With valid settings and a reachable database the dialog is never opened.
        QCOMPARE(editor.calls, 0);
        QCOMPARE(dm.GelirTablosuModu, 1);
        for (store::Dataset *ds : {&dm.users.IBDSUsers, &dm.registry.IBDSMukellef,
                                   &dm.registry.IBDSMusavir, &dm.reports.IBDRapor})
            QVERIFY2(ds->isActive(), qPrintable(ds->name()));
        QVERIFY(dm.users.IBDSUsers.locate(QStringLiteral("USERNAME"), QStringLiteral("Admin")));
        for (auto *l : dm.kodListeleri())
            QVERIFY2(l->isActive() && !l->isEmpty(), qPrintable(l->name()));
        // A known tax office code resolves to its name, showing the code list holds real rows.
        QCOMPARE(dm.ClientDataVergi.lookup(QStringLiteral("vdkod"), QStringLiteral("006257"),
                                           QStringLiteral("vdad")),
                 QStringLiteral("ÇANKAYA VERGİ DAİRESİ"));
    }

    // The main window is painted before the start-up datasets and code lists are opened; they
    // are open when the login asks for the user.
    void readyAfterFirstPaint() {
        shelltest::Ortam ortam;
        ortam.veritabani();
        testsupport::ScriptedPrompter prompter;
        Editor editor;
        shell::Uygulama program(prompter, decldesk::pencereleriBagla);
        // baslat only attaches the parameter database; the users dataset stays closed and hazir()
        // stays false until the main window has been shown.
        QVERIFY(program.baslat(editor.fn()));
        TDMBS &dm = program.dm();
        QVERIFY(dm.IBDBParametre.isAttached());
        QVERIFY(!program.hazir() && !dm.users.IBDSUsers.isActive());

        // Records whether a Paint event reached the main window while the users dataset was still
        // closed; returning false lets every event through unchanged.
        struct PaintWatch : QObject {
            TDMBS &dm;
            bool paintedBeforeReady = false;
            explicit PaintWatch(TDMBS &d) : dm(d) {}
            bool eventFilter(QObject *, QEvent *e) override {
                if (e->type() == QEvent::Paint && !dm.users.IBDSUsers.isActive())
                    paintedBeforeReady = true;
                return false;
            }
        } watch(dm);
        program.anaForm().installEventFilter(&watch);

        bool loginSeen = false;
        QTimer poll;
        // The login dialog runs modally, so this 20 ms poll runs inside its event loop and finds
        // it as the active modal widget.
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *login = qobject_cast<shell::Tfrmlogin *>(QApplication::activeModalWidget());
            if (!login) return;
            poll.stop();
            loginSeen = true;
            QVERIFY(program.hazir());
            QCOMPARE(program.sonuc(), TDMBS::Sonuc::Hazir);
            QVERIFY(dm.users.IBDSUsers.isActive() && dm.registry.IBDSMukellef.isActive());
            QVERIFY(dm.ClientDataVergi.isActive());
            // The answer is planned before the click because the exit button asks the prompter for
            // confirmation.
            prompter.plan(shell::Prompter::Answer::Yes);  // "Programdan Çıkmak İstiyor musunuz ?"
            QTest::mouseClick(login->cikisDugmesi(), Qt::LeftButton);
        });
        poll.start(20);
        program.goster();
        // QTRY_VERIFY keeps the event loop running, which lets the paint, the start-up step and
        // the login happen.
        QTRY_VERIFY(loginSeen);
        QVERIFY(watch.paintedBeforeReady);
        // The confirmed exit closes the main window.
        QTRY_VERIFY(!program.anaForm().isVisible());
    }

    // A missing code file is told in an error box; the datasets opened before stay open and the
    // program goes on.
    void missingCodeFile() {
        shelltest::Ortam ortam;
        ortam.veritabani();
        // The code file is removed before start-up so that the code-list step fails partway
        // through.
        QVERIFY(QFile::remove(ortam.xmlKlasoru() + QStringLiteral("/Kodlar.xml")));
        testsupport::ScriptedPrompter prompter;
        Editor editor;
        shell::Uygulama program(prompter, decldesk::pencereleriBagla);
        QVERIFY(program.baslat(editor.fn()));
        // hazirla runs the dataset and code-list step directly, without showing the window.
        program.hazirla();
        QCOMPARE(program.sonuc(), TDMBS::Sonuc::Hata);
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages[0].kind, QStringLiteral("error"));
        QVERIFY(prompter.messages[0].text.contains(QStringLiteral("Kodlar.xml")));
        TDMBS &dm = program.dm();
        // The users dataset and ClientDataDigerIadeler are still open after the error, while
        // ClientDataUlke and CDTekDuzen stay closed.
        QVERIFY(dm.users.IBDSUsers.isActive());
        QVERIFY(dm.ClientDataDigerIadeler.isActive());
        QVERIFY(!dm.ClientDataUlke.isActive());
        QVERIFY(!dm.CDTekDuzen.isActive());
    }

    // The demo rows: accountants, taxpayers with their accountants, users who log in with the
    // given password, and today's agenda of Admin. A database with taxpayers is refused.
    void demoData() {
        shelltest::Ortam ortam;
        ortam.veritabani();
        {
            // A separate connection in its own block loads the demo rows and is detached before
            // TDMBS connects.
            auto db = ortam.db().attach();
            const QStringList done =
                shell::demo::yukle(*db, testsupport::sourceDir() + QStringLiteral("/data/demo"),
                                   QStringLiteral("demo-1"));
            QCOMPARE(
                done,
                QStringList{QStringLiteral("2 müşavir, 5 mükellef, 3 kullanıcı, 2 ajanda notu")});
            // The second load finds taxpayers already present and throws store::FbError.
            QVERIFY_THROWS_EXCEPTION(
                store::FbError,
                shell::demo::yukle(*db, testsupport::sourceDir() + QStringLiteral("/data/demo"),
                                   QStringLiteral("x")));
            // Still 5: the refused load added no taxpayers.
            QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM MUKELLEF")).toInt(), 5);
            // One password, a salt each: the stored hashes differ.
            QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(DISTINCT PASSW) FROM USERS WHERE "
                                               "USERNAME <> 'Admin'"))
                         .toInt(),
                     2);
            // The taxpayer row carries its accountant's name.
            QCOMPARE(
                db->scalar(QStringLiteral("SELECT MUSAVIR1ADI FROM MUKELLEF WHERE KODU = '100'"))
                    .toString(),
                QStringLiteral("Elif Demirtaş"));
            db->detach();
        }
        testsupport::ScriptedPrompter prompter;
        TDMBS dm;
        // An empty editor is enough because the settings from Ortam connect at once.
        QCOMPARE(dm.olustur(prompter, {}), TDMBS::Sonuc::Hazir);
        QCOMPARE(dm.registry.IBDSMukellef.rowCount(), 5);
        QCOMPARE(dm.registry.IBDSMukellef.text(QStringLiteral("UNVANI1")),
                 QStringLiteral("ANADOLU GIDA SANAYİ VE TİCARET"));
        // The tax office name stored on the first taxpayer matches the code list entry for its
        // stored code.
        QCOMPARE(dm.ClientDataVergi.lookup(
                     QStringLiteral("vdkod"),
                     dm.registry.IBDSMukellef.text(QStringLiteral("VERGIDAIRESIKODU")),
                     QStringLiteral("vdad")),
                 dm.registry.IBDSMukellef.text(QStringLiteral("VERGIDAIRESI")));
        shell::KullaniciKurallari rules(dm, prompter);
        QVERIFY(rules.girisYap(QStringLiteral("Ayşe"), QStringLiteral("demo-1")));
        QVERIFY(rules.girisYap(QStringLiteral("Mehmet"), QStringLiteral("demo-1")));
        QVERIFY(rules.girisYap(QStringLiteral("Admin"),
                               QString::fromUtf8(testsupport::TestDatabase::kAdminPassword)));
        // Two agenda rows are loaded for today.
        QCOMPARE(dm.organizer.IBQGAjanda.rowCount(), 2);
    }
};

QTEST_MAIN(TstBaslangic)
#include "tst_baslangic.moc"
