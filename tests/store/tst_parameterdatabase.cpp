// Creating the parameter database, refusing bad targets, and bringing an older one up to date.

#include <signal.h>
#include <unistd.h>
#include <QProcess>
#include <QtTest>

#include "ChildProcess.h"
#include "TestDatabase.h"
#include "data/ParameterDatabase.h"
#include "store/FbError.h"
#include "store/PasswordHash.h"
#include "store/Statement.h"

using namespace store;
using testsupport::TestDatabase;

// Tests parametre::create, both called directly and through the command-line tool, including its
// behaviour under SIGTERM, SIGINT and SIGKILL. Also tests parametre::upgrade on databases that
// have had objects of the current schema removed.
class TstParameterDatabase : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void createdDatabase();
    void createRefuses_data();
    void createRefuses();
    void cliCreate_data();
    void cliCreate();
    void killedCreateLeavesNothingInTheWay();
    void signalStopsCreate_data();
    void signalStopsCreate();
    void upgradeAddsMissingObjectsOnce();
    void upgradeDoesNotRepairHalfObjects();
    void upgradeAddsDeclarationIndexes();
    void upgradeAddsDeclarationPrintOuts();
    void upgradeHashesClearPasswords();

private:
    static QStringList tables(Database &db);
};

// Lists user relations (system flag 0) in name order. RDB$RELATION_NAME is a padded CHAR, so it is
// trimmed before the names are compared with plain strings.
QStringList TstParameterDatabase::tables(Database &db) {
    Statement st(db, QStringLiteral("select trim(RDB$RELATION_NAME) from RDB$RELATIONS "
                                    "where RDB$SYSTEM_FLAG = 0 order by 1"));
    st.open();
    QStringList out;
    while (st.next())
        out << st.value(0).toString();
    return out;
}

void TstParameterDatabase::createdDatabase() {
    TestDatabase tdb;
    auto db = tdb.attach();
    // 59 user tables and 59 primary keys outside the RDB$, MON$ and SEC$ prefixes mean every user
    // table has one.
    QCOMPARE(tables(*db).size(), 59);
    QCOMPARE(
        db->scalar(QStringLiteral("select count(*) from RDB$GENERATORS where RDB$SYSTEM_FLAG = 0"))
            .toInt(),
        58);
    QVERIFY(
        db
            ->scalar(QStringLiteral(
                "select count(*) from RDB$GENERATORS where RDB$GENERATOR_NAME = 'GEN_ODEMELER_ID'"))
            .toInt() == 1);
    QCOMPARE(
        db
            ->scalar(QStringLiteral(
                "select count(*) from RDB$RELATION_CONSTRAINTS where RDB$CONSTRAINT_TYPE = "
                "'PRIMARY KEY' and RDB$RELATION_NAME not starting 'RDB$' and RDB$RELATION_NAME not "
                "starting 'MON$' and RDB$RELATION_NAME not starting 'SEC$'"))
            .toInt(),
        59);
    // The character set and page size are read back from the catalogue and the monitoring table,
    // so they are the values the file was really made with.
    QCOMPARE(db->scalar(QStringLiteral("select trim(RDB$CHARACTER_SET_NAME) from RDB$DATABASE"))
                 .toString(),
             QStringLiteral("WIN1254"));
    QCOMPARE(db->scalar(QStringLiteral("select MON$PAGE_SIZE from MON$DATABASE")).toInt(), 8192);

    // Admin exists with a hash of the given password, never the password itself.
    const QString stored =
        db->scalar(QStringLiteral("select PASSW from USERS where USERNAME = 'Admin'")).toString();
    // isHash shows a hash was stored, and matching the known password shows it is that password's
    // hash.
    QVERIFY(password::isHash(stored));
    QVERIFY(password::matches(QString::fromUtf8(TestDatabase::kAdminPassword), stored));
    QVERIFY(!password::matches(QStringLiteral("gizli-şifre1"), stored));  // case matters
    QCOMPARE(db->scalar(QStringLiteral("select count(*) from USERS")).toInt(), 1);

    // The catalogue of linkable fields.
    QCOMPARE(db->scalar(QStringLiteral("select count(*) from MUHKODLARI")).toInt(), 116);
    QCOMPARE(
        db->scalar(QStringLiteral("select count(distinct BEYANNAME_TUR) from MUHKODLARI")).toInt(),
        5);
    // The Turkish section and field names are bound as parameters, so no quoting is involved and
    // the non-ASCII text must survive the round trip through WIN1254.
    QCOMPARE(db->scalar(QStringLiteral("select count(*) from MUHKODLARI where BEYANNAME_TUR = "
                                       "'KGECICI' and BOLUM = ? and ALAN = ?"),
                        {QStringLiteral("GELİR TABLOSU->I. Olağan Dışı Gelir ve Karlar"),
                         QStringLiteral("2. Diğer Olağandışı Gelir ve Karlar")})
                 .toInt(),
             1);
}

