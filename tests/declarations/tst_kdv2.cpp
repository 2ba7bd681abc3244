// The KDV2 rules over a real parameter database: the kind's header defaults, the withholding
// arithmetic and the totals through real posts, the sellers' numbers, the consistency check
// between the sellers list and the totals, deletion and the close query over the three lists.

#include <QtTest>

#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "data/TDMBS.h"
#include "declarations/common/Beyanname.h"
#include "declarations/kdv2/Kdv2Rules.h"
#include "store/Database.h"
#include "store/FbError.h"

using namespace declarations;
using Answer = shell::Prompter::Answer;

// Shared fixture for every slot: one test database, one data module attached to its parameter
// store, rules built with a fixed clock, and one taxpayer that has a monthly "Vergi Sorumlusu"
// record. Slots run in declaration order over this single state, so each one must leave no
// declaration behind.
class TstKdv2 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void baslikVarsayilanlari_data();
    void baslikVarsayilanlari();
    void tamTevkifat_data();
    void tamTevkifat();
    void kismiTevkifat_data();
    void kismiTevkifat();
    void toplamlar();
    void saticiNumaralari_data();
    void saticiNumaralari();
    void tutarlilikKontrolu_data();
    void tutarlilikKontrolu();
    void kapatmaVeSilme();

private:
    int mukellefEkle(const QString &unvan);
    void kayitEkle(int mukellef, const QString &tipi, const QString &sifat);
    void yeni();
    // Field and value pairs typed into a new row in order, as the grid does.
    void satir(store::Dataset &d, const QVariantList &adimlar);
    // Returns the first column of the query's first row as a 64-bit count; the caller's parameters
    // are bound positionally in list order.
    qint64 sayi(const QString &sql, const QVariantList &p = {});
    store::Dataset &baslik() { return dm_->declarations().IBDSKDV2_Genel; }
    shell::BeyannameVeriKumeleri &k() { return dm_->declarations(); }

    std::unique_ptr<testsupport::TestDatabase> tdb_;
    std::unique_ptr<shell::TDMBS> dm_;
    // The scripted prompter: answers queued with plan() are handed out to questions, and every
    // message shown is recorded in messages for the checks.
    testsupport::ScriptedPrompter prompter_;
    std::unique_ptr<Kdv2Rules> kurallar_;
    // Id of the main taxpayer; init() makes it the active one again before each slot.
    int mukellef_ = 0;
};

// Runs once before all slots. The user row must exist before kullaniciyiAc can open it. The main
// taxpayer and its KDV2 record are created here so every slot can start a declaration for it.
void TstKdv2::initTestCase() {
    tdb_ = std::make_unique<testsupport::TestDatabase>();
    dm_ = std::make_unique<shell::TDMBS>();
    dm_->IBDBParametre.attach(tdb_->params());
    dm_->IBDBParametre.execute(
        QStringLiteral("insert into USERS (ID, USERNAME) values (GEN_ID(GEN_USERS_ID, 1), 'Can')"));
    dm_->kullaniciyiAc(QStringLiteral("Can"));
    // The clock lambda returns a fixed date, so the month in the header defaults does not depend
    // on the day the tests run.
    kurallar_ = std::make_unique<Kdv2Rules>(*dm_, prompter_, [] { return QDate(2011, 3, 15); });
    mukellef_ = mukellefEkle(QStringLiteral("ALICI A.Ş."));
    kayitEkle(mukellef_, QStringLiteral("Aylık"), QStringLiteral("Vergi Sorumlusu"));
}

// Resets the rules before the data module they were constructed over. The test database is
// released later, when the test object is destroyed.
void TstKdv2::cleanupTestCase() {
    kurallar_.reset();
    dm_.reset();
}

// Runs before each slot and undoes what a failed slot may have left. It empties the recorded
// messages and the unused planned answers, and cancels a header still in edit. It also reopens the
// main taxpayer, because baslikVarsayilanlari switches the active taxpayer to one of its own.
void TstKdv2::init() {
    prompter_.clear();
    prompter_.answers.clear();
    if (baslik().isEditing()) baslik().cancel();
    dm_->aktifMukellefiAc(mukellef_);
}

