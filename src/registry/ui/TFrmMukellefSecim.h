#pragma once

#include <QDialog>
#include <functional>

namespace store {
class Dataset;
}

namespace registry {

// "Mükellef Seçimi": the taxpayer the user works on. "Giriş" (Enter, double click) makes the
// current taxpayer active; "Vazgeç" at start-up asks to end the program, later it only closes.
class TFrmMukellefSecim : public QDialog {
    Q_OBJECT
public:
    struct Islemler {
        std::function<void()> aktiflestir;    // make the cursor's taxpayer active
        std::function<bool()> programiKapat;  // start-up "Vazgeç": true when the program ends
        std::function<void()> yeniMukellef;   // open the cards window on a new taxpayer
    };
    TFrmMukellefSecim(store::Dataset &mukellef, bool baslangic, Islemler islemler,
                      QWidget *parent = nullptr);

    void giris();
    void vazgec();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void reject() override;

private:
    void siralamayiKaydet(int column, Qt::SortOrder order);
    void siralamayiUygula();

    store::Dataset &mukellef_;
    bool baslangic_;
    Islemler islemler_;
};

}  // namespace registry
