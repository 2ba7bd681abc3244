/*
 * Decides where a program key's per-user settings live and where the program's home folder is.
 * Each can be overridden by an environment variable, which wins on every platform.
 */
#include "base/ProgramSettings.h"

#include <QDir>

namespace shell {

std::unique_ptr<QSettings> openProgramSettings(const QString &programKey) {
    const QString redirect = qEnvironmentVariable("DECLDESK_CONFIG_DIR");
    // With the variable set, every platform uses an INI file there: folder /tmp/c and key K give
    // /tmp/c/ZELKO/K.ini.
    if (!redirect.isEmpty()) {
        return std::make_unique<QSettings>(
            QDir(redirect).filePath(QStringLiteral("ZELKO/") + programKey + QStringLiteral(".ini")),
            QSettings::IniFormat);
    }
#ifdef Q_OS_WIN
    return std::make_unique<QSettings>(
        QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\ZELKO\\") + programKey,
        QSettings::NativeFormat);
#else
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QStringLiteral("ZELKO"), programKey);
#endif
}

}  // namespace shell

namespace shell {

QString programHome() {
    const QString env = qEnvironmentVariable("DECLDESK_HOME");
    // cleanPath drops a trailing slash and doubled separators, so "/opt/app/" becomes "/opt/app".
    if (!env.isEmpty()) return QDir::cleanPath(env);
#ifdef Q_OS_WIN
    return QStringLiteral("C:/Zelko.Win/Zezizi");
#else
    return QDir::homePath() + QStringLiteral("/Zelko.Win/Zezizi");
#endif
}

}  // namespace shell
