// The fills of an open KDV1 or KDV2 declaration from a chart of accounts written with pxlib: the
// accounting fill (template links, formulas, a custom exemption field; rows, header and results),
// a fill that fails half way, the business-ledger fill over the ledger's income and expense
// lists, the single-account transfer into each kind of grid, and the taxpayer card's copies.

#include <QtTest>

#include "MuhasebeFixture.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "accounting/IsletmeDefteriReader.h"
#include "accounting/MuhasebeAktarimi.h"
#include "accounting/MuhasebeDemoVerisi.h"
#include "accounting/MuhasebeDoldurma.h"
#include "accounting/MuhasebeRules.h"
#include "accounting/MuhasebeVerisi.h"
#include "accounting/MukellefAktarimi.h"
#include "data/BeyannameVeriKumeleri.h"
#include "data/DemoVerisi.h"
#include "data/TDMBS.h"
#include "declarations/common/Beyanname.h"
#include "declarations/kdv1/Kdv1Rules.h"
#include "declarations/kdv2/Kdv2Rules.h"
#include "store/Dataset.h"
#include "store/Statement.h"
#include "store/UnitOfWork.h"

using namespace accounting;
using testsupport::hesap;
using Answer = shell::Prompter::Answer;

// Runs the declaration fills end to end. A Paradox chart, written once by the MuhasebeKlasoru
// fixture, feeds MuhasebeDoldurma, which fills the KDV1 and KDV2 datasets of the data module
// through the Kdv1Rules and Kdv2Rules built here. initTestCase builds everything once over a test
// database: a user, the exemption list, rules on a fixed clock, and two taxpayers' template links
// with formula rows attached to chosen fields, all committed in one unit of work. init reopens the
// first taxpayer and its bookkeeping data. Each test then makes a fresh declaration with yeni()
// and checks grids through satirlar, the header through b(), and stored rows through SQL.
class TstMuhasebeDoldurma : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void kdv1Doldurma();
    void kdv2Doldurma();
    void ikinciDoldurmaAyniSatirlar();
    void sifirRakamDokunmaz();
    void yarimKalanDoldurma();
    void muhasebeKapali();

    void isletmeDoldurma_data();
    void isletmeDoldurma();

    void tekHesapAktarimi_data();
    void tekHesapAktarimi();
    void kdv2TekHesapAktarimi_data();
    void kdv2TekHesapAktarimi();

    void mukellefKopyalari();
    void demoVerisi();

private:
    int mukellefEkle(const QString &kod);
    void formul(int mukellef, const QString &bolum, const QString &alan, const QString &hesapNo,
                const QString &tur, const QString &beyanname = QStringLiteral("KDV1"));
    int ozelAlan(int mukellef, const QString &bolum, const QString &alan, const QString &hesapNo,
                 const QString &tur);
    // A new KDV1 declaration of the active taxpayer for the period.
    // A new return of the kind (KDV1 when none is given), saved for the period of 2008.
    void yeni(const QString &tip, const QString &ay, declarations::TurKurallari *tur = nullptr);
    // Rows of a detail dataset as "key=amount" texts, in row order.
    QStringList satirlar(store::Dataset &ds, const QString &anahtar, const QString &tutar);
    shell::BeyannameVeriKumeleri &k() { return dm_->declarations(); }
    // The KDV1 header dataset. b() reads a number field from its current row.
    store::Dataset &baslik() { return k().IBDSKDV1_Genel; }
    double b(const char *alan) { return baslik().number(QString::fromLatin1(alan)); }

    testsupport::MuhasebeKlasoru klasor_;
    std::unique_ptr<testsupport::TestDatabase> tdb_;
    std::unique_ptr<shell::TDMBS> dm_;
    testsupport::ScriptedPrompter prompter_;
    std::unique_ptr<declarations::Kdv1Rules> kurallar_;
    std::unique_ptr<declarations::Kdv2Rules> kdv2_;
    // The bookkeeping store the fill reads, opened again in init. muhasebeKapali closes it, and
    // the next init reopens it.
    std::unique_ptr<MuhasebeVerisi> veri_;
    std::unique_ptr<MuhasebeDoldurma> doldurma_;
    AliasTablosu aliaslar_;
    // mukellef_ is active in every test. diger_ carries the same template plus a custom field that
    // never reaches mukellef_'s declarations.
    int mukellef_ = 0, diger_ = 0;
};

namespace {

// Section names of template links that formula rows are attached to.
const QString kTev = QStringLiteral("MATRAH->TEVKİYAT UYGULANMAYAN İŞLEMLER");
const QString kBuDonem = QStringLiteral("İNDİRİMLER->BU DÖNEME AİT İNDİRİMLER");
const QString kTam = QStringLiteral("İSTİSNALAR->TAM İSTİSNALAR");

}  // namespace

