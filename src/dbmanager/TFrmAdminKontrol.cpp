/*
 * Asks for the administrator password in a dialog. When AdminKontrol reports no administrator, it
 * also shows a name field and a red notice, and OK connects with the name and password. Otherwise
 * OK only checks the password. Success accepts the dialog. Failure reports the error, clears the
 * password and refocuses it, and the dialog stays open.
 */
#include "TFrmAdminKontrol.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "AdminKontrol.h"
#include "shell/Prompter.h"
#include "store/FbError.h"
#include "widgets/KartPenceresi.h"

namespace dbmanager {

TFrmAdminKontrol::TFrmAdminKontrol(AdminKontrol &check, shell::Prompter &prompter, QWidget *parent)
    : QDialog(parent), check_(check), prompter_(prompter) {
    setWindowTitle(QStringLiteral("Yönetici Şifresini Giriniz"));
    auto *top = new QVBoxLayout(this);
    bilgi_ = new QLabel;
    bilgi_->setStyleSheet(QStringLiteral("color: #a00000;"));
    top->addWidget(bilgi_);
    auto *form = new QFormLayout;
    ad_ = new QLineEdit;
    sifre_ = new QLineEdit;
    sifre_->setEchoMode(QLineEdit::Password);
    adLabel_ = new QLabel(QStringLiteral("Yönetici Adı :"));
    form->addRow(adLabel_, ad_);
    form->addRow(QStringLiteral("Yönetici Şifresi :"), sifre_);
    top->addLayout(form);
    // The OK button runs tamam, which accepts only on success.
    widgets::tamamVazgecSatiri(this, top, [this] { tamam(); });
    setMinimumWidth(380);
    // goster runs last because it needs every widget created above.
    goster();
}

bool TFrmAdminKontrol::adGorunur() const {
    // isHidden reflects setVisible(false) even before the dialog is shown, when isVisible would
    // still be false for every field.
    return !ad_->isHidden();
}

void TFrmAdminKontrol::goster() {
    const bool noAdmin = check_.durum() == AdminKontrol::Durum::YoneticiYok;
    adLabel_->setVisible(noAdmin);
    ad_->setVisible(noAdmin);
    bilgi_->setVisible(noAdmin);
    bilgi_->setText(noAdmin ? QStringLiteral("Kullanıcılar Tablosunda Yönetici Bulunamadı")
                            : QString());
    (noAdmin ? ad_ : sifre_)->setFocus();
}

void TFrmAdminKontrol::tamam() {
    if (check_.durum() == AdminKontrol::Durum::YoneticiYok) {
        try {
            // The name is trimmed but the password is passed as typed.
            check_.baglan(ad_->text().trimmed(), sifre_->text());
            accept();
        } catch (const store::FbError &e) {
            // A connection error keeps the dialog open for another try.
            prompter_.error(e.message());
            sifre_->clear();
            sifre_->setFocus();
        }
        return;
    }
    if (check_.sifreDene(sifre_->text())) {
        accept();
        return;
    }
    prompter_.warning(QStringLiteral("Geçersiz Şifre Girişi"));
    sifre_->clear();
    sifre_->setFocus();
}

}  // namespace dbmanager
