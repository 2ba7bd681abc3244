// The common declaration model and the KDV1 rules over a real parameter database: header
// defaults, the duplicate-period test, row rules and results through real posts, the
// previous-period step, the distribution check, the close query, deletion, approval.

#include <QtTest>

#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "data/TDMBS.h"
#include "declarations/common/Beyanname.h"
#include "declarations/common/Yuvarla.h"
#include "declarations/kdv1/Kdv1Rules.h"
#include "store/Database.h"
#include "store/FbError.h"
#include "store/Statement.h"

using namespace declarations;
using Answer = shell::Prompter::Answer;

namespace {

// Field and value pairs applied in order through the dataset, as typing does.
using Adimlar = QVariantList;

}  // namespace

// Every slot works on the one parameter database that initTestCase builds, through one data module
// and one Kdv1Rules. init puts back the shared clock, the prompter and the active taxpayer. Many
// slots then make a declaration with yeni() and end with beyannameyiSil(), so later
// duplicate-period checks start from a known state.
class TstKdv1 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Builds the database, the user, the accountant, the rules and the main taxpayer. Every slot
    // shares them.
    void initTestCase();
    void cleanupTestCase();
    // Runs before each slot and each data row, so a row that failed halfway cannot leave the next
    // one in insert state or on another taxpayer.
    void init();

    void baslikVarsayilanlari_data();
    void baslikVarsayilanlari();
    void kayitVeHazirlayan_data();
    void kayitVeHazirlayan();
    void ayniDonem();
    void silinmisMukellef();
    // Covers a taxpayer deleted by a second attachment while its new declaration is still being
    // typed here.
    void yeniBeyannameSirasindaSilinenMukellef();

    void satirKurallari_data();
    void satirKurallari();
    void harfliTutar();
    void sonuclar_data();
    void sonuclar();
    void satirSilinceYenidenHesaplar();
    void ekler();

    void oncekiDonem_data();
    void oncekiDonem();
    void ilkBeyanname_data();
    void ilkBeyanname();
    void oncekiDonemIkiKez();
    // Covers a first declaration whose dialog got 0: the step keeps asking on later calls until an
    // amount is entered.
    void ilkBeyannameSonradanDevreden();

    void dagilimKontrolu_data();
    void dagilimKontrolu();
    void donemDegisikligi();
    void bilgiKutusu();

    void kaydetVeDokunus();
    void ikinciIsIstasyonu();
    void kapatmaSorgusu_data();
    void kapatmaSorgusu();
    void silmeSadeceKendiSatirlari();
    void silmeTekIsBirimi();
    void onay();
    void isletmeDoldurma();

private:
    // Inserts a taxpayer with fixed tax office, identity and phone values, which the header
    // default checks read back. musavirId 0 is written as is, and the tests treat it as "no
    // accountant".
    int mukellefEkle(const QString &unvan, int musavirId = 0);
    // Adds a registry row in BEYANNAME for one declaration kind. Its TIPI and SIFAT are what a new
    // header copies into TIP and DUZENLEME_TIP.
    void kayitEkle(int mukellef, const QString &kod, const QString &tipi, const QString &sifat);
    // Makes the taxpayer the data module's active one. New declarations are made for it from then
    // on.
    void aktif(int mukellef);
    // A new declaration of the active taxpayer (no duplicate question expected).
    void yeni(const QDate &gun = QDate(2011, 3, 15));
    // Saves the header as it is.
    void kaydet();
    // A saved declaration with the given period and results.
    QVariant kayitliBeyanname(int mukellef, const QString &tip, const QString &ay, int yil,
                              double devreden, double kumulatif);
    // Finds a KDV1 dataset by its name, so data rows can name their target as a string. An unknown
    // name ends the whole run through qFatal.
    store::Dataset *ds(const QString &ad);
    // Applies field and value pairs in order, as typing would. Each setValue can fire row rules,
    // and a trailing odd element is ignored.
    void uygula(store::Dataset &d, const Adimlar &adimlar);
    // Appends a row, types its pairs and posts it, unless a rule has already posted it.
    void satir(store::Dataset &d, const Adimlar &adimlar);
    // Runs a count or scalar query on the parameter database. It converts the QVariantList
    // parameters to the QVector the database takes.
    qint64 sayi(const QString &sql, const QVariantList &p = {});
    // The KDV1 header dataset. Child rows hang under its current row.
    store::Dataset &baslik() { return dm_->declarations().IBDSKDV1_Genel; }
    shell::BeyannameVeriKumeleri &k() { return dm_->declarations(); }

    std::unique_ptr<testsupport::TestDatabase> tdb_;
    std::unique_ptr<shell::TDMBS> dm_;
    testsupport::ScriptedPrompter prompter_;
    std::unique_ptr<Kdv1Rules> kurallar_;
    // The date the rules see as today. The clock lambda reads it at each call, so a slot can move
    // "today" just by assigning it.
    QDate bugun_ = QDate(2011, 3, 15);
    // The main taxpayer and the accountant made once in initTestCase. init reactivates mukellef_
    // before every slot.
    int mukellef_ = 0, musavir_ = 0;
};

// ---------------------------------------------------------------------------------------------

void TstKdv1::initTestCase() {
    tdb_ = std::make_unique<testsupport::TestDatabase>();
    dm_ = std::make_unique<shell::TDMBS>();
    dm_->IBDBParametre.attach(tdb_->params());
    store::Database &db = dm_->IBDBParametre;
    // The user must exist because kullaniciyiAc opens by username, and headers are expected to
    // carry "Ayşe" in DEGISIKLIKKULLANICI.
    db.execute(
        QStringLiteral("insert into USERS (ID, USERNAME) values (GEN_ID(GEN_USERS_ID, 1), "
                       "'Ayşe')"));
    // The accountant's ID comes from the generator first, so the same value can be bound into the
    // insert and attached to taxpayers later.
    musavir_ = static_cast<int>(db.nextGeneratorValue(QStringLiteral("GEN_MUSAVIR_ID")));
    // These name, identity and phone values come back in the BEYDUZ_ fields of kayitVeHazirlayan.
    // SOYADI becomes BEYDUZ_UNVAN1 and ADI becomes BEYDUZ_UNVAN2.
    db.execute(QStringLiteral("insert into MUSAVIR (ID, ADI, SOYADI, TCKIMLIK, VERGIKIMLIKNO, "
                              "TICARETSICILNO, EPOSTA, TELEFONKOD, TELEFON) values "
                              "(?, 'Mehmet', 'Çelik', '11111111110', '2222222222', '345', "
                              "'m@celik.tr', '312', '4445566')"),
               {musavir_});
    dm_->kullaniciyiAc(QStringLiteral("Ayşe"));
    // The rules get the data module, the scripted prompter and a clock that returns bugun_. The
    // tests use this clock to pick the default period.
    kurallar_ = std::make_unique<Kdv1Rules>(*dm_, prompter_, [this] { return bugun_; });
    // The main taxpayer has the accountant and a monthly KDV1 registry row as "Mükellef". Slots
    // that need another setup make their own taxpayer instead.
    mukellef_ = mukellefEkle(QStringLiteral("ÖZ GÜNEŞ"), musavir_);
    kayitEkle(mukellef_, QStringLiteral("KDV1"), QStringLiteral("Aylık"),
              QStringLiteral("Mükellef"));
}

void TstKdv1::cleanupTestCase() {
    // The rules were built over *dm_, so they are released before the data module.
    kurallar_.reset();
    dm_.reset();
}

void TstKdv1::init() {
    // Resets "today" to 15 March 2011, so yeni() defaults to Şubat 2011 unless a slot passes
    // another day.
    bugun_ = QDate(2011, 3, 15);
    // Clears recorded messages and then any planned answers, so a slot only sees prompts it
    // caused.
    prompter_.clear();
    prompter_.answers.clear();
    // A slot that stopped at a failed check may leave the header in insert or edit state.
    // Cancelling it keeps the next slot's yeni() from running into that row.
    if (baslik().isEditing()) baslik().cancel();
    aktif(mukellef_);
}

int TstKdv1::mukellefEkle(const QString &unvan, int musavirId) {
    store::Database &db = dm_->IBDBParametre;
    // The ID is drawn first so it can be returned, and so the insert can bind it together with the
    // other values.
    const int id = static_cast<int>(db.nextGeneratorValue(QStringLiteral("GEN_MUKELLEF_ID")));
    db.execute(QStringLiteral("insert into MUKELLEF (ID, UNVANI1, UNVANI2, VERGIDAIRESI, "
                              "TCKIMLIKNO, VERGIKIMLIKNO, TICARETSICILNO, EPOSTA, TELEFONKOD, "
                              "TELEFON, MUSAVIR1ID, TIP) values "
                              "(?, ?, 'Ltd', 'ÇANKAYA', '12345678901', '1234567890', '987', "
                              "'a@b.tr', '312', '1234567', ?, 'Bilanço')"),
               {id, unvan, musavirId});
    // Callers use this ID both to activate the taxpayer and to bind it in their count queries.
    return id;
}

void TstKdv1::kayitEkle(int mukellef, const QString &kod, const QString &tipi,
                        const QString &sifat) {
    store::Database &db = dm_->IBDBParametre;
    // BEYANNAME's own ID comes from GEN_BEYANNAME_ID inside the insert, because no caller needs
    // it.
    db.execute(QStringLiteral("insert into BEYANNAME (ID, MUKELLEF_ID, BEY_KODU, TIPI, SIFAT) "
                              "values (GEN_ID(GEN_BEYANNAME_ID, 1), ?, ?, ?, ?)"),
               {mukellef, kod, tipi, sifat});
}

void TstKdv1::aktif(int mukellef) {
    dm_->aktifMukellefiAc(mukellef);
}

void TstKdv1::yeni(const QDate &gun) {
    // Moves the clock first, because the default period is worked out from "today" when the new
    // declaration starts.
    bugun_ = gun;
    // If the period is already taken, the duplicate question is answered Yes, so the new header is
    // always made.
    prompter_.plan(Answer::Yes);  // a duplicate question, if any, is answered Yes
    QVERIFY(kurallar_->beyanname().yeniBeyanname(prompter_));
    // Any Yes left unused is dropped here. Otherwise it would answer the slot's next, unrelated
    // question.
    prompter_.answers.clear();
    // A new declaration is an unsaved header in insert state. Nothing is in KDV1_GENEL yet.
    QCOMPARE(baslik().state(), store::Dataset::State::Insert);
}

