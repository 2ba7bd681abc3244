// What a user reads when the database refuses: a Turkish lead for the common errors, caused
// here for real, followed by the database's own text.

#include <QtTest>

#include "TestDatabase.h"
#include "store/FbError.h"

// Each row causes one real failure in the engine. The text meant for the user must start with the
// row's Turkish lead and end with the engine's own message.
class TstFbError : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void turkishLead_data();
    void turkishLead();

private:
    // tdb_ owns the test database, and db_ is one attachment to it that all rows share. dir_ holds
    // the file that is not a database.
    std::unique_ptr<testsupport::TestDatabase> tdb_;
    std::unique_ptr<store::Database> db_;
    QTemporaryDir dir_;
};

void TstFbError::initTestCase() {
    tdb_ = std::make_unique<testsupport::TestDatabase>();
    db_ = tdb_->attach();
    // Row ID 1 is inserted once, so the duplicate-key row has a key to collide with.
    db_->execute(QStringLiteral("insert into MUSAVIR (ID, KODU) values (1, 'A')"));
    QFile junk(dir_.filePath(QStringLiteral("notes.gdb")));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    // An existing file that is not a database, so attaching it fails differently from yok.gdb,
    // which is never created.
    junk.write(QByteArray(16384, 'x'));
}

void TstFbError::turkishLead_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("lead");
    QTest::newRow("missing file") << "attach missing"
                                  << "Veritabanı dosyası açılamadı";
    QTest::newRow("not a database") << "attach junk"
                                    << "Seçilen dosya bir Firebird veritabanı değil";
    QTest::newRow("unknown table") << "select * from YOK_BOYLE"
                                   << "SQL cümlesindeki tablo";
    QTest::newRow("unknown column") << "select YOK from MUSAVIR"
                                    << "SQL cümlesindeki alan adı";
    QTest::newRow("syntax") << "selec * from MUSAVIR"
                            << "SQL cümlesinde hata var";
    QTest::newRow("duplicate key") << "insert into MUSAVIR (ID, KODU) values (1, 'B')"
                                   << "Aynı anahtar değerine";
    QTest::newRow("too long") << "update MUSAVIR set KODU = 'ABCDEFGHIJKLMNOP'"
                              << "Değer alanına sığmıyor";
    QTest::newRow("null key") << "insert into MUSAVIR (KODU) values ('C')"
                              << "Bir alanın değeri";
}

void TstFbError::turkishLead() {
    QFETCH(QString, what);
    QFETCH(QString, lead);
    try {
        if (what.startsWith(u"attach")) {
            store::ConnectionParams p = tdb_->params();
            // Attach rows keep the test database's credentials and change only the file, so the
            // failure comes from the file and not from the login.
            p.database = dir_.filePath(what.endsWith(u"junk") ? QStringLiteral("notes.gdb")
                                                              : QStringLiteral("yok.gdb"));
            store::Database other;
            other.attach(p);
        } else {
            db_->execute(what);
        }
        // Reached only if nothing threw; every row must be refused.
        QFAIL("the database took it");
    } catch (const store::FbError &e) {
        QVERIFY2(e.userText().startsWith(lead), qPrintable(e.userText()));
        // The database's own text follows for whoever needs the details.
        QVERIFY(e.userText().endsWith(e.message()));
    }
}

QTEST_GUILESS_MAIN(TstFbError)
#include "tst_fberror.moc"
