#pragma once

#include <QDialog>

class QComboBox;
class QGroupBox;
class QListWidget;
class QRadioButton;

namespace codelists {
class CodeList;
}

namespace accounting {
class MuhasebeRules;
}

namespace accounting::ui {

// "Yeni Alan Ekleme": a custom field of the KDV1 return (an exemption code of one of its three
// exemption sections) or of the withholding return (a payment type), into the column "Tutar" or
// "Vergi". "Kaydet" adds the link; "Vazgeç" closes.
class TFrmMuhAlanEkle : public QDialog {
    Q_OBJECT
public:
    struct KodListeleri {
        codelists::CodeList &kismiIstisna;
        codelists::CodeList &tamIstisna;
        codelists::CodeList &digerIade;
        codelists::CodeList &odemeTurleri;
    };
    TFrmMuhAlanEkle(MuhasebeRules &kurallar, KodListeleri listeler, QWidget *parent = nullptr);

    QComboBox *tur() const { return tur_; }
    QListWidget *kdv1Bolumleri() const { return kdv1Bolum_; }
    QComboBox *kdv1Kodu() const { return kdv1Kod_; }
    QComboBox *muhKodu() const { return muhKod_; }
    QListWidget *muhBolumleri() const { return muhBolum_; }
    QRadioButton *tutar() const { return tutar_; }
    QRadioButton *vergi() const { return vergi_; }
    void kaydet();

private:
    void turDegisti();
    void bolumDegisti();

    MuhasebeRules &kurallar_;
    KodListeleri listeler_;
    QComboBox *tur_;
    QGroupBox *kdv1BolumG_, *kdv1AlanG_, *muhBolumG_, *muhAlanG_;
    QListWidget *kdv1Bolum_, *muhBolum_;
    QComboBox *kdv1Kod_, *muhKod_;
    QRadioButton *tutar_, *vergi_;
};

}  // namespace accounting::ui