void TstMuhasebeDoldurma::initTestCase() {
    tdb_ = std::make_unique<testsupport::TestDatabase>();
    dm_ = std::make_unique<shell::TDMBS>();
    dm_->IBDBParametre.attach(tdb_->params());
    dm_->IBDBParametre.execute(QStringLiteral(
        "insert into USERS (ID, USERNAME) values (GEN_ID(GEN_USERS_ID, 1), 'Ayşe')"));
    dm_->kullaniciyiAc(QStringLiteral("Ayşe"));
    // Exemption list with code 301. Its description fills the TURU column of the 301 exemption
    // row.
    dm_->ClientDataTamIstisna.open(
        {{QStringLiteral("301"), QStringLiteral("11/1-a"), QStringLiteral("Mal İhracatı")}});
    // Both rule sets get a fixed clock, so dates they derive do not depend on the day the test
    // runs.
    kurallar_ = std::make_unique<declarations::Kdv1Rules>(*dm_, prompter_,
                                                          [] { return QDate(2008, 4, 15); });
    kdv2_ = std::make_unique<declarations::Kdv2Rules>(*dm_, prompter_,
                                                      [] { return QDate(2008, 4, 15); });
    aliaslar_ = klasor_.aliaslar();
    // veri_ reads aliases through this, so it sees aliaslar_ as set here.
    veri_ = std::make_unique<MuhasebeVerisi>([this] { return aliaslar_; });
    doldurma_ = std::make_unique<MuhasebeDoldurma>(*dm_, *veri_);

    // March and the first quarter of 2008 in the firm's chart.
    klasor_.hesapPlaniYaz({
        hesap(QStringLiteral("10801"), QStringLiteral("KREDİ KARTI"), {{3, 590}}),
        hesap(QStringLiteral("191"), QStringLiteral("İNDİRİLECEK KDV"), {{3, 26}, {2, 100}}),
        hesap(QStringLiteral("19101"), QStringLiteral("%18"), {{3, 18}}),
        hesap(QStringLiteral("19102"), QStringLiteral("%8"), {{3, 8}}),
        hesap(QStringLiteral("60001"), QStringLiteral("%18 SATIŞ"), {}, {{3, 1000}, {1, 500}}),
        hesap(QStringLiteral("60002"), QStringLiteral("%8 SATIŞ"), {}, {{3, 200}}),
        hesap(QStringLiteral("60101"), QStringLiteral("İHRACAT"), {}, {{3, 3000}}),
        hesap(QStringLiteral("68900"), QStringLiteral("BOŞ"), {}, {}),
    });
    mukellef_ = mukellefEkle(QStringLiteral("100"));
    diger_ = mukellefEkle(QStringLiteral("200"));
    // All template and formula rows go through one unit of work, committed at the end.
    store::UnitOfWork work(dm_->IBDBParametre);
    // Both taxpayers get the full template, so formul() can find each field by section and name.
    MuhasebeRules::sablonuYaz(dm_->IBDBParametre, mukellef_);
    MuhasebeRules::sablonuYaz(dm_->IBDBParametre, diger_);
    const QString alacak = degerturu::alacakToplami(), borc = degerturu::borcToplami();
    formul(mukellef_, kTev, QStringLiteral("% 18 KDV MATRAHI"), QStringLiteral("60001"), alacak);
    formul(mukellef_, kTev, QStringLiteral("% 8 KDV MATRAHI"), QStringLiteral("60002"), alacak);
    // 68900 has no figures, so this 1% field yields no rate-1 row.
    formul(mukellef_, kTev, QStringLiteral("% 1 KDV MATRAHI"), QStringLiteral("68900"), alacak);
    formul(mukellef_, QStringLiteral("İNDİRİMLER->İNDİRİMLER"),
           QStringLiteral("Bu Döneme Ait İndirilecek KDV"), QStringLiteral("191"), borc);
    formul(mukellef_, kBuDonem, QStringLiteral("% 18 KDV"), QStringLiteral("19101"), borc);
    formul(mukellef_, kBuDonem, QStringLiteral("% 8 KDV"), QStringLiteral("19102"), borc);
    formul(mukellef_, QStringLiteral("SONUÇ HESAPLARI"),
           QStringLiteral("Kredi Kartı İleTahsil Edilen Teslim ve Hizmetlerin KDV Dahil "
                          "Karşılığını Teşkil Eden Bedel"),
           QStringLiteral("10801"), borc);
    formul(mukellef_, QStringLiteral("MATRAH->DİĞER İŞLEMLER"), QStringLiteral("Diğerleri"),
           QStringLiteral("60002"), alacak);
    // Custom exemption fields are new links marked OZEL with one formula each: 301 takes the
    // export credit, and 302 takes the 8% VAT account's debit.
    ozelAlan(mukellef_, kTam, QStringLiteral("301 -> Tutar"), QStringLiteral("60101"), alacak);
    ozelAlan(mukellef_, kTam, QStringLiteral("302 -> Vergi"), QStringLiteral("19102"), borc);
    // The KDV2 links: full withholding at 18, partial at 8, the added VAT.
    const QString kdv2 = QStringLiteral("KDV2");
    formul(mukellef_, QStringLiteral("VERGİ BİLDİRİMİ->TEVKİYAT UYGULANAN İŞLEMLER"),
           QStringLiteral("% 18 KDV MATRAHI"), QStringLiteral("60001"), alacak, kdv2);
    formul(mukellef_, QStringLiteral("VERGİ BİLDİRİMİ->TEVKİYAT UYGULANAN İŞLEMLER"),
           QStringLiteral("% 1 KDV MATRAHI"), QStringLiteral("68900"), alacak, kdv2);
    formul(mukellef_, QStringLiteral("VERGİ BİLDİRİMİ->KISMİ TEVKİYAT UYGULANAN İŞLEMLER"),
           QStringLiteral("% 8 KDV MATRAHI"), QStringLiteral("60002"), alacak, kdv2);
    formul(mukellef_, QStringLiteral("VERGİ BİLDİRİMİ->İLAVE EDİLECEK KDV"),
           QStringLiteral("İLAVE EDİLECEK KDV"), QStringLiteral("19102"), borc, kdv2);
    // Another taxpayer's custom field never reaches this taxpayer's declaration.
    ozelAlan(diger_, kTam, QStringLiteral("303 -> Tutar"), QStringLiteral("60101"), alacak);
    work.commit();
}

void TstMuhasebeDoldurma::cleanupTestCase() {
    // Objects built over *dm_ are reset before dm_ itself.
    doldurma_.reset();
    kdv2_.reset();
    kurallar_.reset();
    dm_.reset();
}

void TstMuhasebeDoldurma::init() {
    prompter_.clear();
    prompter_.answers.clear();
    // A header a failed test left in edit mode is cancelled, so yeni starts from a clean state.
    if (baslik().isEditing()) baslik().cancel();
    dm_->aktifMukellefiAc(mukellef_);
    // Opens the fixture's firm F01 for 2008. This also undoes muhasebeKapali's kapat.
    QVERIFY(veri_->ac(QStringLiteral("F01"), QStringLiteral("2008"), prompter_));
}

int TstMuhasebeDoldurma::mukellefEkle(const QString &kod) {
    store::Database &db = dm_->IBDBParametre;
    const int id = static_cast<int>(db.nextGeneratorValue(QStringLiteral("GEN_MUKELLEF_ID")));
    // Each taxpayer is bound to bookkeeping firm F01 for 2008 and to ledger card 7 for 2008. Card
    // 7 is the card the ledger rows use.
    db.execute(QStringLiteral("insert into MUKELLEF (ID, KODU, UNVANI1, TIP, MUHASEBEFIRMA, "
                              "MUHASEBEYIL, ISLETME_KARTID, ISLETME_YIL) values (?, ?, 'DENEME', "
                              "'Bilanço Esası', 'F01', '2008', 7, 2008)"),
               {id, kod});
    return id;
}

