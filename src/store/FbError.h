#pragma once

#include <QString>
#include <QVector>
#include <stdexcept>

namespace Firebird {
class IStatus;
}

namespace store {

// An error raised by the database or by the store itself. Carries Firebird's own message text
// and every error code of the status vector, so callers can tell a lock conflict from the rest.
class FbError : public std::runtime_error {
public:
    explicit FbError(const QString &message, QVector<long> codes = {}, int sqlCode = 0);

    // Builds the error from a Firebird status vector. Its texts come in the attachment's
    // character set: UTF-8, or else WIN1254 (file names in it come from the system in UTF-8).
    static FbError fromStatus(const Firebird::IStatus *status, bool utf8Connection);
    // Decodes text that the server sent, by the rule above.
    static QString decodeServerText(const QByteArray &bytes, bool utf8Connection);

    const QString &message() const { return message_; }
    const QVector<long> &codes() const { return codes_; }
    bool hasCode(long code) const { return codes_.contains(code); }
    int sqlCode() const { return sqlCode_; }

    // Update conflict with another transaction (another workstation holds the row).
    bool isLockConflict() const;
    // The database file is held exclusively by another program's embedded engine.
    bool isFileInUse() const;
    // The user name or password was not accepted.
    bool isLoginRejected() const;
    // An attachment that was working is gone: reading from or writing to the connection failed,
    // the connection was lost or shut down, the database was shut down. (A server that cannot
    // be reached at all, 335544721 / 335544722, is no lost connection: nothing was attached.)
    // A lost attachment answers every later call with 335544324 (invalid database handle).
    bool isConnectionLost() const;
    // A value was refused before it reached the database (it does not fit its field).
    bool isValueRejected() const { return valueRejected_; }
    static FbError valueRejected(const QString &message);
    // What the user is shown: a Turkish explanation of the common errors (row held by another
    // workstation, file held by another program, login refused, no such file or not a
    // database, server unreachable, connection lost, duplicate key, value that does not fit,
    // unknown table or column…) followed by the database's own text.
    QString userText() const;
    // The Turkish explanation alone; empty for an error without one.
    QString userLead() const;

private:
    QString message_;
    QVector<long> codes_;
    int sqlCode_ = 0;
    bool valueRejected_ = false;
};

namespace fbcodes {
constexpr long LockConflict = 335544345;      // lock conflict on no wait transaction
constexpr long UpdateConflict = 335544336;    // deadlock / update conflicts
constexpr long ConcurrentUpdate = 335544451;  // update conflicts with concurrent update
constexpr long RecordLocked = 335544878;      // concurrent transaction number is …
constexpr long IoError = 335544344;           // I/O error during file operation
constexpr long FileInUse = 335545107;       // database is probably already opened by another engine
constexpr long LoginRejected = 335544472;   // your user name and password are not defined
constexpr long NetworkError = 335544721;    // unable to complete network request
constexpr long ConnectFailed = 335544722;   // failed to establish a connection
constexpr long NetReadError = 335544726;    // error reading data from the connection
constexpr long NetWriteError = 335544727;   // error writing data to the connection
constexpr long ConnectionLost = 335544741;  // connection lost to database
constexpr long Shutdown = 335544856;        // connection shutdown
constexpr long PipeLost = 335544648;        // connection lost to pipe server
constexpr long DatabaseShutdown = 335544528;  // database shutdown
constexpr long BadDbHandle = 335544324;       // invalid database handle (after a lost attachment)
constexpr long BadDbFormat = 335544323;       // file … is not a valid database
constexpr long NoPermission = 335544352;      // no permission for … access
constexpr long UniqueKey = 335544665;         // violation of PRIMARY or UNIQUE KEY constraint
constexpr long ForeignKey = 335544466;        // violation of FOREIGN KEY constraint
constexpr long NotValid = 335544347;          // validation error for column
constexpr long CheckConstraint = 335544558;   // operation violates CHECK constraint
constexpr long ArithOverflow = 335544321;     // arithmetic exception, numeric overflow, truncation
constexpr long TableUnknown = 335544580;      // Table unknown
constexpr long ColumnUnknown = 335544578;     // Column unknown
constexpr long TokenUnknown = 335544634;      // Token unknown
constexpr long DsqlError = 335544569;         // Dynamic SQL Error
}  // namespace fbcodes

}  // namespace store
