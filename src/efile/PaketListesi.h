#pragma once

#include <QString>
#include <QVector>

#include "efile/PaketOlusturucu.h"

namespace shell {
class Prompter;
}
namespace store {
class Dataset;
}

namespace efile {

// The package list (PAKETLEME) as the packaging windows work on it: declarations of a header
// list are added one by one or all at once, removed, and read back for a build. A declaration
// is listed once: its kind, header ID and taxpayer tell it apart.
class PaketListesi {
public:
    PaketListesi(store::Dataset &paket, shell::Prompter &prompter);

    // IBDSPaket's select.
    static QString secim() { return QStringLiteral("select * from PAKETLEME order by BEY_ID"); }
    static QString zatenEklenmisMesaji() {
        return QStringLiteral(
            "Seçili Beyanname Daha Önceden Eklenmiştir..! Lütfen Başka Bir "
            "Beyanname Seçiniz..!");
    }

    // "Ekle": adds the header list's current declaration (or says that it is already listed),
    // then moves the header list to its next row.
    void ekle(store::Dataset &baslik);
    // "Tümünü Ekle": empties the list and adds every declaration of the header list.
    void tumunuEkle(store::Dataset &baslik);
    // "Sil": removes the current row; a row that cannot be removed stays, without a message.
    void sil();
    // "Tümünü Sil", and closing a packaging window: empties the list.
    void tumunuSil();
    // The rows for a build, in the list's order.
    QVector<PaketSatiri> satirlar() const;

private:
    bool listede(const store::Dataset &baslik) const;
    void satirEkle(const store::Dataset &baslik);

    store::Dataset &paket_;
    shell::Prompter &prompter_;
};

}  // namespace efile
