/*
 * Formats amounts in Turkish notation and maps header column names to field types by fixed,
 * case-insensitive name sets.
 */
#include "declarations/common/AlanBicimi.h"

#include <QLocale>
#include <QSet>

namespace declarations {

QString tutarMetni(double tutar) {
    // Built once: the Turkish locale groups with '.' and separates decimals with ','.
    static const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    QString s = tr.toString(tutar, 'f', 2);
    // A small negative that rounds to zero, such as -0.004, would print as "-0,00" and is shown as
    // "0,00".
    if (s == QStringLiteral("-0,00")) s = QStringLiteral("0,00");
    return s;
}

AlanTuru baslikAlanTuru(const QString &alan) {
    // Three prefixes times six names give 18 digit-only columns, for example "MUKELLEF_" +
    // "TCKIMLIK".
    static const QSet<QString> rakamlar = [] {
        QSet<QString> s;
        for (const char *onek : {"MUKELLEF_", "DUZENLEME_", "BEYDUZ_"})
            for (const char *ad :
                 {"TCKIMLIK", "VERGINO", "TICNO", "TICARETSIC", "TELKOD", "TELEFON"})
                s.insert(QString::fromLatin1(onek) + QString::fromLatin1(ad));
        return s;
    }();
    static const QSet<QString> tamsayilar = {QStringLiteral("ID"),
                                             QStringLiteral("MUKELLEFID"),
                                             QStringLiteral("YIL"),
                                             QStringLiteral("BILGI"),
                                             QStringLiteral("DUZENLEME_MUKELLEFID"),
                                             QStringLiteral("BEYDUZ_SMMMID"),
                                             QStringLiteral("BEY_ID"),
                                             QStringLiteral("MUKELLEF_ID")};
    // Uppercasing makes the match case-insensitive, so "yil" matches "YIL". Digit-only names are
    // tested before integers, and anything unmatched falls back to Metin.
    const QString a = alan.toUpper();
    if (rakamlar.contains(a)) return AlanTuru::Rakam;
    if (tamsayilar.contains(a)) return AlanTuru::Tamsayi;
    if (a == QStringLiteral("DEGISIKLIKTAR")) return AlanTuru::Tarih;
    return AlanTuru::Metin;
}

}  // namespace declarations
