/*
 * Fills the KDV1 or KDV2 declaration being edited from the active taxpayer's accounting links.
 * baglantilar reads the links and their formula rows in one joined query. doldur then loads the
 * chart and builds Rakamlar, whose closures compute a link's figure over the declaration's months
 * with formulTutari, and saves pending typing. It runs the kind's writer inside one UnitOfWork.
 * kdv1Doldur and kdv2Doldur supply writers that use SatirYazici to replace rate or kind rows, set
 * header columns or upsert code rows. After each write, kaydedildiMi turns a row the rules left
 * unposted into store::Abort, which ends the whole fill.
 */
#include "accounting/MuhasebeDoldurma.h"

#include <QHash>

#include "accounting/HesapTablosu.h"
#include "accounting/MuhasebeVerisi.h"
#include "accounting/ParadoxReader.h"
#include "base/Prompter.h"
#include "codelists/CodeList.h"
#include "data/BeyannameVeriKumeleri.h"
#include "data/TDMBS.h"
#include "declarations/kdv1/Kdv1Rules.h"
#include "declarations/kdv2/Kdv2Rules.h"
#include "store/Dataset.h"
#include "store/FbError.h"
#include "store/Statement.h"
#include "store/UnitOfWork.h"

namespace accounting {

namespace {

const QString KDVORAN = QStringLiteral("KDVORAN");

// Looks a row up in a detail dataset by a key column (numbers compared as numbers).
int satirBul(const store::Dataset &ds, const QString &alan, const QVariant &deger) {
    // Returns -1 when the dataset has no such column, so callers treat a missing column like a
    // missing row.
    const int c = ds.fieldIndex(alan);
    if (c < 0) return -1;
    // Only Int and Double keys compare numerically, so a key of 8 matches a stored 8.0; any other
    // key type compares as text, and null cells never match.
    const bool sayi = deger.typeId() == QMetaType::Int || deger.typeId() == QMetaType::Double;
    for (int i = 0; i < ds.rowCount(); ++i) {
        const QVariant v = ds.valueAt(i, c);
        if (v.isNull()) continue;
        // The first matching row wins, so with duplicate keys only the earliest row is found (and
        // removed by silVarsa).
        if (sayi ? v.toDouble() == deger.toDouble() : v.toString() == deger.toString()) return i;
    }
    return -1;
}

// A row the rules refused stays unposted (the user was told): the whole fill is given up.
void kaydedildiMi(store::Dataset &ds) {
    // A dataset still editing after its write means the post did not complete. It is cancelled
    // before throwing so it is not left half-edited; doldur catches store::Abort and returns false
    // without a second message.
    if (ds.isEditing()) {
        ds.cancel();
        throw store::Abort{};
    }
}

// Writes a fill's figures into the rows and header of the declaration being edited, through
// the kind's rules.
class SatirYazici {
public:
    // Keeps a reference to the kind's rules, so the writer may only be used while those rules
    // exist, as inside the fill's lambda.
    explicit SatirYazici(declarations::TurKurallari &k) : k_(k) {}

    // Rate row: the rate's row replaced by a new one; the row rule computes and posts it.
    void oranSatiri(store::Dataset &ds, int oran, const QString &tutarAlani, double tutar,
                    const QString &oranAlani = KDVORAN) {
        // Removing the rate's existing row first makes a repeated fill replace that row instead of
        // adding a second one for the same rate.
        silVarsa(ds, oranAlani, oran);
        ds.append();
        {
            // The rate is written while the scoped KuralsizYazim object lives; the amount below is
            // written after the scope closes, which is the write the row rule reacts to.
            declarations::TurKurallari::KuralsizYazim y(k_);
            ds.setValue(oranAlani, oran);
        }
        // No explicit post here: the row rule is expected to post, and kaydedildiMi catches the
        // case where it refused.
        ds.setValue(tutarAlani, tutar);  // the row rule computes and posts
        kaydedildiMi(ds);
    }

    // Kind row: the kind's row replaced by a new one with the kind text and the amount.
    void turSatiri(store::Dataset &ds, const QString &turAlani, const QString &tur,
                   const QString &tutarAlani, double tutar) {
        // Same replace-then-append as oranSatiri, but the kind text is written with the rules
        // active so they can set the kind's code.
        silVarsa(ds, turAlani, tur);
        ds.append();
        ds.setValue(turAlani, tur);      // the row rule sets the kind's code
        ds.setValue(tutarAlani, tutar);  // posted by the row rule
        kaydedildiMi(ds);
    }

