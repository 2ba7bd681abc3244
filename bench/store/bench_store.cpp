// The store against bare Firebird client calls doing the same work on the same kind of
// database: appending and posting rows one by one (each one committed at once, a hard commit),
// and opening a dataset of every row. The two sides take turns, round after round, so that
// neither profits alone from a warm cache or a quiet moment of the machine; each figure is the
// median of the rounds with their spread.

#include <firebird/Interface.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "store/Database.h"
#include "store/Dataset.h"

using namespace Firebird;

namespace {

// The number of rows each side appends per round. Rates are kRows divided by the timed seconds, so
// 2000 rows in 0.5 s read as 4000 rows/s.
constexpr int kRows = 2000;
// With five rounds, spread takes the third smallest figure as the median and the smallest and
// largest as its range.
constexpr int kRounds = 5;

// A table of the parameter database's shape: an integer key and eighteen short texts.
const char *const kTable =
    "CREATE TABLE MUSAVIR (ID INTEGER NOT NULL PRIMARY KEY, KODU VARCHAR(10), TIPI VARCHAR(10), "
    "ADI VARCHAR(50), SOYADI VARCHAR(50), EPOSTA VARCHAR(50), TCKIMLIK VARCHAR(11), "
    "VERGIKIMLIKNO VARCHAR(15), TICARETSICILNO VARCHAR(15), TELEFONKOD VARCHAR(3), "
    "TELEFON VARCHAR(7), FAKSKOD VARCHAR(3), FAKS VARCHAR(7), GSMKOD VARCHAR(3), GSM VARCHAR(7), "
    "MUHURNO VARCHAR(10), ZEZIZIKULLANICI VARCHAR(8), ZEZIZIPAROLA VARCHAR(8), "
    "ZEZIZISIFRE VARCHAR(6))";
// ID plus the eighteen texts of kTable. bareAppend marks parameters 1 to kColumns-1 as null, so
// this count must match the insert's column list.
constexpr int kColumns = 19;

// Only the file and the user are set here; both createDatabase and the store side attach with
// these parameters.
store::ConnectionParams params(const QString &file) {
    store::ConnectionParams p;
    p.database = file;
    p.user = QStringLiteral("SYSDBA");
    return p;
}

// Page size 8192 and character set WIN1254, then the table and the generator. Each side gets its
// own file, and rows pile up in it across rounds because nothing deletes them.
void createDatabase(const QString &file) {
    store::Database db;
    db.create(params(file), 8192, QStringLiteral("WIN1254"));
    db.execute(QString::fromLatin1(kTable));
    db.execute(QStringLiteral("CREATE GENERATOR GEN_MUSAVIR_ID"));
}

// The rows through the store: a generator value on append, three fields typed, one insert of
// every column and a hard commit per post.
double storeAppend(const QString &file) {
    store::Database db;
    db.attach(params(file));
    // The where clause asks only for rows with a negative ID, so opening the dataset does not
    // fetch the rows of earlier rounds.
    store::Dataset ds(db, QStringLiteral("IBDSMusavir"),
                      QStringLiteral("select * from MUSAVIR where ID < 0"),
                      QStringLiteral("MUSAVIR"), QStringLiteral("GEN_MUSAVIR_ID"));
    ds.open();
    // The timer starts after attach and open, so only the append, setValue and post loop is
    // measured.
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

// One attachment through the dispatcher plus a transaction-parameter builder reused by start.
// Because the status wrapper throws on a failed call, no return code is checked anywhere in the
// bare code.
struct Bare {
    IMaster *master = fb_get_master_interface();
    // st is built from master, so master has to stay declared above it for the members to be
    // initialised in that order.
    ThrowStatusWrapper st{master->getStatus()};
    IAttachment *att = nullptr;
    IXpbBuilder *tpb = nullptr;

    explicit Bare(const QString &file) {
        IXpbBuilder *dpb =
            master->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&st, isc_dpb_user_name, "SYSDBA");
        dpb->insertString(&st, isc_dpb_lc_ctype, "WIN1254");
        dpb->insertString(&st, isc_dpb_config, "Providers=Engine12");
        const QByteArray path = file.toUtf8();
        IProvider *prov = master->getDispatcher();
        att = prov->attachDatabase(&st, path.constData(), dpb->getBufferLength(&st),
                                   dpb->getBuffer(&st));
        // Only the attachment is kept; the provider and the connection-parameter builder are let
        // go as soon as it exists.
        prov->release();
        dpb->dispose();
        tpb = master->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::TPB, nullptr, 0);
    }
    ITransaction *start(std::initializer_list<unsigned char> tags) {
        // Clearing first keeps the tags of an earlier transaction out of this one; every call
        // gives a new transaction, which the caller must commit.
        tpb->clear(&st);
        for (unsigned char tag : tags)
            tpb->insertTag(&st, tag);
        return att->startTransaction(&st, tpb->getBufferLength(&st), tpb->getBuffer(&st));
    }
    ~Bare() {
        // st is still used by detach, so it is disposed last.
        tpb->dispose();
        att->detach(&st);
        st.dispose();
    }
};

