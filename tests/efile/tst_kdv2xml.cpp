// The KDV2 writer: its whole-number formats, golden files of representative returns, and the
// returns it refuses to write (nothing written, a message naming the cause).

#include <QtTest>

#include "Kdv2Ornekleri.h"
#include "TestDatabase.h"
#include "codelists/CodeList.h"
#include "efile/Kdv2Xml.h"
#include "efile/VergiDaireleri.h"
#include "efile/XmlCerceve.h"

using namespace efile;
using namespace efiletest;

namespace {

// Reads the literal as UTF-8 so that the Turkish letters in sample values and expected messages
// reach QString intact.
QString ll(const char *s) {
    return QString::fromUtf8(s);
}

}  // namespace

// Qt Test runs the private slots in declaration order, and each _data slot feeds its rows to the
// slot of the same name. All of them share one database and one tax-office list, both built once
// in initTestCase.
class TstKdv2Xml : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void tamTutar_data();
    void tamTutar();
    void altin_data();
    void altin();
    void yazilmayanlar_data();
    void yazilmayanlar();

private:
    int ornek(const QString &ad);

    // Owns the test database and stays alive for the whole run, because db_ is attached to it.
    std::unique_ptr<testsupport::TestDatabase> tdb_;
    std::unique_ptr<store::Database> db_;
    // Tax-office code list read from the source tree's data/XML folder. XmlYazici is built on it
    // and checks a return's tax office against it.
    std::unique_ptr<codelists::CodeList> vd_;
};

// Runs once before any test. Every sample return made below is added to this same database and
// never removed, so returns from earlier rows stay in it.
void TstKdv2Xml::initTestCase() {
    tdb_ = std::make_unique<testsupport::TestDatabase>();
    db_ = tdb_->attach();
    vd_ = vergiDaireleriniOku(testsupport::sourceDir() + QStringLiteral("/data/XML"));
}

// Each row pairs an amount with its whole-lira text. Halves round away from zero (1234.5 gives
// 1235, -2.5 gives -3), and -0.4 must print "0" rather than "-0".
void TstKdv2Xml::tamTutar_data() {
    QTest::addColumn<double>("deger");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("kuruş round up") << 1234.56 << "1235";
    QTest::newRow("half lira away from zero") << 1234.5 << "1235";
    QTest::newRow("below half") << 1234.49 << "1234";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative") << -2.5 << "-3";
    QTest::newRow("negative rounding to zero") << -0.4 << "0";
    QTest::newRow("large") << 98765432109.99 << "98765432110";
}

void TstKdv2Xml::tamTutar() {
    QFETCH(double, deger);
    QFETCH(QString, beklenen);
    QCOMPARE(Kdv2Xml::tamTutar(deger), beklenen);
    // bosluklaTamTutar must give exactly the same digits followed by a single space.
    QCOMPARE(Kdv2Xml::bosluklaTamTutar(deger), beklenen + u' ');
}

