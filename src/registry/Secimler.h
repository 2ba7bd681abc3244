#pragma once

#include <QString>

namespace store {
class Dataset;
}

namespace registry {

// Where a picker was opened from, which decides what it copies into the window that opened it.
// The values keep the numbers the pickers have always had.

// Accountant picker ("Müşavir Arama").
enum class MusavirHedefi {
    Kartlar = 1,             // the accountant cards: nothing to copy
    KartSmmm = 2,            // taxpayer card, "SM/SMMM :" (MUSAVIR1ID, MUSAVIR1ADI)
    KartYmm = 3,             // taxpayer card, "YMM :" (MUSAVIR2ID, MUSAVIR2ADI)
    Kdv1Hazirlayan = 4,      // KDV1 header, preparer group BEYDUZ_
    Kdv2Hazirlayan = 5,      // KDV2 header, BEYDUZ_
    BaBsHazirlayan = 6,      // Form Ba / Bs header, BEYDUZ_
    BaBsGonderen = 7,        // Form Ba / Bs header, sender group BEYGON_
    BaBsYmm = 8,             // Form Ba / Bs header, certifying YMM group YMMM_
    MuhtasarHazirlayan = 9,  // Muhtasar header, BEYDUZ_
    GeciciHazirlayan = 10,   // provisional income-tax header, BEYDUZ_
    GeciciGonderen = 11,     // BEYGON_
    GeciciYmm = 12,          // YMMM_
    KGeciciHazirlayan = 13,  // provisional corporate-tax header, BEYDUZ_
    KGeciciGonderen = 14,    // BEYGON_
    KGeciciYmm = 15,         // YMMM_
};

// Tax-office search ("Vergi Dairesi Arama").
enum class VergiDairesiHedefi {
    Kart = 1,            // taxpayer card: code and name
    Kdv1 = 2,            // declaration headers: the name into VERGIDAIRESI
    RaporBaslangic = 3,  // taxpayer report filter, From / To fields
    RaporBitis = 4,
    Kdv2 = 5,
    BaBs = 6,
    Muhtasar = 7,
    Gecici = 8,
    SmsBaslangic = 9,  // bulk SMS filter, From / To fields
    SmsBitis = 10,
    MuhtasarGBildirim = 11,   // Muhtasar annex rows: VERGIDAIRESI
    MuhtasarABildirim = 12,   // VERGI_DAIRESI
    MuhtasarSBildirim = 13,   // VERGIDAIRESI
    MuhtasarIABildirim = 14,  // VERGIDAIRESI
    KGecici = 15,
};

// Taxpayer picker ("Mükellef Arama").
enum class MukellefHedefi {
    Kartlar = 1,             // the taxpayer cards: the cursor moves, nothing is copied
    RaporKoduBaslangic = 2,  // taxpayer report filter: KODU, UNVANI1, UNVANI2 into From / To
    RaporKoduBitis = 3,
    RaporUnvan1Baslangic = 4,
    RaporUnvan1Bitis = 5,
    RaporUnvan2Baslangic = 6,
    RaporUnvan2Bitis = 7,
    Kdv1Duzenleyen = 8,  // declaration headers: the declarant (DUZENLEME_) fields
    Kdv2Duzenleyen = 9,
    Kdv2Satiri = 10,  // a KDV2 counter-party row, posted
    BaBsDuzenleyen = 11,
    MuhtasarDuzenleyen = 12,
    MuhtasarOdemesi = 13,  // appends a Muhtasar payment row, posted
    GeciciDuzenleyen = 14,
    GeciciTespit = 15,      // an income-determination row (GECICI_TESPIT), posted
    BaglantiKopyasi = 16,   // the accounting link copy's source taxpayer
    SmsKoduBaslangic = 17,  // bulk SMS filter: as the report filter's six fields
    SmsKoduBitis = 18,
    SmsUnvan1Baslangic = 19,
    SmsUnvan1Bitis = 20,
    SmsUnvan2Baslangic = 21,
    SmsUnvan2Bitis = 22,
    KGeciciDuzenleyen = 23,
};

// Accountant picker: the taxpayer card's targets link the accountant to the taxpayer; the
// declaration headers' fill an accountant group (preparer BEYDUZ_, sender BEYGON_, certifying
// YMMM_). The target stays in edit state. Returns false for a target that takes nothing.
bool musavirSecimiUygula(MusavirHedefi hedef, const store::Dataset &musavir,
                         store::Dataset &target);
// The header prefix a target writes to ("BEYDUZ_", "BEYGON_", "YMMM_"); empty for the cards.
QString musavirGrubu(MusavirHedefi hedef);

// Tax-office search into a dataset: the taxpayer card takes the code and the name, the
// declaration headers and annex rows the name only. The filter fields touch no dataset
// (returns false).
bool vergiDairesiSecimiUygula(VergiDairesiHedefi hedef, const QString &vdad, const QString &vdkod,
                              store::Dataset &target);

// Taxpayer picker into a dataset: the declaration headers' declarant fields (left in edit
// state), a KDV2 counter-party row, a new Muhtasar payment row, an income-determination row
// (each posted). Returns false for the targets that copy into no dataset (cards, filters, the
// link copy).
bool mukellefSecimiUygula(MukellefHedefi hedef, const store::Dataset &mukellef,
                          store::Dataset &target);

// The text a filter field takes from the taxpayer picker (report and SMS filters).
QString mukellefFiltreDegeri(MukellefHedefi hedef, const store::Dataset &mukellef);

}  // namespace registry
