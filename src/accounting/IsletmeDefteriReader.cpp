/*
 * Reads the business-ledger tables named by the alias table: the year list, the taxpayer cards,
 * and the income and expense lists. The last two are summed per VAT rate for one card and date
 * range. The alias table comes from a function called again on each read, so a changed setting
 * applies without a new reader. Each table is found by tabloDosyasi under its alias folder, and a
 * missing table raises ParadoxHatasi naming the table, the alias and the folder. toplamlar wraps
 * topla for callers with a Prompter and turns an unset card or a read error into a message and no
 * result.
 */
#include "accounting/IsletmeDefteriReader.h"

#include <QDir>
#include <cmath>
#include <map>

#include "accounting/ParadoxReader.h"
#include "base/Prompter.h"

namespace accounting {

namespace {

// An empty path from tabloDosyasi means the table was not found; the message names the folder in
// native separators.
QString tablo(const QString &klasor, const QString &ad, const QString &alias) {
    const QString d = ParadoxReader::tabloDosyasi(klasor, ad);
    if (d.isEmpty())
        throw ParadoxHatasi(QStringLiteral("İşletme defteri tablosu %1 bulunamadı (%2: %3)")
                                .arg(ad, alias, QDir::toNativeSeparators(klasor)));
    return d;
}

// A rate as a group key (a rate the file cannot give as a number counts as 0).
double oranAnahtari(double oran) {
    // NaN and infinities fall back to 0. Adding 0.0 turns -0.0 into 0.0, so a zero rate is
    // reported without a sign.
    return std::isfinite(oran) ? oran + 0.0 : 0.0;
}

// Sums are kept in long double and converted to double only once, when the result lists are built.
struct Toplam {
    long double matrah = 0, kdv = 0;
};

}  // namespace

// The function is stored, not called; each reading method calls it to get the current alias
// folders.
IsletmeDefteriReader::IsletmeDefteriReader(std::function<AliasTablosu()> aliaslar)
    : aliaslar_(std::move(aliaslar)) {}

QVector<IsletmeYili> IsletmeDefteriReader::yillar() const {
    const QString alias = AliasTablosu::islRoot();
    // Only Yil is required; Aciklama, Aktif and AktifFirma may be absent, and their column numbers
    // are passed to the readers as they are.
    ParadoxReader r(tablo(aliaslar_().klasor(alias), QStringLiteral("YILTOP.DB"), alias));
    const int yil = r.gerekliAlan(u"Yil");
    const int aciklama = r.alanNo(u"Aciklama");
    const int aktif = r.alanNo(u"Aktif");
    const int aktifFirma = r.alanNo(u"AktifFirma");
    QVector<IsletmeYili> v;
    while (r.sonraki())
        v.append({r.metin(yil), r.metin(aciklama), r.mantiksal(aktif), r.metin(aktifFirma)});
    return v;
}

QVector<IsletmeKarti> IsletmeDefteriReader::kartlar() const {
    const QString alias = AliasTablosu::isl001();
    ParadoxReader r(tablo(aliaslar_().klasor(alias), QStringLiteral("Kart.DB"), alias));
    const int ulas = r.gerekliAlan(u"Ulas");
    // Apart from Ulas, every card column is looked up with alanNo and may be absent; its number
    // goes to the readers unchanged.
    const auto a = [&r](const char16_t *ad) { return r.alanNo(QStringView(ad)); };
    const int firma = a(u"FirmaKodu"), soy = a(u"SoyAdi"), adi = a(u"Adi"), vergi = a(u"Vergi_No"),
              tc = a(u"TCKimlikNo"), dogumT = a(u"Dogum_Tarihi"), dogumY = a(u"Dogum_Yeri"),
              email = a(u"EMail"), isTelKodu = a(u"Is_TelKodu"), isTel = a(u"Is_Tel"),
              isFaxKodu = a(u"Is_FaxKodu"), isFax = a(u"Is_Fax"), evTelKodu = a(u"Ev_TelKodu"),
              cepKod = a(u"Cep_Kod"), cepTel = a(u"Cep_Tel"), mah = a(u"Is_Mahalle"),
              cad = a(u"Is_Cadde"), sok = a(u"Is_Sokak"), kapi = a(u"Is_KapiNo"),
              daire = a(u"Is_DaireNo"), pk = a(u"Is_Pkodu"), ilce = a(u"Is_Ilce"), il = a(u"Is_Il");
    QVector<IsletmeKarti> v;
    while (r.sonraki()) {
        IsletmeKarti k;
        k.ulas = static_cast<int>(r.tamSayi(ulas));
        k.firmaKodu = r.metin(firma);
        k.soyAdi = r.metin(soy);
        k.adi = r.metin(adi);
        k.vergiNo = r.metin(vergi);
        k.tcKimlikNo = r.metin(tc);
        k.dogumTarihi = r.tarih(dogumT);
        k.dogumYeri = r.metin(dogumY);
        k.email = r.metin(email);
        k.isTelKodu = r.metin(isTelKodu);
        k.isTel = r.metin(isTel);
        k.isFaxKodu = r.metin(isFaxKodu);
        k.isFax = r.metin(isFax);
        k.evTelKodu = r.metin(evTelKodu);
        k.cepKod = r.metin(cepKod);
        k.cepTel = r.metin(cepTel);
        k.isMahalle = r.metin(mah);
        k.isCadde = r.metin(cad);
        k.isSokak = r.metin(sok);
        k.isKapiNo = r.metin(kapi);
        k.isDaireNo = r.metin(daire);
        k.isPkodu = r.metin(pk);
        k.isIlce = r.metin(ilce);
        k.isIl = r.metin(il);
        v.append(k);
    }
    return v;
}

declarations::IsletmeToplamlari IsletmeDefteriReader::topla(int kartId, const QDate &ilk,
                                                            const QDate &son) const {
    const QString alias = AliasTablosu::isl001();
    const QString klasor = aliaslar_().klasor(alias);
    // Both lists are found before either is read: a missing one reads nothing.
    ParadoxReader gelir(tablo(klasor, QStringLiteral("Gelir"), alias));
    ParadoxReader gider(tablo(klasor, QStringLiteral("Gider"), alias));

    const auto uygun = [&](const ParadoxReader &r, int kart, int tarih, int iade) {
        // A row counts only when its card field is set and equals kartId, its date is valid and
        // within ilk to son (both ends included), and it is not marked as a return.
        if (r.bosMu(kart) || r.tamSayi(kart) != kartId) return false;
        const QDate t = r.tarih(tarih);
        if (!t.isValid() || t < ilk || t > son) return false;
        return !r.mantiksal(iade);
    };

    // std::map keeps the rates in ascending order, so rates seen as 18, 1, 8 come out as 1, 8, 18.
    std::map<double, Toplam> gelirler, giderler;
    long double krediMatrah = 0, krediKdv = 0;
    {
        const int kart = gelir.gerekliAlan(u"UlasKart"), tarih = gelir.gerekliAlan(u"Tarih"),
                  m1 = gelir.gerekliAlan(u"Matrah1"), m2 = gelir.gerekliAlan(u"Matrah2"),
                  kdv = gelir.gerekliAlan(u"KDV"), oran = gelir.gerekliAlan(u"KdvOrani"),
                  iade = gelir.gerekliAlan(u"Iade"), odeme = gelir.gerekliAlan(u"OdemeTipi");
        while (gelir.sonraki()) {
            if (!uygun(gelir, kart, tarih, iade)) continue;
            // An income row's base is Matrah1 plus Matrah2, added in long double before it joins
            // its rate group.
            const long double matrah =
                static_cast<long double>(gelir.sayi(m1)) + static_cast<long double>(gelir.sayi(m2));
            Toplam &t = gelirler[oranAnahtari(gelir.sayi(oran))];
            t.matrah += matrah;
            t.kdv += gelir.sayi(kdv);
            // Card-paid rows (OdemeTipi "B" after trimming) are also counted in their rate group;
            // the credit-card totals are a subset of the income totals, not a separate share.
            if (gelir.metin(odeme).trimmed() == u"B") {
                krediMatrah += matrah;
                krediKdv += gelir.sayi(kdv);
            }
        }
    }
    {
        const int kart = gider.gerekliAlan(u"UlasKart"), tarih = gider.gerekliAlan(u"Tarih"),
                  kdv = gider.gerekliAlan(u"KDV"), oran = gider.gerekliAlan(u"KdvOrani"),
                  iade = gider.gerekliAlan(u"Iade");
        while (gider.sonraki()) {
            if (!uygun(gider, kart, tarih, iade)) continue;
            // For expenses only the VAT is summed per rate; the base is written as 0.0 when the
            // list is built.
            giderler[oranAnahtari(gider.sayi(oran))].kdv += gider.sayi(kdv);
        }
    }
    declarations::IsletmeToplamlari s;
    for (const auto &[oran, t] : gelirler)
        s.gelirler.append({oran, static_cast<double>(t.matrah), static_cast<double>(t.kdv)});
    for (const auto &[oran, t] : giderler)
        s.giderler.append({oran, 0.0, static_cast<double>(t.kdv)});
    s.krediKartiMatrah = static_cast<double>(krediMatrah);
    s.krediKartiKdv = static_cast<double>(krediKdv);
    return s;
}

// The caller gets either the totals or nullopt after the user has been told why; an error never
// reaches the caller as an exception from here.
std::optional<declarations::IsletmeToplamlari> IsletmeDefteriReader::toplamlar(
    int kartId, const QDate &ilk, const QDate &son, shell::Prompter &prompter) {
    const auto hata = [&prompter](const QString &neden) {
        prompter.error(neden + QStringLiteral("\n\n") +
                           QStringLiteral("Lütfen İşletme Entegrasyonu Ayarlarınızı Kontrol "
                                          "Ediniz..!"),
                       shell::Prompter::defaultCaption());
    };
    // A taxpayer bound to no card (the card identities start at 1) has no entries to sum: told,
    // rather than an empty fill reported as done.
    if (kartId <= 0) {
        hata(QStringLiteral("Mükellefin İşletme Defteri Kartı Seçilmemiş..!"));
        return std::nullopt;
    }
    // Only ParadoxHatasi is caught; any other exception passes through to the caller.
    try {
        return topla(kartId, ilk, son);
    } catch (const ParadoxHatasi &e) {
        hata(e.mesaj());
        return std::nullopt;
    }
}

}  // namespace accounting