void TstKdv1::kaydet() {
    // kaydet returns false when the header cannot be stored. The checks here then stop the slot.
    QVERIFY(kurallar_->beyanname().kaydet(prompter_));
    QCOMPARE(baslik().state(), store::Dataset::State::Browse);
}

// Writes a saved KDV1 declaration straight into KDV1_GENEL, without the rules. Only the columns
// that the previous-period and duplicate checks read are filled, and the generated ID is returned.
QVariant TstKdv1::kayitliBeyanname(int mukellef, const QString &tip, const QString &ay, int yil,
                                   double devreden, double kumulatif) {
    store::Database &db = dm_->IBDBParametre;
    const qint64 id = db.nextGeneratorValue(QStringLiteral("GEN_KDV1_GENEL_ID"));
    db.execute(QStringLiteral("insert into KDV1_GENEL (ID, MUKELLEFID, TIP, AY, YIL, "
                              "BEYANNAMETURU, ONAY, SONUC_DEVREDENKDV, SONUC_KUMULATIF) values "
                              "(?, ?, ?, ?, ?, 'KDV1', 'Onaysız', ?, ?)"),
               {id, mukellef, tip, ay, yil, devreden, kumulatif});
    return id;
}

store::Dataset *TstKdv1::ds(const QString &ad) {
    shell::BeyannameVeriKumeleri &d = k();
    // These twelve datasets are every KDV1 dataset this test touches. Each one's name() is
    // compared with the data row's string.
    for (store::Dataset *x : {&d.IBDSKDV1_Genel, &d.IBDSKDV1_Tevkiyat, &d.IBDSKDV1_KismiTevkiyat,
                              &d.IBDSKDV1_DigerIslem, &d.IBDSKDV1_Indirimler, &d.IBDSKDV1_IndirimBD,
                              &d.IBDSKDV1_Ihrac, &d.IBDSKDV1_KismiIst, &d.IBDSKDV1_TamIst,
                              &d.IBDSKDV1_DigerIst, &d.IBDSKDV1_EkKanun, &d.IBDSKDV1_Ek_Hava})
        if (x->name() == ad) return x;
    // qFatal does not return, so no value is needed after it.
    qFatal("unknown dataset");
}

void TstKdv1::uygula(store::Dataset &d, const Adimlar &adimlar) {
    // Steps of two, reading i as the field name and i + 1 as its value. With the check i + 1 <
    // size, a list of odd length skips its last element.
    for (int i = 0; i + 1 < adimlar.size(); i += 2)
        d.setValue(adimlar[i].toString(), adimlar[i + 1]);
}

void TstKdv1::satir(store::Dataset &d, const Adimlar &adimlar) {
    d.append();
    uygula(d, adimlar);
    // Rule 1 and the like post the row themselves once their inputs are complete, which leaves the
    // dataset in browse. Posting only while still editing avoids a second post.
    if (d.isEditing()) d.post();
}

qint64 TstKdv1::sayi(const QString &sql, const QVariantList &p) {
    // toLongLong turns a null result into 0, so a count over no rows and a missing row both read
    // as 0.
    return dm_->IBDBParametre.scalar(sql, QVector<QVariant>(p.begin(), p.end())).toLongLong();
}

// ---------------------------------------------------------------------------------------------
// Header defaults

void TstKdv1::baslikVarsayilanlari_data() {
    QTest::addColumn<QDate>("gun");
    QTest::addColumn<int>("yil");
    QTest::addColumn<QString>("ay");
    // The default period is the month before "today". In January this rolls back to Aralık of the
    // year before, so 15 January 2011 gives Aralık 2010.
    QTest::newRow("15 January: December of the year before")
        << QDate(2011, 1, 15) << 2010 << "Aralık";
    QTest::newRow("15 March: February") << QDate(2011, 3, 15) << 2011 << "Şubat";
    // The first of a month still gives the month before: 1 February 2011 gives Ocak 2011, not
    // Şubat.
    QTest::newRow("1 February: January") << QDate(2011, 2, 1) << 2011 << "Ocak";
    QTest::newRow("31 December: November") << QDate(2011, 12, 31) << 2011 << "Kasım";
}

// Taxpayer fields (title, tax office, phone) are copied into the header when the declaration
// starts, together with the touch date and user and the KDV1 kind.
void TstKdv1::baslikVarsayilanlari() {
    QFETCH(QDate, gun);
    QFETCH(int, yil);
    QFETCH(QString, ay);
    yeni(gun);
    store::Dataset &b = baslik();
    QCOMPARE(b.integer(QStringLiteral("YIL")), yil);
    QCOMPARE(b.text(QStringLiteral("AY")), ay);
    QCOMPARE(b.value(QStringLiteral("MUKELLEFID")).toInt(), mukellef_);
    QCOMPARE(b.text(QStringLiteral("MUKELLEF_UNVAN1")), QStringLiteral("ÖZ GÜNEŞ"));
    QCOMPARE(b.text(QStringLiteral("VERGIDAIRESI")), QStringLiteral("ÇANKAYA"));
    QCOMPARE(b.text(QStringLiteral("MUKELLEF_TELEFON")), QStringLiteral("1234567"));
    // DEGISIKLIKTAR takes the clock's date, which here is the data row's day.
    QCOMPARE(b.value(QStringLiteral("DEGISIKLIKTAR")).toDate(), gun);
    QCOMPARE(b.text(QStringLiteral("DEGISIKLIKKULLANICI")), QStringLiteral("Ayşe"));
    QCOMPARE(b.text(QStringLiteral("BEYANNAMETURU")), QStringLiteral("KDV1"));
    QCOMPARE(b.text(QStringLiteral("ONAY")), QStringLiteral("Onaysız"));
    // Not stored until saved.
    QCOMPARE(sayi(QStringLiteral("select count(*) from KDV1_GENEL where ID = ?"),
                  {b.value(QStringLiteral("ID"))}),
             0);
    // Cancelling the unsaved header leaves nothing behind, so no deletion is needed here.
    b.cancel();
}

void TstKdv1::kayitVeHazirlayan_data() {
    QTest::addColumn<QString>("tipi");  // registry period type; empty: no registry row
    QTest::addColumn<QString>("sifat");
    QTest::addColumn<bool>("beyanEden");  // declarant block from the taxpayer
    QTest::addColumn<bool>("musavirli");
    // A "Mükellef" capacity with a quarterly registry fills the declarant block from the taxpayer
    // itself: its ID, tax number and title.
    QTest::newRow("own capacity fills the declarant") << "3 Aylık"
                                                      << "Mükellef" << true << true;
    // Any other capacity keeps TIP and DUZENLEME_TIP from the registry but leaves the declarant
    // fields empty and the ID 0.
    QTest::newRow("legal representative leaves it empty")
        << "Aylık"
        << "Kanuni Temsilcisi (Veli, Vasi, Kayyum)" << false << true;
    // An empty tipi means no KDV1 registry row, so TIP and DUZENLEME_TIP stay empty. The taxpayer
    // is also made without an accountant.
    QTest::newRow("no registry row, no accountant") << ""
                                                    << "" << false << false;
}

void TstKdv1::kayitVeHazirlayan() {
    QFETCH(QString, tipi);
    QFETCH(QString, sifat);
    QFETCH(bool, beyanEden);
    QFETCH(bool, musavirli);
    // The data tag makes each row's taxpayer title unique, so rows never share a taxpayer or a
    // declaration.
    const int m =
        mukellefEkle(QStringLiteral("KAYIT %1").arg(QString::fromUtf8(QTest::currentDataTag())),
                     musavirli ? musavir_ : 0);
    if (!tipi.isEmpty()) kayitEkle(m, QStringLiteral("KDV1"), tipi, sifat);
    // A KDV2 row with another type and capacity is added every time. It shows that the header
    // reads only the KDV1 registry row.
    kayitEkle(m, QStringLiteral("KDV2"), QStringLiteral("Aylık"),
              QStringLiteral("Vergi Sorumlusu"));
    aktif(m);
    yeni();
    store::Dataset &b = baslik();
    QCOMPARE(b.text(QStringLiteral("TIP")), tipi);
    QCOMPARE(b.text(QStringLiteral("DUZENLEME_TIP")), sifat);
    // The declarant's ID is 0 rather than null when the capacity is not "Mükellef". toInt() reads
    // both as 0.
    QCOMPARE(b.value(QStringLiteral("DUZENLEME_MUKELLEFID")).toInt(), beyanEden ? m : 0);
    QCOMPARE(b.text(QStringLiteral("DUZENLEME_VERGINO")),
             beyanEden ? QStringLiteral("1234567890") : QString());
    QCOMPARE(b.text(QStringLiteral("DUZENLEME_UNVAN1")),
             beyanEden ? b.text(QStringLiteral("MUKELLEF_UNVAN1")) : QString());
    // The accountant block comes from the taxpayer's MUSAVIR1ID. When that is 0, all BEYDUZ_
    // fields stay empty.
    QCOMPARE(b.value(QStringLiteral("BEYDUZ_SMMMID")).toInt(), musavirli ? musavir_ : 0);
    QCOMPARE(b.text(QStringLiteral("BEYDUZ_UNVAN1")),
             musavirli ? QStringLiteral("Çelik") : QString());
    QCOMPARE(b.text(QStringLiteral("BEYDUZ_UNVAN2")),
             musavirli ? QStringLiteral("Mehmet") : QString());
    QCOMPARE(b.text(QStringLiteral("BEYDUZ_TCKIMLIK")),
             musavirli ? QStringLiteral("11111111110") : QString());
    QCOMPARE(b.text(QStringLiteral("BEYDUZ_TELEFON")),
             musavirli ? QStringLiteral("4445566") : QString());
    b.cancel();
}

