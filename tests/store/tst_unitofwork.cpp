// How the store saves: handlers scoped to their owners, one unit of work per save, values checked
// where they enter the store, the model's contract with views, and the texts and paths that
// cross to the database.

#include <QAbstractItemModelTester>
#include <QProcess>
#include <QtTest>
#include <memory>

#include "TestDatabase.h"
#include "base/Numbers.h"
#include "store/Dataset.h"
#include "store/DatasetModel.h"
#include "store/FbError.h"
#include "store/Statement.h"
#include "store/UnitOfWork.h"

using namespace store;
using base::Decimal;
using testsupport::TestDatabase;

namespace {

// Splices the optional where clause in front of "order by ID"; with no clause the query selects
// all of MUSAVIR. The result is returned as a unique_ptr so a test can destroy the dataset before
// the owners of its handlers.
std::unique_ptr<Dataset> musavirler(Database &db, const QString &where = {}) {
    return std::make_unique<Dataset>(
        db, QStringLiteral("IBDSMusavir"),
        QStringLiteral("select * from MUSAVIR %1 order by ID").arg(where), QStringLiteral("MUSAVIR"),
        QStringLiteral("GEN_MUSAVIR_ID"));
}

}  // namespace

// Tests share db_ as the program's own attachment and open further attachments to watch from
// outside.
class TstUnitOfWork : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void handlersDieWithTheirOwner();
    void handlersChangedWhileFiring();
    void valuesCheckedAtTheBoundary_data();
    void valuesCheckedAtTheBoundary();
    void parametersChecked_data();
    void parametersChecked();
    void numericTravelsExactly();
    void oldestSnapshotMovesOn();
    void ruleUpdatesTheRowBeingPosted();
    void failedHandlerKeepsEditAndLock();
    void commandSavesAllOrNothing();
    void innerUnitUndoesOnlyItsPart();
    void transactionWithoutCommitRollsBack();
    void modelAnnouncesChangesFirst();
    void serverTextsDecodeAsWin1254();
    void turkishPathUnderAnyLocale();

private:
    std::unique_ptr<TestDatabase> tdb_;
    // The one attachment most tests post through. Other attachments from tdb_ are opened only to
    // observe or to compete for locks.
    std::unique_ptr<Database> db_;
};

// SAYILAR gets one column per numeric type plus a text column, with its own generator for keys.
// TEKIL's text primary key is there to provoke a duplicate-key message in
// serverTextsDecodeAsWin1254.
void TstUnitOfWork::initTestCase() {
    tdb_ = std::make_unique<TestDatabase>();
    db_ = tdb_->attach();
    // A table of our own with each kind of number, and one with a unique Turkish text.
    db_->execute(QStringLiteral(
        "CREATE TABLE SAYILAR (ID INTEGER NOT NULL PRIMARY KEY, N NUMERIC(18,2), I INTEGER, "
        "S SMALLINT, D DOUBLE PRECISION, K VARCHAR(20))"));
    db_->execute(QStringLiteral("CREATE GENERATOR GEN_SAYILAR_ID"));
    db_->execute(QStringLiteral("CREATE TABLE TEKIL (A VARCHAR(20) NOT NULL PRIMARY KEY)"));
}

// A handler belongs to the QObject passed to add(). When that object is destroyed the handler is
// removed, so size() goes from 2 to 1 and only the rules handler sees the change to KODU.
void TstUnitOfWork::handlersDieWithTheirOwner() {
    auto ds = musavirler(*db_);
    ds->open();
    QStringList calls;
    auto window = std::make_unique<QObject>();
    QObject rules;
    ds->events().fieldChanged.add(window.get(), [&](Dataset &, const QString &f) {
        calls << QStringLiteral("window ") + f;
    });
    ds->events().fieldChanged.add(&rules, [&](Dataset &, const QString &f) {
        calls << QStringLiteral("rules ") + f;
    });
    QCOMPARE(ds->events().fieldChanged.size(), 2);
    window.reset();  // the window closes
    QCOMPARE(ds->events().fieldChanged.size(), 1);
    ds->append();
    ds->setValue(QStringLiteral("KODU"), QStringLiteral("H1"));
    QCOMPARE(calls, QStringList{QStringLiteral("rules KODU")});
    ds->cancel();
    // A dataset that owns handlers itself, or goes before their owner, leaves nothing behind.
    ds->events().afterOpen.add(ds.get(), [](Dataset &) {});
    auto outliving = std::make_unique<QObject>();
    ds->events().afterOpen.add(outliving.get(), [](Dataset &) {});
    // Destroying the dataset first, and only then the object that still owns one of its handlers,
    // must not touch the dataset that is already gone.
    ds.reset();
    outliving.reset();
}

