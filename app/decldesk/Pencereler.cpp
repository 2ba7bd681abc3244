// Binds the windows of each area to the main window's commands. An area whose windows are part
// of the program adds its line here; every other command stays disabled.

#include "decldesk/Pencereler.h"

#include "decldesk/KayitPencereleri.h"
#include "decldesk/MuhasebePencereleri.h"
#include "decldesk/SmsBaglantisi.h"

namespace decldesk {

void pencereleriBagla(shell::TFrmMain &main, shell::TDMBS &dm, shell::Prompter &prompter) {
    // The accounting integration first: the taxpayer windows take its pickers and open the
    // bookkeeping data of each taxpayer made active.
    registry::kayitPencereleriniBagla(main, dm, muhasebePencereleriniBagla(main, dm, prompter));
    smsBagla(main, prompter);
}

}  // namespace decldesk
