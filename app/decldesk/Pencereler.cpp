// Binds the windows of each area to the main window's commands. An area whose windows are part
// of the program adds its line here; every other command stays disabled.

#include "decldesk/Pencereler.h"

#include "decldesk/KayitPencereleri.h"
#include "decldesk/SmsBaglantisi.h"

namespace decldesk {

void pencereleriBagla(shell::TFrmMain &main, shell::TDMBS &dm, shell::Prompter &prompter) {
    registry::kayitPencereleriniBagla(main, dm);
    smsBagla(main, prompter);
}

}  // namespace decldesk
