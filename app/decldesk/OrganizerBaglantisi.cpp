/*
 * Connects the organizer windows to the main window's commands and supplies the alarm-setting
 * object the declaration commands use. organizerBagla creates the organizer once, named so later
 * calls find it, and binds the calendar, calculator, agenda, about, bulk SMS and Internet tax
 * office commands. The Internet tax office reads its page addresses from the settings, loads a
 * browser plugin, and asks for the active taxpayer's first accountant's credentials only through a
 * callback. Errors go to the prompter.
 */
#include "decldesk/OrganizerBaglantisi.h"

#include <QObject>

#include "base/Prompter.h"
#include "data/TDMBS.h"
#include "declarations/common/BeyannameKomutlari.h"
#include "decldesk/SmsBaglantisi.h"
#include "organizer/IvdGirisi.h"
#include "organizer/ui/IInternetVergiDairesi.h"
#include "organizer/ui/IvdEklentisi.h"
#include "organizer/ui/OrganizerPencereleri.h"
#include "shell/TFrmMain.h"
#include "store/FbError.h"

namespace decldesk {

namespace {

// The object name under which the organizer is stored and later looked up.
const QString kAd = QStringLiteral("OrganizerPencereleri");

// Parented to the organizer and found again among its children; it forwards each alarm to the
// organizer with the main window as parent, and the prompter is ignored.
class AlarmKurmaKomutu : public QObject, public declarations::AlarmKurma {
public:
    AlarmKurmaKomutu(organizer::ui::OrganizerPencereleri &org, shell::TFrmMain &main)
        : QObject(&org), org_(org), main_(main) {}
    void alarmKur(const QString &not_, shell::Prompter &) override { org_.alarmKur(not_, &main_); }

private:
    organizer::ui::OrganizerPencereleri &org_;
    shell::TFrmMain &main_;
};

// The credentials of the active taxpayer's first accountant, or why there are none.
std::optional<organizer::ivd::Kimlik> aktifMusavir(shell::TDMBS &dm, QString *neden) {
    // Reads the active-taxpayer query, not the taxpayer register cursor.
    const store::Dataset &m = dm.registry.IBQMukellef;
    if (!m.isActive() || m.isEmpty()) {
        *neden = QStringLiteral("aktif mükellef seçilmemiş.");
        return std::nullopt;
    }
    const QVariant id = m.value(QStringLiteral("MUSAVIR1ID"));
    // A null or zero accountant ID both mean no accountant.
    if (id.isNull() || id.toLongLong() == 0) {
        *neden = QStringLiteral("aktif mükellefin 1. müşaviri tanımlı değil.");
        return std::nullopt;
    }
    try {
        auto k = organizer::ivd::musavirKimligi(dm.IBDBParametre, id);
        // An empty result is returned as it is, with a reason added for the caller to show.
        if (!k) *neden = QStringLiteral("aktif mükellefin 1. müşavirinin kaydı bulunamadı.");
        return k;
    } catch (const store::FbError &e) {
        *neden = e.userText();
        return std::nullopt;
    }
}

void internetVergiDairesi(shell::TFrmMain &main, shell::TDMBS &dm, shell::Prompter &prompter) {
    organizer::ui::IInternetVergiDairesi::Istek istek;
    istek.adresler = organizer::ivd::Adresler::oku(shell::TDMBS::programKey());
    // Stops only when both addresses are empty; one address is enough to continue.
    if (istek.adresler.baslangic.isEmpty() && istek.adresler.giris.isEmpty()) {
        prompter.information(
            QStringLiteral("İnternet Vergi Dairesi sayfalarının adresleri ayarlarda tanımlı değil "
                           "(GENEL/IVDBASLANGIC, GENEL/IVDGIRIS)..!"),
            shell::Prompter::defaultCaption());
        return;
    }
    QString why;
    // The loader may fail; its reason, when given, is appended after a blank line.
    organizer::ui::IInternetVergiDairesi *ivd = organizer::ui::ivdEklentisi(&why);
    if (!ivd) {
        prompter.warning(QStringLiteral("İnternet Vergi Dairesi penceresi açılamadı: tarayıcı "
                                        "bileşeni yüklenemedi..!") +
                         (why.isEmpty() ? QString() : QStringLiteral("\n\n") + why));
        return;
    }
    // Credentials are fetched when the window asks for them, not when it opens.
    istek.kimlik = [&dm](QString *neden) { return aktifMusavir(dm, neden); };
    istek.hata = [&prompter](const QString &text) { prompter.warning(text); };
    istek.anaPencere = &main;
    ivd->ac(istek);
}

}  // namespace

organizer::ui::OrganizerPencereleri *organizerPencereleri(const shell::TFrmMain &main) {
    return main.findChild<organizer::ui::OrganizerPencereleri *>(kAd, Qt::FindDirectChildrenOnly);
}

declarations::AlarmKurma &organizerBagla(shell::TFrmMain &main, shell::TDMBS &dm,
                                         shell::Prompter &prompter) {
    // Repeated calls reuse the organizer found by name instead of creating another.
    auto *org = organizerPencereleri(main);
    if (!org) {
        org = new organizer::ui::OrganizerPencereleri(dm, prompter, *main.alarmZamanlayici(), {},
                                                      &main);
        org->setObjectName(kAd);
        new AlarmKurmaKomutu(*org, main);
    }
    main.setKomut(QStringLiteral("Takvim"), [org, &main] { org->takvim(&main); });
    main.setKomut(QStringLiteral("HesapMakinesi"), [org, &main] { org->hesapMakinesi(&main); });
    main.setKomut(QStringLiteral("Ajandam"), [org, &main] { org->ajandam(&main); });
    main.setKomut(QStringLiteral("ProgramHakkinda"), [org, &main] { org->programHakkinda(&main); });
    main.setKomut(QStringLiteral("TopluSms"),
                  [org, &main] { org->topluSms(smsNesnesi(main), main.kullanici(), &main); });
    main.setKomut(QStringLiteral("InternetVergiDairesi"),
                  [&main, &dm, &prompter] { internetVergiDairesi(main, dm, prompter); });
    // Returns the forwarding object made with the organizer.
    for (QObject *c : org->children())
        if (auto *a = dynamic_cast<AlarmKurmaKomutu *>(c)) return *a;
    // If the existing organizer has none, a new one is created as its child.
    return *new AlarmKurmaKomutu(*org, main);
}

}  // namespace decldesk
