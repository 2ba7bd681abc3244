/*
 * Keeps the taxpayer card's record rules over three datasets: the taxpayer cursor, plus two detail
 * lists (declaration registry rows and invoice rows) that are filtered by the current taxpayer's
 * ID through a MUKELLEF_ID parameter. The constructor hooks beforePost on both detail lists to
 * stamp the owner's ID. It also hooks fieldChanged on the registry list to fill a declaration's
 * title from its code. Each move of the cursor (new row, discarded new row, previous, next,
 * delete) ends in listeleriAc, so the lists match the row under the cursor. Saving and deleting
 * each run inside a store::UnitOfWork that is committed only after every step has run.
 */
#include "registry/MukellefKurallari.h"

#include <QHash>

#include "base/Prompter.h"
#include "store/Database.h"
#include "store/Dataset.h"
#include "store/FbError.h"
#include "store/Statement.h"
#include "store/UnitOfWork.h"

namespace registry {

namespace {

// Detail tables of a KDV1 declaration, each keyed by BEY_ID. For each KDV1_GENEL header, sil
// clears all fourteen of them before it deletes the header itself.
const char *const kKdv1DetayTablolari[] = {
    "KDV1_TEVKIFAT",       "KDV1_KISMITEVKIFAT", "KDV1_DIGERISLEMLER", "KDV1_INDIRIMLER",
    "KDV1_INDIRILECEKKDV", "KDV1_IHRAC",         "KDV1_KISMIISTISNA",  "KDV1_TAMISTISNA",
    "KDV1_DIGERISTISNA",   "KDV1_EKSATIS",       "KDV1_EKIADE",        "KDV1_EKINDIRILECEK",
    "KDV1_EKKANUN",        "KDV1_EK_HAVA"};

}  // namespace

MukellefKurallari::MukellefKurallari(store::Dataset &mukellef, store::Dataset &beyan,
                                     store::Dataset &fatura, QObject *parent)
    : QObject(parent), mukellef_(mukellef), beyan_(beyan), fatura_(fatura) {
    // Registry and invoice rows belong to the taxpayer shown on the card.
    auto owner = [this](store::Dataset &ds) {
        // The taxpayer's ID is read at post time, not at hook time, so a detail row posted after
        // the cursor has moved takes the new taxpayer's ID.
        ds.setValue(QStringLiteral("MUKELLEF_ID"), mukellef_.value(QStringLiteral("ID")));
    };
    beyan_.events().beforePost.add(this, owner);
    fatura_.events().beforePost.add(this, owner);
    beyan_.events().fieldChanged.add(this, [](store::Dataset &ds, const QString &field) {
        // Only a change of BEY_KODU fills the title. An unknown code makes beyannameAdi return
        // empty, and BEY_ADI then keeps whatever the row already held.
        if (field != u"BEY_KODU") return;
        const QString adi = beyannameAdi(ds.text(QStringLiteral("BEY_KODU")));
        if (!adi.isEmpty()) ds.setValue(QStringLiteral("BEY_ADI"), adi);
    });
}

QString MukellefKurallari::beyannameAdi(const QString &kod) {
    // Built once, on the first call. value() returns an empty QString for a missing key, so no
    // contains check is needed. Keys are case-sensitive: "kdv1" finds nothing.
    static const QHash<QString, QString> kAdlar = {
        {QStringLiteral("KDV1"), QStringLiteral("KATMA DEĞER VERGİSİ BEYANNAMESİ 1")},
        {QStringLiteral("KDV2"), QStringLiteral("KATMA DEĞER VERGİSİ BEYANNAMESİ 2")},
        {QStringLiteral("MUH"), QStringLiteral("MUHTASAR BEYANNAMESİ")},
        {QStringLiteral("GECICI"), QStringLiteral("GEÇİCİ VERGİ BEYANNAMESİ(GELİR VERGİSİ)")},
        {QStringLiteral("KGECICI"), QStringLiteral("GEÇİCİ VERGİ BEYANNAMESİ(KURUMLAR)")},
        {QStringLiteral("FORMBA"), QStringLiteral("FORM BA BEYANNAMESİ")},
        {QStringLiteral("FORMBS"), QStringLiteral("FORM BS BEYANNAMESİ")}};
    return kAdlar.value(kod);
}

bool MukellefKurallari::isletmeGrubuGorunur(const QString &tip) {
    // Exact match only. An empty type or "Bilanço Esası" gives false, and the card then shows the
    // bookkeeping group instead.
    return tip == u"İşletme Hesabı" || tip == u"Serbest Meslek Kazancı";
}

void MukellefKurallari::listeleriAc() {
    // With no open cursor or no current row (an empty table), both lists are filtered by ID 0
    // instead of by a value read from a missing row.
    const QVariant id = mukellef_.isActive() && mukellef_.currentRow() >= 0
                            ? mukellef_.value(QStringLiteral("ID"))
                            : QVariant(0);
    beyan_.setParam(QStringLiteral("MUKELLEF_ID"), id);
    fatura_.setParam(QStringLiteral("MUKELLEF_ID"), id);
    // Parameters are set before open, so each list's query runs with the new taxpayer's ID.
    beyan_.open();
    fatura_.open();
}

void MukellefKurallari::yeniKayit() {
    // append leaves the cursor on the new row, so listeleriAc then filters the lists by that row's
    // ID.
    mukellef_.append();
    listeleriAc();
}

bool MukellefKurallari::kaydet(shell::Prompter &prompter) {
    if (mukellef_.text(QStringLiteral("KODU")).isEmpty() ||
        mukellef_.text(QStringLiteral("UNVANI1")).isEmpty()) {
        prompter.warning(QStringLiteral(
            "Mükellef Ünvanı ve Mükellef Kodu Bilgilerini Boş Bırakarak Kayıt Yapamazsınız..! "
            "Lütfen Bu Bilgileri Doldurunuz..!"));
        if (mukellef_.rowCount() > 0) {
            // Insert state is read before cancel ends it. Only a discarded new row moves the
            // cursor to a different taxpayer.
            const bool yeni = mukellef_.state() == store::Dataset::State::Insert;
            mukellef_.cancel();
            // A new row is gone: the lists follow the taxpayer now under the cursor.
            if (yeni) listeleriAc();
        }
        return false;
    }
    {
        // The taxpayer, its registry rows and its invoice rows are saved together or not at all.
        store::UnitOfWork work(mukellef_.database());
        // The taxpayer is posted first, then its detail rows, whose beforePost handler stamps
        // MUKELLEF_ID from the taxpayer row.
        for (store::Dataset *ds : {&mukellef_, &beyan_, &fatura_}) {
            ds->edit();  // an empty list gets its first row here
            ds->post();
        }
        // Reached only if every post succeeded. An exception from post leaves this scope without
        // commit and goes on to the caller (kapanabilir catches FbError).
        work.commit();
    }
    prompter.information(QStringLiteral("Mükellef Bilgileri Kaydedildi..!"));
    return true;
}

bool MukellefKurallari::sil(shell::Prompter &prompter) {
    // With an empty cursor there is nothing to delete, and no question is asked.
    if (mukellef_.isEmpty()) return false;
    if (!prompter.question(QStringLiteral("Seçmiş Olduğunuz Mükellef Silinsin mi?"),
                           shell::Prompter::defaultCaption()))
        return false;
    store::Database &db = mukellef_.database();
    // A row that was never saved has nothing in the database, so cancelling it is the deletion.
    // The lists then follow the taxpayer now under the cursor.
    if (mukellef_.state() == store::Dataset::State::Insert) {
        mukellef_.cancel();
        listeleriAc();
        return true;
    }
    // Read before remove(), because this ID selects the KDV1 headers to clear.
    const QVariant id = mukellef_.value(QStringLiteral("ID"));
    try {
        // The declarations' rows go with the taxpayer in one unit, or nothing goes.
        store::UnitOfWork work(db);
        store::Statement headers(
            db, QStringLiteral("select ID from KDV1_GENEL where MUKELLEFID = :ID"));
        headers.setParam(QStringLiteral("ID"), id);
        headers.open();
        // All header IDs are collected before any delete runs, so the deletes run only after the
        // select has been read to its end.
        QVector<QVariant> ids;
        while (headers.next())
            ids << headers.value(0);
        // For each header, details go first and the header last. For example, two headers run 14
        // detail deletes each, then two header deletes: 30 statements.
        for (const QVariant &beyId : ids) {
            for (const char *table : kKdv1DetayTablolari)
                db.execute(
                    QStringLiteral("delete from %1 where BEY_ID = ?").arg(QLatin1String(table)),
                    {beyId});
            db.execute(QStringLiteral("delete from KDV1_GENEL where ID = ?"), {beyId});
        }
        // The taxpayer row is removed inside the same unit, so its deletion commits together with
        // the declarations'.
        mukellef_.remove();
        work.commit();
    } catch (const store::FbError &e) {
        // Held by another workstation, say: the user learns why nothing was deleted.
        prompter.error(e.userText());
        return false;
    } catch (const store::Abort &) {
        return false;
    }
    // The delete is already committed here. A database error while reopening the lists is
    // swallowed, so the call still returns true.
    try {
        listeleriAc();
    } catch (const store::FbError &) {
    }
    return true;
}

bool MukellefKurallari::musavirBaglantisiniIptal(int hangisi, shell::Prompter &prompter) {
    // With an empty cursor nothing is asked or changed.
    if (mukellef_.isEmpty()) return false;
    if (!prompter.question(QStringLiteral("Müşavir Bağlantıları İptal Edilsin mi?"),
                           shell::Prompter::defaultCaption()))
        return false;
    // hangisi picks the column pair and is used as given: 1 gives MUSAVIR1ID/MUSAVIR1ADI, 2 gives
    // MUSAVIR2ID/MUSAVIR2ADI.
    const QString n = QString::number(hangisi);
    mukellef_.edit();
    // The link is cleared with ID 0 and a null name, then posted at once, unlike the picker, which
    // leaves the row in edit state.
    mukellef_.setValue(QStringLiteral("MUSAVIR") + n + QStringLiteral("ID"), 0);
    mukellef_.setValue(QStringLiteral("MUSAVIR") + n + QStringLiteral("ADI"), QVariant());
    mukellef_.post();
    return true;
}

void MukellefKurallari::vazgec() {
    // Insert state is read before cancel ends it. An edited row keeps the same taxpayer, so only a
    // discarded new row needs the lists reopened.
    const bool yeni = mukellef_.state() == store::Dataset::State::Insert;
    mukellef_.cancel();
    if (yeni) listeleriAc();
}

void MukellefKurallari::onceki() {
    // Each cursor move ends in listeleriAc, so the lists show the rows of whichever taxpayer is
    // now current.
    mukellef_.prior();
    listeleriAc();
}

void MukellefKurallari::sonraki() {
    mukellef_.next();
    listeleriAc();
}

}  // namespace registry