// Changes made to the handler list while it is firing take effect as follows. A handler removed
// before its turn does not run, and a handler added during the firing waits for the next one. The
// first append therefore logs only "first".
void TstUnitOfWork::handlersChangedWhileFiring() {
    auto ds = musavirler(*db_);
    ds->open();
    QStringList calls;
    auto first = std::make_unique<QObject>();
    auto second = std::make_unique<QObject>();
    QObject late;
    ds->events().afterInsert.add(first.get(), [&](Dataset &) {
        calls << QStringLiteral("first");
        second.reset();  // removes a handler that has not run yet
        ds->events().afterInsert.add(&late, [&](Dataset &) { calls << QStringLiteral("late"); });
    });
    ds->events().afterInsert.add(second.get(), [&](Dataset &) { calls << QStringLiteral("second"); });
    ds->append();
    QCOMPARE(calls, QStringList{QStringLiteral("first")});
    ds->cancel();
    first.reset();  // a handler may also remove its own owner's entries next time
    ds->append();
    // On the second append, first's handler is gone and the late one, added during the previous
    // firing, runs. The log grows by exactly "late".
    QCOMPARE(calls, (QStringList{QStringLiteral("first"), QStringLiteral("late")}));
    ds->cancel();
}

void TstUnitOfWork::valuesCheckedAtTheBoundary_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("stored");  // invalid: refused
    const QVariant refused;
    QTest::newRow("integer too large") << "I" << QVariant(99999999999LL) << refused;
    // A fraction given for an integer column is refused rather than rounded.
    QTest::newRow("fraction into integer") << "I" << QVariant(QStringLiteral("12,5")) << refused;
    QTest::newRow("typed integer too large")
        << "I" << QVariant(QStringLiteral("40000000000")) << refused;
    // 2147483648.0 is one more than the largest 32-bit integer.
    QTest::newRow("just beyond integer") << "I" << QVariant(2147483648.0) << refused;
    QTest::newRow("largest integer") << "I" << QVariant(2147483647) << QVariant(2147483647);
    QTest::newRow("smallest integer, grouped")
        << "I" << QVariant(QStringLiteral("-2.147.483.648")) << QVariant(-2147483647 - 1);
    QTest::newRow("whole double into integer") << "I" << QVariant(12.0) << QVariant(12);
    // 32768 is one more than the largest SMALLINT.
    QTest::newRow("smallint too large") << "S" << QVariant(32768) << refused;
    QTest::newRow("smallint smallest") << "S" << QVariant(QStringLiteral("-32768"))
                                       << QVariant(-32768);
    // A Decimal here is an unscaled integer with a scale. 123456789012345678 with scale 2 is the
    // typed text, exactly, in NUMERIC(18,2).
    QTest::newRow("numeric typed exactly")
        << "N" << QVariant(QStringLiteral("1.234.567.890.123.456,78"))
        << QVariant::fromValue(Decimal{123456789012345678LL, 2});
    // The nearest double to 0.285 lies just below it, so rounding the binary value would give
    // 0.28. The expected Decimal{29, 2} shows that rounding follows the decimal text.
    QTest::newRow("numeric from a double rounds as it reads")
        << "N" << QVariant(0.285) << QVariant::fromValue(Decimal{29, 2});
    // Unscaled, this is 9223372036854775808, one more than the largest 64-bit integer.
    QTest::newRow("numeric too large")
        << "N" << QVariant(QStringLiteral("92.233.720.368.547.758,08")) << refused;
    // Trailing text makes the whole value unreadable; no leading part is taken.
    QTest::newRow("not a number") << "N" << QVariant(QStringLiteral("12 TL")) << refused;
    QTest::newRow("double typed") << "D" << QVariant(QStringLiteral("1.234,5"))
                                  << QVariant(1234.5);
    QTest::newRow("double not a number") << "D" << QVariant(QStringLiteral("x")) << refused;
}

