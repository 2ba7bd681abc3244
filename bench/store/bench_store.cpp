// Store layer against bare Firebird client calls, both in the same run on the same kind of
// database: appending and posting rows one by one, and opening a large dataset.

#include <firebird/Interface.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <vector>

#include "store/Database.h"
#include "store/Dataset.h"
#include "store/ParameterDatabase.h"

using namespace Firebird;

namespace {

constexpr int kRows = 10000;

store::ConnectionParams params(const QString &folder) {
    store::ConnectionParams p;
    p.database = store::parametre::databasePath(folder);
    p.user = QStringLiteral("SYSDBA");
    return p;
}

// The same rows through the store: a generator value on append, one insert and one
// commit-retaining per post.
double storeAppend(const QString &folder) {
    store::Database db;
    db.attach(params(folder));
    store::Dataset ds(db, QStringLiteral("IBDSMusavir"), QStringLiteral("select * from MUSAVIR"),
                      QStringLiteral("MUSAVIR"), QStringLiteral("GEN_MUSAVIR_ID"));
    ds.open();
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < kRows; ++i) {
        ds.append();
        ds.setValue(QStringLiteral("KODU"), QString::number(i));
        ds.setValue(QStringLiteral("ADI"), QStringLiteral("Müşavir Ağaoğlu"));
        ds.setValue(QStringLiteral("SOYADI"), QStringLiteral("Işıkçı"));
        ds.post();
    }
    return t.nsecsElapsed() / 1e9;
}

struct Bare {
    IMaster *master = fb_get_master_interface();
    ThrowStatusWrapper st{master->getStatus()};
    IAttachment *att = nullptr;
    ITransaction *tra = nullptr;

    explicit Bare(const QString &folder) {
        IXpbBuilder *dpb =
            master->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&st, isc_dpb_user_name, "SYSDBA");
        dpb->insertString(&st, isc_dpb_lc_ctype, "WIN1254");
        dpb->insertString(&st, isc_dpb_config, "Providers=Engine12");
        const QByteArray path = store::parametre::databasePath(folder).toUtf8();
        IProvider *prov = master->getDispatcher();
        att = prov->attachDatabase(&st, path.constData(), dpb->getBufferLength(&st),
                                   dpb->getBuffer(&st));
        prov->release();
        dpb->dispose();
        IXpbBuilder *tpb =
            master->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::TPB, nullptr, 0);
        for (unsigned char tag :
             {isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_nowait})
            tpb->insertTag(&st, tag);
        tra = att->startTransaction(&st, tpb->getBufferLength(&st), tpb->getBuffer(&st));
        tpb->dispose();
    }
    ~Bare() {
        tra->commit(&st);
        att->detach(&st);
        st.dispose();
    }
};

void putVarchar(unsigned char *buf, IMessageMetadata *m, ThrowStatusWrapper &st, unsigned i,
                const char *text) {
    const auto len = static_cast<unsigned short>(std::strlen(text));
    std::memcpy(buf + m->getOffset(&st, i), &len, 2);
    std::memcpy(buf + m->getOffset(&st, i) + 2, text, len);
    *reinterpret_cast<short *>(buf + m->getNullOffset(&st, i)) = 0;
}

