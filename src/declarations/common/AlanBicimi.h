#pragma once

#include <QChar>
#include <QString>

namespace declarations {

// How a declaration field is typed and shown.
enum class AlanTuru {
    Metin,    // free text
    Rakam,    // text of digits only (identity and tax numbers, trade register, area code, phone)
    Tutar,    // amount in lira: "#,##0.00", grids ",0.00;-,0.00"
    Tamsayi,  // integer (rates, counts, codes)
    Tarih     // date
};

// Display format of amounts in edits and footers, and in grid cells.
inline QString tutarGosterimi() {
    return QStringLiteral("#,##0.00");
}
inline QString gridTutarGosterimi() {
    return QStringLiteral(",0.00;-,0.00");
}

// The message of a digits-only field that refuses a key.
inline QString sadeceSayiMesaji() {
    return QStringLiteral("Bu Alana Sadece Sayı Girilebilir");
}

// An amount in the Turkish display format: 1234.5 → "1.234,50", -0.5 → "-0,50".
QString tutarMetni(double tutar);

// The type of one of the common header columns (and of any column named like them: the
// taxpayer, declarant and preparer blocks' numbers are Rakam). Unknown names are Metin.
AlanTuru baslikAlanTuru(const QString &alan);

// Whether a digits-only field takes the character (digits 0-9 only; the control lets backspace,
// Enter and Esc through itself).
inline bool rakamKabulEder(QChar c) {
    return c >= u'0' && c <= u'9';
}

}  // namespace declarations