// Each row starts with a posted row that has only K set, so every numeric column is null. On a
// refusal the column must still be null in the database.
void TstUnitOfWork::valuesCheckedAtTheBoundary() {
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    QFETCH(QVariant, stored);
    Dataset ds(*db_, QStringLiteral("IBDSSayilar"), QStringLiteral("select * from SAYILAR"),
               QStringLiteral("SAYILAR"), QStringLiteral("GEN_SAYILAR_ID"));
    ds.open();
    ds.append();
    ds.setValue(QStringLiteral("K"), QStringLiteral("önce"));
    ds.post();
    const QVariant id = ds.value(QStringLiteral("ID"));
    if (!stored.isValid()) {
        try {
            // setValue must throw before it starts an edit.
            ds.setValue(field, value);
            QFAIL("a value that does not fit its column was taken");
        } catch (const FbError &e) {
            // The message begins with the field name followed by " alanına" and ends with "..!".
            QVERIFY(e.isValueRejected());
            QVERIFY2(e.message().startsWith(field + QStringLiteral(" alanına")),
                     qPrintable(e.message()));
            QVERIFY2(e.message().endsWith(QStringLiteral("..!")), qPrintable(e.message()));
        }
        // Refused before anything happened: not even the edit began, nothing was written.
        QCOMPARE(ds.state(), Dataset::State::Browse);
        QVERIFY(db_->scalar(QStringLiteral("select %1 from SAYILAR where ID = ?").arg(field), {id})
                    .isNull());
    } else {
        ds.setValue(field, value);
        ds.post();
        // The value must match stored both in the dataset and when read through a new attachment,
        // so conversion happens the same way in both directions.
        QCOMPARE(ds.value(field), stored);
        auto other = tdb_->attach();
        QCOMPARE(other->scalar(QStringLiteral("select %1 from SAYILAR where ID = ?").arg(field),
                               {id}),
                 stored);
    }
    ds.remove();
}

// named is the prefix of the error message. A positional parameter is named by its 1-based number,
// as in "1. parametreye", and a named one by its upper-cased name, as in "SAYI parametresine".
void TstUnitOfWork::parametersChecked_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("named");  // how the message names the parameter
    QTest::newRow("fraction") << "select count(*) from SAYILAR where I = ?"
                              << QVariant(QStringLiteral("12,5")) << "1. parametreye";
    QTest::newRow("too large, named") << "select count(*) from SAYILAR where I = :SAYI"
                                      << QVariant(QStringLiteral("40000000000"))
                                      << "SAYI parametresine";
    // Of the two parameters only the second is set, and 70000 does not fit a SMALLINT, so the
    // message names "2. parametreye".
    QTest::newRow("smallint") << "select count(*) from SAYILAR where K = ? and S = ?"
                              << QVariant(70000) << "2. parametreye";
}

void TstUnitOfWork::parametersChecked() {
    QFETCH(QString, sql);
    QFETCH(QVariant, value);
    QFETCH(QString, named);
    Statement st(*db_, sql);
    try {
        // paramCount() - 1 is the last parameter, counted from 0, while the message counts from 1.
        st.setParam(st.paramCount() - 1, value);
        QFAIL("a parameter value that does not fit was taken");
    } catch (const FbError &e) {
        QVERIFY2(e.message().startsWith(named), qPrintable(e.message()));
    }
}

