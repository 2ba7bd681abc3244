/*
 * Reads and writes numbers in the Turkish style, with a dot for thousands and a comma for
 * decimals, and keeps exact fixed-point values in Decimal: an integer count of units with a scale
 * of 0 to 18 decimal places. Typed text goes through plainNumber to a plain C-format string such
 * as "-1234.5"; parseNumber turns that into a double, and parseDecimal into a Decimal at the scale
 * that was typed. Output goes the other way: a C-format string from QString::number or
 * Decimal::toString is regrouped by turkish. Decimal rounds half away from zero, and every failure
 * returns std::nullopt, never a partial value.
 */
#include "base/Numbers.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace base {

namespace {

// 10^18 still fits in a qint64; 10^19 would not.
constexpr int kMaxScale = 18;

qint64 powerOfTen(int n) {
    // There is no overflow check; every caller keeps n between 0 and kMaxScale.
    qint64 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool allDigits(QStringView s) {
    for (QChar c : s)
        if (!isDigit(c)) return false;
    return true;
}

// "1.234.567" with correct groups of three after the first.
bool groupedDigits(QStringView s) {
    const auto parts = s.split(u'.');
    if (parts.size() < 2) return false;
    // The first group has 1 to 3 digits and every later one exactly 3: "12.345" passes, while
    // "1234.567" and "1.23" fail.
    if (parts.front().isEmpty() || parts.front().size() > 3 || !allDigits(parts.front()))
        return false;
    for (qsizetype i = 1; i < parts.size(); ++i)
        if (parts[i].size() != 3 || !allDigits(parts[i])) return false;
    return true;
}

// Runs once at static initialisation, so a QVariant holding a Decimal converts to double and
// QString.
const bool registered = [] {
    QMetaType::registerConverter<Decimal, double>(&Decimal::toDouble);
    QMetaType::registerConverter<Decimal, QString>(&Decimal::toString);
    return true;
}();

}  // namespace

double Decimal::toDouble() const {
    // 10^scale is exact in a double up to 10^22; one division rounds once.
    return double(units) / double(powerOfTen(scale));
}

QString Decimal::toString() const {
    const bool negative = units < 0;
    // The magnitude as unsigned, so that the smallest 64-bit value has one too.
    const quint64 magnitude = negative ? quint64(0) - quint64(units) : quint64(units);
    QString digits = QString::number(magnitude);
    if (scale > 0) {
        // Pads so that one digit stays before the point: units 5 at scale 3 gives "5", then
        // "0005", then "0.005".
        if (digits.size() <= scale) digits.prepend(QString(scale - digits.size() + 1, u'0'));
        digits.insert(digits.size() - scale, u'.');
    }
    return negative ? u'-' + digits : digits;
}

std::optional<Decimal> Decimal::rescaled(int newScale) const {
    if (newScale < 0 || newScale > kMaxScale) return std::nullopt;
    if (newScale >= scale) {
        const qint64 factor = powerOfTen(newScale - scale);
        qint64 out;
        // Scaling up multiplies, and a product beyond qint64 gives nullopt instead of wrapping.
        if (__builtin_mul_overflow(units, factor, &out)) return std::nullopt;
        return Decimal{out, newScale};
    }
    const qint64 factor = powerOfTen(scale - newScale);
    qint64 q = units / factor;
    const qint64 r = units % factor;
    // Half away from zero: compare the remainder's magnitude with half the divisor.
    const quint64 absR = r < 0 ? quint64(0) - quint64(r) : quint64(r);
    // E.g. 1235 at scale 3 to scale 2: factor 10, q 123, r 5, and 10 >= 10 gives 124; -1235 gives
    // q -123, r -5, absR 5, so -124.
    if (absR * 2 >= quint64(factor)) q += units < 0 ? -1 : 1;
    return Decimal{q, newScale};
}

std::optional<Decimal> Decimal::fromText(QStringView plain, int scale) {
    if (scale < 0 || scale > kMaxScale || plain.isEmpty()) return std::nullopt;
    bool negative = false;
    if (plain.front() == u'-' || plain.front() == u'+') {
        negative = plain.front() == u'-';
        plain = plain.mid(1);
    }
    const qsizetype dot = plain.indexOf(u'.');
    QStringView whole = dot < 0 ? plain : plain.left(dot);
    QStringView fraction = dot < 0 ? QStringView() : plain.mid(dot + 1);
    // Rejects ".", an empty digit string after a sign, and "1.2.3", whose fraction holds a dot.
    if ((whole.isEmpty() && fraction.isEmpty()) || !allDigits(whole) || !allDigits(fraction))
        return std::nullopt;
    // Leading zeros carry nothing; trailing zeros of the fraction neither.
    while (whole.size() > 1 && whole.front() == u'0')
        whole = whole.mid(1);
    while (!fraction.isEmpty() && fraction.back() == u'0')
        fraction.chop(1);
    // Rounding half away from zero looks at the first dropped digit only.
    const QString kept = fraction.left(scale + 1).toString();
    // E.g. "007.1250" at scale 2: whole "7", fraction "125", kept "125", so Decimal{7125, 3}
    // rounds to 713 at scale 2, which is 7.13.
    const int keptScale = int(kept.size());
    const QString digits = whole.toString() + kept;
    // At most 19 digits fit toULongLong; the next check keeps the value within qint64.
    if (digits.size() > 19) return std::nullopt;
    bool ok = false;
    // No digits at all, e.g. ".0" once its zeros are trimmed, count as zero.
    const quint64 magnitude = digits.isEmpty() ? 0 : digits.toULongLong(&ok);
    if (!digits.isEmpty() && !ok) return std::nullopt;
    if (magnitude > quint64(std::numeric_limits<qint64>::max())) return std::nullopt;
    const qint64 value = negative ? -qint64(magnitude) : qint64(magnitude);
    return Decimal{value, keptScale}.rescaled(scale);
}

std::optional<Decimal> Decimal::fromDouble(double value, int scale) {
    if (!std::isfinite(value)) return std::nullopt;
    // The shortest round-trip digits turn 0.1 into "0.1" rather than its full binary expansion.
    return fromText(QString::number(value, 'f', QLocale::FloatingPointShortest), scale);
}

bool operator==(const Decimal &a, const Decimal &b) {
    // Compared at the larger scale, so 1.50 (150, 2) equals 1.5 (15, 1); if either side cannot be
    // rescaled, the two are not equal.
    const int s = std::max(a.scale, b.scale);
    const auto x = a.rescaled(s), y = b.rescaled(s);
    if (!x || !y) return false;
    return x->units == y->units;
}

std::optional<QString> plainNumber(QStringView typed) {
    QString s;
    s.reserve(typed.size());
    // Drops all whitespace, even inside the number, so "1 234" reads as "1234".
    for (QChar c : typed)
        if (!c.isSpace()) s.append(c);
    if (s.isEmpty()) return std::nullopt;
    QString sign;
    if (s.front() == u'-' || s.front() == u'+') {
        if (s.front() == u'-') sign = QStringLiteral("-");
        s.remove(0, 1);
    }
    QStringView whole, fraction;
    bool hasPoint = false;
    const qsizetype comma = s.indexOf(u',');
    if (comma >= 0) {
        // A second comma makes the text invalid.
        if (s.indexOf(u',', comma + 1) >= 0) return std::nullopt;
        whole = QStringView(s).left(comma);
        fraction = QStringView(s).mid(comma + 1);
        hasPoint = true;
        // "1.234,5" gives "1234.5"; "1.23,5" fails because its groups are wrong.
        if (whole.contains(u'.') && !groupedDigits(whole)) return std::nullopt;
    } else if (s.count(u'.') == 1 && !groupedDigits(s)) {
        // A lone dot that cannot be grouping ("12.5", "0.75", "1234.5") is a decimal point.
        const qsizetype dot = s.indexOf(u'.');
        whole = QStringView(s).left(dot);
        fraction = QStringView(s).mid(dot + 1);
        hasPoint = true;
    } else {
        // With no comma and correct grouping, dots are thousands: "1.234" gives "1234", and
        // "1.234.567" gives "1234567".
        whole = QStringView(s);
        if (whole.contains(u'.') && !groupedDigits(whole)) return std::nullopt;
    }
    QString digits = whole.toString().remove(u'.');
    if (!allDigits(digits) || !allDigits(fraction)) return std::nullopt;
    // A lone sign, or a comma with no digits, is rejected.
    if (digits.isEmpty() && fraction.isEmpty()) return std::nullopt;
    // ",5" becomes "0.5", and "12," becomes "12" because its fraction is empty.
    if (digits.isEmpty()) digits = QStringLiteral("0");
    QString out = sign + digits;
    if (hasPoint && !fraction.isEmpty()) out += u'.' + fraction.toString();
    return out;
}

std::optional<double> parseNumber(QStringView typed) {
    const auto plain = plainNumber(typed);
    if (!plain) return std::nullopt;
    bool ok = false;
    const double v = plain->toDouble(&ok);  // C format, correctly rounded
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<Decimal> parseDecimal(QStringView typed) {
    const auto plain = plainNumber(typed);
    if (!plain) return std::nullopt;
    const qsizetype dot = plain->indexOf(u'.');
    // The scale is the number of fraction digits typed: "1.234,50" gives "1234.50", and so scale
    // 2.
    const int scale = dot < 0 ? 0 : int(plain->size() - dot - 1);
    if (scale > kMaxScale) return std::nullopt;
    return Decimal::fromText(*plain, scale);
}

namespace {

// Groups the digits of a plain C-format number the Turkish way.
QString turkish(const QString &plain, bool grouping) {
    QString s = plain;
    bool negative = s.startsWith(u'-');
    if (negative) s.remove(0, 1);
    const qsizetype dot = s.indexOf(u'.');
    QString whole = dot < 0 ? s : s.left(dot);
    const QString fraction = dot < 0 ? QString() : s.mid(dot + 1);
    if (grouping)
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, u'.');
    bool zero = true;
    for (QChar c : s)
        if (isDigit(c) && c != u'0') zero = false;
    // An all-zero value such as "-0.00" is written without a minus, as "0,00".
    if (zero) negative = false;
    QString out = negative ? QStringLiteral("-") : QString();
    out += whole;
    if (!fraction.isEmpty()) out += u',' + fraction;
    return out;
}

}  // namespace

QString formatNumber(double value, int decimals) {
    if (!std::isfinite(value)) return QString();
    // The decimals are clamped to 0..18, so a negative count gives none.
    decimals = std::clamp(decimals, 0, kMaxScale);
    return turkish(QString::number(value, 'f', decimals), true);
}

QString formatDecimal(const Decimal &value) {
    return turkish(value.toString(), true);
}

QString formatPattern(double value, QStringView pattern) {
    const qsizetype dot = pattern.indexOf(u'.');
    // The decimals are the characters after the pattern's first dot, and any comma turns grouping
    // on: "#,##0.00" writes 1234.5 as "1.234,50".
    const int decimals = dot < 0 ? 0 : int(pattern.size() - dot - 1);
    if (!std::isfinite(value)) return QString();
    return turkish(QString::number(value, 'f', decimals), pattern.contains(u','));
}

QString formatExact(double value) {
    if (!std::isfinite(value)) return QString();
    // The shortest digits that read back as the same double, with a decimal comma and no grouping.
    return turkish(QString::number(value, 'f', QLocale::FloatingPointShortest), false);
}

QString formatExact(const Decimal &value) {
    return turkish(value.toString(), false);
}

QString editNumber(double value) {
    if (!std::isfinite(value)) return QString();
    QString s = turkish(QString::number(value, 'f', 2), false);
    // Two decimals, with ",00" dropped: 12.0 gives "12", and 12.5 gives "12,50".
    if (s.endsWith(QStringLiteral(",00"))) s.chop(3);
    return s;
}

std::optional<Fraction> parseFraction(QStringView typed) {
    const QStringView t = typed.trimmed();
    const qsizetype slash = t.indexOf(u'/');
    if (slash < 0) return std::nullopt;
    const auto whole = [](QStringView part) -> int {
        part = part.trimmed();
        // -1 marks a part that is empty, longer than three characters or not all digits.
        if (part.isEmpty() || part.size() > 3) return -1;
        int n = 0;
        for (const QChar c : part) {
            if (c < u'0' || c > u'9') return -1;
            n = n * 10 + (c.unicode() - u'0');
        }
        return n;
    };
    const int p = whole(t.left(slash)), q = whole(t.mid(slash + 1));
    // Both parts must be positive, with p no larger than q: "1/3" passes, while "0/5", "2/1" and
    // "1/2/3" (whose second part has a slash) fail.
    if (p <= 0 || q <= 0 || p > q) return std::nullopt;
    return Fraction{p, q};
}

}  // namespace base