// Each kind sets up one bad target, and the message is checked by its prefix. The unwritable case
// is dropped when running as root, since root writes despite read-only permissions.
void TstParameterDatabase::createRefuses_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing folder") << "missing"
                                    << "Veri klasörü bulunamadı";
    QTest::newRow("file, not a folder") << "file"
                                        << "Veri klasörü bir klasör değil";
    QTest::newRow("existing database") << "existing"
                                       << "Veritabanı dosyası zaten var, üzerine yazılmaz";
    QTest::newRow("empty name") << "empty"
                                << "Veri klasörü belirtilmedi";
    QTest::newRow("empty Admin password") << "nopassword"
                                          << "Admin kullanıcısının şifresi boş bırakılamaz";
    if (::geteuid() != 0)
        QTest::newRow("unwritable folder") << "readonly"
                                           << "Veri klasörüne yazılamıyor";
}

// Each kind prepares Data under a fresh temporary directory. Then create must throw an FbError
// whose message starts with the row's text.
void TstParameterDatabase::createRefuses() {
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QString folder = dir.filePath(QStringLiteral("Data"));
    QByteArray before;
    if (kind == u"file") {
        QFile f(folder);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
    } else if (kind == u"existing") {
        // Puts a file that is not a database at the database path, so its bytes can be checked
        // afterwards.
        QDir().mkpath(folder + QStringLiteral("/PARAMETRELER"));
        QFile f(parametre::databasePath(folder));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("an older database");
        f.close();
        before = "an older database";
    } else if (kind == u"empty") {
        folder.clear();
    } else if (kind == u"readonly") {
        QDir().mkpath(folder);
        // The owner may read and enter the folder but not write to it.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    } else if (kind == u"nopassword") {
        // The folder exists, so only the empty password is wrong.
        QDir().mkpath(folder);
    }
    ConnectionParams credentials;
    credentials.user = QStringLiteral("SYSDBA");
    try {
        // Every kind except nopassword passes the password x, so the target is the only thing to
        // refuse.
        parametre::create(folder, kind == u"nopassword" ? QString() : QStringLiteral("x"),
                          credentials);
        QFAIL("created a database where it must not");
    } catch (const FbError &e) {
        QVERIFY2(e.message().startsWith(message), qPrintable(e.message()));
    }
    // before is set only for existing. Identical bytes show that create refused without touching
    // the file.
    if (!before.isEmpty()) {
        QFile f(parametre::databasePath(folder));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }
    // Not even the PARAMETRELER subfolder may exist afterwards: the empty password is refused
    // before anything is made.
    if (kind == u"nopassword") QVERIFY(!QDir(folder + QStringLiteral("/PARAMETRELER")).exists());
}

// input goes to the tool's standard input, which is then closed. Rows without --admin-password
// make the tool ask for the password on that input.
void TstParameterDatabase::cliCreate_data() {
    QTest::addColumn<QStringList>("extraArgs");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");
    QTest::newRow("password option")
        << QStringList{QStringLiteral("--admin-password"), QStringLiteral("s1")} << QByteArray()
        << 0 << "Veritabanı oluşturuldu";
    QTest::newRow("asked twice") << QStringList{} << QByteArray("s2\ns2\n") << 0
                                 << "Veritabanı oluşturuldu";
    QTest::newRow("asked, differing")
        << QStringList{} << QByteArray("s2\ns3\n") << 1 << "Şifreler aynı değil";
    // No terminal and nothing to read: no Admin without a password.
    QTest::newRow("input at its end")
        << QStringList{} << QByteArray() << 1 << "Admin kullanıcısının şifresi boş bırakılamaz";
    QTest::newRow("asked, nothing typed") << QStringList{} << QByteArray("\n\n") << 1
                                          << "Admin kullanıcısının şifresi boş bırakılamaz";
    // An option that is given but empty is refused like an empty answer.
    QTest::newRow("empty option") << QStringList{QStringLiteral("--admin-password"), QString()}
                                  << QByteArray() << 1
                                  << "Admin kullanıcısının şifresi boş bırakılamaz";
}

