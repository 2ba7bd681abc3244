#pragma once

#include <QDialog>
#include <QVector>

#include "dbmanager/AyarlarIni.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace shell {
class Prompter;
}

namespace dbmanager {

class TGenelParametreler;

// "Veritabanı Düzenleme": edits the connection list in memory; "Tamam" hands every row back to
// be written over the list.
class TFrmVeritabaniAyarlari : public QDialog {
    Q_OBJECT
public:
    TFrmVeritabaniAyarlari(QVector<AyarSatiri> rows, const TGenelParametreler &genel,
                           shell::Prompter &prompter, QWidget *parent = nullptr);

    const QVector<AyarSatiri> &satirlar() const { return satirlar_; }
    int secili() const { return secili_; }

    void sec(int row);
    void ekle();
    void sil();
    void tamam();
    // Whether the database path may be picked with a file dialog (the file is local).
    bool dosyaYerel() const;
    void gozat();

    QTreeWidget *liste() const { return liste_; }
    QLineEdit *adEdit() const { return ad_; }
    QLineEdit *veritabaniEdit() const { return veritabani_; }
    QComboBox *programCombo() const { return program_; }
    QButtonGroup *ayarGrubu() const { return hangiAyar_; }
    QButtonGroup *tipGrubu() const { return baglantiTipi_; }
    QLineEdit *sunucuEdit() const { return sunucu_; }
    QLineEdit *kullaniciEdit() const { return kullanici_; }
    QLineEdit *sifreEdit() const { return sifre_; }

private:
    void alanlariDoldur();
    void alanlardanAl();
    void etkinlikleriGuncelle();
    void listeSatiriniGuncelle(int row);

    QVector<AyarSatiri> satirlar_;
    const TGenelParametreler &genel_;
    shell::Prompter &prompter_;
    int secili_ = -1;
    bool dolduruluyor_ = false;
    QTreeWidget *liste_;
    QLineEdit *ad_, *aciklama_, *veritabani_, *sunucu_, *kullanici_, *sifre_;
    QComboBox *program_;
    QButtonGroup *hangiAyar_, *baglantiTipi_;
    QGroupBox *tipKutusu_;
    QPushButton *gozat_;
    QWidget *detay_;
};

}  // namespace dbmanager
