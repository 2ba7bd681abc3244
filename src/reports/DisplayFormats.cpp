/*
 * Turns numbers, dates and other template values into display text, with "." for thousands and ","
 * for decimals. formatValue picks a path by the format's kind and falls back to plainText for any
 * value that kind cannot take. Numbers go through formatNumber, which sends "%"-style formats to
 * formatPercent and section formats to formatFloat and formatSection. All digit rounding ends in
 * decimalParts, which rounds on decimal digits rather than on binary values, and grouped adds the
 * thousands points. Dates use formatDateTime's own letter-run scanner with Turkish day and month
 * names.
 */
#include "reports/DisplayFormats.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace reports {

namespace {

// Every grouped integer part and every decimal comma written below uses these two characters.
const QChar kThousands = u'.';
const QChar kDecimal = u',';

// The decimal digits of |value| rounded half away from zero to `decimals` places, taken from
// its 15 significant digits (so 1.005 rounds to 1.01, as a cashier expects).
void decimalParts(double value, int decimals, QString &intPart, QString &fracPart) {
    // The sign is dropped here; each caller decides from the value itself whether to print a
    // minus.
    value = std::abs(value);
    // Places outside 0..18 are clamped, so a negative count gives no decimals and 30 gives 18.
    decimals = qBound(0, decimals, 18);
    // Zero, infinity and NaN all give "0" with the requested zeros; for example, 2 places gives
    // "0" and "00".
    if (value == 0 || !std::isfinite(value)) {
        intPart = QStringLiteral("0");
        fracPart = QString(decimals, u'0');
        return;
    }
    // Fourteen places after the point in scientific form give 15 significant digits, which hides
    // binary noise: 1.005 is stored just below 1.005 but prints here as 1.00500000000000e+00.
    const QString e = QString::number(value, 'e', 14);  // d.dddddddddddddde±xx
    const int ePos = e.indexOf(u'e');
    QString digits = e.left(ePos);
    digits.remove(u'.');
    const int exponent = e.mid(ePos + 1).toInt();
    // digits represent 0.d1d2… × 10^(exponent+1)
    int pointPos = exponent + 1;  // digits before the decimal point
    // For values below 0.1 the exponent puts the point left of all digits, so zeros are prepended.
    // For 0.004: the exponent is -3 and pointPos is -2, so the digits become "004000…" and
    // pointPos becomes 0.
    if (pointPos < 0) {
        digits = QString(-pointPos, u'0') + digits;
        pointPos = 0;
    }
    // The digit right after the kept ones is read below, so the string must reach keep+1
    // characters. 1e20 with 2 places has pointPos 21 and 15 digits, so it is padded to 24.
    if (digits.size() < pointPos + decimals + 1)
        digits += QString(pointPos + decimals + 1 - digits.size(), u'0');
    const int keep = pointPos + decimals;
    // Rounding is half away from zero and looks only at the first dropped digit: 1.005 with 2
    // places keeps "100", sees "5" and rounds up to "101".
    const bool roundUp = digits[keep].unicode() >= '5';
    digits.truncate(keep);
    // The carry runs leftward, turning 9s into 0s; if it passes the first digit, a "1" is
    // prepended and the integer part grows. For 9.996 with 2 places, "999" becomes "000" and then
    // "1000", giving "10" and "00".
    if (roundUp) {
        int i = keep - 1;
        for (; i >= 0; --i) {
            if (digits[i] == u'9') {
                digits[i] = u'0';
            } else {
                digits[i] = QChar(digits[i].unicode() + 1);
                break;
            }
        }
        if (i < 0) {
            digits.prepend(u'1');
            ++pointPos;
        }
    }
    intPart = digits.left(pointPos);
    fracPart = digits.mid(pointPos);
    while (intPart.size() > 1 && intPart.startsWith(u'0'))
        intPart.remove(0, 1);
    // A value below 1 has no integer digits at pointPos 0, so the integer part becomes "0".
    if (intPart.isEmpty()) intPart = QStringLiteral("0");
}

// Inserts the thousands character before each digit whose distance from the end is a multiple of
// three. "1234567" has n=7, so points go before indexes 1 and 4, giving "1.234.567".
QString grouped(const QString &intPart) {
    QString out;
    const int n = intPart.size();
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += kThousands;
        out += intPart[i];
    }
    return out;
}

