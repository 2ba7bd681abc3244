/*
 * Hashes program user passwords into libsodium's Argon2id string and checks typed passwords
 * against either such a hash or a legacy clear value. Libsodium is started lazily, just before the
 * calls that need it.
 */
#include "store/PasswordHash.h"

#include <sodium.h>

#include <stdexcept>

#include "store/FbError.h"

namespace store::password {

namespace {
void initSodium() {
    // The static runs sodium_init only on the first call, and a failed start makes every later
    // call throw.
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw FbError(QStringLiteral("Şifreleme kitaplığı başlatılamadı."));
}
}  // namespace

QString hash(const QString &password) {
    initSodium();
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw FbError(QStringLiteral("Şifre özeti hesaplanamadı (bellek yetersiz)."));
    // The hash string is plain ASCII ending in NUL.
    return QString::fromLatin1(out);
}

bool isHash(const QString &stored) {
    return stored.startsWith(QStringLiteral("$argon2id$"));
}

bool matches(const QString &typed, const QString &stored) {
    if (!isHash(stored)) return typed == stored;
    initSodium();
    const QByteArray utf8 = typed.toUtf8();
    const QByteArray h = stored.toLatin1();
    return crypto_pwhash_str_verify(h.constData(), utf8.constData(),
                                    static_cast<unsigned long long>(utf8.size())) == 0;
}

}  // namespace store::password
