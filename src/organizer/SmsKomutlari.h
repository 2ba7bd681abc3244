#pragma once

#include <QString>
#include <QVector>
#include <functional>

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
    // Sends to a list of taxpayers (bulk SMS): every row of the list, in its order, numbered by
    // its place in the list; rows without a mobile number are left out (their numbers too).
    // Without a single number it says "Kayıtlı GSM Numarası Bulunamadı" and builds no list.
    bool listeyeGonder(const SmsKimlik &kimlik, const QVector<SmsAlici> &liste);
    // The component's own report window.
    bool raporlariGoster(QWidget *caller);

    // Says also why an installed component could not be loaded.
    static QString bilesenYokMesaji();

    static QString gsmYokMesaji() { return QStringLiteral("Kayıtlı GSM No Bulunamadı"); }
    static QString listeBosMesaji() { return QStringLiteral("Kayıtlı GSM Numarası Bulunamadı"); }

    static QString programKodu() { return QStringLiteral("ZARORURI"); }
    static int programNumarasi() { return 2009; }

private:
    bool hazirMi();
    void kimlikBildir(const SmsKimlik &kimlik);
    // Runs one operation of the component; a failure status or an exception thrown by the
    // component is told to the user (false).
    bool cagir(const char *operation, const std::function<int()> &call, bool sessiz = false);

    IKRSMSObject *sms_;
    shell::Prompter &prompter_;
};

}  // namespace organizer
