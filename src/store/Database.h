#pragma once

#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>
#include <vector>

namespace Firebird {
class IAttachment;
class ITransaction;
class ThrowStatusWrapper;
}  // namespace Firebird

namespace store {

class Transaction;
class Dataset;
class Statement;
class UnitOfWork;
namespace detail {
struct Work;
class AmbientScope;
}  // namespace detail

// Where and how to attach. A local file goes through the embedded engine; "server:path" goes
// through the Firebird server on that host.
struct ConnectionParams {
    QString database;      // file path, or host + ":" + path on the server's disk
    bool embedded = true;  // attach the file with this process's own engine
    QString user;          // may be empty for embedded attaches
    QString password;
    QString charset = QStringLiteral("WIN1254");  // empty: no character set is given
};

// One attachment to a Firebird database. Not thread-safe: everything runs on the user-interface
// thread.
//
// Transactions: reads run in a read-only read-committed transaction that ends as soon as its last
// cursor is closed, so nothing holds a snapshot between commands. Changes run in a unit of work
// (read committed, record version, no wait): a dataset's edit() or append() opens one and
// post() commits it; store::UnitOfWork lets one command save several datasets in one. While a
// unit of work is open for statements (inside UnitOfWork's scope, or while a dataset posts or
// deletes and its handlers run), every statement without a transaction of its own runs in it,
// reads included. Outside one, a statement that changes data runs in a unit of its own,
// committed at once.
class Database {
public:
    Database();
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    void attach(const ConnectionParams &params);
    // Creates a new database file (never overwrites) and stays attached to it.
    void create(const ConnectionParams &params, int pageSize, const QString &defaultCharset);
    // Rolls back a unit of work that is still open (rows being edited are not saved) and
    // detaches; safe to call when not attached.
    void detach();
    bool isAttached() const { return attachment_ != nullptr; }
    // True when the attachment answers the server's ping; false when it is gone (or none).
    bool responds();
    const ConnectionParams &params() const { return params_; }

    // Runs one statement without a result set (see the class comment for its transaction).
    void execute(const QString &sql, const QVector<QVariant> &params = {});
    // Runs a statement and returns the first column of its first row (null when no row).
    QVariant scalar(const QString &sql, const QVector<QVariant> &params = {});
    // Next value of a generator, incremented by one.
    qint64 nextGeneratorValue(const QString &generator);
    // Column names of a table in their order, upper case; empty when the table is missing.
    QStringList columnsOf(const QString &table);
    bool tableExists(const QString &table);

    // True while a unit of work is open for statements (see the class comment).
    bool inUnitOfWork() const;

    Firebird::IAttachment *handle() const { return attachment_; }
    Firebird::ThrowStatusWrapper &status() { return *status_; }
    // Text that the server sends (messages, names, values) in the attachment's character set.
    QString decodeServerText(const char *text) const;
    bool utf8() const;

private:
    friend class Statement;
    friend class Dataset;
    friend class UnitOfWork;
    friend class detail::AmbientScope;

    void attachOrCreate(const ConnectionParams &params, bool create, int pageSize,
                        const QString &defaultCharset);

    // The unit of work open for statements now, or null.
    detail::Work *ambientWork() const;
    // The transaction statements run in now: the open unit's, else the read transaction.
    Transaction &currentTransaction(bool forRead);
    // The read-only transaction, started when needed. Each user (a cursor, a prepare) is counted
    // and the last one to finish ends it.
    Transaction &beginRead();
    void endRead();

    // Joins the unit of work open for statements, or begins a new one.
    std::shared_ptr<detail::Work> joinOrBeginWork();
    std::shared_ptr<detail::Work> beginWork();
    // Commits a unit (its creator does this); on failure it is rolled back and the error thrown.
    void commitWork(detail::Work &work);
    // Rolls a unit back and restores the rows that datasets changed in it.
    void rollbackWork(detail::Work &work);
    void pushAmbient(std::shared_ptr<detail::Work> work);
    void popAmbient(const detail::Work *work);

    ConnectionParams params_;
    Firebird::IAttachment *attachment_ = nullptr;
    std::unique_ptr<Firebird::ThrowStatusWrapper> status_;
    std::unique_ptr<Transaction> read_;
    int readUsers_ = 0;
    std::vector<std::shared_ptr<detail::Work>> ambient_;
    std::vector<std::weak_ptr<detail::Work>> open_;  // every unit not yet ended
};

// Ends every attachment of this process at once (their transactions roll back), for a program
// that must stop now: nothing of the store may be used afterwards.
void shutdownAllAttachments();

// A Firebird transaction. One that is destroyed while still active is rolled back: only an
// explicit commit() makes its changes durable.
class Transaction {
public:
    enum class Mode {
        ReadOnly,   // read committed, record version, read only
        ReadWrite,  // read committed, record version, no wait
        Snapshot,   // concurrency, no wait
    };
    explicit Transaction(Database &db, Mode mode = Mode::ReadWrite);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void start();
    void commit();
    void rollback();
    bool isActive() const { return handle_ != nullptr; }
    Mode mode() const { return mode_; }
    // Starts the transaction when it is not running and returns its handle.
    Firebird::ITransaction *handle();
    Database &database() { return db_; }
    // Runs a statement text directly (SAVEPOINT and the like).
    void executeImmediate(const QByteArray &sql);

private:
    void release();

    Database &db_;
    Mode mode_;
    Firebird::ITransaction *handle_ = nullptr;
};

}  // namespace store
