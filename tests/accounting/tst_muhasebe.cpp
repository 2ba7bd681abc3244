// The figure fetch over charts of accounts written with pxlib (value kinds, periods, the mask),
// the opening of a taxpayer's bookkeeping data with every way it can fail, the business-ledger
// sums, and the accounting links of a real parameter database (template, custom fields, copy).

#include <QtTest>

#include "MuhasebeFixture.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "accounting/FormulHesabi.h"
#include "accounting/IsletmeDefteriReader.h"
#include "accounting/MuhasebeRules.h"
#include "accounting/MuhasebeVerisi.h"
#include "accounting/ParadoxReader.h"
#include "data/MuhasebeVeriKumeleri.h"
#include "data/TDMBS.h"
#include "store/Dataset.h"

using namespace accounting;
using testsupport::hesap;
using Answer = shell::Prompter::Answer;

// Checks the accounting side of the declarations against real tables: the figure sums over Paradox
// charts that the MuhasebeKlasoru fixture writes, opening a taxpayer's bookkeeping folders, the
// business-ledger totals, and the MUHASEBE/MUHFORMUL links in a parameter database. initTestCase
// attaches the test database to a single TDMBS, builds MuhasebeRules over it and the scripted
// prompter, and adds the one taxpayer that all link tests share. Before each test, init clears the
// prompter, copies the fixture's aliases again and reopens that taxpayer. Data-driven slots pair a
// _data table with a body that fetches its columns. The helpers insert links with plain SQL, so
// each test decides exactly which rows exist.
class TstMuhasebe : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();

    void donemAylari_data();
    void donemAylari();
    void degerTurleri_data();
    void degerTurleri();
    void formulHesaplari_data();
    void formulHesaplari();
    void hesapTutari_data();
    void hesapTutari();
    void maske_data();
    void maske();
    void firmaYillari_data();
    void firmaYillari();

    void acilis();
    void acilisHatalari_data();
    void acilisHatalari();
    void hesapPlaniGuncellenir();

    void isletmeToplamlari_data();
    void isletmeToplamlari();
    void isletmeTablosuYok();

    void sablon();
    void ozelAlan_data();
    void ozelAlan();
    void kopyala_data();
    void kopyala();
    void formulBayragi();

private:
    int mukellefEkle(const QString &kod);
    int baglantiEkle(int mukellef, const QString &tur, const QString &bolum, const QString &alan,
                     const QVector<FormulSatiri> &formul, const QString &hesapAdi = {});
    qint64 sayi(const QString &sql, const QVector<QVariant> &p = {});

    // Folder tree shared by the whole case. Tests here rewrite its chart and ledger tables, and
    // each test writes the tables it reads before it opens them.
    testsupport::MuhasebeKlasoru klasor_;
    std::unique_ptr<testsupport::TestDatabase> tdb_;
    std::unique_ptr<shell::TDMBS> dm_;
    testsupport::ScriptedPrompter prompter_;
    std::unique_ptr<MuhasebeRules> kurallar_;
    // Copy of the fixture's alias table, refreshed in init. Readers get it through lambdas that
    // capture this, so they see whatever the current test holds.
    AliasTablosu aliaslar_;
    // ID of the taxpayer made in initTestCase, which init opens before each test. kopyala switches
    // the active taxpayer to another one, and the next init switches back.
    int mukellef_ = 0;
};

void TstMuhasebe::initTestCase() {
    tdb_ = std::make_unique<testsupport::TestDatabase>();
    dm_ = std::make_unique<shell::TDMBS>();
    // The database is attached before MuhasebeRules is built, so the rules and every helper below
    // work on the test database.
    dm_->IBDBParametre.attach(tdb_->params());
    kurallar_ = std::make_unique<MuhasebeRules>(*dm_, prompter_);
    // One taxpayer serves the whole case, so links added by earlier tests stay. sablon's count of
    // 116 holds only because a confirmed template replaces every link the taxpayer had.
    mukellef_ = mukellefEkle(QStringLiteral("100"));
}

void TstMuhasebe::init() {
    // Both the recorded messages and any answers still planned by the previous test are dropped,
    // so each test's expectations start from an empty prompter.
    prompter_.clear();
    prompter_.answers.clear();
    // Copied again each time so that a test which edits aliaslar_ cannot carry the change into the
    // next test.
    aliaslar_ = klasor_.aliaslar();
    // Reopens the shared taxpayer, because kopyala leaves another one active.
    dm_->aktifMukellefiAc(mukellef_);
}

int TstMuhasebe::mukellefEkle(const QString &kod) {
    store::Database &db = dm_->IBDBParametre;
    // The ID is drawn from GEN_MUKELLEF_ID before the insert, so it can be returned and used as
    // MUKELLEFID in later rows.
    const int id = static_cast<int>(db.nextGeneratorValue(QStringLiteral("GEN_MUKELLEF_ID")));
    db.execute(QStringLiteral("insert into MUKELLEF (ID, KODU, UNVANI1, TIP) values (?, ?, ?, "
                              "'Bilanço Esası')"),
               {id, kod, QStringLiteral("MÜKELLEF ") + kod});
    return id;
}