// A taxpayer of its own, so that only this slot's declarations count toward the duplicate-period
// check.
void TstKdv1::ayniDonem() {
    const int m = mukellefEkle(QStringLiteral("MÜKERRER"));
    kayitEkle(m, QStringLiteral("KDV1"), QStringLiteral("Aylık"), QStringLiteral("Mükellef"));
    aktif(m);
    yeni();
    // First declaration for Şubat 2011. Its row in KDV1_GENEL is what the next yeniBeyanname
    // finds.
    kaydet();
    const qint64 once =
        sayi(QStringLiteral("select count(*) from KDV1_GENEL where MUKELLEFID = ?"), {m});
    QCOMPARE(once, 1);

    // No: nothing of the new declaration is stored.
    prompter_.clear();
    prompter_.plan(Answer::No);
    // Answering No makes yeniBeyanname return false after exactly one question. The header stays
    // in browse on the saved row, and no second row appears.
    QVERIFY(!kurallar_->beyanname().yeniBeyanname(prompter_));
    QCOMPARE(prompter_.messages.size(), 1);
    QCOMPARE(prompter_.messages[0].text,
             QStringLiteral("Bu Aya Ait KDV Beyannamesi Oluşturulmuştur..! Yinede Oluşturmak "
                            "İstiyor musunuz ?"));
    QCOMPARE(prompter_.messages[0].caption, QStringLiteral("Uyarı !!!"));
    QCOMPARE(baslik().state(), store::Dataset::State::Browse);
    QCOMPARE(baslik().rowCount(), 1);

    // Yes: a second declaration of the same period.
    prompter_.plan(Answer::Yes);
    // Answering Yes lets a second declaration for the same period be made and saved, which gives
    // two rows for this taxpayer.
    QVERIFY(kurallar_->beyanname().yeniBeyanname(prompter_));
    kaydet();
    QCOMPARE(sayi(QStringLiteral("select count(*) from KDV1_GENEL where MUKELLEFID = ?"), {m}), 2);
}

void TstKdv1::silinmisMukellef() {
    // Another workstation deletes the taxpayer that is active here.
    const int m = mukellefEkle(QStringLiteral("SİLİNECEK"));
    // The taxpayer is activated while it still exists. The deletion then happens behind the data
    // module's back.
    aktif(m);
    {
        // The extra attachment is scoped so that it closes before the rules run. That way its
        // delete is committed and visible to this connection.
        std::unique_ptr<store::Database> diger = tdb_->attach();
        // The embedded engine holds the file: go through a second attachment of this process.
        diger->execute(QStringLiteral("delete from MUKELLEF where ID = ?"), {m});
    }
    // Counting all KDV1_GENEL rows before the attempt shows that the refused start stored nothing
    // for anyone.
    const qint64 once = sayi(QStringLiteral("select count(*) from KDV1_GENEL"));
    // Starting a declaration for a taxpayer deleted elsewhere is refused with one warning
    // containing "Silinmiş..!". The header never goes into editing.
    QVERIFY(!kurallar_->beyanname().yeniBeyanname(prompter_));
    QCOMPARE(prompter_.messages.size(), 1);
    QCOMPARE(prompter_.messages[0].kind, QStringLiteral("warning"));
    QVERIFY(prompter_.messages[0].text.contains(QStringLiteral("Silinmiş..!")));
    QVERIFY(!baslik().isEditing());
    QCOMPARE(sayi(QStringLiteral("select count(*) from KDV1_GENEL")), once);
}

void TstKdv1::yeniBeyannameSirasindaSilinenMukellef() {
    // A new declaration is being typed here while another workstation deletes its taxpayer.
    const int m = mukellefEkle(QStringLiteral("YAZARKEN SİLİNEN"));
    aktif(m);
    yeni();
    // The ID of the unsaved header is kept to show later that neither it nor any child row with it
    // as BEY_ID was stored.
    const QVariant id = baslik().value(QStringLiteral("ID"));
    {
        std::unique_ptr<store::Database> diger = tdb_->attach();
        diger->execute(QStringLiteral("delete from MUKELLEF where ID = ?"), {m});
    }
    // The typed row is refused with the reason and stays as typed; nothing is stored.
    store::Dataset &t = k().IBDSKDV1_Tevkiyat;
    // The child row is appended after the deletion. The failure then comes from the post that rule
    // 1 triggers, not from append.
    t.append();
    try {
        t.setValue(QStringLiteral("MATRAH"), 1000.0);  // row rule 1 posts the row
        QFAIL("the row was stored for a deleted taxpayer");
    } catch (const store::FbError &e) {
        // The store error carries the same text that Beyanname gives for a deleted taxpayer. The
        // grid can then show the reason as it is.
        QCOMPARE(e.message(), Beyanname::silinmisMukellefMesaji());
    }
    // The refused post leaves the child row in insert state with its typed value, and the header
    // stays unsaved too.
    QCOMPARE(t.state(), store::Dataset::State::Insert);
    QCOMPARE(t.number(QStringLiteral("MATRAH")), 1000.0);
    QCOMPARE(baslik().state(), store::Dataset::State::Insert);
    // "Kaydet" says the same and keeps the form as it is.
    prompter_.clear();
    // kaydet shows the same deleted-taxpayer text once and returns false. The header keeps insert
    // state so the user can leave it.
    QVERIFY(!kurallar_->beyanname().kaydet(prompter_));
    QCOMPARE(prompter_.texts(), QStringList{Beyanname::silinmisMukellefMesaji()});
    QCOMPARE(baslik().state(), store::Dataset::State::Insert);
    QCOMPARE(sayi(QStringLiteral("select count(*) from KDV1_GENEL where ID = ?"), {id}), 0);
    QCOMPARE(sayi(QStringLiteral("select count(*) from KDV1_TEVKIFAT where BEY_ID = ?"), {id}), 0);
    // Leaving it without saving closes the form.
    t.cancel();
    prompter_.plan(Answer::No);
    // No at the close query gives Kapanis::Kapat. Nothing for the deleted taxpayer is left in
    // KDV1_GENEL.
    QVERIFY(kurallar_->beyanname().kapatmaSorgusu(prompter_) == Beyanname::Kapanis::Kapat);
    QCOMPARE(sayi(QStringLiteral("select count(*) from KDV1_GENEL where MUKELLEFID = ?"), {m}), 0);
}

// ---------------------------------------------------------------------------------------------
// Row rules

