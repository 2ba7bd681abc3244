/*
 * Day arithmetic and text parsing for the calendar window: the two date functions hand off to
 * QDate, and the readers turn typed text into a QDate or a day count, giving nothing when the text
 * does not fit.
 */
#include "organizer/TakvimHesabi.h"

#include <QRegularExpression>

namespace organizer::takvim {

qint64 gunFarki(const QDate &a, const QDate &b) {
    // daysTo counts from b to a, so the result is a − b.
    return b.daysTo(a);
}

QDate gunEkle(const QDate &c, qint64 n) {
    return c.addDays(n);
}

std::optional<QDate> tarihOku(QStringView text) {
    static const QRegularExpression re(
        QStringLiteral("^\\s*(\\d{1,2})\\s*[./-]\\s*(\\d{1,2})\\s*[./-]\\s*(\\d{2}|\\d{4})\\s*$"));
    // A match must cover the whole text, apart from spaces.
    const auto m = re.match(text.toString());
    if (!m.hasMatch()) return std::nullopt;
    const int day = m.capturedView(1).toInt();
    const int month = m.capturedView(2).toInt();
    int year = m.capturedView(3).toInt();
    // "5/3/11" is read as day 5, month 3, year 11 + 2000 = 2011. A three-digit year does not match
    // the pattern.
    if (m.capturedView(3).size() == 2) year += 2000;
    // QDate checks the day against the month, so 31.02.2011 is invalid here.
    const QDate d(year, month, day);
    if (!d.isValid()) return std::nullopt;
    return d;
}

std::optional<qint64> gunSayisiOku(QStringView text) {
    static const QRegularExpression re(
        QStringLiteral("^\\s*([+-]?)\\s*(\\d{1,3}(?:\\.\\d{3})+|\\d+)\\s*$"));
    const auto m = re.match(text.toString());
    if (!m.hasMatch()) return std::nullopt;
    QString digits = m.captured(2);
    digits.remove(u'.');
    // Leading zeros count toward the seven digits, so "00000001" is also refused.
    if (digits.size() > 7) return std::nullopt;  // beyond any calendar
    const qint64 n = digits.toLongLong();
    // A space may sit between the sign and the digits: "- 7" gives −7.
    return m.capturedView(1) == u"-" ? -n : n;
}

QString tarihMetni(const QDate &d) {
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

}  // namespace organizer::takvim
