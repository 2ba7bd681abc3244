// The e-declaration frame and the KDV1 writer: value rules, period token and file names, the
// <genel> block of every kind, the encoding, golden files of representative returns, and the
// two writing modes.

#include <QtTest>

#include "Kdv1Ornekleri.h"
#include "TestDatabase.h"
#include "codelists/CodeList.h"
#include "efile/Kdv1Xml.h"
#include "efile/VergiDaireleri.h"
#include "efile/XmlCerceve.h"

using namespace efile;
using namespace efiletest;

namespace {

// Folder of the golden XML files under the source tree; altin reads them there and, when asked,
// rewrites them there too.
QString goldenKlasoru() {
    return testsupport::sourceDir() + QStringLiteral("/tests/efile/golden");
}

// Copies each map entry into a Kayit with ekle. A QVariantMap iterates in key order, so fields are
// added alphabetically, not in the order of the literal.
Kayit kayit(const QVariantMap &m) {
    Kayit k;
    for (auto it = m.begin(); it != m.end(); ++it)
        k.ekle(it.key(), it.value());
    return k;
}

// Reads a UTF-8 literal into a QString. The Turkish letters and symbols in the test data go
// through it so that the writer receives the intended characters.
QString ll(const char *s) {
    return QString::fromUtf8(s);
}

}  // namespace

// QtTest runs the private slots in declaration order, starting with initTestCase. Each *_data slot
// supplies the rows for the slot of the same name without the suffix.
class TstKdv1Xml : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void kurallar_data();
    void kurallar();
    void kurusYuvarlama();
    void dosyaAdi_data();
    void dosyaAdi();
    void genelBlogu_data();
    void genelBlogu();
    void kodlama();
    void altin_data();
    void altin();
    void toplamlarVeritabaniIleAyni();
    void satirSirasi();
    void vergiDairesiListedeYok();
    void tekDosyaModu();
    void gosterilenBaslik();
    void paketModu();

private:
    // Creates the named sample declaration in the shared database and returns its header id.
    int ornek(const QString &ad);

    // Owns the test database. It is declared before db_, so db_, which is attached to it, is
    // destroyed first.
    std::unique_ptr<testsupport::TestDatabase> tdb_;
    std::unique_ptr<store::Database> db_;
    // Tax office list that every XmlYazici here uses to turn an office name into its code.
    std::unique_ptr<codelists::CodeList> vd_;
};

// Runs once before all tests. The database and office list are shared, so rows pile up across
// tests; each test therefore makes its own header and looks only at that id.
void TstKdv1Xml::initTestCase() {
    tdb_ = std::make_unique<testsupport::TestDatabase>();
    db_ = tdb_->attach();
    vd_ = vergiDaireleriniOku(testsupport::sourceDir() + QStringLiteral("/data/XML"));
}

// ---------------------------------------------------------------------------------------------

void TstKdv1Xml::kurallar_data() {
    QTest::addColumn<QString>("kural");
    QTest::addColumn<double>("deger");
    QTest::addColumn<QString>("beklenen");  // "<yok>": the element is left out
    // tutar writes two decimals with a dot and no thousands separator. Zero, or a value that
    // rounds to zero, becomes a single blank. Halves round away from zero on the value as written,
    // so 2.675 and 1.005 round up even though their doubles lie just below the half.
    QTest::newRow("amount") << "tutar" << 1234.5 << "1234.50";
    QTest::newRow("amount, no thousands separator") << "tutar" << 1234567.891 << "1234567.89";
    QTest::newRow("amount negative") << "tutar" << -3.0 << "-3.00";
    QTest::newRow("amount zero is a blank") << "tutar" << 0.0 << " ";
    QTest::newRow("amount rounding to zero") << "tutar" << -0.004 << " ";
    QTest::newRow("amount half kuruş up") << "tutar" << 0.005 << "0.01";
    QTest::newRow("amount as the user sees it") << "tutar" << 2.675 << "2.68";
    QTest::newRow("amount 1.005") << "tutar" << 1.005 << "1.01";
    QTest::newRow("amount negative half") << "tutar" << -1.235 << "-1.24";
    QTest::newRow("amount tiny") << "tutar" << 1e-20 << " ";
    QTest::newRow("amount large") << "tutar" << 98765432109.99 << "98765432109.99";
    // tutarSifirli uses the same format but writes zero as 0.00 instead of a blank.
    QTest::newRow("zero shown") << "sifirli" << 0.0 << "0.00";
    QTest::newRow("zero shown negative") << "sifirli" << -12.1 << "-12.10";
    // korumali never goes below zero: a negative amount is written as 0.00.
    QTest::newRow("guarded") << "korumali" << 7.0 << "7.00";
    QTest::newRow("guarded zero") << "korumali" << 0.0 << "0.00";
    QTest::newRow("guarded negative") << "korumali" << -3.0 << "0.00";
    // istegeBagli returns an optional. Only positive values give text; zero and negatives give no
    // value, and the element is left out.
    QTest::newRow("optional") << "istege" << 0.1 << "0.10";
    QTest::newRow("optional zero") << "istege" << 0.0 << "<yok>";
    QTest::newRow("optional negative") << "istege" << -4.0 << "<yok>";
}

// Picks the rule by the row's name; a name that matches none leaves sonuc empty, so the compare
// fails. The checks after the compare do not depend on the row and run again for every row.
void TstKdv1Xml::kurallar() {
    QFETCH(QString, kural);
    QFETCH(double, deger);
    QFETCH(QString, beklenen);
    QString sonuc;
    if (kural == u"tutar") sonuc = kural::tutar(deger);
    if (kural == u"sifirli") sonuc = kural::tutarSifirli(deger);
    if (kural == u"korumali") sonuc = kural::korumali(deger);
    // value_or turns the absent optional into the same "<yok>" marker the data rows use.
    if (kural == u"istege") sonuc = kural::istegeBagli(deger).value_or(QStringLiteral("<yok>"));
    QCOMPARE(sonuc, beklenen);

    // The other rules.
    QCOMPARE(kural::metin(ll("A & B <C> \"D\", É")), ll("A &amp; B &lt;C&gt; \"D\", É"));
    // tamsayi writes a null int QVariant as "0", not as an empty string.
    QCOMPARE(kural::tamsayi(QVariant(18)), QStringLiteral("18"));
    QCOMPARE(kural::tamsayi(QVariant(QMetaType::fromType<int>())), QStringLiteral("0"));
    // tarih writes ddMMyyyy with no separators: 9 February 2012 gives 09022012. A null date gives
    // an empty string.
    QCOMPARE(kural::tarih(QDate(2012, 2, 9)), QStringLiteral("09022012"));
    QCOMPARE(kural::tarih(QVariant(QMetaType::fromType<QDate>())), QString());
}

