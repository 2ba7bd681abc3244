// Kuruş rounding on the 15-digit text, its 64-bit range, and the amount display format.

#include <QtTest>
#include <cmath>
#include <limits>

#include "declarations/common/AlanBicimi.h"
#include "declarations/common/Yuvarla.h"

using namespace declarations;

// Data-driven Qt test: for each pair, the _data slot adds named rows and the slot of the same name
// runs once per row, reading the row's columns with QFETCH.
class TstYuvarla : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void yuvarla_data();
    void yuvarla();
    void aralikDisi_data();
    void aralikDisi();
    void genelBicim_data();
    void genelBicim();
    void tutarMetni_data();
    void tutarMetni();
};

// Rounding goes by the amount's 15-significant-digit text, not its binary value: 1.005 is stored
// as 1.00499… but its text is 1.00500000000000, so the third decimal 5 rounds it up to 101.
void TstYuvarla::yuvarla_data() {
    QTest::addColumn<double>("tutar");
    QTest::addColumn<qint64>("kurus");
    // The third decimal of the 15-digit text decides, away from zero.
    QTest::newRow("0.125") << 0.125 << qint64(13);
    QTest::newRow("0.124999") << 0.124999 << qint64(12);
    QTest::newRow("1.005 (binary 1.00499…)") << 1.005 << qint64(101);
    QTest::newRow("2.675 (binary 2.67499…)") << 2.675 << qint64(268);
    QTest::newRow("100") << 100.0 << qint64(10000);
    QTest::newRow("7") << 7.0 << qint64(700);
    // Away from zero also on negatives: -2.345 gives -235, not -234.
    QTest::newRow("-2.345") << -2.345 << qint64(-235);
    QTest::newRow("-1.235") << -1.235 << qint64(-124);
    QTest::newRow("19.999") << 19.999 << qint64(2000);
    QTest::newRow("1.2349: later digits ignored") << 1.2349 << qint64(123);
    // 12.35 × 8 / 100 is 0.988 as decimal text, so it rounds to 99 kuruş.
    QTest::newRow("12.35 × 8 / 100") << 12.35 * 8 / 100 << qint64(99);
    QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << qint64(30);
    QTest::newRow("-0.004 is 0") << -0.004 << qint64(0);
    QTest::newRow("-0.005") << -0.005 << qint64(-1);
    QTest::newRow("tiny: 0.000001 is 0") << 0.000001 << qint64(0);
    QTest::newRow("tiny negative") << -1e-12 << qint64(0);
    QTest::newRow("zero") << 0.0 << qint64(0);
    // Eleven nines still print as 1.00000000000000 at 15 significant digits, so this is 100, not
    // 99.
    QTest::newRow("just below a kuruş") << 0.99999999999 << qint64(100);
    QTest::newRow("just above a kuruş") << 1.00000000001 << qint64(100);
    // Twelve integer digits leave three decimals in the 15-digit text; the third is 5, so
    // ...012.345 becomes ...01235.
    QTest::newRow("12 integer digits") << 123456789012.345 << qint64(12345678901235);
    // Beyond a 32-bit kuruş count.
    QTest::newRow("21,474,836.48") << 21474836.48 << qint64(2147483648);
    QTest::newRow("1,234,567,890.125") << 1234567890.125 << qint64(123456789013);
    QTest::newRow("-98,765,432,109.875") << -98765432109.875 << qint64(-9876543210988);
    // Largest 15-digit amounts whose kuruş still fit in 64 bits.
    QTest::newRow("9.22337203685477e16") << 9.22337203685477e16 << qint64(9223372036854770000LL);
    QTest::newRow("-9.22337203685477e16") << -9.22337203685477e16 << qint64(-9223372036854770000LL);
}

// All three entry points must agree on each row: kurus returns a value, Yuvarla equals that kuruş
// count divided by 100, and yuvarlanabilir reports true.
void TstYuvarla::yuvarla() {
    QFETCH(double, tutar);
    QFETCH(qint64, kurus);
    const std::optional<qint64> k = declarations::kurus(tutar);
    QVERIFY(k.has_value());
    QCOMPARE(*k, kurus);
    QCOMPARE(Yuvarla(tutar), static_cast<double>(kurus) / 100.0);
    QVERIFY(yuvarlanabilir(tutar));
}

void TstYuvarla::aralikDisi_data() {
    QTest::addColumn<double>("tutar");
    QTest::newRow("9.22337203685478e16") << 9.22337203685478e16;
    QTest::newRow("1e17") << 1e17;
    QTest::newRow("-1e17") << -1e17;
    QTest::newRow("1e300") << 1e300;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
}

// Out of range, kurus returns no value, yuvarlanabilir is false and Yuvarla throws; the
// exception's message puts the given field name in front, and the default message ends with "..!".
void TstYuvarla::aralikDisi() {
    QFETCH(double, tutar);
    QVERIFY(!kurus(tutar).has_value());
    QVERIFY(!yuvarlanabilir(tutar));
    try {
        Yuvarla(tutar);
        QFAIL("no exception");
    } catch (const TutarAraligiDisinda &e) {
        QVERIFY(e.mesaj(QStringLiteral("Matrah")).startsWith(QStringLiteral("Matrah Alanına")));
        QVERIFY(e.mesaj().endsWith(QStringLiteral("..!")));
    }
}

void TstYuvarla::genelBicim_data() {
    QTest::addColumn<double>("deger");
    QTest::addColumn<QString>("metin");
    QTest::newRow("1234.5") << 1234.5 << "1234.5";
    QTest::newRow("0.125") << 0.125 << "0.125";
    QTest::newRow("7") << 7.0 << "7";
    QTest::newRow("1.005") << 1.005 << "1.005";
    QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << "0.3";
    QTest::newRow("600 + 400.004") << 600 + 400.004 << "1000.004";
    QTest::newRow("-2.345") << -2.345 << "-2.345";
    QTest::newRow("0.00001") << 0.00001 << "0.00001";
    QTest::newRow("0.000009") << 0.000009 << "0";
    QTest::newRow("1e15 without exponent") << 1e15 << "1000000000000000";
    QTest::newRow("16 digits cut to 15") << 1234567890123456.0 << "1234567890123460";
}

void TstYuvarla::genelBicim() {
    QFETCH(double, deger);
    QFETCH(QString, metin);
    QCOMPARE(declarations::genelBicim(deger), metin);
}

void TstYuvarla::tutarMetni_data() {
    QTest::addColumn<double>("tutar");
    QTest::addColumn<QString>("metin");
    // Dots group thousands and a comma comes before exactly two kuruş digits; 1234567.891 rounds
    // to ...,89.
    QTest::newRow("grouping") << 1234567.891 << "1.234.567,89";
    QTest::newRow("small") << 0.5 << "0,50";
    QTest::newRow("negative") << -1234.5 << "-1.234,50";
    // -0.001 rounds to zero kuruş and prints without a minus sign.
    QTest::newRow("negative zero") << -0.001 << "0,00";
}

void TstYuvarla::tutarMetni() {
    QFETCH(double, tutar);
    QFETCH(QString, metin);
    QCOMPARE(declarations::tutarMetni(tutar), metin);
}

// Q_OBJECT in a .cpp file needs the moc output included at the end of that file.
QTEST_GUILESS_MAIN(TstYuvarla)
#include "tst_yuvarla.moc"