// Takes the generator value first so the new id is known and can be returned. The tax number
// '1111111111' written here is the value baslikVarsayilanlari expects in DUZENLEME_VERGINO.
int TstKdv2::mukellefEkle(const QString &unvan) {
    store::Database &db = dm_->IBDBParametre;
    const int id = static_cast<int>(db.nextGeneratorValue(QStringLiteral("GEN_MUKELLEF_ID")));
    db.execute(QStringLiteral("insert into MUKELLEF (ID, UNVANI1, UNVANI2, VERGIDAIRESI, "
                              "TCKIMLIKNO, VERGIKIMLIKNO, TELEFONKOD, TELEFON, MUSAVIR1ID) "
                              "values (?, ?, '', 'KADIKÖY', '', '1111111111', '216', '5556677', "
                              "0)"),
               {id, unvan});
    return id;
}

// Inserts a BEYANNAME row with BEY_KODU 'KDV2'. Its TIPI and SIFAT are what the header defaults
// are expected to echo into TIP and DUZENLEME_TIP.
void TstKdv2::kayitEkle(int mukellef, const QString &tipi, const QString &sifat) {
    dm_->IBDBParametre.execute(
        QStringLiteral("insert into BEYANNAME (ID, MUKELLEF_ID, BEY_KODU, TIPI, SIFAT) values "
                       "(GEN_ID(GEN_BEYANNAME_ID, 1), ?, 'KDV2', ?, ?)"),
        {mukellef, tipi, sifat});
}

// Starts a new declaration for the active taxpayer. One Yes is queued in case a duplicate question
// is asked, then both the answers and the messages are emptied. Without that, an unused Yes could
// answer a later question, and the slot's message checks would not start from an empty list.
void TstKdv2::yeni() {
    prompter_.plan(Answer::Yes);  // a duplicate question, if any
    QVERIFY(kurallar_->beyanname().yeniBeyanname(prompter_));
    prompter_.answers.clear();
    prompter_.clear();
}

// Mirrors typing a new grid row: the fields are set in the given order, so the rules see each
// change as it happens. A trailing odd element is ignored by the i + 1 bound. post is called only
// if the dataset is still editing afterwards.
void TstKdv2::satir(store::Dataset &d, const QVariantList &adimlar) {
    d.append();
    for (int i = 0; i + 1 < adimlar.size(); i += 2)
        d.setValue(adimlar[i].toString(), adimlar[i + 1]);
    if (d.isEditing()) d.post();
}

// The Database API takes a QVector, so the list is copied into one. A null result converts to 0
// through toLongLong.
qint64 TstKdv2::sayi(const QString &sql, const QVariantList &p) {
    return dm_->IBDBParametre.scalar(sql, QVector<QVariant>(p.begin(), p.end())).toLongLong();
}

// ---------------------------------------------------------------------------------------------

void TstKdv2::baslikVarsayilanlari_data() {
    // Only the "Vergi Sorumlusu" capacity makes the taxpayer itself the declarer. The other
    // capacities leave the declarer id at 0 and its tax number empty.
    QTest::addColumn<QString>("sifat");
    QTest::addColumn<bool>("beyanEden");
    QTest::newRow("own capacity: the taxpayer declares") << "Vergi Sorumlusu" << true;
    QTest::newRow("KDV1's own capacity is not KDV2's") << "Mükellef" << false;
    QTest::newRow("heir") << "Mirasçısı" << false;
}