int TstMuhasebe::baglantiEkle(int mukellef, const QString &tur, const QString &bolum,
                              const QString &alan, const QVector<FormulSatiri> &formul,
                              const QString &hesapAdi) {
    store::Database &db = dm_->IBDBParametre;
    const int id = static_cast<int>(db.nextGeneratorValue(QStringLiteral("GEN_MUHASEBE_ID")));
    // An empty hesapAdi is stored as NULL, not as an empty string. HESAPDEGERI is 'Evet' when
    // formula rows are given and 'Hayır' when none are, which is the flag formulBayragi expects
    // the rules to keep up to date.
    db.execute(QStringLiteral("insert into MUHASEBE (ID, MUKELLEFID, BEYANNAME_TUR, BOLUM, ALAN, "
                              "HESAPADI, HESAPDEGERI) values (?, ?, ?, ?, ?, ?, ?)"),
               {id, mukellef, tur, bolum, alan, hesapAdi.isEmpty() ? QVariant() : hesapAdi,
                formul.isEmpty() ? QStringLiteral("Hayır") : QStringLiteral("Evet")});
    // Each formula row takes its ID from GEN_MUHFORMUL_ID inside the statement, and the account
    // number goes into both HESAPKODU and HESAPNO.
    for (const FormulSatiri &f : formul)
        db.execute(QStringLiteral("insert into MUHFORMUL (ID, MUHID, HESAPKODU, HESAPNO, "
                                  "HESAPDEGERI) values (GEN_ID(GEN_MUHFORMUL_ID, 1), ?, ?, ?, ?)"),
                   {id, f.hesapNo, f.hesapNo, f.degerTuru});
    return id;
}

qint64 TstMuhasebe::sayi(const QString &sql, const QVector<QVariant> &p) {
    // A NULL result, such as max(ID) over no rows, becomes 0 through toLongLong.
    return dm_->IBDBParametre.scalar(sql, p).toLongLong();
}

// ---------------------------------------------------------------------------------------------
// The figure fetch

void TstMuhasebe::donemAylari_data() {
    // Expected month lists. 'Aylık' gives the named month. '3 Aylık' gives the three months from a
    // quarter's first month. 'n. Dönem' gives every month from January to the end of quarter n,
    // but only when the month named is that quarter's first. Any other pairing, or a name that is
    // not a month, gives an empty list.
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("ay");
    QTest::addColumn<QVector<int>>("aylar");
    QTest::newRow("monthly") << "Aylık"
                             << "Mart" << QVector<int>{3};
    QTest::newRow("monthly December") << "Aylık"
                                      << "Aralık" << QVector<int>{12};
    QTest::newRow("quarter from January") << "3 Aylık"
                                          << "Ocak" << QVector<int>{1, 2, 3};
    QTest::newRow("quarter from October") << "3 Aylık"
                                          << "Ekim" << QVector<int>{10, 11, 12};
    QTest::newRow("quarter from February") << "3 Aylık"
                                           << "Şubat" << QVector<int>{};
    QTest::newRow("1st provisional period") << "1. Dönem"
                                            << "Ocak" << QVector<int>{1, 2, 3};
    QTest::newRow("2nd provisional period: January to June")
        << "2. Dönem"
        << "Nisan" << QVector<int>{1, 2, 3, 4, 5, 6};
    QTest::newRow("4th provisional period: the whole year")
        << "4. Dönem"
        << "Ekim" << QVector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    QTest::newRow("provisional period with another month") << "2. Dönem"
                                                           << "Ocak" << QVector<int>{};
    QTest::newRow("not a month") << "Aylık"
                                 << "Mars" << QVector<int>{};
}

void TstMuhasebe::donemAylari() {
    QFETCH(QString, tip);
    QFETCH(QString, ay);
    QFETCH(QVector<int>, aylar);
    QCOMPARE(accounting::donemAylari(tip, ay), aylar);
}

void TstMuhasebe::degerTurleri_data() {
    QTest::addColumn<double>("borc");
    QTest::addColumn<double>("alacak");
    QTest::addColumn<QString>("tur");
    QTest::addColumn<double>("tutar");
    // Each row holds debit, credit, value kind and the expected amount. With debit 100 and credit
    // 40, the debit balance is 60 and the credit balance 0. 'Bakiye' is the size of the
    // difference, so it is 60 in both orders. A negative debit total of -5 yields 0. 'Borç
    // Toplami', spelled with a plain i instead of ı, is not a known kind and yields 0.
    const struct {
        double b, a;
        const char *tur;
        double t;
    } satirlar[] = {{100, 40, "Borç Toplamı", 100}, {100, 40, "Alacak Toplamı", 40},
                    {100, 40, "Borç Bakiyesi", 60}, {100, 40, "Alacak Bakiyesi", 0},
                    {100, 40, "Bakiye", 60},        {40, 100, "Bakiye", 60},
                    {40, 100, "Borç Bakiyesi", 0},  {40, 100, "Alacak Bakiyesi", 60},
                    {-5, 0, "Borç Toplamı", 0},     {100, 40, "Borç Toplami", 0}};
    // Row names are built from the kind and both amounts, for example 'Bakiye B 40 A 100'.
    for (const auto &s : satirlar)
        QTest::addRow("%s B %g A %g", s.tur, s.b, s.a)
            << s.b << s.a << QString::fromUtf8(s.tur) << s.t;
}

void TstMuhasebe::degerTurleri() {
    QFETCH(double, borc);
    QFETCH(double, alacak);
    QFETCH(QString, tur);
    QFETCH(double, tutar);
    // One account with month-3 figures only. The body's monthly March period therefore sees
    // exactly the row's two amounts.
    const Hesap h = hesap(QStringLiteral("100"), {}, {{3, borc}}, {{3, alacak}});
    QCOMPARE(hesapKatkisi(
                 h, accounting::donemAylari(QStringLiteral("Aylık"), QStringLiteral("Mart")), tur),
             tutar);
}

