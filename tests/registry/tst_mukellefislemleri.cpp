// Taxpayer range filter against real rows, the address line, and reading a taxpayer's
// identity from an e-declaration file.

#include <QtTest>

#include "TestDatabase.h"
#include "registry/MukellefIslemleri.h"
#include "store/Dataset.h"
#include "store/FbError.h"

using namespace registry;

// Qt Test runs these slots in declaration order, and each slot ending in _data feeds its rows to
// the test slot of the same name, which reads them back with QFETCH.
class TstMukellefIslemleri : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void filter_data();
    void filter();
    void addressLine_data();
    void addressLine();
    void identityFromFile_data();
    void identityFromFile();

private:
    // Members are destroyed in reverse order of declaration, so the connection in db_ is released
    // before the test database in tdb_ that it was attached from.
    std::unique_ptr<testsupport::TestDatabase> tdb_;
    std::unique_ptr<store::Database> db_;
};

// Runs once, before every other slot, so all filter rows and identityFromFile see the same five
// taxpayers; identityFromFile later edits the row with code 100 but cancels, leaving it unchanged.
void TstMukellefIslemleri::initTestCase() {
    tdb_ = std::make_unique<testsupport::TestDatabase>();
    db_ = tdb_->attach();
    store::Dataset m(*db_, QStringLiteral("IBDSMukellef"), QStringLiteral("select * from MUKELLEF"),
                     QStringLiteral("MUKELLEF"), QStringLiteral("GEN_MUKELLEF_ID"));
    m.open();
    // Each row is code, title, province. An empty string means the field is never set, so it stays
    // null: KODSUZ has no code and YILMAZ has no province, which the "is null" branches of the
    // filter need to match.
    const QList<QStringList> rows = {{"100", "ÖZTÜRK", "ANKARA"},
                                     {"150", "D'ARCY LTD", "İZMİR"},
                                     {"200", "DARCY LTD", "ANKARA"},
                                     {"250", "YILMAZ", ""},
                                     {"", "KODSUZ", "ANKARA"}};
    for (const QStringList &r : rows) {
        m.append();
        // The value is skipped rather than set to an empty string, so the column stays null
        // instead of holding ''.
        if (!r[0].isEmpty()) m.setValue(QStringLiteral("KODU"), r[0]);
        m.setValue(QStringLiteral("UNVANI1"), r[1]);
        if (!r[2].isEmpty()) m.setValue(QStringLiteral("IL"), r[2]);
        m.post();
    }
}

void TstMukellefIslemleri::filter_data() {
    // The column value indexes the six-slot Aralik array, and parameter names use index plus one:
    // column 0 gives :F1BAS/:F1SON, column 1 gives :F2..., column 4 gives :F5....
    QTest::addColumn<int>("column");  // 0 KODU, 1 UNVANI1, 4 IL
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QStringList>("titles");
    // The condition text is compared exactly, trailing spaces included, so a change in spacing in
    // the generated SQL fails these rows.
    QTest::newRow("equal bounds") << 0 << "100"
                                  << "100"
                                  << "KODU = :F1BAS " << QStringList{"ÖZTÜRK"};
    // With no upper bound there is no null branch: codes 150, 200 and 250 match, and KODSUZ drops
    // out because a null code never satisfies >=.
    QTest::newRow("lower bound only")
        << 0 << "150"
        << ""
        << "KODU >= :F1BAS" << QStringList{"D'ARCY LTD", "DARCY LTD", "YILMAZ"};
    QTest::newRow("range") << 0 << "150"
                           << "200"
                           << "KODU >= :F1BAS AND KODU <= :F1SON "
                           << QStringList{"D'ARCY LTD", "DARCY LTD"};
    // An upper bound alone adds "or KODU is null" inside parentheses, so the null-code KODSUZ is
    // returned along with code 100.
    QTest::newRow("upper bound also selects nulls")
        << 0 << ""
        << "100"
        << "(KODU <= :F1SON or KODU is null)" << QStringList{"KODSUZ", "ÖZTÜRK"};
    // A quote in a typed title is a plain character of the value.
    QTest::newRow("title with an apostrophe") << 1 << "D'ARCY LTD"
                                              << "D'ARCY LTD"
                                              << "UNVANI1 = :F2BAS " << QStringList{"D'ARCY LTD"};
    // The quotes stay inside the value bound to :F2BAS, so the condition text is the same as for
    // any other title and, with no title equal to that string, no row comes back.
    QTest::newRow("injection attempt matches nothing") << 1 << "X' OR '1'='1"
                                                       << "X' OR '1'='1"
                                                       << "UNVANI1 = :F2BAS " << QStringList{};
    // Province ≤ ANKARA matches the three ANKARA rows plus YILMAZ through the null branch; İZMİR
    // sorts after ANKARA, so D'ARCY LTD is left out.
    QTest::newRow("province upper bound")
        << 4 << ""
        << "ANKARA"
        << "(IL <= :F5SON or IL is null)" << QStringList{"DARCY LTD", "KODSUZ", "YILMAZ", "ÖZTÜRK"};
    // An all-empty range yields an empty condition, so filter() adds no Where clause and all five
    // rows are returned.
    QTest::newRow("nothing given")
        << 0 << ""
        << ""
        << "" << QStringList{"D'ARCY LTD", "DARCY LTD", "KODSUZ", "YILMAZ", "ÖZTÜRK"};
}

