#pragma once

#include <QMetaType>
#include <QString>
#include <QStringView>
#include <optional>

namespace base {

// A decimal number held exactly, as the database keeps NUMERIC and DECIMAL values: units × 10^-scale
// (units 123456, scale 2 is 1234.56). Arithmetic on it is integer arithmetic; no power of ten is
// ever computed in floating point.
struct Decimal {
    qint64 units = 0;
    int scale = 0;  // digits after the decimal point, 0…18

    // The nearest double (one correctly rounded division).
    double toDouble() const;
    // "-1234.56": C format, exactly `scale` digits after the point.
    QString toString() const;
    // The same value with another number of digits after the point: exact when digits are added,
    // rounded half away from zero when digits are dropped; empty when it does not fit 64 bits.
    std::optional<Decimal> rescaled(int newScale) const;
    // A double as the shortest decimal text that reads back to it, rounded to `scale` digits.
    static std::optional<Decimal> fromDouble(double value, int scale);
    // A C-format number ("-1234.5678", no grouping, no exponent) rounded to `scale` digits.
    static std::optional<Decimal> fromText(QStringView plain, int scale);

    // Equal values compare equal whatever their scales (1.50 == 1.5).
    friend bool operator==(const Decimal &a, const Decimal &b);
    friend bool operator!=(const Decimal &a, const Decimal &b) { return !(a == b); }
};

// The one reader of numbers that users type, in the Turkish display format: comma as decimal
// separator and dots grouping thousands ("1.234,56", "-12,5", "1.234.567", "1.235"), so that
// whatever the program shows reads back as the same number. Without a comma, a single dot that
// cannot group thousands is a decimal point, as a numeric keypad may give it ("12.5", "0.75").
// Spaces are ignored.
// Returns the plain C-format text ("1234.56", "-12.5") or nothing when the text is not a number.
std::optional<QString> plainNumber(QStringView typed);
// The typed number as the nearest double.
std::optional<double> parseNumber(QStringView typed);
// The typed number exactly, with as many digits after the point as it has (at most 18).
std::optional<Decimal> parseDecimal(QStringView typed);

// A ratio typed as a fraction "p/q" ("9/10", " 1 / 3 "): whole numbers of at most three digits
// with 0 < p <= q. Nothing for any other text (an empty one included).
struct Fraction {
    int numerator = 0;
    int denominator = 1;
    double value() const { return static_cast<double>(numerator) / denominator; }
};
std::optional<Fraction> parseFraction(QStringView typed);

// "#,##0.00"-style display: dots grouping thousands, comma before `decimals` digits
// (1234.5 → "1.234,50"; decimals 0 → "1.235"). Never shows "-0".
QString formatNumber(double value, int decimals);
QString formatDecimal(const Decimal &value);
// A display pattern of the "#,##0.00" family: grouping when it has a comma, as many decimals as
// digits after its point ("0.00" → "1234,50", "#,##0" → "1.235").
QString formatPattern(double value, QStringView pattern);
// Every digit of the value that reading it back needs, comma before the decimals, no grouping
// ("1234,5", "0,1"): for grids where values are edited as they are shown.
QString formatExact(double value);
QString formatExact(const Decimal &value);
// Text put into a field for editing: no grouping, comma decimal separator, no trailing ",00"
// (1234.5 → "1234,50", 12 → "12").
QString editNumber(double value);

}  // namespace base

Q_DECLARE_METATYPE(base::Decimal)
