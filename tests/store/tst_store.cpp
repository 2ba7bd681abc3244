// The store layer against real embedded databases: text conversion, parameters, scripts and the
// dataset semantics the windows rely on.

#include <unistd.h>
#include <QProcess>
#include <QtTest>
#include <csignal>

#include "TestDatabase.h"
#include "store/Cp1254.h"
#include "store/Dataset.h"
#include "store/FbError.h"
#include "store/SqlScript.h"
#include "store/Statement.h"

using namespace store;
using testsupport::TestDatabase;

// Test functions run in the order they are declared, and all of them share one database. Each test
// works through its own attachments, and most delete the rows they post. That keeps later checks
// valid, such as rowCount() == 1 in valuesRoundTrip or the exact values read back by scalar().
class TstStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cp1254_data();
    void cp1254();
    void namedParams_data();
    void namedParams();
    void scriptSplit_data();
    void scriptSplit();
    void valuesRoundTrip();
    void appendDrawsGeneratorAtOnce();
    void eventsAndAbort();
    void postIsDurableAtOnce();
    void failedPostStaysInEdit();
    void lockConflictBetweenAttachments();
    void deletedElsewhereWhileBrowsing();
    void tableDefaultsApplyToNewRows();
    void badDatabasePaths();
    void rowSurvivesKilledProcess();
    void textThatCannotBeStored_data();
    void textThatCannotBeStored();

private:
    // Created once in initTestCase and never replaced. Rows one test leaves behind are seen by
    // every later test, because all attach() calls reach this same database.
    std::unique_ptr<TestDatabase> tdb_;
};

// Runs once before the first test. Every attach() and params() call below depends on this object
// existing.
void TstStore::initTestCase() {
    tdb_ = std::make_unique<TestDatabase>();
}

// Each row pairs a text with the exact bytes it must encode to. cp1254() checks both directions
// against the same row, so every row must round-trip without loss.
void TstStore::cp1254_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ascii") << QStringLiteral("KDV1 %18") << QByteArray("KDV1 %18");
    QTest::newRow("turkish") << QStringLiteral("ĞÜŞİÖÇğüşıöç")
                             << QByteArray("\xD0\xDC\xDE\xDD\xD6\xC7\xF0\xFC\xFE\xFD\xF6\xE7");
    QTest::newRow("windows extras")
        << QStringLiteral("€…‘’“”–—™") << QByteArray("\x80\x85\x91\x92\x93\x94\x96\x97\x99");
    QTest::newRow("latin-1 beside") << QStringLiteral("é°§") << QByteArray("\xE9\xB0\xA7");
}

// The encoding must match the bytes exactly and decoding those bytes must give the text back.
// fitsCp1254 must agree that the text can be stored. The two fixed checks at the end are the same
// for every data row.
void TstStore::cp1254() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(toCp1254(text), bytes);
    QCOMPARE(fromCp1254(bytes), text);
    QVERIFY(fitsCp1254(text));
    // Characters without a code become '?', never a wrong letter.
    QCOMPARE(toCp1254(QStringLiteral("Ðа")), QByteArray("??"));
    // fitsCp1254 lets a caller refuse such text up front, before toCp1254 could quietly turn it
    // into '?'.
    QVERIFY(!fitsCp1254(QStringLiteral("Ð")));
}

// Each row gives the SQL, the text expected after named parameters become '?', and one name per
// placeholder in order. Names come back upper-cased and a bare '?' gets an empty name, so list
// index and parameter position always match.
void TstStore::namedParams_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("translated");
    QTest::addColumn<QStringList>("names");
    // A name used twice gives two placeholders and two entries. Case is folded, so ":mukellefid"
    // is reported as MUKELLEFID.
    QTest::newRow("named and repeated")
        << QStringLiteral("select * from T where A = :MUKELLEFID or B = :mukellefid")
        << QStringLiteral("select * from T where A = ? or B = ?")
        << QStringList{QStringLiteral("MUKELLEFID"), QStringLiteral("MUKELLEFID")};
    // Colons inside a quoted literal, a double-quoted identifier, a line comment or a block
    // comment are left as they are. Only the final ":A" counts as a parameter.
    QTest::newRow("colon in text and comment")
        << QStringLiteral("select ':X' -- :Y\n, \":Z\" from T /* :W */ where A = :A")
        << QStringLiteral("select ':X' -- :Y\n, \":Z\" from T /* :W */ where A = ?")
        << QStringList{QStringLiteral("A")};
    // The empty QString stands for the '?' that was already positional, so OLD_ID stays at index
    // 1.
    QTest::newRow("positional mixed") << QStringLiteral("update T set A = ? where ID = :OLD_ID")
                                      << QStringLiteral("update T set A = ? where ID = ?")
                                      << QStringList{QString(), QStringLiteral("OLD_ID")};
    // The doubled quote keeps the literal open, so ":no" stays text, while ":yes" outside it
    // becomes the name YES.
    QTest::newRow("doubled quote") << QStringLiteral("select 'it''s :no' from T where A=:yes")
                                   << QStringLiteral("select 'it''s :no' from T where A=?")
                                   << QStringList{QStringLiteral("YES")};
}