// A Decimal goes into NUMERIC(18,2) as a parameter and comes back equal. The server's own text
// form, 1234567890123456.78, shows that no double was involved on the way.
void TstUnitOfWork::numericTravelsExactly() {
    const Decimal exact{123456789012345678LL, 2};
    db_->execute(QStringLiteral("insert into SAYILAR (ID, N) values (-1, ?)"),
                 {QVariant::fromValue(exact)});
    QCOMPARE(db_->scalar(QStringLiteral("select N from SAYILAR where ID = -1")),
             QVariant::fromValue(exact));
    QCOMPARE(db_->scalar(QStringLiteral("select cast(N as varchar(30)) from SAYILAR where ID = -1"))
                 .toString(),
             QStringLiteral("1234567890123456.78"));
    // Sums of NUMERIC stay exact too; read as a double they give the nearest one.
    const QVariant sum = db_->scalar(QStringLiteral("select sum(N) from SAYILAR where ID = -1"));
    // SUM over NUMERIC also comes back as a Decimal.
    QCOMPARE(sum.value<Decimal>(), exact);
    QCOMPARE(sum.toDouble(), 1234567890123456.78);
    db_->execute(QStringLiteral("delete from SAYILAR where ID = -1"));
}

// MON$OLDEST_SNAPSHOT is read through a separate observer attachment, so the reading itself keeps
// nothing open on the attachments being measured.
void TstUnitOfWork::oldestSnapshotMovesOn() {
    auto observer = tdb_->attach();
    auto oldest = [&] {
        return observer->scalar(QStringLiteral("select MON$OLDEST_SNAPSHOT from MON$DATABASE"))
            .toLongLong();
    };
    auto ds = musavirler(*db_, QStringLiteral("where KODU starting with 'OS'"));
    // Each pass posts twice, an insert and then an update, so saveSome(10) makes 20 posts.
    auto saveSome = [&](int n) {
        for (int i = 0; i < n; ++i) {
            ds->append();
            ds->setValue(QStringLiteral("KODU"), QStringLiteral("OS%1").arg(i));
            ds->post();
            ds->setValue(QStringLiteral("ADI"), QStringLiteral("Ad %1").arg(i));
            ds->post();
        }
    };
    ds->open();
    // A transaction held open keeps the oldest snapshot where it is, whatever is posted...
    auto holder = tdb_->attach();
    // A snapshot transaction is started and a read runs in it, so the snapshot really exists while
    // the saves go on.
    Transaction held(*holder, Transaction::Mode::Snapshot);
    held.start();
    holder->scalar(QStringLiteral("select count(*) from MUSAVIR"));
    const qint64 whileHeld = oldest();
    saveSome(10);
    // Up to one step of movement is allowed while the held transaction pins the oldest snapshot.
    QVERIFY(oldest() <= whileHeld + 1);
    held.rollback();
    // ...while the program's own saves and reads hold nothing between commands.
    const qint64 before = oldest();
    saveSome(10);
    ds->reopen();
    const qint64 after = oldest();
    // With 20 posts and a reopen, the value must move on by more than 10. That can only happen if
    // each save finishes its transaction rather than keeping one open.
    QVERIFY2(after > before + 10, qPrintable(QStringLiteral("%1 → %2").arg(before).arg(after)));
    // No unit of work is left open after plain posts.
    QVERIFY(!db_->inUnitOfWork());
    // Removes every OS row the two rounds posted.
    while (!ds->isEmpty())
        ds->remove();
}

