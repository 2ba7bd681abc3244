/*
 * Builds the KDV1 body of one loaded declaration. Each of the fourteen lists named by tablo is
 * read from ListeliGovde in stored order, copied and sorted by ID for display, and written as a
 * section only when it has rows. The header record b supplies the fixed totals written between the
 * sections. Section totals are summed over the unsorted stored rows, and the withholding section
 * is also ordered by rate. The five annex lists share one <ekler> container, which is written only
 * when at least one of them has rows.
 */
#include "efile/Kdv1Xml.h"

#include <algorithm>

namespace efile {

namespace {

// Rows in the order they were entered (by ID), as the lists show them.
QVector<Kayit> girisSirasiyla(QVector<Kayit> satirlar) {
    // The vector arrives by value, so the caller's rows are not reordered. A stable sort keeps
    // rows with equal IDs in their stored order.
    std::stable_sort(satirlar.begin(), satirlar.end(), [](const Kayit &a, const Kayit &b) {
        return a.tamsayi(QStringLiteral("ID")) < b.tamsayi(QStringLiteral("ID"));
    });
    return satirlar;
}

// Rows ordered by the rate as the withholding list shows them: empty rates first, equal rates
// in the order they were entered.
QVector<Kayit> oranSirasiyla(QVector<Kayit> satirlar) {
    std::stable_sort(satirlar.begin(), satirlar.end(), [](const Kayit &a, const Kayit &b) {
        const QVariant x = a.deger(QStringLiteral("KDVORAN")),
                       y = b.deger(QStringLiteral("KDVORAN"));
        // When either rate is null, a comes first only if a is null and b is not; two nulls
        // compare equal and keep their order. Example: rates 18, null, 8 in ID order become null,
        // 8, 18.
        if (x.isNull() || y.isNull()) return x.isNull() && !y.isNull();
        // Two non-null rates are compared as 64-bit integers. Equal rates keep their incoming
        // order, which govde has already made the ID order.
        return x.toLongLong() < y.toLongLong();
    });
    return satirlar;
}

// Every list, its rows in the order they were stored.
QVector<ListeliGovde::ListeTanimi> listeler() {
    QVector<ListeliGovde::ListeTanimi> l;
    // There is one ListeTanimi per Liste value, in enum order, so a list's index in ListeliGovde
    // equals its enum value. No ordering columns are given, so rows are read in stored order.
    for (int i = 0; i < Kdv1Xml::ListeSayisi; ++i)
        l.append({Kdv1Xml::tablo(static_cast<Kdv1Xml::Liste>(i))});
    return l;
}

}  // namespace

const char *Kdv1Xml::tablo(Liste liste) {
    // This table is indexed by Liste, so its order must match the enum, and liste must be below
    // ListeSayisi.
    static const char *const tablolar[ListeSayisi] = {
        "KDV1_TEVKIFAT",       "KDV1_KISMITEVKIFAT", "KDV1_DIGERISLEMLER", "KDV1_INDIRIMLER",
        "KDV1_INDIRILECEKKDV", "KDV1_IHRAC",         "KDV1_KISMIISTISNA",  "KDV1_TAMISTISNA",
        "KDV1_DIGERISTISNA",   "KDV1_EKSATIS",       "KDV1_EKIADE",        "KDV1_EKINDIRILECEK",
        "KDV1_EKKANUN",        "KDV1_EK_HAVA"};
    return tablolar[liste];
}

// KDV1_GENEL is the header table; the fourteen list tables follow in enum order.
Kdv1Xml::Kdv1Xml() : ListeliGovde("KDV1_GENEL", listeler()) {}

void Kdv1Xml::govde(XmlMetni &xml, const Kayit &b, int id) const {
    const Yaz y{xml};
    // Sections list the rows as the windows do; totals add them up as the database's SUM does,
    // in the order they are stored.
    auto liste = [&](Liste l) { return girisSirasiyla(satirlar(l, id)); };
    // toplami sums the unsorted stored rows, so the sum adds them in the same order as the
    // database's SUM.
    auto toplami = [&](Liste l, const char *sutun) {
        return toplam(satirlar(l, id), Yaz::s(sutun));
    };

    y.ac("ozel");

    // Every section below follows one pattern: the container, one element per row, then usually a
    // total. Nothing is written, not even an empty container, when the list has no rows.
    if (const auto &satir = liste(Tevkifat); !satir.isEmpty()) {
        y.ac("tevkifatUygulanmayanlar");
        // The rows are already in ID order, and the stable rate sort keeps that order within each
        // rate.
        for (const Kayit &k : oranSirasiyla(satir)) {
            y.ac("tevkifatUygulanmayan");
            y.tutar("matrah", k, "MATRAH");
            y.tamsayi("oran", k, "KDVORAN");
            y.tutar("vergi", k, "VERGI");
            y.kapa("tevkifatUygulanmayan");
        }
        y.kapa("tevkifatUygulanmayanlar");
        y.tutar("vergiToplami", toplami(Tevkifat, "VERGI"));
    }

    // Partial withholding rows stay in ID order only. The withholding ratio is written as the
    // stored text.
    if (const auto &satir = liste(KismiTevkifat); !satir.isEmpty()) {
        y.ac("kismiTevkifatUygulananlar");
        for (const Kayit &k : satir) {
            y.ac("kismiTevkifatUygulanan");
            y.tutar("matrah", k, "MATRAH");
            y.tamsayi("oran", k, "KDVORAN");
            y.metin("tevkifatOrani", k, "TEVKIFATORAN");
            y.tutar("vergi", k, "VERGI");
            y.kapa("kismiTevkifatUygulanan");
        }
        y.kapa("kismiTevkifatUygulananlar");
        y.tutar("kismiVergiToplami", toplami(KismiTevkifat, "VERGI"));
    }

    if (const auto &satir = liste(DigerIslemler); !satir.isEmpty()) {
        y.ac("digerIslemler");
        for (const Kayit &k : satir) {
            y.ac("digerIslem");
            y.tamsayi("islemTuru", k, "ISLEMKODU");
            y.tutar("matrah", k, "MATRAH");
            y.korumali("vergi", k, "VERGI");
            y.kapa("digerIslem");
        }
        y.kapa("digerIslemler");
        y.tutar("digerVergiToplami", toplami(DigerIslemler, "VERGI"));
    }

    // These header totals sit between the withholding and deduction sections and are written
    // whether or not any list has rows.
    y.korumali("toplamMatrah", b, "TOPLAMMATRAH");
    y.korumali("hesaplananKDV", b, "HESAPLANANKDV");
    y.istegeBagli("ilaveEdilecekKDV", b, "ILAVEEDILECEKKDV");
    y.korumali("toplamKDV", b, "TOPLAMKDV");

    // Deductions of no amount are left out; the container and the total (over every row) stay.
    if (const auto &satir = liste(Indirimler); !satir.isEmpty()) {
        y.ac("indirimler");
        for (const Kayit &k : satir) {
            // A row whose VERGI is not above zero gets no element but still counts in the total
            // below. Example: VERGI 100, 0, 50 gives two indirim elements and a total over all
            // three rows. If every row is skipped, the empty indirimler container is still
            // written.
            if (!(k.sayi(QStringLiteral("VERGI")) > 0)) continue;
            y.ac("indirim");
            y.tamsayi("indirimTuru", k, "INDIRIMKODU");
            y.tutar("vergi", k, "VERGI");
            y.kapa("indirim");
        }
        y.kapa("indirimler");
        y.tutar("indirimlerToplami", toplami(Indirimler, "VERGI"));
    }

    if (const auto &satir = liste(IndirilecekKdv); !satir.isEmpty()) {
        y.ac("indirilecekKDVODler");
        for (const Kayit &k : satir) {
            y.ac("indirilecekKDVOD");
            y.tamsayi("oran", k, "KDVORAN");
            y.tutar("bedel", k, "BEDEL");
            y.tutar("KDVTutari", k, "KDVTUTARI");
            y.kapa("indirilecekKDVOD");
        }
        y.kapa("indirilecekKDVODler");
        // This total sums the KDVTUTARI column, not BEDEL.
        y.tutar("indirilecekKDVODToplamKDV", toplami(IndirilecekKdv, "KDVTUTARI"));
    }

    // The export-registered deliveries section has no total element of its own.
    if (const auto &satir = liste(Ihrac); !satir.isEmpty()) {
        y.ac("ihracKaydiylaTeslimler");
        for (const Kayit &k : satir) {
            y.ac("ihracKaydiylaTeslim");
            y.tutar("teslimBedeli", k, "TESLIMBEDEL");
            y.tamsayi("oran", k, "ORAN");
            y.tutar("hesaplananKDV", k, "HESAPLANANKDV");
            y.tutar("yuklenilenKDV", k, "YUKLENENKDV");
            y.kapa("ihracKaydiylaTeslim");
        }
        y.kapa("ihracKaydiylaTeslimler");
    }

    y.istegeBagli("tecilEdilebilirKDV", b, "IHRAC_TECILEDKDV");
    y.korumali("ihracGerceklesmeyenTecilEdilemeyenKDV", b, "IHRAC_TECEDILMEYENKDV");
    y.korumali("ihracVergiFark", b, "IHRAC_VERGIFARKI");

    // The partial exemption rows are kept outside the if-statement because the
    // istisnaKapsamiTeslimVeHizmet check below needs them.
    const auto &kismi = liste(KismiIstisna);
    if (!kismi.isEmpty()) {
        y.ac("kismiIstisnalar");
        for (const Kayit &k : kismi) {
            y.ac("kismiIstisna");
            y.tamsayi("kod", k, "KODU");
            y.tutar("teslimVeHizmetTutari", k, "HIZMETTUTARI");
            // A loaded amount above zero is formatted with kural::tutar; zero or a negative value
            // is written as the literal "0". Example: -5 gives "0".
            const double yuklenen = k.sayi(QStringLiteral("YUKLENENKDV"));
            xml.eleman(QStringLiteral("yuklenilenKDV"),
                       yuklenen > 0 ? kural::tutar(yuklenen) : QStringLiteral("0"));
            y.kapa("kismiIstisna");
        }
        y.kapa("kismiIstisnalar");
        // Both partial exemption totals are summed over the stored rows and written with korumali.
        y.korumali("toplamKismiTeslimVeHizmetTutari", toplami(KismiIstisna, "HIZMETTUTARI"));
        y.korumali("toplamKismiYuklenilenKDV", toplami(KismiIstisna, "YUKLENENKDV"));
    }

    // The full exemption rows are also kept for the shared check below.
    const auto &tam = liste(TamIstisna);
    if (!tam.isEmpty()) {
        y.ac("tamIstisnalar");
        for (const Kayit &k : tam) {
            y.ac("tamIstisna");
            y.tamsayi("islemTuru", k, "KODU");
            y.tutar("teslimVeHizmetTutari", k, "HIZMETTUTARI");
            y.korumali("yuklenilenKDV", k, "YUKLENENKDV");
            y.kapa("tamIstisna");
        }
        y.kapa("tamIstisnalar");
        y.tutar("toplamTamTeslimVeHizmetTutari", toplami(TamIstisna, "HIZMETTUTARI"));
        y.korumali("toplamTamYuklenilenKDV", toplami(TamIstisna, "YUKLENENKDV"));
    }

    // This header amount is written once when either exemption list has rows, and left out when
    // both are empty.
    if (!kismi.isEmpty() || !tam.isEmpty())
        y.tutar("istisnaKapsamiTeslimVeHizmet", b, "ISTISNA_HIZMETTUTARI");

    if (const auto &satir = liste(DigerIstisna); !satir.isEmpty()) {
        y.ac("digerIadeler");
        for (const Kayit &k : satir) {
            y.ac("digerIade");
            y.tamsayi("islemTuru", k, "KODU");
            // This list reads the column HIZMETTUTAR, spelled as it stands in its table.
            y.tutar("teslimVeHizmetTutari", k, "HIZMETTUTAR");
            y.tutar("iadeyeKonuOlanKDV", k, "IADEKDV");
            y.kapa("digerIade");
        }
        y.kapa("digerIadeler");
        y.tutar("toplamDigerTeslimVeHizmetTutari", toplami(DigerIstisna, "HIZMETTUTAR"));
        y.tutar("toplamDigerYuklenilenKDV", toplami(DigerIstisna, "IADEKDV"));
    }

    // The result totals and the monthly and cumulative amounts come from the header and are always
    // written.
    y.korumali("toplamIadeEdilebilirKDV", b, "ISTISNA_IADEKDV");
    y.korumali("tecilEdilecekKDV", b, "SONUC_TECILEDILECEKKDV");
    y.korumali("odenmesiGerekenKDV", b, "SONUC_ODENMESIGKDV");
    y.korumali("iadeEdilmesiGerekenKDV", b, "SONUC_IADEEDILMESIKDV");
    y.korumali("sonrakiDonemeDevredenKDV", b, "SONUC_DEVREDENKDV");
    y.istegeBagli("matrahaDahilOlmayanBedel", b, "SONUC_OLMAYANBEDEL");
    y.korumali("teslimVeHizmetleriTeskilEdenBedelAylik", b, "SONUC_AYLIK");
    y.korumali("teslimVeHizmetleriTeskilEdenBedelKumulatif", b, "SONUC_KUMULATIF");
    y.korumali("krediKarti", b, "SONUC_KREDIKARTI");

    // The check reads the raw lists, because only emptiness matters here, not order.
    const bool ekVar = !satirlar(EkSatis, id).isEmpty() || !satirlar(EkIade, id).isEmpty() ||
                       !satirlar(EkIndirilecek, id).isEmpty() || !satirlar(EkKanun, id).isEmpty() ||
                       !satirlar(EkHava, id).isEmpty();
    if (ekVar) {
        y.ac("ekler");

        // Sales invoices are listed without a total.
        if (const auto &satir = liste(EkSatis); !satir.isEmpty()) {
            y.ac("satisFaturalariListesi");
            for (const Kayit &k : satir) {
                y.ac("satisFaturasi");
                y.metin("gbTescilNo", k, "TESCILNO");
                y.tarih("faturaTarih", k, "TARIH");
                y.metin("faturaNo", k, "FATURANO");
                y.metin("malinAlicisi", k, "ALICI");
                y.metin("malinUlkesi", k, "ULKE");
                y.metin("malinCinsi", k, "CINSI");
                y.tutar("miktar", k, "MIKTAR");
                y.tutar("dovizTutari", k, "DOVIZTUTAR");
                y.kapa("satisFaturasi");
            }
            y.kapa("satisFaturalariListesi");
        }

        if (const auto &satir = liste(EkIade); !satir.isEmpty()) {
            y.ac("iadeHakkiDoguranIslemler");
            for (const Kayit &k : satir) {
                y.ac("iadeHakkiDoguranIslem");
                y.tamsayi("islemTuru", k, "ISTISNAKODU");
                y.tarih("faturaTarih", k, "TARIH");
                y.metin("faturaNo", k, "FATURANO");
                y.metin("saticiSoyadi", k, "SOYADI");
                y.metin("saticiAdi", k, "ADI");
                // The seller's two identity numbers are written with doluysaMetin; the other text
                // fields use metin.
                y.doluysaMetin("saticiTCKimlikNo", k, "TCKIMLIK");
                y.doluysaMetin("saticiVkno", k, "VERGIKIMLIKNO");
                y.metin("malVeHizmetCinsi", k, "CINSI");
                y.tutar("malVeHizmetMiktari", k, "MIKTAR");
                y.tutar("malVeHizmetTutari", k, "TUTAR");
                y.tutar("hesaplananKDV", k, "KDV");
                y.kapa("iadeHakkiDoguranIslem");
            }
            y.kapa("iadeHakkiDoguranIslemler");
        }

        if (const auto &satir = liste(EkIndirilecek); !satir.isEmpty()) {
            y.ac("indirilecekKDVListesi");
            for (const Kayit &k : satir) {
                y.ac("indirilecekKDV");
                y.tarih("faturaTarih", k, "TARIH");
                y.metin("faturaNo", k, "FATURANO");
                y.metin("saticiSoyadi", k, "SOYADI");
                y.metin("saticiAdi", k, "ADI");
                y.doluysaMetin("saticiTCKimlikNo", k, "TCKIMLIK");
                y.doluysaMetin("saticiVkno", k, "VERGINO");
                y.metin("malVeHizmetCinsi", k, "CINSI");
                y.tutar("malVeHizmetMiktari", k, "MIKTAR");
                y.tutar("malVeHizmetTutari", k, "TUTAR");
                y.tutar("hesaplananKDV", k, "KDV");
                y.kapa("indirilecekKDV");
            }
            // Unlike the sections above, this total is written inside its container, before the
            // closing tag. It sums the TUTAR column.
            y.tutar("indirilecekKDVToplami", toplami(EkIndirilecek, "TUTAR"));
            y.kapa("indirilecekKDVListesi");
        }

        // Each service row maps fourteen columns one to one, with no total.
        if (const auto &satir = liste(EkKanun); !satir.isEmpty()) {
            y.ac("yukleniciFirmayaYapilanHizmetler");
            for (const Kayit &k : satir) {
                y.ac("yukleniciFirmayaYapilanHizmet");
                y.metin("duzenleyenVergiNo", k, "GUVENLIKKODU");
                y.tarih("verilenTarih", k, "BELGETARIH");
                y.metin("verilenSayisi", k, "BELGESAYI");
                y.tarih("onaylananTarihi", k, "ONAYTARIH");
                y.metin("onaylananSayisi", k, "ONAYSAYI");
                y.metin("aliciUnvani", k, "UNVAN");
                y.metin("aliciVergiNo", k, "VERGINO");
                y.metin("hizmetSiraNo", k, "SIRANO");
                y.metin("hizmetCinsi", k, "CINSI");
                y.tamsayi("hizmetOlcuBirimi", k, "BIRIMIKODU");
                y.tutar("hizmetMiktari", k, "MIKTARI");
                y.tarih("faturaTarihi", k, "FATTARIH");
                y.metin("faturaNo", k, "FATNO");
                y.tutar("faturaBedeli", k, "FATBEDEL");
                y.kapa("yukleniciFirmayaYapilanHizmet");
            }
            y.kapa("yukleniciFirmayaYapilanHizmetler");
        }

        // Each row carries its own toplamPayTutari from TOPLAM; the section has no overall total.
        if (const auto &satir = liste(EkHava); !satir.isEmpty()) {
            y.ac("turkHavaKuvvetleriBildirimi");
            for (const Kayit &k : satir) {
                y.ac("turkHavaKuvvetleri");
                y.tamsayi("biletAdedi", k, "ADET");
                y.tutar("payTutari", k, "PAY");
                y.tutar("toplamPayTutari", k, "TOPLAM");
                y.kapa("turkHavaKuvvetleri");
            }
            y.kapa("turkHavaKuvvetleriBildirimi");
        }

        // The closing order mirrors the opening order, so every ac has a matching kapa.
        y.kapa("ekler");
    }
    // This closes <ozel>, which was opened at the start whatever the lists held.
    y.kapa("ozel");
}

}  // namespace efile