void TstMukellefIslemleri::filter() {
    QFETCH(int, column);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, condition);
    QFETCH(QStringList, titles);
    // Default-constructed slots hold empty ranges that add nothing; only the slot named by the
    // row's column gets bounds.
    std::array<Aralik, 6> a;
    a[column] = {from, to};
    const SqlKosul k = mukellefAralikFiltresi(a);
    QCOMPARE(k.text, condition);
    QString sql = QStringLiteral("select * from MUKELLEF ");
    // Where is added only when the condition has text, so the "nothing given" row runs the plain
    // select.
    if (!k.isEmpty()) sql += QStringLiteral(" Where ") + k.text + u' ';
    store::Dataset ds(*db_, QStringLiteral("q"), sql + QStringLiteral(" order by UNVANI1"));
    // The condition supplies the values for the parameter names in its own text; they are bound
    // before open() runs the query.
    k.bind(ds);
    ds.open();
    QStringList got;
    for (ds.first(); !ds.eof(); ds.next())
        got << ds.text(QStringLiteral("UNVANI1"));
    // Both lists are sorted in code, so the test compares the sets of titles and does not depend
    // on how the database orders Ö under "order by UNVANI1".
    got.sort();
    titles.sort();
    QCOMPARE(got, titles);
}

// Worked from these rows: non-empty parts are joined by spaces, the flat number is preceded by a
// backslash, the district is followed by a backslash and the province by a space. So DAIRE 7 with
// ILCE Konak gives "\7 Konak\", and no fields give "".
void TstMukellefIslemleri::addressLine_data() {
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QString>("line");
    QTest::newRow("province only") << QVariantMap{{"IL", "ANKARA"}} << "ANKARA ";
    QTest::newRow("full") << QVariantMap{{"MAHALLE", "Kızılay Mah."},
                                         {"CADDE", "Atatürk Bulvarı"},
                                         {"SOKAK", "Gül Sk."},
                                         {"KAPI", "12"},
                                         {"DAIRE", "4"},
                                         {"POSTA_KODU", "06420"},
                                         {"ILCE", "Çankaya"},
                                         {"IL", "ANKARA"}}
                          << "Kızılay Mah. Atatürk Bulvarı Gül Sk. 12 \\4 06420 Çankaya\\ANKARA ";
    QTest::newRow("flat without door")
        << QVariantMap{{"DAIRE", "7"}, {"ILCE", "Konak"}} << "\\7 Konak\\";
    QTest::newRow("nothing") << QVariantMap{} << "";
}

void TstMukellefIslemleri::addressLine() {
    QFETCH(QVariantMap, fields);
    QFETCH(QString, line);
    // The lambda looks up each field name in the map; a missing key yields an invalid QVariant,
    // whose toString() is empty, so absent fields read as empty text.
    QCOMPARE(mukellefAdresSatiri([&](const QString &f) { return fields.value(f).toString(); }),
             line);
}

