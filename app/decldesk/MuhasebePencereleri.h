#pragma once

#include "decldesk/KayitPencereleri.h"

namespace shell {
class Prompter;
class TDMBS;
class TFrmMain;
}  // namespace shell

namespace accounting::ui {
class MuhasebeModulu;
}

namespace decldesk {

// Makes the accounting integration, owned by the main window, and binds "Muhasebe Bağlantı
// Tanımları" and "Muhasebe Veri Klasörleri"; returns what the taxpayer windows take from it
// (the card's pickers, the bookkeeping data opened at each activation).
registry::KayitEntegrasyonu muhasebePencereleriniBagla(shell::TFrmMain &main, shell::TDMBS &dm,
                                                       shell::Prompter &prompter);
// The integration made with the main window (null before), for the declaration windows'
// commands: the fills, the single-account transfers, "Hesap Planı" and the business ledger.
accounting::ui::MuhasebeModulu *muhasebeModulu(shell::TFrmMain &main);

}  // namespace decldesk
