// The KDV1 accounting fill for a taxpayer whose chart of accounts holds 20,000 accounts: the
// taxpayer's bookkeeping data opened (the chart read and indexed) and the fill written into an
// open declaration, beside one bare pxlib scan of the same chart (every record fetched and its
// account number and monthly debit and credit read), measured in the same run.

extern "C" {
#include <paradox.h>
}

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "accounting/FormulHesabi.h"
#include "accounting/MuhasebeDoldurma.h"
#include "accounting/MuhasebeRules.h"
#include "accounting/MuhasebeTablolariWriter.h"
#include "accounting/MuhasebeVerisi.h"
#include "base/Prompter.h"
#include "data/BeyannameVeriKumeleri.h"
#include "data/ParameterDatabase.h"
#include "data/TDMBS.h"
#include "declarations/common/Beyanname.h"
#include "declarations/kdv1/Kdv1Rules.h"
#include "store/Database.h"
#include "store/UnitOfWork.h"

namespace {

// This is the number of accounts written to the chart, each with twelve monthly debit and credit
// amounts.
constexpr int kHesap = 20000;
// This is the number of measured rounds per step, so the median is the 4th smallest of 7.
constexpr int kTur = 7;

// Answers every prompt without a user: yes to questions and No to three-way questions. Warnings
// and errors go to stderr, so a failing fill still shows.
class Sessiz : public shell::Prompter {
public:
    void information(const QString &, const QString &) override {}
    void warning(const QString &t, const QString &) override {
        std::fprintf(stderr, "%s\n", qPrintable(t));
    }
    void error(const QString &t, const QString &) override {
        std::fprintf(stderr, "%s\n", qPrintable(t));
    }
    bool question(const QString &, const QString &, bool) override { return true; }
    Answer questionYesNoCancel(const QString &, const QString &) override { return Answer::No; }
};

// The vector is taken by value, so sorting leaves the caller's order alone. The element at size/2
// is the exact middle when the count is odd.
double ortanca(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// This pxlib error handler drops every message.
void sessizPx(pxdoc_t *, int, const char *, void *) {}

// One scan of the chart with pxlib alone: each record fetched, its account number and its
// twelve months of debit and credit read.
double pxTara(const QString &dosya) {
    // The timer starts before the file is opened, so the scan's time includes opening and closing
    // it.
    QElapsedTimer t;
    t.start();
    pxdoc_t *px = PX_new2(sessizPx, nullptr, nullptr, nullptr);
    PX_open_file(px, QFile::encodeName(dosya).constData());
    const int n = PX_get_num_records(px);
    const int nf = PX_get_num_fields(px);
    pxfield_t *f = PX_get_fields(px);
    // A field's byte offset in the record is the sum of the lengths of the fields before it. For
    // example, lengths 10, 4 and 8 give offsets 0, 10 and 14.
    std::vector<int> konum(nf);
    for (int i = 0, k = 0; i < nf; ++i) {
        konum[i] = k;
        k += f[i].px_flen;
    }
    std::vector<char> kayit(PX_get_recordsize(px));
    double toplam = 0;
    for (int r = 0; r < n; ++r) {
        PX_get_record(px, r, kayit.data());
        char *no = nullptr;
        // pxlib allocates the account number string, and it is freed with the document's own free
        // function only when a string came back.
        if (PX_get_data_alpha(px, kayit.data(), f[0].px_flen, &no) > 0) px->free(px, no);
        for (int m = 1; m <= 12; ++m) {
            double b = 0, a = 0;
            // Month m's debit comes from field 4+m (fields 5 to 16) and its credit from field 18+m
            // (fields 19 to 30), each read as an 8-byte double.
            PX_get_data_double(px, kayit.data() + konum[4 + m], 8, &b);
            PX_get_data_double(px, kayit.data() + konum[4 + 14 + m], 8, &a);
            toplam += b - a;
        }
    }
    PX_close(px);
    PX_delete(px);
    const double ms = t.nsecsElapsed() / 1e6;
    if (toplam == 42.4242) std::printf(" ");  // keeps the reads
    return ms;
}

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    PX_boot();
    // QTemporaryDir replaces the XXXXXX with a unique part and removes the folder when dir goes
    // out of scope at the end of main.
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/dd-bench-XXXXXX"));
    // This is the layout the accounting reader is pointed at: counters under kok/001, parameters
    // under kok/F01 and the chart under kok/F01/2008. The firm F01 and year 2008 are later stored
    // on the taxpayer and passed to muhasebe.ac.
    const QString kok = dir.path() + QStringLiteral("/Defter/Muh");
    const QString yil = kok + QStringLiteral("/F01/2008");
    QDir().mkpath(kok + QStringLiteral("/001"));
    QDir().mkpath(yil);
    namespace mt = accounting::muhasebetablolari;
    mt::sayaclarYaz(kok + QStringLiteral("/001/SAYACLAR.db"));
    mt::paramaltYaz(kok + QStringLiteral("/F01/paramalt.DB"), QStringLiteral("999.99.999"));
    QVector<accounting::Hesap> hesaplar(kHesap);
    // A fixed seed makes every run write the same amounts.
    QRandomGenerator rnd(20080331);
    for (int i = 0; i < kHesap; ++i) {
        accounting::Hesap &h = hesaplar[i];
        // Account numbers are distinct and ascending, 37 apart; for example, account 2 is
        // "10000074".
        h.no = QString::number(10000000 + i * 37);
        h.ad = QStringLiteral("HESAP %1 ÇŞĞÜİÖ").arg(i);
        h.duzey = 3;
        for (int m = 1; m <= 12; ++m) {
            // Each amount is whole cents from 0.00 to 9999.99.
            h.borc[m] = rnd.bounded(1000000) / 100.0;
            h.alacak[m] = rnd.bounded(1000000) / 100.0;
        }
    }
    mt::hesapYaz(yil + QStringLiteral("/Hesap.DB"), hesaplar);
    accounting::AliasTablosu aliaslar;
    // The reader finds the counters folder through this alias.
    aliaslar.setKlasor(accounting::AliasTablosu::muh001(), kok + QStringLiteral("/001"));

    const QString veri = dir.path() + QStringLiteral("/Data");
    QDir().mkpath(veri);
    store::ConnectionParams giris;
    giris.user = QStringLiteral("SYSDBA");
    // Creates the parameter database in the Data folder, which the data module below attaches to
    // as SYSDBA.
    store::parametre::create(veri, QStringLiteral("bench-Admin1"), giris);
    store::ConnectionParams p;
    p.database = store::parametre::databasePath(veri);
    p.user = QStringLiteral("SYSDBA");

    std::vector<double> tarama, acilis, doldurma;
    {
        // The data module lives only in this block, so it is gone before the medians are printed.
        shell::TDMBS dm;
        dm.IBDBParametre.attach(p);
        store::Database &db = dm.IBDBParametre;
        const int mukellef =
            static_cast<int>(db.nextGeneratorValue(QStringLiteral("GEN_MUKELLEF_ID")));
        db.execute(QStringLiteral("insert into MUKELLEF (ID, UNVANI1, TIP, MUHASEBEFIRMA, "
                                  "MUHASEBEYIL) values (?, 'ÖLÇÜM', 'Bilanço Esası', 'F01', "
                                  "'2008')"),
                   {mukellef});
        {
            // The template's links, each KDV1 field given a formula of three accounts.
            store::UnitOfWork work(db);
            // The template rows and their formulas are written in one unit of work and committed
            // together by work.commit().
            accounting::MuhasebeRules::sablonuYaz(db, mukellef);
            int n = 0;
            // list(ID) returns every KDV1 template id of the taxpayer as one comma-separated
            // string. The braces make a one-element list, so the loop runs once over that value
            // and split yields each id.
            for (const QVariant &id :
                 {db.scalar(QStringLiteral("select list(ID) from MUHASEBE where MUKELLEFID = ? "
                                           "and BEYANNAME_TUR = 'KDV1'"),
                            {mukellef})}) {
                for (const QString &s : id.toString().split(u',')) {
                    for (int k = 0; k < 3; ++k) {
                        // The n-th formula row takes the account at index (n*613) mod 20000, so
                        // the first three are indexes 613, 1226 and 1839. Its value type cycles
                        // through entries 0 to 4 of degerturu::hepsi() by n mod 5, starting at
                        // entry 1.
                        db.execute(QStringLiteral("insert into MUHFORMUL (ID, MUHID, HESAPNO, "
                                                  "HESAPDEGERI) values (GEN_ID(GEN_MUHFORMUL_ID, "
                                                  "1), ?, ?, ?)"),
                                   {s.toInt(), hesaplar[(++n * 613) % kHesap].no,
                                    accounting::degerturu::hepsi().at(n % 5)});
                    }
                }
            }
            work.commit();
        }
        dm.aktifMukellefiAc(mukellef);
        Sessiz prompter;
        declarations::Kdv1Rules kurallar(dm, prompter);
        declarations::Beyanname &b = kurallar.beyanname();
        b.yeniBeyanname(prompter);
        // Makes a monthly declaration for March and saves it before any fill runs.
        dm.declarations().IBDSKDV1_Genel.setValue(QStringLiteral("TIP"), QStringLiteral("Aylık"));
        dm.declarations().IBDSKDV1_Genel.setValue(QStringLiteral("AY"), QStringLiteral("Mart"));
        b.kaydet(prompter);
        // The lambda returns the alias table by value, so the reader gets a copy each time it
        // calls it.
        accounting::MuhasebeVerisi muhasebe([&aliaslar] { return aliaslar; });
        accounting::MuhasebeDoldurma doldur(dm, muhasebe);
        for (int i = 0; i < kTur; ++i) {
            // Each round scans with pxlib, then reopens the bookkeeping data and fills the same
            // declaration again, so every round has identical input.
            tarama.push_back(pxTara(yil + QStringLiteral("/Hesap.DB")));
            QElapsedTimer t;
            t.start();
            muhasebe.ac(QStringLiteral("F01"), QStringLiteral("2008"), prompter);
            acilis.push_back(t.nsecsElapsed() / 1e6);
            t.restart();
            doldur.kdv1Doldur(kurallar, prompter);
            doldurma.push_back(t.nsecsElapsed() / 1e6);
        }
        // Printed so that a run shows what the fill left in the declaration.
        std::printf("rows without withholding %d, HESAPLANANKDV %.2f\n",
                    dm.declarations().IBDSKDV1_Tevkiyat.rowCount(),
                    dm.declarations().IBDSKDV1_Genel.number(QStringLiteral("HESAPLANANKDV")));
    }
    const double s = ortanca(tarama), a = ortanca(acilis), d = ortanca(doldurma);
    std::printf("bare pxlib scan of a %d-account chart: %.1f ms median\n", kHesap, s);
    std::printf("bookkeeping data opened (chart read and indexed): %.1f ms median\n", a);
    std::printf("KDV1 fill written into the declaration: %.1f ms median\n", d);
    // The ratio is opening plus fill over one bare scan, and a scan median of 0 prints 0 instead
    // of dividing.
    std::printf("opening and fill: %.1f ms, ratio to one scan %.2f (goal within 1.50)\n", a + d,
                s > 0 ? (a + d) / s : 0.0);
    return 0;
}