// Kuruş of amounts as their 15-digit decimal text rounds them, half away from zero, over many
// values: whole kuruş, half kuruş and arbitrary ones, small and large.
void TstKdv1Xml::kurusYuvarlama() {
    // Independent reference for kural::kurus. It rounds the 15 significant digits of the %.14e
    // text of |v|, not the binary value. Example: 2.675 gives "2.67500000000000e+00", so us=0,
    // tut=3, k=267; the next digit is 5, so k becomes 268.
    auto beklenen = [](double v) {
        // d.dddddddddddddde±x → digits and exponent, rounded at the hundredths.
        const QString e = QString::number(std::fabs(v), 'e', 14);
        // First digit plus the 14 after the point, skipping the point itself: 15 digit characters.
        const QString rakam = e.left(1) + e.mid(2, 14);
        const int us = e.mid(e.indexOf(u'e') + 1).toInt();
        // Number of digits up to and including the hundredths: us+1 integer digits plus two
        // decimals. For 98765432109.99, us=10 and tut=13, which gives k=9876543210999.
        const int tut = us + 3;
        // tut below zero means |v| < 0.001, which is below half a kuruş, so the result is 0. tut
        // == 0, as for 0.005, leaves k=0 and lets the check below round it up to 1.
        if (tut < 0) return qint64(0);
        qint64 k = 0;
        // Positions past the 15th printed digit count as zeros, because the text has no more
        // digits.
        for (int i = 0; i < tut; ++i)
            k = k * 10 + (i < 15 ? rakam[i].digitValue() : 0);
        // Rounds half up on the first dropped digit. When tut reaches 15 there is no dropped
        // digit.
        if (tut < 15 && rakam[tut].digitValue() >= 5) ++k;
        // The sign is applied after rounding the magnitude, so halves round away from zero on both
        // sides: -1.235 gives -124.
        return v < 0 ? -k : k;
    };
    // A fixed seed makes all 200000 values the same on every run, so a failure can be repeated.
    QRandomGenerator r(20110331);
    for (int i = 0; i < 200000; ++i) {
        double v;
        switch (i % 4) {
            case 0:
                // Exact kuruş amounts from 0 to 999999.99.
                v = r.bounded(100000000) / 100.0;
                break;  // whole kuruş
            case 1:
                // Odd multiples of half a kuruş from 0.005 up: each one sits on a rounding
                // boundary.
                v = (r.bounded(10000000) * 2 + 1) / 200.0;
                break;  // half kuruş
            case 2:
                // Arbitrary amounts below one million.
                v = r.generateDouble() * 1e6;
                break;
            default:
                // Arbitrary magnitudes from about 1e-6 to below 1e11. This reaches the tut < 0
                // path as well as amounts of up to 13 digits.
                v = r.generateDouble() * std::pow(10.0, r.bounded(-6, 12));
                break;
        }
        // Every third value is negated. Since 3 and 4 share no factor, each of the four kinds gets
        // negative values too.
        if (i % 3 == 0) v = -v;
        QCOMPARE(kural::kurus(v), beklenen(v));
    }
}

// ---------------------------------------------------------------------------------------------

void TstKdv1Xml::dosyaAdi_data() {
    QTest::addColumn<QString>("tur");
    QTest::addColumn<QVariantMap>("baslik");
    QTest::addColumn<QString>("beklenen");
    // Base monthly header. Its name reads: office code, identity number, kind tag, kind number,
    // then the first and last day of the period as ddMMyyyy-ddMMyyyy.
    const QVariantMap aylik = {{"TIP", ll("Aylık")},
                               {"AY", ll("Mart")},
                               {"YIL", 2011},
                               {"MUKELLEF_TCKIMLIK", "12345678901"},
                               {"MUKELLEF_VERGINO", "1234567890"}};
    QTest::newRow("monthly, identity number before tax number")
        << "KDV1" << aylik << "034272_12345678901_KDV1_10_01032011-31032011.xml";
    QVariantMap m = aylik;
    // An empty identity number lets the tax number take its place in the name.
    m["MUKELLEF_TCKIMLIK"] = QString();
    QTest::newRow("no identity number: the tax number")
        << "KDV1" << m << "034272_1234567890_KDV1_10_01032011-31032011.xml";
    m = aylik;
    m["AY"] = ll("Şubat");
    m["YIL"] = 2012;
    QTest::newRow("February of a leap year ends on the 28th")
        << "KDV1" << m << "034272_12345678901_KDV1_10_01022012-28022012.xml";
    // The end day follows the month's length: 31 for December, 30 for September.
    m["AY"] = ll("Aralık");
    QTest::newRow("December") << "KDV1" << m << "034272_12345678901_KDV1_10_01122012-31122012.xml";
    m["AY"] = ll("Eylül");
    QTest::newRow("September") << "KDV1" << m << "034272_12345678901_KDV1_10_01092012-30092012.xml";
    m = aylik;
    // Quarterly returns give a three-month span, starting in the month named in AY.
    m["TIP"] = ll("3 Aylık");
    // Each quarter's starting month paired with the span it should produce.
    const char *ceyrekler[][2] = {{"Ocak", "01012011-31032011"},
                                  {"Nisan", "01042011-30062011"},
                                  {"Temmuz", "01072011-30092011"},
                                  {"Ekim", "01102011-31122011"}};
    for (const auto &c : ceyrekler) {
        m["AY"] = ll(c[0]);
        QTest::addRow("quarterly %s", c[0])
            << "KDV1" << m << QStringLiteral("034272_12345678901_KDV1_10_%1.xml").arg(ll(c[1]));
    }
    // February starts no quarter, so the period token is empty; the name is still written, with
    // nothing after the last underscore.
    m["AY"] = ll("Şubat");
    QTest::newRow("quarterly February: empty token")
        << "KDV1" << m << "034272_12345678901_KDV1_10_.xml";
    m = aylik;
    // A null period type also gives an empty token rather than an error.
    m["TIP"] = QVariant();
    QTest::newRow("no period type: empty token")
        << "KDV1" << m << "034272_12345678901_KDV1_10_.xml";
    m = aylik;
    // A month name that matches no month gives an empty token.
    m["AY"] = QStringLiteral("Mars");
    QTest::newRow("unknown month: empty token") << "KDV1" << m << "034272_12345678901_KDV1_10_.xml";
    // Only the kind changes in these rows, and with it the tag and number taken from its
    // definition.
    QTest::newRow("KDV2 has its own tag")
        << "KDV2" << aylik << "034272_12345678901_KDV2_2_01032011-31032011.xml";
    QTest::newRow("Form Bs") << "FORMBS" << aylik
                             << "034272_12345678901_FORMBS_4_01032011-31032011.xml";
    QTest::newRow("Muhtasar") << "MUH" << aylik
                              << "034272_12345678901_MUH_15_01032011-31032011.xml";
    QVariantMap g = aylik;
    // Provisional kinds read the quarter from DONEM. The period runs from 1 January to the end of
    // that quarter: "3. Dönem" gives 01012011-30092011. The GECICI kind's file tag is GGECICI.
    g["TIP"] = QStringLiteral("Normal");
    g["DONEM"] = ll("3. Dönem");
    QTest::newRow("provisional: from 1 January to the quarter's end")
        << "GECICI" << g << "034272_12345678901_GGECICI_7_01012011-30092011.xml";
    g["DONEM"] = ll("4. Dönem");
    g["TIP"] = ll("Özel Hesap");
    QTest::newRow("provisional corporate")
        << "KGECICI" << g << "034272_12345678901_KGECICI_13_01012011-31122011.xml";
    // An empty DONEM gives an empty period token.
    g["DONEM"] = QString();
    QTest::newRow("provisional without quarter")
        << "KGECICI" << g << "034272_12345678901_KGECICI_13_.xml";
}

