/*
 * Runs the SMS commands against the loaded component. Each command first checks that a component
 * exists, else shows an information message with any load error. It then reports program and user
 * identity, ignoring failures. Component calls go through cagir, which turns a nonzero status or
 * an exception into an error message and false, and any failing step ends the command.
 */
#include "organizer/SmsKomutlari.h"

#include <algorithm>
#include <exception>

#include "base/Prompter.h"
#include "organizer/IKRSMSObject.h"
#include "organizer/SmsBileseni.h"

namespace organizer {

// The load failure from SmsBileseni is appended when there is one.
QString SmsKomutlari::bilesenYokMesaji() {
    QString text = QStringLiteral(
        "Bu bilgisayarda SMS (Kısa Mesaj) bileşeni kurulu değil..! Kısa mesaj gönderebilmek ve "
        "raporlarını görebilmek için SMS bileşenini kurunuz..!");
    const QString why = SmsBileseni::yuklemeHatasi();
    if (!why.isEmpty()) text += QStringLiteral("\n\nBileşen yüklenemedi: ") + why;
    return text;
}

bool SmsKomutlari::hazirMi() {
    if (sms_) return true;
    prompter_.information(bilesenYokMesaji(), shell::Prompter::defaultCaption());
    return false;
}

// A nonzero status or any exception from the component becomes false, and the error names the
// operation and detail unless sessiz is set; no exception leaves this method.
bool SmsKomutlari::cagir(const char *operation, const std::function<int()> &call, bool sessiz) {
    QString detail;
    try {
        const int status = call();
        if (status == 0) return true;
        detail = QStringLiteral("durum %1").arg(status);
    } catch (const std::exception &e) {
        detail = QString::fromLocal8Bit(e.what());
    } catch (...) {
        detail = QStringLiteral("beklenmeyen hata");
    }
    if (!sessiz)
        prompter_.error(QStringLiteral("SMS bileşeni işlemi tamamlayamadı (%1, %2)..!")
                            .arg(QString::fromLatin1(operation), detail));
    return false;
}

// Any failure here is ignored: the send goes on.
void SmsKomutlari::kimlikBildir(const SmsKimlik &kimlik) {
    cagir(
        "SetProgramName", [&] { return sms_->SetProgramName(programKodu()); }, true);
    cagir(
        "SetUserName", [&] { return sms_->SetUserName(kimlik.kullaniciAdi); }, true);
    cagir(
        "SetCompanyName", [&] { return sms_->SetCompanyName(kimlik.firmaAdi); }, true);
    cagir(
        "SetProgramNumber", [&] { return sms_->SetProgramNumber(programNumarasi()); }, true);
}

bool SmsKomutlari::tekAliciyaGonder(const SmsKimlik &kimlik, const SmsAlici &alici) {
    if (!hazirMi()) return false;
    kimlikBildir(kimlik);
    return cagir("SendToOne", [&] {
        return sms_->SendToOne(alici.telefon(), 1, 12, alici.unvan1, alici.unvan2,
                               QStringLiteral("Konu"), QStringLiteral("Kendisi"));
    });
}

bool SmsKomutlari::listeyeGonder(const SmsKimlik &kimlik, const QVector<SmsAlici> &liste) {
    if (!hazirMi()) return false;
    kimlikBildir(kimlik);
    // Recipients without a GSM number are skipped; when none has one the warning is shown and no
    // list is begun, though identity was already reported.
    const bool any = std::any_of(liste.begin(), liste.end(),
                                 [](const SmsAlici &a) { return !a.gsm.trimmed().isEmpty(); });
    if (!any) {
        prompter_.warning(listeBosMesaji());
        return false;
    }
    // The calls run as Begin, caption, each Add, End, Send; the first failure returns false and
    // the later calls are not made.
    if (!cagir("BeginRecipientList", [&] { return sms_->BeginRecipientList(); })) return false;
    if (!cagir("SetRecipientCaption",
               [&] { return sms_->SetRecipientCaption(QStringLiteral("UNVAN 1; UNVAN2")); }))
        return false;
    for (int i = 0; i < liste.size(); ++i) {
        const SmsAlici &a = liste[i];
        if (a.gsm.trimmed().isEmpty()) continue;
        if (!cagir("AddRecipient", [&] {
                // Numbers are positions in the whole list, so skipped entries leave gaps: with the
                // second entry blank the numbers are 1 and 3.
                return sms_->AddRecipient(i + 1, a.unvan1, a.unvan2, QStringLiteral("kendisi"),
                                          a.telefon(), a.unvan1 + u';' + a.unvan2);
            }))
            return false;
    }
    if (!cagir("EndRecipientList", [&] { return sms_->EndRecipientList(); })) return false;
    return cagir("SendToList", [&] { return sms_->SendToList(); });
}

bool SmsKomutlari::raporlariGoster(QWidget *caller) {
    if (!hazirMi()) return false;
    return cagir("ShowReports", [&] { return sms_->ShowReports(caller); });
}

}  // namespace organizer
