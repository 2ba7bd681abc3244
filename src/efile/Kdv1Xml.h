#pragma once

#include "efile/ListeliGovde.h"

namespace efile {

// The KDV1 return's body ("KDV1_10"): reads the header and the fourteen lists of a batch of
// returns, and writes <ozel> with its sections, totals and annexes.
class Kdv1Xml : public ListeliGovde {
public:
    // The lists in the order the body writes them.
    enum Liste {
        Tevkifat,
        KismiTevkifat,
        DigerIslemler,
        Indirimler,
        IndirilecekKdv,
        Ihrac,
        KismiIstisna,
        TamIstisna,
        DigerIstisna,
        EkSatis,
        EkIade,
        EkIndirilecek,
        EkKanun,
        EkHava,
        ListeSayisi
    };
    static const char *tablo(Liste liste);

    Kdv1Xml();
    void govde(XmlMetni &xml, const Kayit &baslik, int id) const override;
};

}  // namespace efile
