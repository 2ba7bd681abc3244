#pragma once

#include "store/Dataset.h"

namespace store {
class Database;
}

namespace shell {

// The declarations' datasets and queries of the data module, under their program names. Headers
// select the active taxpayer's declarations (:MUKELLEFID), newest first; detail datasets the
// rows of one header (:BEY_ID).
struct BeyannameVeriKumeleri {
    explicit BeyannameVeriKumeleri(store::Database &db);
    // Cancels pending changes and closes every dataset (end of the run).
    void kapat();

    // KDV1
    store::Dataset IBDSKDV1_Genel;
    store::Dataset IBDSKDV1_Tevkiyat;
    store::Dataset IBDSKDV1_KismiTevkiyat;
    store::Dataset IBDSKDV1_DigerIslem;
    store::Dataset IBDSKDV1_Indirimler;
    store::Dataset IBDSKDV1_IndirimBD;
    store::Dataset IBDSKDV1_Ihrac;
    store::Dataset IBDSKDV1_KismiIst;
    store::Dataset IBDSKDV1_TamIst;
    store::Dataset IBDSKDV1_DigerIst;
    store::Dataset IBDSKDV1_EkSatis;
    store::Dataset IBDSKDV1_EkIadeHakki;
    store::Dataset IBDSKDV1_EkIndirilecekKDV;
    store::Dataset IBDSKDV1_EkKanun;
    store::Dataset IBDSKDV1_Ek_Hava;
    // Sum of TUTAR of the deductible-VAT annex list of one declaration (:BEY_ID).
    store::Dataset IBDSKDV1_EkIndirilecekKDVTpl;
    // Duplicate-period test: :AY, :BEYANNAMETURU, :YIL, :TIP, :MUKELLEFID, other than :ID.
    store::Dataset IBQKDV1AyKontrol;
    // The previous period's header: :MUKELLEFID, :TIP, :AY, :YIL.
    store::Dataset IBQKDV1_OncekiDonem;

    // KDV2
    store::Dataset IBDSKDV2_Genel;
    store::Dataset IBDSKDV2_Tevkiyat;       // full withholding, by rate
    store::Dataset IBDSKDV2_KismiTevkiyat;  // partial withholding, by rate
    store::Dataset IBDSKDV2_Mukellef;       // the sellers whose VAT was withheld, by name
    // Duplicate-period test: :AY, :BEYANNAMETURU, :YIL, :TIP, :MUKELLEFID, other than :ID.
    store::Dataset IBQKDV2AyKontrol;
};

}  // namespace shell