// Looks up the kind definition from its code with turBul and passes the office code as it is, so
// these rows check the name alone, without the office list.
void TstKdv1Xml::dosyaAdi() {
    QFETCH(QString, tur);
    QFETCH(QVariantMap, baslik);
    QFETCH(QString, beklenen);
    QCOMPARE(efile::dosyaAdi(tanim(*turBul(tur)), kayit(baslik), QStringLiteral("034272")),
             beklenen);
}

// ---------------------------------------------------------------------------------------------

// The <genel> block of every kind for one header whose optional parts are empty, so that each
// kind's choice between "always" and "only when filled" shows.
void TstKdv1Xml::genelBlogu_data() {
    QTest::addColumn<QString>("tur");
    QTest::addColumn<QString>("sifat");
    QTest::addColumn<QStringList>("beklenen");

    // Reference block for KDV1. Later rows change it by position: index 4 is <tip>, 6 is <ay>, 16
    // is the <hsv> opening. Adding lines before index 16 here would move those positions.
    const QStringList kdv1 = {
        "<genel>", "<idari>", "<vdKodu>034272</vdKodu>", "<donem>", "<tip>aylik</tip>",
        "<yil>2011</yil>", "<ay>3</ay>", "</donem>", "</idari>",
        // taxpayer: <adi> only when filled, <ticSicilNo> always
        "<mukellef>", "<vergiNo>1234567890</vergiNo>", "<soyadi>AK GIDA</soyadi>",
        "<ticSicilNo></ticSicilNo>", "<alanKodu></alanKodu>", "<telNo></telNo>", "</mukellef>",
        // declarant: both only when filled
        "<hsv sifat = \"kendisi\">", "<soyadi>DEMİR</soyadi>",
        "<tcKimlikNo>11111111110</tcKimlikNo>", "<eposta>a@b.com</eposta>",
        "<alanKodu>312</alanKodu>", "<telNo>4445566</telNo>", "</hsv>",
        // preparer: <adi> always, <ticSicilNo> only when filled
        "<duzenleyen>", "<soyadi>KAYA</soyadi>", "<adi></adi>", "<alanKodu></alanKodu>",
        "<telNo></telNo>", "</duzenleyen>", "</genel>"};
    QTest::newRow("KDV1") << "KDV1" << ll("Mükellef") << kdv1;

    QStringList l = kdv1;
    // KDV2 writes the attribute without spaces around '='. indexOf finds the first empty <adi>,
    // which is the preparer's, since the taxpayer's name line is left out when empty.
    l.replace(16, "<hsv sifat=\"kendisi\">");
    l.insert(l.indexOf("<adi></adi>") + 1, "<ticSicilNo></ticSicilNo>");
    QTest::newRow("KDV2: own capacity without blanks, preparer's register always")
        << "KDV2" << ll("Vergi Sorumlusu") << l;
    l = kdv1;
    // The capacity text picks the attribute: "Mirasçısı" gives mirasci, the legal representative
    // text gives temsilci.
    l.replace(16, "<hsv sifat = \"mirasci\">");
    QTest::newRow("KDV1 heir") << "KDV1" << ll("Mirasçısı") << l;
    l.replace(16, "<hsv sifat = \"temsilci\">");
    QTest::newRow("KDV1 legal representative")
        << "KDV1" << ll("Kanuni Temsilcisi (Veli, Vasi, Kayyum)") << l;
    // Capacities that KDV1 does not map, or none at all, give a bare <hsv>.
    l.replace(16, "<hsv>");
    QTest::newRow("unknown capacity: plain hsv") << "KDV1" << ll("Vekil") << l;
    QTest::newRow("no capacity: plain hsv") << "KDV1" << QString() << l;
    QTest::newRow("KDV1 does not take the KDV2 capacity: plain hsv")
        << "KDV1" << ll("Vergi Sorumlusu") << l;

    // Muhtasar: taxpayer's register only when filled; "Diğer" as second capacity.
    l = kdv1;
    // The first empty <ticSicilNo> is the taxpayer's, the one Muhtasar leaves out when it is
    // empty.
    l.removeAt(l.indexOf("<ticSicilNo></ticSicilNo>"));
    l.replace(l.indexOf("<hsv sifat = \"kendisi\">"), "<hsv sifat = \"diger\">");
    QTest::newRow("Muhtasar") << "MUH" << ll("Diğer") << l;

    // Form Ba: declarant's name and register always, preparer's name only when filled; a sender
    // block because the sender has a tax number, no adviser block.
    l = kdv1;
    {
        // The declarant gets an empty name line and, after the identity number, an empty register
        // line.
        l.insert(l.indexOf("<soyadi>DEMİR</soyadi>") + 1, "<adi></adi>");
        l.insert(l.indexOf("<tcKimlikNo>11111111110</tcKimlikNo>") + 1,
                 "<ticSicilNo></ticSicilNo>");
        // The search starts at <duzenleyen>, so it removes the preparer's empty name and not the
        // declarant's line inserted just above.
        l.removeAt(l.indexOf("<adi></adi>", l.indexOf("<duzenleyen>")));
        // The sender block goes right after the preparer's block. Its tax number and surname come
        // from the BEYGON_ fields of the header in genelBlogu.
        const int g = l.indexOf("</duzenleyen>") + 1;
        l.insert(g, "<gonderen>");
        l.insert(g + 1, "<vergiNo>5556667778</vergiNo>");
        l.insert(g + 2, "<soyadi>GÖNDEREN</soyadi>");
        l.insert(g + 3, "<adi></adi>");
        l.insert(g + 4, "<alanKodu></alanKodu>");
        l.insert(g + 5, "<telNo></telNo>");
        l.insert(g + 6, "</gonderen>");
    }
    QTest::newRow("Form Ba") << "FORMBA" << ll("Mükellef") << l;
    QStringList bs = l;
    // Here the first empty <adi> is the declarant's, inserted above; the sender's comes later in
    // the list.
    bs.removeAt(bs.indexOf("<adi></adi>"));  // the declarant's name only when filled
    QTest::newRow("Form Bs") << "FORMBS" << ll("Mükellef") << bs;

    // Provisional: the quarter's last month; declarant's register always, preparer's name always.
    l = kdv1;
    // Indices 4 and 6 still hold <tip> and <ay>, because every insertion into this copy comes
    // after them.
    l.replace(4, "<tip>gecici</tip>");
    l.replace(6, "<ay>9</ay>");
    l.insert(l.indexOf("<tcKimlikNo>11111111110</tcKimlikNo>") + 1, "<ticSicilNo></ticSicilNo>");
    {
        const int g = l.indexOf("</duzenleyen>") + 1;
        l.insert(g, "<gonderen>");
        l.insert(g + 1, "<vergiNo>5556667778</vergiNo>");
        l.insert(g + 2, "<soyadi>GÖNDEREN</soyadi>");
        l.insert(g + 3, "<adi></adi>");
        l.insert(g + 4, "<alanKodu></alanKodu>");
        l.insert(g + 5, "<telNo></telNo>");
        l.insert(g + 6, "</gonderen>");
    }
    QTest::newRow("provisional income tax") << "GECICI" << ll("Mükellef") << l;
    // The corporate row reuses the provisional list. It changes the type and month and adds
    // <dilim> just before </donem>, at index 7.
    l.replace(4, "<tip>geciciozel</tip>");
    l.replace(6, "<ay>3</ay>");
    l.insert(7, "<dilim>3</dilim>");
    QTest::newRow("provisional corporate tax, special period") << "KGECICI" << ll("Mükellef") << l;
}

