#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

namespace shell {
class Prompter;
}

namespace dbmanager {

class AdminKontrol;

// "Yönetici Şifresini Giriniz": asks for the administrator's password of a new top-level
// connection; without a readable users table it asks for a database user and password instead.
class TFrmAdminKontrol : public QDialog {
    Q_OBJECT
public:
    TFrmAdminKontrol(AdminKontrol &check, shell::Prompter &prompter, QWidget *parent = nullptr);

    QLineEdit *adEdit() const { return ad_; }
    QLineEdit *sifreEdit() const { return sifre_; }
    bool adGorunur() const;
    bool sifreGorunur() const;
    QString bilgi() const;
    // The "Tamam" button.
    void tamam();

private:
    void goster();

    AdminKontrol &check_;
    shell::Prompter &prompter_;
    QLabel *adLabel_, *sifreLabel_, *bilgi_;
    QLineEdit *ad_, *sifre_;
};

}  // namespace dbmanager