void TstKdv2::baslikVarsayilanlari() {
    QFETCH(QString, sifat);
    QFETCH(bool, beyanEden);
    // Each data row gets a taxpayer of its own, titled by the data tag, so the records of
    // different rows never mix.
    const int m =
        mukellefEkle(QStringLiteral("SIFAT %1").arg(QString::fromUtf8(QTest::currentDataTag())));
    // "3 Aylık" differs from the main taxpayer's "Aylık", so the check on TIP shows it is copied
    // from this record.
    kayitEkle(m, QStringLiteral("3 Aylık"), sifat);
    dm_->aktifMukellefiAc(m);
    yeni();
    store::Dataset &b = baslik();
    QCOMPARE(b.text(QStringLiteral("BEYANNAMETURU")), QStringLiteral("KDV2"));
    // The expected month, given the fixed clock set in initTestCase.
    QCOMPARE(b.text(QStringLiteral("AY")), QStringLiteral("Şubat"));
    QCOMPARE(b.text(QStringLiteral("TIP")), QStringLiteral("3 Aylık"));
    QCOMPARE(b.text(QStringLiteral("DUZENLEME_TIP")), sifat);
    // As the declarer, the taxpayer's own id and the tax number from its MUKELLEF row are
    // expected. Otherwise the id is 0 and the tax number is empty.
    QCOMPARE(b.value(QStringLiteral("DUZENLEME_MUKELLEFID")).toInt(), beyanEden ? m : 0);
    QCOMPARE(b.text(QStringLiteral("DUZENLEME_VERGINO")),
             beyanEden ? QStringLiteral("1111111111") : QString());
    QCOMPARE(kurallar_->beyanname().formBasligi(), QStringLiteral("KDV 2 Beyannamesi {Onaysız}"));
    // Only the tail of the memo is compared; the taxpayer's title comes before it.
    QVERIFY(kurallar_->beyanname().alarmNotu(false).endsWith(
        QStringLiteral(" Şubat Ayı KATMA DEĞER VERGİSİ BEYANNAMESİ 2 ")));
    // The header was never stored, so cancelling it is all the cleanup this slot needs.
    b.cancel();
}

// Full withholding: the whole VAT of the purchase, through the row rule and a real post.
void TstKdv2::tamTevkifat_data() {
    // Each step list holds field/value pairs in typing order, and vergi is the expected VAT. For
    // example, 1000 × 18 / 100 = 180, and 1234.56 × 8 / 100 = 98.7648, which rounds to 98.76. 12.5
    // × 1 / 100 = 0.125 rounds half up to 0.13. With no rate the VAT is 0.
    QTest::addColumn<QVariantList>("adimlar");
    QTest::addColumn<QVariant>("vergi");
    QTest::newRow("1000 at 18") << QVariantList{"MATRAH", 1000.0, "ORAN", 18} << QVariant(180.0);
    QTest::newRow("rate typed first")
        << QVariantList{"ORAN", 8, "MATRAH", 1234.56} << QVariant(98.76);
    QTest::newRow("half kuruş rounds up")
        << QVariantList{"ORAN", 1, "MATRAH", 12.5} << QVariant(0.13);
    QTest::newRow("no rate yet") << QVariantList{"MATRAH", 500.0} << QVariant(0.0);
}

// After the post, the row must be in Browse and stored under its ID. Its VERGI is the expected
// amount, and the header's TEVKIFKDV matches it because this is the only tax row.
void TstKdv2::tamTevkifat() {
    QFETCH(QVariantList, adimlar);
    QFETCH(QVariant, vergi);
    yeni();
    store::Dataset &t = k().IBDSKDV2_Tevkiyat;
    satir(t, adimlar);
    QCOMPARE(t.state(), store::Dataset::State::Browse);
    QCOMPARE(sayi(QStringLiteral("select count(*) from KDV2_TEVKIYAT where ID = ?"),
                  {t.value(QStringLiteral("ID"))}),
             1);
    QCOMPARE(t.value(QStringLiteral("VERGI")).toDouble(), vergi.toDouble());
    QCOMPARE(baslik().number(QStringLiteral("TEVKIFKDV")), vergi.toDouble());
    // Removes the new declaration and its rows, so the next data row starts from nothing.
    kurallar_->beyanname().beyannameyiSil();
}

