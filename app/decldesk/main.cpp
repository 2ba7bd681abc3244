// decldesk: the desktop program.

#include <QApplication>

#include "decldesk/Pencereler.h"
#include "decldesk/Program.h"
#include "shell/TFrmMain.h"
#include "shell/Uygulama.h"
#include "widgets/DbWidgets.h"
#include "widgets/MessageBoxPrompter.h"
#include "widgets/ProgramArayuzu.h"
#include "widgets/TerminationCloser.h"
#include "widgets/YaziTipleri.h"

int main(int argc, char *argv[]) {
    // The system's font set-up runs meanwhile on a thread of its own.
    widgets::YaziTipiHazirligi yaziTipleri;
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
    decldesk::komutlariBagla(program, prompter);
    program.goster();
    return app.exec();
}