// translateNamedParams returns the rewritten SQL and fills the list through the pointer. Both
// results are compared, so order and count of names matter.
void TstStore::namedParams() {
    QFETCH(QString, sql);
    QFETCH(QString, translated);
    QFETCH(QStringList, names);
    QStringList got;
    QCOMPARE(translateNamedParams(sql, &got), translated);
    QCOMPARE(got, names);
}

// Each row gives the statements expected with their terminators stripped, and the 1-based line
// each one starts on. A leading comment stays in the statement's text, but the line reported is
// where the statement itself begins.
void TstStore::scriptSplit_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QList<int>>("lines");
    QTest::newRow("plain") << QStringLiteral(
                                  "create table A (ID integer);\n\ninsert into A values (1);")
                           << QStringList{QStringLiteral("create table A (ID integer)"),
                                          QStringLiteral("insert into A values (1)")}
                           << QList<int>{1, 3};
    QTest::newRow("terminator in text and comments")
        << QStringLiteral(
               "-- head; comment\ninsert into A values ('a;b');\n/* x; y */ select 1 from R;")
        << QStringList{QStringLiteral("-- head; comment\ninsert into A values ('a;b')"),
                       QStringLiteral("/* x; y */ select 1 from R")}
        << QList<int>{2, 3};
    QTest::newRow("set term") << QStringLiteral(
                                     "SET TERM ^ ;\ncreate procedure P as begin\n  x = "
                                     "1;\nend^\nSET TERM ; ^\nselect 2 from R;")
                              << QStringList{QStringLiteral(
                                                 "create procedure P as begin\n  x = 1;\nend"),
                                             QStringLiteral("select 2 from R")}
                              << QList<int>{2, 6};
    // Without a final terminator the remainder is still returned as one statement, trailing
    // comment included.
    QTest::newRow("no final terminator, trailing comment")
        << QStringLiteral("select 1 from R\n-- done")
        << QStringList{QStringLiteral("select 1 from R\n-- done")} << QList<int>{1};
    QTest::newRow("set term after a comment and blank lines, any case and spacing")
        << QStringLiteral(
               "insert into A values (1);\n-- yordamlar; dikkat\n\n  set   term  ^  ;\n"
               "create procedure TEMIZLE as begin\n  delete from A;\nend^\n"
               "Set Term ;^\nselect 1 from R;")
        << QStringList{QStringLiteral("insert into A values (1)"),
                       QStringLiteral("create procedure TEMIZLE as begin\n  delete from A;\nend"),
                       QStringLiteral("select 1 from R")}
        << QList<int>{1, 5, 9};
    QTest::newRow("set term after a block comment, no space before the terminator")
        << QStringLiteral(
               "/* ayar */ SET TERM^;\nexecute block as begin\n  x = 1;\nend^\n"
               "/* geri */\nset term ;^\nselect 1 from R;")
        << QStringList{QStringLiteral("execute block as begin\n  x = 1;\nend"),
                       QStringLiteral("select 1 from R")}
        << QList<int>{2, 7};
    QTest::newRow("terminator of two characters")
        << QStringLiteral(
               "SET TERM !! ;\ncreate procedure P as begin\n  x = 1;\nend!!\n"
               "select 2 from R!!select 3 from R !!\n\nSET TERM ; !!\n"
               "select 4 from R;\nselect 5 from R;")
        << QStringList{QStringLiteral("create procedure P as begin\n  x = 1;\nend"),
                       QStringLiteral("select 2 from R"), QStringLiteral("select 3 from R"),
                       QStringLiteral("select 4 from R"), QStringLiteral("select 5 from R")}
        << QList<int>{2, 5, 5, 8, 9};
    QTest::newRow("q-strings with each kind of delimiter")
        << QStringLiteral(
               "insert into A values (q'{a'b;c}', Q'[c';]d]', q'(e';)', "
               "q'<f;'\n>', q'!g';h!', 'i''j;');\nselect 1 from R;")
        << QStringList{QStringLiteral("insert into A values (q'{a'b;c}', Q'[c';]d]', q'(e';)', "
                                      "q'<f;'\n>', q'!g';h!', 'i''j;')"),
                       QStringLiteral("select 1 from R")}
        << QList<int>{1, 3};
    // Without SET TERM, a procedure or execute block body with inner semicolons is kept whole up
    // to the ';' after its closing end. An "alter trigger" or a function with an external name has
    // no body, so it splits at its own ';', and the ';' inside 'm;f' is ignored.
    QTest::newRow("module bodies stay whole without set term")
        << QStringLiteral(
               "insert into A values (1);\n"
               "create or alter procedure P (N integer = cast(1 as integer)) returns (S integer) "
               "as\ndeclare variable V integer;\nbegin\n  delete from A;\n"
               "  V = case when N > 0 then 1 else 2 end;\n"
               "  if (V = 1) then begin S = 1; suspend; end\nend;\n"
               "alter trigger T inactive;\nexecute block as begin\n  insert into A values (2);\n"
               "end;\ncreate function F returns integer external name 'm;f' engine udr;\n"
               "create view V as select 1 as X from R;")
        << QStringList{QStringLiteral("insert into A values (1)"),
                       QStringLiteral("create or alter procedure P (N integer = cast(1 as "
                                      "integer)) returns (S integer) as\ndeclare variable V "
                                      "integer;\nbegin\n  delete from A;\n  V = case when N > 0 "
                                      "then 1 else 2 end;\n  if (V = 1) then begin S = 1; "
                                      "suspend; end\nend"),
                       QStringLiteral("alter trigger T inactive"),
                       QStringLiteral("execute block as begin\n  insert into A values (2);\nend"),
                       QStringLiteral("create function F returns integer external name 'm;f' "
                                      "engine udr"),
                       QStringLiteral("create view V as select 1 as X from R")}
        << QList<int>{1, 2, 9, 10, 13, 14};
    QTest::newRow("a set term without a terminator stops the script")
        << QStringLiteral(
               "insert into A values (1);\n-- x\nSET TERM ;\ndelete from A;\n"
               "delete from B;")
        << QStringList{QStringLiteral("insert into A values (1)"),
                       QStringLiteral("!-- x\nSET TERM")}
        << QList<int>{1, 3};
}

