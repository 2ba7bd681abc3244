#pragma once

#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>

namespace Firebird {
class IAttachment;
class ITransaction;
class ThrowStatusWrapper;
}  // namespace Firebird

namespace store {

class Transaction;

// Where and how to attach. A local file goes through the embedded engine; "server:path" goes
// through the Firebird server on that host.
struct ConnectionParams {
    QString database;      // file path, or host + ":" + path on the server's disk
    bool embedded = true;  // attach the file with this process's own engine
    QString user;          // may be empty for embedded attaches
    QString password;
    QString charset = QStringLiteral("WIN1254");  // empty: no character set is given
};

// One attachment to a Firebird database with its one transaction (read committed, record
// version, no wait). Not thread-safe: everything runs on the user-interface thread.
class Database {
public:
    Database();
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    void attach(const ConnectionParams &params);
    // Creates a new database file (never overwrites) and stays attached to it.
    void create(const ConnectionParams &params, int pageSize, const QString &defaultCharset);
    // Commits the transaction and detaches; safe to call when not attached.
    void detach();
    bool isAttached() const { return attachment_ != nullptr; }
    const ConnectionParams &params() const { return params_; }

    Transaction &transaction() { return *transaction_; }

    // Runs one statement without a result set in the main transaction.
    void execute(const QString &sql, const QVector<QVariant> &params = {});
    // Runs a statement and returns the first column of its first row (null when no row).
    QVariant scalar(const QString &sql, const QVector<QVariant> &params = {});
    // Next value of a generator, incremented by one.
    qint64 nextGeneratorValue(const QString &generator);
    // Column names of a table in their order, upper case; empty when the table is missing.
    QStringList columnsOf(const QString &table);
    bool tableExists(const QString &table);

    Firebird::IAttachment *handle() const { return attachment_; }
    Firebird::ThrowStatusWrapper &status() { return *status_; }

private:
    void attachOrCreate(const ConnectionParams &params, bool create, int pageSize,
                        const QString &defaultCharset);

    ConnectionParams params_;
    Firebird::IAttachment *attachment_ = nullptr;
    std::unique_ptr<Firebird::ThrowStatusWrapper> status_;
    std::unique_ptr<Transaction> transaction_;
};

// A Firebird transaction. The program's one transaction is owned by its Database; every post
// and delete is made durable at once with commitRetaining(), which keeps the context open.
class Transaction {
public:
    enum class Mode { ReadCommittedNoWait, Snapshot };
    explicit Transaction(Database &db, Mode mode = Mode::ReadCommittedNoWait);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void start();
    void commit();
    void commitRetaining();
    void rollback();
    void rollbackRetaining();
    bool isActive() const { return handle_ != nullptr; }
    // Starts the transaction when it is not running and returns its handle.
    Firebird::ITransaction *handle();
    Database &database() { return db_; }

private:
    void release();

    Database &db_;
    Mode mode_;
    Firebird::ITransaction *handle_ = nullptr;
};

}  // namespace store
