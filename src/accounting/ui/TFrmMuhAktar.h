#pragma once

#include <QDialog>
#include <functional>

class QComboBox;
class QLineEdit;

namespace accounting {
struct Hesap;
}

namespace accounting::ui {

// "Muhasebe'den Hesap Seçme İşlemi": one account of the chart, a value kind and the target
// ("Matrah" or "Vergi") for the current row of the grid whose button opened it. "Aktar" hands the
// choice to the caller, which computes the figure and writes it; "Çıkış" closes.
class TFrmMuhAktar : public QDialog {
    Q_OBJECT
public:
    struct Islemler {
        // The account picker in transfer mode; null when nothing was chosen.
        std::function<const Hesap *(QWidget *pencere, const QString &hesapNo)> hesapSec;
        // The code shown for a raw account number.
        std::function<QString(const QString &hesapNo)> hesapKodu;
        // Computes and writes the figure; false keeps the window open.
        std::function<bool(const QString &hesapNo, const QString &degerTuru, const QString &alan)>
            aktar;
    };
    explicit TFrmMuhAktar(Islemler islemler, QWidget *parent = nullptr);

    QLineEdit *hesapNo() const { return no_; }
    QLineEdit *hesapAdi() const { return ad_; }
    QComboBox *hesapDegeri() const { return deger_; }
    QComboBox *alan() const { return alan_; }
    // The raw number of the chosen account (the hidden box).
    const QString &hamHesapNo() const { return ham_; }
    void hesapSec();
    void hesabiKoy(const Hesap &h);
    void aktar();

private:
    Islemler islemler_;
    QLineEdit *no_, *ad_;
    QComboBox *deger_, *alan_;
    QString ham_;
};

}  // namespace accounting::ui