// Each piece is turned into a string, with "!" in front when its error is set, and paired with its
// line. Comparing whole lists checks count, order, error marks and lines together.
void TstStore::scriptSplit() {
    QFETCH(QString, script);
    QFETCH(QStringList, statements);
    QFETCH(QList<int>, lines);
    const auto got = splitSqlScript(script);
    QStringList texts;
    QList<int> gotLines;
    for (const auto &s : got) {
        // A piece refused by the splitter is marked with "!".
        texts << (s.error.isEmpty() ? QString() : QStringLiteral("!")) + s.text;
        gotLines << s.line;
    }
    QCOMPARE(texts, statements);
    QCOMPARE(gotLines, lines);
}

// Values are written through one attachment and read back through another. That shows each type
// survives conversion both ways and that the posts were committed. The Dataset arguments are a
// name, the query, the table written to and the generator for new keys.
void TstStore::valuesRoundTrip() {
    auto db = tdb_->attach();
    Dataset ds(*db, QStringLiteral("IBDAjanda"), QStringLiteral("select * from AJANDA order by ID"),
               QStringLiteral("AJANDA"), QStringLiteral("GEN_AJANDA_ID"));
    // The dataset is opened before append(); every test here follows that order.
    ds.open();
    // Turkish letters and a symbol from the code page, followed by 40000 'x'. This checks that a
    // long text comes back whole and unchanged.
    const QString note =
        QStringLiteral("Beyanname gönderilecek: ŞİRKET Ğ ı € ") + QString(40000, u'x');
    ds.append();
    ds.setValue(QStringLiteral("TARIH"), QDate(2026, 12, 31));
    // The milliseconds are part of the check, so time precision down to 120 ms must survive the
    // round trip.
    ds.setValue(QStringLiteral("SAAT"), QTime(23, 59, 58, 120));
    ds.setValue(QStringLiteral("DENETIM"), QStringLiteral("Çağrı Öğün"));
    ds.setValue(QStringLiteral("NOTU"), note);
    // Given as the text "7" and read back as the integer 7, so setValue converts to the column's
    // type.
    ds.setValue(QStringLiteral("USERSID"), QStringLiteral("7"));
    ds.post();
    Dataset users(*db, QStringLiteral("IBDSUsers"), QStringLiteral("select * from USERS"),
                  QStringLiteral("USERS"), QStringLiteral("GEN_USERS_ID"));
    // There is no append() here: setValue on the current row starts an edit of a row already in
    // USERS.
    users.open();
    // The explicit length of 12 keeps the bytes that follow the first zero byte, which a plain
    // char-pointer constructor would stop at.
    const QByteArray picture("\xFF\xD8\xFF\x00\x01" "binary\x00", 12);
    users.setValue(QStringLiteral("RESIM"), picture);
    users.post();

    auto other = tdb_->attach();
    // Only a name and a query are given, because this dataset is only read.
    Dataset again(*other, QStringLiteral("x"), QStringLiteral("select * from AJANDA"));
    again.open();
    // Exactly one row is expected, which holds only because AJANDA is emptied at the end of this
    // test.
    QCOMPARE(again.rowCount(), 1);
    QCOMPARE(again.value(QStringLiteral("TARIH")).toDate(), QDate(2026, 12, 31));
    QCOMPARE(again.value(QStringLiteral("SAAT")).toTime(), QTime(23, 59, 58, 120));
    QCOMPARE(again.text(QStringLiteral("DENETIM")), QStringLiteral("Çağrı Öğün"));
    QCOMPARE(again.text(QStringLiteral("NOTU")), note);
    QCOMPARE(again.value(QStringLiteral("USERSID")), QVariant(7));
    // The binary column is read back as raw bytes and must match byte for byte.
    QCOMPARE(other->scalar(QStringLiteral("select RESIM from USERS")).toByteArray(), picture);
    // Stored in code page 1254, as other programs on the same database read it.
    QCOMPARE(other
                 ->scalar(QStringLiteral(
                     "select cast(DENETIM as varchar(15) character set octets) from AJANDA"))
                 .toByteArray(),
             QByteArray("\xC7\x61\xF0r\xFD \xD6\xF0\xFCn"));
    // A value longer than its column reaches the server whole and gets the server's own error.
    try {
        // Unlike setValue on a dataset, which refuses overlong text itself (see the "longer than
        // the column" row below), this bare parameter of 40 characters is sent as is. The failure
        // must therefore come from the server.
        other->scalar(QStringLiteral("select count(*) from AJANDA where DENETIM = ?"),
                      {QString(40, u'Z')});
        QFAIL("an overlong value was cut silently");
    } catch (const FbError &e) {
        QVERIFY2(e.message().contains(QStringLiteral("truncation")), qPrintable(e.message()));
    }
    // Empties AJANDA so that the one-row assumption above still holds on any later run.
    other->execute(QStringLiteral("delete from AJANDA"));
}

