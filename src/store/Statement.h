#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <vector>

#include "store/FieldType.h"

namespace Firebird {
class IStatement;
class IResultSet;
class IMessageMetadata;
}  // namespace Firebird

namespace store {

class Database;
class Transaction;

// Converts a value for a column or parameter of the given type: numbers given as text are read
// in the Turkish display format ("1.234,56"), whole-number fields take only whole numbers that
// fit them, NUMERIC / DECIMAL values are rounded to their scale exactly (base::Decimal). `target`
// names the field for messages, in the dative ("TUTAR alanına"). Throws FbError (value
// rejected) with a Turkish message when the value does not fit; null and empty text give null.
QVariant convertValue(const QVariant &value, FieldType type, int scale, const QString &target);

// A prepared SQL statement. Parameters may be positional ("?") or named (":NAME"); a name may
// occur several times. Values cross the boundary as QVariant; texts are converted to and from
// code page 1254 here.
//
// A statement made without a transaction runs where the database says (see Database): in the
// unit of work open for statements, else reads in the read-only transaction and changes in a
// unit of their own, committed at once.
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
    // Runs the statement in this transaction from now on.
    void setTransaction(Transaction &tr) { fixed_ = &tr; }
    int paramCount() const { return static_cast<int>(inFields_.size()); }
    // Distinct parameter names in order of first appearance (empty for "?" parameters).
    QStringList paramNames() const;
    bool hasParam(const QString &name) const;

    // A value that does not fit the parameter is refused here (FbError), before anything runs.
    void setParam(int index, const QVariant &value);
    void setParam(const QString &name, const QVariant &value);
    void clearParams();

    // Runs a statement without a result set (or a singleton select with RETURNING).
    void execute();
    void execute(Transaction &tr);
    // Opens the result set of a select; next() fetches row by row.
    void open();
    void open(Transaction &tr);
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
        unsigned sqlType = 0;
        FieldType type = FieldType::Unknown;
        int subType = 0, scale = 0, length = 0, charset = 0;
        unsigned offset = 0, nullOffset = 0;
    };
    void prepare();
    void describeInput(Firebird::IMessageMetadata *meta);
    void describeOutput();
    QString paramTarget(int index) const;
    void writeParam(int index, const QVariant &value);
    void widenInput(int index, int length);
    void writeBlobs(Transaction &tr);
    void readBlobs(Transaction &tr);
    void runExecute(Transaction &tr);
    void runOpen(Transaction &tr, bool readTransaction);
    QVariant readBlob(Transaction &tr, const unsigned char *quad, int subType, int charset) const;

    Database &db_;
    Transaction *fixed_ = nullptr;
    QString sql_;
    QStringList paramOrder_;  // name per "?" position; empty entries for positional ones
    bool translateParams_ = true;
    Firebird::IStatement *stmt_ = nullptr;
    Firebird::IResultSet *cursor_ = nullptr;
    Transaction *cursorTr_ = nullptr;
    bool cursorHoldsRead_ = false;
    Firebird::IMessageMetadata *inMeta_ = nullptr;
    Firebird::IMessageMetadata *outMeta_ = nullptr;
    std::vector<InField> inFields_;
    std::vector<unsigned char> inBuf_;
    std::vector<QVariant> inValues_;  // kept to rebuild the buffer when a parameter is widened
    std::vector<Column> columns_;
    std::vector<unsigned> outSqlTypes_, outSubTypes_, outOffsets_, outNullOffsets_;
    std::vector<unsigned char> outBuf_;
    std::vector<QVariant> blobValues_;  // blobs of the current row, read while it is fetched
    unsigned statementType_ = 0;
};

// Replaces ":NAME" parameters by "?" outside quoted text and comments; fills the name per
// position. Exposed for tests and for the script splitter.
QString translateNamedParams(const QString &sql, QStringList *names);

}  // namespace store
