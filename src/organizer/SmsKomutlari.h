#pragma once

#include <QString>
#include <QVector>

class QWidget;

namespace shell {
class Prompter;
}

namespace organizer {

class IKRSMSObject;

// One recipient of a text message: a taxpayer's mobile number and titles.
struct SmsAlici {
    QString gsmKod, gsm, unvan1, unvan2;
    QString telefon() const { return gsmKod + gsm; }
};

// Who sends: told to the component before every send.
struct SmsKimlik {
    QString kullaniciAdi;  // the logged-in user
    QString firmaAdi;      // first title of the taxpayer cursor's current row
};

// The program's SMS commands over the component, in the component's calling order. Without a
// component every command says that none is installed and does nothing else.
class SmsKomutlari {
public:
    SmsKomutlari(IKRSMSObject *sms, shell::Prompter &prompter) : sms_(sms), prompter_(prompter) {}

    bool varMi() const { return sms_ != nullptr; }

    // Sends to one taxpayer (the "SMS" command of the declaration windows).
    bool tekAliciyaGonder(const SmsKimlik &kimlik, const SmsAlici &alici);
    // Sends to a list of taxpayers (bulk SMS).
    bool listeyeGonder(const SmsKimlik &kimlik, const QVector<SmsAlici> &alicilar);
    // The component's own report window.
    bool raporlariGoster(QWidget *caller);

    static QString bilesenYokMesaji() {
        return QStringLiteral(
            "Bu bilgisayarda SMS (Kısa Mesaj) bileşeni kurulu değil..! Kısa "
            "mesaj gönderebilmek ve raporlarını görebilmek için SMS bileşenini "
            "kurunuz..!");
    }

    static QString programKodu() { return QStringLiteral("ZARORURI"); }
    static int programNumarasi() { return 2009; }

private:
    bool hazirMi();
    void kimlikBildir(const SmsKimlik &kimlik);
    bool sonuc(int status, const char *operation);

    IKRSMSObject *sms_;
    shell::Prompter &prompter_;
};

}  // namespace organizer
