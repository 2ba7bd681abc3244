// Two workstations on one parameter database through the Firebird server.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "base/ProgramSettings.h"
#include "data/ParameterDatabase.h"
#include "data/TVeritabaniAyarlari.h"
#include "store/Dataset.h"
#include "store/FbError.h"

using namespace store;

// Opens several attachments through workstation(), which reads the server settings saved in
// initTestCase. Checks two editors on one row, a wrong password, the embedded engine on a file the
// server holds, and an attachment the server ends.
class TstServer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void secondWorkstationGetsLockConflict();
    void wrongPasswordIsRefused();
    void embeddedAttachWhileServerHoldsFile();
    void attachmentEndedByServerIsLostConnection();

private:
    std::unique_ptr<Database> workstation();
    QString dataFolder_;
    QTemporaryDir config_;
    // data_ is a pointer so it can be made in initTestCase from a /tmp template, where the
    // server's own user can reach it.
    std::unique_ptr<QTemporaryDir> data_;
};

void TstServer::initTestCase() {
    // Set before the settings below are saved, so the save and every later load use this run's
    // config_ folder.
    qputenv("DECLDESK_CONFIG_DIR", config_.path().toUtf8());
    // The server runs as user "firebird": the folder and the file must be open to it.
    data_ = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/decldesk-server-XXXXXX"));
    QVERIFY(data_->isValid());
    dataFolder_ = data_->path();
    // In Qt's permission flags each hex digit is one class: owner, user, group and other. Read is
    // 4, write 2 and execute 1, so 0x7777 opens the folder fully to everyone.
    QFile::setPermissions(dataFolder_, QFileDevice::Permissions(0x7777));
    ConnectionParams credentials;
    credentials.user = QStringLiteral("SYSDBA");
    parametre::create(dataFolder_, QStringLiteral("x"), credentials);
    const QString file = parametre::databasePath(dataFolder_);
    QFile::setPermissions(QFileInfo(file).absolutePath(), QFileDevice::Permissions(0x7777));
    // 0x6666 gives every class read and write on the database file.
    QFile::setPermissions(file, QFileDevice::Permissions(0x6666));

    // This workstation's settings: the server connection, as a user sets it in the dialog.
    shell::TVeritabaniAyarlari s(0, QStringLiteral("KRV_ZEZIZI"));
    s.setSecim(shell::TVeritabaniAyarlari::Sunucu);
    s.setServer(QStringLiteral("localhost"));
    s.setDataFolder(dataFolder_);
    s.setReportFolder(dataFolder_);
    s.save();

    // The server that answers must be the one this run started, never a stale one left by an
    // earlier run nor one that another run is about to stop.
    QFile pidFile(qEnvironmentVariable("DECLDESK_FB_STATE") + QStringLiteral("/firebird.pid"));
    if (!pidFile.open(QIODevice::ReadOnly))
        QFAIL(qPrintable(QStringLiteral("no server was started for this run (%1 is missing)")
                             .arg(pidFile.fileName())));
    // The pid file holds the started server's pid as text; surrounding whitespace is trimmed
    // before the number is read.
    const qint64 started = pidFile.readAll().trimmed().toLongLong();
    auto db = workstation();
    // MON$SERVER_PID of the current attachment is the pid of the process serving it. Comparing it
    // with the pid file ties the test to this run's server.
    const qint64 answering =
        db->scalar(QStringLiteral("SELECT MON$SERVER_PID FROM MON$ATTACHMENTS WHERE "
                                  "MON$ATTACHMENT_ID = CURRENT_CONNECTION"))
            .toLongLong();
    if (answering != started)
        QFAIL(qPrintable(QStringLiteral("the Firebird server answering on the port (pid %1) is "
                                        "not the one this run started (pid %2)")
                             .arg(answering)
                             .arg(started)));
}

std::unique_ptr<Database> TstServer::workstation() {
    shell::TVeritabaniAyarlari s(0, QStringLiteral("KRV_ZEZIZI"));
    // qFatal ends the whole run, because no workstation can attach without the saved settings.
    if (!s.load()) qFatal("settings were not saved");
    auto db = std::make_unique<Database>();
    db->attach(s.connectionParams());
    return db;
}

