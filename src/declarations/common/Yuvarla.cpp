#include "declarations/common/Yuvarla.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace declarations {

TutarAraligiDisinda::TutarAraligiDisinda(double tutar)
    : std::range_error("amount beyond the 64-bit kurus range"), tutar_(tutar) {}

QString TutarAraligiDisinda::mesaj(const QString &alanBasligi) const {
    if (alanBasligi.isEmpty())
        return QStringLiteral("Girilen Tutar Hesaplanamayacak Kadar Büyük..!");
    return QStringLiteral("%1 Alanına Girilen Tutar Hesaplanamayacak Kadar Büyük..!")
        .arg(alanBasligi);
}

QString genelBicim(double deger) {
    if (!std::isfinite(deger)) return {};
    // Plain text below 0.00001 would need an exponent: such values count as 0.
    if (deger == 0 || std::fabs(deger) < 1e-5) return QStringLiteral("0");
    // 15 significant digits, then written out in plain decimals (no exponent for large values
    // either: the digits beyond the fifteenth are zeros).
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", deger);
    // buf: [-]d.dddddddddddddde[+-]XX
    QString s = QString::fromLatin1(buf);
    const bool negatif = s.startsWith(u'-');
    if (negatif) s.remove(0, 1);
    const int e = s.indexOf(u'e');
    const int us = s.mid(e + 1).toInt();
    QString rakamlar = s.left(e).remove(u'.');  // 15 digits, the first before the point
    // Drop trailing zeros of the significant digits (general format).
    while (rakamlar.size() > 1 && rakamlar.endsWith(u'0'))
        rakamlar.chop(1);
    QString metin;
    if (us >= 0) {
        if (rakamlar.size() <= us + 1) {
            metin = rakamlar + QString(us + 1 - rakamlar.size(), u'0');
        } else {
            metin = rakamlar.left(us + 1) + u'.' + rakamlar.mid(us + 1);
        }
    } else {
        metin = QStringLiteral("0.") + QString(-us - 1, u'0') + rakamlar;
    }
    return negatif ? u'-' + metin : metin;
}

std::optional<qint64> kurus(double tutar) {
    // Amounts already at kuruş precision (nearly every stored amount) give the same count as the
    // text would; below 10^12 the 15-digit text keeps at least three decimals, so a value within
    // a millionth of a kuruş of a whole kuruş cuts (or rounds up from ...999) to that kuruş.
    if (std::fabs(tutar) < 1e12) {
        const double r = tutar * 100.0;
        const double n = std::nearbyint(r);
        if (std::fabs(r - n) < 1e-6) return static_cast<qint64>(n);
    }
    const QString metin = genelBicim(tutar);
    if (metin.isEmpty()) return std::nullopt;
    const bool negatif = metin.startsWith(u'-');
    const QString govde = negatif ? metin.mid(1) : metin;
    const int nokta = govde.indexOf(u'.');
    const QString tam = nokta < 0 ? govde : govde.left(nokta);
    QString ondalik = nokta < 0 ? QString() : govde.mid(nokta + 1, 2);
    const QChar ucuncu = nokta >= 0 && govde.size() > nokta + 3 ? govde.at(nokta + 3) : u'0';
    while (ondalik.size() < 2)
        ondalik += u'0';
    bool ok = false;
    qint64 k = (tam + ondalik).toLongLong(&ok);  // fails beyond 64 bits
    if (!ok) return std::nullopt;
    if (ucuncu >= u'5') {
        if (k == std::numeric_limits<qint64>::max()) return std::nullopt;
        ++k;
    }
    return negatif ? -k : k;
}

double Yuvarla(double tutar) {
    const std::optional<qint64> k = kurus(tutar);
    if (!k) throw TutarAraligiDisinda(tutar);
    return kurustanTutar(*k);
}

}  // namespace declarations