// Runs the tool with the row's arguments and input. It always passes a report folder inside the
// temporary directory.
void TstParameterDatabase::cliCreate() {
    QFETCH(QStringList, extraArgs);
    QFETCH(QByteArray, input);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QTemporaryDir dir;
    QProcess cli;
    cli.start(
        qEnvironmentVariable("DECLDESK_CLI"),
        QStringList{QStringLiteral("create-database"), dir.path()} + extraArgs +
            QStringList{QStringLiteral("--report-folder"), dir.filePath(QStringLiteral("Rapor"))});
    // Closing stdin after the write gives the tool its whole answer and then the end of input, so
    // a prompt never waits forever.
    cli.write(input);
    cli.closeWriteChannel();
    QVERIFY(cli.waitForFinished(60000));
    // Both streams are joined because the expected text may come on either one.
    const QString all = QString::fromUtf8(cli.readAllStandardOutput() + cli.readAllStandardError());
    QCOMPARE(cli.exitCode(), exitCode);
    QVERIFY2(all.contains(output), qPrintable(all));
    // The database file exists exactly when the exit code is 0.
    QCOMPARE(QFile::exists(parametre::databasePath(dir.path())), exitCode == 0);
    if (exitCode != 0) return;
    // A second run never overwrites the database.
    const QDateTime made = QFileInfo(parametre::databasePath(dir.path())).lastModified();
    // The second run supplies a password, so it does not stop at a prompt, yet it must still exit
    // 1 with zaten var on standard error.
    cli.start(qEnvironmentVariable("DECLDESK_CLI"),
              {QStringLiteral("create-database"), dir.path(), QStringLiteral("--admin-password"),
               QStringLiteral("z")});
    QVERIFY(cli.waitForFinished(60000));
    QCOMPARE(cli.exitCode(), 1);
    QVERIFY(QString::fromUtf8(cli.readAllStandardError()).contains(QStringLiteral("zaten var")));
    QCOMPARE(QFileInfo(parametre::databasePath(dir.path())).lastModified(), made);
}

// A create killed half-way leaves no database under the final name: a later create, upgrade or
// start-up finds nothing in its way, and the next create clears what the killed one left.
void TstParameterDatabase::killedCreateLeavesNothingInTheWay() {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("PARAMETRELER"));
    // Lists files named PARAMETRELER.GDB.<suffix> next to the final name; one of these exists
    // while a create is building.
    const auto building = [&] {
        return QDir(folder).entryList({QStringLiteral("PARAMETRELER.GDB.*")}, QDir::Files);
    };
    {
        // The killed create keeps a lock table of its own: killed while holding the engine's
        // lock-table mutex, it could leave the next process waiting on it, which is the
        // engine's matter and not what is tested here.
        QTemporaryDir lockFolder;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("FIREBIRD_LOCK"), lockFolder.path());
        QProcess victim;
        victim.setProcessEnvironment(env);
        victim.start(qEnvironmentVariable("DECLDESK_CLI"),
                     {QStringLiteral("create-database"), dir.path(),
                      QStringLiteral("--admin-password"), QStringLiteral("s1"),
                      QStringLiteral("--report-folder"), dir.filePath(QStringLiteral("Rapor"))});
        QVERIFY(victim.waitForStarted());
        // Killed as soon as the database file is being written.
        QVERIFY(QTest::qWaitFor([&] { return !building().isEmpty(); }, 60000));
        // SIGKILL cannot be caught, so none of the create's own cleanup runs. CrashExit confirms
        // that the kill ended it, not a normal finish.
        QVERIFY2(testsupport::signalChild(victim, SIGKILL),
                 "the create ended before it was killed");
        QVERIFY(victim.waitForFinished(60000));
        QCOMPARE(victim.exitStatus(), QProcess::CrashExit);
    }
    // The kill leaves nothing under the final name and exactly one building file.
    QVERIFY(!QFile::exists(parametre::databasePath(dir.path())));
    QCOMPARE(building().size(), 1);

    QProcess cli;
    // Upgrade finds no database rather than a broken one...
    cli.start(qEnvironmentVariable("DECLDESK_CLI"),
              {QStringLiteral("upgrade-database"), dir.path()});
    QVERIFY(cli.waitForFinished(60000));
    QCOMPARE(cli.exitCode(), 1);
    // bulunamadı on standard error shows that upgrade saw no database, not a broken one.
    QVERIFY(QString::fromUtf8(cli.readAllStandardError()).contains(QStringLiteral("bulunamadı")));
    // ...and a new create makes a whole one and removes the remains.
    cli.start(qEnvironmentVariable("DECLDESK_CLI"),
              {QStringLiteral("create-database"), dir.path(), QStringLiteral("--admin-password"),
               QStringLiteral("s2"), QStringLiteral("--report-folder"),
               dir.filePath(QStringLiteral("Rapor"))});
    QVERIFY(cli.waitForFinished(60000));
    QCOMPARE(cli.exitCode(), 0);
    // The new create has removed the building file left by the killed run.
    QCOMPARE(building(), QStringList());
    cli.start(qEnvironmentVariable("DECLDESK_CLI"),
              {QStringLiteral("upgrade-database"), dir.path()});
    QVERIFY(cli.waitForFinished(60000));
    QCOMPARE(cli.exitCode(), 0);
    Database db;
    ConnectionParams params;
    params.database = parametre::databasePath(dir.path());
    params.user = QStringLiteral("SYSDBA");
    db.attach(params);
    // Admin's hash matches s2, the second create's password, so the file is the new database and
    // not what the killed run wrote.
    QVERIFY(password::matches(
        QStringLiteral("s2"),
        db.scalar(QStringLiteral("select PASSW from USERS where USERNAME = 'Admin'")).toString()));
}