// True when every digit is 0, that is, when the value rounded to the shown places is zero. It is
// used to drop the minus sign of, for example, -0.001 shown as "0,00".
bool isZeroDigits(const QString &intPart, const QString &fracPart) {
    for (QChar c : intPart + fracPart)
        if (c != u'0') return false;
    return true;
}

// Splits on ';' outside quotes.
QStringList sections(const QString &format) {
    QStringList out;
    QString cur;
    QChar quote;
    // Quote characters stay in each section so that literal() can strip them later. A ';' inside
    // quotes does not split, so "0;'a;b'" has two sections.
    for (QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            cur += c;
        } else if (c == u'\'' || c == u'"') {
            quote = c;
            cur += c;
        } else if (c == u';') {
            out << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    // The last section is always appended, so an empty format gives one empty section and "0;"
    // gives "0" and "".
    out << cur;
    return out;
}

// Removes the quote characters and keeps what they enclose; an unclosed quote runs to the end of
// the text.
QString literal(const QString &text) {
    QString out;
    QChar quote;
    for (QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                out += c;
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else {
            out += c;
        }
    }
    return out;
}

// Formats a non-negative value under one section. Text before the first placeholder and after the
// last is copied as literal text, and the placeholder span decides the digits. For "#,##0.00" with
// 1234.5: intSpec "#,##0" turns grouping on, minInt is 1, and there are two fixed decimals, giving
// "1.234,50".
QString formatSection(double absValue, const QString &section) {
    // Locate the placeholder part outside quotes.
    int first = -1, last = -1;
    QChar quote;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
            continue;
        }
        // Once a placeholder has been seen, ',' and '.' extend the span, so the separators inside
        // "#,##0.00" belong to it.
        if (c == u'0' || c == u'#' || ((c == u',' || c == u'.') && first >= 0)) {
            if (first < 0) first = i;
            last = i;
        } else if ((c == u',' || c == u'.') && first < 0) {
            // A leading separator (",0.00") belongs to the placeholder part.
            first = i;
            last = i;
        }
    }
    // A section with no placeholder, such as a zero section "'-'", is shown as its text alone.
    if (first < 0) return literal(section);
    const QString prefix = literal(section.left(first));
    const QString suffix = literal(section.mid(last + 1));
    const QString body = section.mid(first, last - first + 1);
    // The first '.' in the span splits the integer spec from the fraction spec; any later '.'
    // stays in fracSpec but counts as neither 0 nor #.
    const int point = body.indexOf(u'.');
    const QString intSpec = point < 0 ? body : body.left(point);
    const QString fracSpec = point < 0 ? QString() : body.mid(point + 1);
    // Any ',' in the integer spec switches grouping on, wherever it stands.
    const bool grouping = intSpec.contains(u',');
    const int minInt = static_cast<int>(intSpec.count(u'0'));
    const int minFrac = static_cast<int>(fracSpec.count(u'0'));
    // '0' places are always shown and '#' places only when they are nonzero: "0.0##" rounds to 3
    // places and keeps at least 1.
    const int maxFrac = minFrac + static_cast<int>(fracSpec.count(u'#'));

    QString intPart, fracPart;
    decimalParts(absValue, maxFrac, intPart, fracPart);
    // Trailing zeros are removed only down to minFrac: "0.###" with 2.5 gets "500" from
    // decimalParts and "5" here, so the result is "2,5".
    while (fracPart.size() > minFrac && fracPart.endsWith(u'0'))
        fracPart.chop(1);
    // With no '0' in the integer spec, a zero integer part vanishes: "#.##" with 0.5 gives ",5".
    if (intPart == u"0" && minInt == 0) intPart.clear();
    // Left-pads to the count of '0' placeholders: "000" with 7 gives "007".
    if (intPart.size() < minInt) intPart = QString(minInt - intPart.size(), u'0') + intPart;
    QString out = grouping ? grouped(intPart) : intPart;
    // A fraction emptied by the trimming above leaves no decimal comma: "0.##" with 3 gives "3".
    if (!fracPart.isEmpty()) out += kDecimal + fracPart;
    return prefix + out + suffix;
}