// Partial withholding: the withheld share of the VAT, by the ratio as typed.
void TstKdv2::kismiTevkifat_data() {
    QTest::addColumn<QString>("oran");
    // The base VAT in every row is 1000 × 18 / 100 = 180. A ratio takes its share, so 9/10 gives
    // 162 and 1/6 gives 30. The spaced " 7 / 10 " is still read as a fraction and gives 126. An
    // empty ratio keeps all 180. Free text, a percentage and a fraction above one are refused.
    QTest::addColumn<QVariant>("vergi");  // null: no tax computed, the ratio is refused
    QTest::newRow("9/10") << "9/10" << QVariant(162.0);
    QTest::newRow("1/2") << "1/2" << QVariant(90.0);
    QTest::newRow("2/3") << "2/3" << QVariant(120.0);
    QTest::newRow("1/3") << "1/3" << QVariant(60.0);
    QTest::newRow("1/6") << "1/6" << QVariant(30.0);
    QTest::newRow("4/5") << "4/5" << QVariant(144.0);
    QTest::newRow("empty ratio: the whole VAT") << "" << QVariant(180.0);
    QTest::newRow("a fraction off the list, typed") << " 7 / 10 " << QVariant(126.0);
    QTest::newRow("free text") << "yedide bir" << QVariant();
    QTest::newRow("a percentage") << "%50" << QVariant();
    QTest::newRow("more than the whole") << "3/2" << QVariant();
}

void TstKdv2::kismiTevkifat() {
    QFETCH(QString, oran);
    QFETCH(QVariant, vergi);
    yeni();
    store::Dataset &s = k().IBDSKDV2_KismiTevkiyat;
    // The ratio is typed last, after the base and the VAT rate are already set.
    satir(s, {"MATRAH", 1000.0, "KDVORAN", 18, "TEVKIYATORAN", oran});
    // The row is stored as typed either way.
    QCOMPARE(s.state(), store::Dataset::State::Browse);
    // The stored ratio must equal the typed text exactly, spaces included, whether it was accepted
    // or refused.
    QCOMPARE(dm_->IBDBParametre.scalar(
                 QStringLiteral("select TEVKIYATORAN from KDV2_KISMITEVKIYAT where ID = ?"),
                 {s.value(QStringLiteral("ID"))}),
             QVariant(oran));
    // A refused ratio gives a null VERGI and exactly one warning, whose text comes from
    // gecersizOranMesaji. No withheld tax reaches the header, yet the base of 1000 still counts in
    // KDVMATRAHI.
    if (vergi.isNull()) {
        QVERIFY(s.value(QStringLiteral("VERGI")).isNull());
        QCOMPARE(prompter_.messages.size(), 1);
        QCOMPARE(prompter_.messages[0].kind, QStringLiteral("warning"));
        QCOMPARE(prompter_.messages[0].text, Kdv2Rules::gecersizOranMesaji(oran));
        QCOMPARE(baslik().number(QStringLiteral("TEVKIFKDV")), 0.0);
        QCOMPARE(baslik().number(QStringLiteral("KDVMATRAHI")), 1000.0);
    } else {
        // An accepted ratio shows no message, and its VAT is also the header's withheld total.
        QVERIFY(prompter_.messages.isEmpty());
        QCOMPARE(s.value(QStringLiteral("VERGI")).toDouble(), vergi.toDouble());
        QCOMPARE(baslik().number(QStringLiteral("TEVKIFKDV")), vergi.toDouble());
    }
    kurallar_->beyanname().beyannameyiSil();
}