// The returns of the golden files, by name.
int TstKdv2Xml::ornek(const QString &ad) {
    store::Database &db = *db_;
    // "bos" is a header with default fields and no rows, for the empty-list golden file.
    if (ad == u"bos") return kdv2Baslik(db);
    // "bilgi" is a header-only return with BILGI set and a December period, which is why its
    // expected file name carries 01122011-31122011.
    if (ad == u"bilgi")
        return kdv2Baslik(db, {{"BILGI", 1}, {"AY", ll("Aralık")}, {"KDVMATRAHI", 100.0}});
    if (ad == u"tam") {
        // Rows stored out of order: the file lists them as the entry form does.
        const int id =
            kdv2Baslik(db, {{"DUZENLEME_TIP", ll("Kanuni Temsilcisi (Veli, Vasi, Kayyum)")},
                            {"DUZENLEME_MUKELLEFID", QVariant()},
                            {"DUZENLEME_VERGINO", QVariant()},
                            {"DUZENLEME_TCKIMLIK", QStringLiteral("22222222220")},
                            {"DUZENLEME_UNVAN1", ll("ÖZTÜRK")},
                            {"DUZENLEME_UNVAN2", ll("İPEK")},
                            {"KDVMATRAHI", 3734.56},
                            {"TEVKIFKDV", 530.76},
                            {"ILAVEKDV", 12.5},
                            {"ODENMESIKDV", 543.26}});
        kdv2Satir(db, "KDV2_TEVKIYAT", id, {{"MATRAH", 1500.0}, {"ORAN", 18}, {"VERGI", 270.0}});
        kdv2Satir(db, "KDV2_TEVKIYAT", id, {{"MATRAH", 1234.56}, {"ORAN", 8}, {"VERGI", 98.76}});
        kdv2Satir(
            db, "KDV2_KISMITEVKIYAT", id,
            {{"MATRAH", 1000.0}, {"KDVORAN", 18}, {"TEVKIYATORAN", "9/10"}, {"VERGI", 162.0}});
        kdv2Satir(db, "KDV2_KISMITEVKIYAT", id,
                  {{"MATRAH", 0.0}, {"KDVORAN", 8}, {"TEVKIYATORAN", "1/2"}, {"VERGI", 0.0}});
        // The seller name holds a comma, an ampersand and Turkish letters, so the golden file also
        // pins how such text is escaped and encoded in XML.
        kdv2Satir(db, "KDV2_MUKELLEFLER", id,
                  {{"SOYADI", ll("ÇINAR NAKLİYAT, TİC. & SAN.")},
                   {"ADI", ll("LTD. ŞTİ.")},
                   {"ADRESI", ll("Atatürk Cad. No: 5 Ankara")},
                   {"VERGIKIMLIK", QStringLiteral("2220001112")},
                   {"VRGTABIMATRAH", 2734.56},
                   {"TUTAR", 340.75}});
        // This second seller has both a personal and a tax number, unlike the first.
        kdv2Satir(db, "KDV2_MUKELLEFLER", id,
                  {{"SOYADI", ll("AKSOY")},
                   {"ADI", ll("MEHMET")},
                   {"TCKIMLIK", QStringLiteral("33333333330")},
                   {"VERGIKIMLIK", QStringLiteral("3330001112")},
                   {"VRGTABIMATRAH", 1000.0},
                   {"TUTAR", 190.01}});
        return id;
    }
    if (ad == u"kismi") {
        const int id = kdv2Baslik(db, {{"DUZENLEME_TIP", ll("Mirasçısı")},
                                       {"TIP", ll("3 Aylık")},
                                       {"AY", ll("Temmuz")},
                                       {"KDVMATRAHI", 7000.0},
                                       {"TEVKIFKDV", 686.0},
                                       {"ODENMESIKDV", 686.0}});
        // The oranlar and vergiler arrays are read in step by index in the loop, so both must keep
        // exactly seven entries. The last entry pairs an empty ratio with the 8 per cent VAT rate
        // chosen by i == 6.
        const char *const oranlar[] = {"4/5", "1/3", "2/3", "1/2", "9/10", "1/6", ""};
        const double vergiler[] = {144.0, 60.0, 120.0, 90.0, 162.0, 30.0, 80.0};
        for (int i = 0; i < 7; ++i)
            kdv2Satir(db, "KDV2_KISMITEVKIYAT", id,
                      {{"MATRAH", 1000.0},
                       {"KDVORAN", i == 6 ? 8 : 18},
                       {"TEVKIYATORAN", QString::fromLatin1(oranlar[i])},
                       {"VERGI", vergiler[i]}});
        return id;
    }
    if (ad == u"kimlik") {
        // A seller with only a personal number, one with only a tax number; amounts not above
        // zero are written "0".
        const int id = kdv2Baslik(db, {{"MUKELLEF_TCKIMLIK", QStringLiteral("44444444440")}});
        kdv2Satir(db, "KDV2_MUKELLEFLER", id,
                  {{"SOYADI", ll("ŞAHİN")},
                   {"ADI", ll("AYŞE")},
                   {"TCKIMLIK", QStringLiteral("55555555550")},
                   {"VRGTABIMATRAH", 0.0},
                   {"TUTAR", -5.0}});
        kdv2Satir(db, "KDV2_MUKELLEFLER", id,
                  {{"SOYADI", ll("BULUT")},
                   {"VERGIKIMLIK", QStringLiteral("6660001112")},
                   {"VRGTABIMATRAH", 250.4},
                   {"TUTAR", 45.07}});
        return id;
    }
    // qFatal aborts the whole test run, so a data row naming an unknown sample cannot pass
    // silently.
    qFatal("unknown sample");
}

// Each row pairs a sample with the file name the writer must derive. "bos" and "tam" share period
// and numbers, so they expect the same name.
void TstKdv2Xml::altin_data() {
    QTest::addColumn<QString>("ornek");
    QTest::addColumn<QString>("dosyaAdi");
    QTest::newRow("empty lists") << "bos"
                                 << "034272_4560012345_KDV2_2_01032011-31032011.xml";
    QTest::newRow("every list, legal representative")
        << "tam"
        << "034272_4560012345_KDV2_2_01032011-31032011.xml";
    QTest::newRow("partial rates, quarterly, heir")
        << "kismi"
        << "034272_4560012345_KDV2_2_01072011-30092011.xml";
    QTest::newRow("sellers with one number each")
        << "kimlik"
        << "034272_44444444440_KDV2_2_01032011-31032011.xml";
    QTest::newRow("nothing to declare") << "bilgi"
                                        << "034272_4560012345_KDV2_2_01122011-31122011.xml";
}

