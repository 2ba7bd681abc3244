#include "organizer/AlarmSaati.h"

namespace organizer {

AlarmSaati::AlarmSaati(Saat saat)
    : saat_(saat ? std::move(saat) : Saat([] { return base::simdi({}); })) {
    sonKontrol_ = saat_();
}

void AlarmSaati::setNotlar(const QVector<AlarmNotu> &notlar) {
    // A clock that was off starts looking from now: a note written for an hour already past
    // does not ring the moment it is saved.
    if (notlar_.isEmpty()) sonKontrol_ = saat_();
    notlar_ = notlar;
}

QVector<AlarmNotu> AlarmSaati::kontrolEt() {
    const QDateTime now = saat_();
    QVector<AlarmNotu> due;
    // The clock set back (a corrected system time) must not remind again: only the span after
    // the latest check counts.
    if (now <= sonKontrol_) return due;
    for (const AlarmNotu &n : notlar_) {
        if (!n.alarm || !n.tarih.isValid() || !n.saat.isValid()) continue;
        if (hatirlatilanlar_.contains(n.id)) continue;
        const QDateTime at(n.tarih, n.saat);
        // Whole seconds: a note at 10:00:00 is due from 10:00:00.000 on.
        if (at > sonKontrol_ && at <= now) {
            hatirlatilanlar_.insert(n.id);
            due << n;
        }
    }
    sonKontrol_ = now;
    return due;
}

}  // namespace organizer
