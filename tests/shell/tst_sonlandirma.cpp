// SIGTERM and SIGINT end decldesk as "Çıkış" does: a window with unsaved work asks about it,
// nothing else is asked, and the program ends with its database released.

#include <QProcess>
#include <QtTest>
#include <signal.h>
#include <unistd.h>

#include "ChildProcess.h"
#include "ShellFixture.h"
#include "data/KullaniciKurallari.h"
#include "data/ParameterDatabase.h"
#include "data/TDMBS.h"
#include "shell/TFrmKullaniciTanimlama.h"
#include "shell/TFrmMain.h"
#include "widgets/DbWidgets.h"
#include "widgets/TerminationCloser.h"

using shell::TDMBS;
using Answer = shell::Prompter::Answer;

// Two data-driven tests of ending by signal: one signals the real program as a child process, the
// other raises SIGTERM in this test process while a modal user window holds an unsaved edit.
class TstSonlandirma : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void programEndsOnSignal_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
    }

    // The real program, waiting at its login with the database attached: the client library's
    // handlers alone would leave it running.
    void programEndsOnSignal() {
        QFETCH(int, signal);
        shelltest::Ortam ortam;
        ortam.veritabani();
        const QString file = ortam.db().path();
        QProcess program;
        program.start(qEnvironmentVariable("DECLDESK_APP"), {});
        QVERIFY(program.waitForStarted());
        // Polls the child's pid for up to 60 seconds until both checks hold. A signal sent before
        // the program catches it takes its default action, which QProcess reports as CrashExit,
        // and that would fail the NormalExit check below.
        QVERIFY(QTest::qWaitFor(
            [&] {
                return testsupport::holdsFile(program.processId(), file) &&
                       testsupport::catchesSignal(program.processId(), signal);
            },
            60000));
        QVERIFY(testsupport::signalChild(program, signal));
        QVERIFY2(program.waitForFinished(60000), "the program did not end");
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        // Released: this process's own engine attaches it.
        auto db = ortam.db().attach();
        // The query runs on the new attachment, so a count of one shows the file can be read here
        // and still holds a single user row.
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from USERS")).toInt(), 1);
    }

    void unsavedWorkIsAskedAbout_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("stored");     // SOYADI of Admin afterwards
        QTest::addColumn<bool>("programRuns");
        // Yes stores the edited SOYADI and ends. No drops the edit and ends. Cancel keeps both
        // windows open with the dataset still editing, so nothing is stored.
        QTest::newRow("saved") << int(Answer::Yes) << "Sinyal" << false;
        QTest::newRow("dropped") << int(Answer::No) << "" << false;
        QTest::newRow("kept open") << int(Answer::Cancel) << "" << true;
    }

    // A modal window with unsaved work asks its own question; the exit question is not asked.
    void unsavedWorkIsAskedAbout() {
        QFETCH(int, answer);
        QFETCH(QString, stored);
        QFETCH(bool, programRuns);
        shelltest::Ortam ortam;
        ortam.veritabani();
        testsupport::ScriptedPrompter prompter;
        // Questions asked during the shutdown reach the scripted prompter. It is set back to
        // nullptr at the end, before the local prompter is destroyed.
        widgets::setPrompter(&prompter);
        TDMBS dm;
        QCOMPARE(dm.olustur(prompter, {}), TDMBS::Sonuc::Hazir);
        shell::KullaniciKurallari::bagla(dm, prompter);
        shell::TFrmMain main(dm, prompter);
        main.setIlkGosterimOtomatik(false);
        main.show();
        // The closer is tied to main before the signal is raised; its inProgress() later tells the
        // test when the handling is over.
        widgets::TerminationCloser closer;
        closer.setMainWindow(&main);
        shell::TFrmKullaniciTanimlama users(dm, prompter, QStringLiteral("Admin"), &main);
        users.setWindowModality(Qt::ApplicationModal);
        users.show();
        QVERIFY(QTest::qWaitForWindowExposed(&users));
        QVERIFY(dm.users.IBDSUsers.locate(QStringLiteral("USERNAME"), QStringLiteral("Admin")));
        // The edit is left pending on IBDSUsers, so this window is the one with unsaved work when
        // the signal arrives.
        dm.users.IBDSUsers.edit();
        dm.users.IBDSUsers.setValue(QStringLiteral("SOYADI"), QStringLiteral("Sinyal"));
        // The answer is planned before the signal, so the question can be answered without the
        // test running in between.
        prompter.plan(Answer(answer));

        ::kill(::getpid(), SIGTERM);
        QTRY_VERIFY(!prompter.messages.isEmpty());
        QTRY_VERIFY(!widgets::TerminationCloser::inProgress());
        QCOMPARE(prompter.texts().first(),
                 QStringLiteral("Kullanıcı bilgileri değişti..! Çıkmadan önce en son bilgileri "
                                "keydetmek istiyor musunuz ?"));
        QVERIFY(!prompter.texts().contains(QStringLiteral("Programdan Çıkmak İstiyor musunuz ?")));
        // With Cancel both windows stay visible and the edit stays pending; with Yes or No both
        // are gone.
        QCOMPARE(main.isVisible(), programRuns);
        QCOMPARE(users.isVisible(), programRuns);
        QCOMPARE(dm.users.IBDSUsers.isEditing(), programRuns);
        // Read through dm's own connection: Sinyal only after Yes, otherwise an empty string,
        // which toString also gives for NULL.
        QCOMPARE(dm.IBDBParametre
                     .scalar(QStringLiteral("select SOYADI from USERS where USERNAME = 'Admin'"))
                     .toString(),
                 stored);
        // Cancel left the dataset editing, so it is put back to browse before dm is destroyed.
        if (programRuns) dm.users.IBDSUsers.cancel();
        widgets::setPrompter(nullptr);
    }
};

QTEST_MAIN(TstSonlandirma)
#include "tst_sonlandirma.moc"