// Writes the frame start for one kind and capacity, then checks the prolog, the root element and
// the <genel> lines one by one.
void TstKdv1Xml::genelBlogu() {
    QFETCH(QString, tur);
    QFETCH(QString, sifat);
    QFETCH(QStringList, beklenen);
    const TurTanimi &t = tanim(*turBul(tur));
    // geciciDonem selects the period type: "Normal" for GECICI, "Özel Hesap" for the other
    // provisional kind, "Aylık" for every other kind.
    QVariantMap m = {
        {"TIP", t.geciciDonem ? (tur == u"GECICI" ? "Normal" : ll("Özel Hesap")) : ll("Aylık")},
        {"AY", ll("Mart")},
        {"DONEM", ll("3. Dönem")},
        {"YIL", 2011},
        {"MUKELLEF_VERGINO", "1234567890"},
        {"MUKELLEF_UNVAN1", "AK GIDA"},
        {"MUKELLEF_UNVAN2", ""},
        {"DUZENLEME_TIP", sifat},
        {"DUZENLEME_TCKIMLIK", "11111111110"},
        {"DUZENLEME_UNVAN1", ll("DEMİR")},
        {"DUZENLEME_EPOSTA", "a@b.com"},
        {"DUZENLEME_TELKOD", "312"},
        {"DUZENLEME_TELEFON", "4445566"},
        {"BEYDUZ_UNVAN1", "KAYA"},
        {"BEYGON_VERGINO", "5556667778"},
        {"BEYGON_UNVAN1", ll("GÖNDEREN")},
        {"YMMM_UNVAN1", ll("YMM SOYADI")}};  // no number: no <ymm> block
    XmlMetni xml;
    // cerceveBasi writes the prolog, the opening root element and the whole <genel> block into
    // xml.
    cerceveBasi(xml, t, kayit(m), QStringLiteral("034272"));
    const QStringList satirlar = xml.satirlar();
    // value() returns an empty string when the output has too few lines, so a short output fails
    // the compare instead of reading past the end.
    QCOMPARE(satirlar.value(0), t.prolog);
    // The root element carries the kind's kodVer twice: as an attribute and as the schema file
    // name.
    QCOMPARE(satirlar.value(1), QStringLiteral("<beyanname kodVer=\"%1\" "
                                               "xmlns:xsi=\"http://www.w3.org/2001/"
                                               "XMLSchema-instance\" "
                                               "xsi:noNamespaceSchemaLocation=\"%1.xsd\">")
                                    .arg(t.kodVer));
    QCOMPARE(satirlar.mid(2), beklenen);
}

// ---------------------------------------------------------------------------------------------

void TstKdv1Xml::kodlama() {
    // Checks what kodla does to text: the output encoding, the line ends, and how characters that
    // cannot be written are handled.
    XmlMetni xml;
    xml.satir(QStringLiteral("<a>"));
    // In the expected bytes, the commas come out as dots, characters the encoding lacks become
    // numeric character references, and the control character disappears.
    xml.eleman(QStringLiteral("b"), kural::metin(ll("ĞÜŞİÖÇ ğüşıöç, 1,5 € Ý\x01x")));
    // Bare LF and CR LF inside a value both come out as CR LF.
    xml.eleman(QStringLiteral("c"), kural::metin(QStringLiteral("satır 1\nsatır 2\r\nsatır 3")));
    // An empty line still gets its own line end.
    xml.satir(QString());
    const QByteArray beklenen =
        "<a>\r\n"
        "<b>\xD0\xDC\xDE\xDD\xD6\xC7 \xF0\xFC\xFE\xFD\xF6\xE7. 1.5 &#8364; &#221; x</b>\r\n"
        "<c>sat\xFDr 1\r\nsat\xFDr 2\r\nsat\xFDr 3</c>\r\n"
        "\r\n";
    // kodla returns the final bytes, with CR LF after each line.
    QCOMPARE(xml.kodla(), beklenen);
}

// ---------------------------------------------------------------------------------------------

