/*
 * Finds and loads the internet tax office plugin. Candidate files are tried in order: the
 * environment variable, the program's folder, then ../lib/decldesk. The first candidate whose root
 * object has the interface is kept for the rest of the run.
 */
#include "organizer/ui/IvdEklentisi.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>

#include "organizer/ui/IInternetVergiDairesi.h"

namespace organizer::ui {

QStringList ivdEklentiAdaylari() {
    QStringList out;
    const QString env = qEnvironmentVariable("DECLDESK_IVD_EKLENTI");
    if (!env.isEmpty()) out << env;
    const QString appDir = QCoreApplication::applicationDirPath();
    const QString name = QStringLiteral("decldesk_ivd");
    out << QDir(appDir).filePath(name)
        << QDir(appDir).filePath(QStringLiteral("../lib/decldesk/") + name);
    return out;
}

IInternetVergiDairesi *ivdEklentisi(QString *hata) {
    // Only a success is cached; after a failure, every later call tries all candidates again.
    static IInternetVergiDairesi *loaded = nullptr;
    if (loaded) return loaded;
    QString last;
    for (const QString &candidate : ivdEklentiAdaylari()) {
        // The loader is parented to the application, so a loaded plugin stays in memory until the
        // program ends.
        auto *loader = new QPluginLoader(candidate, QCoreApplication::instance());
        if (QObject *root = loader->instance()) {
            if (auto *i = qobject_cast<IInternetVergiDairesi *>(root)) {
                loaded = i;
                return loaded;
            }
            // The library loaded, but its root does not implement the interface, so it is let go.
            loader->unload();
        }
        last = loader->errorString();
        delete loader;
    }
    // The reason given is the one from the last candidate tried.
    if (hata) *hata = last;
    return nullptr;
}

}  // namespace organizer::ui
