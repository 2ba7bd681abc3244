/*
 * Connects the KDV1 commands to the shared declaration flows. The saved-declaration list,
 * new-declaration flow and view flow all build TFrmKDV1 through kdv1Formu. That factory binds the
 * same rules, data module and environment references into every form it makes.
 */
#include "declarations/ui/TFrmKDV1Save.h"

#include "data/TDMBS.h"
#include "declarations/common/Beyanname.h"
#include "declarations/kdv1/Kdv1Rules.h"
#include "declarations/ui/BeyannameOrtami.h"
#include "declarations/ui/TFrmKDV1.h"

namespace declarations {

TFrmKDV1Save::TFrmKDV1Save(Kdv1Rules &kurallar, shell::TDMBS &dm, const BeyannameOrtami &ortam,
                           QWidget *parent)
    : BeyannameListesi(
          kurallar.beyanname(), ortam,
          {[&kurallar, &dm, &ortam](QWidget *p) { kdv1Goruntule(kurallar, dm, ortam, p); },
           [&kurallar, &dm, &ortam](QWidget *p) { kdv1YeniBeyanname(kurallar, dm, ortam, p); }},
          parent) {
    setObjectName(QStringLiteral("TFrmKDV1Save"));
}

namespace {

FormYapici kdv1Formu(Kdv1Rules &kurallar, shell::TDMBS &dm, const BeyannameOrtami &ortam) {
    // The lambda captures kurallar, dm and ortam by reference, so those objects must outlive every
    // form the factory builds.
    return [&kurallar, &dm, &ortam](QWidget *parent) {
        return std::make_unique<TFrmKDV1>(kurallar, dm, ortam, parent);
    };
}

}  // namespace

void kdv1YeniBeyanname(Kdv1Rules &kurallar, shell::TDMBS &dm, const BeyannameOrtami &ortam,
                       QWidget *parent) {
    yeniBeyannameAc(kurallar.beyanname(), ortam, kdv1Formu(kurallar, dm, ortam), parent,
                    [](BeyannameFormu &form) { static_cast<TFrmKDV1 &>(form).oncekiDonemdenAl(); });
}

void kdv1Goruntule(Kdv1Rules &kurallar, shell::TDMBS &dm, const BeyannameOrtami &ortam,
                   QWidget *parent) {
    beyannameyiGoruntule(kurallar.beyanname(), kdv1Formu(kurallar, dm, ortam), parent);
}

void kdv1KayitliBeyannameler(Kdv1Rules &kurallar, shell::TDMBS &dm, const BeyannameOrtami &ortam,
                             QWidget *parent) {
    kayitliBeyannameleriGoster(
        kurallar.beyanname(), ortam,
        [&kurallar, &dm, &ortam](QWidget *p) {
            return std::make_unique<TFrmKDV1Save>(kurallar, dm, ortam, p);
        },
        parent);
}

}  // namespace declarations
