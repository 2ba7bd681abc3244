/*
 * Makes the report module as a child of the main window. It binds one command per taxpayer report
 * kind, plus the tax plate and report design. Each command opens its window modally over the
 * module's report data.
 */
#include "decldesk/RaporPencereleri.h"

#include "reports/MukellefRaporu.h"
#include "reports/TDMRapor.h"
#include "reports/ui/TFrmRaporFiltre.h"
#include "reports/ui/TFrmRaporTasarimi.h"
#include "reports/ui/TFrmVergiLevhasi.h"
#include "shell/TFrmMain.h"
#include "widgets/KartPenceresi.h"

namespace reports::ui {

RaporModulu &raporPencereleriniBagla(shell::TFrmMain &main, shell::TDMBS &dm,
                                     shell::Prompter &prompter) {
    auto *m = new RaporModulu(&main, dm);
    TDMRapor &rapor = m->rapor();
    // Each lambda copies its own MukellefRaporTuru, so every command keeps its template and title
    // after the loop ends. rapor is a reference into the module and is valid as long as the main
    // window.
    for (const MukellefRaporTuru &t : mukellefRaporlari()) {
        main.setKomut(t.komut, [&main, &rapor, &prompter, t] {
            TFrmRaporFiltre filtre(rapor, t.sablon, t.baslik, prompter, &main);
            filtre.exec();
        });
    }
    main.setKomut(QStringLiteral("VergiLevhasi"), [&main, &rapor, &prompter] {
        widgets::runCommand([&] {
            TFrmVergiLevhasi levha(rapor, prompter, &main);
            levha.exec();
        });
    });
    main.setKomut(QStringLiteral("RaporTasarimi"), [&main, &rapor, &prompter] {
        widgets::runCommand([&] {
            TFrmRaporTasarimi tasarim(rapor, prompter, &main);
            tasarim.exec();
        });
    });
    return *m;
}

}  // namespace reports::ui
