/*
 * Builds the VAT declaration datasets of the data module on one database and closes them at the
 * end of the run. Each dataset gets its program name and select text; editable ones also get their
 * table and the generator that numbers new rows. The KDV1_GENEL and KDV2_GENEL headers are
 * filtered by :MUKELLEFID, the detail tables made by COCUK by :BEY_ID, and the sum and
 * period-check queries get neither table nor generator.
 */
#include "data/BeyannameVeriKumeleri.h"

#include "store/FbError.h"

namespace shell {

// Stringises the member name into the dataset name and pastes the table into the select and the
// generator name. Example: COCUK(IBDSKDV1_Ihrac, "KDV1_IHRAC", "ID") gives "select * from
// KDV1_IHRAC where BEY_ID = :BEY_ID order by ID" and generator GEN_KDV1_IHRAC_ID. It uses the
// constructor's db parameter by name, so it works only inside this initialiser list.
#define COCUK(name, table, order)                                                          \
    name(db, QStringLiteral(#name),                                                        \
         QStringLiteral("select * from " table " where BEY_ID = :BEY_ID order by " order), \
         QStringLiteral(table), QStringLiteral("GEN_" table "_ID"))

// Members are built in their order in the header; this list keeps that order. The two AyKontrol
// queries leave out the row's own ID, so a declaration being edited never counts as a duplicate of
// itself.
BeyannameVeriKumeleri::BeyannameVeriKumeleri(store::Database &db)
    : IBDSKDV1_Genel(db, QStringLiteral("IBDSKDV1_Genel"),
                     QStringLiteral("select * from KDV1_GENEL where MUKELLEFID = :MUKELLEFID "
                                    "order by YIL desc, ID desc"),
                     QStringLiteral("KDV1_GENEL"), QStringLiteral("GEN_KDV1_GENEL_ID")),
      COCUK(IBDSKDV1_Tevkiyat, "KDV1_TEVKIFAT", "KDVORAN, ID"),
      COCUK(IBDSKDV1_KismiTevkiyat, "KDV1_KISMITEVKIFAT", "ID"),
      COCUK(IBDSKDV1_DigerIslem, "KDV1_DIGERISLEMLER", "ID"),
      COCUK(IBDSKDV1_Indirimler, "KDV1_INDIRIMLER", "ID"),
      COCUK(IBDSKDV1_IndirimBD, "KDV1_INDIRILECEKKDV", "ID"),
      COCUK(IBDSKDV1_Ihrac, "KDV1_IHRAC", "ID"),
      COCUK(IBDSKDV1_KismiIst, "KDV1_KISMIISTISNA", "ID"),
      COCUK(IBDSKDV1_TamIst, "KDV1_TAMISTISNA", "ID"),
      COCUK(IBDSKDV1_DigerIst, "KDV1_DIGERISTISNA", "ID"),
      COCUK(IBDSKDV1_EkSatis, "KDV1_EKSATIS", "ID"),
      COCUK(IBDSKDV1_EkIadeHakki, "KDV1_EKIADE", "ID"),
      COCUK(IBDSKDV1_EkIndirilecekKDV, "KDV1_EKINDIRILECEK", "ID"),
      COCUK(IBDSKDV1_EkKanun, "KDV1_EKKANUN", "ID"),
      COCUK(IBDSKDV1_Ek_Hava, "KDV1_EK_HAVA", "ID"),
      IBDSKDV1_EkIndirilecekKDVTpl(
          db, QStringLiteral("IBDSKDV1_EkIndirilecekKDVTpl"),
          QStringLiteral(
              "select sum(TUTAR) as TUTAR from KDV1_EKINDIRILECEK where BEY_ID = :BEY_ID")),
      IBQKDV1AyKontrol(db, QStringLiteral("IBQKDV1AyKontrol"),
                       QStringLiteral("select AY, BEYANNAMETURU, YIL, TIP from KDV1_GENEL "
                                      "where AY = :AY and BEYANNAMETURU = :BEYANNAMETURU "
                                      "and YIL = :YIL and TIP = :TIP and MUKELLEFID = :MUKELLEFID "
                                      "and ID <> :ID")),
      IBQKDV1_OncekiDonem(db, QStringLiteral("IBQKDV1_OncekiDonem"),
                          QStringLiteral("select ID, SONUC_DEVREDENKDV, SONUC_KUMULATIF "
                                         "from KDV1_GENEL where MUKELLEFID = :MUKELLEFID "
                                         "and TIP = :TIP and AY = :AY and YIL = :YIL order by ID")),
      IBDSKDV2_Genel(db, QStringLiteral("IBDSKDV2_Genel"),
                     QStringLiteral("select * from KDV2_GENEL where MUKELLEFID = :MUKELLEFID "
                                    "order by YIL desc, ID desc"),
                     QStringLiteral("KDV2_GENEL"), QStringLiteral("GEN_KDV2_GENEL_ID")),
      COCUK(IBDSKDV2_Tevkiyat, "KDV2_TEVKIYAT", "ORAN, ID"),
      COCUK(IBDSKDV2_KismiTevkiyat, "KDV2_KISMITEVKIYAT", "KDVORAN, ID"),
      COCUK(IBDSKDV2_Mukellef, "KDV2_MUKELLEFLER", "SOYADI, ADI, ID"),
      IBQKDV2AyKontrol(db, QStringLiteral("IBQKDV2AyKontrol"),
                       QStringLiteral("select AY, BEYANNAMETURU, YIL, TIP from KDV2_GENEL "
                                      "where AY = :AY and BEYANNAMETURU = :BEYANNAMETURU "
                                      "and YIL = :YIL and TIP = :TIP and MUKELLEFID = :MUKELLEFID "
                                      "and ID <> :ID")) {}

#undef COCUK

// Detail datasets are closed before their header, and every KDV1 dataset before any KDV2 one.
void BeyannameVeriKumeleri::kapat() {
    // The list holds all 23 datasets of the struct; a member added to the header must also be
    // added here to be closed.
    for (store::Dataset *ds :
         {&IBDSKDV1_Tevkiyat,   &IBDSKDV1_KismiTevkiyat, &IBDSKDV1_DigerIslem,
          &IBDSKDV1_Indirimler, &IBDSKDV1_IndirimBD,     &IBDSKDV1_Ihrac,
          &IBDSKDV1_KismiIst,   &IBDSKDV1_TamIst,        &IBDSKDV1_DigerIst,
          &IBDSKDV1_EkSatis,    &IBDSKDV1_EkIadeHakki,   &IBDSKDV1_EkIndirilecekKDV,
          &IBDSKDV1_EkKanun,    &IBDSKDV1_Ek_Hava,       &IBDSKDV1_EkIndirilecekKDVTpl,
          &IBQKDV1AyKontrol,    &IBQKDV1_OncekiDonem,    &IBDSKDV1_Genel,
          &IBDSKDV2_Tevkiyat,   &IBDSKDV2_KismiTevkiyat, &IBDSKDV2_Mukellef,
          &IBQKDV2AyKontrol,    &IBDSKDV2_Genel}) {
        // An FbError from one dataset is swallowed so the remaining ones are still closed; other
        // exception types are not caught.
        try {
            // Pending changes are cancelled, not posted, so unsaved edits are lost at the end of
            // the run.
            if (ds->isEditing()) ds->cancel();
            ds->close();
        } catch (const store::FbError &) {
        }
    }
}

}  // namespace shell
