#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "organizer/AlarmSaati.h"

class QTimer;
class QWidget;

namespace shell {
class Prompter;
class TDMBS;
}  // namespace shell

namespace organizer {
class AjandaKurallari;
class BugunkuAjanda;
class IKRSMSObject;
}  // namespace organizer

namespace organizer::ui {

// The organizer's windows over one run of the program: the agenda rules and today's list with
// its alarm timer are made once, here, and every window the commands open uses them. Today's
// list is refreshed when the agenda and the alarm-setting windows close; a due note shows the
// reminder window (with its sound) over whatever window is active.
class OrganizerPencereleri : public QObject {
    Q_OBJECT
public:
    // alarmZamanlayici: the main window's one-second alarm timer.
    OrganizerPencereleri(shell::TDMBS &dm, shell::Prompter &prompter, QTimer &alarmZamanlayici,
                         AlarmSaati::Saat saat = {}, QObject *parent = nullptr);
    ~OrganizerPencereleri() override;

    void ajandam(QWidget *parent);
    void alarmKur(const QString &not_, QWidget *parent);
    void takvim(QWidget *parent);
    void hesapMakinesi(QWidget *parent);
    void programHakkinda(QWidget *parent);
    void topluSms(IKRSMSObject *sms, const QString &kullanici, QWidget *parent);

    AjandaKurallari &ajanda() { return *ajanda_; }
    BugunkuAjanda &bugun() { return *bugun_; }
    // Where the reminder's sound is read from (the program's folder by default).
    void setSesDosyasi(const QString &path) { ses_ = path; }

private:
    shell::TDMBS &dm_;
    shell::Prompter &prompter_;
    std::unique_ptr<AjandaKurallari> ajanda_;
    std::unique_ptr<BugunkuAjanda> bugun_;
    QString ses_;
};

}  // namespace organizer::ui
