/*
 * acVeyaHata opens a bookkeeping firm. It finds the root through the folder of the counter table
 * named by the alias table, and it checks that the firm code and the year are single folder names.
 * It then reads the chart of accounts and the mask from row 61 of paramalt. It stores these only
 * after every step has passed, and it closes first, so a throw leaves the object closed. ac wraps
 * it and turns ParadoxHatasi into a message for the user. hesapPlani reads the chart again when
 * the file has changed, while firmalar and hesapAdresi read their tables anew on each call.
 */
#include "accounting/MuhasebeVerisi.h"

#include <QDir>
#include <cmath>

#include "accounting/FormulHesabi.h"
#include "accounting/HesapTablosu.h"
#include "accounting/ParadoxReader.h"
#include "base/Prompter.h"

namespace accounting {

namespace {

// A name of one folder: not empty, not "." or "..", without a separator or a drive letter.
bool tekKlasorAdiMi(const QString &ad) {
    // For example, "2024" is accepted, while "", "..", "a/b", "a\b" and "C:" are refused. A null
    // character is refused as well.
    if (ad.isEmpty() || ad == u"." || ad == u"..") return false;
    for (const QChar c : ad)
        if (c == u'/' || c == u'\\' || c == u':' || c.isNull()) return false;
    return true;
}

}  // namespace

// For example, "20232024" has 8 characters, which gives 2 years, "2023" and "2024". Eleven
// characters give 2.75, which rounds to 3, and the third piece is the last three characters,
// because mid returns a shorter final piece.
QStringList firmaYillari(const QString &yil) {
    // Rounded to the nearest whole number, ties to even (2.5 groups give 2).
    const int n = static_cast<int>(std::nearbyint(yil.size() / 4.0));
    QStringList v;
    for (int i = 0; i < n; ++i)
        v.append(yil.mid(i * 4, 4));
    return v;
}

MuhasebeVerisi::MuhasebeVerisi(std::function<AliasTablosu()> aliaslar)
    : aliaslar_(std::move(aliaslar)) {}

MuhasebeVerisi::~MuhasebeVerisi() = default;

QString MuhasebeVerisi::ayarHatasiMesaji() {
    return QStringLiteral("Lütfen Muhasebe Entegrasyonu Ayarlarınızı Kontrol Ediniz..!");
}

// A blank firm code closes the tables without a message. Only ParadoxHatasi is caught; any other
// exception goes on to the caller.
bool MuhasebeVerisi::ac(const QString &firma, const QString &yil, shell::Prompter &prompter) {
    if (firma.trimmed().isEmpty()) {
        kapat();
        return false;
    }
    try {
        acVeyaHata(firma, yil);
        return true;
    } catch (const ParadoxHatasi &) {
        prompter.error(ayarHatasiMesaji(), shell::Prompter::defaultCaption());
        return false;
    }
}

void MuhasebeVerisi::acVeyaHata(const QString &firma, const QString &yil) {
    // Closing first means no table of the previous taxpayer stays open, whichever step below
    // throws.
    kapat();
    // The blank check is repeated because acVeyaHata can be called directly, without ac.
    if (firma.trimmed().isEmpty()) throw ParadoxHatasi(ayarHatasiMesaji());
    const AliasTablosu a = aliaslar_();
    // The counter table makes the data source's folder known; the root is cut from it.
    const QString muh001 = a.klasor(AliasTablosu::muh001());
    const QString sayac = ParadoxReader::tabloDosyasi(muh001, QStringLiteral("SAYACLAR.db"));
    if (sayac.isEmpty())
        throw ParadoxHatasi(QStringLiteral("%1 klasöründe SAYACLAR.db bulunamadı: %2")
                                .arg(AliasTablosu::muh001(), QDir::toNativeSeparators(muh001)));
    { ParadoxReader sayaclar(sayac); }
    const QString kok = AliasTablosu::kokKlasoru(muh001);
    if (kok.isEmpty())
        throw ParadoxHatasi(QStringLiteral("Muhasebe kök klasörü bulunamadı: %1")
                                .arg(QDir::toNativeSeparators(muh001)));
    // The firm code and the year name one folder each under the root; a value that would lead
    // elsewhere (a separator, "..") is refused, not followed.
    for (const QString &ad : {firma.trimmed(), yil.trimmed()}) {
        if (!tekKlasorAdiMi(ad))
            throw ParadoxHatasi(
                QStringLiteral("Muhasebe firma kodu veya yılı bir klasör adı değil: \"%1\"")
                    .arg(ad));
    }
    const QString firmaK = altKlasor(kok, firma.trimmed());
    const QString yilK = altKlasor(firmaK, yil.trimmed());
    const QString hesap = ParadoxReader::tabloDosyasi(yilK, QStringLiteral("Hesap.DB"));
    if (hesap.isEmpty())
        throw ParadoxHatasi(
            QStringLiteral("Hesap planı bulunamadı: %1").arg(QDir::toNativeSeparators(yilK)));
    // The chart is held in a local and only stored at the end, so a missing paramalt throws
    // without leaving a chart behind.
    auto plan = HesapTablosu::oku(hesap);

    const QString paramalt = ParadoxReader::tabloDosyasi(firmaK, QStringLiteral("paramalt"));
    if (paramalt.isEmpty())
        throw ParadoxHatasi(QStringLiteral("Firma parametreleri bulunamadı: %1")
                                .arg(QDir::toNativeSeparators(firmaK)));
    QString maske;
    {
        ParadoxReader p(paramalt);
        const int ulas = p.gerekliAlan(u"Ulas");
        const int deger = p.gerekliAlan(u"Deger1");
        // The first row whose Ulas is 61 gives the mask. Without such a row maske stays empty and
        // hesapKodu returns account numbers unchanged.
        while (p.sonraki()) {
            if (p.tamSayi(ulas) == 61 && !p.bosMu(ulas)) {
                maske = p.metin(deger);
                break;
            }
        }
    }
    // The state is changed only here, after every read has passed.
    firma_ = firma.trimmed();
    yil_ = yil.trimmed();
    kok_ = kok;
    maske_ = maske;
    plan_ = std::move(plan);
}

void MuhasebeVerisi::kapat() {
    plan_.reset();
    firma_.clear();
    yil_.clear();
    kok_.clear();
    maske_.clear();
}

// The folder is empty while closed, since kapat clears kok_.
QString MuhasebeVerisi::firmaKlasoru() const {
    return kok_.isEmpty() ? QString() : altKlasor(kok_, firma_);
}

QString MuhasebeVerisi::yilKlasoru() const {
    return kok_.isEmpty() ? QString() : altKlasor(firmaKlasoru(), yil_);
}

// The chart is replaced when guncelMi reports a change. Callers still holding the old pointer keep
// the old chart. If the new read throws, plan_ keeps the chart it had.
std::shared_ptr<const HesapTablosu> MuhasebeVerisi::hesapPlani() {
    if (!plan_) throw ParadoxHatasi(ayarHatasiMesaji());
    if (!plan_->guncelMi()) plan_ = HesapTablosu::oku(plan_->dosya());
    return plan_;
}

QString MuhasebeVerisi::hesapKodu(const QString &hesapNo) const {
    return maske_.isEmpty() ? hesapNo : HesapKoduMaskele(maske_, hesapNo);
}

// This works whether or not a firm is open and reads the muhRoot alias on each call. Only Adi is
// required; a missing optional column gets -1 from alanNo, and metin returns an empty text for it.
QVector<MuhasebeFirmasi> MuhasebeVerisi::firmalar() const {
    const QString klasor = aliaslar_().klasor(AliasTablosu::muhRoot());
    const QString dosya = ParadoxReader::tabloDosyasi(klasor, QStringLiteral("FIRMA.DB"));
    if (dosya.isEmpty())
        throw ParadoxHatasi(QStringLiteral("Firma listesi (FIRMA.DB) bulunamadı: %1")
                                .arg(QDir::toNativeSeparators(klasor)));
    ParadoxReader r(dosya);
    const int adi = r.gerekliAlan(u"Adi");
    const auto alan = [&r](const char16_t *ad) { return r.alanNo(QStringView(ad)); };
    const int yil = alan(u"Yil"), unvan = alan(u"Unvan"), cadde = alan(u"Cadde"),
              sokak = alan(u"Sokak"), kapi = alan(u"Kapi"), daire = alan(u"Daire"),
              ilce = alan(u"Ilce"), sehir = alan(u"Sehir"), ulke = alan(u"Ulke"),
              posta = alan(u"PostaKodu"), vergi = alan(u"VergiNo"), ssk = alan(u"SskNo"),
              tc = alan(u"TCKimlik");
    QVector<MuhasebeFirmasi> v;
    while (r.sonraki()) {
        MuhasebeFirmasi f;
        f.kod = r.metin(adi);
        f.yillar = r.metin(yil);
        f.unvan = r.metin(unvan);
        f.cadde = r.metin(cadde);
        f.sokak = r.metin(sokak);
        f.kapi = r.metin(kapi);
        f.daire = r.metin(daire);
        f.ilce = r.metin(ilce);
        f.sehir = r.metin(sehir);
        f.ulke = r.metin(ulke);
        f.postaKodu = r.metin(posta);
        f.vergiNo = r.metin(vergi);
        f.sskNo = r.metin(ssk);
        f.tcKimlik = r.metin(tc);
        v.append(f);
    }
    // stable_sort keeps the file's order among equal codes. QString's < compares UTF-16 code
    // units, so the order is case-sensitive.
    std::stable_sort(v.begin(), v.end(), [](const MuhasebeFirmasi &x, const MuhasebeFirmasi &y) {
        return x.kod < y.kod;
    });
    return v;
}

// While closed, yilKlasoru is empty, so no file is found and the address comes back empty. The
// first row whose number matches exactly, without trimming or case folding, wins.
MuhasebeVerisi::HesapAdresi MuhasebeVerisi::hesapAdresi(const QString &hesapNo) const {
    HesapAdresi h;
    const QString dosya = ParadoxReader::tabloDosyasi(yilKlasoru(), QStringLiteral("HesapAdres"));
    if (dosya.isEmpty()) return h;
    ParadoxReader r(dosya);
    const int no = r.gerekliAlan(u"Hesap_no");
    const auto alan = [&r](const char16_t *ad) { return r.alanNo(QStringView(ad)); };
    const int unvan = alan(u"Unvan"), a1 = alan(u"Adres1"), a2 = alan(u"Adres2"),
              ilce = alan(u"Ilce"), il = alan(u"Il"), ulke = alan(u"Ulke"),
              vergi = alan(u"VergiNo"), tc = alan(u"TCKimlikNo");
    while (r.sonraki()) {
        if (r.metin(no) != hesapNo) continue;
        h.unvan = r.metin(unvan);
        h.adres1 = r.metin(a1);
        h.adres2 = r.metin(a2);
        h.ilce = r.metin(ilce);
        h.il = r.metin(il);
        h.ulke = r.metin(ulke);
        h.vergiNo = r.metin(vergi);
        h.tcKimlikNo = r.metin(tc);
        break;
    }
    return h;
}

}  // namespace accounting