// append() draws the next generator value into ID straight away, before anything is posted.
void TstStore::appendDrawsGeneratorAtOnce() {
    auto db = tdb_->attach();
    Dataset ds(*db, QStringLiteral("IBDSMusavir"),
               QStringLiteral("select * from MUSAVIR order by ID"), QStringLiteral("MUSAVIR"),
               QStringLiteral("GEN_MUSAVIR_ID"));
    ds.open();
    ds.append();
    const int first = ds.integer(QStringLiteral("ID"));
    QVERIFY(first > 0);
    // The drawn key is visible while the row is still unposted, in Insert state.
    QCOMPARE(ds.state(), Dataset::State::Insert);
    // cancel() removes the unposted row from the dataset, so MUSAVIR's visible rows go back to
    // zero.
    ds.cancel();
    QCOMPARE(ds.rowCount(), 0);
    ds.append();
    // The cancelled row used its value: keys have gaps.
    QCOMPARE(ds.integer(QStringLiteral("ID")), first + 1);
    ds.setValue(QStringLiteral("ADI"), QStringLiteral("Ayşe"));
    ds.post();
    // A plain query finds the posted row under first + 1. Post kept the key that append drew
    // rather than drawing another.
    QCOMPARE(db->scalar(QStringLiteral("select ID from MUSAVIR where ADI = ?"),
                        {QStringLiteral("Ayşe")}),
             QVariant(first + 1));
}

