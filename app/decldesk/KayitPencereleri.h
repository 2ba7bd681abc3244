#pragma once

namespace shell {
class TDMBS;
class TFrmMain;
}  // namespace shell

namespace registry {

// Binds the taxpayer and accountant windows to the main window: the taxpayer selection (at
// start-up and "Mükellef Değiştirme"), "Kayıtlı Mükellefler" and "Kayıtlı Müşavirler".
void kayitPencereleriniBagla(shell::TFrmMain &main, shell::TDMBS &dm);

// Makes the taxpayer under the taxpayer cursor the active one (none on an empty register).
void mukellefiAktiflestir(shell::TFrmMain &main, shell::TDMBS &dm);

}  // namespace registry