void TstUnitOfWork::ruleUpdatesTheRowBeingPosted() {
    auto ds = musavirler(*db_, QStringLiteral("where KODU = 'R1'"));
    ds->open();
    ds->append();
    ds->setValue(QStringLiteral("KODU"), QStringLiteral("R1"));
    ds->post();
    // Rules that write the row being edited run in the unit that holds its lock: no conflict
    // with the program itself.
    QObject rules;
    // This write goes through d.database() to the row that the post is saving.
    ds->events().beforePost.add(&rules, [&](Dataset &d) {
        d.database().execute(QStringLiteral("update MUSAVIR set EPOSTA = 'kural' where ID = ?"),
                             {d.value(QStringLiteral("ID"))});
    });
    // The afterPost write comes through too. TELEFON is read below from another attachment, so it
    // was committed along with the post.
    ds->events().afterPost.add(&rules, [&](Dataset &d) {
        d.database().execute(QStringLiteral("update MUSAVIR set TELEFON = '5550000' where ID = ?"),
                             {d.value(QStringLiteral("ID"))});
    });
    ds->setValue(QStringLiteral("ADI"), QStringLiteral("Kural Sonrası"));
    ds->post();
    auto other = tdb_->attach();
    QCOMPARE(other->scalar(QStringLiteral("select ADI from MUSAVIR where KODU = 'R1'")).toString(),
             QStringLiteral("Kural Sonrası"));
    QCOMPARE(other->scalar(QStringLiteral("select TELEFON from MUSAVIR where KODU = 'R1'"))
                 .toString(),
             QStringLiteral("5550000"));
    ds->remove();
}

// An afterPost handler writes to the row and then throws. The post and the handler's write must
// both be undone, the dataset must stay in Edit with what was typed, and the row must stay locked
// against other attachments.
void TstUnitOfWork::failedHandlerKeepsEditAndLock() {
    auto ds = musavirler(*db_, QStringLiteral("where KODU = 'F1'"));
    ds->open();
    ds->append();
    ds->setValue(QStringLiteral("KODU"), QStringLiteral("F1"));
    ds->setValue(QStringLiteral("ADI"), QStringLiteral("Eski"));
    ds->post();
    auto rules = std::make_unique<QObject>();
    ds->events().afterPost.add(rules.get(), [&](Dataset &d) {
        // Writes, then fails: neither the write nor the post may stay.
        d.database().execute(QStringLiteral("update MUSAVIR set SOYADI = 'yarım' where ID = ?"),
                             {d.value(QStringLiteral("ID"))});
        throw FbError(QStringLiteral("Kural hatası..!"));
    });
    ds->setValue(QStringLiteral("ADI"), QStringLiteral("Yazılan"));
    // The handler's own FbError reaches the caller of post().
    QVERIFY_THROWS_EXCEPTION(FbError, ds->post());
    QCOMPARE(ds->state(), Dataset::State::Edit);
    QCOMPARE(ds->text(QStringLiteral("ADI")), QStringLiteral("Yazılan"));
    auto other = tdb_->attach();
    // "Eski/" means ADI still holds the old value and SOYADI is still null, shown as empty by
    // coalesce. Neither the post nor the handler's write stayed.
    QCOMPARE(other->scalar(QStringLiteral("select ADI || '/' || coalesce(SOYADI, '') from MUSAVIR "
                                          "where KODU = 'F1'"))
                 .toString(),
             QStringLiteral("Eski/"));
    // The row is still locked for this workstation.
    auto theirs = musavirler(*other, QStringLiteral("where KODU = 'F1'"));
    theirs->open();
    try {
        theirs->edit();
        QFAIL("the row was free while it was being edited");
    } catch (const FbError &e) {
        QVERIFY(e.isLockConflict());
    }
    // Destroying the owner removes the failing handler, so the next post is a plain one and
    // succeeds.
    rules.reset();
    ds->post();
    QCOMPARE(other->scalar(QStringLiteral("select ADI from MUSAVIR where KODU = 'F1'")).toString(),
             QStringLiteral("Yazılan"));
    ds->remove();
}

