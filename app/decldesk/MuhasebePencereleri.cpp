/*
 * Creates the accounting module as a child of the main window and binds its two folder and link
 * commands. It gives the module a taxpayer picker for copying formulas, and returns the card
 * pickers and the activation follow-up that the taxpayer windows call. Each returned callback
 * forwards to the same module pointer, which stays valid while the main window lives.
 * muhasebeModulu finds that module again among the main window's direct children.
 */
#include "decldesk/MuhasebePencereleri.h"

#include "accounting/IsletmeDefteriReader.h"
#include "accounting/ui/MuhasebeModulu.h"
#include "data/TDMBS.h"
#include "registry/ui/TFrmMukellefArama.h"
#include "shell/TFrmMain.h"
#include "store/Dataset.h"
#include "widgets/KartPenceresi.h"

namespace decldesk {

registry::KayitEntegrasyonu muhasebePencereleriniBagla(shell::TFrmMain &main, shell::TDMBS &dm,
                                                       shell::Prompter &prompter) {
    // Parented to the main window, which deletes it; the callbacks below hold the raw pointer.
    auto *m = new accounting::ui::MuhasebeModulu(dm, prompter, shell::TDMBS::programKey(), &main);
    // "Formül Kopyala": the taxpayer search in its copy mode; the chosen taxpayer's ID.
    m->mukellefSec = [&dm](QWidget *pencere) -> QVariant {
        registry::TFrmMukellefArama arama(dm.registry.IBDSMukellef, registry::MukellefHedefi::BaglantiKopyasi,
                                         nullptr, pencere);
        // A cancelled search or an empty taxpayer dataset gives an empty QVariant rather than an
        // ID.
        if (arama.exec() != QDialog::Accepted || dm.registry.IBDSMukellef.isEmpty()) return {};
        return dm.registry.IBDSMukellef.value(QStringLiteral("ID"));
    };
    main.setKomut(QStringLiteral("MuhasebeBaglantiTanimlari"),
                  [m, &main] { widgets::runCommand([&] { m->baglantiTanimlari(&main); }); });
    main.setKomut(QStringLiteral("MuhasebeVeriKlasorleri"),
                  [m, &main] { widgets::runCommand([&] { m->klasorleriDuzenle(&main); }); });
    registry::KayitEntegrasyonu e;
    e.muhasebeFirmasiSec = [m](store::Dataset &mukellef, bool kopya, QWidget *pencere) {
        m->firmaSec(mukellef, kopya, pencere);
    };
    e.isletmeKartiSec = [m](store::Dataset &mukellef, bool kopya, QWidget *pencere) {
        m->kartSec(mukellef, kopya, pencere);
    };
    e.mukellefAktiflesti = [m] { m->mukellefAktiflesti(); };
    return e;
}

accounting::ui::MuhasebeModulu *muhasebeModulu(shell::TFrmMain &main) {
    // No object name is matched, so the first direct child of this type is found; null until the
    // binding has run.
    return main.findChild<accounting::ui::MuhasebeModulu *>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace decldesk