void TstMuhasebeDoldurma::formul(int mukellef, const QString &bolum, const QString &alan,
                                 const QString &hesapNo, const QString &tur,
                                 const QString &beyanname) {
    store::Database &db = dm_->IBDBParametre;
    // Looks up the template link by declaration kind, section and field. min(ID) picks one if
    // several match, and a missing field records a failure naming it.
    const QVariant id = db.scalar(QStringLiteral("select min(ID) from MUHASEBE where MUKELLEFID "
                                                 "= ? and BEYANNAME_TUR = ? and BOLUM = ? "
                                                 "and ALAN = ?"),
                                  {mukellef, beyanname, bolum, alan});
    QVERIFY2(!id.isNull(), qPrintable(alan));
    db.execute(QStringLiteral("insert into MUHFORMUL (ID, MUHID, HESAPNO, HESAPDEGERI) values "
                              "(GEN_ID(GEN_MUHFORMUL_ID, 1), ?, ?, ?)"),
               {id, hesapNo, tur});
}

int TstMuhasebeDoldurma::ozelAlan(int mukellef, const QString &bolum, const QString &alan,
                                  const QString &hesapNo, const QString &tur) {
    store::Database &db = dm_->IBDBParametre;
    // A custom field is a new KDV1 link marked OZEL and flagged 'Evet', with one formula row. The
    // link ID is returned so a test can delete it.
    const int id = static_cast<int>(db.nextGeneratorValue(QStringLiteral("GEN_MUHASEBE_ID")));
    db.execute(QStringLiteral("insert into MUHASEBE (ID, MUKELLEFID, BEYANNAME_TUR, BOLUM, ALAN, "
                              "HESAPADI, HESAPDEGERI) values (?, ?, 'KDV1', ?, ?, 'OZEL', 'Evet')"),
               {id, mukellef, bolum, alan});
    db.execute(QStringLiteral("insert into MUHFORMUL (ID, MUHID, HESAPNO, HESAPDEGERI) values "
                              "(GEN_ID(GEN_MUHFORMUL_ID, 1), ?, ?, ?)"),
               {id, hesapNo, tur});
    return id;
}

void TstMuhasebeDoldurma::yeni(const QString &tip, const QString &ay,
                               declarations::TurKurallari *tur) {
    if (!tur) tur = kurallar_.get();
    store::Dataset &b = *tur->tur().baslik;
    // Answers Yes to whatever yeniBeyanname asks.
    prompter_.plan(Answer::Yes);
    QVERIFY(tur->beyanname().yeniBeyanname(prompter_));
    b.setValue(QStringLiteral("TIP"), tip);
    b.setValue(QStringLiteral("AY"), ay);
    b.setValue(QStringLiteral("YIL"), 2008);
    // Saving gives the declaration the ID its detail rows are stored under. The prompter is
    // emptied afterwards, so tests see only their own messages.
    QVERIFY(tur->beyanname().kaydet(prompter_));
    prompter_.clear();
    prompter_.answers.clear();
}

QStringList TstMuhasebeDoldurma::satirlar(store::Dataset &ds, const QString &anahtar,
                                          const QString &tutar) {
    QStringList v;
    const int a = ds.fieldIndex(anahtar), t = ds.fieldIndex(tutar);
    for (int r = 0; r < ds.rowCount(); ++r)
        v << ds.valueAt(r, a).toString() + u'=' + QString::number(ds.valueAt(r, t).toDouble());
    return v;
}

// ---------------------------------------------------------------------------------------------

void TstMuhasebeDoldurma::kdv1Doldurma() {
    yeni(QStringLiteral("Aylık"), QStringLiteral("Mart"));
    QVERIFY(doldurma_->kdv1Doldur(*kurallar_, prompter_));
    QCOMPARE(prompter_.texts(),
             QStringList{QStringLiteral("Muhasebe Bilgileri Başarıyla Kaydedildi..!")});
    // Rates 18 and 8 with their computed tax; the 1% link's account is empty: no row.
    QCOMPARE(satirlar(k().IBDSKDV1_Tevkiyat, QStringLiteral("KDVORAN"), QStringLiteral("MATRAH")),
             (QStringList{"8=200", "18=1000"}));
    // Tax is base times rate: 200 × 8% = 16, 1000 × 18% = 180.
    QCOMPARE(satirlar(k().IBDSKDV1_Tevkiyat, QStringLiteral("KDVORAN"), QStringLiteral("VERGI")),
             (QStringList{"8=16", "18=180"}));
    // The 'Diğerleri' link on 60002 gives other-operations code 550 with 200.
    QCOMPARE(
        satirlar(k().IBDSKDV1_DigerIslem, QStringLiteral("ISLEMKODU"), QStringLiteral("MATRAH")),
        QStringList{"550=200"});
    // The deductible VAT link on 191 gives code 102 with March's debit of 26.
    QCOMPARE(
        satirlar(k().IBDSKDV1_Indirimler, QStringLiteral("INDIRIMKODU"), QStringLiteral("VERGI")),
        QStringList{"102=26"});
    // Deductible VAT per rate is 8 and 18. Each base is worked back from its rate: 8 / 8% = 100
    // and 18 / 18% = 100.
    QCOMPARE(
        satirlar(k().IBDSKDV1_IndirimBD, QStringLiteral("KDVORAN"), QStringLiteral("KDVTUTARI")),
        (QStringList{"8=8", "18=18"}));
    QCOMPARE(satirlar(k().IBDSKDV1_IndirimBD, QStringLiteral("KDVORAN"), QStringLiteral("BEDEL")),
             (QStringList{"8=100", "18=100"}));
    // Custom fields: the amount and, for a code without a row, the tax alone.
    QCOMPARE(satirlar(k().IBDSKDV1_TamIst, QStringLiteral("KODU"), QStringLiteral("HIZMETTUTARI")),
             (QStringList{"301=3000", "302=0"}));
    QCOMPARE(satirlar(k().IBDSKDV1_TamIst, QStringLiteral("KODU"), QStringLiteral("YUKLENENKDV")),
             (QStringList{"301=0", "302=8"}));
    // Row 0, code 301, takes its TURU from the exemption list loaded in initTestCase.
    QCOMPARE(k().IBDSKDV1_TamIst.valueAt(0, k().IBDSKDV1_TamIst.fieldIndex(QStringLiteral("TURU")))
                 .toString(),
             QStringLiteral("Mal İhracatı"));
    // Header: the credit-card figure, and the results recomputed from the rows.
    QCOMPARE(b("SONUC_KREDIKARTI"), 590.0);
    // Computed VAT is 180+16 = 196. The total base is 1000+200 from the rate rows plus 200 of
    // other operations, so 1400. The payable amount is 196 − 26 = 170.
    QCOMPARE(b("HESAPLANANKDV"), 196.0);
    QCOMPARE(b("TOPLAMMATRAH"), 1400.0);
    QCOMPARE(b("SONUC_ODENMESIGKDV"), 170.0);
    // Exemption totals: 3000 supplied and 8 of VAT to refund.
    QCOMPARE(b("ISTISNA_HIZMETTUTARI"), 3000.0);
    QCOMPARE(b("ISTISNA_IADEKDV"), 8.0);
    // Everything is stored: the same figures come back from the database.
    QCOMPARE(dm_->IBDBParametre
                 .scalar(QStringLiteral("select SONUC_ODENMESIGKDV from KDV1_GENEL where ID = ?"),
                         {baslik().value(QStringLiteral("ID"))})
                 .toDouble(),
             170.0);
    // The fill saves, so the header is no longer in edit mode.
    QVERIFY(!baslik().isEditing());
}

