#pragma once

#include <QDialog>

class QButtonGroup;
class QLineEdit;

namespace dbmanager {

class TGenelParametreler;

// "Genel Parametreler": the connection kind, server, user and password that every connection
// without settings of its own uses.
class TFrmGenelParametreler : public QDialog {
    Q_OBJECT
public:
    TFrmGenelParametreler(const TGenelParametreler &values, QWidget *parent = nullptr);

    // Copies the fields into the parameters.
    void aktar(TGenelParametreler &values) const;

    QButtonGroup *turGrubu() const { return tur_; }
    QLineEdit *sunucuEdit() const { return sunucu_; }
    QLineEdit *kullaniciEdit() const { return kullanici_; }
    QLineEdit *sifreEdit() const { return sifre_; }

private:
    QButtonGroup *tur_;
    QLineEdit *sunucu_, *kullanici_, *sifre_;
};

}  // namespace dbmanager
