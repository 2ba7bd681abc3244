#pragma once

#include <QDate>
#include <QDateTime>
#include <functional>

namespace base {

// The clock as rules see it: the program passes none and gets the system's, tests pass a fixed
// moment. An empty function means the system's clock.
using Saat = std::function<QDateTime()>;
// Today's date as rules see it, likewise.
using Bugun = std::function<QDate()>;

inline QDateTime simdi(const Saat &saat) {
    return saat ? saat() : QDateTime::currentDateTime();
}
inline QDate bugun(const Bugun &bugun) {
    return bugun ? bugun() : QDate::currentDate();
}

}  // namespace base