// Worked totals: 600 at 18 gives 108, and 400 at 18 gives 72, half of which is 36. TEVKIFKDV is
// therefore 144 over a base of 1000. ODENMESIKDV is TEVKIFKDV plus ILAVEKDV, so 144 + 10 = 154.
// After the 600 row is deleted, the totals are base 400, tax 36 and 46 to pay.
void TstKdv2::toplamlar() {
    yeni();
    store::Dataset &b = baslik();
    satir(k().IBDSKDV2_Tevkiyat, {"MATRAH", 600.0, "ORAN", 18});
    satir(k().IBDSKDV2_KismiTevkiyat, {"MATRAH", 400.0, "KDVORAN", 18, "TEVKIYATORAN", "1/2"});
    QCOMPARE(b.number(QStringLiteral("KDVMATRAHI")), 1000.0);
    QCOMPARE(b.number(QStringLiteral("TEVKIFKDV")), 144.0);  // 108 + 36
    // The header is only edited, not posted, yet the amount to pay is expected to follow at once.
    b.setValue(QStringLiteral("ILAVEKDV"), 10.0);
    QCOMPARE(b.number(QStringLiteral("ODENMESIKDV")), 154.0);
    // Sellers take no part in the totals.
    satir(k().IBDSKDV2_Mukellef, {"SOYADI", "SATICI", "VRGTABIMATRAH", 5000.0, "TUTAR", 900.0});
    QCOMPARE(b.number(QStringLiteral("KDVMATRAHI")), 1000.0);
    // A deleted row goes out of the totals, and the header as stored follows.
    store::Dataset &t = k().IBDSKDV2_Tevkiyat;
    // Making the 600 row current tells satirSil which row to delete.
    QVERIFY(t.locate(QStringLiteral("MATRAH"), 600.0));
    kurallar_->beyanname().satirSil(t, prompter_);
    QCOMPARE(b.number(QStringLiteral("KDVMATRAHI")), 400.0);
    QCOMPARE(b.number(QStringLiteral("TEVKIFKDV")), 36.0);
    QCOMPARE(b.number(QStringLiteral("ODENMESIKDV")), 46.0);
    const QVariant id = b.value(QStringLiteral("ID"));
    // The stored header must already hold the new amount to pay, so deleting a row also writes the
    // header.
    QCOMPARE(dm_->IBDBParametre
                 .scalar(QStringLiteral("select ODENMESIKDV from KDV2_GENEL where ID = ?"), {id})
                 .toDouble(),
             46.0);
    kurallar_->beyanname().beyannameyiSil();
}

void TstKdv2::saticiNumaralari_data() {
    // The tax number must have 10 digits and the identity number 11. Either one may be left empty,
    // as the first two data rows show. The refusal text repeats the typed number in parentheses.
    QTest::addColumn<QString>("tc");
    QTest::addColumn<QString>("vergi");
    QTest::addColumn<QString>("mesaj");  // empty: the row is stored
    QTest::newRow("tax number") << ""
                                << "1234567890"
                                << "";
    QTest::newRow("identity number only") << "12345678901"
                                          << ""
                                          << "";
    QTest::newRow("tax number one digit short")
        << ""
        << "123456789"
        << "Vergi Kimlik Numarası 10 Haneli Olmalıdır..! (123456789)";
    QTest::newRow("identity number of ten digits")
        << "1234567890"
        << ""
        << "T.C. Kimlik Numarası 11 Haneli Olmalıdır..! (1234567890)";
}

void TstKdv2::saticiNumaralari() {
    QFETCH(QString, tc);
    QFETCH(QString, vergi);
    QFETCH(QString, mesaj);
    yeni();
    store::Dataset &s = k().IBDSKDV2_Mukellef;
    s.append();
    s.setValue(QStringLiteral("SOYADI"), QStringLiteral("SATICI"));
    s.setValue(QStringLiteral("TCKIMLIK"), tc);
    s.setValue(QStringLiteral("VERGIKIMLIK"), vergi);
    // The ID is read before the post, so the stored row can be counted by it even after a refused
    // row is cancelled.
    const QVariant id = s.value(QStringLiteral("ID"));
    if (mesaj.isEmpty()) {
        s.post();
        QVERIFY(prompter_.messages.isEmpty());
    } else {
        // A refused seller makes post throw store::Abort after exactly one message.
        QVERIFY_THROWS_EXCEPTION(store::Abort, s.post());
        QCOMPARE(prompter_.texts(), QStringList{mesaj});
        // Kept as typed for the user to mend; nothing stored.
        QCOMPARE(s.state(), store::Dataset::State::Insert);
        QCOMPARE(s.text(QStringLiteral("VERGIKIMLIK")), vergi);
        // Drops the refused insert, so beyannameyiSil does not find the sellers list still
        // editing.
        s.cancel();
    }
    QCOMPARE(sayi(QStringLiteral("select count(*) from KDV2_MUKELLEFLER where ID = ?"), {id}),
             mesaj.isEmpty() ? 1 : 0);
    kurallar_->beyanname().beyannameyiSil();
}

