/*
 * Maintains a taxpayer's accounting links (MUHASEBE rows) and their formula rows (MUHFORMUL). The
 * constructor hooks dataset events so each posted link takes the active taxpayer's ID, and each
 * new formula row a default value type and its current link's ID. baglantilariAc and formulleriAc
 * reopen the two datasets filtered by the taxpayer and the current link; formulBayraginiGuncelle
 * keeps a link's HESAPDEGERI flag in step with whether it has formula rows. sablondanGetir and
 * formulKopyala replace all of the taxpayer's links in one unit of work, deleting formula rows
 * before links, then reopen the links.
 */
#include "accounting/MuhasebeRules.h"

#include "accounting/FormulHesabi.h"
#include "base/Prompter.h"
#include "data/MuhasebeSablonu.h"
#include "data/MuhasebeVeriKumeleri.h"
#include "data/TDMBS.h"
#include "store/Database.h"
#include "store/Dataset.h"
#include "store/Statement.h"
#include "store/UnitOfWork.h"

namespace accounting {

namespace {

const QString ID = QStringLiteral("ID");
const QString HESAPDEGERI = QStringLiteral("HESAPDEGERI");

// One source formula row's columns, kept as read so they are written back unchanged.
struct KaynakFormul {
    QVariant hesapKodu, hesapAdi, hesapDegeri, hesapNo;
};
// One source link with its formula rows, held in memory until the target's rows are deleted.
struct KaynakBaglanti {
    QVariant tur, bolum, alan, hesapDegeri, hesapAdi;
    QVector<KaynakFormul> formul;
};

}  // namespace

MuhasebeRules::MuhasebeRules(shell::TDMBS &dm, shell::Prompter &prompter, QObject *parent)
    : QObject(parent), dm_(dm), prompter_(&prompter) {
    // The event rules are bound once, here, so every later post through these datasets goes
    // through them.
    kurallariBagla();
}

shell::MuhasebeVeriKumeleri &MuhasebeRules::ds() const {
    return dm_.accounting;
}

QStringList MuhasebeRules::kdv1OzelBolumleri() {
    return {QStringLiteral("İSTİSNALAR->KISMİ İSTİSNALAR"),
            QStringLiteral("İSTİSNALAR->TAM İSTİSNALAR"),
            QStringLiteral("İSTİSNALAR->DİĞER İADE İŞLEMLERİ")};
}

QVariant MuhasebeRules::aktifMukellefId() const {
    const store::Dataset &m = dm_.registry.IBQMukellef;
    // With no taxpayer open, 0 is used as the ID, so filters and new rows refer to taxpayer 0.
    if (!m.isActive() || m.isEmpty()) return 0;
    return m.value(ID);
}

void MuhasebeRules::kurallariBagla() {
    shell::MuhasebeVeriKumeleri &d = ds();
    // Every posted link, including one appended by ozelAlanEkle, is stamped with the active
    // taxpayer's ID, overwriting any ID already set.
    d.IBDSMuhasebe.events().beforePost.add(this, [this](store::Dataset &s) {
        s.setValue(QStringLiteral("MUKELLEFID"), aktifMukellefId());
    });
    d.IBDSMuhFormul.events().afterInsert.add(
        this, [](store::Dataset &s) { s.setValue(HESAPDEGERI, degerturu::borcToplami()); });
    // A formula row takes the current link's ID at post; with no current link, MUHID keeps
    // whatever it held.
    d.IBDSMuhFormul.events().beforePost.add(this, [this](store::Dataset &s) {
        store::Dataset &b = ds().IBDSMuhasebe;
        if (b.isActive() && b.currentRow() >= 0) s.setValue(QStringLiteral("MUHID"), b.value(ID));
    });
}

void MuhasebeRules::baglantilariAc() {
    store::Dataset &b = ds().IBDSMuhasebe;
    // The parameter is changed on a closed dataset and then reopened, so the rows reflect the new
    // filter.
    b.close();
    b.setParam(QStringLiteral("MUKELLEFID"), aktifMukellefId());
    b.open();
}

void MuhasebeRules::formulleriAc() {
    store::Dataset &b = ds().IBDSMuhasebe;
    store::Dataset &f = ds().IBDSMuhFormul;
    f.close();
    // With no current link the filter uses MUHID 0, so the formula rows belonging to no link are
    // shown.
    f.setParam(QStringLiteral("MUHID"),
               b.isActive() && b.currentRow() >= 0 ? b.value(ID) : QVariant(0));
    f.open();
}

void MuhasebeRules::formulBayraginiGuncelle() {
    store::Dataset &b = ds().IBDSMuhasebe;
    if (!b.isActive() || b.currentRow() < 0) return;
    // Counts in the database, so unposted formula rows are not counted.
    const int sayi =
        dm_.IBDBParametre
            .scalar(QStringLiteral("select count(*) from MUHFORMUL where MUHID = ?"), {b.value(ID)})
            .toInt();
    const QString bayrak = sayi > 0 ? evet() : hayir();
    // Skips the write when the flag already matches and nothing is pending. A link left in edit is
    // posted even if the flag is unchanged, which finishes that edit.
    if (b.text(HESAPDEGERI) == bayrak && !b.isEditing()) return;
    b.setValue(HESAPDEGERI, bayrak);
    b.post();
}

bool MuhasebeRules::ozelAlanEkle(const QString &beyannameTuru, const QString &bolum,
                                 const QString &kod, const QString &sutun) {
    if (bolum.trimmed().isEmpty() || kod.trimmed().isEmpty() || sutun.trimmed().isEmpty()) {
        // The two warnings differ only in the trailing "!", chosen by whether the kind is "MUH".
        prompter_->warning(beyannameTuru == u"MUH"
                               ? QStringLiteral("Lütfen Tüm Alanları Doldurunuz..")
                               : QStringLiteral("Lütfen Tüm Alanları Doldurunuz..!"));
        return false;
    }
    store::Dataset &b = ds().IBDSMuhasebe;
    // Opens the links first if closed, so the new row joins the active taxpayer's set.
    if (!b.isActive()) baglantilariAc();
    b.append();
    try {
        b.setValue(QStringLiteral("BEYANNAME_TUR"), beyannameTuru);
        b.setValue(QStringLiteral("BOLUM"), bolum);
        // The code is trimmed here, while the column is passed to ozelAlanMetni as given.
        b.setValue(QStringLiteral("ALAN"), ozelAlanMetni(kod.trimmed(), sutun));
        // A new custom field has no formula rows yet, so its flag starts as hayir().
        b.setValue(HESAPDEGERI, hayir());
        b.setValue(QStringLiteral("HESAPADI"), ozel());
        b.post();
    } catch (...) {
        // On any failure the half-made row is cancelled so the dataset is not left appending, and
        // the error is passed on.
        if (b.isEditing()) b.cancel();
        throw;
    }
    prompter_->information(QStringLiteral("Bilgiler Başarıyla Kaydedildi..!"));
    return true;
}

void MuhasebeRules::baglantilariSil(const QVariant &mukellefId) {
    store::Database &db = dm_.IBDBParametre;
    // The formula rows go with their links (the copy of another taxpayer's links would else
    // leave the old formula rows behind, owned by no link).
    db.execute(QStringLiteral("Delete from MUHFORMUL Where MUHID in (Select ID From MUHASEBE "
                              "Where MUKELLEFID = ?)"),
               {mukellefId});
    db.execute(QStringLiteral("Delete  from MUHASEBE Where MUKELLEFID = ?"), {mukellefId});
}

void MuhasebeRules::sablonuYaz(store::Database &db, const QVariant &mukellefId) {
    // Each statement is prepared once and reused per template row.
    store::Statement link(db, QStringLiteral("INSERT INTO MUHASEBE (ID, MUKELLEFID, "
                                             "BEYANNAME_TUR, BOLUM, ALAN, HESAPDEGERI) "
                                             "VALUES (?, ?, ?, ?, ?, ?)"));
    store::Statement formul(db, QStringLiteral("INSERT INTO MUHFORMUL (ID, MUHID, HESAPKODU, "
                                               "HESAPADI, HESAPNO, HESAPDEGERI) VALUES "
                                               "(GEN_ID(GEN_MUHFORMUL_ID, 1), ?, ?, ?, ?, ?)"));
    for (const accounting::SablonSatiri &s : accounting::muhasebeSablonu()) {
        // The link's ID is taken from the generator before the insert, so its formula row can
        // reference it; formula IDs come from GEN_ID inside the insert.
        const qint64 id = db.nextGeneratorValue(QStringLiteral("GEN_MUHASEBE_ID"));
        // A template row with an account number gets flag evet() and one formula row using that
        // number as both code and number, valued by balance; without a number it gets hayir() and
        // no formula.
        const bool formullu = !s.hesapNo.isEmpty();
        link.setParam(0, id);
        link.setParam(1, mukellefId);
        link.setParam(2, s.beyannameTuru.toString());
        link.setParam(3, s.bolum.toString());
        link.setParam(4, s.alan.toString());
        link.setParam(5, formullu ? evet() : hayir());
        link.execute();
        if (!formullu) continue;
        formul.setParam(0, id);
        formul.setParam(1, s.hesapNo.toString());
        formul.setParam(2, s.hesapAdi.toString());
        formul.setParam(3, s.hesapNo.toString());
        formul.setParam(4, degerturu::bakiye());
        formul.execute();
    }
}

bool MuhasebeRules::sablondanGetir() {
    // The question defaults to no, and declining changes nothing.
    if (!prompter_->question(
            QStringLiteral("Eski Bilgileriniz Silinecektir..! Yerine Şablon Bilgileri "
                           "Kopyalanacaktır..! Bu İşlemi Onaylıyor musunuz ?"),
            shell::Prompter::defaultCaption(), false))
        return false;
    store::Database &db = dm_.IBDBParametre;
    const QVariant mukellef = aktifMukellefId();
    store::Dataset &b = ds().IBDSMuhasebe;
    // A pending edit is dropped so it cannot be posted over the rewritten rows.
    if (b.isEditing()) b.cancel();
    {
        // Deleting and writing share one unit of work: commit runs only after every template row
        // was written.
        store::UnitOfWork work(db);
        baglantilariSil(mukellef);
        sablonuYaz(db, mukellef);
        work.commit();
    }
    // Reopens the links so the dataset shows the new rows instead of the deleted ones.
    baglantilariAc();
    return true;
}

bool MuhasebeRules::formulKopyala(const QVariant &kaynakMukellefId) {
    // A null or invalid source returns false without asking the user anything.
    if (kaynakMukellefId.isNull() || !kaynakMukellefId.isValid()) return false;
    store::Database &db = dm_.IBDBParametre;
    // The source is read whole before anything is deleted, so the active taxpayer can be its
    // own source.
    QVector<KaynakBaglanti> kaynak;
    {
        store::Statement st(db, QStringLiteral("select * from MUHASEBE Where MUKELLEFID = ? Order "
                                               "by BEYANNAME_TUR, ID, BOLUM, ALAN"));
        store::Statement fst(db, QStringLiteral("select * from MUHFORMUL Where MUHID = ? ORDER BY "
                                                "ID"));
        st.setParam(0, kaynakMukellefId);
        st.open();
        // The source IDs are kept in idler at the same index as their entry in kaynak, so each
        // formula read lands on its own link.
        QVector<QVariant> idler;
        while (st.next()) {
            kaynak.append({st.value(QStringLiteral("BEYANNAME_TUR")),
                           st.value(QStringLiteral("BOLUM")),
                           st.value(QStringLiteral("ALAN")),
                           st.value(HESAPDEGERI),
                           st.value(QStringLiteral("HESAPADI")),
                           {}});
            idler.append(st.value(ID));
        }
        st.close();
        for (int i = 0; i < kaynak.size(); ++i) {
            fst.setParam(0, idler[i]);
            fst.open();
            while (fst.next())
                kaynak[i].formul.append(
                    {fst.value(QStringLiteral("HESAPKODU")), fst.value(QStringLiteral("HESAPADI")),
                     fst.value(HESAPDEGERI), fst.value(QStringLiteral("HESAPNO"))});
            fst.close();
        }
    }
    // The question comes after the source has been read, so a read failure throws before the user
    // is asked.
    if (!prompter_->question(
            QStringLiteral("Eski Bilgileriniz Silinecektir..! Yerine Seçtiğiniz Mükellefin "
                           "Bilgileri Kopyalanacaktır..! Bu İşlemi Onaylıyor musunuz ?"),
            shell::Prompter::defaultCaption(), false))
        return false;
    const QVariant hedef = aktifMukellefId();
    store::Dataset &b = ds().IBDSMuhasebe;
    if (b.isEditing()) b.cancel();
    {
        // The target's old links go and the copies are written in one unit of work, each with a
        // fresh generator ID, so the source's IDs are never reused.
        store::UnitOfWork work(db);
        baglantilariSil(hedef);
        store::Statement link(db, QStringLiteral("INSERT INTO MUHASEBE (ID, MUKELLEFID, "
                                                 "BEYANNAME_TUR, BOLUM, ALAN, HESAPDEGERI, "
                                                 "HESAPADI) VALUES (?, ?, ?, ?, ?, ?, ?)"));
        // Columns are listed with HESAPDEGERI before HESAPNO, matching the order of the setParam
        // calls below.
        store::Statement formul(db, QStringLiteral("INSERT INTO MUHFORMUL (ID, MUHID, HESAPKODU, "
                                                   "HESAPADI, HESAPDEGERI, HESAPNO) VALUES "
                                                   "(GEN_ID(GEN_MUHFORMUL_ID, 1), ?, ?, ?, ?, ?)"));
        for (const KaynakBaglanti &k : kaynak) {
            const qint64 id = db.nextGeneratorValue(QStringLiteral("GEN_MUHASEBE_ID"));
            link.setParam(0, id);
            link.setParam(1, hedef);
            link.setParam(2, k.tur);
            link.setParam(3, k.bolum);
            link.setParam(4, k.alan);
            link.setParam(5, k.hesapDegeri);
            link.setParam(6, k.hesapAdi);
            link.execute();
            for (const KaynakFormul &f : k.formul) {
                formul.setParam(0, id);
                formul.setParam(1, f.hesapKodu);
                formul.setParam(2, f.hesapAdi);
                formul.setParam(3, f.hesapDegeri);
                formul.setParam(4, f.hesapNo);
                formul.execute();
            }
        }
        work.commit();
    }
    baglantilariAc();
    prompter_->information(QStringLiteral("Bilgiler Başarıyla Kaydedildi..!"));
    return true;
}

}  // namespace accounting