// The KDV2 fill: rate rows of both withholding lists from the template's links (their tax by
// the row rules), the added VAT into the header, the totals recomputed; a second run replaces
// the rows it wrote and leaves a typed rate alone.
void TstMuhasebeDoldurma::kdv2Doldurma() {
    yeni(QStringLiteral("Aylık"), QStringLiteral("Mart"), kdv2_.get());
    store::Dataset &g = k().IBDSKDV2_Genel;
    store::Dataset &tam = k().IBDSKDV2_Tevkiyat;
    // A typed base of 50 at rate 8 in the full-withholding list, where no link writes a rate-8
    // row.
    tam.append();
    tam.setValue(QStringLiteral("ORAN"), 8);
    tam.setValue(QStringLiteral("MATRAH"), 50.0);
    prompter_.clear();
    // Two runs in a row. The stored count below shows that the second run replaced the rows of the
    // first.
    QVERIFY(doldurma_->kdv2Doldur(*kdv2_, prompter_));
    QVERIFY(doldurma_->kdv2Doldur(*kdv2_, prompter_));
    QCOMPARE(prompter_.texts(),
             (QStringList{QStringLiteral("Muhasebe Bilgileri Başarıyla Kaydedildi..!"),
                          QStringLiteral("Muhasebe Bilgileri Başarıyla Kaydedildi..!")}));
    QCOMPARE(satirlar(tam, QStringLiteral("ORAN"), QStringLiteral("MATRAH")),
             (QStringList{"8=50", "18=1000"}));
    // 4 is 8% of 50 and 180 is 18% of 1000: the row rules compute the tax of both the typed row
    // and the filled row.
    QCOMPARE(satirlar(tam, QStringLiteral("ORAN"), QStringLiteral("VERGI")),
             (QStringList{"8=4", "18=180"}));
    store::Dataset &kismi = k().IBDSKDV2_KismiTevkiyat;
    // The partial list holds 60002's 200 at rate 8, with tax 16.
    QCOMPARE(satirlar(kismi, QStringLiteral("KDVORAN"), QStringLiteral("MATRAH")),
             QStringList{"8=200"});
    QCOMPARE(satirlar(kismi, QStringLiteral("KDVORAN"), QStringLiteral("VERGI")),
             QStringList{"8=16"});
    // Added VAT is 8, from 19102's March debit. The base is 50+1000+200 = 1250, the withheld tax
    // 4+180+16 = 200, and the payable amount 200+8 = 208.
    QCOMPARE(g.number(QStringLiteral("ILAVEKDV")), 8.0);
    QCOMPARE(g.number(QStringLiteral("KDVMATRAHI")), 1250.0);
    QCOMPARE(g.number(QStringLiteral("TEVKIFKDV")), 200.0);
    QCOMPARE(g.number(QStringLiteral("ODENMESIKDV")), 208.0);
    QVERIFY(!g.isEditing());
    const QVariant id = g.value(QStringLiteral("ID"));
    QCOMPARE(dm_->IBDBParametre
                 .scalar(QStringLiteral("select ODENMESIKDV from KDV2_GENEL where ID = ?"), {id})
                 .toDouble(),
             208.0);
    // Two stored rows after two runs: the second run added no second rate-18 row.
    QCOMPARE(
        dm_->IBDBParametre
            .scalar(QStringLiteral("select count(*) from KDV2_TEVKIYAT where BEY_ID = ?"), {id})
            .toInt(),
        2);
    kdv2_->beyanname().beyannameyiSil();
}

void TstMuhasebeDoldurma::ikinciDoldurmaAyniSatirlar() {
    yeni(QStringLiteral("Aylık"), QStringLiteral("Mart"));
    // A rate-18 row typed before, and a rate-1 row no figure replaces.
    store::Dataset &t = k().IBDSKDV1_Tevkiyat;
    for (const auto &[oran, matrah] : {std::pair{18, 77.0}, std::pair{1, 55.0}}) {
        t.append();
        t.setValue(QStringLiteral("KDVORAN"), oran);
        t.setValue(QStringLiteral("MATRAH"), matrah);
        // Posts the row if it is still being edited, so the fill finds it stored.
        if (t.isEditing()) t.post();
    }
    QVERIFY(doldurma_->kdv1Doldur(*kurallar_, prompter_));
    QVERIFY(doldurma_->kdv1Doldur(*kurallar_, prompter_));
    // The typed rate-18 row is overwritten to 1000, not duplicated. The rate-1 row stays at 55
    // because the 1% link's account has no figure. The second run leaves the same three rows.
    QCOMPARE(satirlar(t, QStringLiteral("KDVORAN"), QStringLiteral("MATRAH")),
             (QStringList{"1=55", "8=200", "18=1000"}));
    // Deductions and exemptions also hold a single set of rows after two runs.
    QCOMPARE(
        satirlar(k().IBDSKDV1_Indirimler, QStringLiteral("INDIRIMKODU"), QStringLiteral("VERGI")),
        QStringList{"102=26"});
    QCOMPARE(satirlar(k().IBDSKDV1_TamIst, QStringLiteral("KODU"), QStringLiteral("HIZMETTUTARI")),
             (QStringList{"301=3000", "302=0"}));
}

