#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace store {
class Database;
}

namespace accounting {

class HesapTablosu;
struct Hesap;

// The five value kinds of a formula row, exactly as stored.
namespace degerturu {
inline QString borcToplami() {
    return QStringLiteral("Borç Toplamı");
}
inline QString alacakToplami() {
    return QStringLiteral("Alacak Toplamı");
}
inline QString borcBakiyesi() {
    return QStringLiteral("Borç Bakiyesi");
}
inline QString alacakBakiyesi() {
    return QStringLiteral("Alacak Bakiyesi");
}
inline QString bakiye() {
    return QStringLiteral("Bakiye");
}
inline QStringList hepsi() {
    return {borcToplami(), alacakToplami(), borcBakiyesi(), alacakBakiyesi(), bakiye()};
}
}  // namespace degerturu

// The months a figure sums for a period type and month:
//   "Aylık" + any month          that month
//   "3 Aylık" + Ocak/Nisan/Temmuz/Ekim   the quarter's three months
//   "1. Dönem" + Ocak … "4. Dönem" + Ekim   January to the quarter's end (provisional tax)
// Empty for any other combination (which contributes nothing).
QVector<int> donemAylari(const QString &tip, const QString &ay);

// What one account adds by its value kind over the months: debit B and credit A are summed in
// extended precision; "Borç Toplamı" B, "Alacak Toplamı" A, "Borç Bakiyesi" B − A,
// "Alacak Bakiyesi" A − B, each only when positive; "Bakiye" |A − B|; anything else 0.
double hesapKatkisi(const Hesap &hesap, const QVector<int> &aylar, const QString &degerTuru);

// One row of a formula: the raw account number and the value kind.
struct FormulSatiri {
    QString hesapNo;
    QString degerTuru;
};
// The figure of a formula: the contributions of its rows, each judged by itself; an account
// missing from the chart adds nothing.
double formulTutari(const HesapTablosu &plan, const QVector<FormulSatiri> &formul,
                    const QVector<int> &aylar);

// The formula rows of a link (MUHFORMUL of MUHID, in ID order).
QVector<FormulSatiri> formulSatirlari(store::Database &db, int muhId);

// The amount of one accounting link for a declaration period: its formula over the chart of
// accounts, unrounded. 0 for link 0, a link without formula rows or a period not in the table.
double MuhTutarHesapla(store::Database &db, const HesapTablosu &plan, int muhId, const QString &ay,
                       const QString &tip);

// The figure of one account for the single-account transfer: only "Aylık" (any month) and
// "3 Aylık" (Ocak, Nisan, Temmuz, Ekim) and the four kinds other than "Bakiye"; every other
// combination, and an account missing from the chart, gives 0.
double HesapTutarHesapla(const HesapTablosu &plan, const QString &hesapNo, const QString &degerTuru,
                         const QString &ay, const QString &tip);

// The account code as shown, from the raw account number and the mask (parameter row 61 of the
// bookkeeping program, for example 999.99.999): a separator of the mask (space , - . /) gives
// "."; any other mask character takes the next raw character; the walk stops when the raw
// number is used up. An empty mask gives an empty code.
QString HesapKoduMaskele(const QString &maske, const QString &hesapNo);

}  // namespace accounting
