#include "organizer/BugunkuAjanda.h"

#include <QTimer>

#include "data/TDMBS.h"

namespace organizer {

BugunkuAjanda::BugunkuAjanda(shell::TDMBS &dm, QTimer &zamanlayici, AlarmSaati::Saat saat,
                             QObject *parent)
    : QObject(parent), dm_(dm), timer_(zamanlayici), saat_(std::move(saat)) {
    // The list is reopened at login (by the data module) and at every refresh point.
    connect(&dm_.organizer.IBQGAjanda, &store::Dataset::opened, this, &BugunkuAjanda::notlariOku);
    connect(&dm_.organizer.IBQGAjanda, &store::Dataset::reset, this, &BugunkuAjanda::notlariOku);
    connect(&dm_.organizer.IBQGAjanda, &store::Dataset::closed, this, &BugunkuAjanda::notlariOku);
    connect(&timer_, &QTimer::timeout, this, &BugunkuAjanda::kontrolEt);
    if (dm_.organizer.IBQGAjanda.isActive()) notlariOku();
}

void BugunkuAjanda::yenile() {
    dm_.bugunkuAjandayiAc(saat_.simdi().date());
}

void BugunkuAjanda::notlariOku() {
    QVector<AlarmNotu> notlar;
    store::Dataset &q = dm_.organizer.IBQGAjanda;
    if (!q.isActive()) {
        // A refresh closes the list and opens it again: meanwhile the timer waits, and the clock
        // keeps its notes and its last check, so a note falling due in that very second still
        // reminds. A list that stays closed reminds of nothing.
        timer_.stop();
        return;
    }
    const int id = q.fieldIndex(QStringLiteral("ID"));
    const int tarih = q.fieldIndex(QStringLiteral("TARIH"));
    const int saat = q.fieldIndex(QStringLiteral("SAAT"));
    const int alarm = q.fieldIndex(QStringLiteral("ALARM"));
    for (int r = 0; r < q.rowCount(); ++r) {
        AlarmNotu n;
        n.id = q.valueAt(r, id).toLongLong();
        n.tarih = q.valueAt(r, tarih).toDate();
        n.saat = q.valueAt(r, saat).toTime();
        n.alarm = q.valueAt(r, alarm).toString().trimmed() == u"Var";
        notlar << n;
    }
    saat_.setNotlar(notlar);
    if (saat_.calismali()) {
        if (!timer_.isActive()) timer_.start();
    } else {
        timer_.stop();
    }
}

void BugunkuAjanda::kontrolEt() {
    if (hatirlatiyor_) return;  // a reminder is on the screen: the next tick catches up
    const QVector<AlarmNotu> due = saat_.kontrolEt();
    if (due.isEmpty() || !hatirlatici_) return;
    hatirlatiyor_ = true;
    struct Sonra {
        bool &flag;
        ~Sonra() { flag = false; }
    } sonra{hatirlatiyor_};
    for (const AlarmNotu &n : due) {
        store::Dataset &q = dm_.organizer.IBQGAjanda;
        Hatirlatma h{n.id, n.saat, {}};
        // The reminder shows the row of today's list it is about.
        if (q.isActive() && q.locate(QStringLiteral("ID"), n.id))
            h.not_ = q.text(QStringLiteral("NOTU"));
        hatirlatici_(h);
    }
}

}  // namespace organizer
