/*
 * Each function writes one Paradox table: it builds a ParadoxWriter with a fixed list of columns
 * (name, type, length), adds one row per input item with ekle, and ends with kapat. Values are
 * matched to columns by position, so adding or moving a column means changing both the column list
 * and every ekle call in that function. Empty texts and zero monthly amounts are turned into null
 * QVariants so those cells are written as null. Identity fields and totals are passed through as
 * given.
 */
#include "accounting/MuhasebeTablolariWriter.h"

namespace accounting::muhasebetablolari {

namespace {

using T = ParadoxAlanTuru;
using A = ParadoxWriter::Alan;

// An empty text becomes a null QVariant, so the cell is written as null; any other text is passed
// through unchanged. For example, metin("") is null and metin("A") is "A".
QVariant metin(const QString &s) {
    return s.isEmpty() ? QVariant() : QVariant(s);
}

}  // namespace

// The account table has four identity columns, then 4 × 14 = 56 monthly number columns named by
// prefix plus month index (AyB0…AyB13, then AyA0…, AyGir0…, AyCik0…), then two totals: 62 columns
// in all. hesapYaz fills rows in exactly this order.
QVector<ParadoxWriter::Alan> hesapAlanlari() {
    QVector<A> v = {{QStringLiteral("Hesap_No"), T::Metin, 25},
                    {QStringLiteral("Root_Hesap"), T::Metin, 25},
                    {QStringLiteral("Hesap_Adi"), T::Metin, 50},
                    {QStringLiteral("Duzey"), T::Kisa, 0}};
    // The outer loop runs over the prefixes and the inner one over the months, so all 14 columns
    // of one prefix come before the next prefix.
    for (const char *onek : {"AyB", "AyA", "AyGir", "AyCik"})
        for (int m = 0; m < 14; ++m)
            v.append({QString::fromLatin1(onek) + QString::number(m), T::Sayi, 0});
    v.append({QStringLiteral("ToplamBorc"), T::Sayi, 0});
    v.append({QStringLiteral("ToplamAlacak"), T::Sayi, 0});
    return v;
}

// The code page is passed straight to the writer, and the header gives 1254 as its default.
void hesapYaz(const QString &dosya, const QVector<Hesap> &hesaplar, int kodSayfasi) {
    ParadoxWriter w(dosya, hesapAlanlari(), kodSayfasi);
    QVector<QVariant> r;
    for (const Hesap &h : hesaplar) {
        // r is reassigned for each account, so every row starts with exactly the four identity
        // values. The account number and the level are passed as given, not through metin.
        r = {h.no, metin(h.rootNo), metin(h.ad), h.duzey};
        // Debits fill AyB0…AyB13, and a zero month is written as null. For example, an account
        // whose only debit is borc[3] = 100 gets AyB3 = 100 and every other AyB cell null.
        for (int m = 0; m < 14; ++m)
            r.append(h.borc[m] == 0 ? QVariant() : QVariant(h.borc[m]));
        // Credits fill AyA0…AyA13, with the same rule that a zero month is written as null.
        for (int m = 0; m < 14; ++m)
            r.append(h.alacak[m] == 0 ? QVariant() : QVariant(h.alacak[m]));
        // The 28 AyGir and AyCik columns are always written as null.
        for (int m = 0; m < 28; ++m)
            r.append(QVariant());
        // The two totals are written as given, zero included, unlike the monthly cells.
        r.append(h.toplamBorc);
        r.append(h.toplamAlacak);
        w.ekle(r);
    }
    w.kapat();
}

// The firm code, the year text and the title are passed as given; the other fields go through
// metin. The 240-wide Yil column holds the years at four characters each, which firmaYillari
// splits back apart.
void firmaYaz(const QString &dosya, const QVector<MuhasebeFirmasi> &firmalar) {
    ParadoxWriter w(dosya, {{QStringLiteral("Adi"), T::Metin, 8},
                            {QStringLiteral("Yil"), T::Metin, 240},
                            {QStringLiteral("Unvan"), T::Metin, 80},
                            {QStringLiteral("Cadde"), T::Metin, 30},
                            {QStringLiteral("Sokak"), T::Metin, 30},
                            {QStringLiteral("Kapi"), T::Metin, 10},
                            {QStringLiteral("Daire"), T::Metin, 10},
                            {QStringLiteral("Ilce"), T::Metin, 20},
                            {QStringLiteral("Sehir"), T::Metin, 20},
                            {QStringLiteral("Ulke"), T::Metin, 20},
                            {QStringLiteral("PostaKodu"), T::Metin, 10},
                            {QStringLiteral("VergiNo"), T::Metin, 25},
                            {QStringLiteral("SskNo"), T::Metin, 25},
                            {QStringLiteral("TCKimlik"), T::Metin, 11}});
    for (const MuhasebeFirmasi &f : firmalar)
        w.ekle({f.kod, f.yillar, f.unvan, metin(f.cadde), metin(f.sokak), metin(f.kapi),
                metin(f.daire), metin(f.ilce), metin(f.sehir), metin(f.ulke), metin(f.postaKodu),
                metin(f.vergiNo), metin(f.sskNo), metin(f.tcKimlik)});
    w.kapat();
}

// The rows are keyed by Ulas: 60 holds "TL", 61 holds the mask and 62 holds "E".
// MuhasebeVerisi::acVeyaHata takes the mask from the Deger1 of row 61, so writing no row 61 gives
// a reader with an empty mask.
void paramaltYaz(const QString &dosya, const QString &maske) {
    ParadoxWriter w(
        dosya, {{QStringLiteral("Ulas"), T::Uzun, 0}, {QStringLiteral("Deger1"), T::Metin, 240}});
    w.ekle({60, QStringLiteral("TL")});
    if (!maske.isEmpty()) w.ekle({61, maske});
    w.ekle({62, QStringLiteral("E")});
    w.kapat();
}

// There is a single row with Ulas 1 and Sayac 1. acVeyaHata only needs SAYACLAR.db to be found and
// to open.
void sayaclarYaz(const QString &dosya) {
    ParadoxWriter w(dosya,
                    {{QStringLiteral("Ulas"), T::Uzun, 0}, {QStringLiteral("Sayac"), T::Uzun, 0}});
    w.ekle({1, 1});
    w.kapat();
}

void hesapAdresYaz(const QString &dosya, const QVector<MuhasebeVerisi::HesapAdresi> &adresler,
                   const QStringList &hesapNolari) {
    ParadoxWriter w(dosya, {{QStringLiteral("Hesap_no"), T::Metin, 25},
                            {QStringLiteral("Unvan"), T::Metin, 50},
                            {QStringLiteral("Adres1"), T::Metin, 30},
                            {QStringLiteral("Adres2"), T::Metin, 30},
                            {QStringLiteral("Ilce"), T::Metin, 20},
                            {QStringLiteral("Il"), T::Metin, 20},
                            {QStringLiteral("Ulke"), T::Metin, 20},
                            {QStringLiteral("VergiNo"), T::Metin, 15},
                            {QStringLiteral("TCKimlikNo"), T::Metin, 11}});
    // Address i is paired with account number i, and the loop stops at the shorter list. For
    // example, three addresses and two numbers give two rows; the third address is dropped.
    for (int i = 0; i < adresler.size() && i < hesapNolari.size(); ++i) {
        const MuhasebeVerisi::HesapAdresi &a = adresler[i];
        w.ekle({hesapNolari[i], metin(a.unvan), metin(a.adres1), metin(a.adres2), metin(a.ilce),
                metin(a.il), metin(a.ulke), metin(a.vergiNo), metin(a.tcKimlikNo)});
    }
    w.kapat();
}

void yiltopYaz(const QString &dosya, const QVector<IsletmeYili> &yillar) {
    ParadoxWriter w(dosya, {{QStringLiteral("Yil"), T::Metin, 4},
                            {QStringLiteral("Aciklama"), T::Metin, 50},
                            {QStringLiteral("Aktif"), T::Mantiksal, 0},
                            {QStringLiteral("AktifFirma"), T::Metin, 10}});
    for (const IsletmeYili &y : yillar)
        w.ekle({y.yil, metin(y.aciklama), y.aktif, metin(y.aktifFirma)});
    w.kapat();
}

void kartYaz(const QString &dosya, const QVector<IsletmeKarti> &kartlar) {
    ParadoxWriter w(dosya, {{QStringLiteral("Ulas"), T::Otomatik, 0},
                            {QStringLiteral("FirmaKodu"), T::Metin, 5},
                            {QStringLiteral("SoyAdi"), T::Metin, 30},
                            {QStringLiteral("Adi"), T::Metin, 30},
                            {QStringLiteral("Vergi_No"), T::Metin, 10},
                            {QStringLiteral("TCKimlikNo"), T::Metin, 11},
                            {QStringLiteral("Dogum_Tarihi"), T::Tarih, 0},
                            {QStringLiteral("Dogum_Yeri"), T::Metin, 15},
                            {QStringLiteral("Is_TelKodu"), T::Metin, 5},
                            {QStringLiteral("Is_Tel"), T::Metin, 15},
                            {QStringLiteral("Is_FaxKodu"), T::Metin, 5},
                            {QStringLiteral("Is_Fax"), T::Metin, 15},
                            {QStringLiteral("Ev_TelKodu"), T::Metin, 5},
                            {QStringLiteral("Cep_Kod"), T::Metin, 5},
                            {QStringLiteral("Cep_Tel"), T::Metin, 15},
                            {QStringLiteral("EMail"), T::Metin, 40},
                            {QStringLiteral("Is_Mahalle"), T::Metin, 30},
                            {QStringLiteral("Is_Cadde"), T::Metin, 30},
                            {QStringLiteral("Is_Sokak"), T::Metin, 30},
                            {QStringLiteral("Is_KapiNo"), T::Metin, 10},
                            {QStringLiteral("Is_DaireNo"), T::Metin, 10},
                            {QStringLiteral("Is_Pkodu"), T::Metin, 10},
                            {QStringLiteral("Is_Ilce"), T::Metin, 20},
                            {QStringLiteral("Is_Il"), T::Metin, 20}});
    // k.ulas is written explicitly into the Otomatik column. An invalid birth date becomes null.
    for (const IsletmeKarti &k : kartlar)
        w.ekle({k.ulas,
                metin(k.firmaKodu),
                metin(k.soyAdi),
                metin(k.adi),
                metin(k.vergiNo),
                metin(k.tcKimlikNo),
                k.dogumTarihi.isValid() ? QVariant(k.dogumTarihi) : QVariant(),
                metin(k.dogumYeri),
                metin(k.isTelKodu),
                metin(k.isTel),
                metin(k.isFaxKodu),
                metin(k.isFax),
                metin(k.evTelKodu),
                metin(k.cepKod),
                metin(k.cepTel),
                metin(k.email),
                metin(k.isMahalle),
                metin(k.isCadde),
                metin(k.isSokak),
                metin(k.isKapiNo),
                metin(k.isDaireNo),
                metin(k.isPkodu),
                metin(k.isIlce),
                metin(k.isIl)});
    w.kapat();
}

void gelirYaz(const QString &dosya, const QVector<IsletmeKaydi> &kayitlar) {
    ParadoxWriter w(dosya, {{QStringLiteral("Ulas"), T::Otomatik, 0},
                            {QStringLiteral("UlasKart"), T::Uzun, 0},
                            {QStringLiteral("Tarih"), T::Tarih, 0},
                            {QStringLiteral("Matrah1"), T::Sayi, 0},
                            {QStringLiteral("Matrah2"), T::Sayi, 0},
                            {QStringLiteral("KDV"), T::Sayi, 0},
                            {QStringLiteral("KdvOrani"), T::Sayi, 0},
                            {QStringLiteral("Iade"), T::Mantiksal, 0},
                            {QStringLiteral("OdemeTipi"), T::Metin, 1}});
    // Ulas is numbered 1, 2, 3… by the entry's position, not taken from the entry. The entry's
    // kart goes into UlasKart. The date and the amounts are written as given, zeros included.
    int ulas = 0;
    for (const IsletmeKaydi &k : kayitlar)
        w.ekle({++ulas, k.kart, k.tarih, k.matrah1, k.matrah2, k.kdv, k.oran, k.iade,
                metin(k.odemeTipi)});
    w.kapat();
}

void giderYaz(const QString &dosya, const QVector<IsletmeKaydi> &kayitlar) {
    ParadoxWriter w(dosya, {{QStringLiteral("Ulas"), T::Otomatik, 0},
                            {QStringLiteral("UlasKart"), T::Uzun, 0},
                            {QStringLiteral("Tarih"), T::Tarih, 0},
                            {QStringLiteral("KDV"), T::Sayi, 0},
                            {QStringLiteral("KdvOrani"), T::Sayi, 0},
                            {QStringLiteral("Iade"), T::Mantiksal, 0}});
    // Expense rows are numbered from 1 in the same way and carry no Matrah or OdemeTipi columns,
    // so those fields of the entry are ignored.
    int ulas = 0;
    for (const IsletmeKaydi &k : kayitlar)
        w.ekle({++ulas, k.kart, k.tarih, k.kdv, k.oran, k.iade});
    w.kapat();
}

}  // namespace accounting::muhasebetablolari
