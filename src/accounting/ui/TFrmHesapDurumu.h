#pragma once

#include <QDialog>
#include <memory>

class QLineEdit;
class QTableWidget;

namespace accounting {
class HesapTablosu;
class MuhasebeVerisi;
struct Hesap;
}  // namespace accounting

namespace accounting::ui {

// The rows of the account status: "Açılış", "Ocak" … "Aralık", "Kapanış", "Toplam", each with its
// debit, credit and the two balances of that row's own debit and credit.
struct HesapDurumuSatiri {
    QString baslik;
    double borc = 0, alacak = 0;
    double borcBakiyesi = 0, alacakBakiyesi = 0;  // only one is ever above 0
};
QVector<HesapDurumuSatiri> hesapDurumuSatirlari(const Hesap &h);

// "Hesap Durumu": one account of the chart with its monthly figures; "Önceki Hesap" and
// "Sonraki Hesap" walk the chart in account-number order; "Çıkış" or Esc closes.
class TFrmHesapDurumu : public QDialog {
    Q_OBJECT
public:
    TFrmHesapDurumu(const MuhasebeVerisi &veri, std::shared_ptr<const HesapTablosu> plan,
                    int indeks, QWidget *parent = nullptr);

    QTableWidget *tablo() const { return tablo_; }
    QLineEdit *hesapNo() const { return no_; }
    QLineEdit *hesapAdi() const { return ad_; }
    int indeks() const { return indeks_; }
    void onceki();
    void sonraki();

private:
    void goster();

    const MuhasebeVerisi &veri_;
    std::shared_ptr<const HesapTablosu> plan_;
    int indeks_;
    QLineEdit *no_, *ad_;
    QTableWidget *tablo_;
};

}  // namespace accounting::ui
