/*
 * Keeps one SMS component holder per main window and finds it again as the window's direct child
 * named "SmsBileseni". The component is loaded on the first smsNesnesi call, so the first run of
 * "SmsRaporlari" loads it. A failed load makes every later call return null.
 */
#include "decldesk/SmsBaglantisi.h"

#include <QObject>
#include <memory>

#include "organizer/SmsBileseni.h"
#include "organizer/SmsKomutlari.h"
#include "shell/TFrmMain.h"

namespace decldesk {

namespace {

// Holds the component as long as the main window lives. It is loaded when a command first needs
// it, not at start.
class SmsSahibi : public QObject {
public:
    explicit SmsSahibi(QObject *parent) : QObject(parent) {
        setObjectName(QStringLiteral("SmsBileseni"));
    }
    organizer::IKRSMSObject *nesne() {
        // Only the first call tries to load. After any exception, sms_ stays empty and later calls
        // return null without trying again.
        if (!denendi_) {
            denendi_ = true;
            try {
                sms_ = organizer::SmsBileseni::yukle();
            } catch (...) {
                sms_.reset();
            }
        }
        return sms_ ? sms_->nesne() : nullptr;
    }

private:
    bool denendi_ = false;
    std::unique_ptr<organizer::SmsBileseni> sms_;
};

// dynamic_cast gives null when a child with that name is not an SmsSahibi.
SmsSahibi *sahibi(const shell::TFrmMain &main) {
    return dynamic_cast<SmsSahibi *>(
        main.findChild<QObject *>(QStringLiteral("SmsBileseni"), Qt::FindDirectChildrenOnly));
}

}  // namespace

void smsBagla(shell::TFrmMain &main, shell::Prompter &prompter) {
    // The holder is checked first, so binding twice still leaves a single holder.
    if (!sahibi(main)) new SmsSahibi(&main);
    main.setKomut(QStringLiteral("SmsRaporlari"), [&main, &prompter] {
        organizer::SmsKomutlari(smsNesnesi(main), prompter).raporlariGoster(&main);
    });
}

organizer::IKRSMSObject *smsNesnesi(const shell::TFrmMain &main) {
    SmsSahibi *s = sahibi(main);
    return s ? s->nesne() : nullptr;
}

}  // namespace decldesk
