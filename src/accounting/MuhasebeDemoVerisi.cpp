/*
 * Builds demo data. yukle writes table files under a folder: an accounting firm with two years of
 * charts of accounts and an address book, plus a business ledger with its years, one card and a
 * year of income and expense entries. It records the folder aliases, then in one unit of work
 * binds demo taxpayer 100 to the firm with account formulas and taxpayer 102 to the card.
 * beyannameler opens taxpayer 100, creates last month's KDV1 return filled from the accounting
 * data, and creates a KDV2 return with fixed rows. It reads the firm and year that yukle stored on
 * the taxpayer. A prompter that says yes to everything turns each failed step into a DemoHatasi.
 */
#include "accounting/MuhasebeDemoVerisi.h"

#include <QDir>
#include <cmath>

#include "accounting/FormulHesabi.h"
#include "accounting/MuhasebeDoldurma.h"
#include "accounting/MuhasebeRules.h"
#include "accounting/MuhasebeTablolariWriter.h"
#include "accounting/MuhasebeVerisi.h"
#include "accounting/ParadoxReader.h"
#include "base/Prompter.h"
#include "data/BeyannameVeriKumeleri.h"
#include "data/TDMBS.h"
#include "declarations/common/Beyanname.h"
#include "declarations/common/BeyannameTuru.h"
#include "declarations/kdv1/Kdv1Rules.h"
#include "declarations/kdv2/Kdv2Rules.h"
#include "store/Database.h"
#include "store/Dataset.h"
#include "store/FbError.h"
#include "store/UnitOfWork.h"