// A master dataset and two details bound to it through the :MUKELLEF_ID parameter. Three posts are
// grouped in one UnitOfWork, so that either all of them are saved or none is.
void TstUnitOfWork::commandSavesAllOrNothing() {
    Dataset m(*db_, QStringLiteral("IBDSMukellef"), QStringLiteral("select * from MUKELLEF"),
              QStringLiteral("MUKELLEF"), QStringLiteral("GEN_MUKELLEF_ID"));
    Dataset b(*db_, QStringLiteral("IBDSMukellefBeyan"),
              QStringLiteral("select * from BEYANNAME where MUKELLEF_ID = :MUKELLEF_ID"),
              QStringLiteral("BEYANNAME"), QStringLiteral("GEN_BEYANNAME_ID"));
    Dataset f(*db_, QStringLiteral("IBDSFaturaBil"),
              QStringLiteral("select * from FATURA_BILGILER where MUKELLEF_ID = :MUKELLEF_ID"),
              QStringLiteral("FATURA_BILGILER"), QStringLiteral("GEN_FATURA_BILGILER_ID"));
    m.open();
    m.append();
    m.setValue(QStringLiteral("KODU"), QStringLiteral("T1"));
    m.setValue(QStringLiteral("UNVANI1"), QStringLiteral("Önceki Ünvan"));
    m.post();
    const QVariant id = m.value(QStringLiteral("ID"));
    for (Dataset *d : {&b, &f}) {
        // The named parameter is bound before open(), so each detail shows only this taxpayer's
        // rows.
        d->setParam(QStringLiteral("MUKELLEF_ID"), id);
        d->open();
    }
    // The user types on the card: the taxpayer, a registry row and an invoice row.
    m.setValue(QStringLiteral("UNVANI1"), QStringLiteral("Yeni Ünvan"));
    b.append();
    b.setValue(QStringLiteral("MUKELLEF_ID"), id);
    b.setValue(QStringLiteral("BEY_KODU"), QStringLiteral("KDV1"));
    f.append();
    f.setValue(QStringLiteral("MUKELLEF_ID"), id);
    // The database refuses the invoice row: its number is taken by a row already stored.
    const QVariant invoiceId = f.value(QStringLiteral("ID"));
    // Run outside any unit, this row with key -7 is committed, so that reusing -7 for the new
    // invoice row fails.
    db_->execute(QStringLiteral("insert into FATURA_BILGILER (ID) values (-7)"));
    f.setValue(QStringLiteral("ID"), -7);
    try {
        // Leaving this block through the exception destroys work without a commit.
        UnitOfWork work(*db_);
        m.post();
        b.post();
        f.post();  // fails half-way
        work.commit();
        QFAIL("an invoice row with a number taken was saved");
    } catch (const FbError &) {
    }
    // Nothing was saved...
    auto other = tdb_->attach();
    QCOMPARE(other->scalar(QStringLiteral("select UNVANI1 from MUKELLEF where ID = ?"), {id})
                 .toString(),
             QStringLiteral("Önceki Ünvan"));
    QCOMPARE(other->scalar(QStringLiteral("select count(*) from BEYANNAME where MUKELLEF_ID = ?"),
                           {id})
                 .toInt(),
             0);
    // ...and every dataset is as it was before "Kaydet", with everything typed.
    QCOMPARE(m.state(), Dataset::State::Edit);
    // Both the field accessor and the row-and-column accessor still show the new title, so the
    // failed unit restored no old value into the row.
    QCOMPARE(m.text(QStringLiteral("UNVANI1")), QStringLiteral("Yeni Ünvan"));
    QCOMPARE(m.valueAt(m.currentRow(), m.fieldIndex(QStringLiteral("UNVANI1"))).toString(),
             QStringLiteral("Yeni Ünvan"));
    // The registry row is still unposted in Insert, as the only row of its dataset, with its code
    // intact.
    QCOMPARE(b.state(), Dataset::State::Insert);
    QCOMPARE(b.rowCount(), 1);
    QCOMPARE(b.text(QStringLiteral("BEY_KODU")), QStringLiteral("KDV1"));
    QCOMPARE(f.state(), Dataset::State::Insert);
    // Mended, the same command saves all three.
    f.setValue(QStringLiteral("ID"), invoiceId);
    {
        // With the invoice key mended, the same three posts in a fresh unit succeed and are
        // committed together.
        UnitOfWork work(*db_);
        m.post();
        b.post();
        f.post();
        work.commit();
    }
    QCOMPARE(other->scalar(QStringLiteral("select UNVANI1 from MUKELLEF where ID = ?"), {id})
                 .toString(),
             QStringLiteral("Yeni Ünvan"));
    QCOMPARE(other->scalar(QStringLiteral("select count(*) from FATURA_BILGILER "
                                          "where MUKELLEF_ID = ?"),
                           {id})
                 .toInt(),
             1);
    // Leaving the block ends the unit, and no unit stays open on the attachment.
    QVERIFY(!db_->inUnitOfWork());
    // Details are removed before the master row.
    for (Dataset *d : {&f, &b, &m})
        d->remove();
    // Removes the row that was inserted only to cause the conflict.
    db_->execute(QStringLiteral("delete from FATURA_BILGILER where ID = -7"));
}