// Writes a VARCHAR parameter in message layout: a 2-byte length at the field's offset, the bytes
// right after it, and a zero null indicator. The length comes from strlen, so the text must end in
// a NUL.
void putVarchar(unsigned char *buf, IMessageMetadata *m, ThrowStatusWrapper &st, unsigned i,
                const char *text) {
    const auto len = static_cast<unsigned short>(std::strlen(text));
    std::memcpy(buf + m->getOffset(&st, i), &len, 2);
    std::memcpy(buf + m->getOffset(&st, i) + 2, text, len);
    *reinterpret_cast<short *>(buf + m->getNullOffset(&st, i)) = 0;
}

// The same rows with bare client calls: per row a write transaction, the generator value, one
// insert of every column, a commit.
double bareAppend(const QString &file) {
    Bare b(file);
    ThrowStatusWrapper &st = b.st;
    // A read-only transaction used only to prepare the two statements; it is committed before the
    // timer starts, and the statements are then run under each row's own transaction.
    ITransaction *prep = b.start({isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version});
    IStatement *gen = b.att->prepare(&st, prep, 0,
                                     "SELECT GEN_ID(GEN_MUSAVIR_ID, 1) FROM RDB$DATABASE", 3,
                                     IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata *genOut = gen->getOutputMetadata(&st);
    std::vector<unsigned char> genBuf(genOut->getMessageLength(&st));
    IStatement *ins = b.att->prepare(
        &st, prep, 0,
        "INSERT INTO MUSAVIR (ID, KODU, TIPI, ADI, SOYADI, EPOSTA, TCKIMLIK, VERGIKIMLIKNO, "
        "TICARETSICILNO, TELEFONKOD, TELEFON, FAKSKOD, FAKS, GSMKOD, GSM, MUHURNO, "
        "ZEZIZIKULLANICI, ZEZIZIPAROLA, ZEZIZISIFRE) VALUES "
        "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
        3, IStatement::PREPARE_PREFETCH_METADATA);
    prep->commit(&st);
    IMessageMetadata *in = ins->getInputMetadata(&st);
    std::vector<unsigned char> inBuf(in->getMessageLength(&st));
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < kRows; ++i) {
        // Each row gets its own write transaction with nowait and commits it, which matches the
        // store's hard commit per post.
        ITransaction *tra =
            b.start({isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_nowait});
        IResultSet *rs = gen->openCursor(&st, tra, nullptr, nullptr, genOut, 0);
        rs->fetchNext(&st, genBuf.data());
        rs->close(&st);
        ISC_INT64 id;
        // The generator gives a 64-bit value; it is narrowed to 32 bits for the INTEGER ID
        // parameter.
        std::memcpy(&id, genBuf.data() + genOut->getOffset(&st, 0), sizeof id);
        const auto id32 = static_cast<ISC_LONG>(id);
        std::memcpy(inBuf.data() + in->getOffset(&st, 0), &id32, sizeof id32);
        *reinterpret_cast<short *>(inBuf.data() + in->getNullOffset(&st, 0)) = 0;
        // Every text column starts as null (-1); putVarchar then sets KODU (1), ADI (3) and SOYADI
        // (4), the same three fields the store side fills.
        for (unsigned c = 1; c < kColumns; ++c)
            *reinterpret_cast<short *>(inBuf.data() + in->getNullOffset(&st, c)) = -1;
        // KODU is the row number as decimal text, as in storeAppend.
        putVarchar(inBuf.data(), in, st, 1, QByteArray::number(i).constData());
        putVarchar(inBuf.data(), in, st, 3,
                   "M\xFC\xFE"
                   "avir A\xF0"
                   "ao\xF0lu");
        putVarchar(inBuf.data(), in, st, 4, "I\xFE\xFDk\xE7\xFD");
        ins->execute(&st, tra, in, inBuf.data(), nullptr, nullptr);
        tra->commit(&st);
    }
    // The time is read before the statements and metadata are freed, so cleanup is not counted.
    const double secs = t.nsecsElapsed() / 1e9;
    in->release();
    genOut->release();
    ins->free(&st);
    gen->free(&st);
    return secs;
}

// The timer covers only the open and rowCount; attaching and building the dataset stay outside it.
double storeOpen(const QString &file, int *rows) {
    store::Database db;
    db.attach(params(file));
    store::Dataset ds(db, QStringLiteral("IBDSMusavir"),
                      QStringLiteral("select * from MUSAVIR order by ID"),
                      QStringLiteral("MUSAVIR"), QStringLiteral("GEN_MUSAVIR_ID"));
    QElapsedTimer t;
    t.start();
    ds.open();
    *rows = ds.rowCount();
    return t.nsecsElapsed() / 1e9;
}