namespace accounting::demo {

namespace {

namespace mt = muhasebetablolari;

// The firm of the demo address book (account 32001), also the seller of the demo KDV2 return.
MuhasebeVerisi::HesapAdresi saticiAdresi() {
    // adres2 and tcKimlikNo stay empty.
    MuhasebeVerisi::HesapAdresi a;
    a.unvan = QStringLiteral("KARADENİZ UN SANAYİ LTD. ŞTİ.");
    a.adres1 = QStringLiteral("Sanayi Cad. No:5");
    a.ilce = QStringLiteral("ATAKUM");
    a.il = QStringLiteral("SAMSUN");
    a.ulke = QStringLiteral("TÜRKİYE");
    a.vergiNo = QStringLiteral("5110123456");
    return a;
}

// Rounds to two decimals with std::round, for example 2150.256 becomes 2150.26.
double kurus(double tutar) {
    return std::round(tutar * 100) / 100;
}

struct Yaprak {
    const char *no;
    const char *ad;
    const char *ust;
    bool alacak;  // figures on the credit side
    double taban, artis, oran;
};

// The demo firm's chart: top-level accounts, their sub-accounts and a few third-level ones;
// each leaf's monthly figure is taban + artis × month (× oran for the VAT accounts).
QVector<Hesap> hesapPlani(int yil) {
    const struct {
        const char *no, *ad;
    } ustler[] = {{"100", "KASA"},
                  {"108", "DİĞER HAZIR DEĞERLER"},
                  {"153", "TİCARİ MALLAR"},
                  {"191", "İNDİRİLECEK KDV"},
                  {"320", "SATICILAR"},
                  {"391", "HESAPLANAN KDV"},
                  {"600", "YURT İÇİ SATIŞLAR"},
                  {"601", "YURT DIŞI SATIŞLAR"},
                  {"621", "SATILAN TİCARİ MALLAR MALİYETİ"},
                  {"632", "GENEL YÖNETİM GİDERLERİ"},
                  {"642", "FAİZ GELİRLERİ"}};
    // Sales and purchases by rate drive the VAT accounts.
    const Yaprak yapraklar[] = {
        {"10001", "MERKEZ KASA", "100", false, 4200, 150, 1},
        {"10801", "KREDİ KARTI TAHSİLATLARI", "108", false, 45000, 2150.25, 1},
        {"15301", "GIDA ÜRÜNLERİ", "153", false, 216000, 10200, 1},
        {"19101", "%18 İNDİRİLECEK KDV", "191", false, 180000, 9000, 0.18},
        {"19102", "%8 İNDİRİLECEK KDV", "191", false, 30000, 1000, 0.08},
        {"19103", "%1 İNDİRİLECEK KDV", "191", false, 6000, 200, 0.01},
        {"32001", "YURT İÇİ SATICILAR", "320", true, 216000, 10200, 1},
        {"39101", "%18 HESAPLANAN KDV", "391", true, 250000.5, 12500, 0.18},
        {"39102", "%8 HESAPLANAN KDV", "391", true, 40000, 1500, 0.08},
        {"39103", "%1 HESAPLANAN KDV", "391", true, 8000, 250, 0.01},
        {"60001001", "MERKEZ MAĞAZA SATIŞLARI", "60001", true, 175000.5, 8000, 1},
        {"60001002", "İNTERNET SATIŞLARI", "60001", true, 75000, 4500, 1},
        {"60002", "%8 KDV'Lİ SATIŞLAR", "600", true, 40000, 1500, 1},
        {"60003", "%1 KDV'Lİ SATIŞLAR", "600", true, 8000, 250, 1},
        {"60101", "MAL İHRACATI", "601", true, 30000, 2500, 1},
        {"62101", "SATILAN GIDA ÜRÜNLERİ", "621", false, 190000, 9000, 1},
        {"63201", "PERSONEL GİDERLERİ", "632", false, 38000, 0, 1},
        {"64201", "BANKA FAİZ GELİRLERİ", "642", true, 1250.4, 10, 1}};
    // The top-level accounts go in first, and konum maps each parent's number to its index in v,
    // so that leaves can roll their figures up to it.
    QVector<Hesap> v;
    QHash<QString, int> konum;
    for (const auto &u : ustler) {
        Hesap h;
        h.no = QString::fromLatin1(u.no);
        h.ad = QString::fromUtf8(u.ad);
        // "-1" marks a top-level account; it is never a key of konum, so it ends the roll-up.
        h.rootNo = QStringLiteral("-1");
        h.duzey = 1;
        konum.insert(h.no, static_cast<int>(v.size()));
        v.append(h);
    }
    // The one second-level parent, 60001, is added before the leaves so that 60001001 and 60001002
    // can add into it.
    Hesap ara;
    ara.no = QStringLiteral("60001");
    ara.ad = QStringLiteral("%18 KDV'Lİ SATIŞLAR");
    ara.rootNo = QStringLiteral("600");
    ara.duzey = 2;
    konum.insert(ara.no, static_cast<int>(v.size()));
    v.append(ara);
    // Figures differ a little from one year to the next.
    const double yilFarki = 1.0 + (yil % 10) * 0.01;
    for (const Yaprak &y : yapraklar) {
        Hesap h;
        h.no = QString::fromLatin1(y.no);
        h.ad = QString::fromUtf8(y.ad);
        h.rootNo = QString::fromLatin1(y.ust);
        // The level comes from the number's length: 60001001 gives 3, and 10001 gives 2.
        h.duzey = h.no.size() > 5 ? 3 : 2;
        for (int m = 1; m <= 12; ++m) {
            // For example, 19101 in month 1 of 2024 gives (180000 + 9000 × 1) × 0.18 × 1.04 =
            // 35380.8.
            const double t = kurus((y.taban + y.artis * m) * y.oran * yilFarki);
            (y.alacak ? h.alacak : h.borc)[m] = t;
        }
        // Index 0 holds the opening balance and indices 1 to 12 hold the months.
        if (h.no == u"10001") h.borc[0] = 5000;  // opening balance
        // Parents carry the sums of their children, up the tree.
        for (QString ust = h.rootNo; konum.contains(ust);) {
            // This reference stays valid because v is appended to only after the climb ends.
            Hesap &p = v[konum.value(ust)];
            for (int m = 0; m < 14; ++m) {
                p.borc[m] += h.borc[m];
                p.alacak[m] += h.alacak[m];
            }
            ust = p.rootNo;
        }
        v.append(h);
    }
    // Totals are summed only after every roll-up, so the parents include all of their children.
    for (Hesap &h : v) {
        for (int m = 0; m < 14; ++m) {
            h.toplamBorc += h.borc[m];
            h.toplamAlacak += h.alacak[m];
        }
    }
    return v;
}

QString klasorYap(const QString &yol) {
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(yol))
        throw ParadoxHatasi(
            QStringLiteral("Klasör oluşturulamadı: %1").arg(QDir::toNativeSeparators(yol)));
    return yol;
}

// A formula of one account on a link of taxpayer's, which then shows "Evet".
void formulEkle(store::Database &db, const QVariant &mukellef, const QString &bolum,
                const QString &alan, const QString &hesapNo, const QString &hesapKodu,
                const QString &hesapAdi, const QString &degerTuru) {
    // The first matching KDV1 link row by ID is used. When there is none, nothing is written.
    const QVariant id = db.scalar(QStringLiteral("select first 1 ID from MUHASEBE where "
                                                 "MUKELLEFID = ? and BEYANNAME_TUR = 'KDV1' and "
                                                 "BOLUM = ? and ALAN = ? order by ID"),
                                  {mukellef, bolum, alan});
    if (id.isNull()) return;
    db.execute(QStringLiteral("INSERT INTO MUHFORMUL (ID, MUHID, HESAPKODU, HESAPADI, HESAPNO, "
                              "HESAPDEGERI) VALUES (GEN_ID(GEN_MUHFORMUL_ID, 1), ?, ?, ?, ?, ?)"),
               {id, hesapKodu, hesapAdi, hesapNo, degerTuru});
    // The flag is set only after the formula row has gone in.
    db.execute(QStringLiteral("UPDATE MUHASEBE SET HESAPDEGERI = 'Evet' WHERE ID = ?"), {id});
}

}  // namespace

