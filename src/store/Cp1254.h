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
// The characters of the text that code page 1254 cannot hold, each once, in their order.
QString notInCp1254(const QString &text);
// Throws FbError when the text holds characters that code page 1254 cannot hold (they would be
// stored as '?'): "<what> ... <the characters>..!".
void requireCp1254(const QString &text, const QString &what);

}  // namespace store