void TstMuhasebe::formulHesaplari_data() {
    QTest::addColumn<QVector<FormulSatiri>>("formul");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("ay");
    QTest::addColumn<double>("tutar");
    // bb is the debit-balance kind. In March, 191 has debit 80 and credit 30, so it adds 50. 391
    // has debit 10 and credit 40, so it adds 0, not -30.
    const QString bb = degerturu::borcBakiyesi();
    QTest::newRow("a credit balance is not netted against a debit balance")
        << QVector<FormulSatiri>{{QStringLiteral("191"), bb}, {QStringLiteral("391"), bb}}
        << "Aylık"
        << "Mart" << 50.0;
    QTest::newRow("an account missing from the chart adds nothing")
        << QVector<FormulSatiri>{{QStringLiteral("191"), bb}, {QStringLiteral("999"), bb}}
        << "Aylık"
        << "Mart" << 50.0;
    // The quarter from January sums the credits of months 1 to 3: 1+2+3 = 6. The opening amount
    // (key 0) and the closing amount (key 13) never enter.
    QTest::newRow("quarter: January to March, opening and closing left out")
        << QVector<FormulSatiri>{{QStringLiteral("600"), degerturu::alacakToplami()}} << "3 Aylık"
        << "Ocak" << 6.0;
    // Months 1 to 6: 1+2+…+6 = 21.
    QTest::newRow("2nd provisional period: January to June")
        << QVector<FormulSatiri>{{QStringLiteral("600"), degerturu::alacakToplami()}} << "2. Dönem"
        << "Nisan" << 21.0;
    // Months 1 to 12: 1+2+…+12 = 78.
    QTest::newRow("4th provisional period: all twelve months")
        << QVector<FormulSatiri>{{QStringLiteral("600"), degerturu::alacakToplami()}} << "4. Dönem"
        << "Ekim" << 78.0;
    // February does not start a quarter, so the period has no months and nothing is summed.
    QTest::newRow("quarter from February gives nothing")
        << QVector<FormulSatiri>{{QStringLiteral("600"), degerturu::alacakToplami()}} << "3 Aylık"
        << "Şubat" << 0.0;
    // A link with no formula rows is stored flagged 'Hayır' and sums to 0.
    QTest::newRow("no formula rows") << QVector<FormulSatiri>{} << "Aylık"
                                     << "Mart" << 0.0;
}

void TstMuhasebe::formulHesaplari() {
    QFETCH(QVector<FormulSatiri>, formul);
    QFETCH(QString, tip);
    QFETCH(QString, ay);
    QFETCH(double, tutar);
    // 191 has a debit balance of 50 in March, 391 a credit balance of 30; 600 has month m's
    // credit m, 1000 at the opening and 2000 at the closing.
    QMap<int, double> satis{{0, 1000}, {13, 2000}};
    for (int m = 1; m <= 12; ++m)
        satis.insert(m, m);
    klasor_.hesapPlaniYaz({hesap(QStringLiteral("191"), {}, {{3, 80}}, {{3, 30}}),
                           hesap(QStringLiteral("391"), {}, {{3, 10}}, {{3, 40}}),
                           hesap(QStringLiteral("600"), {}, {}, satis)});
    // The chart is written before the store opens, and the link is added afterwards.
    // MuhTutarHesapla gets the parameter database, the chart and the link ID.
    MuhasebeVerisi v([this] { return aliaslar_; });
    QVERIFY(v.ac(QStringLiteral("F01"), QStringLiteral("2008"), prompter_));
    const int id = baglantiEkle(mukellef_, QStringLiteral("KDV1"), QStringLiteral("B"),
                                QStringLiteral("A"), formul);
    QCOMPARE(MuhTutarHesapla(dm_->IBDBParametre, *v.hesapPlani(), id, ay, tip), tutar);
    // Link ID 0 matches no MUHASEBE row, so the amount is 0 whatever the period.
    QCOMPARE(MuhTutarHesapla(dm_->IBDBParametre, *v.hesapPlani(), 0, ay, tip), 0.0);
}

void TstMuhasebe::hesapTutari_data() {
    // 32001 has debit 100 in April and credit 120 in May. A quarter from April covers months 4 to
    // 6: credit 120 minus debit 100 leaves a credit balance of 20. The single-account amount gives
    // 0 both for 'Bakiye' and for provisional periods, although hesapKatkisi and donemAylari above
    // handle both.
    QTest::addColumn<QString>("tur");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("ay");
    QTest::addColumn<double>("tutar");
    QTest::newRow("monthly debit total") << "Borç Toplamı"
                                         << "Aylık"
                                         << "Nisan" << 100.0;
    QTest::newRow("quarter credit balance") << "Alacak Bakiyesi"
                                            << "3 Aylık"
                                            << "Nisan" << 20.0;
    QTest::newRow("the transfer knows no Bakiye") << "Bakiye"
                                                  << "Aylık"
                                                  << "Nisan" << 0.0;
    QTest::newRow("nor provisional periods") << "Borç Toplamı"
                                             << "2. Dönem"
                                             << "Nisan" << 0.0;
}

void TstMuhasebe::hesapTutari() {
    QFETCH(QString, tur);
    QFETCH(QString, tip);
    QFETCH(QString, ay);
    QFETCH(double, tutar);
    klasor_.hesapPlaniYaz({hesap(QStringLiteral("32001"), {}, {{4, 100}}, {{5, 120}})});
    // Reads the chart straight from Hesap.DB in the year folder, without opening the firm through
    // MuhasebeVerisi.
    const auto plan = HesapTablosu::oku(klasor_.yil + QStringLiteral("/Hesap.DB"));
    QCOMPARE(HesapTutarHesapla(*plan, QStringLiteral("32001"), tur, ay, tip), tutar);
    // An account missing from the chart gives 0, not an error.
    QCOMPARE(HesapTutarHesapla(*plan, QStringLiteral("32002"), tur, ay, tip), 0.0);
}

