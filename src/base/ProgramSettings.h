#pragma once

#include <QSettings>
#include <QString>
#include <memory>

namespace shell {

// The per-user settings of a program key (for example "KRV_ZEZIZI"): on Windows the registry
// key HKEY_CURRENT_USER\SOFTWARE\ZELKO\<key>; elsewhere the INI file ZELKO/<key>.ini in the
// user's configuration folder. DECLDESK_CONFIG_DIR names another folder (tests, demo runs).
std::unique_ptr<QSettings> openProgramSettings(const QString &programKey);

}  // namespace shell

namespace shell {

// The program's home folder (XMLS, Paketler, the user manual): DECLDESK_HOME when set, else
// "C:\Zelko.Win\Zezizi" on Windows and ~/Zelko.Win/Zezizi elsewhere.
QString programHome();

}  // namespace shell
