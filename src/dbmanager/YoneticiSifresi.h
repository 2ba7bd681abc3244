#pragma once

#include <QByteArray>
#include <QString>
#include <array>

namespace dbmanager::yoneticisifresi {

// The form in which the office programs keep their administrator's password in USERS.PASSWORD.
// Each character's code (code page 1254) is replaced by a new code chosen by the character's
// position in a cycle of four: the first position adds a small constant, the other three
// subtract the code from a constant of their own (modulo 256). Every constant is here.
inline constexpr int kDongu = 4;
inline constexpr int kEklenen = 2;
inline constexpr std::array<int, 3> kAyna = {0x11F, 0x11E, 0x11D};

QByteArray donustur(const QByteArray &clear);
QByteArray geriDonustur(const QByteArray &stored);

// The stored form of a typed password, and whether a typed password matches a stored value.
QString sakliBicim(const QString &password);
bool dogrula(const QString &typed, const QString &stored);

}  // namespace dbmanager::yoneticisifresi
