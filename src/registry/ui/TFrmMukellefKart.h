#pragma once

#include <functional>

#include "registry/MukellefKurallari.h"
#include "widgets/KartPenceresi.h"

class QGroupBox;
class QTabWidget;

namespace codelists {
class CodeList;
}
namespace store {
class Dataset;
}

namespace registry {

// "Mükellef Kartları": the taxpayer register, edited on the shared taxpayer cursor, with the
// taxpayer's declaration registry and invoice rows.
class TFrmMukellefKart : public widgets::KartPenceresi {
    Q_OBJECT
public:
    struct Kaynaklar {
        store::Dataset &mukellef;
        store::Dataset &beyan;   // BEYANNAME rows of the card's taxpayer
        store::Dataset &fatura;  // FATURA_BILGILER rows of the card's taxpayer
        store::Dataset &musavir;
        codelists::CodeList &vergiDaireleri;
        // The active taxpayer's ID (0 when none) and the refresh of its query.
        std::function<QVariant()> aktifMukellefId;
        std::function<void()> aktifMukellefiYenile;
        // The card's rules, made once with the datasets.
        MukellefKurallari &kurallar;
        // The accounting integration's pickers: F3 in the integration fields binds the taxpayer
        // to a bookkeeping firm or a business-ledger card; "Veri Al" copies the firm's or the
        // card's identity (kopya). Empty: the fields are typed and the commands disabled.
        using Secici = std::function<void(store::Dataset &mukellef, bool kopya, QWidget *pencere)>;
        Secici muhasebeFirmasiSec = {};
        Secici isletmeKartiSec = {};
    };
    TFrmMukellefKart(Kaynaklar kaynaklar, QWidget *parent = nullptr);

    MukellefKurallari &kurallar() { return kurallar_; }
    void kaydet();
    void sil();
    void ara();
    void xmldenAl();
    void vergiDairesiAra();
    void musavirAra(int hangisi);
    void musavirIptal(int hangisi);
    bool kapanabilir();
    // Shows the business-ledger or the bookkeeping group by the book-keeping type.
    void gruplariAyarla();
    QGroupBox *isletmeGrubu() const { return isletme_; }
    QGroupBox *muhasebeGrubu() const { return muhasebe_; }
    QTabWidget *sekmeler() const { return tabs_; }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    QWidget *genelBilgiler();
    QWidget *adresBilgileri();
    QWidget *musavirBilgileri();
    QWidget *beyannameBilgileri();

    Kaynaklar k_;
    MukellefKurallari &kurallar_;
    QTabWidget *tabs_ = nullptr;
    QWidget *ilkAlan_ = nullptr;  // "Mükellef Kodu :", where "Yeni Kayıt" puts the focus
    QGroupBox *isletme_ = nullptr;
    QGroupBox *muhasebe_ = nullptr;
};

// The 81 provinces in the order of the province list, after an empty first item.
QStringList ilListesi();

}  // namespace registry
