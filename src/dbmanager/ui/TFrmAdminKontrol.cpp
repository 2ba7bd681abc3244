/*
 * A modal dialog that asks for the administrator's password, or for a database user and password
 * when AdminKontrol reports no administrator, and passes what was typed back to that AdminKontrol.
 * The constructor builds the widgets and then calls goster, which picks the visible fields and the
 * notice text from check_'s durum. tamam either connects with the typed user and password or tries
 * the password. It accepts the dialog on success and clears and refocuses the password field on
 * failure. The check object and the prompter are held by reference, so both must outlive the
 * dialog.
 */
#include "dbmanager/ui/TFrmAdminKontrol.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/Prompter.h"
#include "dbmanager/AdminKontrol.h"
#include "store/FbError.h"
#include "widgets/KartPenceresi.h"

namespace dbmanager {

TFrmAdminKontrol::TFrmAdminKontrol(AdminKontrol &check, shell::Prompter &prompter, QWidget *parent)
    : QDialog(parent), check_(check), prompter_(prompter) {
    setWindowTitle(QStringLiteral("Yönetici Şifresini Giriniz"));
    auto *top = new QVBoxLayout(this);
    bilgi_ = new QLabel;
    bilgi_->setStyleSheet(QStringLiteral("color: #a00000;"));
    bilgi_->setWordWrap(true);
    top->addWidget(bilgi_);
    auto *form = new QFormLayout;
    ad_ = new QLineEdit;
    sifre_ = new QLineEdit;
    sifre_->setEchoMode(QLineEdit::Password);
    adLabel_ = new QLabel(QStringLiteral("Yönetici Adı :"));
    sifreLabel_ = new QLabel(QStringLiteral("Yönetici Şifresi :"));
    form->addRow(adLabel_, ad_);
    form->addRow(sifreLabel_, sifre_);
    top->addLayout(form);
    widgets::tamamVazgecSatiri(this, top, [this] { tamam(); });
    setMinimumWidth(380);
    // This must come last: goster toggles the visibility of every label and field built above and
    // may prefill ad_.
    goster();
}

bool TFrmAdminKontrol::adGorunur() const {
    // isHidden reads the field's own flag set by goster, so the answer holds even before the
    // dialog itself is shown, when isVisible would return false for every child.
    return !ad_->isHidden();
}

bool TFrmAdminKontrol::sifreGorunur() const {
    return !sifre_->isHidden();
}

QString TFrmAdminKontrol::bilgi() const {
    return bilgi_->text();
}

void TFrmAdminKontrol::goster() {
    const bool noAdmin = check_.durum() == AdminKontrol::Durum::YoneticiYok;
    // On a local file the engine of this program checks no password: asking for one would
    // suggest a protection that is not there.
    const bool noPassword = noAdmin && check_.yerelDosya();
    adLabel_->setVisible(noAdmin);
    ad_->setVisible(noAdmin);
    // The password row stays visible whenever there is an administrator, and also when no
    // administrator exists but the database is not a local file.
    sifreLabel_->setVisible(!noPassword);
    sifre_->setVisible(!noPassword);
    bilgi_->setVisible(noAdmin);
    QString text;
    if (noAdmin) text = QStringLiteral("Kullanıcılar Tablosunda Yönetici Bulunamadı");
    if (noPassword) {
        text += QStringLiteral(
            "\nBu yerel bir veritabanı dosyasıdır: şifre denetlenmez, dosyaya erişebilen herkes "
            "açabilir. Bağlantı yazdığınız kullanıcı adıyla kurulur.");
        // The name is filled in from check_.kullanici() only when the field is empty, so nothing
        // already typed is overwritten.
        if (ad_->text().isEmpty()) ad_->setText(check_.kullanici());
    }
    bilgi_->setText(text);
    (noAdmin ? ad_ : sifre_)->setFocus();
    adjustSize();
}

void TFrmAdminKontrol::tamam() {
    // With no administrator, a successful baglan accepts the dialog. Only store::FbError is caught
    // here; any other exception leaves tamam with the dialog still open.
    if (check_.durum() == AdminKontrol::Durum::YoneticiYok) {
        try {
            check_.baglan(ad_->text().trimmed(), sifre_->text());
            accept();
        } catch (const store::FbError &e) {
            prompter_.error(e.userText());
            sifre_->clear();
            sifre_->setFocus();
        }
        return;
    }
    // A wrong password leaves the dialog open with the field cleared, so the user can try again
    // any number of times.
    if (check_.sifreDene(sifre_->text())) {
        accept();
        return;
    }
    prompter_.warning(QStringLiteral("Geçersiz Şifre Girişi"));
    sifre_->clear();
    sifre_->setFocus();
}

}  // namespace dbmanager