// Rows with atPrompt leave out --admin-password, so the tool stops to ask for it.
void TstParameterDatabase::signalStopsCreate_data() {
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("atPrompt");  // else while the database is being built
    QTest::newRow("SIGTERM while building") << int(SIGTERM) << false;
    QTest::newRow("SIGINT while building") << int(SIGINT) << false;
    QTest::newRow("SIGINT at the password prompt") << int(SIGINT) << true;
}

// SIGTERM and SIGINT stop the command where it is (the client library's own handlers would
// keep it running with a dead connection): nothing half-built stays, the exit code tells.
void TstParameterDatabase::signalStopsCreate() {
    QFETCH(int, signal);
    QFETCH(bool, atPrompt);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("PARAMETRELER"));
    const auto building = [&] {
        return QDir(folder).entryList({QStringLiteral("PARAMETRELER.GDB.*")}, QDir::Files);
    };
    QProcess cli;
    QStringList args{QStringLiteral("create-database"), dir.path(),
                     QStringLiteral("--report-folder"), dir.filePath(QStringLiteral("Rapor"))};
    if (!atPrompt) args << QStringLiteral("--admin-password") << QStringLiteral("s1");
    cli.start(qEnvironmentVariable("DECLDESK_CLI"), args);
    QVERIFY(cli.waitForStarted());
    QByteArray err;
    if (atPrompt) {
        // Standard input stays open: the command waits for the password.
        QVERIFY(QTest::qWaitFor(
            [&] {
                // Standard error is collected across polls, because each readAllStandardError
                // returns only what arrived since the last read. The read after exit adds the
                // rest.
                err += cli.readAllStandardError();
                return err.contains("Admin kullanıcısının şifresi");
            },
            60000));
    } else {
        // The signal comes while a building file exists, so the database is half made.
        QVERIFY(QTest::qWaitFor([&] { return !building().isEmpty(); }, 60000));
    }
    // The signal is sent only once the tool catches it; the default action would end the tool with
    // CrashExit.
    QVERIFY(testsupport::catchesSignal(cli.processId(), signal));
    QVERIFY2(testsupport::signalChild(cli, signal), "the create ended before the signal");
    QVERIFY(cli.waitForFinished(60000));
    err += cli.readAllStandardError();
    QCOMPARE(cli.exitStatus(), QProcess::NormalExit);
    // The exit code is 128 plus the signal number: SIGINT 2 gives 130, and SIGTERM 15 gives 143 on
    // Linux.
    QCOMPARE(cli.exitCode(), 128 + signal);
    QVERIFY2(QString::fromUtf8(err).contains(
                 QStringLiteral("İşlem durduruldu (%1)")
                     .arg(QLatin1String(signal == SIGTERM ? "SIGTERM" : "SIGINT"))),
             err.constData());
    // Neither the final file nor a building file may stay, whether the tool was at the prompt or
    // building.
    QVERIFY(!QFile::exists(parametre::databasePath(dir.path())));
    QCOMPARE(building(), QStringList());
}

