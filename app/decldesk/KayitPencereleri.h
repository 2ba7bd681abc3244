#pragma once

#include <functional>

#include "registry/ui/TFrmMukellefKart.h"

namespace shell {
class TDMBS;
class TFrmMain;
}  // namespace shell

namespace registry {

// What other areas add to the taxpayer windows: the accounting integration's pickers of the
// card, and what follows a taxpayer becoming active (its bookkeeping data opened).
struct KayitEntegrasyonu {
    TFrmMukellefKart::Kaynaklar::Secici muhasebeFirmasiSec;
    TFrmMukellefKart::Kaynaklar::Secici isletmeKartiSec;
    std::function<void()> mukellefAktiflesti;
};

// Binds the taxpayer and accountant windows to the main window: the taxpayer selection (at
// start-up and "Mükellef Değiştirme"), "Kayıtlı Mükellefler" and "Kayıtlı Müşavirler".
void kayitPencereleriniBagla(shell::TFrmMain &main, shell::TDMBS &dm,
                             KayitEntegrasyonu entegrasyon = {});

// Makes the taxpayer under the taxpayer cursor the active one (none on an empty register), then
// runs what follows an activation.
void mukellefiAktiflestir(shell::TFrmMain &main, shell::TDMBS &dm,
                          const std::function<void()> &sonra = {});

}  // namespace registry