void TstKdv1::satirKurallari_data() {
    QTest::addColumn<QString>("veri");
    // Field and value pairs typed into the row in this order. Each step may fire the dataset's
    // rule.
    QTest::addColumn<Adimlar>("adimlar");
    // Column values expected both in the dataset and in the stored row. A null QVariant expects a
    // null column.
    QTest::addColumn<QVariantMap>("beklenen");
    QTest::addColumn<QString>("uyari");    // empty: none
    QTest::addColumn<bool>("kaydedildi");  // posted by the rule itself

    const QString tevkifat = QStringLiteral("IBDSKDV1_Tevkiyat");
    const QString kismi = QStringLiteral("IBDSKDV1_KismiTevkiyat");
    const QString ihrac = QStringLiteral("IBDSKDV1_Ihrac");
    // Rule 1 multiplies base by rate: 12.35 × 8% is 0.988, stored rounded to 0.99. The row posts
    // itself once both are in.
    QTest::newRow("1: 12.35 at 8") << tevkifat << Adimlar{"MATRAH", 12.35, "KDVORAN", 8}
                                   << QVariantMap{{"VERGI", 0.99}} << "" << true;
    // Typing the rate before the base gives the same result: 1000 × 18% = 180.
    QTest::newRow("1: 1000 at 18") << tevkifat << Adimlar{"KDVORAN", 18, "MATRAH", 1000.0}
                                   << QVariantMap{{"VERGI", 180.0}} << "" << true;
    const QString oranYok = QStringLiteral("KDV Oranı Listede Yok..! Geçerli Oranlar: 1, 8, 18");
    // A rate outside 1, 8 and 18 is cleared with one warning listing the valid rates. The base
    // stays, VAT becomes 0, and the row is still posted.
    QTest::newRow("1: rate outside the list")
        << tevkifat << Adimlar{"MATRAH", 1000.0, "KDVORAN", 25}
        << QVariantMap{{"VERGI", 0.0}, {"KDVORAN", QVariant()}, {"MATRAH", 1000.0}} << oranYok
        << true;
    // A base too large to work out in kuruş raises a warning and leaves the row unposted. The test
    // then shows that posting it is refused.
    QTest::newRow("1: beyond the kuruş range")
        << tevkifat << Adimlar{"MATRAH", 1e18} << QVariantMap{}
        << "Matrah Alanına Girilen Tutar Hesaplanamayacak Kadar Büyük..!" << false;
    // Rule 2 keeps the VAT left after the withheld share: 180 less a third (60) leaves 120.
    QTest::newRow("2: 1/3") << kismi
                            << Adimlar{"MATRAH", 1000.0, "KDVORAN", 18, "TEVKIFATORAN", "1/3"}
                            << QVariantMap{{"VERGI", 120.0}} << "" << true;
    // 9/10 withheld: 180 less 162 leaves 18.
    QTest::newRow("2: 9/10") << kismi
                             << Adimlar{"MATRAH", 1000.0, "KDVORAN", 18, "TEVKIFATORAN", "9/10"}
                             << QVariantMap{{"VERGI", 18.0}} << "" << true;
    QTest::newRow("2: 2/3") << kismi
                            << Adimlar{"MATRAH", 1000.0, "KDVORAN", 18, "TEVKIFATORAN", "2/3"}
                            << QVariantMap{{"VERGI", 60.0}} << "" << true;
    // 1/6 withheld: 180 less 30 leaves 150.
    QTest::newRow("2: 1/6") << kismi
                            << Adimlar{"MATRAH", 1000.0, "KDVORAN", 18, "TEVKIFATORAN", "1/6"}
                            << QVariantMap{{"VERGI", 150.0}} << "" << true;
    // With no ratio nothing is withheld, and VAT is the full 180 of 1000 at 18.
    QTest::newRow("2: empty ratio") << kismi << Adimlar{"MATRAH", 1000.0, "KDVORAN", 18}
                                    << QVariantMap{{"VERGI", 180.0}} << "" << true;
    // A ratio outside the known ones is treated like no ratio, so the full 180 remains.
    QTest::newRow("2: unknown ratio")
        << kismi << Adimlar{"MATRAH", 1000.0, "KDVORAN", 18, "TEVKIFATORAN", "3/7"}
        << QVariantMap{{"VERGI", 180.0}} << "" << true;
    // Rule 3 maps the kind "Diğerleri" to code 550 and sets VAT to 0. The base is kept as typed.
    QTest::newRow("3: other transactions")
        << "IBDSKDV1_DigerIslem" << Adimlar{"ISLEMTURU", "Diğerleri", "MATRAH", 500.0}
        << QVariantMap{{"ISLEMKODU", 550}, {"VERGI", 0.0}, {"MATRAH", 500.0}} << "" << true;
    // A kind the rule does not know leaves the code typed before it (501) as it was.
    QTest::newRow("3: unknown kind keeps the code")
        << "IBDSKDV1_DigerIslem" << Adimlar{"ISLEMKODU", 501, "ISLEMTURU", "Başka"}
        << QVariantMap{{"ISLEMKODU", 501}} << "" << true;
    // Rule 4 maps the deduction kind to its code 102 and keeps the typed tax.
    QTest::newRow("4: deductions")
        << "IBDSKDV1_Indirimler"
        << Adimlar{"INDIRIMTURU", "Bu Döneme Ait İndirilecek KDV", "VERGI", 300.0}
        << QVariantMap{{"INDIRIMKODU", 102}, {"VERGI", 300.0}} << "" << true;
    // Rule 5 works out BEDEL from KDVTUTARI and the rate. The test expects 1000.0 for 180.004 at
    // 18, so the fraction beyond kuruş does not reach BEDEL.
    QTest::newRow("5: distribution")
        << "IBDSKDV1_IndirimBD" << Adimlar{"KDVTUTARI", 180.004, "KDVORAN", 18}
        << QVariantMap{{"BEDEL", 1000.0}} << "" << true;
    // With rate 0 there is nothing to divide by. BEDEL stays null and the row is not posted, so
    // the test posts it as the grid's "Kaydet" would.
    QTest::newRow("5: rate 0 computes nothing")
        << "IBDSKDV1_IndirimBD" << Adimlar{"KDVTUTARI", 180.0, "KDVORAN", 0}
        << QVariantMap{{"BEDEL", QVariant()}} << "" << false;
    // Rule 6 gives HESAPLANANKDV as delivery × rate (1000 × 8% = 80). At 8 a loaded VAT up to the
    // delivery amount, here 120, is kept.
    QTest::newRow("6: at 8, loaded VAT 120 accepted")
        << ihrac << Adimlar{"ORAN", 8, "TESLIMBEDEL", 1000.0, "YUKLENENKDV", 120.0}
        << QVariantMap{{"HESAPLANANKDV", 80.0}, {"YUKLENENKDV", 120.0}} << "" << true;
    // A loaded VAT of 1200 is above the 1000 delivery. It is reset to 0 with a warning, and the
    // row is still posted.
    QTest::newRow("6: at 8, loaded VAT 1200 refused")
        << ihrac << Adimlar{"ORAN", 8, "TESLIMBEDEL", 1000.0, "YUKLENENKDV", 1200.0}
        << QVariantMap{{"HESAPLANANKDV", 80.0}, {"YUKLENENKDV", 0.0}}
        << "Yüklenen KDV Değeri Teslim Bedelinden Büyük Olamaz..!" << true;
    // At 18 the loaded VAT is not typed: it is copied from HESAPLANANKDV, 180.
    QTest::newRow("6: at 18 the loaded VAT follows")
        << ihrac << Adimlar{"ORAN", 18, "TESLIMBEDEL", 1000.0}
        << QVariantMap{{"HESAPLANANKDV", 180.0}, {"YUKLENENKDV", 180.0}} << "" << true;
    // At 18 a different loaded VAT (100) is refused, and the computed 180 is put back.
    QTest::newRow("6: at 18 another loaded VAT is refused")
        << ihrac << Adimlar{"ORAN", 18, "TESLIMBEDEL", 1000.0, "YUKLENENKDV", 100.0}
        << QVariantMap{{"YUKLENENKDV", 180.0}}
        << "Yüklenen KDV Değeri ile Hesaplanan KDV Değerleri Eşit Olmalıdır..!" << true;
    // Rule 7 with no amount yet: any loaded VAT is above the empty amount, so it is reset to 0
    // with a warning.
    QTest::newRow("7: loaded VAT before the amount")
        << "IBDSKDV1_KismiIst" << Adimlar{"YUKLENENKDV", 50.0} << QVariantMap{{"YUKLENENKDV", 0.0}}
        << "Yüklenen KDV Değeri Teslim ve Hizmet Tutarından Büyük Olamaz..!" << true;
    QTest::newRow("7: full exemption within the amount")
        << "IBDSKDV1_TamIst" << Adimlar{"HIZMETTUTARI", 1000.0, "YUKLENENKDV", 180.0}
        << QVariantMap{{"YUKLENENKDV", 180.0}} << "" << true;
    // Rule 8 refuses a refundable VAT of 150 above the 100 amount, sets it to 0 and still posts.
    QTest::newRow("8: refundable VAT above the amount")
        << "IBDSKDV1_DigerIst" << Adimlar{"HIZMETTUTAR", 100.0, "IADEKDV", 150.0}
        << QVariantMap{{"IADEKDV", 0.0}}
        << "İadeye Konu Olan KDV Değeri Teslim ve Hizmet Tutarından Büyük Olamaz..!" << true;
}

void TstKdv1::harfliTutar() {
    // Letters never reach an amount: the store refuses them naming the field, the row keeps
    // what it had.
    yeni();
    // A new declaration is needed first, because child rows hang under the open header.
    store::Dataset &d = k().IBDSKDV1_Tevkiyat;
    d.append();
    try {
        d.setValue(QStringLiteral("MATRAH"), QStringLiteral("on iki"));
        QFAIL("letters were taken as an amount");
    } catch (const store::FbError &e) {
        // The rejection is a value error raised before any rule runs. Its message starts with the
        // field name.
        QVERIFY(e.isValueRejected());
        QVERIFY2(e.message().startsWith(QStringLiteral("MATRAH alanına")), qPrintable(e.message()));
    }
    // The refused value never lands: MATRAH stays null in the appended row.
    QVERIFY(d.value(QStringLiteral("MATRAH")).isNull());
    d.cancel();
    kurallar_->beyanname().beyannameyiSil();
}

void TstKdv1::satirKurallari() {
    QFETCH(QString, veri);
    QFETCH(Adimlar, adimlar);
    QFETCH(QVariantMap, beklenen);
    QFETCH(QString, uyari);
    QFETCH(bool, kaydedildi);
    yeni();
    store::Dataset &d = *ds(veri);
    d.append();
    // The ID is read right after append, before any rule posts. The stored row can then be found
    // by it whatever the rule did.
    const QVariant id = d.value(QStringLiteral("ID"));
    uygula(d, adimlar);
    if (uyari.isEmpty()) {
        QCOMPARE(prompter_.texts(), QStringList());
    } else {
        QCOMPARE(prompter_.texts(), QStringList{uyari});
    }
    // A rule that posted the row leaves the dataset out of editing. That must match kaydedildi
    // exactly.
    QCOMPARE(!d.isEditing(), kaydedildi);
    // The kind's child table entry for this dataset supplies the SQL table name for the checks
    // below.
    const CocukTablo *c = kurallar_->tur().cocuk(d);
    QVERIFY(c);
    if (!kaydedildi && uyari.isEmpty()) d.post();  // nothing to compute: the grid's "Kaydet"
    if (!kaydedildi && !uyari.isEmpty()) {
        // The typed row stays in the grid; leaving it is refused, nothing is written.
        prompter_.clear();
        // Leaving a row that carries an unresolved warning raises store::Abort. The row keeps its
        // editing state and nothing is written.
        QVERIFY_THROWS_EXCEPTION(store::Abort, d.post());
        QCOMPARE(prompter_.texts().size(), 1);
        QVERIFY(d.isEditing());
        QCOMPARE(sayi(QStringLiteral("select count(*) from %1 where ID = ?").arg(c->tablo), {id}),
                 0);
        d.cancel();
    } else {
        // Each expected field is checked in the stored row and in the dataset. The stored side is
        // compared as null first, so a null expectation cannot pass against 0.
        for (auto it = beklenen.cbegin(); it != beklenen.cend(); ++it) {
            const QVariant stored = dm_->IBDBParametre.scalar(
                QStringLiteral("select %1 from %2 where ID = ?").arg(it.key(), c->tablo), {id});
            QCOMPARE(stored.isNull(), it.value().isNull());
            if (!stored.isNull()) QCOMPARE(stored.toDouble(), it.value().toDouble());
            QCOMPARE(d.value(it.key()).toDouble(), it.value().toDouble());
        }
        // A stored child row must carry the open header's ID as BEY_ID.
        QCOMPARE(dm_->IBDBParametre.scalar(
                     QStringLiteral("select BEY_ID from %1 where ID = ?").arg(c->tablo), {id}),
                 baslik().value(QStringLiteral("ID")));
    }
    kurallar_->beyanname().beyannameyiSil();
}

// ---------------------------------------------------------------------------------------------
// Results