void TstServer::secondWorkstationGetsLockConflict() {
    auto first = workstation();
    auto second = workstation();
    const QString select = QStringLiteral("select * from MUKELLEF order by ID");
    // Both datasets use the same select, table and generator name on separate attachments; a posts
    // the new row first.
    Dataset a(*first, QStringLiteral("IBDSMukellef"), select, QStringLiteral("MUKELLEF"),
              QStringLiteral("GEN_MUKELLEF_ID"));
    a.open();
    a.append();
    a.setValue(QStringLiteral("KODU"), QStringLiteral("001"));
    a.setValue(QStringLiteral("UNVANI1"), QStringLiteral("Öztürk Gıda"));
    a.post();

    Dataset b(*second, QStringLiteral("IBDSMukellef"), select, QStringLiteral("MUKELLEF"),
              QStringLiteral("GEN_MUKELLEF_ID"));
    b.open();
    QCOMPARE(b.rowCount(), 1);  // the first workstation's post is visible at once

    // a now holds the row in an edit it has not posted, so b's change to the same row must fail on
    // the lock.
    a.setValue(QStringLiteral("UNVANI1"), QStringLiteral("Öztürk Gıda Ltd."));
    try {
        b.setValue(QStringLiteral("UNVANI1"), QStringLiteral("Başka Ünvan"));
        QFAIL("two workstations edited the same row at once");
    } catch (const FbError &e) {
        QVERIFY2(e.isLockConflict(), qPrintable(e.message()));
        QVERIFY(e.userText().startsWith(QStringLiteral("Bu kayıt şu anda başka bir kullanıcı")));
    }
    // The refused change leaves b browsing, not half in edit.
    QCOMPARE(b.state(), Dataset::State::Browse);
    a.post();

    // A third attachment sees a's second post, so that post was committed.
    auto observer = workstation();
    QCOMPARE(observer->scalar(QStringLiteral("select UNVANI1 from MUKELLEF where KODU = '001'"))
                 .toString(),
             QStringLiteral("Öztürk Gıda Ltd."));
    // Once the first has posted, the second edits the current figures.
    b.edit();
    // b's new edit shows the value a posted, not the one b read when it opened.
    QCOMPARE(b.text(QStringLiteral("UNVANI1")), QStringLiteral("Öztürk Gıda Ltd."));
    b.cancel();
}

void TstServer::wrongPasswordIsRefused() {
    shell::TVeritabaniAyarlari s(0, QStringLiteral("KRV_ZEZIZI"));
    QVERIFY(s.load());
    ConnectionParams p = s.connectionParams();
    // Only the password differs from the saved settings, so the refusal can only come from the
    // login.
    p.password = QStringLiteral("yanlis");
    Database db;
    try {
        db.attach(p);
        QFAIL("a wrong password was accepted");
    } catch (const FbError &e) {
        QVERIFY2(e.isLoginRejected(), qPrintable(e.message()));
        QVERIFY(e.userText().contains(QStringLiteral("kabul edilmedi")));
    }
    // A failed attach leaves the object unattached.
    QVERIFY(!db.isAttached());
}

void TstServer::embeddedAttachWhileServerHoldsFile() {
    auto server = workstation();
    ConnectionParams local;
    // The same file named by path alone, with no server in the name, which the test expects the
    // embedded engine to open.
    local.database = parametre::databasePath(dataFolder_);
    local.user = QStringLiteral("SYSDBA");
    Database db;
    try {
        db.attach(local);
        QFAIL("the embedded engine opened a file the server holds");
    } catch (const FbError &e) {
        QVERIFY2(e.isFileInUse(), qPrintable(e.message()));
        // The user text points to the Sunucu connection choice, the one the saved settings use.
        QVERIFY(e.userText().contains(QStringLiteral("\"Sunucu\" bağlantısını")));
    }
}

void TstServer::attachmentEndedByServerIsLostConnection() {
    auto victim = workstation();
    const QVariant id =
        victim->scalar(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"));
    auto admin = workstation();
    // Deleting its MON$ATTACHMENTS row makes the server end victim's attachment; victim only finds
    // out at its next statement.
    admin->execute(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = ?"), {id});
    try {
        victim->scalar(QStringLiteral("SELECT COUNT(*) FROM MUKELLEF"));
        QFAIL("an ended attachment still answered");
    } catch (const FbError &e) {
        QVERIFY2(e.isConnectionLost(), qPrintable(e.message()));
    }
    // A server that cannot be reached at all is no lost connection.
    ConnectionParams p = admin->params();
    // Uses the host/port:path form with port 1, where the test expects no server, so the attach
    // never connects at all.
    p.database = QStringLiteral("127.0.0.1/1:") + parametre::databasePath(dataFolder_);
    Database none;
    try {
        none.attach(p);
        QFAIL("attached through a port nobody serves");
    } catch (const FbError &e) {
        QVERIFY2(e.hasCode(335544722) && !e.isConnectionLost(), qPrintable(e.message()));
    }
}

QTEST_GUILESS_MAIN(TstServer)
#include "tst_server.moc"
