#pragma once

#include <QChar>
#include <QString>
#include <optional>

namespace organizer {

// The desk calculator behind "Hesap Makinesi": a number being typed, one pending operation,
// operations worked left to right as a desk calculator does (2 + 3 × 4 = 20), "=" pressed again
// repeating the last operation, percentages, and a memory. The display shows numbers in the
// Turkish way (comma before the decimals, dots grouping thousands) with at most 15 significant
// digits, so 0,1 + 0,2 shows 0,3.
class HesapMakinesi {
public:
    enum class Islem { Yok, Topla, Cikar, Carp, Bol };

    // Keys: digits '0'..'9', ',' (also '.'), '+', '-', '*', '/', '=', '%'. False for any other.
    bool tus(QChar key);
    void rakam(int digit);
    void virgul();
    void islem(Islem op);
    void esittir();
    void yuzde();
    void isaretDegistir();  // ±
    void karekok();
    void geriSil();         // ← : the last typed digit
    void girisiSil();       // CE: the number being typed
    void temizle();         // C: everything but the memory
    void bellekTemizle();   // MC
    void bellekOku();       // MR
    void bellegeEkle();     // M+
    void bellektenCikar();  // M-
    bool bellekDolu() const { return memory_ != 0; }

    QString ekran() const;
    bool hataVar() const { return !error_.isEmpty(); }
    // The value on the display (the typed number or the last result).
    double deger() const;

    static QString bicimle(double value);

private:
    void girisBaslat();
    // Shows a computed value (rounded to 15 significant digits); false after an error.
    bool goster(std::optional<double> value);
    std::optional<double> hesapla(double a, Islem op, double b);

    QString entry_;              // digits as typed, '.' as decimal point; empty: showing value_
    double value_ = 0;           // the value shown when nothing is being typed
    bool operandReady_ = false;  // the display holds a new operand since the last operation key
    double accumulator_ = 0;     // left operand of the pending operation
    Islem pending_ = Islem::Yok;
    Islem lastOp_ = Islem::Yok;  // repeated by "="
    double lastOperand_ = 0;
    double memory_ = 0;
    QString error_;
};

}  // namespace organizer