void TstKdv1::sonuclar_data() {
    QTest::addColumn<double>("ilave");         // ILAVEEDILECEKKDV
    // Amounts for rows of 18% rule-1 tax base, one row per entry.
    QTest::addColumn<QVariantList>("matrah");  // tax-base rows at 18
    QTest::addColumn<QVariantList>("indirim");
    QTest::addColumn<double>("ihracTeslim");    // export delivery at 8
    QTest::addColumn<double>("tamIstisnaKdv");  // full exemption, amount 10000
    QTest::addColumn<QVariantMap>("beklenen");

    // Added VAT 1000, deduction 300, export delivery 2500 at 8 giving 200 to defer. 1000 less 300
    // less 200 leaves 500 payable.
    QTest::newRow("deferred 200, payable 500")
        << 1000.0 << QVariantList{} << QVariantList{300.0} << 2500.0 << 0.0
        << QVariantMap{{"TOPLAMKDV", 1000.0},         {"SONUC_TECILEDILECEKKDV", 200.0},
                       {"SONUC_ODENMESIGKDV", 500.0}, {"SONUC_IADEEDILMESIKDV", 0.0},
                       {"SONUC_DEVREDENKDV", 0.0},    {"IHRAC_TECEDILMEYENKDV", 0.0}};
    // Added VAT 1000 and deduction 900 leave 100 to pay. Export VAT 2500... 3125 at 8 is 250: only
    // 100 of it is deferred, and the other 150 shows as not deferred.
    QTest::newRow("deferred 100, not-deferred 150")
        << 1000.0 << QVariantList{} << QVariantList{900.0} << 3125.0 << 0.0
        << QVariantMap{{"IHRAC_TECILEDKDV", 250.0},
                       {"SONUC_TECILEDILECEKKDV", 100.0},
                       {"SONUC_ODENMESIGKDV", 0.0},
                       {"IHRAC_TECEDILMEYENKDV", 150.0}};
    // Deduction 800 against added 500 leaves 300 over. A full-exemption loaded VAT of 200 is
    // refunded, and the other 100 is carried forward.
    QTest::newRow("refund 200, carried forward 100")
        << 500.0 << QVariantList{} << QVariantList{800.0} << 0.0 << 200.0
        << QVariantMap{{"ISTISNA_IADEKDV", 200.0},
                       {"SONUC_IADEEDILMESIKDV", 200.0},
                       {"SONUC_DEVREDENKDV", 100.0},
                       {"SONUC_ODENMESIGKDV", 0.0},
                       {"SONUC_TECILEDILECEKKDV", 0.0}};
    // With 500 loaded against the same 300 excess, only 300 is refunded and nothing is carried.
    QTest::newRow("refund 300, nothing carried")
        << 500.0 << QVariantList{} << QVariantList{800.0} << 0.0 << 500.0
        << QVariantMap{{"SONUC_IADEEDILMESIKDV", 300.0}, {"SONUC_DEVREDENKDV", 0.0}};
    // Bases 1000 and 12.35 at 18 give 1012.35 and 180 + 2.223 = 182.22 VAT, all payable. The
    // monthly and cumulative totals expected, 11012.35, match 1012.35 plus the exemption row's
    // 10000.
    QTest::newRow("tax base rows") << 0.0 << QVariantList{1000.0, 12.35} << QVariantList{} << 0.0
                                   << 0.0 << QVariantMap{{"TOPLAMMATRAH", 1012.35},
                                                         {"HESAPLANANKDV", 182.22},
                                                         {"TOPLAMKDV", 182.22},
                                                         {"SONUC_ODENMESIGKDV", 182.22},
                                                         {"SONUC_AYLIK", 11012.35},
                                                         {"SONUC_KUMULATIF", 11012.35},
                                                         {"ISTISNA_HIZMETTUTARI", 10000.0}};
    // Binary fractions must not leave a payable amount of 5.55e-17.
    QTest::newRow("0.1 + 0.2 against 0.3")
        << 0.3 << QVariantList{} << QVariantList{0.1, 0.2} << 0.0 << 0.0
        << QVariantMap{{"SONUC_ODENMESIGKDV", 0.0}, {"SONUC_DEVREDENKDV", 0.0}};
}

// Rows are posted first and the header amount is typed last. kaydet then stores the header with
// every result recomputed.
void TstKdv1::sonuclar() {
    QFETCH(double, ilave);
    QFETCH(QVariantList, matrah);
    QFETCH(QVariantList, indirim);
    QFETCH(double, ihracTeslim);
    QFETCH(double, tamIstisnaKdv);
    QFETCH(QVariantMap, beklenen);
    yeni();
    shell::BeyannameVeriKumeleri &d = k();
    for (const QVariant &m : matrah)
        satir(d.IBDSKDV1_Tevkiyat, {"KDVORAN", 18, "MATRAH", m});
    for (const QVariant &v : indirim)
        satir(d.IBDSKDV1_Indirimler, {"INDIRIMTURU", "Bu Döneme Ait İndirilecek KDV", "VERGI", v});
    if (ihracTeslim > 0) satir(d.IBDSKDV1_Ihrac, {"ORAN", 8, "TESLIMBEDEL", ihracTeslim});
    // A full-exemption row with amount 10000 is added whenever there is exemption VAT or any
    // tax-base row. That is where ISTISNA_HIZMETTUTARI 10000 comes from.
    if (tamIstisnaKdv > 0 || !matrah.isEmpty())
        satir(d.IBDSKDV1_TamIst, {"HIZMETTUTARI", 10000.0, "YUKLENENKDV", tamIstisnaKdv});
    baslik().setValue(QStringLiteral("ILAVEEDILECEKKDV"), ilave);
    // None of the rows in these data sets may raise a warning, or the results would not be the
    // ones expected.
    QCOMPARE(prompter_.texts(), QStringList());
    kaydet();
    const QVariant id = baslik().value(QStringLiteral("ID"));
    for (auto it = beklenen.cbegin(); it != beklenen.cend(); ++it) {
        const QVariant stored = dm_->IBDBParametre.scalar(
            QStringLiteral("select %1 from KDV1_GENEL where ID = ?").arg(it.key()), {id});
        // Exact double equality. The failure message prints 17 significant digits, so a rounding
        // remainder such as 5.55e-17 shows up.
        QVERIFY2(
            stored.toDouble() == it.value().toDouble(),
            qPrintable(QStringLiteral("%1: %2").arg(it.key()).arg(stored.toDouble(), 0, 'g', 17)));
    }
    kurallar_->beyanname().beyannameyiSil();
}

void TstKdv1::satirSilinceYenidenHesaplar() {
    yeni();
    store::Dataset &t = k().IBDSKDV1_Tevkiyat;
    satir(t, {"KDVORAN", 18, "MATRAH", 1000.0});
    // Posting the row recomputes the header at once: 1000 × 18% = 180.
    QCOMPARE(baslik().number(QStringLiteral("HESAPLANANKDV")), 180.0);
    // Removing the row recomputes the header again, so both VAT and base fall back to 0.
    t.remove();
    QCOMPARE(baslik().number(QStringLiteral("HESAPLANANKDV")), 0.0);
    QCOMPARE(baslik().number(QStringLiteral("TOPLAMMATRAH")), 0.0);
    kurallar_->beyanname().beyannameyiSil();
}

void TstKdv1::ekler() {
    yeni();
    shell::BeyannameVeriKumeleri &d = k();
    d.IBDSKDV1_Ek_Hava.append();
    // A new air-transport annex row starts with PAY 0.05.
    QCOMPARE(d.IBDSKDV1_Ek_Hava.number(QStringLiteral("PAY")), 0.05);
    d.IBDSKDV1_Ek_Hava.setValue(QStringLiteral("ADET"), 1234);
    // Typing ADET computes TOTAL and posts the row. 1234 × 0.05 = 61.70 is compared after Yuvarla,
    // because the double product need not be exact.
    QVERIFY(!d.IBDSKDV1_Ek_Hava.isEditing());
    QCOMPARE(Yuvarla(d.IBDSKDV1_Ek_Hava.number(QStringLiteral("TOPLAM"))), 61.70);

    store::Dataset &kanun = d.IBDSKDV1_EkKanun;
    kanun.append();
    // The institution in GEVENLIK (field name as it stands) fills GUVENLIKKODU and posts the row.
    kanun.setValue(QStringLiteral("GEVENLIK"), QStringLiteral("Emniyet Genel Müdürlüğü"));
    QVERIFY(!kanun.isEditing());
    QCOMPARE(kanun.text(QStringLiteral("GUVENLIKKODU")), QStringLiteral("4690061691"));
    // An institution the rule does not know leaves the code filled before unchanged.
    kanun.setValue(QStringLiteral("GEVENLIK"), QStringLiteral("Başka Bir Kurum"));
    kanun.post();
    QCOMPARE(kanun.text(QStringLiteral("GUVENLIKKODU")), QStringLiteral("4690061691"));

    // Annex rows alone leave every result 0.
    kaydet();
    for (const char *alan : {"HESAPLANANKDV", "TOPLAMKDV", "SONUC_ODENMESIGKDV", "SONUC_AYLIK"})
        QCOMPARE(baslik().number(QString::fromLatin1(alan)), 0.0);
    kurallar_->beyanname().beyannameyiSil();
}

// ---------------------------------------------------------------------------------------------
// Previous period

void TstKdv1::oncekiDonem_data() {
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("ay");
    QTest::addColumn<QString>("oncekiAy");  // the saved declaration
    QTest::addColumn<int>("oncekiYil");
    QTest::addColumn<bool>("bulunur");
    // A monthly Ocak looks back to Aralık of the year before.
    QTest::newRow("monthly Ocak from Aralık of the year before") << "Aylık"
                                                                 << "Ocak"
                                                                 << "Aralık" << 2010 << true;
    QTest::newRow("monthly Mart from Şubat") << "Aylık"
                                             << "Mart"
                                             << "Şubat" << 2011 << true;
    // A quarterly period looks back three months: Ocak 2011 finds Ekim 2010.
    QTest::newRow("quarterly Ocak from Ekim") << "3 Aylık"
                                              << "Ocak"
                                              << "Ekim" << 2010 << true;
    QTest::newRow("quarterly Temmuz from Nisan") << "3 Aylık"
                                                 << "Temmuz"
                                                 << "Nisan" << 2011 << true;
    // Şubat is not the first month of a quarter, so a quarterly Şubat finds nothing, even with
    // Kasım 2010 saved.
    QTest::newRow("quarterly Şubat finds nothing") << "3 Aylık"
                                                   << "Şubat"
                                                   << "Kasım" << 2010 << false;
    // The saved declaration is stored as "3 Aylık" (see the tag check below), so a monthly Ocak
    // does not match it.
    QTest::newRow("other period type does not match") << "Aylık"
                                                      << "Ocak"
                                                      << "Aralık" << 2010 << false;
}

