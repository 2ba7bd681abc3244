#pragma once

#include <QByteArray>
#include <QString>

namespace store {

// Windows code page 1254 (Turkish), the character set of every text column in our databases.
// Conversion happens only at the store's boundary; everything above it works with QString.
QString fromCp1254(const char *data, qsizetype size);
inline QString fromCp1254(const QByteArray &bytes) {
    return fromCp1254(bytes.constData(), bytes.size());
}

// Characters that code page 1254 cannot hold become '?'.
QByteArray toCp1254(const QString &text);

// True when every character of the text has a code in code page 1254.
bool fitsCp1254(const QString &text);

}  // namespace store
