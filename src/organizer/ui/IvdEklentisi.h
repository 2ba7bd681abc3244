#pragma once

#include <QString>
#include <QStringList>

namespace organizer::ui {

class IInternetVergiDairesi;

// Loads the internet tax office plugin (decldesk_ivd) once: DECLDESK_IVD_EKLENTI names the
// library file itself; otherwise it is looked for next to the program and in its lib/decldesk
// folder. Returns nothing, with the reason in *hata, when it cannot be loaded.
IInternetVergiDairesi *ivdEklentisi(QString *hata = nullptr);
QStringList ivdEklentiAdaylari();

}  // namespace organizer::ui
