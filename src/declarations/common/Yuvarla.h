#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>
#include <stdexcept>

namespace declarations {

// An amount whose kuruş count does not fit in 64 bits (about ±92 thousand trillion lira).
class TutarAraligiDisinda : public std::range_error {
public:
    explicit TutarAraligiDisinda(double tutar);
    double tutar() const { return tutar_; }
    // "Girilen Tutar Çok Büyük..!" with the field's caption when one is given.
    QString mesaj(const QString &alanBasligi = {}) const;

private:
    double tutar_;
};

// The general format with 15 significant digits and "." as separator, without an exponent
// ("1234.5", "0.125", "7", "-2.345"). Values below 0.00001 in magnitude, which that format could
// only write with an exponent, give "0". Not-a-number and infinities give an empty text.
QString genelBicim(double deger);

// The kuruş count that Yuvarla rounds to, read from the general-format text: the integer part and
// the first two decimals, cut, then one kuruş away from zero when the third decimal is 5 or more.
// std::nullopt when the count does not fit in 64 bits (or the value is not a number).
std::optional<qint64> kurus(double tutar);

// Kuruş rounding of every computed tax amount: 1.005 → 1.01, 2.675 → 2.68, 0.125 → 0.13,
// -1.235 → -1.24, 1.2349 → 1.23, 19.999 → 20. Throws TutarAraligiDisinda beyond the 64-bit kuruş
// range.
double Yuvarla(double tutar);

// Whether Yuvarla can round the amount.
inline bool yuvarlanabilir(double tutar) {
    return kurus(tutar).has_value();
}

// An amount from its kuruş count.
inline double kurustanTutar(qint64 k) {
    return static_cast<double>(k) / 100.0;
}

}  // namespace declarations
