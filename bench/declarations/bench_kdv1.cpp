// Posting one tax-base row of a KDV1 declaration that already holds 1,000 rows, with the row
// rule and the recomputation of the results, beside a bare client insert of the same row with
// its commit, measured in the same run on the same database.

#include <firebird/Interface.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/Prompter.h"
#include "data/ParameterDatabase.h"
#include "data/TDMBS.h"
#include "declarations/kdv1/Kdv1Rules.h"

using namespace Firebird;

namespace {

constexpr int kMevcut = 1000;  // rows the declaration holds before the measured posts
constexpr int kTur = 60;       // measured posts per side

// Answers prompts without a user: yes to questions and No to three-way questions. Only errors are
// printed; warnings are dropped here.
class Sessiz : public shell::Prompter {
public:
    void information(const QString &, const QString &) override {}
    void warning(const QString &, const QString &) override {}
    void error(const QString &t, const QString &) override {
        std::fprintf(stderr, "%s\n", qPrintable(t));
    }
    bool question(const QString &, const QString &, bool) override { return true; }
    Answer questionYesNoCancel(const QString &, const QString &) override { return Answer::No; }
};

// This is the connection to the parameter database in folder as SYSDBA, the same file Bare
// attaches to directly.
store::ConnectionParams params(const QString &folder) {
    store::ConnectionParams p;
    p.database = store::parametre::databasePath(folder);
    p.user = QStringLiteral("SYSDBA");
    return p;
}

// A direct Firebird client connection used for the bare side, with one transaction always started.
// st throws on any error status, so a failing call ends the run with an exception.
struct Bare {
    IMaster *master = fb_get_master_interface();
    ThrowStatusWrapper st{master->getStatus()};
    IAttachment *att = nullptr;
    ITransaction *tra = nullptr;
    // The transaction parameter buffer is kept so that start() can begin each new transaction with
    // the same settings.
    std::vector<unsigned char> tpbBuf;

    explicit Bare(const QString &folder) {
        IXpbBuilder *dpb =
            master->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
        // Attaches with the WIN1254 character set, and the Providers setting limits the attach to
        // the Engine12 provider.
        dpb->insertString(&st, isc_dpb_user_name, "SYSDBA");
        dpb->insertString(&st, isc_dpb_lc_ctype, "WIN1254");
        dpb->insertString(&st, isc_dpb_config, "Providers=Engine12");
        const QByteArray path = store::parametre::databasePath(folder).toUtf8();
        IProvider *prov = master->getDispatcher();
        att = prov->attachDatabase(&st, path.constData(), dpb->getBufferLength(&st),
                                   dpb->getBuffer(&st));
        // The provider and the builder are released once attached, while the attachment stays
        // open.
        prov->release();
        dpb->dispose();
        IXpbBuilder *tpb =
            master->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::TPB, nullptr, 0);
        for (unsigned char tag :
             {isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_nowait})
            tpb->insertTag(&st, tag);
        tpbBuf.assign(tpb->getBuffer(&st), tpb->getBuffer(&st) + tpb->getBufferLength(&st));
        tpb->dispose();
        start();
    }
    void start() {
        tra = att->startTransaction(&st, static_cast<unsigned>(tpbBuf.size()), tpbBuf.data());
    }
    // Commits whatever the last start() began, then detaches. The status wrapper is disposed last
    // because both calls use it.
    ~Bare() {
        if (tra) tra->commit(&st);
        att->detach(&st);
        st.dispose();
    }
};

// The same row written with bare client calls: a generator value, one insert, one commit.
std::vector<double> bareInsert(const QString &folder, qint64 beyId, int mukellefId) {
    Bare b(folder);
    ThrowStatusWrapper &st = b.st;
    std::vector<double> sureler;
    for (int i = 0; i < kTur; ++i) {
        QElapsedTimer t;
        t.start();
        // Both statements are prepared in every round, so prepare time falls inside the
        // measurement.
        IStatement *gen = b.att->prepare(&st, b.tra, 0,
                                         "SELECT GEN_ID(GEN_KDV1_TEVKIFAT_ID, 1) FROM RDB$DATABASE",
                                         3, IStatement::PREPARE_PREFETCH_METADATA);
        IMessageMetadata *genOut = gen->getOutputMetadata(&st);
        std::vector<unsigned char> genBuf(genOut->getMessageLength(&st));
        IResultSet *rs = gen->openCursor(&st, b.tra, nullptr, nullptr, genOut, 0);
        rs->fetchNext(&st, genBuf.data());
        rs->close(&st);
        ISC_INT64 id;
        // The generator value is copied out of the output message at its field's offset.
        std::memcpy(&id, genBuf.data() + genOut->getOffset(&st, 0), sizeof id);
        IStatement *ins = b.att->prepare(
            &st, b.tra, 0,
            "INSERT INTO KDV1_TEVKIFAT (ID, BEY_ID, MUKELLEF_ID, MATRAH, KDVORAN, VERGI) "
            "VALUES (?, ?, ?, ?, ?, ?)",
            3, IStatement::PREPARE_PREFETCH_METADATA);
        IMessageMetadata *in = ins->getInputMetadata(&st);
        std::vector<unsigned char> buf(in->getMessageLength(&st));
        const ISC_LONG ints[] = {static_cast<ISC_LONG>(id), static_cast<ISC_LONG>(beyId),
                                 mukellefId};
        // The first three parameters get their integer values and a zero null flag each.
        for (unsigned k = 0; k < 3; ++k) {
            std::memcpy(buf.data() + in->getOffset(&st, k), &ints[k], sizeof(ISC_LONG));
            *reinterpret_cast<short *>(buf.data() + in->getNullOffset(&st, k)) = 0;
        }
        // Round i writes a base of 1000+i with tax at rate 18; for example, round 5 writes 1005
        // and 180.9.
        const double matrah = 1000.0 + i, vergi = (1000.0 + i) * 0.18;
        const ISC_LONG oran = 18;
        std::memcpy(buf.data() + in->getOffset(&st, 3), &matrah, sizeof matrah);
        std::memcpy(buf.data() + in->getOffset(&st, 4), &oran, sizeof oran);
        std::memcpy(buf.data() + in->getOffset(&st, 5), &vergi, sizeof vergi);
        for (unsigned k = 3; k < 6; ++k)
            *reinterpret_cast<short *>(buf.data() + in->getNullOffset(&st, k)) = 0;
        ins->execute(&st, b.tra, in, buf.data(), nullptr, nullptr);
        // A commit ends the transaction, so a new one is started at once for the next round and
        // for the destructor.
        b.tra->commit(&st);
        b.start();
        // Metadata and statements are released after the commit, still inside the timed span.
        in->release();
        genOut->release();
        ins->free(&st);
        gen->free(&st);
        sureler.push_back(t.nsecsElapsed() / 1e6);
    }
    return sureler;
}