// Handlers log each event they see, and the whole sequence is compared at the end. This checks
// both the order of the events and what an Abort from beforePost does.
void TstStore::eventsAndAbort() {
    auto db = tdb_->attach();
    Dataset ds(*db, QStringLiteral("IBDSMusavir"),
               QStringLiteral("select * from MUSAVIR order by ID"), QStringLiteral("MUSAVIR"),
               QStringLiteral("GEN_MUSAVIR_ID"));
    // All handlers are registered against this owner. They stay in place because it lives until
    // the test ends.
    QObject owner;
    QStringList log;
    bool refuse = true;
    // A value set inside afterInsert fires fieldChanged as well, which is why "changed TIPI" comes
    // before the user's own field.
    ds.events().afterInsert.add(&owner, [&](Dataset &d) {
        log << QStringLiteral("afterInsert");
        d.setValue(QStringLiteral("TIPI"), QStringLiteral("SMMM"));
    });
    // The field name is reported upper-cased: setValue("kodu") logs "changed KODU".
    ds.events().fieldChanged.add(
        &owner, [&](Dataset &, const QString &f) { log << QStringLiteral("changed ") + f; });
    // Throwing Abort stops the post only while refuse is true. Abort is caught here as its own
    // type, separate from FbError.
    ds.events().beforePost.add(&owner, [&](Dataset &) {
        log << QStringLiteral("beforePost");
        if (refuse) throw Abort{};
    });
    ds.events().afterPost.add(&owner, [&](Dataset &) { log << QStringLiteral("afterPost"); });
    ds.events().afterDelete.add(&owner, [&](Dataset &) { log << QStringLiteral("afterDelete"); });
    ds.open();
    ds.append();
    ds.setValue(QStringLiteral("kodu"), QStringLiteral("M1"));
    // The aborted post throws Abort to the caller and writes nothing.
    QVERIFY_THROWS_EXCEPTION(Abort, ds.post());
    QCOMPARE(ds.state(), Dataset::State::Insert);  // nothing typed is lost
    refuse = false;
    // The second attempt logs beforePost a second time and then afterPost, which gives the two
    // beforePost entries in the expected list.
    ds.post();
    // remove() fires afterDelete. No handler for any other delete event is registered, so that is
    // the log's last entry.
    ds.remove();
    QCOMPARE(log, (QStringList{QStringLiteral("afterInsert"), QStringLiteral("changed TIPI"),
                               QStringLiteral("changed KODU"), QStringLiteral("beforePost"),
                               QStringLiteral("beforePost"), QStringLiteral("afterPost"),
                               QStringLiteral("afterDelete")}));
    // No row with KODU 'M1' is left, so the delete reached the database.
    QCOMPARE(db->scalar(QStringLiteral("select count(*) from MUSAVIR where KODU = 'M1'")).toInt(),
             0);
}

// An observer on a separate attachment sees each post and each remove at once, with no explicit
// commit in between.
void TstStore::postIsDurableAtOnce() {
    auto db = tdb_->attach();
    auto observer = tdb_->attach();
    Dataset ds(*db, QStringLiteral("IBDSMusavir"), QStringLiteral("select * from MUSAVIR"),
               QStringLiteral("MUSAVIR"), QStringLiteral("GEN_MUSAVIR_ID"));
    ds.open();
    ds.append();
    ds.setValue(QStringLiteral("KODU"), QStringLiteral("D1"));
    ds.post();
    const QString sql = QStringLiteral("select count(*) from MUSAVIR where KODU = 'D1'");
    QCOMPARE(observer->scalar(sql).toInt(), 1);
    // Setting a value on a posted row in Browse state starts an edit. The next post updates the
    // same row from D1 to D2.
    ds.setValue(QStringLiteral("KODU"), QStringLiteral("D2"));
    ds.post();
    QCOMPARE(
        observer->scalar(QStringLiteral("select count(*) from MUSAVIR where KODU = 'D2'")).toInt(),
        1);
    ds.remove();
    QCOMPARE(
        observer->scalar(QStringLiteral("select count(*) from MUSAVIR where KODU = 'D2'")).toInt(),
        0);
}

