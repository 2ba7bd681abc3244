#pragma once

#include <QVector>

#include "efile/XmlCerceve.h"

namespace efile {

// The reading side of a kind's body: its header table and the lists of rows that belong to a
// header (BEY_ID). Loads a batch of declarations with all their lists at once and gives a loaded
// declaration's header and rows; the kind names its tables and writes its body.
class ListeliGovde : public GovdeYazici {
public:
    // A list: its table and, when the body lists the rows as the entry form's grid does, the
    // columns of its "order by"; without them the rows come in the order they were stored.
    struct ListeTanimi {
        const char *tablo;
        const char *siralama = nullptr;
    };

    void yukle(store::Database &db, store::Transaction &tr, const QVector<int> &idler) override;
    const Kayit *baslik(int id) const override;

protected:
    ListeliGovde(const char *baslikTablosu, QVector<ListeTanimi> listeler);
    // The rows of a loaded declaration in the list at that index of the kind's lists.
    const QVector<Kayit> &satirlar(int liste, int id) const;

private:
    const char *baslikTablosu_;
    QVector<ListeTanimi> listeler_;
    QHash<int, Kayit> basliklar_;
    QVector<QHash<int, QVector<Kayit>>> satirlar_;
};

}  // namespace efile
