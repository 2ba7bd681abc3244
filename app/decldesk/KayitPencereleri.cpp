/*
 * Binds the taxpayer selection and the taxpayer and accountant card windows to the main window,
 * and makes a taxpayer active. One set of taxpayer card rules, parented to the main window, and
 * one shared copy of the integration are captured by every bound callback. Selecting a taxpayer
 * passes the cursor's ID to the data module, shows its code and titles on the main window, then
 * runs the integration's follow-up. Cards get their datasets and callbacks from kartKaynaklari;
 * the current ID comes from the active-taxpayer query and is 0 when nothing is open.
 */
#include "decldesk/KayitPencereleri.h"

#include <memory>

#include "data/TDMBS.h"
#include "registry/ui/TFrmMukellefKart.h"
#include "registry/ui/TFrmMukellefSecim.h"
#include "registry/ui/TFrmMusavirKart.h"
#include "shell/TFrmMain.h"
#include "store/Dataset.h"
#include "widgets/KartPenceresi.h"

namespace registry {

namespace {

TFrmMukellefKart::Kaynaklar kartKaynaklari(shell::TDMBS &dm, MukellefKurallari &kurallar,
                                           const KayitEntegrasyonu &e) {
    return {dm.registry.IBDSMukellef,
            dm.registry.IBDSMukellefBeyan,
            dm.registry.IBDSFaturaBil,
            dm.registry.IBDSMusavir,
            dm.ClientDataVergi,
            [&dm]() -> QVariant {
                // Gives ID 0 when the active-taxpayer query is closed or has no row, so the card
                // always receives a value.
                return dm.registry.IBQMukellef.isActive() && !dm.registry.IBQMukellef.isEmpty()
                           ? dm.registry.IBQMukellef.value(QStringLiteral("ID"))
                           : QVariant(0);
            },
            [&dm] { dm.registry.IBQMukellef.reopen(); },
            kurallar,
            e.muhasebeFirmasiSec,
            e.isletmeKartiSec};
}

void mukellefKartlari(shell::TFrmMain &main, shell::TDMBS &dm, MukellefKurallari &kurallar,
                      const KayitEntegrasyonu &e, bool yeni) {
    TFrmMukellefKart card(kartKaynaklari(dm, kurallar, e), &main);
    // Triggering "Yeni Kayıt" before exec makes the card open on a new record.
    if (yeni) card.trigger(QStringLiteral("Yeni Kayıt"));
    card.exec();
}

}  // namespace

void mukellefiAktiflestir(shell::TFrmMain &main, shell::TDMBS &dm,
                          const std::function<void()> &sonra) {
    store::Dataset &m = dm.registry.IBDSMukellef;
    // An inactive or empty taxpayer dataset selects ID 0 and blank texts.
    const bool var = m.isActive() && !m.isEmpty();
    dm.aktifMukellefiAc(var ? m.value(QStringLiteral("ID")) : QVariant(0));
    // An empty register leaves only the fixed texts and their separating blanks.
    main.setAktifMukellef(var ? m.text(QStringLiteral("KODU")) : QString(),
                          var ? m.text(QStringLiteral("UNVANI1")) : QString(),
                          var ? m.text(QStringLiteral("UNVANI2")) : QString());
    // The taxpayer is active whatever follows (its bookkeeping data may not open).
    if (sonra) sonra();
}

void kayitPencereleriniBagla(shell::TFrmMain &main, shell::TDMBS &dm,
                             KayitEntegrasyonu entegrasyon) {
    // The card's rules are made once, with the main window, and live as long as it does.
    auto *kurallar =
        new MukellefKurallari(dm.registry.IBDSMukellef, dm.registry.IBDSMukellefBeyan, dm.registry.IBDSFaturaBil, &main);
    // A single shared immutable copy, so every callback sees the same integration however many
    // times the commands run.
    auto e = std::make_shared<const KayitEntegrasyonu>(std::move(entegrasyon));
    // The start-up flag is passed through to the selection window unchanged.
    main.setMukellefSecimi([&main, &dm, kurallar, e](bool baslangic) {
        TFrmMukellefSecim::Islemler islemler{
            [&main, &dm, e] { mukellefiAktiflestir(main, dm, e->mukellefAktiflesti); },
            [&main] {
                main.close();  // asks "Programdan Çıkmak İstiyor musunuz ?"
                // Closing can be refused at the exit question; true is returned only when the
                // window actually closed.
                return !main.isVisible();
            },
            [&main, &dm, kurallar, e] { mukellefKartlari(main, dm, *kurallar, *e, true); }};
        TFrmMukellefSecim secim(dm.registry.IBDSMukellef, baslangic, islemler, &main);
        secim.exec();
    });
    main.setKomut(QStringLiteral("KayitliMukellefler"), [&main, &dm, kurallar, e] {
        // The card opens on the existing records, not a new one.
        widgets::runCommand([&] { mukellefKartlari(main, dm, *kurallar, *e, false); });
    });
    main.setKomut(QStringLiteral("KayitliMusavirler"), [&main, &dm] {
        widgets::runCommand([&] {
            TFrmMusavirKart cards(dm.registry.IBDSMusavir, &main);
            cards.exec();
        });
    });
}

}  // namespace registry