// Bare fetch of the same select in a read-only transaction, keeping each row's values: texts
// decoded to strings and numbers copied, the least a caller must do with them.
double bareOpen(const QString &file, int *rows) {
    Bare b(file);
    ThrowStatusWrapper &st = b.st;
    QElapsedTimer t;
    t.start();
    // Here the timer also covers starting the transaction, preparing and reading metadata, as well
    // as fetching.
    ITransaction *tra = b.start({isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version});
    IStatement *sel = b.att->prepare(&st, tra, 0, "select * from MUSAVIR order by ID", 3,
                                     IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata *out = sel->getOutputMetadata(&st);
    const unsigned n = out->getCount(&st);
    // Offsets, null offsets and types are read once, so the fetch loop makes no metadata calls.
    std::vector<unsigned> offs(n), nulls(n), types(n);
    for (unsigned i = 0; i < n; ++i) {
        offs[i] = out->getOffset(&st, i);
        nulls[i] = out->getNullOffset(&st, i);
        // The low bit of a type code marks a nullable column; clearing it lets both forms compare
        // equal to SQL_VARYING and SQL_LONG.
        types[i] = out->getType(&st, i) & ~1u;
    }
    std::vector<unsigned char> buf(out->getMessageLength(&st));
    IResultSet *rs = sel->openCursor(&st, tra, nullptr, nullptr, out, 0);
    std::vector<std::vector<QVariant>> all;
    // The loop runs while fetchNext returns RESULT_OK and ends at the first other result.
    while (rs->fetchNext(&st, buf.data()) == IStatus::RESULT_OK) {
        std::vector<QVariant> row(n);
        for (unsigned i = 0; i < n; ++i) {
            // A nonzero null indicator leaves that value as an empty QVariant.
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
            }
        }
        all.push_back(std::move(row));
    }
    rs->close(&st);
    tra->commit(&st);
    const double secs = t.nsecsElapsed() / 1e9;
    *rows = static_cast<int>(all.size());
    out->release();
    sel->free(&st);
    return secs;
}

struct Spread {
    double median, low, high;
};

// The vector is taken by value, so sorting does not reorder the caller's figures. The median is
// the element at size/2: index 2 of 5. An even count would take the upper of the two middle
// values.
Spread spread(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v.front(), v.back()};
}

}  // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    // QTemporaryDir deletes the directory and both databases when main returns.
    QTemporaryDir dir;
    const QString storeFile = dir.filePath(QStringLiteral("store.gdb"));
    const QString bareFile = dir.filePath(QStringLiteral("bare.gdb"));
    // Each side has its own file, so neither side's rows change the size of the table the other
    // one opens.
    createDatabase(storeFile);
    createDatabase(bareFile);

    std::vector<double> storeRates, bareRates, appendRatios;
    std::vector<double> storeOpens, bareOpens, openRatios;
    int rowsStore = 0, rowsBare = 0;
    for (int round = 0; round < kRounds; ++round) {
        // Turns alternate: bare first in even rounds, the store first in odd ones.
        double s, b;
        // The order flips each round, so the side that runs first (and may find a colder cache)
        // changes every time.
        if (round % 2 == 0) {
            b = bareAppend(bareFile);
            s = storeAppend(storeFile);
        } else {
            s = storeAppend(storeFile);
            b = bareAppend(bareFile);
        }
        // The ratio is store time over bare time: 0.8 s against 0.5 s gives 1.60, meaning the
        // store took 60% longer.
        storeRates.push_back(kRows / s);
        bareRates.push_back(kRows / b);
        appendRatios.push_back(s / b);
        double so, bo;
        if (round % 2 == 0) {
            bo = bareOpen(bareFile, &rowsBare);
            so = storeOpen(storeFile, &rowsStore);
        } else {
            so = storeOpen(storeFile, &rowsStore);
            bo = bareOpen(bareFile, &rowsBare);
        }
        // Open times are kept in milliseconds, the unit printed below.
        storeOpens.push_back(so * 1e3);
        bareOpens.push_back(bo * 1e3);
        openRatios.push_back(so / bo);
    }
    const Spread sr = spread(storeRates), br = spread(bareRates), ar = spread(appendRatios);
    std::printf(
        "append+post, %d rows x %d rounds, a hard commit per row: store median %.0f rows/s "
        "(%.0f-%.0f), bare client calls median %.0f rows/s (%.0f-%.0f); time ratio median %.2f "
        "(%.2f-%.2f)\n",
        kRows, kRounds, sr.median, sr.low, sr.high, br.median, br.low, br.high, ar.median, ar.low,
        ar.high);
    const Spread so = spread(storeOpens), bo = spread(bareOpens), orr = spread(openRatios);
    std::printf(
        "open dataset, up to %d rows: store median %.1f ms (%.1f-%.1f), bare client calls "
        "(%d rows) median %.1f ms (%.1f-%.1f); time ratio median %.2f (%.2f-%.2f)\n",
        rowsStore, so.median, so.low, so.high, rowsBare, bo.median, bo.low, bo.high, orr.median,
        orr.low, orr.high);
    // The exit code is 0 whatever the figures are; the row counts are only printed.
    return 0;
}