void TstMuhasebeDoldurma::sifirRakamDokunmaz() {
    // February: only the deductible VAT account moved; a typed base stays.
    yeni(QStringLiteral("Aylık"), QStringLiteral("Şubat"));
    store::Dataset &t = k().IBDSKDV1_Tevkiyat;
    t.append();
    t.setValue(QStringLiteral("KDVORAN"), 18);
    t.setValue(QStringLiteral("MATRAH"), 123.0);
    if (t.isEditing()) t.post();
    QVERIFY(doldurma_->kdv1Doldur(*kurallar_, prompter_));
    // 60001 has no February credit, so its figure is zero and the typed 123 is kept.
    QCOMPARE(satirlar(t, QStringLiteral("KDVORAN"), QStringLiteral("MATRAH")),
             QStringList{"18=123"});
    // 191's February debit of 100.
    QCOMPARE(
        satirlar(k().IBDSKDV1_Indirimler, QStringLiteral("INDIRIMKODU"), QStringLiteral("VERGI")),
        QStringList{"102=100"});
    // 10801 has a figure only in March.
    QCOMPARE(b("SONUC_KREDIKARTI"), 0.0);
}

void TstMuhasebeDoldurma::yarimKalanDoldurma() {
    // The last write of the fill (a custom field) gets a figure no amount column can hold: the
    // whole fill is given up and the declaration is as it was.
    yeni(QStringLiteral("Aylık"), QStringLiteral("Mart"));
    // A custom field in the other-refunds section, fed by account 99999.
    const int dev =
        ozelAlan(mukellef_, QStringLiteral("İSTİSNALAR->DİĞER İADE İŞLEMLERİ"),
                 QStringLiteral("450 -> Tutar"), QStringLiteral("99999"), degerturu::borcToplami());
    QVector<Hesap> hesaplar;
    {
        // The chart pointer is held only inside this block, so it is released before the file is
        // rewritten.
        const auto p = veri_->hesapPlani();
        hesaplar = p->hesaplar();
    }
    // Debit 1e300 in March.
    hesaplar.append(hesap(QStringLiteral("99999"), QStringLiteral("DEV"), {{3, 1e300}}));
    klasor_.hesapPlaniYaz(hesaplar);
    const QVariant id = baslik().value(QStringLiteral("ID"));
    // The result is kept so the chart and the extra link can be restored before any check. A
    // failing QVERIFY returns at once and would otherwise leave them for later tests.
    const bool sonuc = doldurma_->kdv1Doldur(*kurallar_, prompter_);
    hesaplar.removeLast();
    klasor_.hesapPlaniYaz(hesaplar);
    dm_->IBDBParametre.execute(QStringLiteral("delete from MUHFORMUL where MUHID = ?"), {dev});
    dm_->IBDBParametre.execute(QStringLiteral("delete from MUHASEBE where ID = ?"), {dev});
    QVERIFY(!sonuc);
    QVERIFY(
        !prompter_.texts().contains(QStringLiteral("Muhasebe Bilgileri Başarıyla Kaydedildi..!")));
    QVERIFY(!prompter_.messages.isEmpty());  // the refused amount was told
    // None of these tables holds a row for this declaration.
    for (const char *tablo : {"KDV1_TEVKIFAT", "KDV1_INDIRIMLER", "KDV1_TAMISTISNA",
                              "KDV1_DIGERISTISNA", "KDV1_INDIRILECEKKDV"}) {
        QCOMPARE(dm_->IBDBParametre
                     .scalar(QStringLiteral("select count(*) from %1 where BEY_ID = ?")
                                 .arg(QString::fromLatin1(tablo)),
                             {id})
                     .toInt(),
                 0);
    }
    // In memory as well, the grids stay empty and the header figures stay 0.
    QCOMPARE(k().IBDSKDV1_Tevkiyat.rowCount(), 0);
    QCOMPARE(k().IBDSKDV1_TamIst.rowCount(), 0);
    QVERIFY(!k().IBDSKDV1_DigerIst.isEditing());
    QCOMPARE(b("SONUC_KREDIKARTI"), 0.0);
    QCOMPARE(b("HESAPLANANKDV"), 0.0);
}

void TstMuhasebeDoldurma::muhasebeKapali() {
    yeni(QStringLiteral("Aylık"), QStringLiteral("Mart"));
    // With the store closed, the fill shows only the settings error and writes no rows.
    veri_->kapat();
    QVERIFY(!doldurma_->kdv1Doldur(*kurallar_, prompter_));
    QCOMPARE(prompter_.texts(), QStringList{MuhasebeVerisi::ayarHatasiMesaji()});
    QCOMPARE(k().IBDSKDV1_Tevkiyat.rowCount(), 0);
}

// ---------------------------------------------------------------------------------------------

void TstMuhasebeDoldurma::isletmeDoldurma_data() {
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("ay");
    QTest::addColumn<QStringList>("matrahlar");  // rate=base of the rows without withholding
    QTest::addColumn<QStringList>("dagilim");    // rate=VAT of the distribution rows
    QTest::addColumn<double>("indirim");
    QTest::addColumn<double>("kredi");
    // February bases are 8 = 300 and 18 = 400+100+800+200 = 1500. The expense VAT of 36 at rate 18
    // is both the distribution row and the deduction total. The credit-card figure is the 800+200
    // base plus its 180 VAT, so 1180.
    QTest::newRow("monthly, February")
        << "Aylık"
        << "Şubat" << QStringList{"8=300", "18=1500"} << QStringList{"18=36"} << 36.0 << 1180.0;
    // The quarter adds January's 50 at rate 1, March's 200 at rate 18 (making 1700), and March's
    // expense of 8 at rate 8, so the deduction is 36+8 = 44. The credit-card figure stays 1180.
    QTest::newRow("quarterly, January to March")
        << "3 Aylık"
        << "Ocak" << QStringList{"1=50", "8=300", "18=1700"} << QStringList{"8=8", "18=36"} << 44.0
        << 1180.0;
    // From February the quarter has no months, so nothing is written and the credit-card figure is
    // 0.
    QTest::newRow("quarter not starting a quarter: nothing")
        << "3 Aylık"
        << "Şubat" << QStringList{} << QStringList{} << 0.0 << 0.0;
}

