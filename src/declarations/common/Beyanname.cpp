/*
 * Runs one declaration kind: a header dataset and its child datasets described by tur_, plus the
 * kind's optional rule hooks in tur_.kurallar. The constructor wires the dataset events: header
 * saves are stamped and refused for a taxpayer who has since been deleted, child rows get their
 * declaration and taxpayer IDs, and every child save or delete is followed by the kind's
 * recomputation and a header post. New declarations go through yeniBeyanname, stored ones through
 * kayitliBeyannameleriAc and beyannameyiAc, and the declaration then ends with kaydet, sil or
 * kapatmaSorgusu. yeni_ marks a new declaration the user has not saved yet.
 */
#include "declarations/common/Beyanname.h"

#include <QDir>

#include "base/Prompter.h"
#include "data/TDMBS.h"
#include "store/Database.h"
#include "store/Dataset.h"
#include "store/FbError.h"
#include "store/Statement.h"

namespace declarations {

namespace {

// Null and whitespace-only values both count as empty.
bool bos(const QVariant &v) {
    return v.isNull() || v.toString().trimmed().isEmpty();
}

// Copies columns of one row into the header.
void kopyala(store::Dataset &baslik, const store::Statement &kaynak,
             std::initializer_list<std::pair<const char *, const char *>> alanlar) {
    // Each pair is (header field, source column), and the source is read by column name.
    for (const auto &[hedef, alan] : alanlar)
        baslik.setValue(QString::fromLatin1(hedef), kaynak.value(QString::fromLatin1(alan)));
}

}  // namespace

Beyanname::Beyanname(shell::TDMBS &dm, const BeyannameTuru &tur, Bugun bugun, QObject *parent)
    : QObject(parent), dm_(dm), tur_(tur), bugun_(std::move(bugun)) {
    baglantilariKur();
}

QDate Beyanname::bugun() const {
    return base::bugun(bugun_);
}

QString Beyanname::kullaniciAdi() const {
    store::Dataset &u = dm_.users.IBQUsers;
    // Gives an empty string when the user dataset is closed or has no row.
    if (!u.isActive() || u.isEmpty()) return {};
    return u.text(QStringLiteral("USERNAME"));
}

QVariant Beyanname::aktifMukellefId() const {
    store::Dataset &m = dm_.registry.IBQMukellef;
    // A null result means no taxpayer is active; callers test isNull and often send 0 instead.
    if (!m.isActive() || m.isEmpty()) return {};
    return m.value(QStringLiteral("ID"));
}

bool Beyanname::aktifMukellefSilinmis() const {
    const QVariant id = aktifMukellefId();
    // A null id means no taxpayer is selected, which is not the same as a deleted one, so this is
    // false.
    return !id.isNull() && !mukellefKayitli(id);
}

QString Beyanname::silinmisMukellefMesaji() {
    return QStringLiteral(
        "Seçili Mükellef Başka Bir Kullanıcı Tarafından Silinmiş..! Lütfen Mükellef Seçiniz..!");
}

bool Beyanname::mukellefKayitli(const QVariant &id) const {
    // Each call queries the database, so it sees deletions made at other workstations.
    return dm_.IBDBParametre
               .scalar(QStringLiteral("select count(*) from MUKELLEF where ID = ?"), {id})
               .toLongLong() > 0;
}

void Beyanname::baglantilariKur() {
    // Header touch: every save of the header records when and by whom it was changed.
    tur_.baslik->events().beforePost.add(this, [this](store::Dataset &ds) {
        // A new declaration is not stored for a taxpayer deleted meanwhile at another
        // workstation: the typed rows stay on the screen, nothing is written.
        if (ds.state() == store::Dataset::State::Insert &&
            !mukellefKayitli(ds.value(QStringLiteral("MUKELLEFID"))))
            throw store::FbError(silinmisMukellefMesaji());
        // The stamp is applied only after the check, because the throw aborts the post before any
        // value is set.
        ds.setValue(QStringLiteral("DEGISIKLIKTAR"), bugun());
        ds.setValue(QStringLiteral("DEGISIKLIKKULLANICI"), kullaniciAdi());
    });
    // Child rows belong to the declaration their dataset shows and to the active taxpayer.
    for (const CocukTablo &c : tur_.cocuklar) {
        store::Dataset *cocuk = c.veriKumesi;
        cocuk->events().beforePost.add(this, [this](store::Dataset &ds) {
            // The child dataset's own BEY_ID parameter wins; when it is empty, the header's
            // current ID is used.
            QVariant beyId = ds.param(QStringLiteral("BEY_ID"));
            if (bos(beyId)) beyId = beyannameId();
            ds.setValue(QStringLiteral("BEY_ID"), beyId);
            ds.setValue(QStringLiteral("MUKELLEF_ID"), aktifMukellefId());
        });
        // A saved or deleted row is followed by the kind's recomputation and the header, so the
        // stored totals always match the stored rows.
        const auto sonra = [this](store::Dataset &ds) {
            // The header is put into edit before the rules run so they can write totals into it,
            // and basligiDokun then posts it, which stamps it again.
            basligiKilitle();
            if (tur_.kurallar) tur_.kurallar->satirDegisti(ds);
            basligiDokun();
        };
        cocuk->events().afterPost.add(this, sonra);
        cocuk->events().afterDelete.add(this, sonra);
    }
}

void Beyanname::basligiKilitle() {
    store::Dataset &b = baslik();
    // Does nothing without an active current row, and never calls edit twice.
    if (b.isActive() && b.currentRow() >= 0 && !b.isEditing()) b.edit();
}

void Beyanname::basligiDokun() {
    store::Dataset &b = baslik();
    if (!b.isActive() || b.currentRow() < 0) return;
    if (!b.isEditing()) b.edit();
    // Posts even when nothing changed, so the header's beforePost stamp still runs.
    b.post();
}

void Beyanname::kayitliBeyannameleriAc() {
    yeni_ = false;
    store::Dataset &b = baslik();
    // Pending header edits are dropped before the reopen.
    if (b.isEditing()) b.cancel();
    b.close();
    b.setParam(QStringLiteral("MUKELLEFID"),
               aktifMukellefId().isNull() ? QVariant(0) : aktifMukellefId());
    b.open();
}

bool Beyanname::yeniBeyanname(shell::Prompter &prompter) {
    // The active taxpayer may have been deleted meanwhile at another workstation.
    const QVariant mukellefId = aktifMukellefId();
    if (mukellefId.isNull() || !mukellefKayitli(mukellefId)) {
        prompter.warning(mukellefId.isNull() ? QStringLiteral("Lütfen Önce Bir Mükellef Seçiniz..!")
                                             : silinmisMukellefMesaji());
        return false;
    }
    store::Dataset &b = baslik();
    try {
        // The list is reopened for the active taxpayer before the append, so the new row joins
        // that taxpayer's declarations.
        kayitliBeyannameleriAc();
        b.append();
        baslikVarsayilanlari();
        if (tur_.kurallar) tur_.kurallar->eklemeSonrasi();
        // Children are reopened with the new header's ID, or 0 when it has none yet, so no old
        // rows show under the new header.
        cocuklariAc();
        if (ayniDonemVar() &&
            !prompter.question(tur_.ayniDonemSorusu, shell::Prompter::defaultCaption(), false)) {
            // On a duplicate period the user may decline; the insert is then dropped and the
            // children are reopened for whichever header row is now current.
            b.cancel();
            cocuklariAc();
            return false;
        }
    } catch (const store::FbError &e) {
        // A failed insert is cancelled, so no half-filled header stays in the dataset.
        if (b.state() == store::Dataset::State::Insert) b.cancel();
        prompter.error(e.userText());
        return false;
    }
    // yeni_ is set only once every step has succeeded.
    yeni_ = true;
    if (tur_.kurallar) tur_.kurallar->beyannameAcildi(true);
    return true;
}

void Beyanname::baslikVarsayilanlari() {
    store::Dataset &b = baslik();
    if (!b.isEditing()) b.edit();
    store::Database &db = dm_.IBDBParametre;
    const QVariant mukellefId = aktifMukellefId();

    // The taxpayer as it stands today.
    store::Statement mukellef(db, QStringLiteral("select * from MUKELLEF where ID = ?"));
    mukellef.setParam(0, mukellefId.isNull() ? QVariant(0) : mukellefId);
    mukellef.open();
    // mukellefVar guards every copy from the taxpayer row below, since a missing row leaves those
    // fields unset.
    const bool mukellefVar = mukellef.next();
    b.setValue(QStringLiteral("MUKELLEFID"), mukellefId);
    if (mukellefVar) {
        kopyala(b, mukellef,
                {{"VERGIDAIRESI", "VERGIDAIRESI"},
                 {"MUKELLEF_TCKIMLIK", "TCKIMLIKNO"},
                 {"MUKELLEF_VERGINO", "VERGIKIMLIKNO"},
                 {"MUKELLEF_UNVAN1", "UNVANI1"},
                 {"MUKELLEF_UNVAN2", "UNVANI2"},
                 {"MUKELLEF_TICARETSIC", "TICARETSICILNO"},
                 {"MUKELLEF_EPOSTA", "EPOSTA"},
                 {"MUKELLEF_TELKOD", "TELEFONKOD"},
                 {"MUKELLEF_TELEFON", "TELEFON"}});
    }

    // The period just ended.
    const QDate d = bugun();
    // Defaults describe the period just ended. On 2024-01-15 YIL becomes 2023, and a monthly kind
    // gets month 12; in any other month it gets the previous month.
    const bool ocak = d.month() == 1;
    b.setValue(QStringLiteral("YIL"), ocak ? d.year() - 1 : d.year());
    if (tur_.donemSekli == DonemSekli::Aylik) {
        b.setValue(QStringLiteral("AY"), ayAdi(ocak ? 12 : d.month() - 1));
    } else {
        // Quarters: April to June give 1, July to September 2, October to December 3, January to
        // March 4. For example, August gives (8-1)/3 = 2, so DONEM is the second name and AY is
        // month 4, the first month of that quarter.
        const int ceyrek = d.month() <= 3 ? 4 : (d.month() - 1) / 3;  // 4 in Jan-Mar
        // donemAdlari must hold at least four names, or at(3) fails.
        b.setValue(QStringLiteral("DONEM"), donemAdlari().at(ceyrek - 1));
        b.setValue(QStringLiteral("AY"), ayAdi((ceyrek - 1) * 3 + 1));
    }

    b.setValue(QStringLiteral("DEGISIKLIKTAR"), d);
    b.setValue(QStringLiteral("DEGISIKLIKKULLANICI"), kullaniciAdi());

    // The taxpayer's registry row of the kind: period type, capacity, and the declarant block
    // when the taxpayer files the kind himself.
    store::Statement kayit(db,
                           QStringLiteral("select TIPI, SIFAT from BEYANNAME "
                                          "where MUKELLEF_ID = ? and BEY_KODU = ? order by ID"));
    kayit.setParam(0, mukellefId.isNull() ? QVariant(0) : mukellefId);
    kayit.setParam(1, tur_.kod);
    kayit.open();
    // Only the first registry row by ID is used: column 0 is TIPI and column 1 is SIFAT.
    if (kayit.next()) {
        b.setValue(QStringLiteral("TIP"), kayit.value(0));
        b.setValue(QStringLiteral("DUZENLEME_TIP"), kayit.value(1));
        // The declarant block is copied from the taxpayer only when the taxpayer row exists and
        // SIFAT equals the kind's own-capacity value.
        if (mukellefVar && kayit.value(1).toString() == tur_.kendiSifati) {
            b.setValue(QStringLiteral("DUZENLEME_MUKELLEFID"), mukellefId);
            kopyala(b, mukellef,
                    {{"DUZENLEME_TCKIMLIK", "TCKIMLIKNO"},
                     {"DUZENLEME_VERGINO", "VERGIKIMLIKNO"},
                     {"DUZENLEME_UNVAN1", "UNVANI1"},
                     {"DUZENLEME_UNVAN2", "UNVANI2"},
                     {"DUZENLEME_TICNO", "TICARETSICILNO"},
                     {"DUZENLEME_EPOSTA", "EPOSTA"},
                     {"DUZENLEME_TELKOD", "TELEFONKOD"},
                     {"DUZENLEME_TELEFON", "TELEFON"}});
        }
    }
    kayit.close();

    // The preparer: the taxpayer's first accountant.
    const QVariant musavirId =
        mukellefVar ? mukellef.value(QStringLiteral("MUSAVIR1ID")) : QVariant();
    mukellef.close();
    // A null or 0 accountant ID means there is no preparer, so the BEYDUZ_ fields stay unset.
    if (!musavirId.isNull() && musavirId.toLongLong() != 0) {
        store::Statement musavir(db, QStringLiteral("select * from MUSAVIR where ID = ?"));
        musavir.setParam(0, musavirId);
        musavir.open();
        if (musavir.next()) {
            b.setValue(QStringLiteral("BEYDUZ_SMMMID"), musavir.value(QStringLiteral("ID")));
            kopyala(b, musavir,
                    {{"BEYDUZ_TCKIMLIK", "TCKIMLIK"},
                     {"BEYDUZ_VERGINO", "VERGIKIMLIKNO"},
                     {"BEYDUZ_UNVAN1", "SOYADI"},
                     {"BEYDUZ_UNVAN2", "ADI"},
                     {"BEYDUZ_TICNO", "TICARETSICILNO"},
                     {"BEYDUZ_EPOSTA", "EPOSTA"},
                     {"BEYDUZ_TELKOD", "TELEFONKOD"},
                     {"BEYDUZ_TELEFON", "TELEFON"}});
        }
        musavir.close();
    }

    // The kind's hook runs after the common defaults and may change them, but BEYANNAMETURU and
    // ONAY are set after it, so the hook cannot change those two.
    if (tur_.kurallar) tur_.kurallar->baslikVarsayilanlari(b);
    b.setValue(QStringLiteral("BEYANNAMETURU"), tur_.kod);
    b.setValue(QStringLiteral("ONAY"), onaysiz());
}

bool Beyanname::ayniDonemVar() {
    store::Dataset &b = baslik();
    // A kind without a period-check query never reports duplicates.
    if (!tur_.donemKontrolu || !b.isActive() || b.currentRow() < 0) return false;
    const QVariant tip = b.value(QStringLiteral("TIP"));
    // While a new header's defaults are filled its kind code is still empty: nothing matches.
    if (bos(tip) || bos(b.value(QStringLiteral("BEYANNAMETURU")))) return false;
    store::Dataset &q = *tur_.donemKontrolu;
    q.close();
    q.setParam(QStringLiteral("AY"), b.value(QStringLiteral("AY")));
    // DONEM and TUR are sent only when the header has those fields, so the same query shape serves
    // monthly and quarterly kinds.
    if (b.hasField(QStringLiteral("DONEM")))
        q.setParam(QStringLiteral("DONEM"), b.value(QStringLiteral("DONEM")));
    if (b.hasField(QStringLiteral("TUR")))
        q.setParam(QStringLiteral("TUR"), b.value(QStringLiteral("TUR")));
    q.setParam(QStringLiteral("BEYANNAMETURU"), b.value(QStringLiteral("BEYANNAMETURU")));
    q.setParam(QStringLiteral("YIL"), b.value(QStringLiteral("YIL")));
    q.setParam(QStringLiteral("TIP"), tip);
    q.setParam(QStringLiteral("MUKELLEFID"), aktifMukellefId());
    q.setParam(QStringLiteral("ID"), b.value(QStringLiteral("ID")));
    q.open();
    // Any row returned counts as a duplicate; the query is closed again either way.
    const bool var = !q.isEmpty();
    q.close();
    return var;
}

QVariant Beyanname::beyannameId() const {
    store::Dataset &b = baslik();
    // Null when the header is closed or has no current row.
    if (!b.isActive() || b.currentRow() < 0) return {};
    return b.value(QStringLiteral("ID"));
}

void Beyanname::cocuklariAc() {
    const QVariant id = beyannameId();
    for (const CocukTablo &c : tur_.cocuklar) {
        store::Dataset &ds = *c.veriKumesi;
        if (ds.isEditing()) ds.cancel();
        ds.close();
        // Each child is reopened for the current header, or for 0 when there is none.
        ds.setParam(QStringLiteral("BEY_ID"), id.isNull() ? QVariant(0) : id);
        ds.open();
    }
}

void Beyanname::beyannameyiAc() {
    yeni_ = false;
    cocuklariAc();
    if (tur_.kurallar) tur_.kurallar->beyannameAcildi(false);
}

bool Beyanname::kayitKontrolu(shell::Prompter &prompter) {
    // With no rule hooks, the save check always passes.
    return !tur_.kurallar || tur_.kurallar->kayitKontrolu(prompter);
}

bool Beyanname::kaydet(shell::Prompter &prompter) {
    if (!kayitKontrolu(prompter)) return false;
    store::Dataset &b = baslik();
    try {
        // edit then post, even with no changes, so the stamp and the child-total hooks see a
        // header post.
        b.edit();
        b.post();
    } catch (const store::Abort &) {
        return false;
    } catch (const store::FbError &e) {
        prompter.error(e.userText());
        return false;
    }
    yeni_ = false;
    prompter.information(QStringLiteral("Bilgiler Başarıyla Kaydedildi..!"));
    return true;
}

bool Beyanname::sil(shell::Prompter &prompter) {
    // Without a current header nothing is asked and false is returned.
    if (beyannameId().isNull()) return false;
    if (!prompter.question(QStringLiteral("Seçmiş Olduğunuz Beyanname Bilgileri Silinsin mi?"),
                           shell::Prompter::defaultCaption(), false))
        return false;
    try {
        beyannameyiSil();
    } catch (const store::FbError &e) {
        prompter.error(e.userText());
        return false;
    }
    return true;
}

void Beyanname::beyannameyiSil() {
    store::Dataset &b = baslik();
    const QVariant id = beyannameId();
    if (id.isNull()) return;
    // A header still in Insert has no stored row, so only its child rows are deleted from the
    // database.
    const bool kaydedilmemis = b.state() == store::Dataset::State::Insert;
    // Pending changes of the declaration go with it; an edited header holds its row's lock,
    // which the delete below needs.
    for (const CocukTablo &c : tur_.cocuklar)
        if (c.veriKumesi->isEditing()) c.veriKumesi->cancel();
    // An edited header is cancelled before the delete, since the edit holds its row's lock.
    if (b.state() == store::Dataset::State::Edit) b.cancel();

    store::Database &db = dm_.IBDBParametre;
    // The child deletes and the header delete share one transaction: any failure rolls all of them
    // back and rethrows to the caller.
    store::Transaction is(db);
    try {
        for (const CocukTablo &c : tur_.cocuklar) {
            // Children not marked silinir keep their rows in the database.
            if (!c.silinir) continue;
            store::Statement st(db, is,
                                QStringLiteral("delete from %1 where BEY_ID = ?").arg(c.tablo));
            st.setParam(0, id);
            st.execute();
        }
        if (!kaydedilmemis) {
            store::Statement st(
                db, is, QStringLiteral("delete from %1 where ID = ?").arg(tur_.baslikTablosu));
            st.setParam(0, id);
            st.execute();
        }
        is.commit();
    } catch (...) {
        if (is.isActive()) is.rollback();
        throw;
    }
    yeni_ = false;
    // After the commit, an unsaved header is simply cancelled, while a stored one is reopened so
    // its deleted row leaves the list.
    if (kaydedilmemis) {
        b.cancel();
    } else {
        b.reopen();
    }
    cocuklariAc();
}

Beyanname::Kapanis Beyanname::kapatmaSorgusu(shell::Prompter &prompter) {
    store::Dataset &b = baslik();
    const QString soru = QStringLiteral(
        "Beyanname bilgileri değişti..! Çıkmadan önce en son bilgileri keydetmek istiyor musunuz "
        "?");
    const QString baslikMetni = QStringLiteral("Onay");
    // A new declaration the user never saved (its header may already be stored with its rows).
    if (b.state() == store::Dataset::State::Insert || yeni_) {
        switch (prompter.questionYesNoCancel(soru, baslikMetni)) {
            case shell::Prompter::Answer::Cancel:
                return Kapanis::Kal;
            case shell::Prompter::Answer::Yes:
                if (!kaydet(prompter)) return Kapanis::Kal;
                break;
            case shell::Prompter::Answer::No:
                try {
                    beyannameyiSil();
                } catch (const store::FbError &e) {
                    prompter.error(e.userText());
                    return Kapanis::Kal;
                }
                break;
        }
    }
    // Second phase: a header still being edited gets the same question, and No discards the edits.
    if (b.state() == store::Dataset::State::Edit) {
        switch (prompter.questionYesNoCancel(soru, baslikMetni)) {
            case shell::Prompter::Answer::Cancel:
                return Kapanis::Kal;
            case shell::Prompter::Answer::Yes:
                if (!kaydet(prompter)) return Kapanis::Kal;
                break;
            case shell::Prompter::Answer::No:
                if (b.rowCount() >= 1) b.cancel();
                break;
        }
    }
    return Kapanis::Kapat;
}

bool Beyanname::onayla(bool onay, shell::Prompter &prompter) {
    store::Dataset &b = baslik();
    if (beyannameId().isNull()) return false;
    // The previous ONAY value is kept so a failed post can put it back while the row is still
    // being edited; Abort returns without a message.
    QVariant onceki;
    try {
        b.edit();
        onceki = b.value(QStringLiteral("ONAY"));
        b.setValue(QStringLiteral("ONAY"), onay ? onayli() : onaysiz());
        b.post();
    } catch (const store::Abort &) {
        return false;
    } catch (const store::FbError &e) {
        if (b.isEditing() && onceki.isValid()) b.setValue(QStringLiteral("ONAY"), onceki);
        prompter.error(e.userText());
        return false;
    }
    return true;
}

bool Beyanname::onayliMi() const {
    store::Dataset &b = baslik();
    if (!b.isActive() || b.currentRow() < 0) return false;
    // Compares the field's text with onayli(); any other value, including an empty one, reads as
    // not approved.
    return b.text(QStringLiteral("ONAY")) == onayli();
}

QString Beyanname::formBasligi() const {
    return tur_.formBasligi +
           (onayliMi() ? QStringLiteral(" {Onaylı}") : QStringLiteral(" {Onaysız}"));
}

QString Beyanname::alarmNotu(bool listePenceresinden) const {
    store::Dataset &m = dm_.registry.IBQMukellef;
    QString unvan1, unvan2;
    if (m.isActive() && !m.isEmpty()) {
        unvan1 = m.text(QStringLiteral("UNVANI1"));
        unvan2 = m.text(QStringLiteral("UNVANI2"));
    }
    const QString ay = baslik().isActive() && baslik().currentRow() >= 0
                           ? baslik().text(QStringLiteral("AY"))
                           : QString();
    // Spaces are always inserted, even when a title or the month is empty, and the suffix depends
    // on which window asks.
    return unvan1 + u' ' + unvan2 + u' ' + ay +
           (listePenceresinden ? tur_.listeAlarmEki : tur_.formAlarmEki);
}

QString Beyanname::yazdirmaSablonu(const QString &raporKlasoru) const {
    QString ad = tur_.yazdirmaSablonu;
    // Leading slashes and backslashes are stripped so the name is joined under raporKlasoru as a
    // relative path; for example, "\\form.rpt" becomes "form.rpt" in that folder.
    while (ad.startsWith(u'\\') || ad.startsWith(u'/'))
        ad.remove(0, 1);
    return QDir(raporKlasoru).filePath(ad);
}

void Beyanname::satirSil(store::Dataset &cocuk, shell::Prompter &prompter, bool hatayiGoster) {
    try {
        // Without a current row nothing happens. A successful remove fires the child's
        // afterDelete, which recomputes and posts the header.
        if (!cocuk.isActive() || cocuk.currentRow() < 0) return;
        cocuk.remove();
    } catch (const store::Abort &) {
    } catch (const store::FbError &e) {
        // Abort is swallowed, and database errors are shown only when hatayiGoster is set.
        if (hatayiGoster) prompter.error(e.userText());
    }
}

}  // namespace declarations