Sonuc yukle(store::Database &db, const QString &klasor, const QDate &bugun) {
    const int yil = bugun.year();
    const QString firma = QStringLiteral("AGIDA");
    const QString maske = QStringLiteral("999.99.999");
    // The layout is <klasor>/Defterler/Muh/{001, AGIDA} and <klasor>/Defterler/Isl/001.
    const QString defterler = QDir(klasor).filePath(QStringLiteral("Defterler"));
    const QString kok = klasorYap(QDir(defterler).filePath(QStringLiteral("Muh")));
    const QString muh001 = klasorYap(QDir(kok).filePath(QStringLiteral("001")));
    const QString firmaK = klasorYap(QDir(kok).filePath(firma));
    const QString islKok = klasorYap(QDir(defterler).filePath(QStringLiteral("Isl")));
    const QString isl001 = klasorYap(QDir(islKok).filePath(QStringLiteral("001")));

    Sonuc s;
    s.aliaslar.setKlasor(AliasTablosu::muh001(), QDir::toNativeSeparators(muh001));
    s.aliaslar.setKlasor(AliasTablosu::muhRoot(), QDir::toNativeSeparators(kok));
    s.aliaslar.setKlasor(AliasTablosu::islRoot(), QDir::toNativeSeparators(islKok));
    s.aliaslar.setKlasor(AliasTablosu::isl001(), QDir::toNativeSeparators(isl001));
    // The root found back from the aliases must equal kok; otherwise this throws before any table
    // file is written.
    if (QDir::cleanPath(s.aliaslar.muhasebeKoku()) !=
        QDir::cleanPath(QDir::toNativeSeparators(kok)))
        throw ParadoxHatasi(QStringLiteral("Demo klasörünün yolunda \"uh\" harfleri geçiyor; "
                                           "muhasebe kök klasörü bulunamaz: %1")
                                .arg(QDir::toNativeSeparators(klasor)));

    mt::sayaclarYaz(QDir(muh001).filePath(QStringLiteral("SAYACLAR.db")));
    MuhasebeFirmasi f;
    f.kod = firma;
    // The years are concatenated, for example 2024 gives "20232024".
    f.yillar = QString::number(yil - 1) + QString::number(yil);
    f.unvan = QStringLiteral("ANADOLU GIDA SANAYİ VE TİCARET ANONİM ŞİRKETİ");
    f.cadde = QStringLiteral("Atatürk Bulvarı");
    f.kapi = QStringLiteral("112");
    f.daire = QStringLiteral("4");
    f.ilce = QStringLiteral("ÇANKAYA");
    f.sehir = QStringLiteral("ANKARA");
    f.ulke = QStringLiteral("TÜRKİYE");
    f.postaKodu = QStringLiteral("06420");
    f.vergiNo = QStringLiteral("0680012345");
    mt::firmaYaz(QDir(kok).filePath(QStringLiteral("FIRMA.DB")), {f});
    mt::paramaltYaz(QDir(firmaK).filePath(QStringLiteral("paramalt.DB")), maske);
    int hesapSayisi = 0;
    // Both years get the same accounts, so the count from the last year (11 + 1 + 18 = 30) holds
    // for either.
    for (int y : {yil - 1, yil}) {
        const QString yilK = klasorYap(QDir(firmaK).filePath(QString::number(y)));
        const QVector<Hesap> plan = hesapPlani(y);
        hesapSayisi = static_cast<int>(plan.size());
        mt::hesapYaz(QDir(yilK).filePath(QStringLiteral("Hesap.DB")), plan);
        // The single address entry is tied to account 32001.
        mt::hesapAdresYaz(QDir(yilK).filePath(QStringLiteral("HesapAdres.DB")), {saticiAdresi()},
                          {QStringLiteral("32001")});
    }

    // The business ledger: its years, one card and this year's entries.
    mt::yiltopYaz(QDir(islKok).filePath(QStringLiteral("YILTOP.DB")),
                  {{QString::number(yil - 1), QStringLiteral("%1 Yılı").arg(yil - 1), false, {}},
                   {QString::number(yil), QStringLiteral("%1 Yılı").arg(yil), true,
                    QStringLiteral("CELIK")}});
    // ulas 1 matches the ISLETME_KARTID = 1 that taxpayer 102 gets below.
    IsletmeKarti k;
    k.ulas = 1;
    k.firmaKodu = QStringLiteral("CELIK");
    k.soyAdi = QStringLiteral("ÇELİK");
    k.adi = QStringLiteral("MUSTAFA");
    k.vergiNo = QStringLiteral("2090045678");
    k.tcKimlikNo = QStringLiteral("23456789012");
    k.dogumTarihi = QDate(1975, 4, 23);
    k.dogumYeri = QStringLiteral("KONYA");
    k.isTelKodu = QStringLiteral("332");
    k.isTel = QStringLiteral("3501234");
    k.cepKod = QStringLiteral("533");
    k.cepTel = QStringLiteral("5550003");
    k.email = QStringLiteral("mustafa.celik@example.com");
    k.isMahalle = QStringLiteral("Musalla Bağları Mah.");
    k.isCadde = QStringLiteral("Ankara Cad.");
    k.isKapiNo = QStringLiteral("18");
    k.isPkodu = QStringLiteral("42060");
    k.isIlce = QStringLiteral("SELÇUKLU");
    k.isIl = QStringLiteral("KONYA");
    mt::kartYaz(QDir(isl001).filePath(QStringLiteral("Kart.DB")), {k});
    QVector<IsletmeKaydi> gelir, gider;
    // Each month has four sales on days 3, 11, 19 and 27, with a tax of base × rate / 100. For
    // example, month 1, day 3 gives 12250 × 18 / 100 = 2205. Entries flagged kredi get "B" and the
    // others "N".
    for (int m = 1; m <= 12; ++m) {
        const QDate ay(yil, m, 1);
        for (const auto &[gun, matrah, oran, kredi] :
             {std::tuple{3, 12000.0 + 250 * m, 18.0, false}, std::tuple{11, 4500.0, 8.0, true},
              std::tuple{19, 1800.0 + 10 * m, 1.0, false}, std::tuple{27, 6000.5, 18.0, true}}) {
            gelir.append({1, ay.addDays(gun - 1), matrah, 0, kurus(matrah * oran / 100), oran,
                          false, kredi ? QStringLiteral("B") : QStringLiteral("N")});
        }
        // This entry falls on the 15th, so each month has five income entries, 60 in all.
        gelir.append({1, ay.addDays(14), 900, 0, 162, 18, true, QStringLiteral("N")});  // a return
        // Each month has two expenses, on the 5th and the 21st, 24 in all. For example, month 1
        // gives (7000 + 100) × 0.18 = 1278.
        gider.append({1, ay.addDays(4), 0, 0, kurus((7000.0 + 100 * m) * 0.18), 18, false, {}});
        gider.append({1, ay.addDays(20), 0, 0, kurus(2500.0 * 0.08), 8, false, {}});
    }
    mt::gelirYaz(QDir(isl001).filePath(QStringLiteral("Gelir.DB")), gelir);
    mt::giderYaz(QDir(isl001).filePath(QStringLiteral("Gider.DB")), gider);

    // The taxpayers bound to them, with their links.
    {
        // Every statement up to work.commit() belongs to this one unit of work.
        store::UnitOfWork work(db);
        const QVariant mukellef =
            db.scalar(QStringLiteral("SELECT ID FROM MUKELLEF WHERE KODU = '100'"));
        if (mukellef.isNull())
            throw store::FbError(QStringLiteral("Demo mükellefi 100 bulunamadı."));
        db.execute(QStringLiteral("UPDATE MUKELLEF SET MUHASEBEFIRMA = ?, MUHASEBEYIL = ? WHERE "
                                  "ID = ?"),
                   {firma, QString::number(yil), mukellef});
        // The template is written before the formulas, which only attach to link rows they can
        // find.
        MuhasebeRules::sablonuYaz(db, mukellef);
        const QString tev = QStringLiteral("MATRAH->TEVKİYAT UYGULANMAYAN İŞLEMLER");
        const QString buDonem = QStringLiteral("İNDİRİMLER->BU DÖNEME AİT İNDİRİMLER");
        // Each account number is shown through the firm's mask "999.99.999", the same one written
        // to paramalt.DB.
        const auto kod = [&](const QString &no) { return HesapKoduMaskele(maske, no); };
        const struct {
            QString bolum, alan, hesap, ad, tur;
        } formuller[] = {
            {tev, QStringLiteral("% 18 KDV MATRAHI"), QStringLiteral("60001"),
             QStringLiteral("%18 KDV'Lİ SATIŞLAR"), degerturu::alacakToplami()},
            {tev, QStringLiteral("% 8 KDV MATRAHI"), QStringLiteral("60002"),
             QStringLiteral("%8 KDV'Lİ SATIŞLAR"), degerturu::alacakToplami()},
            {tev, QStringLiteral("% 1 KDV MATRAHI"), QStringLiteral("60003"),
             QStringLiteral("%1 KDV'Lİ SATIŞLAR"), degerturu::alacakToplami()},
            {QStringLiteral("İNDİRİMLER->İNDİRİMLER"),
             QStringLiteral("Bu Döneme Ait İndirilecek KDV"), QStringLiteral("191"),
             QStringLiteral("İNDİRİLECEK KDV"), degerturu::borcToplami()},
            {buDonem, QStringLiteral("% 18 KDV"), QStringLiteral("19101"),
             QStringLiteral("%18 İNDİRİLECEK KDV"), degerturu::borcToplami()},
            {buDonem, QStringLiteral("% 8 KDV"), QStringLiteral("19102"),
             QStringLiteral("%8 İNDİRİLECEK KDV"), degerturu::borcToplami()},
            {buDonem, QStringLiteral("% 1 KDV"), QStringLiteral("19103"),
             QStringLiteral("%1 İNDİRİLECEK KDV"), degerturu::borcToplami()},
            {QStringLiteral("SONUÇ HESAPLARI"),
             QStringLiteral("Kredi Kartı İleTahsil Edilen Teslim ve Hizmetlerin KDV Dahil "
                            "Karşılığını Teşkil Eden Bedel"),
             QStringLiteral("10801"), QStringLiteral("KREDİ KARTI TAHSİLATLARI"),
             degerturu::borcToplami()},
        };
        // A formula whose link row is missing is skipped without an error.
        for (const auto &fr : formuller)
            formulEkle(db, mukellef, fr.bolum, fr.alan, fr.hesap, kod(fr.hesap), fr.ad, fr.tur);
        // A custom field: exports (full exemption 301) from the export sales account.
        const qint64 ozel = db.nextGeneratorValue(QStringLiteral("GEN_MUHASEBE_ID"));
        db.execute(QStringLiteral("INSERT INTO MUHASEBE (ID, MUKELLEFID, BEYANNAME_TUR, BOLUM, "
                                  "ALAN, HESAPADI, HESAPDEGERI) VALUES (?, ?, 'KDV1', ?, ?, "
                                  "'OZEL', 'Evet')"),
                   {ozel, mukellef, QStringLiteral("İSTİSNALAR->TAM İSTİSNALAR"),
                    MuhasebeRules::ozelAlanMetni(QStringLiteral("301"), QStringLiteral("Tutar"))});
        db.execute(QStringLiteral("INSERT INTO MUHFORMUL (ID, MUHID, HESAPKODU, HESAPADI, "
                                  "HESAPNO, HESAPDEGERI) VALUES (GEN_ID(GEN_MUHFORMUL_ID, 1), ?, "
                                  "?, ?, ?, ?)"),
                   {ozel, kod(QStringLiteral("601")), QStringLiteral("YURT DIŞI SATIŞLAR"),
                    QStringLiteral("601"), degerturu::alacakToplami()});

        // Taxpayer 102 gets card 1, the title "MUSTAFA ÇELİK" and this year as its ledger year.
        db.execute(QStringLiteral("UPDATE MUKELLEF SET ISLETME_KARTID = 1, ISLETME_KARTKODU = ?, "
                                  "ISLETME_KARTUNVAN = ?, ISLETME_YIL = ? WHERE KODU = '102'"),
                   {k.firmaKodu, k.adi + QStringLiteral(" ") + k.soyAdi, yil});
        work.commit();
    }
    // The counts come from the built data: 30 accounts, 60 income entries and 24 expense entries.
    s.satirlar << QStringLiteral(
                      "muhasebe: 1 firma (%1), %2 ve %3 yılları, %4 hesap; mükellef 100 "
                      "bağlandı")
                      .arg(firma)
                      .arg(yil - 1)
                      .arg(yil)
                      .arg(hesapSayisi)
               << QStringLiteral(
                      "işletme defteri: 1 kart, %1 gelir ve %2 gider kaydı; mükellef "
                      "102 bağlandı")
                      .arg(gelir.size())
                      .arg(gider.size());
    return s;
}

