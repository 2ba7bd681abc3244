#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVector>
#include <array>
#include <memory>

namespace accounting {

// One account of a chart of accounts (Hesap.DB) with its monthly debit and credit totals:
// index 0 is the opening ("Açılış"), 1 … 12 the months "Ocak" … "Aralık", 13 the closing
// ("Kapanış").
struct Hesap {
    QString no;      // Hesap_No: the raw account number, the key
    QString rootNo;  // Root_Hesap: the parent account's number
    QString ad;      // Hesap_Adi
    int duzey = 0;   // Duzey: level in the account tree, 1 = top
    std::array<double, 14> borc{};
    std::array<double, 14> alacak{};
    double toplamBorc = 0;
    double toplamAlacak = 0;
};

// A chart of accounts read once from its table, in account-number order, with an index by
// account number, so a figure looks an account up without scanning the chart. It remembers the
// file's time and size: guncelMi() tells whether the bookkeeping program has written to it
// since.
class HesapTablosu {
public:
    // Reads Hesap.DB; throws ParadoxHatasi when it is missing or cannot be read.
    static std::shared_ptr<const HesapTablosu> oku(const QString &dosya);

    const QString &dosya() const { return dosya_; }
    const QVector<Hesap> &hesaplar() const { return hesaplar_; }
    int sayi() const { return static_cast<int>(hesaplar_.size()); }
    // Position of an account by its exact number; -1 when the chart has no such account.
    int indeks(const QString &no) const { return indeks_.value(no, -1); }
    const Hesap *bul(const QString &no) const;
    // False once the file has changed on disk (or is gone) since it was read.
    bool guncelMi() const;

private:
    QString dosya_;
    QDateTime degisme_;
    qint64 boyut_ = 0;
    QVector<Hesap> hesaplar_;
    QHash<QString, int> indeks_;
};

}  // namespace accounting
