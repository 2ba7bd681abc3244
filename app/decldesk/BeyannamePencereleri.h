#pragma once

#include "declarations/common/BeyannameKomutlari.h"

namespace shell {
class Prompter;
class TDMBS;
class TFrmMain;
}  // namespace shell

namespace decldesk {

// Binds the declaration windows to the main window: "Yeni Beyanname Ekle" and "Kayıtlı
// Beyannameler" of each kind built so far (KDV1, KDV2), in the menu, the tool bar's drop-down and
// the navigation bar. The kinds' rules are made here, once, and live as long as the main window.
// komutlar: the commands of other areas the declaration windows call ("Yazdır", …).
void beyannamePencereleriniBagla(shell::TFrmMain &main, shell::TDMBS &dm, shell::Prompter &prompter,
                                 const declarations::BeyannameKomutlari &komutlar = {});

}  // namespace decldesk
