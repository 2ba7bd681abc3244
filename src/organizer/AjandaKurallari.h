#pragma once

#include <QDate>
#include <QObject>
#include <QString>
#include <QTime>
#include <functional>

#include "base/Saat.h"

namespace shell {
class Prompter;
class TDMBS;
}  // namespace shell

namespace organizer {

// The agenda's rules on the user's agenda (IBDAjanda), attached once where the data module is
// put together:
// - a new note belongs to the logged-in user, is dated today, open ("(-) Yapılmadı") and has no
//   alarm ("Yok") until the user says otherwise;
// - a note without text is not saved: the user is told, and the note stays as typed.
class AjandaKurallari : public QObject {
    Q_OBJECT
public:
    using Bugun = base::Bugun;
    AjandaKurallari(shell::TDMBS &dm, shell::Prompter &prompter, Bugun bugun = {},
                    QObject *parent = nullptr);

    // Re-reads the logged-in user's agenda.
    void ajandayiAc();
    // Appends a note with an alarm ("Alarm Kurma"'s "Kaydet") and saves it. False when it was
    // not saved (the user was told why); the agenda then holds nothing of it.
    bool alarmKaydet(const QDate &tarih, const QTime &saat, const QString &not_);

    static QString yapilmadi() { return QStringLiteral("(-) Yapılmadı"); }
    static QString yapildi() { return QStringLiteral("(+) Yapıldı"); }
    static QString bosNotMesaji() {
        return QStringLiteral(
            "Hatırlatma Notunu Boş Bırakarak Kayıt Yapamazsınız..! Lütfen Notunuzu "
            "Yazınız..!");
    }

private:
    QVariant kullaniciId() const;

    shell::TDMBS &dm_;
    shell::Prompter &prompter_;
    Bugun bugun_;
};

}  // namespace organizer
