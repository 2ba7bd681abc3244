/*
 * Connects the main window's taxpayer selection and its "KayitliMukellefler" and
 * "KayitliMusavirler" commands to the registry dialogs, all built from the TDMBS datasets.
 * mukellefiAktiflestir copies the current row of IBDSMukellef into the data module's active
 * taxpayer and into the main window's header. The dialogs run modally on the stack and are
 * destroyed when exec returns. The callbacks hold main and dm by reference, so both must outlive
 * the main window's handlers.
 */
#include "KayitPencereleri.h"

#include "TFrmMukellefKart.h"
#include "TFrmMukellefSecim.h"
#include "TFrmMusavirKart.h"
#include "shell/TDMBS.h"
#include "shell/TFrmMain.h"
#include "store/Dataset.h"
#include "widgets/KartPenceresi.h"

namespace registry {

namespace {

// Besides the datasets, the card gets two callbacks: one returns the ID of IBQMukellef's current
// row, or 0 when that query is closed or empty, and one reopens IBQMukellef.
TFrmMukellefKart::Kaynaklar kartKaynaklari(shell::TDMBS &dm) {
    return {dm.IBDSMukellef,
            dm.IBDSMukellefBeyan,
            dm.IBDSFaturaBil,
            dm.IBDSMusavir,
            dm.ClientDataVergi,
            [&dm]() -> QVariant {
                return dm.IBQMukellef.isActive() && !dm.IBQMukellef.isEmpty()
                           ? dm.IBQMukellef.value(QStringLiteral("ID"))
                           : QVariant(0);
            },
            [&dm] { dm.IBQMukellef.reopen(); }};
}

void mukellefKartlari(shell::TFrmMain &main, shell::TDMBS &dm, bool yeni) {
    TFrmMukellefKart card(kartKaynaklari(dm), &main);
    // The "Yeni Kayıt" action is triggered before the modal loop starts, so the card opens on it.
    if (yeni) card.trigger(QStringLiteral("Yeni Kayıt"));
    card.exec();
}

}  // namespace

void mukellefiAktiflestir(shell::TFrmMain &main, shell::TDMBS &dm) {
    store::Dataset &m = dm.IBDSMukellef;
    // With a closed or empty register, the active taxpayer is opened with ID 0 and the header gets
    // three empty texts.
    const bool var = m.isActive() && !m.isEmpty();
    dm.aktifMukellefiAc(var ? m.value(QStringLiteral("ID")) : QVariant(0));
    // An empty register leaves only the fixed texts and their separating blanks.
    main.setAktifMukellef(var ? m.text(QStringLiteral("KODU")) : QString(),
                          var ? m.text(QStringLiteral("UNVANI1")) : QString(),
                          var ? m.text(QStringLiteral("UNVANI2")) : QString());
}

void kayitPencereleriniBagla(shell::TFrmMain &main, shell::TDMBS &dm) {
    main.setMukellefSecimi([&main, &dm](bool baslangic) {
        // The three actions are, in order: make the selected row active, leave the program, and
        // open the card on a new record.
        TFrmMukellefSecim::Islemler islemler{
            [&main, &dm] { mukellefiAktiflestir(main, dm); },
            [&main] {
                main.close();  // asks "Programdan Çıkmak İstiyor musunuz ?"
                // close() only hides the main window when the user confirms, so true here means
                // the program is leaving.
                return !main.isVisible();
            },
            [&main, &dm] { mukellefKartlari(main, dm, true); }};
        TFrmMukellefSecim secim(dm.IBDSMukellef, baslangic, islemler, &main);
        secim.exec();
    });
    main.setKomut(QStringLiteral("KayitliMukellefler"), [&main, &dm] {
        widgets::runCommand([&] { mukellefKartlari(main, dm, false); });
    });
    main.setKomut(QStringLiteral("KayitliMusavirler"), [&main, &dm] {
        widgets::runCommand([&] {
            TFrmMusavirKart cards(dm.IBDSMusavir, &main);
            cards.exec();
        });
    });
}

}  // namespace registry
