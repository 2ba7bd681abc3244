/*
 * Finds a kind's child tables by dataset or by table name. It also supplies the fixed texts, cell
 * colours, month, quarter and period-type lists that the list windows and entry forms share. The
 * lists are static and built on first use.
 */
#include "declarations/common/BeyannameTuru.h"

namespace declarations {

// Matches by address, so only the same Dataset object that is registered in cocuklar is found. The
// first match in cocuklar wins.
const CocukTablo *BeyannameTuru::cocuk(const store::Dataset &ds) const {
    for (const CocukTablo &c : cocuklar)
        if (c.veriKumesi == &ds) return &c;
    return nullptr;
}

// Table names compare without regard to case, so "kdv1_tevkifat" finds "KDV1_TEVKIFAT".
const CocukTablo *BeyannameTuru::cocuk(const QString &tablo) const {
    for (const CocukTablo &c : cocuklar)
        if (c.tablo.compare(tablo, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

QVector<ListeSutunu> listeSutunlari(const BeyannameTuru &tur) {
    // Quarter kinds put DONEM/"Dönem" in the third column, where monthly kinds put AY/"Ay". The
    // other six columns are the same for both.
    const bool ceyrek = tur.donemSekli == DonemSekli::Ceyrek;
    return {{QStringLiteral("TIP"), QStringLiteral("Dönem Tipi")},
            {QStringLiteral("YIL"), QStringLiteral("Yıl")},
            {ceyrek ? QStringLiteral("DONEM") : QStringLiteral("AY"),
             ceyrek ? QStringLiteral("Dönem") : QStringLiteral("Ay")},
            {QStringLiteral("VERGIDAIRESI"), QStringLiteral("Vergi Dairesi")},
            {QStringLiteral("DEGISIKLIKTAR"), QStringLiteral("Değişiklik Tarihi")},
            {QStringLiteral("DEGISIKLIKKULLANICI"), QStringLiteral("Değişiklik Yapan Kullanıcı")},
            {QStringLiteral("ONAY"), QStringLiteral("Onay Türü")}};
}

QString listeAltBilgisi(int satirSayisi) {
    return QStringLiteral("Toplam %1 Adet Beyanname").arg(satirSayisi);
}

QString onaysiz() {
    return QStringLiteral("Onaysız");
}
QString onayli() {
    return QStringLiteral("Onaylı");
}

// Only the exact text "Onaylı" gets green. Any other text, including an empty or null ONAY, gets
// the red of the unapproved state.
Renk onayRengi(const QString &onay) {
    if (onay == onayli()) return {180, 244, 176};
    return {255, 166, 166};
}

const QStringList &ayAdlari() {
    static const QStringList adlar = {
        QStringLiteral("Ocak"),   QStringLiteral("Şubat"),   QStringLiteral("Mart"),
        QStringLiteral("Nisan"),  QStringLiteral("Mayıs"),   QStringLiteral("Haziran"),
        QStringLiteral("Temmuz"), QStringLiteral("Ağustos"), QStringLiteral("Eylül"),
        QStringLiteral("Ekim"),   QStringLiteral("Kasım"),   QStringLiteral("Aralık")};
    return adlar;
}

QString ayAdi(int ay) {
    // The range check keeps at() in bounds: ayAdi(3) gives "Mart", while ayAdi(0) and ayAdi(13)
    // give an empty string.
    return ay >= 1 && ay <= 12 ? ayAdlari().at(ay - 1) : QString();
}

int ayNumarasi(const QString &ad) {
    // indexOf gives -1 for an unknown name, so adding 1 yields 0. For "Mart" it gives 2 + 1 = 3.
    // The match is exact, case included.
    return static_cast<int>(ayAdlari().indexOf(ad)) + 1;
}

const QStringList &donemAdlari() {
    static const QStringList adlar = {QStringLiteral("1. Dönem"), QStringLiteral("2. Dönem"),
                                      QStringLiteral("3. Dönem"), QStringLiteral("4. Dönem")};
    return adlar;
}

const QStringList &donemTipleri() {
    static const QStringList tipler = {QStringLiteral("Aylık"), QStringLiteral("3 Aylık")};
    return tipler;
}

}  // namespace declarations
