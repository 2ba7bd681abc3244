/*
 * Implements the calculator's keys. Digits build entry_ as text, while the operation, equals,
 * percent and memory keys turn the shown value into results through hesapla and goster. Those two
 * round to 15 significant digits and set the error text on division by zero or a non-finite
 * result. While an error is set most keys do nothing, and the clearing keys and memory recall
 * reset first.
 */
#include "organizer/HesapMakinesi.h"

#include <cmath>

namespace organizer {

namespace {
constexpr int kDigits = 15;

// Inserts a dot every three digits from the right, so 1234567 becomes 1.234.567; the loop stops
// before position 0, so no leading dot appears.
QString grouped(QString whole) {
    for (int i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, u'.');
    return whole;
}
}  // namespace

QString HesapMakinesi::bicimle(double value) {
    if (value == 0) return QStringLiteral("0");
    QString plain = QString::number(value, 'g', kDigits);
    if (plain.contains(u'e')) return plain.replace(u'.', u',');
    const bool negative = plain.startsWith(u'-');
    if (negative) plain.remove(0, 1);
    QString out = grouped(plain.section(u'.', 0, 0));
    const QString frac = plain.section(u'.', 1);
    if (!frac.isEmpty()) out += u',' + frac;
    return negative ? u'-' + out : out;
}

bool HesapMakinesi::tus(QChar key) {
    if (key >= u'0' && key <= u'9') {
        rakam(key.unicode() - u'0');
        return true;
    }
    switch (key.unicode()) {
        case u',':
        case u'.':
            virgul();
            return true;
        case u'+':
            islem(Islem::Topla);
            return true;
        case u'-':
            islem(Islem::Cikar);
            return true;
        case u'*':
        case u'x':
        case u'X':
        case 0x00D7:
            islem(Islem::Carp);
            return true;
        case u'/':
        case 0x00F7:
            islem(Islem::Bol);
            return true;
        case u'=':
            esittir();
            return true;
        case u'%':
            yuzde();
            return true;
        default:
            return false;
    }
}

// Makes sure a number is being typed: an error is cleared first, an entry already under way is
// kept, and otherwise typing starts from "0" as the new operand.
void HesapMakinesi::girisBaslat() {
    if (hataVar()) temizle();
    if (!entry_.isEmpty()) return;
    // A digit after "=" starts a new calculation.
    if (pending_ == Islem::Yok && !operandReady_) lastOp_ = Islem::Yok;
    entry_ = QStringLiteral("0");
    operandReady_ = true;
}

// A lone leading zero is replaced ("0" then 5 gives "5", "-0" gives "-5"). Once 15 digits are
// typed, more are ignored; the zero of "0." counts as one.
void HesapMakinesi::rakam(int digit) {
    if (digit < 0 || digit > 9) return;
    girisBaslat();
    const bool negative = entry_.startsWith(u'-');
    QString body = negative ? entry_.mid(1) : entry_;
    if (body == u"0") body.clear();
    int significant = 0;
    for (QChar c : body)
        if (c.isDigit()) ++significant;
    if (significant >= kDigits) return;
    body += QChar(u'0' + digit);
    if (body.startsWith(u'.')) body.prepend(u'0');
    entry_ = negative ? u'-' + body : body;
}

// On an empty entry girisBaslat first makes "0", so this gives "0."; a second comma is ignored.
void HesapMakinesi::virgul() {
    girisBaslat();
    if (!entry_.contains(u'.')) entry_ += u'.';
}

double HesapMakinesi::deger() const {
    return entry_.isEmpty() ? value_ : entry_.toDouble();
}

// With no operation the result is b; division by zero sets the error text and yields nothing.
std::optional<double> HesapMakinesi::hesapla(double a, Islem op, double b) {
    switch (op) {
        case Islem::Topla:
            return a + b;
        case Islem::Cikar:
            return a - b;
        case Islem::Carp:
            return a * b;
        case Islem::Bol:
            if (b == 0) {
                error_ = QStringLiteral("Sıfıra bölünemez");
                return std::nullopt;
            }
            return a / b;
        case Islem::Yok:
            break;
    }
    return b;
}

// An empty value means hesapla already set the error; overflow to infinity sets its own. Clearing
// entry_ makes value_ the shown number.
bool HesapMakinesi::goster(std::optional<double> value) {
    if (!value) return false;
    if (!std::isfinite(*value)) {
        error_ = QStringLiteral("Sonuç tanımsız");
        return false;
    }
    // What lies below 15 significant digits is dropped, so 0,1 + 0,2 goes on as 0,3.
    value_ = QString::number(*value, 'g', kDigits).toDouble();
    if (value_ == 0) value_ = 0;  // never -0
    entry_.clear();
    return true;
}

// A new operand on the display works the pending operation first, left to right: in 2 + 3 ×, the ×
// key computes 5, which becomes the left operand. A failed computation leaves the pending
// operation in place.
void HesapMakinesi::islem(Islem op) {
    if (hataVar()) return;
    if (operandReady_) {
        const auto r = pending_ != Islem::Yok ? hesapla(accumulator_, pending_, deger())
                                              : std::optional<double>(deger());
        if (!goster(r)) return;
    }
    // Another operation key before a number only changes the operation.
    accumulator_ = value_;
    pending_ = op;
    lastOp_ = Islem::Yok;
    operandReady_ = false;
}

// Finishes the pending operation and remembers it with its right operand, so 2 + 3 = = shows 5,
// then 8. With neither, it only commits the typed number.
void HesapMakinesi::esittir() {
    if (hataVar()) return;
    if (pending_ != Islem::Yok) {
        const double b = operandReady_ ? deger() : accumulator_;  // "5 × =" squares
        if (!goster(hesapla(accumulator_, pending_, b))) return;
        lastOp_ = pending_;
        lastOperand_ = b;
        pending_ = Islem::Yok;
    } else if (lastOp_ != Islem::Yok) {
        if (!goster(hesapla(deger(), lastOp_, lastOperand_))) return;
    } else {
        goster(deger());
    }
    operandReady_ = false;
}

void HesapMakinesi::yuzde() {
    if (hataVar()) return;
    const double b = deger();
    // a + b% and a − b% take b percent of a; otherwise b% is b hundredths.
    const bool ofA = pending_ == Islem::Topla || pending_ == Islem::Cikar;
    // With 200 + 10 the key shows 20 as the operand, so "=" gives 220; 50 alone gives 0,5.
    if (goster(ofA ? accumulator_ * b / 100.0 : b / 100.0)) operandReady_ = true;
}

// While typing, only the text's sign flips ("0" becomes "-0" and typing goes on); a result is
// negated and becomes the new operand.
void HesapMakinesi::isaretDegistir() {
    if (hataVar()) return;
    if (!entry_.isEmpty()) {
        if (entry_.startsWith(u'-'))
            entry_.remove(0, 1);
        else
            entry_.prepend(u'-');
        return;
    }
    if (goster(-value_)) operandReady_ = true;
}

void HesapMakinesi::karekok() {
    if (hataVar()) return;
    const double v = deger();
    if (v < 0) {
        error_ = QStringLiteral("Geçersiz giriş");
        return;
    }
    if (goster(std::sqrt(v))) operandReady_ = true;
}

// Only a typed number shortens; "-5" loses its 5 and the lone "-" becomes "0".
void HesapMakinesi::geriSil() {
    if (hataVar()) {
        temizle();
        return;
    }
    if (entry_.isEmpty()) return;
    entry_.chop(1);
    if (entry_.isEmpty() || entry_ == u"-") entry_ = QStringLiteral("0");
}

// Puts 0 in as the operand, keeping the pending operation and its left operand.
void HesapMakinesi::girisiSil() {
    if (hataVar()) {
        temizle();
        return;
    }
    entry_.clear();
    value_ = 0;
    operandReady_ = true;
}

void HesapMakinesi::temizle() {
    entry_.clear();
    value_ = accumulator_ = lastOperand_ = 0;
    pending_ = lastOp_ = Islem::Yok;
    operandReady_ = false;
    error_.clear();
}

void HesapMakinesi::bellekTemizle() {
    memory_ = 0;
}

void HesapMakinesi::bellekOku() {
    if (hataVar()) temizle();
    if (goster(memory_)) operandReady_ = true;
}

// Memory is rounded like results; goster commits a typed number, so the next digit starts afresh.
void HesapMakinesi::bellegeEkle() {
    if (hataVar()) return;
    const double v = deger();
    memory_ = QString::number(memory_ + v, 'g', kDigits).toDouble();
    goster(v);
}

void HesapMakinesi::bellektenCikar() {
    if (hataVar()) return;
    const double v = deger();
    memory_ = QString::number(memory_ - v, 'g', kDigits).toDouble();
    goster(v);
}

// While typing, the text itself is grouped, so trailing zeros as in 1,50 stay visible.
QString HesapMakinesi::ekran() const {
    if (hataVar()) return error_;
    if (entry_.isEmpty()) return bicimle(value_);
    // The number as typed, grouped, a typed comma kept at the end.
    const bool negative = entry_.startsWith(u'-');
    const QString body = negative ? entry_.mid(1) : entry_;
    QString out = grouped(body.section(u'.', 0, 0));
    if (body.contains(u'.')) out += u',' + body.section(u'.', 1);
    return negative ? u'-' + out : out;
}

}  // namespace organizer