void TstStore::failedPostStaysInEdit() {
    auto db = tdb_->attach();
    Dataset ds(*db, QStringLiteral("IBDSMusavir"), QStringLiteral("select * from MUSAVIR"),
               QStringLiteral("MUSAVIR"), QStringLiteral("GEN_MUSAVIR_ID"));
    ds.open();
    ds.append();
    ds.setValue(QStringLiteral("KODU"), QStringLiteral("İLK"));
    ds.post();
    // The first row's key, reused below to force a duplicate primary key.
    const QVariant taken = ds.value(QStringLiteral("ID"));
    ds.append();
    // The key append() drew for this row, kept so that the post can be retried after the failure.
    const QVariant own = ds.value(QStringLiteral("ID"));
    ds.setValue(QStringLiteral("KODU"), QStringLiteral("ÇİFT"));
    ds.setValue(QStringLiteral("ID"), taken);  // the database refuses a second row with this key
    try {
        ds.post();
        QFAIL("a duplicate key was accepted");
    } catch (const FbError &e) {
        QVERIFY2(e.message().contains(QStringLiteral("PRIMARY")), qPrintable(e.message()));
        // Besides the text, the error carries the server's status codes.
        QVERIFY(!e.codes().isEmpty());
    }
    // The failed post leaves the row in Insert state with the typed text intact, ready to be
    // mended and posted again.
    QCOMPARE(ds.state(), Dataset::State::Insert);
    QCOMPARE(ds.text(QStringLiteral("KODU")), QStringLiteral("ÇİFT"));
    // Putting the row's own key back lets the same post succeed and return to Browse.
    ds.setValue(QStringLiteral("ID"), own);
    ds.post();
    QCOMPARE(ds.state(), Dataset::State::Browse);
    // This removes the second row, which is current. locate() then returns true on finding the
    // first row by its key, so the second remove deletes it too.
    ds.remove();
    QVERIFY(ds.locate(QStringLiteral("ID"), taken));
    ds.remove();
}

// Two attachments in one thread stand in for two workstations.
void TstStore::lockConflictBetweenAttachments() {
    auto first = tdb_->attach();
    auto second = tdb_->attach();
    const QString sql = QStringLiteral("select * from MUSAVIR where KODU = 'L1'");
    Dataset a(*first, QStringLiteral("IBDSMusavir"),
              QStringLiteral("select * from MUSAVIR order by ID"), QStringLiteral("MUSAVIR"),
              QStringLiteral("GEN_MUSAVIR_ID"));
    a.open();
    a.append();
    a.setValue(QStringLiteral("KODU"), QStringLiteral("L1"));
    a.setValue(QStringLiteral("ADI"), QStringLiteral("Eski"));
    a.post();

    // b gets no generator and never appends; it only edits the existing L1 row.
    Dataset b(*second, QStringLiteral("IBDSMusavir"), sql, QStringLiteral("MUSAVIR"));
    b.open();
    // Starting the edit on a locks the row in the database at once, before a posts anything.
    a.setValue(QStringLiteral("ADI"), QStringLiteral("Birinci"));  // the first workstation edits
    // The edit is refused at once: a waiting lock would hang here, as the first workstation is
    // this very thread.
    try {
        b.setValue(QStringLiteral("ADI"), QStringLiteral("İkinci"));
        QFAIL("the second workstation could edit a row being edited");
    } catch (const FbError &e) {
        QVERIFY2(e.isLockConflict(), qPrintable(e.message()));
    }
    // After the refused edit, b stays in Browse and the rejected value is not kept.
    QCOMPARE(b.state(), Dataset::State::Browse);
    a.post();
    // The second workstation may edit now and starts from the first one's figures.
    b.edit();
    QCOMPARE(b.text(QStringLiteral("ADI")), QStringLiteral("Birinci"));
    b.setValue(QStringLiteral("SOYADI"), QStringLiteral("Yılmaz"));
    b.post();
    // refresh() brings in b's SOYADI, and a's own ADI is still there.
    a.refresh();
    QCOMPARE(a.text(QStringLiteral("ADI")), QStringLiteral("Birinci"));
    QCOMPARE(a.text(QStringLiteral("SOYADI")), QStringLiteral("Yılmaz"));
    a.remove();
}

