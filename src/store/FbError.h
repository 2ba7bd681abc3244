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
    // What the user is shown: a Turkish explanation for the cases a user can act on (row held
    // by another workstation, file held by another program, login refused), followed by the
    // database's own text.
    QString userText() const;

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
constexpr long FileInUse = 335545107;      // database is probably already opened by another engine
constexpr long LoginRejected = 335544472;  // your user name and password are not defined
constexpr long NetworkError = 335544721;   // unable to complete network request
}  // namespace fbcodes

}  // namespace store
