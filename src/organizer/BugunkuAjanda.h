#pragma once

#include <QObject>
#include <QString>
#include <QTime>
#include <functional>

#include "organizer/AlarmSaati.h"

class QTimer;

namespace shell {
class TDMBS;
}

namespace organizer {

// Today's agenda of the logged-in user (the query IBQGAjanda that the main window lists) and the
// main window's one-second alarm timer over it. The timer runs only while the list has notes;
// every tick asks the alarm clock which notes fell due and hands each to the reminder, one after
// the other. While a reminder is shown the ticks wait, so none is lost and none comes twice.
class BugunkuAjanda : public QObject {
    Q_OBJECT
public:
    struct Hatirlatma {
        qint64 id = 0;
        QTime saat;
        QString not_;
    };
    // Shows a reminder (modally, as the reminder window does).
    using Hatirlatici = std::function<void(const Hatirlatma &)>;

    BugunkuAjanda(shell::TDMBS &dm, QTimer &zamanlayici, AlarmSaati::Saat saat = {},
                  QObject *parent = nullptr);

    void setHatirlatici(Hatirlatici h) { hatirlatici_ = std::move(h); }
    // Refreshing today's list: re-runs it for the clock's date and the logged-in user, then
    // switches the timer on when it has notes and off otherwise.
    void yenile();
    // One tick of the timer.
    void kontrolEt();

    AlarmSaati &alarmSaati() { return saat_; }
    QTimer &zamanlayici() { return timer_; }

private:
    void notlariOku();

    shell::TDMBS &dm_;
    QTimer &timer_;
    AlarmSaati saat_;
    Hatirlatici hatirlatici_;
    bool hatirlatiyor_ = false;
};

}  // namespace organizer
