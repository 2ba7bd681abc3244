/*
 * Turns a password into its stored form and back, one code page 1254 byte at a time, with each
 * byte's step chosen by its position modulo kDongu.
 */
#include "dbmanager/YoneticiSifresi.h"

#include "store/Cp1254.h"

namespace dbmanager::yoneticisifresi {

QByteArray donustur(const QByteArray &clear) {
    QByteArray out(clear.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < clear.size(); ++i) {
        const int code = static_cast<unsigned char>(clear[i]);
        const int pos = int(i % kDongu);
        // With kEklenen 2, byte 0x41 at position 0 becomes 0x43; at position 1 it becomes 0x11F -
        // 0x41 = 0xDE. The mask keeps each result within a byte.
        const int v = pos == 0 ? code + kEklenen : kAyna[pos - 1] - code;
        out[i] = static_cast<char>(v & 0xFF);
    }
    return out;
}

QByteArray geriDonustur(const QByteArray &stored) {
    QByteArray out(stored.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const int code = static_cast<unsigned char>(stored[i]);
        const int pos = int(i % kDongu);
        // The add step is undone by subtracting; the subtract step undoes itself, since k - (k -
        // c) = c modulo 256.
        const int v = pos == 0 ? code - kEklenen : kAyna[pos - 1] - code;
        out[i] = static_cast<char>(v & 0xFF);
    }
    return out;
}

QString sakliBicim(const QString &password) {
    return store::fromCp1254(donustur(store::toCp1254(password)));
}

bool dogrula(const QString &typed, const QString &stored) {
    // The typed password is turned into stored form and compared byte by byte, so the stored value
    // is never turned back.
    return store::toCp1254(stored) == donustur(store::toCp1254(typed));
}

}  // namespace dbmanager::yoneticisifresi