void TstKdv1::oncekiDonem() {
    QFETCH(QString, tip);
    QFETCH(QString, ay);
    QFETCH(QString, oncekiAy);
    QFETCH(int, oncekiYil);
    QFETCH(bool, bulunur);
    const int m =
        mukellefEkle(QStringLiteral("ÖNCEKİ %1").arg(QString::fromUtf8(QTest::currentDataTag())));
    // Rows whose tag starts with "other" save the earlier declaration under the other period type.
    // This is what makes the last data row miss.
    const bool tipFarkli = QByteArray(QTest::currentDataTag()).startsWith("other");
    // The saved declaration carries 1234.56 carried forward and 50000 cumulative, which the step
    // copies when it finds it.
    kayitliBeyanname(m, tipFarkli ? QStringLiteral("3 Aylık") : tip, oncekiAy, oncekiYil, 1234.56,
                     50000.0);
    aktif(m);
    yeni();
    // The period is set after yeni(), which had filled Şubat 2011 from the clock, so the lookup
    // uses the data row's period.
    baslik().setValue(QStringLiteral("TIP"), tip);
    baslik().setValue(QStringLiteral("AY"), ay);
    baslik().setValue(QStringLiteral("YIL"), 2011);
    prompter_.clear();
    bool soruldu = false;
    // The callback stands for the carried-forward dialog. It must not run when the taxpayer has
    // any earlier declaration, even when none matches the period.
    kurallar_->oncekiDonemdenAl([&] {
        soruldu = true;
        return std::optional<double>(99.0);
    });
    QVERIFY(!soruldu);  // the taxpayer has an earlier declaration
    QCOMPARE(prompter_.texts(), QStringList());
    store::Dataset &ind = k().IBDSKDV1_Indirimler;
    QCOMPARE(ind.rowCount(), bulunur ? 1 : 0);
    if (bulunur) {
        // The found amount becomes one deduction row with code 101 and the previous-period kind,
        // and the header results follow it.
        QCOMPARE(ind.integer(QStringLiteral("INDIRIMKODU")), 101);
        QCOMPARE(ind.text(QStringLiteral("INDIRIMTURU")),
                 QStringLiteral("Önceki Dönemden Devreden İndirilecek KDV"));
        QCOMPARE(ind.number(QStringLiteral("VERGI")), 1234.56);
        QCOMPARE(kurallar_->oncekiKumulatif(), 50000.0);
        QCOMPARE(baslik().number(QStringLiteral("SONUC_KUMULATIF")), 50000.0);
        QCOMPARE(baslik().number(QStringLiteral("SONUC_DEVREDENKDV")), 1234.56);
        // The next recomputation keeps the previous cumulative amount.
        satir(k().IBDSKDV1_Tevkiyat, {"KDVORAN", 18, "MATRAH", 1000.0});
        // The previous cumulative 50000 stays the base of the cumulative total: adding a 1000
        // tax-base row gives 51000.
        QCOMPARE(baslik().number(QStringLiteral("SONUC_KUMULATIF")), 51000.0);
    }
    kurallar_->beyanname().beyannameyiSil();
}

void TstKdv1::ilkBeyanname_data() {
    // The amount returned by the dialog callback. An invalid QVariant stands for the dialog being
    // closed, which returns nullopt.
    QTest::addColumn<QVariant>("girilen");  // the dialog's amount; invalid: dialog closed
    QTest::addColumn<int>("satirlar");
    QTest::newRow("150 adds a row") << QVariant(150.0) << 1;
    QTest::newRow("0 adds nothing") << QVariant(0.0) << 0;
    // Only a positive amount makes a deduction row. 0 and negatives add nothing.
    QTest::newRow("negative adds nothing") << QVariant(-5.0) << 0;
    QTest::newRow("closed dialog adds nothing") << QVariant() << 0;
    // 1e18 is beyond what the amounts can hold and is refused, so no row is added.
    QTest::newRow("beyond range is refused") << QVariant(1e18) << 0;
}

void TstKdv1::ilkBeyanname() {
    QFETCH(QVariant, girilen);
    QFETCH(int, satirlar);
    const int m =
        mukellefEkle(QStringLiteral("İLK %1").arg(QString::fromUtf8(QTest::currentDataTag())));
    aktif(m);
    yeni();
    prompter_.clear();
    bool soruldu = false;
    // With no earlier declaration, the step first shows an information message and then calls the
    // dialog.
    kurallar_->oncekiDonemdenAl([&]() -> std::optional<double> {
        soruldu = true;
        if (!girilen.isValid()) return std::nullopt;
        return girilen.toDouble();
    });
    QVERIFY(soruldu);
    QVERIFY(!prompter_.messages.isEmpty());
    QCOMPARE(prompter_.messages[0].kind, QStringLiteral("information"));
    QVERIFY(prompter_.messages[0].text.startsWith(
        QStringLiteral("Önceki Dönemden Devreden İndirilecek KDV Tutarı Bulunamadı..!")));
    store::Dataset &ind = k().IBDSKDV1_Indirimler;
    QCOMPARE(ind.rowCount(), satirlar);
    if (satirlar) {
        QCOMPARE(ind.number(QStringLiteral("VERGI")), 150.0);
        QCOMPARE(ind.integer(QStringLiteral("INDIRIMKODU")), 101);
        // A carried-forward deduction of 150 with no VAT computed leaves TOPLAMKDV 0 and carries
        // all 150 forward.
        QCOMPARE(baslik().number(QStringLiteral("TOPLAMKDV")), 0.0);
        QCOMPARE(baslik().number(QStringLiteral("SONUC_DEVREDENKDV")), 150.0);
    }
    kurallar_->beyanname().beyannameyiSil();
}

void TstKdv1::oncekiDonemIkiKez() {
    const int m = mukellefEkle(QStringLiteral("İKİ KEZ"));
    kayitEkle(m, QStringLiteral("KDV1"), QStringLiteral("Aylık"), QStringLiteral("Mükellef"));
    // A saved Ocak 2011 declaration with 10 carried forward is what the Şubat step finds.
    kayitliBeyanname(m, QStringLiteral("Aylık"), QStringLiteral("Ocak"), 2011, 10.0, 0.0);
    aktif(m);
    yeni();  // Şubat 2011
    // An empty callback is enough because the earlier declaration is found. Calling the step twice
    // still leaves one deduction row, both in the dataset and stored.
    kurallar_->oncekiDonemdenAl({});
    kurallar_->oncekiDonemdenAl({});
    QCOMPARE(k().IBDSKDV1_Indirimler.rowCount(), 1);
    QCOMPARE(sayi(QStringLiteral("select count(*) from KDV1_INDIRIMLER where BEY_ID = ?"),
                  {baslik().value(QStringLiteral("ID"))}),
             1);
    kurallar_->beyanname().beyannameyiSil();
}

void TstKdv1::ilkBeyannameSonradanDevreden() {
    // A first declaration whose dialog was left with 0, its rows typed (and so stored): the
    // step asks again, and only until a carried-forward amount is entered.
    const int m = mukellefEkle(QStringLiteral("SONRADAN DEVREDEN"));
    aktif(m);
    yeni();
    int soruldu = 0;
    const auto sor = [&] {
        ++soruldu;
        // The dialog answers 0 the first time and 75 afterwards. That shows whether the step asks
        // again.
        return std::optional<double>(soruldu == 1 ? 0.0 : 75.0);
    };
    kurallar_->oncekiDonemdenAl(sor);
    // Posting a child row stores the header too. After this the first declaration exists in
    // KDV1_GENEL.
    satir(k().IBDSKDV1_Tevkiyat, {"KDVORAN", 18, "MATRAH", 1000.0});
    kurallar_->oncekiDonemdenAl(sor);
    kurallar_->oncekiDonemdenAl(sor);
    // Asked twice: after 0 it asks again, and once 75 is stored as a deduction row it finds that
    // row and stops asking.
    QCOMPARE(soruldu, 2);
    QCOMPARE(sayi(QStringLiteral("select count(*) from KDV1_INDIRIMLER where BEY_ID = ?"),
                  {baslik().value(QStringLiteral("ID"))}),
             1);
    // 1000 at 18 is 180 VAT, less the 75 carried forward, leaving 105 payable.
    QCOMPARE(baslik().number(QStringLiteral("SONUC_ODENMESIGKDV")), 105.0);
    kaydet();
    kurallar_->beyanname().beyannameyiSil();
}

// ---------------------------------------------------------------------------------------------
// Distribution check, period change, nothing to declare

void TstKdv1::dagilimKontrolu_data() {
    // Flat pairs of deduction kind and tax, read two at a time.
    QTest::addColumn<QVariantList>("indirimler");  // type, tax pairs
    QTest::addColumn<QVariantList>("dagilim");
    QTest::addColumn<bool>("gecer");
    const QString bu = QStringLiteral("Bu Döneme Ait İndirilecek KDV");
    const QString onceki = QStringLiteral("Önceki Dönemden Devreden İndirilecek KDV");
    // 600 + 400.004 = 1000.004 does not equal the 1000 deduction, so the check fails.
    QTest::newRow("1000 against 600 + 400.004")
        << QVariantList{bu, 1000.0} << QVariantList{600.0, 400.004} << false;
    QTest::newRow("1000 against 600 + 400")
        << QVariantList{bu, 1000.0} << QVariantList{600.0, 400.0} << true;
    // 0.1 + 0.2 against 0.3 must pass, so the sums are compared without the binary-fraction
    // remainder.
    QTest::newRow("0.3 against 0.1 + 0.2")
        << QVariantList{bu, 0.3} << QVariantList{0.1, 0.2} << true;
    // A current-period deduction with no distribution rows fails the check.
    QTest::newRow("no distribution rows") << QVariantList{bu, 5.0} << QVariantList{} << false;
    // Only the "Bu Döneme Ait" deduction is checked. With none of it present, any distribution
    // passes.
    QTest::newRow("no such deduction: no check")
        << QVariantList{onceki, 1000.0} << QVariantList{1.0} << true;
    // Only the first such deduction row counts: 10 matches the distribution and the second row's
    // 20 is ignored.
    QTest::newRow("the first such row counts")
        << QVariantList{bu, 10.0, bu, 20.0} << QVariantList{10.0} << true;
}

void TstKdv1::dagilimKontrolu() {
    QFETCH(QVariantList, indirimler);
    QFETCH(QVariantList, dagilim);
    QFETCH(bool, gecer);
    yeni();
    for (int i = 0; i + 1 < indirimler.size(); i += 2)
        satir(k().IBDSKDV1_Indirimler, {"INDIRIMTURU", indirimler[i], "VERGI", indirimler[i + 1]});
    for (const QVariant &v : dagilim)
        satir(k().IBDSKDV1_IndirimBD, {"KDVORAN", 18, "KDVTUTARI", v});
    prompter_.clear();
    QCOMPARE(kurallar_->dagilimKontrolu(), gecer);
    // A failed check shows exactly one message, and a passing check shows none.
    QCOMPARE(prompter_.texts().size(), gecer ? 0 : 1);
    kurallar_->beyanname().beyannameyiSil();
}