void TstMukellefIslemleri::identityFromFile_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("outcome");  // "ok", "none", "error"
    // The hsv element also carries a vergiNo (999); the expected 1234567890 shows that only the
    // mukellef element is read. The file has no TC identity element, so tcKimlikNo is expected to
    // be empty.
    QTest::newRow("e-declaration")
        << QByteArray(
               "<?xml version=\"1.0\" encoding=\"ISO-8859-9\" ?>\n"
               "<beyanname "
               "kodVer=\"KDV1_10\">\n<genel>\n<idari>\n<vdKodu>006261</vdKodu>\n</idari>\n"
               "<mukellef>\n<vergiNo>1234567890</vergiNo>\n<soyadi>\xD6ZT\xDCRK G\xDD"
               "DA</soyadi>\n<adi>\xDE"
               "AH\xDDN</adi>\n"
               "<ticSicilNo>55443</ticSicilNo>\n<eposta>info@ozturk.com.tr</"
               "eposta>\n<alanKodu>312</alanKodu>\n"
               "<telNo>4445566</telNo>\n</mukellef>\n<hsv sifat = "
               "\"kendisi\">\n<vergiNo>999</vergiNo>\n</hsv>\n"
               "</genel>\n</beyanname>\n")
        << "ok";
    // The file is well-formed but has no mukellef element, so the reader must return an empty
    // optional without throwing.
    QTest::newRow("no taxpayer element")
        << QByteArray("<?xml version=\"1.0\"?><beyanname><genel/></beyanname>") << "none";
    // The closing tag does not match the open vergiNo, so parsing fails and an FbError is
    // expected.
    QTest::newRow("malformed")
        << QByteArray("<?xml version=\"1.0\"?><beyanname><mukellef><vergiNo>1</mukellef>")
        << "error";
    // Empty content means no file is written at all, so this row checks that a path that does not
    // exist throws the same error type.
    QTest::newRow("missing file") << QByteArray() << "error";
}

void TstMukellefIslemleri::identityFromFile() {
    QFETCH(QByteArray, content);
    QFETCH(QString, outcome);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("beyan.xml"));
    if (!content.isEmpty()) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    std::optional<MukellefKimligi> k;
    // On success the row must not expect an error; on FbError the row must expect one, and the
    // message must begin with "XML dosyası".
    try {
        k = mukellefKimligiOku(path);
        QVERIFY(outcome != u"error");
    } catch (const store::FbError &e) {
        QCOMPARE(outcome, QStringLiteral("error"));
        QVERIFY(e.message().startsWith(QStringLiteral("XML dosyası")));
        return;
    }
    // For the "none" row the optional is empty and the test ends here, before the field checks.
    QCOMPARE(k.has_value(), outcome == u"ok");
    if (!k) return;
    QCOMPARE(k->vergiNo, QStringLiteral("1234567890"));
    QCOMPARE(k->soyadi, QStringLiteral("ÖZTÜRK GİDA"));
    QCOMPARE(k->adi, QStringLiteral("ŞAHİN"));
    QCOMPARE(k->tcKimlikNo, QString());
    QCOMPARE(k->telNo, QStringLiteral("4445566"));

    // Into the card's row: edit state, nothing posted.
    store::Dataset m(*db_, QStringLiteral("IBDSMukellef"),
                     QStringLiteral("select * from MUKELLEF where KODU = '100'"),
                     QStringLiteral("MUKELLEF"), QStringLiteral("GEN_MUKELLEF_ID"));
    m.open();
    // Copying the identity puts the row into Edit state; adi lands in UNVANI2 and alanKodu in
    // TELEFONKOD.
    mukellefKimliginiAktar(m, *k);
    QCOMPARE(m.state(), store::Dataset::State::Edit);
    QCOMPARE(m.text(QStringLiteral("UNVANI2")), QStringLiteral("ŞAHİN"));
    QCOMPARE(m.text(QStringLiteral("TELEFONKOD")), QStringLiteral("312"));
    // After the cancel, the query through db_ reads the stored title, which shows that nothing was
    // posted.
    m.cancel();
    QCOMPARE(
        db_->scalar(QStringLiteral("select UNVANI1 from MUKELLEF where KODU = '100'")).toString(),
        QStringLiteral("ÖZTÜRK"));
}

// The GUI-less main is enough here because no widget is created.
QTEST_GUILESS_MAIN(TstMukellefIslemleri)
#include "tst_mukellefislemleri.moc"