// A unit opened inside another is not the outermost one. When it ends without a commit, only its
// own posts are undone and the outer unit goes on.
void TstUnitOfWork::innerUnitUndoesOnlyItsPart() {
    auto ds = musavirler(*db_, QStringLiteral("where KODU starting with 'N'"));
    ds->open();
    {
        UnitOfWork outer(*db_);
        ds->append();
        ds->setValue(QStringLiteral("KODU"), QStringLiteral("N1"));
        ds->post();
        {
            UnitOfWork inner(*db_);
            QVERIFY(!inner.isOutermost());
            ds->append();
            ds->setValue(QStringLiteral("KODU"), QStringLiteral("N2"));
            ds->post();
        }  // not committed
        // The N2 row has left the dataset's rows too, and N1 is current again.
        QCOMPARE(ds->rowCount(), 1);
        QCOMPARE(ds->text(QStringLiteral("KODU")), QStringLiteral("N1"));
        outer.commit();
    }
    auto other = tdb_->attach();
    // LIST gathers every matching KODU; the result "N1" shows that only the outer unit's row was
    // saved.
    QCOMPARE(other->scalar(QStringLiteral("select list(KODU) from MUSAVIR where KODU starting "
                                          "with 'N'"))
                 .toString(),
             QStringLiteral("N1"));
    ds->remove();
}

void TstUnitOfWork::transactionWithoutCommitRollsBack() {
    {
        // The statement runs in this explicit transaction, which goes out of scope without a
        // commit.
        Transaction tr(*db_);
        Statement st(*db_, tr,
                     QStringLiteral("insert into MUSAVIR (ID, KODU) values (-5, 'TX')"));
        st.execute();
    }  // an error unwinding through here must not save the half
    // The insert is gone, so dropping an uncommitted Transaction rolled it back.
    QCOMPARE(db_->scalar(QStringLiteral("select count(*) from MUSAVIR where ID = -5")).toInt(), 0);
    try {
        // The same holds for a UnitOfWork left by an exception that is not an FbError.
        UnitOfWork work(*db_);
        db_->execute(QStringLiteral("insert into MUSAVIR (ID, KODU) values (-5, 'TX')"));
        throw std::runtime_error("unwinding");
    } catch (const std::runtime_error &) {
    }
    QCOMPARE(db_->scalar(QStringLiteral("select count(*) from MUSAVIR where ID = -5")).toInt(), 0);
}

