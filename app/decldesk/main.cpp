// decldesk: the desktop program.

#include <QApplication>

#include "accounting/IsletmeDefteriReader.h"
#include "accounting/ui/MuhasebeModulu.h"
#include "decldesk/BeyannamePencereleri.h"
#include "decldesk/MuhasebePencereleri.h"
#include "decldesk/OrganizerBaglantisi.h"
#include "decldesk/PaketlemePencereleri.h"
#include "decldesk/Pencereler.h"
#include "decldesk/RaporPencereleri.h"
#include "efile/ui/XmlOlusturmaKomutu.h"
#include "shell/TFrmMain.h"
#include "shell/Uygulama.h"
#include "widgets/DbWidgets.h"
#include "widgets/MessageBoxPrompter.h"
#include "widgets/ProgramArayuzu.h"
#include "widgets/TerminationCloser.h"

int main(int argc, char *argv[]) {
    // The internet tax office's browser engine (loaded only when its window opens) wants this
    // before the application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("decldesk"));
    QApplication::setOrganizationName(QStringLiteral("ZELKO"));
    widgets::arayuzuHazirla(app);
    shell::MessageBoxPrompter prompter;
    widgets::setPrompter(&prompter);
    // SIGTERM and SIGINT end the program as "Çıkış" does, asking only about unsaved work.
    widgets::TerminationCloser closer;
    shell::Uygulama program(prompter, decldesk::pencereleriBagla);
    if (!program.baslat()) return closer.endRequested() ? 0 : 1;
    if (closer.endRequested()) return 0;
    closer.setMainWindow(&program.anaForm());
    reports::ui::RaporModulu &raporlar =
        reports::ui::raporPencereleriniBagla(program.anaForm(), program.dm(), prompter);
    declarations::BeyannameKomutlari komutlar;
    komutlar.alarm = &decldesk::organizerBagla(program.anaForm(), program.dm(), prompter);
    komutlar.yazdirma = &raporlar.yazdirma();
    const auto xml = efile::xmlOlusturmaKomutu(program.dm());
    komutlar.xml = xml.get();
    if (accounting::ui::MuhasebeModulu *muhasebe = decldesk::muhasebeModulu(program.anaForm())) {
        komutlar.muhasebe = muhasebe;
        komutlar.hesapPlani = muhasebe;
        komutlar.isletme = &muhasebe->isletme();
    }
    decldesk::beyannamePencereleriniBagla(program.anaForm(), program.dm(), prompter, komutlar);
    efile::paketlemePencereleriniBagla(program.anaForm(), program.dm(), prompter);
    program.goster();
    return app.exec();
}
