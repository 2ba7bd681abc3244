#pragma once

#include <QString>

namespace dbmanager {

// The largest query or script file read (a script of a few hundred thousand lines fits).
constexpr qint64 kEnBuyukMetinDosyasi = 64 * 1024 * 1024;

// Reads a text file written here (UTF-8) or by the office programs (code page 1254). Only a
// regular file up to kEnBuyukMetinDosyasi is read; otherwise, or when it cannot be read, `ok`
// is set to false and `hata` (when given) says why in Turkish.
QString metinDosyasiOku(const QString &path, bool *ok = nullptr, QString *hata = nullptr);
bool metinDosyasiYaz(const QString &path, const QString &text);

}  // namespace dbmanager
