/*
 * Keeps the PAKETLEME table in step with the packaging windows through the dataset paket_. Adds
 * copy the identifying fields of the header dataset's current row after the table itself is asked
 * for a duplicate. Removal drops either the current row or the whole table, the latter in a
 * committed transaction followed by a reopen. satirlar reads the dataset's rows by index into
 * PaketSatiri values for a build.
 */
#include "efile/PaketListesi.h"

#include "base/Prompter.h"
#include "store/Database.h"
#include "store/Dataset.h"
#include "store/Statement.h"

namespace efile {

namespace {

const QString kBeyId = QStringLiteral("BEY_ID");
const QString kMukellefId = QStringLiteral("MUKELLEFID");
const QString kTur = QStringLiteral("BEYANNAMETURU");

}  // namespace

PaketListesi::PaketListesi(store::Dataset &paket, shell::Prompter &prompter)
    : paket_(paket), prompter_(prompter) {}

bool PaketListesi::listede(const store::Dataset &baslik) const {
    // Asked of the table itself: another window or workstation may have added the row.
    const QVariant n = paket_.database().scalar(
        QStringLiteral("select count(*) from PAKETLEME where BEY_ID = ? and MUKELLEFID = ? and "
                       "BEYANNAMETURU = ?"),
        {baslik.value(QStringLiteral("ID")), baslik.value(kMukellefId), baslik.value(kTur)});
    // Any count above zero means the declaration is already listed.
    return n.toLongLong() > 0;
}

void PaketListesi::satirEkle(const store::Dataset &baslik) {
    paket_.append();
    paket_.setValue(kMukellefId, baslik.value(kMukellefId));
    paket_.setValue(kBeyId, baslik.value(QStringLiteral("ID")));
    for (const char *alan : {"TIP", "AY", "YIL", "VERGIDAIRESI", "BEYANNAMETURU"})
        paket_.setValue(QString::fromLatin1(alan), baslik.value(QString::fromLatin1(alan)));
    try {
        // If post fails, the appended row is cancelled so the dataset does not stay in insert
        // state, and the error goes on to the caller.
        paket_.post();
    } catch (...) {
        paket_.cancel();
        throw;
    }
}

void PaketListesi::ekle(store::Dataset &baslik) {
    if (!baslik.isActive() || baslik.isEmpty()) return;
    if (listede(baslik))
        prompter_.error(zatenEklenmisMesaji(), shell::Prompter::defaultCaption());
    else
        satirEkle(baslik);
    // next runs whether the row was added or refused, so pressing Ekle again moves on to the
    // following declaration.
    baslik.next();
}

void PaketListesi::tumunuEkle(store::Dataset &baslik) {
    // Because the list is emptied first, listede skips only repeats within the header list itself
    // or rows added meanwhile by another workstation.
    tumunuSil();
    if (!baslik.isActive()) return;
    const int konum = baslik.currentRow();
    for (int i = 0; i < baslik.rowCount(); ++i) {
        baslik.moveTo(i);
        if (!listede(baslik)) satirEkle(baslik);
    }
    // The header cursor goes back to where it was, and the package dataset is re-read so it shows
    // the rows just posted.
    baslik.moveTo(konum);
    paket_.reopen();
}

void PaketListesi::sil() {
    if (!paket_.isActive() || paket_.isEmpty()) return;
    try {
        // Any exception from remove is swallowed.
        paket_.remove();
    } catch (...) {
        // The row stays in the list; nothing else to tell.
    }
}

void PaketListesi::tumunuSil() {
    store::Database &db = paket_.database();
    {
        store::Transaction is(db);
        store::Statement st(db, is, QStringLiteral("Delete  from PAKETLEME"));
        st.execute();
        // Committing before the reopen lets the dataset read the emptied table. An inactive
        // dataset is opened instead.
        is.commit();
    }
    if (paket_.isActive())
        paket_.reopen();
    else
        paket_.open();
}

QVector<PaketSatiri> PaketListesi::satirlar() const {
    QVector<PaketSatiri> sonuc;
    if (!paket_.isActive()) return sonuc;
    // Field indexes are looked up once. valueAt reads each row by index without moving the
    // dataset's cursor.
    const int bey = paket_.fieldIndex(kBeyId), muk = paket_.fieldIndex(kMukellefId),
              tur = paket_.fieldIndex(kTur), tip = paket_.fieldIndex(QStringLiteral("TIP")),
              ay = paket_.fieldIndex(QStringLiteral("AY")),
              yil = paket_.fieldIndex(QStringLiteral("YIL"));
    for (int i = 0; i < paket_.rowCount(); ++i) {
        PaketSatiri s;
        s.beyId = paket_.valueAt(i, bey).toInt();
        s.mukellefId = paket_.valueAt(i, muk).toInt();
        s.beyannameTuru = paket_.valueAt(i, tur).toString();
        s.tip = paket_.valueAt(i, tip).toString();
        s.ay = paket_.valueAt(i, ay).toString();
        // The year stays a QVariant, so a null year stays distinguishable; satirAdi leaves it out
        // of the name.
        s.yil = paket_.valueAt(i, yil);
        sonuc.append(s);
    }
    return sonuc;
}

}  // namespace efile
