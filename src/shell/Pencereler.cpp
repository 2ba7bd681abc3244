// Binds the windows of each area to the main window's commands. An area whose windows are part
// of the program adds its line here; every other command stays disabled.

#include "TDMBS.h"
#include "TFrmMain.h"
#include "Uygulama.h"
#include "registry/KayitPencereleri.h"

namespace shell {

void pencereleriBagla(TFrmMain &main, TDMBS &dm, Prompter &prompter) {
    (void)prompter;
    registry::kayitPencereleriniBagla(main, dm);
}

}  // namespace shell
