/*
 * Connects the KDV2 commands to the shared declaration flows. The saved-declaration list,
 * new-declaration flow and view flow all build TFrmKDV2 through kdv2Formu, which binds the rules,
 * data module and environment by reference.
 */
#include "declarations/ui/TFrmKDV2Save.h"

#include "declarations/kdv2/Kdv2Rules.h"
#include "declarations/ui/TFrmKDV2.h"

namespace declarations {

namespace {

FormYapici kdv2Formu(Kdv2Rules &kurallar, shell::TDMBS &dm, const BeyannameOrtami &ortam) {
    // Captured by reference, kurallar, dm and ortam must outlive each form built here.
    return [&kurallar, &dm, &ortam](QWidget *parent) {
        return std::make_unique<TFrmKDV2>(kurallar, dm, ortam, parent);
    };
}

}  // namespace

TFrmKDV2Save::TFrmKDV2Save(Kdv2Rules &kurallar, shell::TDMBS &dm, const BeyannameOrtami &ortam,
                           QWidget *parent)
    : BeyannameListesi(
          kurallar.beyanname(), ortam,
          {[&kurallar, &dm, &ortam](QWidget *p) { kdv2Goruntule(kurallar, dm, ortam, p); },
           [&kurallar, &dm, &ortam](QWidget *p) { kdv2YeniBeyanname(kurallar, dm, ortam, p); }},
          parent) {
    setObjectName(QStringLiteral("TFrmKDV2Save"));
}

void kdv2YeniBeyanname(Kdv2Rules &kurallar, shell::TDMBS &dm, const BeyannameOrtami &ortam,
                       QWidget *parent) {
    // Unlike KDV1, no hook runs on the new form, so KDV2 has no previous-period step before the
    // form is shown.
    yeniBeyannameAc(kurallar.beyanname(), ortam, kdv2Formu(kurallar, dm, ortam), parent);
}

void kdv2Goruntule(Kdv2Rules &kurallar, shell::TDMBS &dm, const BeyannameOrtami &ortam,
                   QWidget *parent) {
    beyannameyiGoruntule(kurallar.beyanname(), kdv2Formu(kurallar, dm, ortam), parent);
}

void kdv2KayitliBeyannameler(Kdv2Rules &kurallar, shell::TDMBS &dm, const BeyannameOrtami &ortam,
                             QWidget *parent) {
    kayitliBeyannameleriGoster(
        kurallar.beyanname(), ortam,
        [&kurallar, &dm, &ortam](QWidget *p) {
            return std::make_unique<TFrmKDV2Save>(kurallar, dm, ortam, p);
        },
        parent);
}

}  // namespace declarations
