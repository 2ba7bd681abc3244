/*
 * Collects what the declaration windows share into one BeyannameKomutlari: the alarm from the
 * organizer, printing from the report module, the XML command and, when there is one, the
 * accounting module. It then binds the declaration and packaging windows with it. The reports are
 * bound first because printing comes from their module.
 */
#include "decldesk/Program.h"

#include <QObject>
#include <memory>

#include "accounting/IsletmeDefteriReader.h"
#include "accounting/ui/MuhasebeModulu.h"
#include "decldesk/BeyannamePencereleri.h"
#include "decldesk/MuhasebePencereleri.h"
#include "decldesk/OrganizerBaglantisi.h"
#include "decldesk/PaketlemePencereleri.h"
#include "decldesk/RaporPencereleri.h"
#include "efile/ui/XmlOlusturmaKomutu.h"
#include "shell/TFrmMain.h"
#include "shell/Uygulama.h"

namespace decldesk {

namespace {

// Keeps the XML command of the declaration windows as long as the main window.
class XmlKomutuSahibi : public QObject {
public:
    // The holder's parent is the main window, so Qt deletes it, and the command it owns, with that
    // window. The raw pointer handed out stays valid until then.
    XmlKomutuSahibi(std::unique_ptr<efile::XmlOlusturmaKomutu> komut, QObject *parent)
        : QObject(parent), komut_(std::move(komut)) {}
    efile::XmlOlusturmaKomutu *komut() const { return komut_.get(); }

private:
    std::unique_ptr<efile::XmlOlusturmaKomutu> komut_;
};

}  // namespace

void komutlariBagla(shell::Uygulama &program, shell::Prompter &prompter) {
    shell::TFrmMain &main = program.anaForm();
    shell::TDMBS &dm = program.dm();
    reports::ui::RaporModulu &raporlar = reports::ui::raporPencereleriniBagla(main, dm, prompter);
    declarations::BeyannameKomutlari komutlar;
    komutlar.alarm = &organizerBagla(main, dm, prompter);
    komutlar.yazdirma = &raporlar.yazdirma();
    komutlar.xml = (new XmlKomutuSahibi(efile::xmlOlusturmaKomutu(dm), &main))->komut();
    // With no accounting module, the three accounting entries keep their defaults.
    if (accounting::ui::MuhasebeModulu *muhasebe = muhasebeModulu(main)) {
        komutlar.muhasebe = muhasebe;
        komutlar.hesapPlani = muhasebe;
        komutlar.isletme = &muhasebe->isletme();
    }
    beyannamePencereleriniBagla(main, dm, prompter, komutlar);
    efile::paketlemePencereleriniBagla(main, dm, prompter);
}

}  // namespace decldesk
