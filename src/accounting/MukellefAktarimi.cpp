/*
 * Each function first switches the taxpayer dataset into edit if it is browsing, then writes
 * fields into it. yaz skips columns the dataset lacks and cuts text to the column's size. Nothing
 * is posted here; the record is left in edit state.
 */
#include "accounting/MukellefAktarimi.h"

#include "accounting/IsletmeDefteriReader.h"
#include "accounting/MuhasebeVerisi.h"
#include "store/Dataset.h"

namespace accounting::mukellefaktarimi {

namespace {

// For example, with a size of 10, "ABCDEFGHIJKL" is stored as "ABCDEFGHIJ". A size of 0 or less
// stores the text whole.
void yaz(store::Dataset &m, const char *alan, const QString &deger) {
    const QString a = QString::fromLatin1(alan);
    if (!m.hasField(a)) return;
    const int boy = m.fieldSize(a);
    m.setValue(a, boy > 0 ? deger.left(boy) : deger);
}

void basla(store::Dataset &m) {
    // Only Browse switches to edit; a record already in insert or edit state is left in that
    // state.
    if (m.state() == store::Dataset::State::Browse) m.edit();
}

}  // namespace

void firmaBagla(store::Dataset &m, const MuhasebeFirmasi &f, const QString &yil) {
    basla(m);
    yaz(m, "MUHASEBEFIRMA", f.kod);
    yaz(m, "MUHASEBEYIL", yil);
}

void firmaKopyala(store::Dataset &m, const MuhasebeFirmasi &f) {
    basla(m);
    yaz(m, "VERGIKIMLIKNO", f.vergiNo);
    yaz(m, "UNVANI1", f.unvan);
    yaz(m, "CADDE", f.cadde);
    yaz(m, "SOKAK", f.sokak);
    yaz(m, "KAPI", f.kapi);
    yaz(m, "DAIRE", f.daire);
    yaz(m, "POSTA_KODU", f.postaKodu);
    yaz(m, "ILCE", f.ilce);
    yaz(m, "IL", f.sehir);
    yaz(m, "ULKE", f.ulke);
    yaz(m, "SSKNO", f.sskNo);
    yaz(m, "TCKIMLIKNO", f.tcKimlik);
}

void kartBagla(store::Dataset &m, const IsletmeKarti &k, const QString &yil) {
    basla(m);
    // Unlike the fields written through yaz, ISLETME_KARTID and ISLETME_YIL are set without
    // checking that the column exists.
    m.setValue(QStringLiteral("ISLETME_KARTID"), k.ulas);
    yaz(m, "ISLETME_KARTKODU", k.firmaKodu);
    // The name is "adi soyAdi" with a space between, even when one part is empty.
    yaz(m, "ISLETME_KARTUNVAN", k.adi + QStringLiteral(" ") + k.soyAdi);
    bool ok = false;
    // For example, "2024 " gives 2024, while a year that is not a number writes null.
    const int y = yil.trimmed().toInt(&ok);
    m.setValue(QStringLiteral("ISLETME_YIL"), ok ? QVariant(y) : QVariant());
}

void kartKopyala(store::Dataset &m, const IsletmeKarti &k) {
    basla(m);
    yaz(m, "VERGIKIMLIKNO", k.vergiNo);
    // The surname goes into UNVANI1 and the first name into UNVANI2.
    yaz(m, "UNVANI1", k.soyAdi);
    yaz(m, "UNVANI2", k.adi);
    yaz(m, "TCKIMLIKNO", k.tcKimlikNo);
    m.setValue(QStringLiteral("DOGUMTARIH"),
               k.dogumTarihi.isValid() ? QVariant(k.dogumTarihi) : QVariant());
    yaz(m, "DOGUMYERI", k.dogumYeri);
    yaz(m, "TELEFONKOD", k.isTelKodu);
    yaz(m, "TELEFON", k.isTel);
    yaz(m, "FAKSKOD", k.isFaxKodu);
    yaz(m, "FAKS", k.isFax);
    yaz(m, "GSMKOD", k.cepKod);
    yaz(m, "GSM", k.cepTel);
    yaz(m, "EPOSTA", k.email);
    yaz(m, "MAHALLE", k.isMahalle);
    yaz(m, "CADDE", k.isCadde);
    yaz(m, "SOKAK", k.isSokak);
    yaz(m, "KAPI", k.isKapiNo);
    yaz(m, "DAIRE", k.isDaireNo);
    yaz(m, "POSTA_KODU", k.isPkodu);
    yaz(m, "ILCE", k.isIlce);
    yaz(m, "IL", k.isIl);
}

}  // namespace accounting::mukellefaktarimi
