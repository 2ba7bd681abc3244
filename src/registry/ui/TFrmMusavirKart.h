#pragma once

#include "widgets/KartPenceresi.h"

namespace store {
class Dataset;
}

namespace registry {

// "Müşavir Kartları": the register of accountants, edited on the shared accountant cursor.
class TFrmMusavirKart : public widgets::KartPenceresi {
    Q_OBJECT
public:
    TFrmMusavirKart(store::Dataset &musavir, QWidget *parent = nullptr);

    void yeniKayit();
    void kaydet();
    void sil();
    void ara();
    // Close question: true when the window may close.
    bool kapanabilir();

private:
    store::Dataset &musavir_;
    QWidget *ilkAlan_ = nullptr;  // "Müşavir Kodu :", where "Yeni Kayıt" puts the focus
};

}  // namespace registry
