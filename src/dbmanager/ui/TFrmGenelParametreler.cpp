/*
 * A dialog that edits a TGenelParametreler: the connection kind appears as two radio buttons in
 * one button group, and server, user and password appear as line edits filled from the values
 * passed in. The dialog never changes those values by itself. After it is accepted, aktar reads
 * the current widget state back into a parameters object.
 */
#include "dbmanager/ui/TFrmGenelParametreler.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dbmanager/TGenelParametreler.h"
#include "widgets/KartPenceresi.h"

namespace dbmanager {

TFrmGenelParametreler::TFrmGenelParametreler(const TGenelParametreler &values, QWidget *parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Genel Parametreler"));
    auto *top = new QVBoxLayout(this);
    auto *kindBox = new QGroupBox(QStringLiteral("Bağlantı Türü"));
    auto *kindLayout = new QHBoxLayout(kindBox);
    tur_ = new QButtonGroup(this);
    auto *yerel = new QRadioButton(QStringLiteral("Yerel"));
    auto *sunucu = new QRadioButton(QStringLiteral("Sunucu"));
    // The button ids are the TGenelParametreler kind values, so checkedId() in aktar yields the
    // connection kind with no mapping.
    tur_->addButton(yerel, TGenelParametreler::Yerel);
    tur_->addButton(sunucu, TGenelParametreler::Sunucu);
    kindLayout->addWidget(yerel);
    kindLayout->addWidget(sunucu);
    kindLayout->addStretch();
    top->addWidget(kindBox);
    auto *form = new QFormLayout;
    sunucu_ = new QLineEdit(values.sunucu);
    kullanici_ = new QLineEdit(values.kullaniciAdi);
    sifre_ = new QLineEdit(values.sifre);
    sifre_->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Sunucu :"), sunucu_);
    form->addRow(QStringLiteral("Kullanıcı Adı :"), kullanici_);
    form->addRow(QStringLiteral("Şifre :"), sifre_);
    top->addLayout(form);
    widgets::tamamVazgecSatiri(this, top, [this] { accept(); });
    (values.baglantiTuru == TGenelParametreler::Sunucu ? sunucu : yerel)->setChecked(true);
    setMinimumWidth(360);
}

void TFrmGenelParametreler::aktar(TGenelParametreler &values) const {
    values.baglantiTuru = tur_->checkedId();
    // Server and user name are trimmed, but the password is copied as typed so that spaces
    // belonging to it are kept.
    values.sunucu = sunucu_->text().trimmed();
    values.kullaniciAdi = kullanici_->text().trimmed();
    values.sifre = sifre_->text();
}

}  // namespace dbmanager