namespace {

// Answers the rules' questions with yes, keeps their warnings and errors, and lets their notices
// pass.
class DemoPrompter : public shell::Prompter {
public:
    void information(const QString &, const QString &) override {}
    // son keeps only the latest warning or error.
    void warning(const QString &t, const QString &) override { son = t; }
    void error(const QString &t, const QString &) override { son = t; }
    bool question(const QString &, const QString &, bool) override { return true; }
    Answer questionYesNoCancel(const QString &, const QString &) override { return Answer::Yes; }
    QString son;
};

void gerekli(bool tamam, const DemoPrompter &p, const QString &adim) {
    // The message is the step name plus the latest warning or error. It ends in an empty text when
    // the step failed without one.
    if (!tamam) throw DemoHatasi{adim + QStringLiteral(": ") + p.son};
}

// A new return of the active taxpayer for the period, saved.
void yeniBeyanname(declarations::Beyanname &beyanname, store::Dataset &baslik, const QDate &donem,
                   DemoPrompter &p) {
    gerekli(beyanname.yeniBeyanname(p), p, QStringLiteral("Yeni beyanname"));
    baslik.setValue(QStringLiteral("TIP"), QStringLiteral("Aylık"));
    // The month name is indexed from zero, so month 1 gives index 0.
    baslik.setValue(QStringLiteral("AY"), declarations::ayAdlari().value(donem.month() - 1));
    baslik.setValue(QStringLiteral("YIL"), donem.year());
    gerekli(beyanname.kaydet(p), p, QStringLiteral("Beyanname kaydı"));
}

}  // namespace