int TstKdv1Xml::ornek(const QString &ad) {
    // Each sample starts from kdv1Baslik's defaults, overridden field by field. "bos" is the
    // default header with no rows: office 034272, identity 12345678901, March 2011.
    store::Database &db = *db_;
    if (ad == u"bos") return kdv1Baslik(db);

    if (ad == u"tam") {
        // Fills every section and annex. The office name becomes code 006257 in the file name, and
        // a null identity number leaves the tax number in its place. The titles hold &, < and >,
        // and several amounts are zero or negative to exercise each rule.
        const int id =
            kdv1Baslik(db, {{"VERGIDAIRESI", ll("ÇANKAYA VERGİ DAİRESİ")},
                            {"MUKELLEF_TCKIMLIK", QVariant()},
                            {"MUKELLEF_VERGINO", "4560012345"},
                            {"MUKELLEF_UNVAN1", ll("AK, GIDA & TİCARET")},
                            {"MUKELLEF_UNVAN2", ll("LTD. ŞTİ. <MERKEZ>")},
                            {"MUKELLEF_TICARETSIC", "98765"},
                            {"MUKELLEF_EPOSTA", "bilgi@akgida.com.tr"},
                            {"DUZENLEME_TIP", ll("Kanuni Temsilcisi (Veli, Vasi, Kayyum)")},
                            {"DUZENLEME_MUKELLEFID", 0},
                            {"DUZENLEME_TCKIMLIK", "11111111110"},
                            {"DUZENLEME_VERGINO", QVariant()},
                            {"DUZENLEME_UNVAN1", ll("DEMİR")},
                            {"DUZENLEME_UNVAN2", ll("AYŞE")},
                            {"DUZENLEME_TICNO", ""},
                            {"BEYDUZ_UNVAN2", ll("ŞÜKRÜ")},
                            {"BEYDUZ_TCKIMLIK", "33333333330"},
                            {"TOPLAMMATRAH", 4012.35},
                            {"HESAPLANANKDV", 318.99},
                            {"ILAVEEDILECEKKDV", 10.0},
                            {"TOPLAMKDV", 328.99},
                            {"IHRAC_TECILEDKDV", 170.0},
                            {"IHRAC_TECEDILMEYENKDV", 0.0},
                            {"IHRAC_VERGIFARKI", -5.0},
                            {"ISTISNA_HIZMETTUTARI", 4700.0},
                            {"ISTISNA_IADEKDV", 126.0},
                            {"SONUC_TECILEDILECEKKDV", 88.49},
                            {"SONUC_ODENMESIGKDV", 0.0},
                            {"SONUC_IADEEDILMESIKDV", -1.0},
                            {"SONUC_DEVREDENKDV", 0.0},
                            {"SONUC_OLMAYANBEDEL", 0.0},
                            {"SONUC_AYLIK", 8712.35},
                            {"SONUC_KUMULATIF", 17424.7},
                            {"SONUC_KREDIKARTI", 1234.5}});
        // Stored out of rate order: the list is written by rate.
        kdv1Satir(db, "KDV1_TEVKIFAT", id, {{"MATRAH", 1000.0}, {"KDVORAN", 18}, {"VERGI", 180.0}});
        // Rates 18, 8 and 1 are stored in that order; the written list is sorted by rate.
        kdv1Satir(db, "KDV1_TEVKIFAT", id, {{"MATRAH", 12.35}, {"KDVORAN", 8}, {"VERGI", 0.99}});
        kdv1Satir(db, "KDV1_TEVKIFAT", id, {{"MATRAH", 0.0}, {"KDVORAN", 1}, {"VERGI", 0.0}});
        // Two partial withholding rows share rate 18 and differ only in their fraction.
        kdv1Satir(db, "KDV1_KISMITEVKIFAT", id,
                  {{"MATRAH", 1000.0}, {"KDVORAN", 18}, {"TEVKIFATORAN", "1/3"}, {"VERGI", 120.0}});
        kdv1Satir(db, "KDV1_KISMITEVKIFAT", id,
                  {{"MATRAH", 1000.0}, {"KDVORAN", 18}, {"TEVKIFATORAN", "9/10"}, {"VERGI", 18.0}});
        kdv1Satir(db, "KDV1_DIGERISLEMLER", id,
                  {{"ISLEMKODU", 501},
                   {"ISLEMTURU", ll("Türkiyede İkamet Etmeyen Yolculara")},
                   {"MATRAH", 500.0},
                   {"VERGI", 0.0}});
        kdv1Satir(db, "KDV1_DIGERISLEMLER", id,
                  {{"ISLEMKODU", 550},
                   {"ISLEMTURU", ll("Diğerleri")},
                   {"MATRAH", 1500.0},
                   {"VERGI", -7.0}});
        // A deduction of no amount and a negative one are left out; the total has them all.
        kdv1Satir(db, "KDV1_INDIRIMLER", id, {{"INDIRIMKODU", 101}, {"VERGI", 250.5}});
        // Zero-amount deduction: left out of the list but still part of the total.
        kdv1Satir(db, "KDV1_INDIRIMLER", id, {{"INDIRIMKODU", 102}, {"VERGI", 0.0}});
        kdv1Satir(db, "KDV1_INDIRIMLER", id, {{"INDIRIMKODU", 103}, {"VERGI", -10.0}});
        kdv1Satir(db, "KDV1_INDIRILECEKKDV", id,
                  {{"KDVORAN", 18}, {"BEDEL", 1000.0}, {"KDVTUTARI", 180.0}});
        kdv1Satir(db, "KDV1_INDIRILECEKKDV", id,
                  {{"KDVORAN", 8}, {"BEDEL", 12.5}, {"KDVTUTARI", 1.0}});
        // Export rows are stored with rate 8 before rate 18.
        kdv1Satir(db, "KDV1_IHRAC", id,
                  {{"TESLIMBEDEL", 1000.0},
                   {"ORAN", 8},
                   {"HESAPLANANKDV", 80.0},
                   {"YUKLENENKDV", 120.0}});
        kdv1Satir(
            db, "KDV1_IHRAC", id,
            {{"TESLIMBEDEL", 500.0}, {"ORAN", 18}, {"HESAPLANANKDV", 90.0}, {"YUKLENENKDV", 90.0}});
        // Code 303 has no service amount and negative loaded tax, which shows how an empty row of
        // this list is handled.
        kdv1Satir(db, "KDV1_KISMIISTISNA", id,
                  {{"KODU", 301}, {"HIZMETTUTARI", 1500.0}, {"YUKLENENKDV", 0.0}});
        kdv1Satir(db, "KDV1_KISMIISTISNA", id,
                  {{"KODU", 302}, {"HIZMETTUTARI", 200.0}, {"YUKLENENKDV", 36.0}});
        kdv1Satir(db, "KDV1_KISMIISTISNA", id,
                  {{"KODU", 303}, {"HIZMETTUTARI", 0.0}, {"YUKLENENKDV", -2.0}});
        kdv1Satir(db, "KDV1_TAMISTISNA", id,
                  {{"KODU", 308}, {"HIZMETTUTARI", 3000.0}, {"YUKLENENKDV", 0.0}});
        kdv1Satir(db, "KDV1_DIGERISTISNA", id,
                  {{"KODU", 450}, {"HIZMETTUTAR", 700.0}, {"IADEKDV", 126.0}});
        kdv1Satir(db, "KDV1_DIGERISTISNA", id,
                  {{"KODU", 451}, {"HIZMETTUTAR", 100.0}, {"IADEKDV", -3.0}});
        // The sales annex mixes a date, commas in the buyer's name and a fractional currency
        // amount.
        kdv1Satir(db, "KDV1_EKSATIS", id,
                  {{"TESCILNO", "11340100EX012345"},
                   {"TARIH", QDate(2011, 3, 5)},
                   {"FATURANO", "A-1001"},
                   {"ALICI", "ACME, INC."},
                   {"ULKE", "249"},
                   {"CINSI", ll("TEKSTİL")},
                   {"MIKTAR", 100.0},
                   {"DOVIZTUTAR", 5000.75}});
        kdv1Satir(db, "KDV1_EKIADE", id,
                  {{"ISTISNAKODU", 301},
                   {"ISTISNATURU", ll("11/1-a Mal İhracatı")},
                   {"TARIH", QDate(2011, 3, 10)},
                   {"FATURANO", "B 55"},
                   {"SOYADI", ll("ÖZTÜRK")},
                   {"ADI", "MEHMET"},
                   {"TCKIMLIK", "22222222220"},
                   {"VERGIKIMLIKNO", ""},
                   {"CINSI", ll("KUMAŞ")},
                   {"MIKTAR", 10.0},
                   {"TUTAR", 1000.0},
                   {"KDV", 180.0}});
        // Two purchase rows: one seller with a tax number and no name, one with an identity number
        // and a name.
        kdv1Satir(db, "KDV1_EKINDIRILECEK", id,
                  {{"TARIH", QDate(2011, 3, 1)},
                   {"FATURANO", "F1"},
                   {"SOYADI", "ENERJİ A.Ş."},
                   {"ADI", ""},
                   {"VERGINO", "3334445556"},
                   {"CINSI", "ELEKTRİK"},
                   {"MIKTAR", 1.0},
                   {"TUTAR", 400.4},
                   {"KDV", 72.07}});
        kdv1Satir(db, "KDV1_EKINDIRILECEK", id,
                  {{"TARIH", QDate(2011, 3, 31)},
                   {"FATURANO", "F2"},
                   {"SOYADI", "ÇELİK"},
                   {"ADI", "ALİ"},
                   {"TCKIMLIK", "44444444440"},
                   {"CINSI", "KIRA"},
                   {"MIKTAR", 0.0},
                   {"TUTAR", 600.0},
                   {"KDV", 108.0}});
        kdv1Satir(db, "KDV1_EKKANUN", id,
                  {{"GEVENLIK", ll("Milli Savunma Bakanlığı")},
                   {"GUVENLIKKODU", "6210076890"},
                   {"BELGETARIH", QDate(2011, 1, 15)},
                   {"BELGESAYI", "MSB-7"},
                   {"ONAYSAYI", ""},
                   {"UNVAN", ll("SAVUNMA, ELEKTRONİK A.Ş.")},
                   {"VERGINO", "0860049839"},
                   {"SIRANO", "3"},
                   {"CINSI", ll("YAZILIM")},
                   {"BIRIMI", "Adet"},
                   {"MIKTARI", 2.0},
                   {"FATTARIH", QDate(2011, 3, 20)},
                   {"FATNO", "C-9"},
                   {"FATBEDEL", 25000.0}});
        // The air-force row's total is ADET × PAY: 1234 × 0.05 = 61.7.
        kdv1Satir(db, "KDV1_EK_HAVA", id, {{"ADET", 1234}, {"PAY", 0.05}, {"TOPLAM", 61.7}});
        return id;
    }

    if (ad == u"bilgi") {
        // BILGI is set on a December header, so the period becomes 01122011-31122011; the other
        // fields keep the defaults.
        const int id = kdv1Baslik(db, {{"BILGI", 1},
                                       {"AY", ll("Aralık")},
                                       {"DUZENLEME_TIP", ll("Mirasçısı")},
                                       {"TOPLAMMATRAH", 100.0}});
        kdv1Satir(db, "KDV1_TEVKIFAT", id, {{"MATRAH", 100.0}, {"KDVORAN", 18}, {"VERGI", 18.0}});
        // Here 1 × 0.05 = 0.05.
        kdv1Satir(db, "KDV1_EK_HAVA", id, {{"ADET", 1}, {"PAY", 0.05}, {"TOPLAM", 0.05}});
        return id;
    }

    if (ad == u"ucaylik") {
        // Quarterly, no identity number, no declarant capacity; an optional amount below zero.
        const int id = kdv1Baslik(db, {{"TIP", ll("3 Aylık")},
                                       {"AY", ll("Nisan")},
                                       {"MUKELLEF_TCKIMLIK", ""},
                                       {"DUZENLEME_TIP", QVariant()},
                                       {"ILAVEEDILECEKKDV", -4.0},
                                       {"SONUC_OLMAYANBEDEL", -1.0},
                                       {"TOPLAMMATRAH", 2000.0},
                                       {"HESAPLANANKDV", 360.0},
                                       {"TOPLAMKDV", 360.0},
                                       {"SONUC_ODENMESIGKDV", 360.0},
                                       {"SONUC_AYLIK", 2000.0},
                                       {"SONUC_KUMULATIF", 2000.0}});
        // Single withholding row; its amounts match the header totals.
        kdv1Satir(db, "KDV1_TEVKIFAT", id, {{"MATRAH", 2000.0}, {"KDVORAN", 18}, {"VERGI", 360.0}});
        // Only a full exemption: the exemption total still follows, even at zero.
        kdv1Satir(db, "KDV1_TAMISTISNA", id,
                  {{"KODU", 308}, {"HIZMETTUTARI", 0.0}, {"YUKLENENKDV", -1.0}});
        // The empty identity number puts the tax number 1234567890 into this sample's file name.
        return id;
    }

    if (ad == u"subat") {
        // A leap-year February whose only annex is one air-force ticket row.
        const int id = kdv1Baslik(db, {{"AY", ll("Şubat")}, {"YIL", 2012}});
        // Same air-force row as in the full sample, now the only row in the declaration.
        kdv1Satir(db, "KDV1_EK_HAVA", id, {{"ADET", 1234}, {"PAY", 0.05}, {"TOPLAM", 61.7}});
        return id;
    }
    // A misspelled sample name stops the whole run at once instead of returning a bogus id.
    qFatal("unknown sample");
}