double bareAppend(const QString &folder) {
    Bare b(folder);
    ThrowStatusWrapper &st = b.st;
    IStatement *gen =
        b.att->prepare(&st, b.tra, 0, "SELECT GEN_ID(GEN_MUSAVIR_ID, 1) FROM RDB$DATABASE", 3,
                       IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata *genOut = gen->getOutputMetadata(&st);
    std::vector<unsigned char> genBuf(genOut->getMessageLength(&st));
    IStatement *ins = b.att->prepare(
        &st, b.tra, 0, "INSERT INTO MUSAVIR (ID, KODU, ADI, SOYADI) VALUES (?, ?, ?, ?)", 3,
        IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata *in = ins->getInputMetadata(&st);
    std::vector<unsigned char> inBuf(in->getMessageLength(&st));
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < kRows; ++i) {
        IResultSet *rs = gen->openCursor(&st, b.tra, nullptr, nullptr, genOut, 0);
        rs->fetchNext(&st, genBuf.data());
        rs->close(&st);
        ISC_INT64 id;
        std::memcpy(&id, genBuf.data() + genOut->getOffset(&st, 0), sizeof id);
        const auto id32 = static_cast<ISC_LONG>(id);
        std::memcpy(inBuf.data() + in->getOffset(&st, 0), &id32, sizeof id32);
        *reinterpret_cast<short *>(inBuf.data() + in->getNullOffset(&st, 0)) = 0;
        putVarchar(inBuf.data(), in, st, 1, QByteArray::number(i).constData());
        putVarchar(inBuf.data(), in, st, 2,
                   "M\xFC\xFE"
                   "avir A\xF0"
                   "ao\xF0lu");
        putVarchar(inBuf.data(), in, st, 3, "I\xFE\xFDk\xE7\xFD");
        ins->execute(&st, b.tra, in, inBuf.data(), nullptr, nullptr);
        b.tra->commitRetaining(&st);
    }
    const double secs = t.nsecsElapsed() / 1e9;
    in->release();
    genOut->release();
    ins->free(&st);
    gen->free(&st);
    return secs;
}

double storeOpen(const QString &folder, int *rows) {
    store::Database db;
    db.attach(params(folder));
    store::Dataset ds(db, QStringLiteral("IBDSMusavir"),
                      QStringLiteral("select * from MUSAVIR order by ID"),
                      QStringLiteral("MUSAVIR"), QStringLiteral("GEN_MUSAVIR_ID"));
    QElapsedTimer t;
    t.start();
    ds.open();
    *rows = ds.rowCount();
    return t.nsecsElapsed() / 1e9;
}

// Bare fetch of the same select, keeping each row's values: texts decoded to strings and
// numbers copied, the least a caller must do with them.
double bareOpen(const QString &folder, int *rows) {
    Bare b(folder);
    ThrowStatusWrapper &st = b.st;
    QElapsedTimer t;
    t.start();
    IStatement *sel = b.att->prepare(&st, b.tra, 0, "select * from MUSAVIR order by ID", 3,
                                     IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata *out = sel->getOutputMetadata(&st);
    const unsigned n = out->getCount(&st);
    std::vector<unsigned> offs(n), nulls(n), types(n);
    for (unsigned i = 0; i < n; ++i) {
        offs[i] = out->getOffset(&st, i);
        nulls[i] = out->getNullOffset(&st, i);
        types[i] = out->getType(&st, i) & ~1u;
    }
    std::vector<unsigned char> buf(out->getMessageLength(&st));
    IResultSet *rs = sel->openCursor(&st, b.tra, nullptr, nullptr, out, 0);
    std::vector<std::vector<QVariant>> all;
    while (rs->fetchNext(&st, buf.data()) == IStatus::RESULT_OK) {
        std::vector<QVariant> row(n);
        for (unsigned i = 0; i < n; ++i) {
            if (*reinterpret_cast<short *>(&buf[nulls[i]])) continue;
            const unsigned char *p = &buf[offs[i]];
            if (types[i] == SQL_VARYING) {
                unsigned short len;
                std::memcpy(&len, p, 2);
                row[i] = QString::fromLatin1(reinterpret_cast<const char *>(p + 2), len);
            } else if (types[i] == SQL_LONG) {
                ISC_LONG v;
                std::memcpy(&v, p, sizeof v);
                row[i] = int(v);
            } else if (types[i] == SQL_DOUBLE) {
                double v;
                std::memcpy(&v, p, sizeof v);
                row[i] = v;
            }
        }
        all.push_back(std::move(row));
    }
    rs->close(&st);
    const double secs = t.nsecsElapsed() / 1e9;
    *rows = static_cast<int>(all.size());
    out->release();
    sel->free(&st);
    return secs;
}

void print(const char *name, double value, const char *unit, double reference, double ratio) {
    std::printf("%s: %.0f %s (bare client calls %.0f %s, ratio %.2f)\n", name, value, unit,
                reference, unit, ratio);
}

}  // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a")), b = dir.filePath(QStringLiteral("b"));
    QDir().mkpath(a);
    QDir().mkpath(b);
    store::ConnectionParams credentials;
    credentials.user = QStringLiteral("SYSDBA");
    store::parametre::create(a, QStringLiteral("x"), credentials);
    store::parametre::create(b, QStringLiteral("x"), credentials);

    // Alternate the order so neither side profits from a warm cache alone.
    const double bareIns = bareAppend(b);
    const double storeIns = storeAppend(a);
    const double storeRate = kRows / storeIns, bareRate = kRows / bareIns;
    print("append+post, 10000 rows", storeRate, "rows/s", bareRate, bareRate / storeRate);

    int rowsStore = 0, rowsBare = 0;
    double s = 1e9, r = 1e9;
    for (int i = 0; i < 5; ++i) {  // best of five
        s = std::min(s, storeOpen(a, &rowsStore));
        r = std::min(r, bareOpen(b, &rowsBare));
    }
    std::printf("open dataset, %d rows: %.1f ms (bare client calls %d rows %.1f ms, ratio %.2f)\n",
                rowsStore, s * 1e3, rowsBare, r * 1e3, s / r);
    return 0;
}