// "Kaydet" checks the sellers list against the totals first.
void TstKdv2::tutarlilikKontrolu_data() {
    // Each case has one tax row of 1000 at 18, giving a base of 1000 and a tax of 180. Sellers of
    // 600/108 and 400/72 sum to 1000/180, so nothing is asked. 600/180 alone differs on the base
    // and raises question 1. 1000/179.99 agrees on the base but is 0.01 short on the amount,
    // raising question 2. The empty case adds no tax row, so both sides are zero.
    QTest::addColumn<QVariantList>("saticilar");  // (taxable base, withheld amount) pairs
    QTest::addColumn<int>("soru");                // 0 none, 1 the bases, 2 the amounts
    QTest::addColumn<int>("cevap");
    QTest::newRow("bases and amounts agree")
        << QVariantList{600.0, 108.0, 400.0, 72.0} << 0 << int(Answer::No);
    QTest::newRow("600 alone: the bases differ, No")
        << QVariantList{600.0, 180.0} << 1 << int(Answer::No);
    QTest::newRow("the bases differ, Yes saves")
        << QVariantList{600.0, 180.0} << 1 << int(Answer::Yes);
    QTest::newRow("bases agree, amounts differ by a kuruş")
        << QVariantList{1000.0, 179.99} << 2 << int(Answer::No);
    QTest::newRow("no sellers, no tax rows") << QVariantList{} << 0 << int(Answer::No);
}

void TstKdv2::tutarlilikKontrolu() {
    QFETCH(QVariantList, saticilar);
    QFETCH(int, soru);
    QFETCH(int, cevap);
    yeni();
    // The tax row is added only when sellers are given, so the empty case compares zero with zero.
    if (!saticilar.isEmpty()) satir(k().IBDSKDV2_Tevkiyat, {"MATRAH", 1000.0, "ORAN", 18});
    for (int i = 0; i + 1 < saticilar.size(); i += 2)
        satir(k().IBDSKDV2_Mukellef, {"SOYADI", QStringLiteral("S%1").arg(i), "VRGTABIMATRAH",
                                      saticilar[i], "TUTAR", saticilar[i + 1]});
    // A seller typed and not yet saved is saved by the check.
    k().IBDSKDV2_Mukellef.append();
    k().IBDSKDV2_Mukellef.setValue(QStringLiteral("SOYADI"), QStringLiteral("ZZ SON"));
    // Emptied here so that texts() holds only what kaydet shows.
    prompter_.clear();
    prompter_.plan(static_cast<Answer>(cevap));
    const bool kaydedildi = kurallar_->beyanname().kaydet(prompter_);

    const QVariant id = baslik().value(QStringLiteral("ID"));
    QCOMPARE(sayi(QStringLiteral("select count(*) from KDV2_MUKELLEFLER where BEY_ID = ?"), {id}),
             saticilar.size() / 2 + 1);
    // The header is stored whatever the answer.
    QCOMPARE(sayi(QStringLiteral("select count(*) from KDV2_GENEL where ID = ?"), {id}), 1);
    const bool soruldu = soru != 0;
    // Saving goes ahead when no question is asked or when it is answered Yes.
    QCOMPARE(kaydedildi, !soruldu || cevap == int(Answer::Yes));
    QStringList beklenen;
    if (soru == 1) beklenen << Kdv2Rules::matrahFarkiSorusu();
    if (soru == 2) beklenen << Kdv2Rules::tutarFarkiSorusu();
    if (kaydedildi) beklenen << QStringLiteral("Bilgiler Başarıyla Kaydedildi..!");
    QCOMPARE(prompter_.texts(), beklenen);
    if (soruldu) {
        QCOMPARE(prompter_.messages[0].kind, QStringLiteral("question"));
        QCOMPARE(prompter_.messages[0].caption, QStringLiteral("Kayıt Uyarısı"));
    }
    // When the save is refused, the declaration still counts as new, even though its header row is
    // stored.
    QCOMPARE(kurallar_->beyanname().yeniBeyannameMi(), !kaydedildi);
    kurallar_->beyanname().beyannameyiSil();
}