void TstMuhasebeDoldurma::isletmeDoldurma() {
    QFETCH(QString, tip);
    QFETCH(QString, ay);
    QFETCH(QStringList, matrahlar);
    QFETCH(QStringList, dagilim);
    QFETCH(double, indirim);
    QFETCH(double, kredi);
    namespace mt = muhasebetablolari;
    const QString kk = QStringLiteral("B");
    // Card 7's return row and card 8's row are left out of every sum.
    mt::gelirYaz(klasor_.isl001 + QStringLiteral("/Gelir.DB"),
                 {{7, QDate(2008, 1, 10), 50, 0, 0.5, 1, false, {}},
                  {7, QDate(2008, 2, 1), 400, 100, 90, 18, false, {}},
                  {7, QDate(2008, 2, 29), 800, 200, 180, 18, false, kk},
                  {7, QDate(2008, 2, 15), 300, 0, 24, 8, false, {}},
                  {7, QDate(2008, 2, 16), 5000, 0, 900, 18, true, kk},
                  {8, QDate(2008, 2, 16), 7000, 0, 1260, 18, false, kk},
                  {7, QDate(2008, 3, 1), 200, 0, 36, 18, false, {}}});
    mt::giderYaz(klasor_.isl001 + QStringLiteral("/Gider.DB"),
                 {{7, QDate(2008, 2, 5), 0, 0, 36, 18, false, {}},
                  {7, QDate(2008, 3, 31), 0, 0, 8, 8, false, {}}});
    yeni(tip, ay);
    IsletmeDefteriReader defter([this] { return aliaslar_; });
    // The fill reaches the ledger through the command set's isletme pointer.
    declarations::BeyannameKomutlari komutlar;
    komutlar.isletme = &defter;
    QVERIFY(kurallar_->isletmeProgramindanAl(komutlar));
    QCOMPARE(prompter_.texts().last(), QStringLiteral("İşletme Bilgileri Başarıyla Kaydedildi..!"));
    QCOMPARE(satirlar(k().IBDSKDV1_Tevkiyat, QStringLiteral("KDVORAN"), QStringLiteral("MATRAH")),
             matrahlar);
    QCOMPARE(
        satirlar(k().IBDSKDV1_IndirimBD, QStringLiteral("KDVORAN"), QStringLiteral("KDVTUTARI")),
        dagilim);
    // One deduction row, holding the total of the distribution VAT.
    QCOMPARE(k().IBDSKDV1_Indirimler.rowCount(), dagilim.isEmpty() ? 0 : 1);
    if (!dagilim.isEmpty())
        QCOMPARE(k().IBDSKDV1_Indirimler.number(QStringLiteral("VERGI")), indirim);
    QCOMPARE(b("SONUC_KREDIKARTI"), kredi);
    // The fill appends: a second run doubles the rows.
    QVERIFY(kurallar_->isletmeProgramindanAl(komutlar));
    QCOMPARE(k().IBDSKDV1_Tevkiyat.rowCount(), 2 * matrahlar.size());
    QCOMPARE(k().IBDSKDV1_IndirimBD.rowCount(), 2 * dagilim.size());
}

// ---------------------------------------------------------------------------------------------

void TstMuhasebeDoldurma::tekHesapAktarimi_data() {
    // bolum picks the KDV1 grid by number: 1 is the rate rows, 4 deductions, 5 the distribution by
    // rate, 9 other refunds.
    QTest::addColumn<int>("bolum");
    QTest::addColumn<QVariantList>("satir");  // field, value pairs of the row before
    QTest::addColumn<QString>("alan");
    QTest::addColumn<double>("tutar");
    QTest::addColumn<QVariantList>("sonra");  // field, value pairs expected
    // Tax 18 at rate 18 gives base 18 / 0.18 = 100.
    QTest::newRow("tax into a rate-18 row gives its base")
        << 1 << QVariantList{"KDVORAN", 18} << "Vergi" << 18.0
        << QVariantList{"VERGI", 18.0, "MATRAH", 100.0};
    // Without a rate, no base can be worked back, so the base is 0.
    QTest::newRow("tax into a row without a rate: the tax alone")
        << 1 << QVariantList{} << "Vergi" << 18.0 << QVariantList{"VERGI", 18.0, "MATRAH", 0.0};
    // 1000 at 8% gives 80.
    QTest::newRow("base into a rate-8 row computes its tax")
        << 1 << QVariantList{"KDVORAN", 8} << "Matrah" << 1000.0
        << QVariantList{"MATRAH", 1000.0, "VERGI", 80.0};
    QTest::newRow("distribution: base at rate 8")
        << 5 << QVariantList{"KDVORAN", 8} << "Matrah" << 1000.0
        << QVariantList{"BEDEL", 1000.0, "KDVTUTARI", 80.0};
    QTest::newRow("distribution: base at rate 0")
        << 5 << QVariantList{"KDVORAN", 0} << "Matrah" << 1000.0
        << QVariantList{"BEDEL", 1000.0, "KDVTUTARI", 0.0};
    QTest::newRow("deductions: both targets are the tax")
        << 4 << QVariantList{"INDIRIMTURU", "Bu Döneme Ait İndirilecek KDV"} << "Matrah" << 55.5
        << QVariantList{"VERGI", 55.5};
    // Vergi goes into IADEKDV, and the row's HIZMETTUTAR of 100 is kept.
    QTest::newRow("other refunds: the refundable VAT")
        << 9 << QVariantList{"HIZMETTUTAR", 100.0} << "Vergi" << 12.0
        << QVariantList{"IADEKDV", 12.0, "HIZMETTUTAR", 100.0};
}

void TstMuhasebeDoldurma::tekHesapAktarimi() {
    QFETCH(int, bolum);
    QFETCH(QVariantList, satir);
    QFETCH(QString, alan);
    QFETCH(double, tutar);
    QFETCH(QVariantList, sonra);
    yeni(QStringLiteral("Aylık"), QStringLiteral("Mart"));
    // Transfers into the grids of the open KDV1 declaration.
    MuhasebeAktarimi a(*dm_, *kurallar_);
    store::Dataset &ds = *a.kdv1Tablosu(bolum);
    if (!satir.isEmpty()) {
        ds.append();
        for (int i = 0; i + 1 < satir.size(); i += 2)
            ds.setValue(satir[i].toString(), satir[i + 1]);
        if (ds.isEditing()) ds.post();
    }
    QVERIFY(a.kdv1Aktar(bolum, alan, tutar));
    if (ds.isEditing()) ds.post();  // the window saves what the transfer left in edit
    // Still one row: the transfer writes into the existing row, or makes one when the grid is
    // empty.
    QCOMPARE(ds.rowCount(), 1);
    for (int i = 0; i + 1 < sonra.size(); i += 2)
        QCOMPARE(ds.number(sonra[i].toString()), sonra[i + 1].toDouble());
    // Grid 10 is refused by kdv1Aktar.
    QVERIFY(!a.kdv1Aktar(10, alan, tutar));
}