QStringList beyannameler(shell::TDMBS &dm, const AliasTablosu &aliaslar, const QDate &bugun) {
    DemoPrompter p;
    // The return period is the previous month; for example, a January date gives December of the
    // year before.
    const QDate donem = bugun.addMonths(-1);
    const QString donemAdi =
        declarations::ayAdlari().value(donem.month() - 1) + u' ' + QString::number(donem.year());
    dm.kullaniciyiAc(QStringLiteral("Admin"));
    store::Dataset &mukellefler = dm.registry.IBDSMukellef;
    if (!mukellefler.isActive()) mukellefler.open();
    if (!mukellefler.locate(QStringLiteral("KODU"), QStringLiteral("100")))
        throw DemoHatasi{QStringLiteral("Demo mükellefi 100 bulunamadı")};
    dm.aktifMukellefiAc(mukellefler.value(QStringLiteral("ID")));
    // The rules' clock always answers with bugun, so the dates follow the given day.
    const auto saat = [bugun] { return bugun; };
    shell::BeyannameVeriKumeleri &d = dm.declarations();
    QStringList satirlar;

    // The lambda captures its own copy of aliaslar, so it does not depend on the caller's object
    // staying alive.
    MuhasebeVerisi veri([aliaslar] { return aliaslar; });
    // The firm and year are the ones yukle wrote on taxpayer 100.
    gerekli(veri.ac(dm.registry.IBQMukellef.text(QStringLiteral("MUHASEBEFIRMA")),
                    dm.registry.IBQMukellef.text(QStringLiteral("MUHASEBEYIL")), p),
            p, QStringLiteral("Muhasebe verisi"));
    {
        // Each rules object lives only inside its block.
        declarations::Kdv1Rules kurallar(dm, p, saat);
        yeniBeyanname(kurallar.beyanname(), d.IBDSKDV1_Genel, donem, p);
        gerekli(MuhasebeDoldurma(dm, veri).kdv1Doldur(kurallar, p), p,
                QStringLiteral("KDV1 muhasebe aktarımı"));
        satirlar << QStringLiteral(
                        "KDV1 beyannamesi: mükellef 100, %1, muhasebeden dolduruldu (No: %2)")
                        .arg(donemAdi, d.IBDSKDV1_Genel.text(QStringLiteral("ID")));
    }
    {
        declarations::Kdv2Rules kurallar(dm, p, saat);
        yeniBeyanname(kurallar.beyanname(), d.IBDSKDV2_Genel, donem, p);
        // A fixed full-withholding row at rate 18 on a base of 1000, with a seller row whose 180
        // is 18% of that base.
        store::Dataset &tam = d.IBDSKDV2_Tevkiyat;
        tam.append();
        tam.setValue(QStringLiteral("ORAN"), 18);
        tam.setValue(QStringLiteral("MATRAH"), 1000.0);
        tam.post();
        store::Dataset &satici = d.IBDSKDV2_Mukellef;
        satici.append();
        const MuhasebeVerisi::HesapAdresi a = saticiAdresi();
        satici.setValue(QStringLiteral("SOYADI"), a.unvan);
        // The same address format as section 12 of the transfer, but without adres2, which is
        // empty here.
        satici.setValue(QStringLiteral("ADRESI"), a.adres1 + u' ' + a.ilce + u'/' + a.il);
        satici.setValue(QStringLiteral("VERGIKIMLIK"), a.vergiNo);
        satici.setValue(QStringLiteral("VRGTABIMATRAH"), 1000.0);
        satici.setValue(QStringLiteral("TUTAR"), 180.0);
        satici.post();
        gerekli(kurallar.beyanname().kaydet(p), p, QStringLiteral("KDV2 beyannamesi"));
        satirlar << QStringLiteral("KDV2 beyannamesi: mükellef 100, %1 (No: %2)")
                        .arg(donemAdi, d.IBDSKDV2_Genel.text(QStringLiteral("ID")));
    }
    // The declaration datasets are closed before the summary lines are returned.
    d.kapat();
    return satirlar;
}

}  // namespace accounting::demo
