#pragma once

#include <array>

#include "efile/XmlCerceve.h"

namespace efile {

// The KDV1 return's body ("KDV1_10"): reads the header and the fourteen lists of a batch of
// returns, and writes <ozel> with its sections, totals and annexes.
class Kdv1Xml : public GovdeYazici {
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

    void yukle(store::Database &db, store::Transaction &tr, const QVector<int> &idler) override;
    const Kayit *baslik(int id) const override;
    void govde(XmlMetni &xml, const Kayit &baslik, int id) const override;

private:
    const QVector<Kayit> &satirlar(Liste liste, int id) const;

    QHash<int, Kayit> basliklar_;
    std::array<QHash<int, QVector<Kayit>>, ListeSayisi> listeler_;
};

}  // namespace efile