// The row is deleted through the second attachment while a is browsing it. a.edit() throws
// FbError, the row leaves a's rows (0 left), and the state stays Browse.
void TstStore::deletedElsewhereWhileBrowsing() {
    auto first = tdb_->attach();
    auto second = tdb_->attach();
    Dataset a(*first, QStringLiteral("IBDSMusavir"),
              QStringLiteral("select * from MUSAVIR where KODU = 'X1'"), QStringLiteral("MUSAVIR"),
              QStringLiteral("GEN_MUSAVIR_ID"));
    a.open();
    a.append();
    a.setValue(QStringLiteral("KODU"), QStringLiteral("X1"));
    a.post();
    second->execute(QStringLiteral("delete from MUSAVIR where KODU = 'X1'"));
    QVERIFY_THROWS_EXCEPTION(FbError, a.edit());
    QCOMPARE(a.rowCount(), 0);
    QCOMPARE(a.state(), Dataset::State::Browse);
}

// append() fills new rows with the table's column defaults, 0.0 and 20.0 here. post() stores them
// as they are.
void TstStore::tableDefaultsApplyToNewRows() {
    auto db = tdb_->attach();
    Dataset ds(*db, QStringLiteral("IBDSKGecici_Genel"),
               QStringLiteral("select * from KGECICI_GENEL"), QStringLiteral("KGECICI_GENEL"),
               QStringLiteral("GEN_KGECICI_GENEL_ID"));
    ds.open();
    ds.append();
    QCOMPARE(ds.value(QStringLiteral("KVK32A_GV_MATRAH")), QVariant(0.0));
    QCOMPARE(ds.value(QStringLiteral("GNLORNTABI_GV_ORAN")), QVariant(20.0));
    ds.post();
    // scalar() reads the first row, so this relies on KGECICI_GENEL holding only the row just
    // posted.
    QCOMPARE(db->scalar(QStringLiteral("select GNLORNTABI_GV_ORAN from KGECICI_GENEL")).toDouble(),
             20.0);
    ds.remove();
}

