/*
 * Holds the organizer's shared state for the program's run. The agenda rules and today's list are
 * built in the constructor. The commands open modal windows over that state. ajandam and alarmKur
 * reopen the agenda before their window and refresh today's list after it; the reminder callback
 * set here opens the alarm window whenever today's list reports a due note.
 */
#include "organizer/ui/OrganizerPencereleri.h"

#include <QApplication>
#include <QTimer>

#include "base/Prompter.h"
#include "data/TDMBS.h"
#include "organizer/AjandaKurallari.h"
#include "organizer/BugunkuAjanda.h"
#include "organizer/Iletisim.h"
#include "organizer/ui/TFrmAlarm.h"
#include "organizer/ui/TFrmAlarmKur.h"
#include "organizer/ui/TFrmHesapMakinesi.h"
#include "organizer/ui/TFrmProgramHakkinda.h"
#include "organizer/ui/TFrmTakvim.h"
#include "organizer/ui/TFrmTplSMS.h"
#include "organizer/ui/Tfrmajanda.h"
#include "store/FbError.h"
#include "widgets/KartPenceresi.h"

namespace organizer::ui {

namespace {
// The window a new one goes over: the active modal window, else the caller's.
QWidget *ustPencere(QWidget *parent) {
    // A reminder from the timer can come while a modal dialog is open. Parenting to that dialog
    // keeps the reminder above it.
    if (QWidget *modal = QApplication::activeModalWidget()) return modal;
    return parent;
}
}  // namespace

OrganizerPencereleri::OrganizerPencereleri(shell::TDMBS &dm, shell::Prompter &prompter,
                                           QTimer &alarmZamanlayici, AlarmSaati::Saat saat,
                                           QObject *parent)
    : QObject(parent), dm_(dm), prompter_(prompter), ses_(TFrmAlarm::sesDosyasi()) {
    AjandaKurallari::Bugun bugun;
    // Without a clock, bugun stays empty and the rules fall back on their own notion of today.
    // With a clock, "today" follows the same clock that today's list uses.
    if (saat) bugun = [saat] { return saat().date(); };
    ajanda_ = std::make_unique<AjandaKurallari>(dm, prompter, bugun);
    bugun_ = std::make_unique<BugunkuAjanda>(dm, alarmZamanlayici, std::move(saat));
    bugun_->setHatirlatici([this](const BugunkuAjanda::Hatirlatma &h) {
        // The parent is looked up at every reminder. If the owner is not a widget, the window goes
        // over the active modal window, or has no parent.
        TFrmAlarm w(h.saat, h.not_, ustPencere(qobject_cast<QWidget *>(this->parent())));
        // ses_ is read at each reminder, so a setSesDosyasi call made after construction still
        // applies.
        w.setSesDosyasi(ses_);
        w.exec();
    });
}

OrganizerPencereleri::~OrganizerPencereleri() = default;

void OrganizerPencereleri::ajandam(QWidget *parent) {
    widgets::runCommand([&] {
        ajanda_->ajandayiAc();
        {
            // The callback lets the agenda window open the calculator through this object.
            Tfrmajanda w(
                dm_, *ajanda_, prompter_, [this](QWidget *p) { hesapMakinesi(p); }, parent);
            w.exec();
        }
        // The block above has already destroyed the window, so its edits are finished before the
        // dataset is checked.
        store::Dataset &a = dm_.organizer.IBDAjanda;
        if (a.isEditing()) a.cancel();  // closed without saving: nothing half-done stays
        // Notes added or changed in the agenda take part in today's alarms from now on.
        bugun_->yenile();
    });
}

void OrganizerPencereleri::alarmKur(const QString &not_, QWidget *parent) {
    widgets::runCommand([&] {
        ajanda_->ajandayiAc();
        {
            // Unlike ajandam, this window goes over an active modal window, because the command
            // can be started from one.
            TFrmAlarmKur w(*ajanda_, not_, ustPencere(parent));
            w.exec();
        }
        bugun_->yenile();
    });
}

void OrganizerPencereleri::takvim(QWidget *parent) {
    TFrmTakvim w(prompter_, parent);
    w.exec();
}

void OrganizerPencereleri::hesapMakinesi(QWidget *parent) {
    TFrmHesapMakinesi w(parent);
    w.exec();
}

void OrganizerPencereleri::programHakkinda(QWidget *parent) {
    // The about window shows the contact details read under the program's key.
    TFrmProgramHakkinda w(Iletisim::oku(shell::TDMBS::programKey()), {}, parent);
    w.exec();
}

void OrganizerPencereleri::topluSms(IKRSMSObject *sms, const QString &kullanici, QWidget *parent) {
    widgets::runCommand([&] {
        TFrmTplSMS w(dm_, sms, kullanici, prompter_, parent);
        w.exec();
    });
}

}  // namespace organizer::ui
