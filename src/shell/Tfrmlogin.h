#pragma once

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace shell {

class Prompter;
class TDMBS;

// The login window: a user name chosen or typed, a password, "Giriş" and "Çıkış". It has no
// close box and Esc does nothing: it is left only by a successful login or by "Çıkış".
class Tfrmlogin : public QDialog {
    Q_OBJECT
public:
    Tfrmlogin(TDMBS &dm, Prompter &prompter, QWidget *parent = nullptr);

    // What "Çıkış" does: asks to end the program; true when it ends (the window then closes).
    void setCikis(std::function<bool()> cikis) { cikis_ = std::move(cikis); }

    // "Giriş": true when the user logged in (the window is then accepted).
    bool giris();
    QString kullaniciAdi() const;

    QComboBox *kullaniciKutusu() const { return user_; }
    QLineEdit *sifreKutusu() const { return password_; }
    QLabel *resim() const { return picture_; }
    QPushButton *girisDugmesi() const { return login_; }
    QPushButton *cikisDugmesi() const { return exit_; }

public Q_SLOTS:
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void resmiGoster(const QString &name);

    TDMBS &dm_;
    Prompter &prompter_;
    std::function<bool()> cikis_;
    QComboBox *user_;
    QLineEdit *password_;
    QLabel *picture_;
    QPushButton *login_, *exit_;
};

}  // namespace shell
