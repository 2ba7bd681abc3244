// Numbers as users type and read them: the Turkish display format, and decimals held exactly.

#include <QtTest>
#include <cmath>

#include "base/Numbers.h"

using base::Decimal;

// QtTest pairs each slot ending in _data with the slot of the same name without it, running that
// slot once per row and handing the row's columns to it through QFETCH.
class TstNumbers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parse_data();
    void parse();
    void format_data();
    void format();
    void decimal_data();
    void decimal();
    void decimalInVariant();
};

// A dot followed by exactly three digits reads as thousands grouping, and any other dot reads as a
// decimal point typed on a keypad: "1.234" gives 1234, but "1.2345" gives 1.2345. Once a comma
// appears, every dot before it must group three digits.
void TstNumbers::parse_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("plain");  // empty: refused
    QTest::newRow("whole") << "1234" << "1234";
    QTest::newRow("comma decimal") << "12,5" << "12.5";
    QTest::newRow("grouped with comma") << "1.234,56" << "1234.56";
    QTest::newRow("grouped millions") << "-1.234.567,891" << "-1234567.891";
    QTest::newRow("grouped without comma") << "1.234.567" << "1234567";
    QTest::newRow("keypad point") << "12.5" << "12.5";
    QTest::newRow("three digits after a dot group") << "1.234" << "1234";
    QTest::newRow("four digits after a dot") << "1.2345" << "1.2345";
    QTest::newRow("spaces and sign") << "  + 1 234,50 " << "1234.50";
    QTest::newRow("leading comma") << ",75" << "0.75";
    QTest::newRow("trailing comma") << "12," << "12";
    QTest::newRow("negative zero") << "-0,00" << "-0.00";
    QTest::newRow("long exact") << "1234567890123456,78" << "1234567890123456.78";
    QTest::newRow("letters") << "12a" << "";
    QTest::newRow("two commas") << "1,2,3" << "";
    QTest::newRow("bad grouping") << "12.34,5" << "";
    QTest::newRow("bad grouping no comma") << "1.23.456" << "";
    QTest::newRow("grouping after comma") << "1,234.5" << "";
    QTest::newRow("sign alone") << "-" << "";
    QTest::newRow("empty") << "  " << "";
    QTest::newRow("exponent") << "1e5" << "";
}

void TstNumbers::parse() {
    QFETCH(QString, typed);
    QFETCH(QString, plain);
    const auto got = base::plainNumber(typed);
    // For a refused row, all three parsers must give nothing. The text plainNumber wrongly
    // accepted is printed in the failure message, so the log shows what it was taken for.
    if (plain.isEmpty()) {
        QVERIFY2(!got, qPrintable(got.value_or(QString())));
        QVERIFY(!base::parseNumber(typed));
        QVERIFY(!base::parseDecimal(typed));
        return;
    }
    QVERIFY(got);
    QCOMPARE(*got, plain);
    QCOMPARE(*base::parseNumber(typed), plain.toDouble());
    // The scale is the number of digits after the point in plain. For "1234.50" the size is 7 and
    // the point is at index 4, so 7 - 4 - 1 = 2; a whole number gets 0.
    const int scale = plain.contains(u'.') ? int(plain.size() - plain.indexOf(u'.') - 1) : 0;
    QVERIFY(*base::parseDecimal(typed) == *Decimal::fromText(plain, scale));
}

// Patterns group with ',' and mark decimals with '.', while the shown text uses the Turkish dot
// and comma. "whole lira" rounds 1234.5 up to 1.235, and "hundreds" carries 999.999 into a new
// group.
void TstNumbers::format_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("shown");
    QTest::newRow("amount") << 1234.5 << "#,##0.00" << "1.234,50";
    QTest::newRow("millions") << -1234567.891 << "#,##0.00" << "-1.234.567,89";
    QTest::newRow("whole lira") << 1234.5 << "#,##0" << "1.235";
    QTest::newRow("small") << 0.5 << "#,##0.00" << "0,50";
    QTest::newRow("no grouping") << 1234.5 << "0.00" << "1234,50";
    QTest::newRow("never minus zero") << -0.001 << "#,##0.00" << "0,00";
    QTest::newRow("hundreds") << 999.999 << "#,##0.00" << "1.000,00";
}