void TstParameterDatabase::upgradeAddsMissingObjectsOnce() {
    TestDatabase tdb;
    {
        // Make it look like a database delivered before those objects existed.
        auto db = tdb.attach();
        // All eight KGECICI_GENEL columns go in one ALTER, and the upgrade must bring each of them
        // back.
        for (const char *ddl : {"DROP TABLE MUHTASAR_EK_GYETMISSEKIZ",
                                "DROP GENERATOR GEN_MUHTASAR_EK_GYETMISSEKIZ_ID",
                                "ALTER TABLE KGECICI_GENEL DROP KVK32A_GV_MATRAH, DROP "
                                "KVK32A_GV_ORAN, DROP KVK4M_GV_MATRAH, "
                                "DROP KVK4M_GV_ORAN, DROP KVK5M_GV_MATRAH, DROP KVK5M_GV_ORAN, "
                                "DROP GENELORAN_GV_MATRAH, "
                                "DROP GNLORNTABI_GV_ORAN",
                                "ALTER TABLE KDV2_MUKELLEFLER DROP VRGTABIMATRAH"}) {
            db->execute(QString::fromLatin1(ddl));
        }
    }
    auto db = tdb.attach();
    // upgrade returns the text of what it ran. For these drops that is six statements, with the
    // table's creation first.
    const QStringList done = parametre::upgrade(*db);
    QCOMPARE(done.size(), 6);
    QVERIFY(done[0].startsWith(QStringLiteral("CREATE TABLE MUHTASAR_EK_GYETMISSEKIZ")));
    QVERIFY(db->tableExists(QStringLiteral("MUHTASAR_EK_GYETMISSEKIZ")));
    // The recreated generator starts again, so its first next value is 1.
    QCOMPARE(db->nextGeneratorValue(QStringLiteral("GEN_MUHTASAR_EK_GYETMISSEKIZ_ID")), 1);
    const QStringList kgecici = db->columnsOf(QStringLiteral("KGECICI_GENEL"));
    for (const char *c :
         {"KVK32A_GV_MATRAH", "KVK32A_GV_ORAN", "KVK4M_GV_MATRAH", "KVK4M_GV_ORAN",
          "KVK5M_GV_MATRAH", "KVK5M_GV_ORAN", "GENELORAN_GV_MATRAH", "GNLORNTABI_GV_ORAN"})
        QVERIFY2(kgecici.contains(QString::fromLatin1(c)), c);
    QVERIFY(db->columnsOf(QStringLiteral("KDV2_MUKELLEFLER"))
                .contains(QStringLiteral("VRGTABIMATRAH")));

    // Declared defaults: 0 and 20 for the new rates, none for the KDV2 base.
    db->execute(QStringLiteral("INSERT INTO KGECICI_GENEL (ID) VALUES (1)"));
    db->execute(QStringLiteral("INSERT INTO KDV2_MUKELLEFLER (ID) VALUES (1)"));
    QCOMPARE(db->scalar(QStringLiteral("select KVK5M_GV_ORAN from KGECICI_GENEL")).toDouble(), 0.0);
    QCOMPARE(db->scalar(QStringLiteral("select GNLORNTABI_GV_ORAN from KGECICI_GENEL")).toDouble(),
             20.0);
    QVERIFY(db->scalar(QStringLiteral("select VRGTABIMATRAH from KDV2_MUKELLEFLER")).isNull());
    // After detaching, a fresh attachment sees the upgraded objects, so the changes were
    // committed; the upgrade then finds nothing left to add.
    db->detach();

    // A second start executes no DDL.
    auto again = tdb.attach();
    QCOMPARE(parametre::upgrade(*again), QStringList());
}

void TstParameterDatabase::upgradeDoesNotRepairHalfObjects() {
    TestDatabase tdb;
    {
        auto db = tdb.attach();
        // Only the generator and one of the eight columns are removed.
        db->execute(QStringLiteral("DROP GENERATOR GEN_MUHTASAR_EK_GYETMISSEKIZ_ID"));
        db->execute(QStringLiteral("ALTER TABLE KGECICI_GENEL DROP KVK5M_GV_ORAN"));
    }
    auto db = tdb.attach();
    // Each step tests one object only: the table and KVK32A_GV_MATRAH exist, so nothing runs.
    QCOMPARE(parametre::upgrade(*db), QStringList());
    // The dropped column stays missing after the upgrade.
    QVERIFY(
        !db->columnsOf(QStringLiteral("KGECICI_GENEL")).contains(QStringLiteral("KVK5M_GV_ORAN")));
}