    // Header columns are written straight into the kind's header dataset and posted at once; a
    // refused post aborts the fill like a refused row.
    void baslikSutunu(const QString &alan, double tutar) {
        store::Dataset &b = *k_.tur().baslik;
        b.setValue(alan, tutar);
        b.post();
        kaydedildiMi(b);
    }

    // Code row of a custom exemption field: the code's row (made when missing) gets the code,
    // its description and the amount column, as the accounts give them.
    void kodSatiri(store::Dataset &ds, int kod, const QString &aciklama, const QString &tutarAlani,
                   double tutar) {
        // Unlike rate and kind rows, an existing code row is edited in place. Its other amount
        // column survives, so "301 -> Tutar" and a second link for code 301's VAT column end on
        // one row.
        const QString KODU = QStringLiteral("KODU");
        const int i = satirBul(ds, KODU, kod);
        if (i >= 0) {
            ds.moveTo(i);
            ds.edit();
        } else {
            ds.append();
        }
        {
            declarations::TurKurallari::KuralsizYazim y(k_);
            ds.setValue(KODU, kod);
            ds.setValue(QStringLiteral("TURU"), aciklama);
            ds.setValue(tutarAlani, tutar);
        }
        ds.post();
        kaydedildiMi(ds);
    }

private:
    // Removes at most one row: the first whose column equals the value.
    void silVarsa(store::Dataset &ds, const QString &alan, const QVariant &deger) {
        const int i = satirBul(ds, alan, deger);
        if (i < 0) return;
        ds.moveTo(i);
        ds.remove();
    }

