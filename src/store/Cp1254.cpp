/*
 * Converts between Windows code page 1254 and QString one unit at a time. Bytes 0x80..0x9F go
 * through a 32-entry table, and six Turkish letters replace their Latin-1 codes. The remaining
 * bytes map to the same Unicode value. fitsCp1254, notInCp1254 and requireCp1254 all use
 * encodeChar's -1 result to find characters that toCp1254 would turn into '?'.
 */
#include "store/Cp1254.h"

#include "store/FbError.h"

#include <array>

namespace store {
namespace {

// 0x80..0x9F: the Windows additions; 0 marks an unassigned code.
constexpr std::array<char16_t, 32> kHigh80 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0,      0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0,      0x0178};

// 0xA0..0xFF equals Latin-1 except for the six Turkish letters.
char16_t decodeByte(unsigned char b) {
    if (b < 0x80) return b;
    // Unassigned codes in this range decode to 0xFFFD rather than to the table's 0.
    if (b < 0xA0) return kHigh80[b - 0x80] ? kHigh80[b - 0x80] : char16_t(0xFFFD);
    switch (b) {
        case 0xD0:
            return 0x011E;  // Ğ
        case 0xDD:
            return 0x0130;  // İ
        case 0xDE:
            return 0x015E;  // Ş
        case 0xF0:
            return 0x011F;  // ğ
        case 0xFD:
            return 0x0131;  // ı
        case 0xFE:
            return 0x015F;  // ş
        default:
            // Every other byte from 0xA0 to 0xFF keeps its Latin-1 value, for example 0xE9 becomes
            // U+00E9.
            return b;
    }
}

// Returns the code for a character, or -1 when code page 1254 has none.
int encodeChar(char16_t c) {
    if (c < 0x80) return c;
    switch (c) {
        case 0x011E:
            return 0xD0;
        case 0x0130:
            return 0xDD;
        case 0x015E:
            return 0xDE;
        case 0x011F:
            return 0xF0;
        case 0x0131:
            return 0xFD;
        case 0x015F:
            return 0xFE;
        // The Latin-1 characters whose codes the Turkish letters take have no code here, so for
        // example U+00D0 gives -1 while Ğ gives 0xD0.
        case 0xD0:
        case 0xDD:
        case 0xDE:
        case 0xF0:
        case 0xFD:
        case 0xFE:
            return -1;
        default:
            break;
    }
    if (c >= 0xA0 && c <= 0xFF) return c;
    // The table's zero entries never match, because c is at least 0x80 at this point.
    for (int i = 0; i < 32; ++i)
        if (kHigh80[i] == c) return 0x80 + i;
    return -1;
}

}  // namespace

QString fromCp1254(const char *data, qsizetype size) {
    // There is one QChar per byte, so the result has exactly size characters.
    QString out(size, Qt::Uninitialized);
    QChar *dst = out.data();
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        dst[i] = QChar(b < 0x80 ? char16_t(b) : decodeByte(b));
    }
    return out;
}

QByteArray toCp1254(const QString &text) {
    QByteArray out(text.size(), Qt::Uninitialized);
    char *dst = out.data();
    const QChar *src = text.constData();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = src[i].unicode();
        const int code = c < 0x80 ? int(c) : encodeChar(c);
        dst[i] = static_cast<char>(code < 0 ? '?' : code);
    }
    return out;
}

bool fitsCp1254(const QString &text) {
    for (QChar c : text)
        if (c.unicode() >= 0x80 && encodeChar(c.unicode()) < 0) return false;
    return true;
}

QString notInCp1254(const QString &text) {
    QString out;
    for (QChar c : text)
        if (c.unicode() >= 0x80 && encodeChar(c.unicode()) < 0 && !out.contains(c)) out += c;
    return out;
}

void requireCp1254(const QString &text, const QString &what) {
    if (fitsCp1254(text)) return;
    // The message gives the caller's label followed by the unfit characters, so the user sees
    // exactly what cannot be stored.
    throw FbError(QStringLiteral("%1 Türkçe kod sayfasında (1254) olmayan karakterler var, "
                                 "bunlar saklanamaz: %2..!")
                      .arg(what, notInCp1254(text)));
}

}  // namespace store