// A new declaration left with No at the close query takes its rows of all three lists with
// it; deleting a saved one removes only its own rows.
void TstKdv2::kapatmaVeSilme() {
    // Builds two declarations, each with one row in each of the three lists, and saves only the
    // first. Yes is queued in case the consistency question is asked while saving.
    QVariantList idler;
    for (int i = 0; i < 2; ++i) {
        yeni();
        satir(k().IBDSKDV2_Tevkiyat, {"MATRAH", 100.0, "ORAN", 18});
        satir(k().IBDSKDV2_KismiTevkiyat, {"MATRAH", 100.0, "KDVORAN", 8});
        satir(k().IBDSKDV2_Mukellef, {"SOYADI", "A", "VRGTABIMATRAH", 200.0, "TUTAR", 26.0});
        idler << baslik().value(QStringLiteral("ID"));
        if (i == 0) {
            prompter_.plan(Answer::Yes);
            QVERIFY(kurallar_->beyanname().kaydet(prompter_));
        }
    }
    // Counts a declaration's rows across all three child tables by BEY_ID.
    const auto satirlar = [&](const QVariant &id) {
        return sayi(QStringLiteral("select count(*) from KDV2_TEVKIYAT where BEY_ID = ?"), {id}) +
               sayi(QStringLiteral("select count(*) from KDV2_KISMITEVKIYAT where BEY_ID = ?"),
                    {id}) +
               sayi(QStringLiteral("select count(*) from KDV2_MUKELLEFLER where BEY_ID = ?"), {id});
    };
    // The unsaved declaration's rows are already in the database, because each row is posted as it
    // is entered.
    QCOMPARE(satirlar(idler[1]), 3);
    // No at the close query discards the new declaration. It still closes, and its rows and header
    // are deleted, while the saved declaration keeps its three rows.
    prompter_.plan(Answer::No);
    QVERIFY(kurallar_->beyanname().kapatmaSorgusu(prompter_) == Beyanname::Kapanis::Kapat);
    QCOMPARE(satirlar(idler[1]), 0);
    QCOMPARE(sayi(QStringLiteral("select count(*) from KDV2_GENEL where ID = ?"), {idler[1]}), 0);
    QCOMPARE(satirlar(idler[0]), 3);

    // Reopens the saved declaration the way the list window does: open the stored list, make the
    // row current, then open it.
    kurallar_->beyanname().kayitliBeyannameleriAc();
    QVERIFY(baslik().locate(QStringLiteral("ID"), idler[0]));
    kurallar_->beyanname().beyannameyiAc();
    prompter_.plan(Answer::Yes);
    // Yes confirms the deletion, which removes the header and all of its rows.
    QVERIFY(kurallar_->beyanname().sil(prompter_));
    QCOMPARE(satirlar(idler[0]), 0);
    QCOMPARE(sayi(QStringLiteral("select count(*) from KDV2_GENEL where ID = ?"), {idler[0]}), 0);
}

// Runs without a GUI application, since this file creates no widgets.
QTEST_GUILESS_MAIN(TstKdv2)
#include "tst_kdv2.moc"
