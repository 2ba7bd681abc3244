// Tablomat: the database manager for the office programs' Firebird databases.

#include "dbmanager/TFrmAnaForm.h"
#include "dbmanager/TablomatUygulamasi.h"

int main(int argc, char *argv[]) {
    dbmanager::TablomatUygulamasi app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("ZELKO"));
    QApplication::setApplicationName(QStringLiteral("Tablomat"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tablomat"));
    QApplication::setApplicationVersion(QStringLiteral(PROJECT_VERSION_TEXT));
    dbmanager::TFrmAnaForm window;
    app.setHataIsleyici([&window](std::exception_ptr error) { window.hataYakala(error); });
    window.showMaximized();
    return app.exec();
}
