#pragma once

#include <QString>

namespace store {
class Dataset;
}

namespace accounting {

struct MuhasebeFirmasi;
struct IsletmeKarti;

// What the firm and card pickers write into the taxpayer record (left in edit state for the
// card window to save). Texts longer than their column are cut to it.
namespace mukellefaktarimi {

// The firm picker's bind mode: the taxpayer's bookkeeping firm and year.
void firmaBagla(store::Dataset &mukellef, const MuhasebeFirmasi &firma, const QString &yil);
// Its copy mode: the firm's identity and address into the taxpayer's.
void firmaKopyala(store::Dataset &mukellef, const MuhasebeFirmasi &firma);
// The card picker's bind mode: the taxpayer's ledger card and year.
void kartBagla(store::Dataset &mukellef, const IsletmeKarti &kart, const QString &yil);
// Its copy mode: the card holder's identity, phones and work address into the taxpayer's (the
// area code is the work phone's, which the telephone number is).
void kartKopyala(store::Dataset &mukellef, const IsletmeKarti &kart);

// "Firma Bilgileri Başarıyla Aktarıldı..!"
inline QString aktarildiMesaji() {
    return QStringLiteral("Firma Bilgileri Başarıyla Aktarıldı..!");
}

}  // namespace mukellefaktarimi

}  // namespace accounting