void TstParameterDatabase::upgradeAddsDeclarationIndexes() {
    TestDatabase tdb;
    {
        auto db = tdb.attach();
        for (const char *ddl :
             {"DROP INDEX IX_KDV1_TEVKIFAT_BEY_ID", "DROP INDEX IX_KDV1_GENEL_MUKELLEFID"}) {
            db->execute(QString::fromLatin1(ddl));
        }
    }
    auto db = tdb.attach();
    // Both indexes come back in the order upgrade checks them, not the order they were dropped.
    QCOMPARE(
        parametre::upgrade(*db),
        (QStringList{
            QStringLiteral("CREATE INDEX IX_KDV1_GENEL_MUKELLEFID ON KDV1_GENEL (MUKELLEFID)"),
            QStringLiteral("CREATE INDEX IX_KDV1_TEVKIFAT_BEY_ID ON KDV1_TEVKIFAT (BEY_ID)")}));
    // A second call on the same attachment runs nothing.
    QCOMPARE(parametre::upgrade(*db), QStringList());
}

// A database made before a kind's print-out came gets its catalogue row; the office's own
// changes to the other groups stay as they are.
void TstParameterDatabase::upgradeAddsDeclarationPrintOuts() {
    TestDatabase tdb;
    auto db = tdb.attach();
    db->execute(
        QStringLiteral("DELETE FROM RAPOR WHERE DOSYAADI IN ('KDV1_Beyannamesi.fr3', "
                       "'KDV2_Beyannamesi.fr3', 'VergiLevhasi.fr3')"));
    // The two declaration print-outs come back as one reported INSERT. VergiLevhasi.fr3 stays
    // deleted, as its count of 0 shows.
    QCOMPARE(parametre::upgrade(*db),
             QStringList{
                 QStringLiteral("INSERT INTO RAPOR (KDV1_Beyannamesi.fr3, KDV2_Beyannamesi.fr3)")});
    QCOMPARE(db->scalar(QStringLiteral("SELECT RAPORADI || '/' || GRUBU FROM RAPOR "
                                       "WHERE DOSYAADI = 'KDV2_Beyannamesi.fr3'"))
                 .toString(),
             QStringLiteral("KDV 2 Beyannamesi/Beyanname Raporları"));
    QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM RAPOR WHERE DOSYAADI = "
                                       "'VergiLevhasi.fr3'"))
                 .toInt(),
             0);
    QCOMPARE(parametre::upgrade(*db), QStringList());
}

// Clear passwords of older versions are hashed by the upgrade, not left until each user logs
// in; each user logs in with the same password as before.
void TstParameterDatabase::upgradeHashesClearPasswords() {
    TestDatabase tdb;
    auto db = tdb.attach();
    // clear is what is stored before the upgrade, and typed is what the user enters afterwards.
    // Row 102 holds a NULL password and row 103 an empty one; both then log in with nothing typed.
    const struct {
        int id;
        QVariant clear;
        QString typed;
    } users[] = {{101, QStringLiteral("ayşe1"), QStringLiteral("ayşe1")},
                 {102, QString(), QString()},  // a null password logged in with nothing typed
                 {103, QStringLiteral(""), QString()}};
    for (const auto &u : users)
        db->execute(QStringLiteral("insert into USERS (ID, USERNAME, PASSW) values (?, ?, ?)"),
                    {u.id, QStringLiteral("u%1").arg(u.id), u.clear});
    const QString admin =
        db->scalar(QStringLiteral("select PASSW from USERS where USERNAME = 'Admin'")).toString();
    // One UPDATE covers all three clear rows; Admin, already hashed, is not among the IDs.
    QCOMPARE(parametre::upgrade(*db),
             QStringList{QStringLiteral(
                 "UPDATE USERS SET PASSW = <Argon2id özeti> WHERE ID IN (101, 102, 103)")});
    for (const auto &u : users) {
        const QString stored =
            db->scalar(QStringLiteral("select PASSW from USERS where ID = ?"), {u.id}).toString();
        QVERIFY2(password::isHash(stored), qPrintable(stored));
        QVERIFY(password::matches(u.typed, stored));
        // A different password must fail against each new hash.
        QVERIFY(!password::matches(QStringLiteral("başka"), stored));
    }
    // Hashes are left alone.
    QCOMPARE(db->scalar(QStringLiteral("select PASSW from USERS where USERNAME = 'Admin'")),
             QVariant(admin));
    // Once nothing is left in clear, a second upgrade runs nothing.
    QCOMPARE(parametre::upgrade(*db), QStringList());
}

QTEST_GUILESS_MAIN(TstParameterDatabase)
#include "tst_parameterdatabase.moc"