// The copy is sorted and the element at size/2 returned; with 60 values that is the 31st smallest.
double ortanca(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    // The temporary folder is removed when dir goes out of scope at the end of main.
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/Data");
    QDir().mkpath(folder);
    store::ConnectionParams credentials;
    credentials.user = QStringLiteral("SYSDBA");
    store::parametre::create(folder, QStringLiteral("bench-Admin1"), credentials);

    qint64 beyId = 0;
    int mukellefId = 0;
    std::vector<double> kural, hesap;
    {
        shell::TDMBS dm;
        dm.IBDBParametre.attach(params(folder));
        store::Database &db = dm.IBDBParametre;
        mukellefId = static_cast<int>(db.nextGeneratorValue(QStringLiteral("GEN_MUKELLEF_ID")));
        db.execute(QStringLiteral("insert into MUKELLEF (ID, UNVANI1) values (?, 'ÖLÇÜM')"),
                   {mukellefId});
        dm.aktifMukellefiAc(mukellefId);
        Sessiz prompter;
        declarations::Kdv1Rules kurallar(dm, prompter);
        declarations::Beyanname &b = kurallar.beyanname();
        b.yeniBeyanname(prompter);
        // The empty declaration is saved first so that it has an id for the direct inserts below.
        b.kaydet(prompter);
        beyId = b.beyannameId().toLongLong();
        // The existing rows go in through plain SQL without the row rules. Row i has base 100+i,
        // so row 0 has 100 with tax 18.
        for (int i = 0; i < kMevcut; ++i)
            db.execute(QStringLiteral("insert into KDV1_TEVKIFAT (ID, BEY_ID, MUKELLEF_ID, MATRAH, "
                                      "KDVORAN, VERGI) values (GEN_ID(GEN_KDV1_TEVKIFAT_ID, 1), "
                                      "?, ?, ?, 18, ?)"),
                       {beyId, mukellefId, 100.0 + i, (100.0 + i) * 0.18});
        // The declaration is reopened so the dataset holds the rows written past it.
        b.beyannameyiAc();
        store::Dataset &t = dm.declarations().IBDSKDV1_Tevkiyat;
        for (int i = 0; i < kTur; ++i) {
            // The append is outside the timed span, so only setting the amount and what that
            // triggers is measured.
            t.append();
            QElapsedTimer sure;
            sure.start();
            // The amount typed last: row rule 1 computes the tax and posts, the results follow.
            t.setValue(QStringLiteral("MATRAH"), 1000.0 + i);
            kural.push_back(sure.nsecsElapsed() / 1e6);
        }
        // The recomputation is timed on its own, over every row the dataset now holds.
        for (int i = 0; i < kTur; ++i) {
            QElapsedTimer sure;
            sure.start();
            kurallar.sonuclariHesapla();
            hesap.push_back(sure.nsecsElapsed() / 1e6);
        }
        std::printf("rows %d, HESAPLANANKDV %.2f\n", t.rowCount(),
                    dm.declarations().IBDSKDV1_Genel.number(QStringLiteral("HESAPLANANKDV")));
        // Saved so the posted rows reach the database before the bare side adds its own.
        b.kaydet(prompter);
    }
    // The bare side inserts into the same declaration and taxpayer, adding 60 more rows.
    const std::vector<double> bare = bareInsert(folder, beyId, mukellefId);
    // k/r tells how many bare inserts one rule-driven post costs, and a zero bare median prints 0.
    const double k = ortanca(kural), r = ortanca(bare);
    std::printf(
        "KDV1 tax-base row posted with its rule and the results recomputed, %d rows: "
        "%.2f ms median (bare client insert with commit %.2f ms, ratio %.2f; goal "
        "under 20 ms)\n",
        kMevcut, k, r, r > 0 ? k / r : 0.0);
    std::printf("KDV1 recomputation of the results alone, %d rows: %.3f ms median\n", kMevcut,
                ortanca(hesap));
    return 0;
}