    declarations::TurKurallari &k_;
};

// Built once on first call. Index i lines up with kOranlar and the KDV1 kdvler list, e.g. i = 1
// gives "% 8 KDV MATRAHI" and rate 8.
const QStringList &matrahAlanlari() {
    static const QStringList l = {QStringLiteral("% 1 KDV MATRAHI"),
                                  QStringLiteral("% 8 KDV MATRAHI"),
                                  QStringLiteral("% 18 KDV MATRAHI")};
    return l;
}
const int kOranlar[] = {1, 8, 18};

}  // namespace

// Keeps references only, so dm and veri must outlive this object.
MuhasebeDoldurma::MuhasebeDoldurma(shell::TDMBS &dm, MuhasebeVerisi &veri) : dm_(dm), veri_(veri) {}

QVector<MuhasebeBaglantisi> MuhasebeDoldurma::baglantilar(const QVariant &mukellefId,
                                                          const QString &tur) {
    // One read of the links with their formulas instead of one query per field.
    store::Statement st(dm_.IBDBParametre,
                        QStringLiteral("select M.ID, M.BOLUM, M.ALAN, M.HESAPADI, F.HESAPNO, "
                                       "F.HESAPDEGERI, F.ID from MUHASEBE M left join MUHFORMUL F "
                                       "on F.MUHID = M.ID where M.MUKELLEFID = ? and "
                                       "M.BEYANNAME_TUR = ? order by M.ID, F.ID"));
    // The left join gives one row per formula row, or a single row with null F columns for a link
    // with no formula. Ordering by M.ID keeps a link's rows together.
    st.setParam(0, mukellefId);
    st.setParam(1, tur);
    st.open();
    QVector<MuhasebeBaglantisi> v;
    while (st.next()) {
        const int id = st.value(0).toInt();
        // A new entry starts only when the ID changes. For example, link 5 with two formulas
        // yields rows (5,F1),(5,F2), which become one entry with two formula rows.
        if (v.isEmpty() || v.last().id != id)
            v.append(
                {id, st.value(1).toString(), st.value(2).toString(), st.value(3).toString(), {}});
        // A null F.ID marks a link with no formula, so its entry keeps an empty formula list.
        if (!st.value(6).isNull())
            v.last().formul.append({st.value(4).toString(), st.value(5).toString()});
    }
    return v;
}

bool MuhasebeDoldurma::doldur(declarations::TurKurallari &kurallar, const QString &tur,
                              const std::function<void(const Rakamlar &)> &yaz,
                              shell::Prompter &prompter) {
    store::Dataset &b = *kurallar.tur().baslik;
    // Without an open header row there is nothing to fill; returns false without telling the user.
    if (!b.isActive() || b.currentRow() < 0) return false;
    store::Dataset &m = dm_.registry.IBQMukellef;
    // With no active taxpayer the links are queried for ID 0.
    const QVariant mukellef =
        m.isActive() && !m.isEmpty() ? m.value(QStringLiteral("ID")) : QVariant(0);

    std::shared_ptr<const HesapTablosu> plan;
    try {
        plan = veri_.hesapPlani();
    } catch (const ParadoxHatasi &e) {
        // The settings message is always shown, and the reader's own text is appended only when it
        // differs, so the same sentence never appears twice.
        QString mesaj = MuhasebeVerisi::ayarHatasiMesaji();
        if (e.mesaj() != mesaj) mesaj += QStringLiteral("\n\n") + e.mesaj();
        prompter.error(mesaj, shell::Prompter::defaultCaption());
        return false;
    }
    // The period type and month from the header decide which months of the chart the formulas add
    // up.
    const QVector<int> aylar =
        donemAylari(b.text(QStringLiteral("TIP")), b.text(QStringLiteral("AY")));

    Rakamlar r;
    try {
        r.hepsi = baglantilar(mukellef, tur);
    } catch (const store::FbError &e) {
        prompter.error(e.userText());
        return false;
    }
    // A standard link: the first one of its section and field.
    QHash<QPair<QString, QString>, const MuhasebeBaglantisi *> standart;
    // Keeps the first link of each (section, field) pair. The hash points into r.hepsi, so r.hepsi
    // must not change after this loop.
    for (const MuhasebeBaglantisi &l : r.hepsi)
        if (!standart.contains({l.bolum, l.alan})) standart.insert({l.bolum, l.alan}, &l);
    // Captures the chart by shared_ptr, so the chart stays alive as long as the closure.
    r.baglanti = [plan, aylar](const MuhasebeBaglantisi &l) {
        return formulTutari(*plan, l.formul, aylar);
    };
    // Captures locals by reference, so these closures are valid only during this doldur call. A
    // section and field with no link gives 0.0, which every writer skips because it writes only
    // figures above 0.
    r.standart = [&standart, &r](const QString &bolum, const QString &alan) {
        const MuhasebeBaglantisi *l = standart.value({bolum, alan});
        return l ? r.baglanti(*l) : 0.0;
    };

    // What was typed and not yet saved is saved first, as leaving a row does; a fill that
    // fails then drops only what the fill itself wrote.
    QVector<store::Dataset *> veriKumeleri{&b};
    // The header plus every child table of the kind, so both the pre-save and the cancel on
    // failure cover all of them.
    for (const declarations::CocukTablo &c : kurallar.tur().cocuklar)
        veriKumeleri.append(c.veriKumesi);
    try {
        // These posts happen before the unit of work, so what was typed stays saved even when the
        // fill itself later fails. A post the rules refuse ends the fill here.
        for (store::Dataset *ds : veriKumeleri)
            if (ds->isActive() && ds->isEditing()) ds->post();
    } catch (const store::Abort &) {
        return false;
    } catch (const store::FbError &e) {
        prompter.error(e.userText());
        return false;
    }
    // Cancels every dataset still editing, swallowing errors so one failing cancel does not stop
    // the rest.
    const auto birak = [&veriKumeleri] {
        for (store::Dataset *ds : veriKumeleri) {
            try {
                if (ds->isActive() && ds->isEditing()) ds->cancel();
            } catch (const store::FbError &) {
            }
        }
    };

    try {
        // commit is reached only when yaz returns. Any exception leaves this scope without it, and
        // the handlers below then cancel open edits and report the error.
        store::UnitOfWork work(dm_.IBDBParametre);
        yaz(r);
        // The rules may leave the header in edit after row writes; it is posted here so those
        // changes join the same unit of work.
        if (b.isEditing()) b.post();
        work.commit();
    } catch (const store::Abort &) {
        birak();
        return false;
    } catch (const store::FbError &e) {
        birak();
        prompter.error(e.userText());
        return false;
    } catch (const std::exception &e) {
        birak();
        // Other standard exceptions are shown with their what() text decoded as local 8-bit.
        prompter.error(QString::fromLocal8Bit(e.what()));
        return false;
    }
    // Shown only after the commit succeeded.
    prompter.information(QStringLiteral("Muhasebe Bilgileri Başarıyla Kaydedildi..!"));
    return true;
}

bool MuhasebeDoldurma::kdv1Doldur(declarations::Kdv1Rules &kurallar, shell::Prompter &prompter) {
    shell::BeyannameVeriKumeleri &d = dm_.declarations();
    // These section names must equal the links' BOLUM text exactly, with "->" between section and
    // subsection, or the figure is 0 and nothing is written.
    const QString tev = QStringLiteral("MATRAH->TEVKİYAT UYGULANMAYAN İŞLEMLER");
    const QString kismi = QStringLiteral("MATRAH->KISMİ TEVKİYAT UYGULANAN İŞLEMLER");
    const QString diger = QStringLiteral("MATRAH->DİĞER İŞLEMLER");
    const QString indirimler = QStringLiteral("İNDİRİMLER->İNDİRİMLER");
    const QString buDonem = QStringLiteral("İNDİRİMLER->BU DÖNEME AİT İNDİRİMLER");
    const QString sonuc = QStringLiteral("SONUÇ HESAPLARI");
    const QStringList &matrahlar = matrahAlanlari();
    const QStringList kdvler = {QStringLiteral("% 1 KDV"), QStringLiteral("% 8 KDV"),
                                QStringLiteral("% 18 KDV")};
    // "DİĞER İŞLEMLER": the link's field and the kind text the declaration's list stores.
    const QVector<QPair<QString, QString>> digerTurler = {
        {QStringLiteral("Türkiyede İkamet Etmeyen Yolculara Yapılan Teslimler(43. Nolu Tebliğ)"),
         declarations::Kdv1Rules::islemTurleri().at(0).metin},
        {QStringLiteral(
             "Türkiyede İkamet Etmeyenlere Döviz Karşılığı Yapılan Teslimler (61 No.lu Tebliğ)"),
         declarations::Kdv1Rules::islemTurleri().at(1).metin},
        {QStringLiteral("Diğerleri"), declarations::Kdv1Rules::islemTurleri().at(2).metin}};
    // Aligned by index with baslikSutunlari: for example, entry 2 reads the cumulative link under
    // "SONUÇ HESAPLARI" and writes SONUC_KUMULATIF.
    const QVector<QPair<QString, QString>> basliklar = {
        {QStringLiteral("MATRAH->İLAVE EDİLECEK KDV"), QStringLiteral("İLAVE EDİLECEK KDV")},
        {sonuc, QStringLiteral("Özel Matrah Şekline Tabi İşlemlerde Matraha Dahil Olmayan Bedel")},
        {sonuc, QStringLiteral("Teslim ve Hizmetlerin Karşılığını Teşkil Eden Bedel (Kümülatif)")},
        {sonuc, QStringLiteral("Kredi Kartı İleTahsil Edilen Teslim ve Hizmetlerin KDV Dahil "
                               "Karşılığını Teşkil Eden Bedel")}};
    const QStringList baslikSutunlari = {
        QStringLiteral("ILAVEEDILECEKKDV"), QStringLiteral("SONUC_OLMAYANBEDEL"),
        QStringLiteral("SONUC_KUMULATIF"), QStringLiteral("SONUC_KREDIKARTI")};

    return doldur(
        kurallar, QStringLiteral("KDV1"),
        [&](const Rakamlar &r) {
            SatirYazici yaz(kurallar);
            const auto rakam = r.standart;
            for (int i = 0; i < 3; ++i) {
                const double v = rakam(tev, matrahlar[i]);
                if (v > 0)
                    yaz.oranSatiri(d.IBDSKDV1_Tevkiyat, kOranlar[i], QStringLiteral("MATRAH"), v);
            }
            for (int i = 0; i < 3; ++i) {
                const double v = rakam(kismi, matrahlar[i]);
                if (v > 0)
                    yaz.oranSatiri(d.IBDSKDV1_KismiTevkiyat, kOranlar[i], QStringLiteral("MATRAH"),
                                   v);
            }
            for (const auto &[alan, tur] : digerTurler) {
                const double v = rakam(diger, alan);
                if (v > 0)
                    yaz.turSatiri(d.IBDSKDV1_DigerIslem, QStringLiteral("ISLEMTURU"), tur,
                                  QStringLiteral("MATRAH"), v);
            }
            // For deduction kinds the link's field name is the kind text itself, so each kind of
            // the list is looked up and written under its own text.
            for (const declarations::KodluMetin &t : declarations::Kdv1Rules::indirimTurleri()) {
                const double v = rakam(indirimler, t.metin);
                if (v > 0)
                    yaz.turSatiri(d.IBDSKDV1_Indirimler, QStringLiteral("INDIRIMTURU"), t.metin,
                                  QStringLiteral("VERGI"), v);
            }
            for (int i = 0; i < 3; ++i) {
                const double v = rakam(buDonem, kdvler[i]);
                if (v > 0)
                    yaz.oranSatiri(d.IBDSKDV1_IndirimBD, kOranlar[i], QStringLiteral("KDVTUTARI"),
                                   v);
            }
            // The header's columns after the rows, so no row's recomputation overwrites a
            // figure taken from the accounts (the cumulative amount).
            for (int i = 0; i < basliklar.size(); ++i) {
                const double v = rakam(basliklar[i].first, basliklar[i].second);
                if (v > 0) yaz.baslikSutunu(baslikSutunlari[i], v);
            }
            // The taxpayer's custom exemption fields, in the database's order.
            for (const MuhasebeBaglantisi &l : r.hepsi) {
                if (l.hesapAdi != u"OZEL") continue;
                const double v = r.baglanti(l);
                if (v <= 0) continue;
                // The part after the first "->" selects the table. For example, "İSTİSNALAR->TAM
                // İSTİSNALAR" gives "TAM İSTİSNALAR", which selects IBDSKDV1_TamIst; any other
                // subsection is skipped.
                const QString altBolum = l.bolum.section(QStringLiteral("->"), 1);
                store::Dataset *tablo = nullptr;
                codelists::CodeList *liste = nullptr;
                bool digerIade = false;
                if (altBolum == u"KISMİ İSTİSNALAR") {
                    tablo = &d.IBDSKDV1_KismiIst;
                    liste = &dm_.ClientDataKismiIstisna;
                } else if (altBolum == u"TAM İSTİSNALAR") {
                    tablo = &d.IBDSKDV1_TamIst;
                    liste = &dm_.ClientDataTamIstisna;
                } else if (altBolum == u"DİĞER İADE İŞLEMLERİ") {
                    tablo = &d.IBDSKDV1_DigerIst;
                    liste = &dm_.ClientDataDigerIadeler;
                    digerIade = true;
                } else {
                    continue;
                }
                // The field reads "code -> column". "301 -> Tutar" gives code 301 and
                // HIZMETTUTARI, or HIZMETTUTAR for DİĞER İADE. Any other column text gives
                // YUKLENENKDV or IADEKDV. A field with no "->" or a non-numeric code is skipped.
                const qsizetype ok = l.alan.indexOf(QStringLiteral("->"));
                if (ok < 0) continue;
                const QString kodMetni = l.alan.left(ok).trimmed();
                const QString sutun = l.alan.mid(ok + 2).trimmed();
                bool sayiMi = false;
                const int kod = kodMetni.toInt(&sayiMi);
                if (!sayiMi) continue;
                const QString tutarAlani =
                    sutun == u"Tutar"
                        ? (digerIade ? QStringLiteral("HIZMETTUTAR")
                                     : QStringLiteral("HIZMETTUTARI"))
                        : (digerIade ? QStringLiteral("IADEKDV") : QStringLiteral("YUKLENENKDV"));
                // The description comes from the matching code list when it is open; otherwise the
                // row gets an empty description.
                const QString aciklama =
                    liste->isActive()
                        ? liste->lookup(QStringLiteral("kod"), kodMetni, QStringLiteral("aciklama"))
                        : QString();
                yaz.kodSatiri(*tablo, kod, aciklama, tutarAlani, v);
            }
        },
        prompter);
}

// KDV2 writes full-withholding rows keyed by the ORAN column and partial ones by KDVORAN, then the
// added VAT into the header's ILAVEKDV after the rows.
bool MuhasebeDoldurma::kdv2Doldur(declarations::Kdv2Rules &kurallar, shell::Prompter &prompter) {
    shell::BeyannameVeriKumeleri &d = dm_.declarations();
    const QString tam = QStringLiteral("VERGİ BİLDİRİMİ->TEVKİYAT UYGULANAN İŞLEMLER");
    const QString kismi = QStringLiteral("VERGİ BİLDİRİMİ->KISMİ TEVKİYAT UYGULANAN İŞLEMLER");
    return doldur(
        kurallar, QStringLiteral("KDV2"),
        [&](const Rakamlar &r) {
            SatirYazici yaz(kurallar);
            const QStringList &matrahlar = matrahAlanlari();
            for (int i = 0; i < 3; ++i) {
                const double v = r.standart(tam, matrahlar[i]);
                if (v > 0)
                    yaz.oranSatiri(d.IBDSKDV2_Tevkiyat, kOranlar[i], QStringLiteral("MATRAH"), v,
                                   QStringLiteral("ORAN"));
            }
            for (int i = 0; i < 3; ++i) {
                const double v = r.standart(kismi, matrahlar[i]);
                if (v > 0)
                    yaz.oranSatiri(d.IBDSKDV2_KismiTevkiyat, kOranlar[i], QStringLiteral("MATRAH"),
                                   v);
            }
            const double ilave = r.standart(QStringLiteral("VERGİ BİLDİRİMİ->İLAVE EDİLECEK KDV"),
                                            QStringLiteral("İLAVE EDİLECEK KDV"));
            if (ilave > 0) yaz.baslikSutunu(QStringLiteral("ILAVEKDV"), ilave);
        },
        prompter);
}

}  // namespace accounting
