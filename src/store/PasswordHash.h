#pragma once

#include <QString>

namespace store {

// Program user passwords are kept as Argon2id hashes (libsodium's self-describing string),
// never in clear text.
namespace password {

QString hash(const QString &password);
// True when the stored value is one of our hashes (anything else is a legacy clear password).
bool isHash(const QString &stored);
// Checks a typed password against a stored value: a hash is verified, a legacy clear value is
// compared exactly (case-sensitive; an empty typed password matches an empty or null value).
bool matches(const QString &typed, const QString &stored);

}  // namespace password
}  // namespace store