void TstMuhasebe::maske_data() {
    QTest::addColumn<QString>("maske");
    QTest::addColumn<QString>("no");
    QTest::addColumn<QString>("kod");
    // Each 9 in the mask takes the next digit. Any other mask character becomes a point, written
    // only while digits remain: '60001' under '999.99.999' stops at '600.01'. Digits beyond the
    // mask are dropped, so '6000112' under '999.99' gives '600.01'.
    QTest::newRow("eight digits") << "999.99.999"
                                  << "60001001"
                                  << "600.01.001";
    QTest::newRow("ends with a raw character") << "999.99.999"
                                               << "60001"
                                               << "600.01";
    QTest::newRow("top level") << "999.99.999"
                               << "600"
                               << "600";
    QTest::newRow("beyond the mask dropped") << "999.99"
                                             << "6000112"
                                             << "600.01";
    QTest::newRow("every separator gives a point") << "9 9,9-9/9"
                                                   << "12345"
                                                   << "1.2.3.4.5";
    QTest::newRow("empty mask") << ""
                                << "600"
                                << "";
    QTest::newRow("empty number") << "999.99"
                                  << ""
                                  << "";
}

void TstMuhasebe::maske() {
    QFETCH(QString, maske);
    QFETCH(QString, no);
    QFETCH(QString, kod);
    QCOMPARE(HesapKoduMaskele(maske, no), kod);
}

void TstMuhasebe::firmaYillari_data() {
    // The stored value packs years four characters each. Ten characters give two years, with the
    // trailing '20' dropped. Six characters give '2007' and the short '20'.
    QTest::addColumn<QString>("yil");
    QTest::addColumn<QStringList>("yillar");
    QTest::newRow("three years in stored order")
        << "200720082009" << QStringList{"2007", "2008", "2009"};
    QTest::newRow("two and a half groups round to two")
        << "2007200820" << QStringList{"2007", "2008"};
    QTest::newRow("three quarters of a group rounds up") << "200720" << QStringList{"2007", "20"};
    QTest::newRow("none") << "" << QStringList{};
}

void TstMuhasebe::firmaYillari() {
    QFETCH(QString, yil);
    QFETCH(QStringList, yillar);
    QCOMPARE(accounting::firmaYillari(yil), yillar);
}

// ---------------------------------------------------------------------------------------------
// Opening the bookkeeping data

void TstMuhasebe::acilis() {
    klasor_.hesapPlaniYaz({hesap(QStringLiteral("60001"), QStringLiteral("SATIŞLAR"))});
    MuhasebeVerisi v([this] { return aliaslar_; });
    // A successful open shows no message. It exposes the root folder, the mask, codes with the
    // mask applied, the chart with account names, and one firm.
    QVERIFY(v.ac(QStringLiteral("F01"), QStringLiteral("2008"), prompter_));
    QVERIFY(prompter_.messages.isEmpty());
    QCOMPARE(QDir::cleanPath(v.kokKlasoru()), QDir::cleanPath(klasor_.kok));
    QCOMPARE(v.maske(), QStringLiteral("999.99.999"));
    QCOMPARE(v.hesapKodu(QStringLiteral("60001")), QStringLiteral("600.01"));
    QCOMPARE(v.hesapPlani()->bul(QStringLiteral("60001"))->ad, QStringLiteral("SATIŞLAR"));
    QCOMPARE(v.firmalar().size(), 1);
    // A taxpayer without a bookkeeping firm closes the tables: no other taxpayer's figures.
    QVERIFY(!v.ac(QString(), QString(), prompter_));
    QVERIFY(!v.acikMi());
    QVERIFY(prompter_.messages.isEmpty());
}

void TstMuhasebe::acilisHatalari_data() {
    // Each row names what is broken before opening. In every case the open fails, the store stays
    // closed, one error with the shared settings text is shown, and a later chart read throws.
    QTest::addColumn<QString>("bozulan");
    QTest::newRow("alias not set") << "alias";
    QTest::newRow("alias pointing nowhere") << "nowhere";
    QTest::newRow("no uh in the path") << "uh";
    QTest::newRow("counter table missing") << "SAYACLAR.db";
    QTest::newRow("firm folder missing") << "firma";
    QTest::newRow("chart missing") << "Hesap.DB";
    QTest::newRow("chart truncated") << "kesik";
    QTest::newRow("chart in an unknown code page") << "kodsayfasi";
    QTest::newRow("parameters missing") << "paramalt.DB";
    // Names that would reach a folder other than the firm's own (here the same firm by a
    // detour): refused, not followed.
    QTest::newRow("firm code holding a path") << "yol";
    QTest::newRow("year missing") << "yil";
}