// A path to a file that does not exist and a path to a plain text file must both fail to attach.
// Each failure must carry a message and status codes, and the Database must be left unattached.
void TstStore::badDatabasePaths() {
    QTemporaryDir dir;
    QFile text(dir.filePath(QStringLiteral("not-a-database.gdb")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("this is not a database\n");
    // The file is closed before any attach, so text.size() below reads what is on disk.
    text.close();
    for (const QString &path : {dir.filePath(QStringLiteral("missing.gdb")), text.fileName()}) {
        // Starts from the working connection parameters, so the path is the only thing that
        // differs.
        ConnectionParams p = tdb_->params();
        p.database = path;
        Database db;
        try {
            db.attach(p);
            QFAIL("attached to something that is not a database");
        } catch (const FbError &e) {
            QVERIFY(!e.message().isEmpty());
            QVERIFY(!e.codes().isEmpty());
        }
        QVERIFY(!db.isAttached());
    }
    // 23 is the length of the single line written above, so the failed attach left the file
    // unchanged.
    QCOMPARE(text.size(), qint64(23));  // untouched
}

// The child is this same executable started with an environment variable. main() sees the variable
// and runs crashChild instead of the tests.
void TstStore::rowSurvivesKilledProcess() {
    // The child posts one row and is killed at once, with no chance to commit at exit.
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DECLDESK_CRASH_CHILD_DB"), tdb_->path());
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    // Waits up to 60 seconds for the child to end.
    QVERIFY(child.waitForFinished(60000));
    // CrashExit is what the child's SIGKILL produces, so the row below can only have been
    // committed inside post().
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    auto db = tdb_->attach();
    // Exactly one CRASH row is found through a new attachment after the child died.
    QCOMPARE(
        db->scalar(QStringLiteral("select count(*) from MUSAVIR where KODU = 'CRASH'")).toInt(), 1);
}

// Child side of rowSurvivesKilledProcess.
static void crashChild(const QString &path) {
    // Attaches as SYSDBA to the path the parent passed in and posts one row the usual way.
    ConnectionParams p;
    p.database = path;
    p.user = QStringLiteral("SYSDBA");
    Database db;
    db.attach(p);
    Dataset ds(db, QStringLiteral("IBDSMusavir"), QStringLiteral("select * from MUSAVIR"),
               QStringLiteral("MUSAVIR"), QStringLiteral("GEN_MUSAVIR_ID"));
    ds.open();
    ds.append();
    ds.setValue(QStringLiteral("KODU"), QStringLiteral("CRASH"));
    // Right after post() returns, the process kills itself with SIGKILL. No destructor or exit
    // handler runs, so nothing later could commit the row.
    ds.post();
    ::kill(::getpid(), SIGKILL);
}

// way selects how the text enters the store: a dataset field, a statement parameter, or text
// spliced into the SQL. mentions is a fragment the Turkish error message must contain.
void TstStore::textThatCannotBeStored_data() {
    QTest::addColumn<QString>("way");  // "dataset", "parameter", "statement"
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("mentions");
    QTest::newRow("dataset, letter outside the code page")
        << "dataset" << QStringLiteral("Məmmədov") << QStringLiteral("ADI alanındaki metinde");
    // The emoji is outside the code page, just as the Azerbaijani letter in the row above is.
    QTest::newRow("dataset, emoji") << "dataset" << QStringLiteral("Ayşe \U0001F600")
                                    << QStringLiteral("ADI alanındaki metinde");
    // 51 characters against a 50-character ADI column. The expected message names the limit of 50.
    QTest::newRow("dataset, longer than the column")
        << "dataset" << QString(51, u'ş') << QStringLiteral("ADI alanına en çok 50 karakter");
    QTest::newRow("statement parameter")
        << "parameter" << QStringLiteral("Məmmədov") << QStringLiteral("Yazılan değerde");
    QTest::newRow("statement text")
        << "statement" << QStringLiteral("Məmmədov") << QStringLiteral("SQL cümlesinde");
}

// Text the database cannot hold is refused with a Turkish message before anything is written,
// never stored as '?' or cut.
void TstStore::textThatCannotBeStored() {
    QFETCH(QString, way);
    QFETCH(QString, text);
    QFETCH(QString, mentions);
    auto db = tdb_->attach();
    // The row count is taken first, so the final comparison proves that nothing was written on any
    // path.
    const int before = db->scalar(QStringLiteral("SELECT COUNT(*) FROM MUSAVIR")).toInt();
    Dataset ds(*db, QStringLiteral("IBDSMusavir"), QStringLiteral("select * from MUSAVIR"),
               QStringLiteral("MUSAVIR"), QStringLiteral("GEN_MUSAVIR_ID"));
    ds.open();
    try {
        // On the dataset path the refusal must come from setValue itself, before any post.
        if (way == u"dataset") {
            ds.append();
            ds.setValue(QStringLiteral("KODU"), QStringLiteral("M1"));
            ds.setValue(QStringLiteral("ADI"), text);
        } else if (way == u"parameter") {
            // Uses the fixed ID -1 rather than a generator, since only the text should cause the
            // failure.
            db->execute(QStringLiteral("INSERT INTO MUSAVIR (ID, ADI) VALUES (-1, ?)"), {text});
        } else {
            // The text is spliced into the SQL, so the refusal must come from converting the
            // statement text itself.
            db->execute(
                QStringLiteral("INSERT INTO MUSAVIR (ID, ADI) VALUES (-1, '%1')").arg(text));
        }
        // Reached only if nothing threw.
        QFAIL("accepted");
    } catch (const FbError &e) {
        QVERIFY2(e.message().contains(mentions), qPrintable(e.message()));
    }
    // The dataset is still in Insert with KODU as typed and ADI still null. cancel() then throws
    // the unposted row away.
    if (way == u"dataset") {
        // What was typed before stays; the refused value did not replace it.
        QCOMPARE(ds.text(QStringLiteral("KODU")), QStringLiteral("M1"));
        QVERIFY(ds.value(QStringLiteral("ADI")).isNull());
        ds.cancel();
    }
    // The same count as before: none of the three paths wrote anything.
    QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM MUSAVIR")).toInt(), before);
}

// main() is written by hand rather than with the standard test macro, so that it can check the
// crash-child variable before any Qt application exists. The return after crashChild is reached
// only if the kill did not end the process, and the parent expects CrashExit.
int main(int argc, char *argv[]) {
    const QString crashDb = qEnvironmentVariable("DECLDESK_CRASH_CHILD_DB");
    if (!crashDb.isEmpty()) {
        crashChild(crashDb);
        return 1;
    }
    QCoreApplication app(argc, argv);
    TstStore t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_store.moc"
