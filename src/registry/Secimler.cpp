/*
 * Copies a picked record (accountant, tax office or taxpayer) into the dataset of the window that
 * opened the picker, choosing the columns by the target enum. Every write goes through the local
 * set helper, which cuts overlong text to the target column's size. musavirGrubu maps accountant
 * targets to a declaration header's column prefix, and musavirSecimiUygula builds its column names
 * from that prefix. mukellefFiltreDegeri serves filter fields that take text instead of a dataset.
 * The apply functions put the target into edit or append state themselves; some post, and the rest
 * leave the row for the caller to save.
 */
#include "registry/Secimler.h"

#include "registry/MukellefIslemleri.h"
#include "store/Dataset.h"

namespace registry {

namespace {

void set(store::Dataset &target, const QString &field, const QVariant &value) {
    QVariant v = value;
    // A copied text longer than the target column would make the row unsavable: keep what fits.
    const int size = target.fieldSize(field);
    // A field size of 0 or less means no known limit, and only strings are cut. With a size of 10,
    // "ABCDEFGHIJKL" becomes "ABCDEFGHIJ"; numbers and nulls pass through unchanged.
    if (size > 0 && v.typeId() == QMetaType::QString && v.toString().size() > size)
        v = v.toString().left(size);
    target.setValue(field, v);
}

QString text(const store::Dataset &ds, const char *field) {
    // A null or missing value comes out as an empty string through toString, so the joins below
    // need no null checks.
    return ds.value(QString::fromLatin1(field)).toString();
}

}  // namespace

QString musavirGrubu(MusavirHedefi hedef) {
    using H = MusavirHedefi;
    // The card targets, and any value outside the enum, fall through to the empty string.
    switch (hedef) {
        case H::Kdv1Hazirlayan:
        case H::Kdv2Hazirlayan:
        case H::BaBsHazirlayan:
        case H::MuhtasarHazirlayan:
        case H::GeciciHazirlayan:
        case H::KGeciciHazirlayan:
            return QStringLiteral("BEYDUZ_");
        case H::BaBsGonderen:
        case H::GeciciGonderen:
        case H::KGeciciGonderen:
            return QStringLiteral("BEYGON_");
        case H::BaBsYmm:
        case H::GeciciYmm:
        case H::KGeciciYmm:
            return QStringLiteral("YMMM_");
        case H::Kartlar:
        case H::KartSmmm:
        case H::KartYmm:
            break;
    }
    return QString();
}

bool musavirSecimiUygula(MusavirHedefi hedef, const store::Dataset &musavir,
                         store::Dataset &target) {
    // The taxpayer card links through numbered column pairs, not a group prefix: KartSmmm writes
    // MUSAVIR1ID/MUSAVIR1ADI and KartYmm writes MUSAVIR2ID/MUSAVIR2ADI.
    if (hedef == MusavirHedefi::KartSmmm || hedef == MusavirHedefi::KartYmm) {
        const QString n =
            hedef == MusavirHedefi::KartSmmm ? QStringLiteral("1") : QStringLiteral("2");
        // The card's name is first name, space, surname: ADI "X" and SOYADI "Y" give "X Y".
        target.edit();
        set(target, QStringLiteral("MUSAVIR") + n + QStringLiteral("ID"),
            musavir.value(QStringLiteral("ID")));
        set(target, QStringLiteral("MUSAVIR") + n + QStringLiteral("ADI"),
            text(musavir, "ADI") + u' ' + text(musavir, "SOYADI"));
        // No post here. The row stays in edit state until the card's own save.
        return true;
    }
    const QString p = musavirGrubu(hedef);
    // An empty prefix (the accountant cards) means nothing to copy, and the target is left
    // untouched, not even put into edit state.
    if (p.isEmpty()) return false;
    // Header groups store the surname in UNVAN1 and the first name in UNVAN2, the reverse of the
    // card's single name column.
    target.edit();
    set(target, p + QStringLiteral("SMMMID"), musavir.value(QStringLiteral("ID")));
    set(target, p + QStringLiteral("TCKIMLIK"), text(musavir, "TCKIMLIK"));
    set(target, p + QStringLiteral("VERGINO"), text(musavir, "VERGIKIMLIKNO"));
    set(target, p + QStringLiteral("UNVAN1"), text(musavir, "SOYADI"));
    set(target, p + QStringLiteral("UNVAN2"), text(musavir, "ADI"));
    set(target, p + QStringLiteral("TICNO"), text(musavir, "TICARETSICILNO"));
    set(target, p + QStringLiteral("EPOSTA"), text(musavir, "EPOSTA"));
    set(target, p + QStringLiteral("TELKOD"), text(musavir, "TELEFONKOD"));
    set(target, p + QStringLiteral("TELEFON"), text(musavir, "TELEFON"));
    return true;
}

bool vergiDairesiSecimiUygula(VergiDairesiHedefi hedef, const QString &vdad, const QString &vdkod,
                              store::Dataset &target) {
    using H = VergiDairesiHedefi;
    // vdkod is used only by the taxpayer card; every other target ignores it.
    switch (hedef) {
        case H::Kart:
            target.edit();
            set(target, QStringLiteral("VERGIDAIRESIKODU"), vdkod);
            set(target, QStringLiteral("VERGIDAIRESI"), vdad);
            return true;
        case H::Kdv1:
        case H::Kdv2:
        case H::BaBs:
        case H::Muhtasar:
        case H::Gecici:
        case H::KGecici:
        case H::MuhtasarGBildirim:
        case H::MuhtasarSBildirim:
        case H::MuhtasarIABildirim:
            target.edit();
            set(target, QStringLiteral("VERGIDAIRESI"), vdad);
            return true;
        // Only this annex stores the office name under VERGI_DAIRESI, with an underscore.
        case H::MuhtasarABildirim:
            target.edit();
            set(target, QStringLiteral("VERGI_DAIRESI"), vdad);
            return true;
        // The filter targets return false without calling edit, so the target dataset is not
        // touched.
        case H::RaporBaslangic:
        case H::RaporBitis:
        case H::SmsBaslangic:
        case H::SmsBitis:
            break;
    }
    return false;
}

bool mukellefSecimiUygula(MukellefHedefi hedef, const store::Dataset &m, store::Dataset &target) {
    using H = MukellefHedefi;
    switch (hedef) {
        case H::Kdv1Duzenleyen:
        case H::Kdv2Duzenleyen:
        case H::BaBsDuzenleyen:
        case H::MuhtasarDuzenleyen:
        case H::GeciciDuzenleyen:
        case H::KGeciciDuzenleyen:
            target.edit();
            set(target, QStringLiteral("DUZENLEME_MUKELLEFID"), m.value(QStringLiteral("ID")));
            set(target, QStringLiteral("DUZENLEME_TCKIMLIK"), text(m, "TCKIMLIKNO"));
            set(target, QStringLiteral("DUZENLEME_VERGINO"), text(m, "VERGIKIMLIKNO"));
            set(target, QStringLiteral("DUZENLEME_UNVAN1"), text(m, "UNVANI1"));
            set(target, QStringLiteral("DUZENLEME_UNVAN2"), text(m, "UNVANI2"));
            set(target, QStringLiteral("DUZENLEME_TICNO"), text(m, "TICARETSICILNO"));
            set(target, QStringLiteral("DUZENLEME_EPOSTA"), text(m, "EPOSTA"));
            set(target, QStringLiteral("DUZENLEME_TELKOD"), text(m, "TELEFONKOD"));
            set(target, QStringLiteral("DUZENLEME_TELEFON"), text(m, "TELEFON"));
            return true;
        case H::Kdv2Satiri:
        case H::MuhtasarOdemesi:
            // Both row targets share the same column copy. The Muhtasar payment gets a newly
            // appended row, while the KDV2 row edits the current one. Both are posted at once.
            if (hedef == H::MuhtasarOdemesi) {
                target.append();
            } else {
                target.edit();
            }
            set(target, QStringLiteral("SOYADI"), text(m, "UNVANI1"));
            set(target, QStringLiteral("ADI"), text(m, "UNVANI2"));
            set(target, QStringLiteral("TCKIMLIK"), text(m, "TCKIMLIKNO"));
            set(target, QStringLiteral("VERGIKIMLIK"), text(m, "VERGIKIMLIKNO"));
            set(target, QStringLiteral("ADRESI"), mukellefAdresSatiri(m));
            target.post();
            return true;
        case H::GeciciTespit:
            // The title is UNVANI1 and UNVANI2 joined by a space: "A" and "B" give "A B". The
            // book-keeping type TIP goes to SEKIL.
            target.edit();
            set(target, QStringLiteral("UNVAN"), text(m, "UNVANI1") + u' ' + text(m, "UNVANI2"));
            set(target, QStringLiteral("SEKIL"), text(m, "TIP"));
            target.post();
            return true;
        // The cards, filter targets and BaglantiKopyasi copy nothing and return false.
        default:
            return false;
    }
}

QString mukellefFiltreDegeri(MukellefHedefi hedef, const store::Dataset &m) {
    using H = MukellefHedefi;
    // The start and end variants of a filter take the same field. The choice depends only on which
    // column the filter covers.
    switch (hedef) {
        case H::RaporKoduBaslangic:
        case H::RaporKoduBitis:
        case H::SmsKoduBaslangic:
        case H::SmsKoduBitis:
            return text(m, "KODU");
        case H::RaporUnvan1Baslangic:
        case H::RaporUnvan1Bitis:
        case H::SmsUnvan1Baslangic:
        case H::SmsUnvan1Bitis:
            return text(m, "UNVANI1");
        case H::RaporUnvan2Baslangic:
        case H::RaporUnvan2Bitis:
        case H::SmsUnvan2Baslangic:
        case H::SmsUnvan2Bitis:
            return text(m, "UNVANI2");
        // A non-filter target gets an empty string, which the taxpayer picker still stores as its
        // filterValue.
        default:
            return QString();
    }
}

}  // namespace registry