void TstMuhasebe::acilisHatalari() {
    QFETCH(QString, bozulan);
    // A fixture of its own, so deleting or renaming its files leaves klasor_ intact for the other
    // tests.
    testsupport::MuhasebeKlasoru k;
    k.hesapPlaniYaz({hesap(QStringLiteral("100"), QStringLiteral("KASA"), {{1, 5}})});
    AliasTablosu a = k.aliaslar();
    QString firma = QStringLiteral("F01");
    QString yil = QStringLiteral("2008");
    if (bozulan == u"yol") {
        firma = QStringLiteral("../Muh/F01");
    } else if (bozulan == u"yil") {
        yil.clear();
    } else if (bozulan == u"alias") {
        // The muh001 alias is set to an empty folder.
        a.setKlasor(AliasTablosu::muh001(), {});
    } else if (bozulan == u"nowhere") {
        // The alias points at a folder that was never created.
        a.setKlasor(AliasTablosu::muh001(), k.path() + QStringLiteral("/Veri/Muh/yok"));
    } else if (bozulan == u"uh") {
        // Renaming Muh to Mx leaves the alias path without 'uh' in it.
        QDir().rename(k.path() + QStringLiteral("/Veri/Muh"),
                      k.path() + QStringLiteral("/Veri/Mx"));
        a.setKlasor(AliasTablosu::muh001(), k.path() + QStringLiteral("/Veri/Mx/001"));
    } else if (bozulan == u"firma") {
        firma = QStringLiteral("F02");
    } else if (bozulan == u"kesik") {
        QFile f(k.yil + QStringLiteral("/Hesap.DB"));
        // Cuts the last 100 bytes off the chart.
        QVERIFY(f.resize(f.size() - 100));
    } else if (bozulan == u"kodsayfasi") {
        // Rewrites the chart with code page 866.
        accounting::muhasebetablolari::hesapYaz(k.yil + QStringLiteral("/Hesap.DB"),
                                                {hesap(QStringLiteral("100"), {})}, 866);
    } else {
        // paramalt.DB is removed from the firm folder, Hesap.DB from the year folder, and
        // SAYACLAR.db from the muh001 folder.
        const QString dosya = ParadoxReader::tabloDosyasi(bozulan == u"paramalt.DB" ? k.firma
                                                          : bozulan == u"Hesap.DB"  ? k.yil
                                                                                    : k.muh001,
                                                          bozulan);
        QVERIFY(QFile::remove(dosya));
    }
    // The lambda captures the local alias table by reference. Both a and v live until the end of
    // the test.
    MuhasebeVerisi v([&a] { return a; });
    QVERIFY(!v.ac(firma, yil, prompter_));
    QVERIFY(!v.acikMi());
    // Exactly one message: kind 'error', the shared settings text, titled 'Uyarı !!!'.
    QCOMPARE(prompter_.messages, (QList<testsupport::ScriptedPrompter::Message>{
                                     {QStringLiteral("error"), MuhasebeVerisi::ayarHatasiMesaji(),
                                      QStringLiteral("Uyarı !!!")}}));
    // A fill asked for now tells the same and reads nothing.
    QVERIFY_THROWS_EXCEPTION(ParadoxHatasi, v.hesapPlani());
}

