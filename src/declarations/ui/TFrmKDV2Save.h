#pragma once

#include "declarations/ui/BeyannameListesi.h"

namespace shell {
class TDMBS;
}

namespace declarations {

class Kdv2Rules;

// "Kayıtlı Beyannameler" of KDV2: the saved-declaration list over the KDV2 headers of the
// active taxpayer; it opens the declarations in "KDV 2 Beyannamesi".
class TFrmKDV2Save : public BeyannameListesi {
    Q_OBJECT
public:
    TFrmKDV2Save(Kdv2Rules &kurallar, shell::TDMBS &dm, const BeyannameOrtami &ortam,
                 QWidget *parent = nullptr);
};

// The KDV2 commands of the main window and of the list window: "Yeni Beyanname Ekle" (the
// duplicate-period question first, then the entry form; no other opening step),
// "Beyannameyi Görüntüle" and "Kayıtlı Beyannameler".
void kdv2YeniBeyanname(Kdv2Rules &kurallar, shell::TDMBS &dm, const BeyannameOrtami &ortam,
                       QWidget *parent);
void kdv2Goruntule(Kdv2Rules &kurallar, shell::TDMBS &dm, const BeyannameOrtami &ortam,
                   QWidget *parent);
void kdv2KayitliBeyannameler(Kdv2Rules &kurallar, shell::TDMBS &dm, const BeyannameOrtami &ortam,
                             QWidget *parent);

}  // namespace declarations