// Sections are positive;negative;zero. The zero section wins when the value rounds to zero at the
// positive section's places. Otherwise a negative value uses the negative section if it is not
// empty, and anything else uses the first section.
QString formatFloat(double value, const QString &format) {
    const QStringList parts = sections(format);
    QString intPart, fracPart;
    // Which section: decided on the value as it will be shown.
    if (parts.size() >= 3 && !parts[2].isEmpty()) {
        QString probe = parts[0];
        // Counts the 0 and # right after the first '.' of the positive section, for example 2 for
        // "#,##0.00". With no '.', the probe rounds to an integer, so 0.4 picks the zero section.
        int decimals = 0;
        const int p = probe.indexOf(u'.');
        if (p >= 0)
            for (int i = p + 1; i < probe.size() && (probe[i] == u'0' || probe[i] == u'#'); ++i)
                ++decimals;
        decimalParts(value, decimals, intPart, fracPart);
        // The zero section is formatted from 0, so "0.00;-0.00;'yok'" shows "yok" for both 0.004
        // and -0.004.
        if (isZeroDigits(intPart, fracPart)) return formatSection(0, parts[2]);
    }
    // The negative section gets the absolute value and so must write its own sign, as in
    // "0.00;(0.00)", which gives "(1,50)" for -1.5.
    if (value < 0 && parts.size() >= 2 && !parts[1].isEmpty())
        return formatSection(-value, parts[1]);
    QString out = formatSection(std::abs(value), parts[0]);
    if (value < 0) {
        // A negative value shown as zero carries no sign.
        bool allZero = true;
        // Only digits count here; literal text around the number plays no part.
        for (QChar c : out)
            if (c.isDigit() && c != u'0') allZero = false;
        if (!allZero) out.prepend(u'-');
    }
    return out;
}

QString fixed(double value, int decimals, bool grouping) {
    QString intPart, fracPart;
    decimalParts(value, decimals, intPart, fracPart);
    QString out = grouping ? grouped(intPart) : intPart;
    if (!fracPart.isEmpty()) out += kDecimal + fracPart;
    if (value < 0 && !isZeroDigits(intPart, fracPart)) out.prepend(u'-');
    return out;
}

QString general(double value, int precision) {
    if (!std::isfinite(value)) return {};
    QString s = QString::number(value, 'g', qBound(1, precision, 17));
    if (s.contains(u'e')) {
        s.replace(u'.', kDecimal);
        return s.toUpper();
    }
    s.replace(u'.', kDecimal);
    return s;
}

QString formatPercent(double value, const QString &format) {
    // Each spec is %[-][width][.prec]type; text between specs, quotes included, is copied as it
    // is.
    static const QRegularExpression spec(
        QStringLiteral("%(-)?(\\d+)?(?:\\.(\\d+))?([dDuUeEfFgGnNmMsSxX])"));
    QString out;
    int pos = 0;
    auto it = spec.globalMatch(format);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += format.mid(pos, m.capturedStart() - pos);
        pos = m.capturedEnd();
        const bool left = !m.captured(1).isEmpty();
        const int width = m.captured(2).isEmpty() ? 0 : m.captured(2).toInt();
        const bool hasPrec = !m.captured(3).isEmpty();
        const int prec = hasPrec ? m.captured(3).toInt() : -1;
        // Type letters are matched in any case.
        const QChar type = m.captured(4).at(0).toLower();
        QString v;
        switch (type.unicode()) {
            case 'd':
            case 'u':
                // d and u round to the nearest integer, halves away from zero. Precision pads with
                // leading zeros, so "%.3d" with 7.5 gives "008".
                v = QString::number(static_cast<qint64>(std::llround(value)));
                if (hasPrec && v.size() < prec) v = QString(prec - v.size(), u'0') + v;
                break;
            case 'x':
                // x gives the rounded value in upper-case hex, so 255 gives "FF"; precision is not
                // used.
                v = QString::number(static_cast<qint64>(std::llround(value)), 16).toUpper();
                break;
            case 'e': {
                // For e, precision counts significant digits: one digit before the point and
                // prec-1 after it, or 15 digits without a precision. "%.3e" with 1234 gives
                // "1,23E+03".
                v = QString::number(value, 'e', hasPrec ? qMax(0, prec - 1) : 14).toUpper();
                v.replace(u'.', kDecimal);
                break;
            }
            case 'f':
                // f, n and m take 2 places by default; n and m group thousands, and m appends "
                // TL", so "%m" with 1234.5 gives "1.234,50 TL".
                v = fixed(value, hasPrec ? prec : 2, false);
                break;
            case 'n':
                v = fixed(value, hasPrec ? prec : 2, true);
                break;
            case 'm':
                v = fixed(value, hasPrec ? prec : 2, true) + QStringLiteral(" TL");
                break;
            case 'g':
                v = general(value, hasPrec ? prec : 15);
                break;
            // s and any other matched letter print the value in the general form.
            default:
                v = general(value, 15);
                break;
        }
        // Width is a minimum: shorter text is padded with spaces, on the right when '-' was given,
        // and longer text is never cut.
        if (v.size() < width) {
            const QString pad(width - v.size(), u' ');
            v = left ? v + pad : pad + v;
        }
        out += v;
    }
    // Appends the text after the last spec, or the whole format when no spec matched.
    out += format.mid(pos);
    return out;
}

}  // namespace

