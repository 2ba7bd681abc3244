#include "declarations/ui/TFrmKDV1Save.h"

#include "base/Prompter.h"
#include "data/TDMBS.h"
#include "declarations/common/Beyanname.h"
#include "declarations/kdv1/Kdv1Rules.h"
#include "declarations/ui/BeyannameOrtami.h"
#include "declarations/ui/TFrmKDV1.h"
#include "store/Dataset.h"
#include "widgets/KartPenceresi.h"

namespace declarations {

namespace {

// Every declaration belongs to the active taxpayer: without one there is nothing to open.
bool aktifMukellefVar(shell::TDMBS &dm, shell::Prompter &p) {
    store::Dataset &m = dm.registry.IBQMukellef;
    if (m.isActive() && !m.isEmpty()) return true;
    p.warning(QStringLiteral("Lütfen Önce Aktif Mükellefi Seçiniz..!"));
    return false;
}

}  // namespace

TFrmKDV1Save::TFrmKDV1Save(Kdv1Rules &kurallar, shell::TDMBS &dm, const BeyannameOrtami &ortam,
                           QWidget *parent)
    : BeyannameListesi(
          kurallar.beyanname(), ortam,
          {[&kurallar, &dm, &ortam](QWidget *p) { kdv1Goruntule(kurallar, dm, ortam, p); },
           [&kurallar, &dm, &ortam](QWidget *p) { kdv1YeniBeyanname(kurallar, dm, ortam, p); }},
          parent) {
    setObjectName(QStringLiteral("TFrmKDV1Save"));
}

void kdv1YeniBeyanname(Kdv1Rules &kurallar, shell::TDMBS &dm, const BeyannameOrtami &ortam,
                       QWidget *parent) {
    widgets::runCommand([&] {
        if (!aktifMukellefVar(dm, *ortam.prompter)) return;
        if (!kurallar.beyanname().yeniBeyanname(*ortam.prompter)) return;
        TFrmKDV1 form(kurallar, dm, ortam, parent);
        form.oncekiDonemdenAl();
        form.exec();
    });
}

void kdv1Goruntule(Kdv1Rules &kurallar, shell::TDMBS &dm, const BeyannameOrtami &ortam,
                   QWidget *parent) {
    widgets::runCommand([&] {
        Beyanname &model = kurallar.beyanname();
        if (model.beyannameId().isNull()) return;
        model.beyannameyiAc();
        TFrmKDV1 form(kurallar, dm, ortam, parent);  // the form applies the approval lock
        form.exec();
    });
}

void kdv1KayitliBeyannameler(Kdv1Rules &kurallar, shell::TDMBS &dm, const BeyannameOrtami &ortam,
                             QWidget *parent) {
    widgets::runCommand([&] {
        if (!aktifMukellefVar(dm, *ortam.prompter)) return;
        kurallar.beyanname().kayitliBeyannameleriAc();
        TFrmKDV1Save liste(kurallar, dm, ortam, parent);
        liste.exec();
    });
}

}  // namespace declarations