void TstMuhasebe::hesapPlaniGuncellenir() {
    klasor_.hesapPlaniYaz({hesap(QStringLiteral("600"), {}, {}, {{3, 10}})});
    MuhasebeVerisi v([this] { return aliaslar_; });
    QVERIFY(v.ac(QStringLiteral("F01"), QStringLiteral("2008"), prompter_));
    // The chart comes back as a shared pointer. A second call with the file unchanged returns the
    // same object.
    const auto ilk = v.hesapPlani();
    QCOMPARE(v.hesapPlani().get(), ilk.get());  // read once while unchanged
    // The bookkeeping program posts more entries: the next figure sees them.
    klasor_.hesapPlaniYaz({hesap(QStringLiteral("600"), {}, {}, {{3, 25}})});
    // Rewriting the file replaces the chart held, so the March credit now reads 25.
    QCOMPARE(v.hesapPlani()->bul(QStringLiteral("600"))->alacak[3], 25.0);
    // And a chart damaged meanwhile is refused, not half read.
    QFile f(klasor_.yil + QStringLiteral("/Hesap.DB"));
    QVERIFY(f.resize(100));
    QVERIFY(f.open(QIODevice::ReadWrite));
    // After the file is cut to 100 bytes, its modification time is set a minute ahead, so the file
    // reads as changed since the last read.
    QVERIFY(
        f.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    f.close();
    QVERIFY_THROWS_EXCEPTION(ParadoxHatasi, v.hesapPlani());
}

// ---------------------------------------------------------------------------------------------
// Business ledger

void TstMuhasebe::isletmeToplamlari_data() {
    // Income totals flatten to rate, base and VAT for each rate, in ascending rate order. Expense
    // totals flatten to rate and VAT.
    QTest::addColumn<QDate>("ilk");
    QTest::addColumn<QDate>("son");
    QTest::addColumn<QVector<double>>("gelir");  // rate, base, VAT, …
    QTest::addColumn<QVector<double>>("gider");  // rate, VAT, …
    QTest::addColumn<double>("krediMatrah");
    QTest::addColumn<double>("krediKdv");
    // Rate 18 base is 400+100+800+200 = 1500, with VAT 90+180 = 270. Rate 8 gives 300 and 24. Rows
    // on both bound days count. The credit-card sums take only the 'B' row at the month's end:
    // 800+200 = 1000, with VAT 180.
    QTest::newRow("February: both bounds included, the return and the other card left out")
        << QDate(2008, 2, 1) << QDate(2008, 2, 29) << QVector<double>{8, 300, 24, 18, 1500, 270}
        << QVector<double>{18, 36} << 1000.0 << 180.0;
    // The quarter adds January's rate-1 row (50 and 0.5) and March's 200 and 36 at rate 18, giving
    // 1700 and 306. On the expense side it adds March's 8 at rate 8, beside February's 36 at 18.
    QTest::newRow("first quarter") << QDate(2008, 1, 1) << QDate(2008, 3, 31)
                                   << QVector<double>{1, 50, 0.5, 8, 300, 24, 18, 1700, 306}
                                   << QVector<double>{8, 8, 18, 36} << 1000.0 << 180.0;
    // The start lies after the end, so no row falls in range.
    QTest::newRow("a range that matches nothing")
        << QDate(2008, 1, 2) << QDate(2008, 1, 1) << QVector<double>{} << QVector<double>{} << 0.0
        << 0.0;
}

void TstMuhasebe::isletmeToplamlari() {
    QFETCH(QDate, ilk);
    QFETCH(QDate, son);
    QFETCH(QVector<double>, gelir);
    QFETCH(QVector<double>, gider);
    QFETCH(double, krediMatrah);
    QFETCH(double, krediKdv);
    namespace mt = muhasebetablolari;
    const QString b = QStringLiteral("B");
    // Row fields are card, date, two amounts that add into the base, VAT, rate, return flag and
    // credit-card marker. The April row lies outside every range tested.
    mt::gelirYaz(klasor_.isl001 + QStringLiteral("/Gelir.DB"),
                 {{7, QDate(2008, 1, 10), 50, 0, 0.5, 1, false, {}},
                  {7, QDate(2008, 2, 1), 400, 100, 90, 18, false, {}},
                  {7, QDate(2008, 2, 29), 800, 200, 180, 18, false, b},
                  {7, QDate(2008, 2, 15), 300, 0, 24, 8, false, {}},
                  {7, QDate(2008, 2, 16), 5000, 0, 900, 18, true, b},    // a return
                  {8, QDate(2008, 2, 16), 7000, 0, 1260, 18, false, b},  // another card
                  {7, QDate(2008, 3, 1), 200, 0, 36, 18, false, {}},
                  {7, QDate(2008, 4, 1), 9999, 0, 1800, 18, false, b}});
    // The expense return of 99 never shows: February's rate-18 expense VAT stays 36.
    mt::giderYaz(klasor_.isl001 + QStringLiteral("/Gider.DB"),
                 {{7, QDate(2008, 2, 5), 0, 0, 36, 18, false, {}},
                  {7, QDate(2008, 2, 6), 0, 0, 99, 18, true, {}},
                  {7, QDate(2008, 3, 31), 0, 0, 8, 8, false, {}}});
    IsletmeDefteriReader r([this] { return aliaslar_; });
    // Card 7 is the one every row carries except card 8's income row.
    const std::optional<declarations::IsletmeToplamlari> t = r.toplamlar(7, ilk, son, prompter_);
    QVERIFY(t);
    QVector<double> g, d;
    for (const auto &o : t->gelirler)
        g << o.oran << o.matrah << o.kdv;
    for (const auto &o : t->giderler)
        d << o.oran << o.kdv;
    QCOMPARE(g, gelir);
    QCOMPARE(d, gider);
    QCOMPARE(t->krediKartiMatrah, krediMatrah);
    QCOMPARE(t->krediKartiKdv, krediKdv);
    // A successful read shows no message.
    QVERIFY(prompter_.messages.isEmpty());
}

void TstMuhasebe::isletmeTablosuYok() {
    testsupport::MuhasebeKlasoru k;  // no ledger tables written
    const AliasTablosu a = k.aliaslar();
    IsletmeDefteriReader r([&a] { return a; });
    // A taxpayer bound to no card is told so before any table is looked for.
    QVERIFY(!r.toplamlar(0, QDate(2008, 1, 1), QDate(2008, 1, 31), prompter_));
    QCOMPARE(prompter_.messages.size(), 1);
    QVERIFY(prompter_.messages.first().text.startsWith(
        QStringLiteral("Mükellefin İşletme Defteri Kartı Seçilmemiş..!")));
    prompter_.clear();
    // Card 1 passes the first check, so the missing income table is what gets reported, and the
    // text names 'Gelir'.
    QVERIFY(!r.toplamlar(1, QDate(2008, 1, 1), QDate(2008, 1, 31), prompter_));
    QCOMPARE(prompter_.messages.size(), 1);
    QVERIFY(prompter_.messages.first().text.contains(QStringLiteral("Gelir")));
    // kartlar() takes no prompter. On the missing tables it throws ParadoxHatasi.
    QVERIFY_THROWS_EXCEPTION(ParadoxHatasi, r.kartlar());
}

// ---------------------------------------------------------------------------------------------
// Links

void TstMuhasebe::sablon() {
    // Another taxpayer's link with one formula row shows that the template touches only the active
    // taxpayer.
    const int diger = mukellefEkle(QStringLiteral("S-DIGER"));
    const int digerLink = baglantiEkle(diger, QStringLiteral("KDV1"), QStringLiteral("X"),
                                       QStringLiteral("Y"), {{QStringLiteral("1"), {}}});
    // An old link of the active taxpayer, which a confirmed template removes together with its
    // formula row.
    baglantiEkle(mukellef_, QStringLiteral("KDV1"), QStringLiteral("ESKİ"), QStringLiteral("ESKİ"),
                 {{QStringLiteral("2"), {}}});
    // With the answer No, nothing changes and the call returns false.
    prompter_.plan(Answer::No);
    QVERIFY(!kurallar_->sablondanGetir());
    QCOMPARE(sayi(QStringLiteral("select count(*) from MUHASEBE where BOLUM = 'ESKİ'")), 1);
    prompter_.plan(Answer::Yes);
    QVERIFY(kurallar_->sablondanGetir());
    QCOMPARE(prompter_.messages.last().text,
             QStringLiteral("Eski Bilgileriniz Silinecektir..! Yerine Şablon Bilgileri "
                            "Kopyalanacaktır..! Bu İşlemi Onaylıyor musunuz ?"));
    const QVector<QVariant> m{mukellef_};
    // The template gives 116 links and 70 formula rows. The orphan count of 0 shows the old link's
    // formula row went with it, and the other taxpayer keeps its single row.
    QCOMPARE(sayi(QStringLiteral("select count(*) from MUHASEBE where MUKELLEFID = ?"), m), 116);
    QCOMPARE(sayi(QStringLiteral("select count(*) from MUHFORMUL where MUHID in (select ID from "
                                 "MUHASEBE where MUKELLEFID = ?)"),
                  m),
             70);
    QCOMPARE(sayi(QStringLiteral("select count(*) from MUHFORMUL F where not exists (select 1 "
                                 "from MUHASEBE M where M.ID = F.MUHID)")),
             0);
    QCOMPARE(sayi(QStringLiteral("select count(*) from MUHFORMUL where MUHID = ?"), {digerLink}),
             1);
    // Every income-statement line shows a formula but the two inflation lines.
    QCOMPARE(sayi(QStringLiteral("select count(*) from MUHASEBE where MUKELLEFID = ? and BOLUM "
                                 "starting with 'GELİR TABLOSU' and HESAPDEGERI = 'Hayır'"),
                  m),
             4);
    QCOMPARE(sayi(QStringLiteral("select count(*) from MUHASEBE where MUKELLEFID = ? and BOLUM "
                                 "starting with 'GELİR TABLOSU' and HESAPDEGERI = 'Hayır' and "
                                 "ALAN not like '%Enflasyon Düzeltmesi%'"),
                  m),
             0);
    // The links dataset is reloaded with the new rows.
    store::Dataset &b = kurallar_->ds().IBDSMuhasebe;
    QCOMPARE(b.rowCount(), 116);
    QVERIFY(b.locate(QStringLiteral("ALAN"), QStringLiteral("1. Yurtiçi Satışlar")));
    QCOMPARE(b.text(QStringLiteral("BEYANNAME_TUR")), QStringLiteral("GECICI"));
    // The first formula row of the '1. Yurtiçi Satışlar' link, a GECICI link, uses the 'Bakiye'
    // kind.
    QCOMPARE(formulSatirlari(dm_->IBDBParametre, b.integer(QStringLiteral("ID"))).first().degerTuru,
             degerturu::bakiye());
}

void TstMuhasebe::ozelAlan_data() {
    // A missing code, column or section refuses with a message. The MUH kind's message ends in
    // '..', where the KDV1 kind's ends in '..!'.
    QTest::addColumn<QString>("tur");
    QTest::addColumn<QString>("bolum");
    QTest::addColumn<QString>("kod");
    QTest::addColumn<QString>("sutun");
    QTest::addColumn<QString>("mesaj");
    QTest::newRow("KDV1 exemption 301 into Tutar") << "KDV1"
                                                   << "İSTİSNALAR->TAM İSTİSNALAR"
                                                   << "301"
                                                   << "Tutar" << QString();
    QTest::newRow("withholding payment type into Vergi") << "MUH"
                                                         << "VERGİYE TABİ->MATRAH"
                                                         << "011"
                                                         << "Vergi" << QString();
    QTest::newRow("KDV1 without a code") << "KDV1"
                                         << "İSTİSNALAR->TAM İSTİSNALAR"
                                         << ""
                                         << "Tutar"
                                         << "Lütfen Tüm Alanları Doldurunuz..!";
    QTest::newRow("MUH without a column") << "MUH"
                                          << "VERGİYE TABİ->MATRAH"
                                          << "011"
                                          << ""
                                          << "Lütfen Tüm Alanları Doldurunuz..";
    QTest::newRow("KDV1 without a section") << "KDV1"
                                            << ""
                                            << "301"
                                            << "Vergi"
                                            << "Lütfen Tüm Alanları Doldurunuz..!";
}

void TstMuhasebe::ozelAlan() {
    QFETCH(QString, tur);
    QFETCH(QString, bolum);
    QFETCH(QString, kod);
    QFETCH(QString, sutun);
    QFETCH(QString, mesaj);
    // Opened first, because ozelAlanEkle adds to IBDSMuhasebe and its row count is compared.
    kurallar_->baglantilariAc();
    store::Dataset &b = kurallar_->ds().IBDSMuhasebe;
    const int once = b.rowCount();
    QCOMPARE(kurallar_->ozelAlanEkle(tur, bolum, kod, sutun), mesaj.isEmpty());
    if (!mesaj.isEmpty()) {
        QCOMPARE(prompter_.texts(), QStringList{mesaj});
        QCOMPARE(b.rowCount(), once);
        return;
    }
    QCOMPARE(prompter_.texts(), QStringList{QStringLiteral("Bilgiler Başarıyla Kaydedildi..!")});
    // The saved field joins code and column with ' -> ', as in '011 -> Vergi'. It is marked OZEL
    // and flagged 'Hayır'.
    QCOMPARE(sayi(QStringLiteral("select count(*) from MUHASEBE where MUKELLEFID = ? and "
                                 "BEYANNAME_TUR = ? and BOLUM = ? and ALAN = ? and HESAPADI = "
                                 "'OZEL' and HESAPDEGERI = 'Hayır'"),
                  {mukellef_, tur, bolum, kod + QStringLiteral(" -> ") + sutun}),
             1);
}

void TstMuhasebe::kopyala_data() {
    QTest::addColumn<QString>("kaynak");  // "self", "empty", "other", "none"
    QTest::newRow("from another taxpayer") << "other";
    QTest::newRow("onto itself") << "self";
    QTest::newRow("from a taxpayer without links") << "empty";
    QTest::newRow("nobody chosen") << "none";
}

void TstMuhasebe::kopyala() {
    QFETCH(QString, kaynak);
    // A fresh target and source for each row, with taxpayer codes that carry the row's name.
    const int hedef = mukellefEkle(QStringLiteral("H-") + kaynak);
    const int diger = mukellefEkle(QStringLiteral("K-") + kaynak);
    dm_->aktifMukellefiAc(hedef);
    const QString bolum = QStringLiteral("İSTİSNALAR->TAM İSTİSNALAR");
    // Both get the same two links, with three formula rows between them and one link marked OZEL.
    // In the 'empty' case the source gets none.
    for (int m : {hedef, diger}) {
        if (kaynak == u"empty" && m == diger) continue;
        baglantiEkle(m, QStringLiteral("KDV1"), QStringLiteral("MATRAH->DİĞER İŞLEMLER"),
                     QStringLiteral("Diğerleri"),
                     {{QStringLiteral("600"), degerturu::alacakToplami()},
                      {QStringLiteral("601"), degerturu::bakiye()}});
        baglantiEkle(m, QStringLiteral("KDV1"), bolum, QStringLiteral("301 -> Tutar"),
                     {{QStringLiteral("601"), degerturu::alacakToplami()}}, QStringLiteral("OZEL"));
    }
    const QVector<QVariant> h{hedef};
    // Highest target link ID before the copy. Every link the copy writes lies above it.
    const auto eskiIdler =
        sayi(QStringLiteral("select max(ID) from MUHASEBE where MUKELLEFID = ?"), h);
    // 'self' copies the target onto itself, and 'none' passes a null ID, as when nobody is chosen.
    const QVariant kaynakId = kaynak == u"self"   ? QVariant(hedef)
                              : kaynak == u"none" ? QVariant()
                                                  : QVariant(diger);
    prompter_.plan(Answer::Yes);
    // The call returns false only when no source is given.
    QCOMPARE(kurallar_->formulKopyala(kaynakId), kaynak != u"none");
    const qint64 baglanti =
        sayi(QStringLiteral("select count(*) from MUHASEBE where MUKELLEFID = ?"), h);
    const qint64 formul = sayi(QStringLiteral("select count(*) from MUHFORMUL where MUHID in "
                                              "(select ID from MUHASEBE where MUKELLEFID = ?)"),
                               h);
    // With no source, nothing is asked or told, and the target's 2 links stay.
    if (kaynak == u"none") {
        QVERIFY(prompter_.messages.isEmpty());
        QCOMPARE(baglanti, 2);
        return;
    }
    // Copying replaces the target's links. From an empty source the target ends with none;
    // otherwise it ends with the source's 2 links and 3 formula rows.
    QCOMPARE(baglanti, kaynak == u"empty" ? 0 : 2);
    QCOMPARE(formul, kaynak == u"empty" ? 0 : 3);
    QCOMPARE(prompter_.texts().last(), QStringLiteral("Bilgiler Başarıyla Kaydedildi..!"));
    if (kaynak == u"empty") return;
    // New identities, the custom-field marker kept, no formula row left without its link.
    QVERIFY(sayi(QStringLiteral("select min(ID) from MUHASEBE where MUKELLEFID = ?"), h) >
            eskiIdler);
    QCOMPARE(sayi(QStringLiteral("select count(*) from MUHASEBE where MUKELLEFID = ? and "
                                 "HESAPADI = 'OZEL' and ALAN = '301 -> Tutar'"),
                  h),
             1);
    QCOMPARE(sayi(QStringLiteral("select count(*) from MUHFORMUL F where not exists (select 1 "
                                 "from MUHASEBE M where M.ID = F.MUHID)")),
             0);
    // The source keeps its own 2 links.
    QCOMPARE(sayi(QStringLiteral("select count(*) from MUHASEBE where MUKELLEFID = ?"), {diger}),
             2);
}

void TstMuhasebe::formulBayragi() {
    // A KDV2 link with one debit-total formula row, flagged 'Evet' by baglantiEkle.
    const int id =
        baglantiEkle(mukellef_, QStringLiteral("KDV2"), QStringLiteral("Bayrak"),
                     QStringLiteral("Bayrak"), {{QStringLiteral("191"), degerturu::borcToplami()}});
    kurallar_->baglantilariAc();
    store::Dataset &b = kurallar_->ds().IBDSMuhasebe;
    // The link is located before the formulas are opened, and one formula row is then expected.
    QVERIFY(b.locate(QStringLiteral("ID"), id));
    kurallar_->formulleriAc();
    store::Dataset &f = kurallar_->ds().IBDSMuhFormul;
    QCOMPARE(f.rowCount(), 1);
    // A new row starts as a debit total and belongs to the link.
    f.append();
    QCOMPARE(f.text(QStringLiteral("HESAPDEGERI")), degerturu::borcToplami());
    f.setValue(QStringLiteral("HESAPNO"), QStringLiteral("391"));
    f.post();
    // The posted row is stored under the link's ID.
    QCOMPARE(sayi(QStringLiteral("select count(*) from MUHFORMUL where MUHID = ?"), {id}), 2);
    // Removes the new row, then the first one, leaving no formula rows. formulBayraginiGuncelle
    // then turns the link's flag to 'Hayır'.
    f.remove();
    f.first();
    f.remove();
    kurallar_->formulBayraginiGuncelle();
    QCOMPARE(sayi(QStringLiteral("select count(*) from MUHASEBE where ID = ? and HESAPDEGERI = "
                                 "'Hayır' and MUKELLEFID = ?"),
                  {id, mukellef_}),
             1);
}

QTEST_GUILESS_MAIN(TstMuhasebe)
#include "tst_muhasebe.moc"