void TstKdv1::donemDegisikligi() {
    const int m = mukellefEkle(QStringLiteral("DÖNEM"));
    kayitEkle(m, QStringLiteral("KDV1"), QStringLiteral("Aylık"), QStringLiteral("Mükellef"));
    // A saved Ocak 2011 declaration for this taxpayer is what the period change runs into.
    kayitliBeyanname(m, QStringLiteral("Aylık"), QStringLiteral("Ocak"), 2011, 0, 0);
    aktif(m);
    yeni();  // Şubat 2011: no question, no warning while the defaults are filled
    QCOMPARE(prompter_.texts(), QStringList());
    // Changing the month to a taken period warns once but keeps the change. It does not undo it.
    baslik().setValue(QStringLiteral("AY"), QStringLiteral("Ocak"));
    QCOMPARE(
        prompter_.texts(),
        QStringList{QStringLiteral("Bu Aya Ait KDV Beyannamesi Daha Önceden Oluşturulmuştur..!")});
    QCOMPARE(baslik().text(QStringLiteral("AY")), QStringLiteral("Ocak"));  // the change stands
    kaydet();
    // A saved declaration never matches itself.
    prompter_.clear();
    // After saving, neither Mart (free) nor Şubat (this declaration's own period) warns, because
    // the check leaves out the current row.
    baslik().setValue(QStringLiteral("AY"), QStringLiteral("Mart"));
    baslik().setValue(QStringLiteral("AY"), QStringLiteral("Şubat"));
    QCOMPARE(prompter_.texts(), QStringList());
    kurallar_->beyanname().beyannameyiSil();
}

void TstKdv1::bilgiKutusu() {
    yeni();
    prompter_.plan(Answer::No);
    // Ticking BILGI asks for confirmation. No keeps it at 0 and returns false.
    QVERIFY(!kurallar_->bilgiIsaretle(true));
    QCOMPARE(baslik().integer(QStringLiteral("BILGI")), 0);
    QCOMPARE(prompter_.messages.last().caption, QStringLiteral("Uyarı !!!"));
    prompter_.plan(Answer::Yes);
    QVERIFY(kurallar_->bilgiIsaretle(true));
    QCOMPARE(baslik().integer(QStringLiteral("BILGI")), 1);
    // Unticking returns false and sets BILGI back to 0.
    QVERIFY(!kurallar_->bilgiIsaretle(false));
    QCOMPARE(baslik().integer(QStringLiteral("BILGI")), 0);
    baslik().cancel();
}

// ---------------------------------------------------------------------------------------------
// Saving, close query, deletion, approval

void TstKdv1::kaydetVeDokunus() {
    yeni();
    kaydet();
    // kaydet reports success with one message, and the header goes back to browse.
    QCOMPARE(prompter_.texts(), QStringList{QStringLiteral("Bilgiler Başarıyla Kaydedildi..!")});
    const QVariant id = baslik().value(QStringLiteral("ID"));
    // A row posted later, on another day, is saved with the header: touched, totals recomputed.
    bugun_ = QDate(2011, 3, 20);
    // Posting a child row on a saved declaration also stores the header: touch date, user and the
    // recomputed 8 VAT (100 × 8%).
    satir(k().IBDSKDV1_Tevkiyat, {"KDVORAN", 8, "MATRAH", 100.0});
    QCOMPARE(baslik().state(), store::Dataset::State::Browse);
    const auto stored = [&](const char *alan) {
        return dm_->IBDBParametre.scalar(
            QStringLiteral("select %1 from KDV1_GENEL where ID = ?").arg(QString::fromLatin1(alan)),
            {id});
    };
    QCOMPARE(stored("DEGISIKLIKTAR").toDate(), QDate(2011, 3, 20));
    QCOMPARE(stored("DEGISIKLIKKULLANICI").toString(), QStringLiteral("Ayşe"));
    QCOMPARE(stored("HESAPLANANKDV").toDouble(), 8.0);
    // Deleting the row likewise.
    k().IBDSKDV1_Tevkiyat.remove();
    QCOMPARE(stored("HESAPLANANKDV").toDouble(), 0.0);
    // A typed header amount waits for "Kaydet" (or the close query).
    baslik().setValue(QStringLiteral("ILAVEEDILECEKKDV"), 40.0);
    QCOMPARE(baslik().number(QStringLiteral("TOPLAMKDV")), 40.0);
    QCOMPARE(stored("TOPLAMKDV").toDouble(), 0.0);
    kaydet();
    QCOMPARE(stored("TOPLAMKDV").toDouble(), 40.0);
    kurallar_->beyanname().beyannameyiSil();
}

void TstKdv1::ikinciIsIstasyonu() {
    yeni();
    kaydet();
    const QVariant id = baslik().value(QStringLiteral("ID"));
    // A second workstation: its own connection, data module and rules.
    shell::TDMBS dm2;
    dm2.IBDBParametre.attach(tdb_->params());
    dm2.kullaniciyiAc(QStringLiteral("Ayşe"));
    dm2.aktifMukellefiAc(mukellef_);
    testsupport::ScriptedPrompter p2;
    Kdv1Rules kurallar2(dm2, p2, [this] { return bugun_; });
    // The second workstation opens the saved list, moves to this declaration and opens it, as a
    // user would.
    kurallar2.beyanname().kayitliBeyannameleriAc();
    QVERIFY(dm2.declarations().IBDSKDV1_Genel.locate(QStringLiteral("ID"), id));
    kurallar2.beyanname().beyannameyiAc();

    // This workstation starts a row: the declaration is held.
    store::Dataset &t = k().IBDSKDV1_Tevkiyat;
    // Appending a child row here holds the header declaration against other workstations.
    t.append();
    // The second is told as it starts its own row, before anything is typed.
    store::Dataset &t2 = dm2.declarations().IBDSKDV1_Tevkiyat;
    try {
        // The second workstation's append fails at once with a lock conflict, before anything is
        // typed. It is left with no row and no editing state.
        t2.append();
        QFAIL("no lock conflict");
    } catch (const store::FbError &e) {
        QVERIFY(e.isLockConflict());
    }
    QVERIFY(!t2.isEditing());
    QCOMPARE(t2.rowCount(), 0);
    // This workstation's figures are saved whole.
    t.setValue(QStringLiteral("KDVORAN"), 18);
    // Once both fields are in, rule 1 posts the row and stores the header, so the row and the 180
    // total are on disk.
    t.setValue(QStringLiteral("MATRAH"), 1000.0);
    QCOMPARE(sayi(QStringLiteral("select count(*) from KDV1_TEVKIFAT where BEY_ID = ?"), {id}), 1);
    QCOMPARE(dm_->IBDBParametre
                 .scalar(QStringLiteral("select HESAPLANANKDV from KDV1_GENEL where ID = ?"), {id})
                 .toDouble(),
             180.0);
    // Once the header is free again the second workstation goes on; the totals count the rows
    // of both.
    t2.append();
    t2.setValue(QStringLiteral("KDVORAN"), 8);
    t2.setValue(QStringLiteral("MATRAH"), 100.0);
    // The second workstation's totals count both rows: 180 from here plus 100 × 8% = 8, giving
    // 188.
    QCOMPARE(dm2.declarations().IBDSKDV1_Genel.number(QStringLiteral("HESAPLANANKDV")), 188.0);
    // The second data module's datasets are closed before dm2 leaves scope.
    dm2.declarations().kapat();
    kurallar_->beyanname().beyannameyiSil();
}

void TstKdv1::kapatmaSorgusu_data() {
    QTest::addColumn<int>("cevap");
    QTest::addColumn<bool>("kapanir");
    QTest::addColumn<bool>("baslikKalir");
    QTest::addColumn<bool>("satirKalir");
    // Yes saves the header and keeps all three posted rows.
    QTest::newRow("Yes saves") << int(Answer::Yes) << true << true << true;
    // No removes the header and every child row already posted for it.
    QTest::newRow("No removes every posted row") << int(Answer::No) << true << false << false;
    // Cancel keeps the form open and keeps what was stored.
    QTest::newRow("Cancel stays") << int(Answer::Cancel) << false << true << true;
}

void TstKdv1::kapatmaSorgusu() {
    QFETCH(int, cevap);
    QFETCH(bool, kapanir);
    QFETCH(bool, baslikKalir);
    QFETCH(bool, satirKalir);
    yeni();
    const QVariant id = baslik().value(QStringLiteral("ID"));
    // Three rows in three different child tables. Each is posted, so each is stored under the
    // header's ID before the query.
    satir(k().IBDSKDV1_Tevkiyat, {"KDVORAN", 18, "MATRAH", 100.0});
    satir(k().IBDSKDV1_Ihrac, {"ORAN", 8, "TESLIMBEDEL", 100.0});
    satir(k().IBDSKDV1_Ek_Hava, {"ADET", 3});
    prompter_.clear();
    prompter_.plan(static_cast<Answer>(cevap));
    const bool kapandi =
        kurallar_->beyanname().kapatmaSorgusu(prompter_) == Beyanname::Kapanis::Kapat;
    QCOMPARE(kapandi, kapanir);
    // The close query's first message has the caption "Onay".
    QCOMPARE(prompter_.messages[0].caption, QStringLiteral("Onay"));
    QCOMPARE(sayi(QStringLiteral("select count(*) from KDV1_GENEL where ID = ?"), {id}),
             baslikKalir ? 1 : 0);
    const qint64 satirSayisi =
        sayi(QStringLiteral("select count(*) from KDV1_TEVKIFAT where BEY_ID = ?"), {id}) +
        sayi(QStringLiteral("select count(*) from KDV1_IHRAC where BEY_ID = ?"), {id}) +
        sayi(QStringLiteral("select count(*) from KDV1_EK_HAVA where BEY_ID = ?"), {id});
    QCOMPARE(satirSayisi, satirKalir ? 3 : 0);
    if (!kapanir) {
        // After Cancel it is still a new declaration. Answering No then closes it and removes both
        // the header and its rows.
        QVERIFY(kurallar_->beyanname().yeniBeyannameMi());
        prompter_.plan(Answer::No);
        QVERIFY(kurallar_->beyanname().kapatmaSorgusu(prompter_) == Beyanname::Kapanis::Kapat);
        QCOMPARE(sayi(QStringLiteral("select count(*) from KDV1_GENEL where ID = ?"), {id}), 0);
        QCOMPARE(sayi(QStringLiteral("select count(*) from KDV1_TEVKIFAT where BEY_ID = ?"), {id}),
                 0);
    } else if (baslikKalir) {
        kurallar_->beyanname().beyannameyiSil();
    }
}