void TstKdv1Xml::altin_data() {
    // Each row pairs a sample with the file name the writer must give it; the golden file is named
    // after the sample.
    QTest::addColumn<QString>("ornek");
    QTest::addColumn<QString>("dosyaAdi");
    QTest::newRow("empty lists") << "bos"
                                 << "034272_12345678901_KDV1_10_01032011-31032011.xml";
    // Office code 006257 and the tax number, both from the "tam" overrides.
    QTest::newRow("every section and annex") << "tam"
                                             << "006257_4560012345_KDV1_10_01032011-31032011.xml";
    QTest::newRow("nothing to declare") << "bilgi"
                                        << "034272_12345678901_KDV1_10_01122011-31122011.xml";
    QTest::newRow("quarterly") << "ucaylik"
                               << "034272_1234567890_KDV1_10_01042011-30062011.xml";
    QTest::newRow("leap-year February, air-force annex only")
        << "subat"
        << "034272_12345678901_KDV1_10_01022012-28022012.xml";
}

// The golden files hold the exact bytes; DECLDESK_GOLDEN_WRITE=1 rewrites them from the output
// (check every changed line by hand before committing).
void TstKdv1Xml::altin() {
    QFETCH(QString, ornek);
    QFETCH(QString, dosyaAdi);
    // The local QString ornek hides the member function, so the call goes through this->.
    const int id = this->ornek(ornek);
    XmlYazici yazici(*db_, *vd_);
    // The declaration key is the kind plus the header id.
    const XmlDosyasi d = yazici.olustur({BeyannameTuru::KDV1, id});
    QCOMPARE(d.dosyaAdi, dosyaAdi);

    // The golden file is the sample's name plus .xml.
    const QString yol = goldenKlasoru() + u'/' + ornek + QStringLiteral(".xml");
    // The rewrite happens before the read, so when the variable is set the comparison below checks
    // the output against the file it has just written.
    if (qEnvironmentVariableIntValue("DECLDESK_GOLDEN_WRITE")) XmlYazici::dosyaYaz(yol, d.icerik);
    QFile f(yol);
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(yol));
    const QByteArray beklenen = f.readAll();
    // Splits on LF only, so each piece keeps its CR and the line compare still sees the line ends.
    const QList<QByteArray> a = d.icerik.split('\n'), b = beklenen.split('\n');
    // Compares the shared lines first, so a mismatch is reported with its line number and both
    // texts, decoded as Latin-1 for the message.
    for (int i = 0; i < std::min(a.size(), b.size()); ++i)
        QVERIFY2(a[i] == b[i],
                 qPrintable(QStringLiteral("line %1: %2 / expected %3")
                                .arg(i + 1)
                                .arg(QString::fromLatin1(a[i]), QString::fromLatin1(b[i]))));
    // The final whole-byte compare catches extra or missing lines that the loop above does not
    // reach.
    QCOMPARE(d.icerik, beklenen);
}

