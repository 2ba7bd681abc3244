#pragma once

#include "declarations/ui/BeyannameListesi.h"

namespace shell {
class TDMBS;
}

namespace declarations {

class Kdv1Rules;

// "Kayıtlı Beyannameler" of KDV1: the saved-declaration list over the KDV1 headers of the
// active taxpayer; it opens the declarations in "KDV 1 Beyannamesi".
class TFrmKDV1Save : public BeyannameListesi {
    Q_OBJECT
public:
    TFrmKDV1Save(Kdv1Rules &kurallar, shell::TDMBS &dm, const BeyannameOrtami &ortam,
                 QWidget *parent = nullptr);
};

// The KDV1 commands of the main window and of the list window.

// "Yeni Beyanname Ekle": a new declaration for the active taxpayer (the duplicate-period
// question first), its previous-period step, then the entry form.
void kdv1YeniBeyanname(Kdv1Rules &kurallar, shell::TDMBS &dm, const BeyannameOrtami &ortam,
                       QWidget *parent);
// "Beyannameyi Görüntüle": the declaration the header dataset stands on, with its rows, under
// the approval lock.
void kdv1Goruntule(Kdv1Rules &kurallar, shell::TDMBS &dm, const BeyannameOrtami &ortam,
                   QWidget *parent);
// "Kayıtlı Beyannameler": the active taxpayer's KDV1 declarations.
void kdv1KayitliBeyannameler(Kdv1Rules &kurallar, shell::TDMBS &dm, const BeyannameOrtami &ortam,
                             QWidget *parent);

}  // namespace declarations
