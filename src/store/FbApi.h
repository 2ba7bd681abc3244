#pragma once

// Internal helpers over the Firebird object-oriented API; included by the store's sources only.

#include <firebird/Interface.h>

#include <QByteArray>
#include <QString>

#include "store/Database.h"
#include "store/FbError.h"

namespace store::fb {

// The client library, made ready on first use (see Database.cpp).
Firebird::IMaster *master();
inline Firebird::IUtil *util() {
    return master()->getUtilInterface();
}

// Runs a client call and turns Firebird's exception into our FbError; the texts of the status
// decode as those of a WIN1254 attachment.
template <typename F>
auto guarded(F &&f) -> decltype(f()) {
    try {
        return f();
    } catch (const Firebird::FbException &e) {
        throw FbError::fromStatus(e.getStatus(), false);
    }
}

// The same for a call on an attachment: the texts decode with its character set.
template <typename F>
auto guarded(const Database &db, F &&f) -> decltype(f()) {
    try {
        return f();
    } catch (const Firebird::FbException &e) {
        throw FbError::fromStatus(e.getStatus(), db.utf8());
    }
}

// Builds a parameter block (DPB or TPB) and frees it when done.
class Xpb {
public:
    Xpb(Firebird::ThrowStatusWrapper &st, unsigned kind) : st_(st) {
        xpb_ = guarded([&] { return util()->getXpbBuilder(&st_, kind, nullptr, 0); });
    }
    ~Xpb() { xpb_->dispose(); }
    Xpb(const Xpb &) = delete;
    Xpb &operator=(const Xpb &) = delete;
    void tag(unsigned char t) {
        guarded([&] { xpb_->insertTag(&st_, t); });
    }
    void integer(unsigned char t, int v) {
        guarded([&] { xpb_->insertInt(&st_, t, v); });
    }
    void string(unsigned char t, const QByteArray &v) {
        guarded([&] { xpb_->insertString(&st_, t, v.constData()); });
    }
    unsigned length() {
        return guarded([&] { return xpb_->getBufferLength(&st_); });
    }
    const unsigned char *buffer() {
        return guarded([&] { return xpb_->getBuffer(&st_); });
    }

private:
    Firebird::ThrowStatusWrapper &st_;
    Firebird::IXpbBuilder *xpb_ = nullptr;
};

}  // namespace store::fb