void TstMuhasebeDoldurma::kdv2TekHesapAktarimi_data() {
    QTest::addColumn<int>("bolum");
    QTest::addColumn<QVariantList>("satir");  // field, value pairs of the row before
    QTest::addColumn<QString>("alan");
    QTest::addColumn<bool>("adresVar");
    QTest::addColumn<QVariantList>("sonra");  // field, value pairs expected
    // bolum 10 is full withholding (ORAN), 11 partial withholding (KDVORAN), 12 the sellers.
    QTest::newRow("full withholding: tax into a rate-18 row gives its base, saved")
        << 10 << QVariantList{"ORAN", 18} << "Vergi" << false
        << QVariantList{"VERGI", 18.0, "MATRAH", 100.0};
    // Base 18 at 8% gives 1.44.
    QTest::newRow("full withholding: base into a rate-8 row computes its tax")
        << 10 << QVariantList{"ORAN", 8} << "Matrah" << false
        << QVariantList{"MATRAH", 18.0, "VERGI", 1.44};
    QTest::newRow("partial withholding: the tax")
        << 11 << QVariantList{"KDVORAN", 18} << "Vergi" << false << QVariantList{"VERGI", 18.0};
    // A seller row is always new and is added after the existing one. Both name fields take the
    // address-book title. ADRESI joins the two address lines, then district and city with a slash.
    // TUTAR takes 18 whether Matrah or Vergi was chosen.
    QTest::newRow("sellers: a new row from the address book")
        << 12 << QVariantList{"SOYADI", "ÖNCEKİ", "TUTAR", 5.0} << "Matrah" << true
        << QVariantList{"SOYADI",      "KARADENİZ UN LTD.",
                        "ADI",         "KARADENİZ UN LTD.",
                        "ADRESI",      "Sanayi Cad. No:5 Kat 2 ATAKUM/SAMSUN",
                        "VERGIKIMLIK", "5110123456",
                        "TCKIMLIK",    "",
                        "TUTAR",       18.0};
    QTest::newRow("sellers: an account without an address-book entry")
        << 12 << QVariantList{} << "Vergi" << false
        << QVariantList{"SOYADI", "", "ADRESI", "", "TUTAR", 18.0};
}

// The single-account transfer beside the KDV2 grids.
void TstMuhasebeDoldurma::kdv2TekHesapAktarimi() {
    QFETCH(int, bolum);
    QFETCH(QVariantList, satir);
    QFETCH(QString, alan);
    QFETCH(bool, adresVar);
    QFETCH(QVariantList, sonra);
    yeni(QStringLiteral("Aylık"), QStringLiteral("Mart"), kdv2_.get());
    store::Dataset &g = k().IBDSKDV2_Genel;
    MuhasebeAktarimi a(*dm_);
    store::Dataset &ds = *a.kdv2Tablosu(bolum);
    // Rows before the transfer; the seller grid ends with one more.
    const int once = satir.isEmpty() ? 0 : 1;
    if (!satir.isEmpty()) {
        ds.append();
        for (int i = 0; i + 1 < satir.size(); i += 2)
            ds.setValue(satir[i].toString(), satir[i + 1]);
        if (ds.isEditing()) ds.post();
    }
    MuhasebeVerisi::HesapAdresi adres;
    if (adresVar) {
        adres.unvan = QStringLiteral("KARADENİZ UN LTD.");
        adres.adres1 = QStringLiteral("Sanayi Cad. No:5");
        adres.adres2 = QStringLiteral("Kat 2");
        adres.ilce = QStringLiteral("ATAKUM");
        adres.il = QStringLiteral("SAMSUN");
        adres.vergiNo = QStringLiteral("5110123456");
    }
    // adres stays empty when the account has no address-book entry.
    QVERIFY(a.kdv2Aktar(bolum, alan, 18.0, adres));
    if (bolum == 12) {
        // A row of its own, saved with the declaration.
        QVERIFY(!ds.isEditing());
        QCOMPARE(ds.rowCount(), once + 1);
        const QVariant id = g.value(QStringLiteral("ID"));
        QCOMPARE(dm_->IBDBParametre
                     .scalar(QStringLiteral("select count(*) from KDV2_MUKELLEFLER where "
                                            "BEY_ID = ?"),
                             {id})
                     .toInt(),
                 once + 1);
    } else {
        if (ds.isEditing()) ds.post();  // the window saves what the transfer left in edit
        QCOMPARE(ds.rowCount(), 1);
    }
    for (int i = 0; i + 1 < sonra.size(); i += 2) {
        const QString f = sonra[i].toString();
        // Doubles compare as numbers, other values as text.
        if (sonra[i + 1].typeId() == QMetaType::Double)
            QCOMPARE(ds.number(f), sonra[i + 1].toDouble());
        else
            QCOMPARE(ds.text(f), sonra[i + 1].toString());
    }
    // Grid 9 is refused by kdv2Aktar.
    QVERIFY(!a.kdv2Aktar(9, alan, 18.0));
    kdv2_->beyanname().beyannameyiSil();
}

// ---------------------------------------------------------------------------------------------

void TstMuhasebeDoldurma::mukellefKopyalari() {
    store::Dataset &m = dm_->registry.IBDSMukellef;
    // Closed and reopened, so the registry holds the taxpayers inserted by SQL in initTestCase.
    m.close();
    m.open();
    QVERIFY(m.locate(QStringLiteral("ID"), diger_));
    MuhasebeFirmasi f;
    f.kod = QStringLiteral("F09");
    f.unvan = QStringLiteral(
        "ÇOK UZUN BİR FİRMA ÜNVANI Kİ MÜKELLEFİN ÜNVAN ALANINA SIĞMAZ VE "
        "KESİLİR");
    f.sehir = QStringLiteral("İZMİR");
    f.vergiNo = QStringLiteral("1234567890");
    // The firm is bound with year 2009 and its details copied. Then a ledger card is bound and
    // copied over the same row.
    mukellefaktarimi::firmaBagla(m, f, QStringLiteral("2009"));
    mukellefaktarimi::firmaKopyala(m, f);
    IsletmeKarti k;
    k.ulas = 12;
    k.firmaKodu = QStringLiteral("K12");
    k.adi = QStringLiteral("AYŞE");
    k.soyAdi = QStringLiteral("YILMAZ");
    k.isTelKodu = QStringLiteral("232");
    k.evTelKodu = QStringLiteral("999");
    k.isTel = QStringLiteral("4445566");
    k.dogumTarihi = QDate(1980, 5, 6);
    mukellefaktarimi::kartBagla(m, k, QStringLiteral("2009"));
    mukellefaktarimi::kartKopyala(m, k);
    QCOMPARE(m.state(), store::Dataset::State::Edit);  // the card window saves it
    m.post();
    const auto deger = [this](const char *alan) {
        return dm_->IBDBParametre.scalar(
            QStringLiteral("select %1 from MUKELLEF where ID = ?").arg(QString::fromLatin1(alan)),
            {diger_});
    };
    QCOMPARE(deger("MUHASEBEFIRMA").toString(), QStringLiteral("F09"));
    QCOMPARE(deger("MUHASEBEYIL").toString(), QStringLiteral("2009"));
    QCOMPARE(deger("IL").toString(), QString());  // the card's work address came after
    QCOMPARE(deger("ISLETME_KARTID").toInt(), 12);
    // The card title joins first name and surname with a space. UNVANI1 takes the surname and
    // UNVANI2 the first name.
    QCOMPARE(deger("ISLETME_KARTUNVAN").toString(), QStringLiteral("AYŞE YILMAZ"));
    QCOMPARE(deger("ISLETME_YIL").toInt(), 2009);
    QCOMPARE(deger("UNVANI1").toString(), QStringLiteral("YILMAZ"));
    QCOMPARE(deger("UNVANI2").toString(), QStringLiteral("AYŞE"));
    // The work phone code is taken, not the home one.
    QCOMPARE(deger("TELEFONKOD").toString(), QStringLiteral("232"));
    QCOMPARE(deger("DOGUMTARIH").toDate(), QDate(1980, 5, 6));
    // A title longer than the column is cut to it.
    mukellefaktarimi::firmaKopyala(m, f);
    QCOMPARE(m.text(QStringLiteral("UNVANI1")), f.unvan.left(50));
    // Cancelled, so the shortened title is not stored.
    m.cancel();
}