void TstKdv1::silmeSadeceKendiSatirlari() {
    QVariantList idler;
    // Two declarations for the same period. yeni() answers the duplicate question with Yes, each
    // gets the same three kinds of child rows, and each is saved.
    for (int i = 0; i < 2; ++i) {
        yeni();
        satir(k().IBDSKDV1_Tevkiyat, {"KDVORAN", 18, "MATRAH", 100.0 * (i + 1)});
        satir(k().IBDSKDV1_DigerIst, {"HIZMETTUTAR", 100.0, "IADEKDV", 10.0});
        satir(k().IBDSKDV1_EkKanun, {"GEVENLIK", "Milli Savunma Bakanlığı"});
        kaydet();
        idler << baslik().value(QStringLiteral("ID"));
    }
    // A row of another kind's table with the same BEY_ID stays too.
    dm_->IBDBParametre.execute(
        QStringLiteral("insert into KDV2_TEVKIYAT (ID, BEY_ID, MUKELLEF_ID) values "
                       "(GEN_ID(GEN_KDV2_TEVKIYAT_ID, 1), ?, ?)"),
        {idler[0], mukellef_});

    kurallar_->beyanname().kayitliBeyannameleriAc();
    QVERIFY(baslik().locate(QStringLiteral("ID"), idler[0]));
    kurallar_->beyanname().beyannameyiAc();
    // Opening the first declaration loads only its own tevkifat row, not the second one's.
    QCOMPARE(k().IBDSKDV1_Tevkiyat.rowCount(), 1);
    prompter_.clear();
    prompter_.plan(Answer::Yes);
    // Yes to the single confirmation deletes the header and its rows from every KDV1 child table.
    QVERIFY(kurallar_->beyanname().sil(prompter_));
    QCOMPARE(prompter_.messages[0].text,
             QStringLiteral("Seçmiş Olduğunuz Beyanname Bilgileri Silinsin mi?"));
    for (const CocukTablo &c : kurallar_->tur().cocuklar) {
        QCOMPARE(sayi(QStringLiteral("select count(*) from %1 where BEY_ID = ?").arg(c.tablo),
                      {idler[0]}),
                 0);
    }
    QCOMPARE(sayi(QStringLiteral("select count(*) from KDV1_GENEL where ID = ?"), {idler[0]}), 0);
    QCOMPARE(
        sayi(QStringLiteral("select count(*) from KDV2_TEVKIYAT where BEY_ID = ?"), {idler[0]}), 1);
    QCOMPARE(sayi(QStringLiteral("select count(*) from KDV1_GENEL where ID = ?"), {idler[1]}), 1);
    for (const char *t : {"KDV1_TEVKIFAT", "KDV1_DIGERISTISNA", "KDV1_EKKANUN"})
        QCOMPARE(sayi(QStringLiteral("select count(*) from %1 where BEY_ID = ?")
                          .arg(QString::fromLatin1(t)),
                      {idler[1]}),
                 1);
    // The deleted declaration no longer appears in the saved list.
    QVERIFY(!baslik().locate(QStringLiteral("ID"), idler[0]));

    // No keeps everything.
    QVERIFY(baslik().locate(QStringLiteral("ID"), idler[1]));
    prompter_.plan(Answer::No);
    // No returns false and deletes nothing.
    QVERIFY(!kurallar_->beyanname().sil(prompter_));
    QCOMPARE(sayi(QStringLiteral("select count(*) from KDV1_GENEL where ID = ?"), {idler[1]}), 1);
    kurallar_->beyanname().beyannameyiSil();
}

void TstKdv1::silmeTekIsBirimi() {
    yeni();
    satir(k().IBDSKDV1_Tevkiyat, {"KDVORAN", 18, "MATRAH", 100.0});
    satir(k().IBDSKDV1_Ek_Hava, {"ADET", 3});
    kaydet();
    const QVariant id = baslik().value(QStringLiteral("ID"));
    const QVariant havaId = k().IBDSKDV1_Ek_Hava.value(QStringLiteral("ID"));
    // Another workstation holds the last child table's row: the deletion fails there and
    // takes back what it had deleted before.
    std::unique_ptr<store::Database> diger = tdb_->attach();
    // An open transaction on a second attachment. Its update holds the annex row until it rolls
    // back.
    auto tutan = std::make_unique<store::Transaction>(*diger);
    {
        store::Statement tutus(*diger, *tutan,
                               QStringLiteral("update KDV1_EK_HAVA set ADET = 4 where ID = ?"));
        tutus.setParam(0, havaId);
        tutus.execute();
    }
    prompter_.clear();
    prompter_.plan(Answer::Yes);
    // Deleting runs as one unit. It fails at the held row, shows an error, and the rows removed
    // before it (tevkifat and header) come back.
    QVERIFY(!kurallar_->beyanname().sil(prompter_));
    QCOMPARE(prompter_.messages.last().kind, QStringLiteral("error"));
    QCOMPARE(sayi(QStringLiteral("select count(*) from KDV1_TEVKIFAT where BEY_ID = ?"), {id}), 1);
    QCOMPARE(sayi(QStringLiteral("select count(*) from KDV1_GENEL where ID = ?"), {id}), 1);
    // Rolling back releases the hold. The transaction and the attachment are then dropped in that
    // order.
    tutan->rollback();
    tutan.reset();
    diger.reset();
    // The cursor is moved back to the declaration before deleting again, and this time the
    // deletion reaches the annex table as well.
    QVERIFY(baslik().locate(QStringLiteral("ID"), id));
    prompter_.plan(Answer::Yes);
    QVERIFY(kurallar_->beyanname().sil(prompter_));
    QCOMPARE(sayi(QStringLiteral("select count(*) from KDV1_EK_HAVA where BEY_ID = ?"), {id}), 0);
}

void TstKdv1::onay() {
    yeni();
    kaydet();
    Beyanname &b = kurallar_->beyanname();
    // The form title puts the approval state in braces after the kind's name.
    QCOMPARE(b.formBasligi(), QStringLiteral("KDV 1 Beyannamesi {Onaysız}"));
    // Approving updates the stored ONAY to "Onaylı" and changes the title. onayla(false) sets it
    // back.
    QVERIFY(b.onayla(true, prompter_));
    QVERIFY(b.onayliMi());
    QCOMPARE(b.formBasligi(), QStringLiteral("KDV 1 Beyannamesi {Onaylı}"));
    const QVariant id = baslik().value(QStringLiteral("ID"));
    QCOMPARE(
        dm_->IBDBParametre.scalar(QStringLiteral("select ONAY from KDV1_GENEL where ID = ?"), {id})
            .toString(),
        QStringLiteral("Onaylı"));
    QVERIFY(b.onayla(false, prompter_));
    QCOMPARE(b.formBasligi(), QStringLiteral("KDV 1 Beyannamesi {Onaysız}"));
    // The alarm note is built from both title fields of the taxpayer, the period month and the
    // declaration's description.
    QCOMPARE(b.alarmNotu(false), QStringLiteral("ÖZ GÜNEŞ Ltd Şubat Ayı KATMA DEĞER VERGİSİ "
                                                "BEYANNAMESİ 1"));
    // The list footer states the count it is given.
    QCOMPARE(listeAltBilgisi(3), QStringLiteral("Toplam 3 Adet Beyanname"));
    b.beyannameyiSil();
}

void TstKdv1::isletmeDoldurma() {
    yeni();
    IsletmeToplamlari t;
    // Three income groups at 18, 10 and 0. Each becomes a tevkifat row.
    t.gelirler = {{18, 1000.0, 180.0}, {10, 500.0, 50.0}, {0, 70.0, 0.0}};
    t.giderler = {{18, 0, 90.0}, {8, 0, 8.0}};
    t.krediKartiMatrah = 100;
    t.krediKartiKdv = 18;
    prompter_.clear();
    kurallar_->isletmedenAl(t);
    QCOMPARE(prompter_.texts(),
             QStringList{QStringLiteral("İşletme Bilgileri Başarıyla Kaydedildi..!")});
    shell::BeyannameVeriKumeleri &d = k();
    QCOMPARE(d.IBDSKDV1_Tevkiyat.rowCount(), 3);
    // VAT is 180 + 50 + 0 = 230. The base counts only the taxed groups, 1000 + 500 = 1500, and
    // leaves out the 70 at rate 0.
    QCOMPARE(baslik().number(QStringLiteral("HESAPLANANKDV")), 230.0);  // 180 + 50 + 0
    QCOMPARE(baslik().number(QStringLiteral("TOPLAMMATRAH")), 1500.0);  // rate 0 carries no base
    QCOMPARE(d.IBDSKDV1_Indirimler.rowCount(), 1);
    // The expense VATs 90 and 8 are summed into one deduction row of 98.
    QCOMPARE(d.IBDSKDV1_Indirimler.number(QStringLiteral("VERGI")), 98.0);
    QCOMPARE(d.IBDSKDV1_IndirimBD.rowCount(), 2);
    // Each expense becomes a distribution row with BEDEL worked out from its VAT: 90 at 18 gives
    // 500.
    QCOMPARE(
        d.IBDSKDV1_IndirimBD.valueAt(0, d.IBDSKDV1_IndirimBD.fieldIndex(QStringLiteral("BEDEL")))
            .toDouble(),
        500.0);
    // Filling ends with the header saved, and the card total is 100 base + 18 VAT = 118.
    QCOMPARE(baslik().state(), store::Dataset::State::Browse);
    QCOMPARE(baslik().number(QStringLiteral("SONUC_KREDIKARTI")), 118.0);
    // The filled rows pass the distribution check: the 98 deduction matches 90 + 8.
    QVERIFY(kurallar_->dagilimKontrolu());
    // A monthly Şubat 2012 runs to the 29th, because 2012 is a leap year.
    QVERIFY(
        Kdv1Rules::isletmeTarihAraligi(QStringLiteral("Aylık"), QStringLiteral("Şubat"), 2012) ==
        std::make_pair(QDate(2012, 2, 1), QDate(2012, 2, 29)));
    // A quarterly period spans three months from its first: Ekim 2011 covers 1 October to 31
    // December.
    QVERIFY(
        Kdv1Rules::isletmeTarihAraligi(QStringLiteral("3 Aylık"), QStringLiteral("Ekim"), 2011) ==
        std::make_pair(QDate(2011, 10, 1), QDate(2011, 12, 31)));
    // Mart is not a quarter's first month, so no range is returned.
    QVERIFY(
        !Kdv1Rules::isletmeTarihAraligi(QStringLiteral("3 Aylık"), QStringLiteral("Mart"), 2011));
    kurallar_->beyanname().beyannameyiSil();
}

// The suite needs no windows, so it runs without a GUI application.
QTEST_GUILESS_MAIN(TstKdv1)
#include "tst_kdv1.moc"
