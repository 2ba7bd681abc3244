// Tablomat: the database manager for the office programs' Firebird databases.

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

#include "base/TerminationSignals.h"
#include "dbmanager/ScriptKomutu.h"
#include "dbmanager/ui/TFrmAnaForm.h"
#include "dbmanager/ui/TablomatUygulamasi.h"
#include "widgets/MessageBoxPrompter.h"
#include "widgets/ProgramArayuzu.h"
#include "widgets/TerminationCloser.h"
#include "widgets/YaziTipleri.h"

namespace {

QStringList komutSatiri(int argc, char *argv[]) {
    QStringList out;
    for (int i = 1; i < argc; ++i)
        out << QString::fromLocal8Bit(argv[i]);
    return out;
}

void setNames() {
    QCoreApplication::setOrganizationName(QStringLiteral("ZELKO"));
    QCoreApplication::setApplicationName(QStringLiteral("Tablomat"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PROJECT_VERSION_TEXT));
}

}  // namespace

int main(int argc, char *argv[]) {
    if (dbmanager::scriptKomutuMu(komutSatiri(argc, argv))) {
        // Batch maintenance without windows (and without a display).
        QCoreApplication app(argc, argv);
        setNames();
        base::TerminationSignals::install(base::TerminationSignals::Mode::Batch);
        QTextStream cikti(stdout), hatalar(stderr);
        return dbmanager::scriptKomutu(app.arguments().mid(1), cikti, hatalar);
    }
    widgets::YaziTipiHazirligi yaziTipleri;  // before the application object; see there
    dbmanager::TablomatUygulamasi app(argc, argv);
    setNames();
    shell::MessageBoxPrompter::setProgramTitle(QStringLiteral("Tablomat"));
    widgets::arayuzuHazirla(app);
    // SIGTERM and SIGINT close the windows (each asks about its changes) and end the program.
    widgets::TerminationCloser closer;
    widgets::YaziTipiHazirligi::yapilandirmayiBekle();
    dbmanager::TFrmAnaForm window;
    widgets::YaziTipiHazirligi::bekle();
    closer.setMainWindow(&window);
    app.setHataIsleyici([&window](std::exception_ptr error) { window.hataYakala(error); });
    window.showMaximized();
    return app.exec();
}