void TstMuhasebeDoldurma::demoVerisi() {
    // The demo's bookkeeping data and returns: taxpayer 100's KDV1 return for last month takes
    // its figures from the demo firm's chart; its KDV2 return is consistent with its seller;
    // taxpayer 102's ledger card gives its sums.
    testsupport::TestDatabase tdb;
    // A separate database, folder and data module, so the demo leaves the shared fixture
    // untouched.
    QTemporaryDir klasor(QDir::tempPath() + QStringLiteral("/dd-demo-XXXXXX"));
    shell::TDMBS dm;
    dm.IBDBParametre.attach(tdb.params());
    // Loads the demo parameter data first. The bookkeeping demo is then written into the temporary
    // folder for today.
    shell::demo::yukle(dm.IBDBParametre, testsupport::sourceDir() + QStringLiteral("/data/demo"),
                       QStringLiteral("demo-Sifre1"));
    const QDate bugun = QDate::currentDate();
    const demo::Sonuc sonuc = demo::yukle(dm.IBDBParametre, klasor.path(), bugun);
    QCOMPARE(sonuc.satirlar.size(), 2);
    const QStringList beyannameler = demo::beyannameler(dm, sonuc.aliaslar, bugun);
    QCOMPARE(beyannameler.size(), 2);
    // The KDV1 return is for the month before today, and its name comes from the month list.
    const QDate donem = bugun.addMonths(-1);
    const QString ay = declarations::ayAdlari().value(donem.month() - 1);
    QVERIFY2(beyannameler[0].contains(ay), qPrintable(beyannameler[0]));
    store::Database &db = dm.IBDBParametre;
    const auto deger = [&db](const char *sql, const QVariant &p = {}) {
        return db.scalar(QString::fromLatin1(sql),
                         p.isNull() ? QVector<QVariant>{} : QVector<QVariant>{p});
    };
    const QVariant kdv1 = deger("select ID from KDV1_GENEL");
    QCOMPARE(deger("select AY from KDV1_GENEL where ID = ?", kdv1).toString(), ay);
    QCOMPARE(deger("select YIL from KDV1_GENEL where ID = ?", kdv1).toInt(), donem.year());
    QVERIFY(deger("select HESAPLANANKDV from KDV1_GENEL where ID = ?", kdv1).toDouble() > 0);
    QVERIFY(deger("select SONUC_KREDIKARTI from KDV1_GENEL where ID = ?", kdv1).toDouble() > 0);
    // Three rate rows, three deductible VAT rows and one full exemption.
    QCOMPARE(deger("select count(*) from KDV1_TEVKIFAT where BEY_ID = ?", kdv1).toInt(), 3);
    QCOMPARE(deger("select count(*) from KDV1_INDIRILECEKKDV where BEY_ID = ?", kdv1).toInt(), 3);
    QCOMPARE(deger("select count(*) from KDV1_TAMISTISNA where BEY_ID = ?", kdv1).toInt(), 1);
    const QVariant kdv2 = deger("select ID from KDV2_GENEL");
    // KDV2 has base 1000 and withheld tax 180, and the sellers' TUTAR sum equals the withheld tax.
    QCOMPARE(deger("select KDVMATRAHI from KDV2_GENEL where ID = ?", kdv2).toDouble(), 1000.0);
    QCOMPARE(deger("select TEVKIFKDV from KDV2_GENEL where ID = ?", kdv2).toDouble(), 180.0);
    QCOMPARE(deger("select sum(TUTAR) from KDV2_MUKELLEFLER where BEY_ID = ?", kdv2).toDouble(),
             180.0);
    // Both are given in the capacities of the taxpayer's registry, the declarant being the
    // taxpayer.
    QCOMPARE(deger("select DUZENLEME_TIP from KDV1_GENEL where ID = ?", kdv1).toString(),
             QStringLiteral("Mükellef"));
    QCOMPARE(deger("select DUZENLEME_TIP from KDV2_GENEL where ID = ?", kdv2).toString(),
             QStringLiteral("Vergi Sorumlusu"));
    QCOMPARE(deger("select DUZENLEME_VERGINO from KDV2_GENEL where ID = ?", kdv2).toString(),
             QStringLiteral("0680012345"));
    // The ledger card of taxpayer 102 has this year's entries.
    IsletmeDefteriReader defter([&sonuc] { return sonuc.aliaslar; });
    // Card 1's March sums: three income rates, two expense rates and a credit-card base above
    // zero.
    const auto t = defter.topla(1, QDate(bugun.year(), 3, 1), QDate(bugun.year(), 3, 31));
    QCOMPARE(t.gelirler.size(), 3);
    QCOMPARE(t.giderler.size(), 2);
    QVERIFY(t.krediKartiMatrah > 0);
}

QTEST_GUILESS_MAIN(TstMuhasebeDoldurma)
#include "tst_muhasebedoldurma.moc"