// Picks the form for a format: empty means general text with 15 digits, a "%" spec outside quotes
// means the "%" form, and anything else means the section form. Infinity and NaN give empty text.
QString formatNumber(double value, const QString &format) {
    if (!std::isfinite(value)) return {};
    if (format.isEmpty()) return general(value, 15);
    // "%2.2n" and its kind, outside quoted text, choose the "%" form.
    static const QRegularExpression percentSpec(
        QStringLiteral("%-?\\d*(\\.\\d+)?[dDuUeEfFgGnNmMxX]"));
    // Quoted text is left out of the check, so a section format holding "'%d'" as literal text is
    // not taken for the "%" form.
    QString unquoted;
    QChar quote;
    for (QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else {
            unquoted += c;
        }
    }
    if (percentSpec.match(unquoted).hasMatch()) return formatPercent(value, format);
    return formatFloat(value, format);
}

// Scans letter runs in any case: d, m, y, h, n, s and z are tokens, '/' becomes '.', quoted text
// is copied without its quotes, and any other character is copied as it is.
QString formatDateTime(const QDateTime &value, const QString &format) {
    // Day and month names for ddd, dddd, mmm and mmmm come from the Turkish locale.
    static const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    if (!value.isValid()) return {};
    const QDate d = value.date();
    const QTime t = value.time();
    // Without a format, a midnight time is left out, so a QDate widened to midnight prints as
    // "dd.MM.yyyy" alone.
    if (format.isEmpty())
        return t == QTime(0, 0) ? d.toString(QStringLiteral("dd.MM.yyyy"))
                                : value.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    QString out;
    // An m run after an h run means minutes. In "hh:mm" the ':' does not clear the flag, so "mm"
    // is the minute; a d or m token clears it, and y, n, s and z leave it as it is.
    bool afterHour = false;
    const int n = format.size();
    int i = 0;
    // Length of the run of letter c starting at i, ignoring case, so "Dd" counts as 2.
    auto run = [&](QChar c) {
        int k = i;
        while (k < n && format[k].toLower() == c)
            ++k;
        return k - i;
    };
    while (i < n) {
        const QChar c = format[i];
        const QChar lc = c.toLower();
        if (c == u'\'' || c == u'"') {
            // An unclosed quote copies the rest of the format.
            const int end = format.indexOf(c, i + 1);
            out += format.mid(i + 1, (end < 0 ? n : end) - i - 1);
            i = end < 0 ? n : end + 1;
            continue;
        }
        if (lc == u'd') {
            const int k = run(u'd');
            // For d: one letter gives the plain day, 2 the two-digit day, 3 the short day name, 4
            // the long day name, and 5 or more the whole date as dd.MM.yyyy.
            if (k == 1)
                out += QString::number(d.day());
            else if (k == 2)
                out += QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0'));
            else if (k == 3)
                out += tr.dayName(d.dayOfWeek(), QLocale::ShortFormat);
            else if (k == 4)
                out += tr.dayName(d.dayOfWeek(), QLocale::LongFormat);
            else
                out += d.toString(QStringLiteral("dd.MM.yyyy"));
            i += k;
            afterHour = false;
        } else if (lc == u'm') {
            const int k = run(u'm');
            // Three or more m always give a month name, even after an hour.
            if (afterHour && k <= 2) {
                out += k == 1 ? QString::number(t.minute())
                              : QStringLiteral("%1").arg(t.minute(), 2, 10, QLatin1Char('0'));
            } else if (k == 1) {
                out += QString::number(d.month());
            } else if (k == 2) {
                out += QStringLiteral("%1").arg(d.month(), 2, 10, QLatin1Char('0'));
            } else if (k == 3) {
                out += tr.monthName(d.month(), QLocale::ShortFormat);
            } else {
                out += tr.monthName(d.month(), QLocale::LongFormat);
            }
            i += k;
            afterHour = false;
        } else if (lc == u'y') {
            const int k = run(u'y');
            // One or two y give the last two digits of the year, zero-padded (a year ending in 07
            // gives "07"); three or more give the full year.
            out += k <= 2 ? QStringLiteral("%1").arg(d.year() % 100, 2, 10, QLatin1Char('0'))
                          : QString::number(d.year());
            i += k;
        } else if (lc == u'h') {
            const int k = run(u'h');
            out += k == 1 ? QString::number(t.hour())
                          : QStringLiteral("%1").arg(t.hour(), 2, 10, QLatin1Char('0'));
            i += k;
            afterHour = true;
        } else if (lc == u'n') {
            const int k = run(u'n');
            out += k == 1 ? QString::number(t.minute())
                          : QStringLiteral("%1").arg(t.minute(), 2, 10, QLatin1Char('0'));
            i += k;
        } else if (lc == u's') {
            const int k = run(u's');
            out += k == 1 ? QString::number(t.second())
                          : QStringLiteral("%1").arg(t.second(), 2, 10, QLatin1Char('0'));
            i += k;
        } else if (lc == u'z') {
            const int k = run(u'z');
            // For z, one letter gives the plain milliseconds and two or more give three digits, so
            // 5 ms under "zzz" is "005".
            out += k == 1 ? QString::number(t.msec())
                          : QStringLiteral("%1").arg(t.msec(), 3, 10, QLatin1Char('0'));
            i += k;
        } else if (c == u'/') {
            out += u'.';
            ++i;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// Only numeric types count; bool does not, and neither does a string holding digits.
bool isNumber(const QVariant &v) {
    switch (v.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
            return true;
        default:
            return false;
    }
}

bool isDateValue(const QVariant &v) {
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime ||
           v.typeId() == QMetaType::QTime;
}

// Invalid and null values give empty text. Floating values use the general 15-digit form ("2,5"),
// bools give "True" or "False", date-times drop a midnight time, and times print as HH:mm:ss;
// other types use QVariant's own text.
QString plainText(const QVariant &value) {
    if (!value.isValid() || value.isNull()) return {};
    switch (value.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
            return general(value.toDouble(), 15);
        case QMetaType::Bool:
            return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        case QMetaType::QDate:
            return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
        case QMetaType::QDateTime:
            return formatDateTime(value.toDateTime(), QString());
        case QMetaType::QTime:
            return value.toTime().toString(QStringLiteral("HH:mm:ss"));
        default:
            return value.toString();
    }
}

// Values that do not suit the format's kind, and all Text formats, fall through to plainText.
QString formatValue(const QVariant &value, const DisplayFormat &format) {
    switch (format.kind) {
        case DisplayFormat::Kind::Numeric:
            if (isNumber(value)) return formatNumber(value.toDouble(), format.format);
            break;
        case DisplayFormat::Kind::DateTime:
            if (value.typeId() == QMetaType::QDate)
                return formatDateTime(QDateTime(value.toDate(), QTime(0, 0)), format.format);
            if (value.typeId() == QMetaType::QDateTime)
                return formatDateTime(value.toDateTime(), format.format);
            if (value.typeId() == QMetaType::QTime)
                return formatDateTime(QDateTime(QDate(1899, 12, 30), value.toTime()),
                                      format.format);
            break;
        case DisplayFormat::Kind::Boolean:
            if (value.typeId() == QMetaType::Bool || isNumber(value)) {
                // The format is "false text,true text", and any nonzero number counts as true, so
                // "Hayır,Evet" shows "Evet" for 1. With fewer than two parts the value is shown
                // plain, and parts beyond the second are not used.
                const QStringList parts = format.format.split(u',');
                const bool b = value.toDouble() != 0;
                if (parts.size() >= 2) return b ? parts[1] : parts[0];
            }
            break;
        case DisplayFormat::Kind::Text:
            break;
    }
    return plainText(value);
}

}  // namespace reports