// The writer sums in memory what the database sums with SUM(): the same doubles in the same
// order give the same result, bit for bit.
void TstKdv1Xml::toplamlarVeritabaniIleAyni() {
    const int id = kdv1Baslik(*db_);
    // ±1e15 swamps the small fractions: once added, the fractional bits are rounded away and do
    // not come back after -1e15. So the result depends on the order of summation, which is what
    // this checks.
    const double degerler[] = {0.1, 0.2, 0.3, 1e-3, 123456.789, -0.07, 2.675, 1e15, -1e15, 0.01};
    for (double v : degerler)
        kdv1Satir(*db_, "KDV1_INDIRIMLER", id, {{"VERGI", v}});
    // A null VERGI: SQL SUM skips it, and the writer's total must match regardless.
    kdv1Satir(*db_, "KDV1_INDIRIMLER", id, {{"VERGI", QVariant()}});
    Kdv1Xml k;
    store::Transaction tr(*db_);
    // Loads the header and its lists for this id within the transaction before the body is
    // written.
    k.yukle(*db_, tr, {id});
    XmlMetni xml;
    k.govde(xml, *k.baslik(id), id);
    const QVariant sql = db_->scalar(
        QStringLiteral("select sum(VERGI) from KDV1_INDIRIMLER where BEY_ID = ?"), {id});
    // Takes the deduction total line from the body; value(0) is empty if the line is missing, and
    // the compare then fails.
    const QString satir = xml.satirlar().filter(QStringLiteral("<indirimlerToplami>")).value(0);
    // The SQL sum goes through kural::tutar, so both sides use the same text format.
    QCOMPARE(satir, QStringLiteral("<indirimlerToplami>%1</indirimlerToplami>")
                        .arg(kural::tutar(sql.toDouble())));
    store::Transaction tr2(*db_);
    // A second path: the in-memory total of the rows read back must equal the SQL sum exactly, not
    // just to the kuruş.
    QCOMPARE(toplam(satirlariOku(*db_, tr2, "KDV1_INDIRIMLER", "BEY_ID", {id}).value(id), "VERGI"),
             sql.toDouble());
}

// Rows are listed in the order they were entered (as the windows show them), also when a
// deleted row's space has been used again.
void TstKdv1Xml::satirSirasi() {
    const int id = kdv1Baslik(*db_);
    for (int kod : {1, 2, 3})
        kdv1Satir(*db_, "KDV1_DIGERISTISNA", id, {{"KODU", kod}, {"HIZMETTUTAR", 1.0}});
    // Deleting code 1 frees space that the next insert may take again.
    db_->execute(QStringLiteral("delete from KDV1_DIGERISTISNA where BEY_ID = ? and KODU = 1"),
                 {id});
    // Code 4 is entered last, so it must be listed last even if it took the freed space.
    kdv1Satir(*db_, "KDV1_DIGERISTISNA", id, {{"KODU", 4}, {"HIZMETTUTAR", 1.0}});
    XmlYazici yazici(*db_, *vd_);
    const QByteArray x = yazici.olustur({BeyannameTuru::KDV1, id}).icerik;
    // The code is written as <islemTuru>. Matching up to the following '<' keeps, for example, 2
    // from matching 20.
    QVERIFY(x.indexOf("<islemTuru>2<") < x.indexOf("<islemTuru>3<"));
    QVERIFY(x.indexOf("<islemTuru>3<") < x.indexOf("<islemTuru>4<"));
    QVERIFY(!x.contains("<islemTuru>1<"));
}

// A tax office that is not in the list stops the write: no file, a message naming the office.
void TstKdv1Xml::vergiDairesiListedeYok() {
    // The trailing space is part of the stored name, which matches no entry in the list.
    const int id = kdv1Baslik(*db_, {{"VERGIDAIRESI", ll("KADIKÖY VERGİ DAİRESİ ")}});
    // A header without any office name.
    const int bos = kdv1Baslik(*db_, {{"VERGIDAIRESI", QVariant()}});
    QTemporaryDir dir;
    XmlYazici yazici(*db_, *vd_);
    try {
        yazici.tekDosyaYaz({BeyannameTuru::KDV1, id}, dir.path(), QStringLiteral("100"));
        QFAIL("written");
    } catch (const XmlHatasi &e) {
        // The message quotes the stored name as it is, trailing space included.
        QVERIFY2(e.mesaj().contains(ll("\"KADIKÖY VERGİ DAİRESİ \" Vergi Dairesi")),
                 qPrintable(e.mesaj()));
    }
    // The package mode refuses a missing office as well.
    QVERIFY_THROWS_EXCEPTION(XmlHatasi, yazici.paketeYaz({BeyannameTuru::KDV1, bos}, dir.path()));
    // Searches subfolders too, so no file may have been left anywhere under the folder.
    QDirIterator it(dir.path(), QDir::Files, QDirIterator::Subdirectories);
    QVERIFY(!it.hasNext());
}

