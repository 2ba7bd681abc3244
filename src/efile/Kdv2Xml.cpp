/*
 * Writes the KDV2 body of one loaded declaration, checking it first. denetle scans the partial
 * withholding ratios and the sellers' identity numbers and throws XmlHatasi at the first bad row,
 * before any tag is written. The three lists arrive already sorted by the orderings given to the
 * constructor. Base amounts are written as whole numbers through tamTutar.
 */
#include "efile/Kdv2Xml.h"

#include "base/Numbers.h"

namespace efile {

namespace {

// Returns true only for exactly hane ASCII digits. Example: "1234567890" with hane 10 passes,
// "123456789" and "12345678 0" fail.
bool hanesi(const QString &deger, int hane) {
    if (deger.size() != hane) return false;
    for (const QChar c : deger)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// Joins surname and name with a blank; trimmed drops the blank when either part is empty.
QString satici(const Kayit &k) {
    return (k.metin(QStringLiteral("SOYADI")) + u' ' + k.metin(QStringLiteral("ADI"))).trimmed();
}

// The rows the administration could not read are refused before anything is written.
void denetle(const QVector<Kayit> &kismi, const QVector<Kayit> &mukellefler) {
    for (const Kayit &k : kismi) {
        // An empty ratio is allowed. Any other text must be accepted by base::parseFraction, and
        // the message quotes the trimmed text.
        const QString oran = k.metin(QStringLiteral("TEVKIYATORAN")).trimmed();
        if (!oran.isEmpty() && !base::parseFraction(oran))
            throw XmlHatasi(
                QStringLiteral("Kısmi Tevkifat Uygulanan İşlemlerdeki \"%1\" Tevkifat Oranı "
                               "Geçerli Değil..! Tevkifat Oranı 9/10 Gibi Bir Kesir Olarak "
                               "Girilmelidir..! XML Dosyası Oluşturulmadı..!")
                    .arg(oran));
    }
    for (const Kayit &k : mukellefler) {
        const QString tc = k.metin(QStringLiteral("TCKIMLIK")).trimmed();
        const QString vergi = k.metin(QStringLiteral("VERGIKIMLIK")).trimmed();
        // An empty number is not checked. The T.C. number is checked before the tax number, so a
        // row with both wrong reports the T.C. number.
        if (!tc.isEmpty() && !hanesi(tc, 11))
            throw XmlHatasi(
                QStringLiteral("Kesinti Yapılan Mükelleflerdeki \"%1\" İçin T.C. Kimlik "
                               "Numarası 11 Haneli Olmalıdır (%2)..! XML Dosyası "
                               "Oluşturulmadı..!")
                    .arg(satici(k), tc));
        if (!vergi.isEmpty() && !hanesi(vergi, 10))
            throw XmlHatasi(QStringLiteral("Kesinti Yapılan Mükelleflerdeki \"%1\" İçin Vergi "
                                           "Kimlik Numarası 10 Haneli Olmalıdır (%2)..! XML "
                                           "Dosyası Oluşturulmadı..!")
                                .arg(satici(k), vergi));
    }
}

}  // namespace

// The value is taken in hundredths, rounded on its magnitude and given its sign back.
QString Kdv2Xml::tamTutar(double deger) {
    const qint64 k = kural::kurus(deger);
    const qint64 m = k < 0 ? -k : k;
    // Adding 50 before dividing by 100 rounds half away from zero. Example: k = 123450 gives 1235,
    // and k = -250 gives m = 250, lira 3 and "-3".
    const qint64 lira = (m + 50) / 100;
    // The sign is added only when the rounded value is non-zero, so k = -40 gives "0", not "-0".
    return (k < 0 && lira != 0 ? QStringLiteral("-") : QString()) + QString::number(lira);
}

// The lists in the order of the enum, each as the entry form's grid lists its rows.
Kdv2Xml::Kdv2Xml()
    : ListeliGovde("KDV2_GENEL", {{"KDV2_TEVKIYAT", "ORAN, ID"},
                                  {"KDV2_KISMITEVKIYAT", "KDVORAN, ID"},
                                  {"KDV2_MUKELLEFLER", "SOYADI, ADI, ID"}}) {}

void Kdv2Xml::govde(XmlMetni &xml, const Kayit &b, int id) const {
    const Yaz y{xml};
    const QVector<Kayit> &tam = satirlar(Tevkifat, id);
    const QVector<Kayit> &kismi = satirlar(KismiTevkifat, id);
    const QVector<Kayit> &mukellefler = satirlar(Mukellefler, id);
    // Checking comes before <ozel> is opened, so a refused declaration leaves nothing in xml.
    denetle(kismi, mukellefler);
    auto sayi = [](const Kayit &k, const char *sutun) { return k.sayi(Yaz::s(sutun)); };

    y.ac("ozel");
    if (!tam.isEmpty()) {
        y.ac("tevkifatUygulanmayanlar");
        for (const Kayit &k : tam) {
            y.ac("tevkifatUygulanmayan");
            // The full withholding base goes through tamTutar rather than y.tutar, so it carries
            // no decimals.
            xml.eleman(QStringLiteral("matrah"), tamTutar(sayi(k, "MATRAH")));
            y.tamsayi("oran", k, "ORAN");
            y.tutar("vergi", k, "VERGI");
            y.kapa("tevkifatUygulanmayan");
        }
        y.kapa("tevkifatUygulanmayanlar");
    }
    if (!kismi.isEmpty()) {
        y.ac("tevkifatUygulananlar");
        for (const Kayit &k : kismi) {
            y.ac("tevkifatUygulanan");
            // The partial withholding base uses the variant with one trailing blank.
            xml.eleman(QStringLiteral("matrah"), bosluklaTamTutar(sayi(k, "MATRAH")));
            y.tamsayi("oran", k, "KDVORAN");
            y.metin("tevkifatOrani", k, "TEVKIYATORAN");
            y.tutar("vergi", k, "VERGI");
            y.kapa("tevkifatUygulanan");
        }
        y.kapa("tevkifatUygulananlar");
    }
    if (!mukellefler.isEmpty()) {
        y.ac("kesintiler");
        for (const Kayit &k : mukellefler) {
            y.ac("kesinti");
            y.metin("soyadi", k, "SOYADI");
            y.metin("adi", k, "ADI");
            y.doluysaMetin("tcKimlikNo", k, "TCKIMLIK");
            y.doluysaMetin("vergiNo", k, "VERGIKIMLIK");
            // Both seller amounts are written through tamTutar when above zero, and as "0"
            // otherwise. Example: -12.3 gives "0".
            for (const auto &[etiket, sutun] :
                 {std::pair{"vergiyeTabiMatrah", "VRGTABIMATRAH"}, std::pair{"tutar", "TUTAR"}}) {
                const double d = sayi(k, sutun);
                xml.eleman(Yaz::s(etiket), d > 0 ? tamTutar(d) : QStringLiteral("0"));
            }
            y.kapa("kesinti");
        }
        y.kapa("kesintiler");
    }
    // The header totals close the body after the lists and are written even when every list is
    // empty.
    y.korumali("toplamMatrah", b, "KDVMATRAHI");
    y.korumali("hesaplanan", b, "TEVKIFKDV");
    y.istegeBagli("fazlaVeYersizHesaplanan", b, "ILAVEKDV");
    y.korumali("odenmesiGereken", b, "ODENMESIKDV");
    y.kapa("ozel");
}

}  // namespace efile
