#include "organizer/SmsKomutlari.h"

#include "base/Prompter.h"
#include "organizer/IKRSMSObject.h"

namespace organizer {

bool SmsKomutlari::hazirMi() {
    if (sms_) return true;
    prompter_.information(bilesenYokMesaji(), shell::Prompter::defaultCaption());
    return false;
}

bool SmsKomutlari::sonuc(int status, const char *operation) {
    if (status == 0) return true;
    prompter_.error(QStringLiteral("SMS bileşeni işlemi tamamlayamadı (%1, durum %2)..!")
                        .arg(QString::fromLatin1(operation))
                        .arg(status));
    return false;
}

// Any failure here is ignored: the send goes on.
void SmsKomutlari::kimlikBildir(const SmsKimlik &kimlik) {
    sms_->SetProgramName(programKodu());
    sms_->SetUserName(kimlik.kullaniciAdi);
    sms_->SetCompanyName(kimlik.firmaAdi);
    sms_->SetProgramNumber(programNumarasi());
}

bool SmsKomutlari::tekAliciyaGonder(const SmsKimlik &kimlik, const SmsAlici &alici) {
    if (!hazirMi()) return false;
    kimlikBildir(kimlik);
    return sonuc(sms_->SendToOne(alici.telefon(), 1, 12, alici.unvan1, alici.unvan2,
                                 QStringLiteral("Konu"), QStringLiteral("Kendisi")),
                 "SendToOne");
}

bool SmsKomutlari::listeyeGonder(const SmsKimlik &kimlik, const QVector<SmsAlici> &alicilar) {
    if (!hazirMi()) return false;
    kimlikBildir(kimlik);
    if (!sonuc(sms_->BeginRecipientList(), "BeginRecipientList")) return false;
    if (!sonuc(sms_->SetRecipientCaption(QStringLiteral("UNVAN 1; UNVAN2")), "SetRecipientCaption"))
        return false;
    int number = 0;
    for (const SmsAlici &a : alicilar) {
        if (!sonuc(sms_->AddRecipient(++number, a.unvan1, a.unvan2, QStringLiteral("kendisi"),
                                      a.telefon(), a.unvan1 + u';' + a.unvan2),
                   "AddRecipient"))
            return false;
    }
    if (!sonuc(sms_->EndRecipientList(), "EndRecipientList")) return false;
    return sonuc(sms_->SendToList(), "SendToList");
}

bool SmsKomutlari::raporlariGoster(QWidget *caller) {
    if (!hazirMi()) return false;
    return sonuc(sms_->ShowReports(caller), "ShowReports");
}

}  // namespace organizer
