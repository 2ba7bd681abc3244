#pragma once

#include <QString>

#include "accounting/MuhasebeVerisi.h"

namespace shell {
class TDMBS;
}
namespace declarations {
class Kdv1Rules;
}
namespace store {
class Dataset;
}

namespace accounting {

// The single-account transfer ("Muhasebeden Veri Al" beside a KDV1 grid): one account's figure
// written into the current row of the grid that the button belongs to, by the grid's accounting
// section (1 … 9, as the KDV1 form numbers them) and the target "Matrah" or "Vergi".
//   1 TEVKİFAT UYGULANMAYAN   MATRAH | VERGI, and the base from the tax at the row's rate
//   2 KISMİ TEVKİFAT          MATRAH | VERGI
//   3 DİĞER İŞLEMLER          MATRAH | VERGI
//   4 İNDİRİMLER              VERGI  | VERGI
//   5 DAĞILIM                 BEDEL and its tax at the row's rate | KDVTUTARI
//   6 İHRAÇ KAYDIYLA          TESLIMBEDEL | YUKLENENKDV
//   7, 8 KISMİ / TAM İSTİSNA  HIZMETTUTARI | YUKLENENKDV
//   9 DİĞER İADE              HIZMETTUTAR | IADEKDV
// An empty grid gets a new row. The values go through the row rules as typed ones do; the
// row is saved where the rules or the table say so, else left for the window to save.
// The KDV2 grids, by their accounting sections:
//   10 TAM TEVKİFAT           MATRAH | VERGI, and the base from the tax at the row's rate (ORAN)
//   11 KISMİ TEVKİFAT         MATRAH | VERGI
//   12 KESİNTİ YAPILAN MÜKELLEFLER   a new row from the account's address-book entry, with the
//                             figure as TUTAR, saved (the same for either target)
class MuhasebeAktarimi {
public:
    // The KDV1 sections need the KDV1 rules; the KDV2 ones none.
    MuhasebeAktarimi(shell::TDMBS &dm, declarations::Kdv1Rules &kurallar);
    explicit MuhasebeAktarimi(shell::TDMBS &dm);

    static QString matrah() { return QStringLiteral("Matrah"); }
    static QString vergi() { return QStringLiteral("Vergi"); }
    // The grid (dataset) of a section; null for an unknown one.
    store::Dataset *kdv1Tablosu(int bolum) const;
    // Writes the figure; false for an unknown section.
    bool kdv1Aktar(int bolum, const QString &alan, double tutar);

    store::Dataset *kdv2Tablosu(int bolum) const;
    // adres is the account's address-book entry (used by section 12 only).
    bool kdv2Aktar(int bolum, const QString &alan, double tutar,
                   const MuhasebeVerisi::HesapAdresi &adres = {});

private:
    shell::TDMBS &dm_;
    declarations::Kdv1Rules *kurallar_ = nullptr;
};

}  // namespace accounting