void TstKdv1Xml::tekDosyaModu() {
    const int id = kdv1Baslik(*db_);
    QTemporaryDir dir;
    // The XMLS folder does not exist yet; the writer must create it.
    const QString xmls = dir.filePath(QStringLiteral("XMLS"));  // made on demand
    XmlYazici yazici(*db_, *vd_);
    // Single-file mode nests the file under the taxpayer code and the kind: XMLS/M100/KDV1/name.
    const QString yol = yazici.tekDosyaYaz({BeyannameTuru::KDV1, id}, xmls, QStringLiteral("M100"));
    QCOMPARE(yol,
             xmls + QStringLiteral("/M100/KDV1/034272_12345678901_KDV1_10_01032011-31032011.xml"));
    QFile f(yol);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray ilk = f.readAll();
    f.close();
    // The prolog declares ISO-8859-9 and ends with CR LF.
    QVERIFY(ilk.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-9\" ?>\r\n"));

    // Writing again replaces the file.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Overwrites the file with other content, so that the second write is seen to replace it
    // rather than skip it or append to it.
    f.write("eski");
    f.close();
    yazici.tekDosyaYaz({BeyannameTuru::KDV1, id}, xmls, QStringLiteral("M100"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The rewritten file is byte for byte the first one.
    QCOMPARE(f.readAll(), ilk);
    f.close();

    // A taxpayer code that would leave the XML folder is refused; without a code (no active
    // taxpayer) nothing is written into the XML folder itself.
    for (const QString &kod : {QStringLiteral("../x"), QStringLiteral(".."), QStringLiteral("a\\b"),
                               QString(), QStringLiteral(" ")})
        QVERIFY_THROWS_EXCEPTION(XmlHatasi,
                                 yazici.tekDosyaYaz({BeyannameTuru::KDV1, id}, xmls, kod));
    // "../x" would resolve beside XMLS, to dir/x; nothing may appear there.
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("x"))));
    // An empty code would put the kind folder directly under XMLS.
    QVERIFY(!QFileInfo::exists(xmls + QStringLiteral("/KDV1")));

    // A declaration that does not exist, or of another taxpayer.
    for (const BeyannameAnahtari &a : {BeyannameAnahtari{BeyannameTuru::KDV1, 999999},
                                       BeyannameAnahtari{BeyannameTuru::KDV1, id, 2}}) {
        // Both keys must throw BeyannameYok, not a plain XmlHatasi, and the message must name the
        // kind.
        try {
            yazici.tekDosyaYaz(a, xmls, QStringLiteral("M100"));
            QFAIL("written");
        } catch (const BeyannameYok &e) {
            QVERIFY(e.mesaj().startsWith(QStringLiteral("KDV1 Beyannamesi Bulunamadı")));
        }
    }
    // A kind whose writer is not there yet.
    try {
        yazici.tekDosyaYaz({BeyannameTuru::Muhtasar, id}, xmls, QStringLiteral("M100"));
        QFAIL("written");
    } catch (const XmlHatasi &e) {
        // Muhtasar has a definition but no writer, which gives this fixed message.
        QCOMPARE(e.mesaj(), ll("MUH Beyannamesinin XML Dosyası Bu Sürümde Oluşturulamıyor..!"));
    }

    // An XML folder that cannot be made: the error reaches the caller, nothing is written.
    QFile engel(dir.filePath(QStringLiteral("dosya")));
    // A plain file named dosya: a folder path under it can never be created.
    QVERIFY(engel.open(QIODevice::WriteOnly));
    engel.close();
    try {
        yazici.tekDosyaYaz({BeyannameTuru::KDV1, id}, engel.fileName() + QStringLiteral("/XMLS"),
                           QStringLiteral("M100"));
        QFAIL("written");
    } catch (const XmlHatasi &e) {
        // The failure reaches the caller as an XmlHatasi whose message starts with the write error
        // text.
        QVERIFY2(e.mesaj().startsWith(ll("Dosya Yazılamadı..!")), qPrintable(e.mesaj()));
    }
}

// The window's header, unsaved changes included, is written instead of the stored one; the
// lists come from the database.
void TstKdv1Xml::gosterilenBaslik() {
    // The stored header has TOPLAMMATRAH 1.0; the window's copy below says 50.
    const int id = kdv1Baslik(*db_, {{"TOPLAMMATRAH", 1.0}});
    kdv1Satir(*db_, "KDV1_TEVKIFAT", id, {{"MATRAH", 50.0}, {"KDVORAN", 18}, {"VERGI", 9.0}});
    Kdv1Xml k;
    store::Transaction tr(*db_);
    k.yukle(*db_, tr, {id});
    // Copy of the stored header, changed as an unsaved window would be.
    Kayit b = *k.baslik(id);
    b.ekle(QStringLiteral("TOPLAMMATRAH"), 50.0);
    XmlYazici yazici(*db_, *vd_);
    // Passing the header makes the writer use it in place of the stored one.
    const QByteArray x = yazici.olustur({BeyannameTuru::KDV1, id}, &b).icerik;
    // The header value comes from the passed copy.
    QVERIFY(x.contains("<toplamMatrah>50.00</toplamMatrah>\r\n"));
    // The withholding total, 9.00, comes from the stored row, not from the passed header.
    QVERIFY(x.contains("<vergiToplami>9.00</vergiToplami>\r\n"));
}

void TstKdv1Xml::paketModu() {
    // October gives the period 01102011-31102011 in the name.
    const int id = kdv1Baslik(*db_, {{"AY", ll("Ekim")}});
    QTemporaryDir dir;
    XmlYazici yazici(*db_, *vd_);
    // Package mode writes straight into the target folder, with no taxpayer or kind subfolders.
    const QString yol = yazici.paketeYaz({BeyannameTuru::KDV1, id}, dir.path());
    QCOMPARE(yol, dir.filePath(QStringLiteral("034272_12345678901_KDV1_10_01102011-31102011.xml")));
    QVERIFY(QFileInfo(yol).size() > 0);
    // A target folder that does not exist: nothing is written anywhere.
    QVERIFY_THROWS_EXCEPTION(XmlHatasi, yazici.paketeYaz({BeyannameTuru::KDV1, id},
                                                         dir.filePath(QStringLiteral("yok"))));
    // The missing target folder is not created as a side effect of the failed write.
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("yok"))));
}

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TstKdv1Xml)
#include "tst_kdv1xml.moc"