void TstNumbers::format() {
    QFETCH(double, value);
    QFETCH(QString, pattern);
    QFETCH(QString, shown);
    QCOMPARE(base::formatPattern(value, pattern), shown);
    // What is shown reads back as the amount shown.
    QCOMPARE(base::formatPattern(*base::parseNumber(shown), pattern), shown);
    // editNumber gives the ungrouped comma form for editing: two decimals when there is a
    // fraction, and none for a whole value.
    QCOMPARE(base::editNumber(1234.5), QStringLiteral("1234,50"));
    QCOMPARE(base::editNumber(12.0), QStringLiteral("12"));
}

// units is the value times ten to the scale, as an integer: "12.5" at scale 3 gives 12500. The
// last two rows pass the qint64 maximum, 9223372036854775807, one as written and one only after
// multiplying by 100.
void TstNumbers::decimal_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("scale");
    QTest::addColumn<qlonglong>("units");  // -1 with ok false: does not fit
    QTest::addColumn<bool>("ok");
    QTest::newRow("exact 18 digits") << "1234567890123456.78" << 2 << 123456789012345678LL << true;
    QTest::newRow("padded") << "12.5" << 3 << 12500LL << true;
    // Exactly half a unit rounds away from zero on both sides: 0.005 at scale 2 is half of unit
    // 0.01, so it becomes 1, and -0.005 becomes -1. 0.00499999 stays below half and becomes 0.
    QTest::newRow("half rounds away from zero") << "0.005" << 2 << 1LL << true;
    QTest::newRow("negative half") << "-0.005" << 2 << -1LL << true;
    QTest::newRow("below half") << "0.00499999" << 2 << 0LL << true;
    QTest::newRow("largest") << "9223372036854775807" << 0 << 9223372036854775807LL << true;
    QTest::newRow("too large") << "9223372036854775808" << 0 << -1LL << false;
    QTest::newRow("too large once scaled") << "92233720368547758.08" << 2 << -1LL << false;
}

void TstNumbers::decimal() {
    QFETCH(QString, text);
    QFETCH(int, scale);
    QFETCH(qlonglong, units);
    QFETCH(bool, ok);
    const auto d = Decimal::fromText(text, scale);
    QCOMPARE(bool(d), ok);
    // A value that does not fit gives no Decimal, so there are no units or scale to compare.
    if (!ok) return;
    QCOMPARE(d->units, units);
    QCOMPARE(d->scale, scale);
}

void TstNumbers::decimalInVariant() {
    // These are 18 significant digits, more than a double holds exactly, so only the Decimal keeps
    // the last digits.
    const Decimal d{123456789012345678LL, 2};
    QCOMPARE(d.toString(), QStringLiteral("1234567890123456.78"));
    QCOMPARE(base::formatDecimal(d), QStringLiteral("1.234.567.890.123.456,78"));
    // The nearest double: one correct rounding, not a power of ten in floating point.
    QCOMPARE(d.toDouble(), 1234567890123456.78);
    QCOMPARE(Decimal({285, 3}).toDouble(), 0.285);
    // A double becomes the decimal that it reads as, then rounds: 0.285 → 0.29 (not 0.28).
    QCOMPARE(Decimal::fromDouble(0.285, 2)->units, 29);
    QCOMPARE(Decimal::fromDouble(1.005, 2)->units, 101);
    // A Decimal inside a QVariant must convert to a double and to text just as the Decimal itself
    // does.
    const QVariant v = QVariant::fromValue(d);
    QCOMPARE(v.toDouble(), 1234567890123456.78);
    QCOMPARE(v.toString(), QStringLiteral("1234567890123456.78"));
    // Equality compares values, not scales: 1.50 and 1.5 are equal.
    QVERIFY(Decimal({150, 2}) == Decimal({15, 1}));
    // A negative value smaller than one unit keeps both its minus sign and its leading zero.
    QCOMPARE(Decimal({-5, 2}).toString(), QStringLiteral("-0.05"));
}

QTEST_GUILESS_MAIN(TstNumbers)
#include "tst_numbers.moc"