void TstUnitOfWork::modelAnnouncesChangesFirst() {
    auto ds = musavirler(*db_, QStringLiteral("where KODU starting with 'M'"));
    // The tester is attached before open(), so it checks every signal the model sends from then on
    // and fails the test on any contract violation.
    QAbstractItemModelTester tester(ds->model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    ds->open();
    // Inserted out of order, so that sort() has work to do.
    for (const char *kod : {"M3", "M1", "M2"}) {
        ds->append();
        ds->setValue(QStringLiteral("KODU"), QString::fromLatin1(kod));
        ds->post();
    }
    // A row is appended and cancelled; the model must announce both the arrival and the removal.
    ds->append();
    ds->cancel();
    ds->sort(QStringLiteral("KODU"));
    // After sorting by KODU, row 0 shows "M1".
    QCOMPARE(ds->model()->data(ds->model()->index(0, ds->fieldIndex(QStringLiteral("KODU"))),
                               Qt::DisplayRole)
                 .toString(),
             QStringLiteral("M1"));
    // One row is added and one removed while controls are disabled. After enableControls() the
    // model shows 3 rows, 3 + 1 - 1.
    ds->disableControls();
    ds->append();
    ds->setValue(QStringLiteral("KODU"), QStringLiteral("M4"));
    ds->post();
    ds->first();
    ds->remove();
    ds->enableControls();
    QCOMPARE(ds->model()->rowCount(), 3);
    // A row deleted elsewhere leaves on refresh.
    ds->first();
    auto other = tdb_->attach();
    other->execute(QStringLiteral("delete from MUSAVIR where ID = ?"),
                   {ds->value(QStringLiteral("ID"))});
    // refresh() drops the row deleted through the other attachment: 3 rows become 2.
    ds->refresh();
    QCOMPARE(ds->model()->rowCount(), 2);
    ds->reopen();
    while (!ds->isEmpty())
        ds->remove();
    // After close() the model reports no rows.
    ds->close();
    QCOMPARE(ds->model()->rowCount(), 0);
}

// The second insert of the same value breaks TEKIL's primary key. The server's message quotes the
// value, and it must be decoded from WIN1254 so that the Turkish letters come back intact.
void TstUnitOfWork::serverTextsDecodeAsWin1254() {
    db_->execute(QStringLiteral("insert into TEKIL (A) values (?)"), {QStringLiteral("ŞAHİN ÇİĞ")});
    try {
        db_->execute(QStringLiteral("insert into TEKIL (A) values (?)"),
                     {QStringLiteral("ŞAHİN ÇİĞ")});
        QFAIL("a duplicate key was taken");
    } catch (const FbError &e) {
        QVERIFY2(e.message().contains(QStringLiteral("'ŞAHİN ÇİĞ'")), qPrintable(e.message()));
    }
}

void TstUnitOfWork::turkishPathUnderAnyLocale() {
    // A data folder with Turkish letters, opened by a program running under the plain C locale.
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Müşteri Ğİ"));
    QVERIFY(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/ÇALIŞMA.GDB");
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Both LC_ALL and LANG are set to C, so the child runs under the plain C locale.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    // The child is this same executable. main() sees this variable and runs pathChild instead of
    // the tests.
    env.insert(QStringLiteral("DECLDESK_PATH_CHILD"), file);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(60000));
    // On failure the check shows the child's stderr, where pathChild prints the FbError message.
    QVERIFY2(child.exitCode() == 0, child.readAllStandardError().constData());
    QVERIFY(QFileInfo::exists(file));
}

// Child side of turkishPathUnderAnyLocale: creates the database, then attaches to it again.
static int pathChild(const QString &file) {
    // Exit codes: 0 on success, 1 when an FbError is caught, 2 when the query returns something
    // other than 1. The parent accepts only 0.
    try {
        ConnectionParams p;
        p.database = file;
        p.user = QStringLiteral("SYSDBA");
        {
            Database db;
            // Creates the file with 8192-byte pages and the WIN1254 character set. The inner scope
            // ends the creating Database object before a second one attaches to the same path.
            db.create(p, 8192, QStringLiteral("WIN1254"));
        }
        Database db;
        db.attach(p);
        return db.scalar(QStringLiteral("select 1 from RDB$DATABASE")).toInt() == 1 ? 0 : 2;
    } catch (const FbError &e) {
        std::fprintf(stderr, "%s\n", e.message().toUtf8().constData());
        return 1;
    }
}

// The path-child variable is checked before any Qt application exists. In that case the process
// returns pathChild's exit code and runs no tests.
int main(int argc, char *argv[]) {
    const QString pathChildFile = qEnvironmentVariable("DECLDESK_PATH_CHILD");
    if (!pathChildFile.isEmpty()) return pathChild(pathChildFile);
    QCoreApplication app(argc, argv);
    TstUnitOfWork t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_unitofwork.moc"
