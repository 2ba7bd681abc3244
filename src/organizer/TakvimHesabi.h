#pragma once

#include <QDate>
#include <QString>
#include <QStringView>
#include <optional>

namespace organizer {

// The day arithmetic of the calendar window ("Tarihler Arası Gün Hesaplama").
namespace takvim {

// Days from b to a: a − b, negative when a is the earlier date (10.03.2011 − 01.03.2011 = 9).
qint64 gunFarki(const QDate &a, const QDate &b);
// The date n days after c (n may be negative): 01.03.2011 + 30 = 31.03.2011. An invalid date
// when the result leaves the calendar.
QDate gunEkle(const QDate &c, qint64 n);

// A date typed as day, month and year separated by dots, slashes or dashes ("1.3.2011",
// "01.03.2011", "01/03/2011"); a two-digit year means 2000 + year. Nothing when the text is not
// a date of the calendar (31.02.2011, 12.13.2011, letters).
std::optional<QDate> tarihOku(QStringView text);
// A whole number of days as typed ("30", "-7", "1.000"); nothing when it is not one.
std::optional<qint64> gunSayisiOku(QStringView text);

QString tarihMetni(const QDate &d);  // "31.03.2011"

}  // namespace takvim
}  // namespace organizer
