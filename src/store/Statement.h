#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <vector>

namespace Firebird {
class IStatement;
class IResultSet;
class IMessageMetadata;
}  // namespace Firebird

namespace store {

class Database;
class Transaction;

// Description of one column of a result set.
struct Column {
    QString name;       // alias as the select names it, upper case
    QString label;      // the same alias in the case the statement wrote it (for headings)
    QString relation;   // table it comes from; empty for expressions
    QString field;      // column name within that table
    unsigned type = 0;  // Firebird SQL type (SQL_VARYING, SQL_DOUBLE, …) without the null bit
    int subType = 0;
    int scale = 0;
    int length = 0;  // characters for texts, bytes otherwise
    int charset = 0;
    bool isText() const;
    bool isNumeric() const;
    bool isDate() const;
};

// A prepared SQL statement. Parameters may be positional ("?") or named (":NAME"); a name may
// occur several times. Values cross the boundary as QVariant; texts are converted to and from
// code page 1254 here.
class Statement {
public:
    Statement(Database &db, const QString &sql);
    Statement(Database &db, Transaction &tr, const QString &sql);
    // Text typed by a user (procedure and trigger bodies use ":NAME" for their own variables)
    // goes to the server as written: translateParams false leaves ":NAME" alone.
    Statement(Database &db, Transaction &tr, const QString &sql, bool translateParams);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    const QString &sql() const { return sql_; }
    // The transaction that executes the statement and owns the blobs its parameters create.
    // Set it before the parameters.
    void setTransaction(Transaction &tr) { tr_ = &tr; }
    int paramCount() const { return static_cast<int>(inFields_.size()); }
    // Distinct parameter names in order of first appearance (empty for "?" parameters).
    QStringList paramNames() const;
    bool hasParam(const QString &name) const;

    void setParam(int index, const QVariant &value);
    void setParam(const QString &name, const QVariant &value);
    void clearParams();

    // Runs a statement without a result set (or a singleton select with RETURNING).
    void execute();
    // Opens the result set of a select; next() fetches row by row.
    void open();
    bool next();
    void close();
    bool isOpen() const { return cursor_ != nullptr; }

    int columnCount() const { return static_cast<int>(columns_.size()); }
    const std::vector<Column> &columns() const { return columns_; }
    int columnIndex(const QString &name) const;
    QVariant value(int column) const;
    QVariant value(const QString &name) const;
    // True for statements that return rows.
    bool isSelect() const;
    // True for statements that change metadata (CREATE, ALTER, DROP, …).
    bool isDdl() const;
    // Rows changed by the last execute (insert, update, delete).
    qint64 affectedRows() const;

private:
    struct InField {
        unsigned type = 0;
        int subType = 0, scale = 0, length = 0, charset = 0;
        unsigned offset = 0, nullOffset = 0;
    };
    void prepare();
    void describeInput(Firebird::IMessageMetadata *meta);
    void describeOutput();
    void writeParam(int index, const QVariant &value);
    void widenInput(int index, int length);
    QVariant readBlob(const unsigned char *quad, int subType, int charset) const;
    void writeBlob(unsigned char *quad, const QVariant &value, int charset);

    Database &db_;
    Transaction *tr_;
    QString sql_;
    QStringList paramOrder_;  // name per "?" position; empty entries for positional ones
    bool translateParams_ = true;
    Firebird::IStatement *stmt_ = nullptr;
    Firebird::IResultSet *cursor_ = nullptr;
    Firebird::IMessageMetadata *inMeta_ = nullptr;
    Firebird::IMessageMetadata *outMeta_ = nullptr;
    std::vector<InField> inFields_;
    std::vector<unsigned char> inBuf_;
    std::vector<QVariant> inValues_;  // kept to rebuild the buffer when a parameter is widened
    std::vector<Column> columns_;
    std::vector<unsigned> outOffsets_, outNullOffsets_;
    std::vector<unsigned char> outBuf_;
    unsigned statementType_ = 0;
};

// Replaces ":NAME" parameters by "?" outside quoted text and comments; fills the name per
// position. Exposed for tests and for the script splitter.
QString translateNamedParams(const QString &sql, QStringList *names);

}  // namespace store
