#pragma once

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>

#include "base/Saat.h"

namespace organizer {

// One note of today's agenda list as the alarm clock sees it.
struct AlarmNotu {
    qint64 id = 0;
    QDate tarih;
    QTime saat;          // null: the note has no time and never reminds
    bool alarm = false;  // ALARM "Var"
};

// The agenda's alarm clock: which notes remind, and when. A note with an alarm reminds once its
// day and time have come, also when the exact second was missed (a modal window open, a busy
// second, the machine asleep): each check looks at everything that fell due since the one
// before. Notes at the same time all remind, in list order, and a note never reminds twice in
// one run of the program (its alarm flag stays "Var"). The clock looks from the moment it is
// switched on (today's list gets its first note): notes due before that do not remind.
class AlarmSaati {
public:
    using Saat = base::Saat;
    // saat: the clock (the system's own by default).
    explicit AlarmSaati(Saat saat = {});

    QDateTime simdi() const { return saat_(); }
    // Today's list as it was refreshed (the clock checks only these notes).
    void setNotlar(const QVector<AlarmNotu> &notlar);
    const QVector<AlarmNotu> &notlar() const { return notlar_; }
    // The clock runs only while today's list has notes.
    bool calismali() const { return !notlar_.isEmpty(); }

    // One check: the notes that fell due since the last check and have not reminded yet, in
    // list order. Each is returned once per run.
    QVector<AlarmNotu> kontrolEt();

private:
    Saat saat_;
    QDateTime sonKontrol_;
    QVector<AlarmNotu> notlar_;
    QSet<qint64> hatirlatilanlar_;
};

}  // namespace organizer
