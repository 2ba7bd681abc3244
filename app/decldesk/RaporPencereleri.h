#pragma once

#include "reports/ui/RaporPencereleri.h"

namespace shell {
class Prompter;
class TDMBS;
class TFrmMain;
}  // namespace shell

namespace reports::ui {

// Binds the "Raporlar" menu's lists, labels and tax plate and "Rapor Tasarımı" to the main
// window. The report data module is made here and lives as long as the main window.
RaporModulu &raporPencereleriniBagla(shell::TFrmMain &main, shell::TDMBS &dm,
                                     shell::Prompter &prompter);

}  // namespace reports::ui