// The golden files hold the exact bytes; DECLDESK_GOLDEN_WRITE=1 rewrites them from the output
// (check every changed line by hand before committing).
void TstKdv2Xml::altin() {
    QFETCH(QString, ornek);
    QFETCH(QString, dosyaAdi);
    const int id = this->ornek(ornek);
    XmlYazici yazici(*db_, *vd_);
    // olustur builds the file in memory from the return's kind and id. Nothing is written to disk
    // on this path unless the rewrite variable is set.
    const XmlDosyasi d = yazici.olustur({BeyannameTuru::KDV2, id});
    QCOMPARE(d.dosyaAdi, dosyaAdi);

    const QString yol = testsupport::sourceDir() + QStringLiteral("/tests/efile/golden/kdv2_") +
                        ornek + QStringLiteral(".xml");
    // The rewrite happens before the read, so with the variable set, the comparisons below always
    // pass against the fresh output.
    if (qEnvironmentVariableIntValue("DECLDESK_GOLDEN_WRITE")) XmlYazici::dosyaYaz(yol, d.icerik);
    QFile f(yol);
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(yol));
    const QByteArray beklenen = f.readAll();
    // Comparing line by line first makes a failure name the first differing line. The whole-array
    // QCOMPARE after it still catches a different line count or a missing trailing newline.
    const QList<QByteArray> a = d.icerik.split('\n'), b = beklenen.split('\n');
    for (int i = 0; i < std::min(a.size(), b.size()); ++i)
        QVERIFY2(a[i] == b[i],
                 qPrintable(QStringLiteral("line %1: %2 / expected %3")
                                .arg(i + 1)
                                .arg(QString::fromLatin1(a[i]), QString::fromLatin1(b[i]))));
    QCOMPARE(d.icerik, beklenen);
}

// Returns the administration could not read: a message naming the cause, no file in either
// mode.
void TstKdv2Xml::yazilmayanlar_data() {
    // neden selects the single fault that yazilmayanlar puts into an otherwise default return. The
    // test only needs mesaj to appear somewhere inside the error text.
    QTest::addColumn<QString>("neden");
    QTest::addColumn<QString>("mesaj");
    QTest::newRow("unknown tax office") << "vd"
                                        << ll("\"KADIKÖY\" Vergi Dairesi, Vergi Daireleri "
                                              "Listesinde Bulunamadı..!");
    QTest::newRow("withholding ratio that is not a fraction")
        << "oran" << ll("\"yarısı\" Tevkifat Oranı Geçerli Değil..!");
    QTest::newRow("seller's tax number of nine digits")
        << "vkn" << ll("\"ÇINAR\" İçin Vergi Kimlik Numarası 10 Haneli Olmalıdır (123456789)..!");
    QTest::newRow("seller's identity number with a letter")
        << "tc" << ll("\"ÇINAR\" İçin T.C. Kimlik Numarası 11 Haneli Olmalıdır (1234567890A)..!");
}

void TstKdv2Xml::yazilmayanlar() {
    QFETCH(QString, neden);
    QFETCH(QString, mesaj);
    // Only the "vd" case overrides the tax office. The other cases keep the default header and add
    // one bad row.
    const int id =
        kdv2Baslik(*db_, neden == u"vd" ? Alanlar{{"VERGIDAIRESI", ll("KADIKÖY")}} : Alanlar{});
    if (neden == u"oran")
        kdv2Satir(*db_, "KDV2_KISMITEVKIYAT", id,
                  {{"MATRAH", 10.0}, {"KDVORAN", 18}, {"TEVKIYATORAN", ll("yarısı")}});
    // A nine-digit tax number and an identity number containing a letter each break the
    // length-or-digit rule of their field.
    if (neden == u"vkn" || neden == u"tc")
        kdv2Satir(
            *db_, "KDV2_MUKELLEFLER", id,
            {{"SOYADI", ll("ÇINAR")},
             {neden == u"vkn" ? QStringLiteral("VERGIKIMLIK") : QStringLiteral("TCKIMLIK"),
              neden == u"vkn" ? QStringLiteral("123456789") : QStringLiteral("1234567890A")}});
    // A fresh temporary folder, so the final check sees only what this row's two attempts wrote.
    QTemporaryDir dir;
    XmlYazici yazici(*db_, *vd_);
    // Mode 0 writes a single file and mode 1 writes into a package. Both must throw XmlHatasi
    // naming the same cause.
    for (int mod = 0; mod < 2; ++mod) {
        try {
            if (mod == 0)
                yazici.tekDosyaYaz({BeyannameTuru::KDV2, id}, dir.path(), QStringLiteral("M1"));
            else
                yazici.paketeYaz({BeyannameTuru::KDV2, id}, dir.path());
            // Reached only if the write returned normally. QFAIL ends the test at once.
            QFAIL("written");
        } catch (const XmlHatasi &e) {
            QVERIFY2(e.mesaj().contains(mesaj), qPrintable(e.mesaj()));
        }
    }
    // The search covers subfolders too, so neither mode may leave a partial file behind, even
    // inside a work folder.
    QDirIterator it(dir.path(), QDir::Files, QDirIterator::Subdirectories);
    QVERIFY(!it.hasNext());
}

// QTEST_GUILESS_MAIN supplies main() with a QCoreApplication. The moc include is needed because
// the QObject class is declared in this .cpp.
QTEST_GUILESS_MAIN(TstKdv2Xml)
#include "tst_kdv2xml.moc"
