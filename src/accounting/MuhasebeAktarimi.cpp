/*
 * Writes one account's figure into a KDV1 or KDV2 grid (dataset) chosen by its accounting section
 * number. kdv1Tablosu and kdv2Tablosu map a section to its dataset, and kdv1Aktar and kdv2Aktar
 * then pick the field by the target ("Matrah" or "Vergi") and write it with setValue. An empty
 * grid first gets a new row. Sections 1, 5 and 10 also derive a second field at the row's rate and
 * post the row. The KDV1 path needs the rules object from the two-argument constructor.
 */
#include "accounting/MuhasebeAktarimi.h"

#include "data/BeyannameVeriKumeleri.h"
#include "data/TDMBS.h"
#include "declarations/common/Yuvarla.h"
#include "declarations/kdv1/Kdv1Rules.h"
#include "store/Dataset.h"

namespace accounting {

MuhasebeAktarimi::MuhasebeAktarimi(shell::TDMBS &dm, declarations::Kdv1Rules &kurallar)
    : dm_(dm), kurallar_(&kurallar) {}

// kurallar_ stays null here, so kdv1Aktar refuses every section and only the KDV2 sections work.
MuhasebeAktarimi::MuhasebeAktarimi(shell::TDMBS &dm) : dm_(dm) {}

namespace {

// The tax's base at a rate, in whole kuruş where it fits.
double matrahVergiden(double vergi, double oran) {
    // The base is tax × 100 / rate, for example tax 180 at rate 18 gives 1000. When kurus gives no
    // value, the unrounded quotient is returned instead.
    const auto matrah = declarations::kurus(vergi * 100 / oran);
    return matrah ? declarations::kurustanTutar(*matrah) : vergi * 100 / oran;
}

}  // namespace

store::Dataset *MuhasebeAktarimi::kdv1Tablosu(int bolum) const {
    shell::BeyannameVeriKumeleri &d = dm_.declarations();
    store::Dataset *tablolar[] = {
        &d.IBDSKDV1_Tevkiyat,   &d.IBDSKDV1_KismiTevkiyat, &d.IBDSKDV1_DigerIslem,
        &d.IBDSKDV1_Indirimler, &d.IBDSKDV1_IndirimBD,     &d.IBDSKDV1_Ihrac,
        &d.IBDSKDV1_KismiIst,   &d.IBDSKDV1_TamIst,        &d.IBDSKDV1_DigerIst};
    // Sections 1 to 9 index the array in form order (bolum - 1); any other number gives null.
    return bolum >= 1 && bolum <= 9 ? tablolar[bolum - 1] : nullptr;
}

bool MuhasebeAktarimi::kdv1Aktar(int bolum, const QString &alan, double v) {
    store::Dataset *ds = kdv1Tablosu(bolum);
    // False for an unknown section, a closed grid, or a transfer built without the KDV1 rules.
    if (!ds || !ds->isActive() || !kurallar_) return false;
    const bool vergiMi = alan == vergi();
    // Only an empty grid that is not already editing gets a new row; otherwise the current row is
    // overwritten.
    if (ds->isEmpty() && !ds->isEditing()) ds->append();
    const auto yaz = [ds](const char *a, const QVariant &d) {
        ds->setValue(QString::fromLatin1(a), d);
    };
    switch (bolum) {
        case 1:
            if (!vergiMi) {
                yaz("MATRAH", v);
            } else {
                yaz("VERGI", v);
                const double oran = ds->number(QStringLiteral("KDVORAN"));
                // Without a rate the base cannot be found from the tax: the tax alone is set.
                if (oran != 0) yaz("MATRAH", matrahVergiden(v, oran));
                // This is the only place in section 1 that posts; a base written alone stays in
                // edit.
                if (ds->isEditing()) ds->post();
            }
            break;
        case 2:
        case 3:
            yaz(vergiMi ? "VERGI" : "MATRAH", v);
            break;
        case 4:
            yaz("VERGI", v);
            break;
        case 5:
            if (vergiMi) {
                yaz("KDVTUTARI", v);
            } else {
                yaz("BEDEL", v);
                const double oran = ds->number(QStringLiteral("KDVORAN"));
                if (oran != 0) {
                    // The tax of the base at the row's rate, without the rule that would derive
                    // the base back from it.
                    declarations::Kdv1Rules::KuralsizYazim y(*kurallar_);
                    // The tax is rate × base / 100, for example base 1000 at 18 gives 180. y lives
                    // until the closing brace, so only this KDVTUTARI write runs under it.
                    const auto kdv = declarations::kurus(oran * v / 100);
                    yaz("KDVTUTARI", kdv ? declarations::kurustanTutar(*kdv) : oran * v / 100);
                }
                // Without a rate nothing was derived and the row stays in edit.
                if (oran != 0 && ds->isEditing()) ds->post();
            }
            break;
        case 6:
            yaz(vergiMi ? "YUKLENENKDV" : "TESLIMBEDEL", v);
            break;
        case 7:
        case 8:
            yaz(vergiMi ? "YUKLENENKDV" : "HIZMETTUTARI", v);
            break;
        case 9:
            yaz(vergiMi ? "IADEKDV" : "HIZMETTUTAR", v);
            break;
        default:
            // Not reached in practice, because a non-null dataset exists only for sections 1 to 9.
            return false;
    }
    return true;
}

store::Dataset *MuhasebeAktarimi::kdv2Tablosu(int bolum) const {
    shell::BeyannameVeriKumeleri &d = dm_.declarations();
    switch (bolum) {
        case 10:
            return &d.IBDSKDV2_Tevkiyat;
        case 11:
            return &d.IBDSKDV2_KismiTevkiyat;
        case 12:
            return &d.IBDSKDV2_Mukellef;
        default:
            return nullptr;
    }
}

bool MuhasebeAktarimi::kdv2Aktar(int bolum, const QString &alan, double v,
                                 const MuhasebeVerisi::HesapAdresi &adres) {
    store::Dataset *ds = kdv2Tablosu(bolum);
    // Unlike the KDV1 path, this one does not need the rules.
    if (!ds || !ds->isActive()) return false;
    const bool vergiMi = alan == vergi();
    const auto yaz = [ds](const char *a, const QVariant &d) {
        ds->setValue(QString::fromLatin1(a), d);
    };
    if (bolum == 12) {
        // Always a row of its own, saved at once.
        if (ds->isEditing()) ds->post();
        ds->append();
        yaz("SOYADI", adres.unvan);
        // Both name fields get the account's title.
        yaz("ADI", adres.unvan);
        // An account without an address-book entry gives a row with the figure alone.
        const bool adresVar = !(adres.adres1.isEmpty() && adres.adres2.isEmpty() &&
                                adres.ilce.isEmpty() && adres.il.isEmpty());
        // For example, "Sanayi Cad. No:5", an empty adres2, "ATAKUM" and "SAMSUN" give "Sanayi
        // Cad. No:5  ATAKUM/SAMSUN", with a double space.
        yaz("ADRESI", adresVar
                          ? adres.adres1 + u' ' + adres.adres2 + u' ' + adres.ilce + u'/' + adres.il
                          : QString());
        yaz("TCKIMLIK", adres.tcKimlikNo);
        yaz("VERGIKIMLIK", adres.vergiNo);
        yaz("TUTAR", v);
        ds->post();
        return true;
    }
    if (ds->isEmpty() && !ds->isEditing()) ds->append();
    if (bolum == 10 && vergiMi) {
        yaz("VERGI", v);
        // Section 10 reads the rate from ORAN, not KDVORAN as the KDV1 grids do.
        const double oran = ds->number(QStringLiteral("ORAN"));
        // Without a rate the base cannot be found from the tax: the tax alone is set.
        if (oran != 0) yaz("MATRAH", matrahVergiden(v, oran));
        if (ds->isEditing()) ds->post();
    } else {
        // Section 11, and section 10's base, are written without posting.
        yaz(vergiMi ? "VERGI" : "MATRAH", v);
    }
    return true;
}

}  // namespace accounting
