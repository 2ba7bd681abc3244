/*
 * Finds and loads the SMS plugin. adaylar lists candidate paths, and yukle tries each in order,
 * keeping the first whose plugin object implements IKRSMSObject. A shared static records why a
 * found library failed.
 */
#include "organizer/SmsBileseni.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "base/ProgramSettings.h"

namespace organizer {

namespace {
const QString kLibrary = QStringLiteral("zozuvidor");
QString &lastError() {
    static QString e;
    return e;
}
}  // namespace

QString SmsBileseni::yuklemeHatasi() {
    return lastError();
}

QStringList SmsBileseni::adaylar() {
    QStringList out;
    const QString env = qEnvironmentVariable("DECLDESK_SMS_COMPONENT");
    if (!env.isEmpty()) out << env;
    auto settings = shell::openProgramSettings(QStringLiteral("KRV_ZEZIZI"));
    const QString folder = settings->value(QStringLiteral("SMS/BILESEN")).toString();
    if (!folder.isEmpty()) out << QDir(folder).filePath(kLibrary);
    const QString appDir = QCoreApplication::applicationDirPath();
    if (!appDir.isEmpty()) {
        out << QDir(appDir).filePath(kLibrary);
        out << QDir(appDir).filePath(QStringLiteral("../lib/decldesk/") + kLibrary);
    }
    out << QDir(shell::programHome()).filePath(kLibrary);
    return out;
}

std::unique_ptr<SmsBileseni> SmsBileseni::yukle() {
    return yukle(adaylar());
}

// Every candidate gets its own loader, and a missing file sets no error, so the text left
// describes the last existing library that failed.
std::unique_ptr<SmsBileseni> SmsBileseni::yukle(const QStringList &candidates) {
    lastError().clear();
    for (const QString &candidate : candidates) {
        std::unique_ptr<SmsBileseni> c(new SmsBileseni);
        c->loader_.setFileName(candidate);
        QObject *root = c->loader_.instance();
        if (root) {
            c->object_ = qobject_cast<IKRSMSObject *>(root);
            if (c->object_) {
                lastError().clear();
                return c;
            }
            // A plugin of another interface is unloaded before the next candidate is tried.
            c->loader_.unload();
            lastError() = QStringLiteral("%1: SMS bileşeni değil").arg(c->loader_.fileName());
        } else if (QFileInfo(c->loader_.fileName()).isFile()) {
            // A library is there but does not load: say why when a command needs it.
            lastError() = c->loader_.errorString();
        }
    }
    return nullptr;
}

SmsBileseni::~SmsBileseni() = default;  // the library stays loaded until the program ends

}  // namespace organizer
