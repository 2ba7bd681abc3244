/*
 * Accountant card window. Function-key commands run new, cancel, save, delete, search, prior/next
 * and exit on the accountant dataset, and data-bound edits show the current row's fields. The
 * close query goes to kapanabilir, which offers to save pending edits. The search opens
 * TFrmMusavirArama with no target, so a pick there only moves the shared cursor these edits are
 * bound to.
 */
#include "registry/ui/TFrmMusavirKart.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

#include "base/Prompter.h"
#include "registry/ui/TFrmMusavirArama.h"
#include "store/Dataset.h"
#include "store/FbError.h"
#include "widgets/DbControls.h"

namespace registry {

using widgets::DbEdit;

namespace {

// Makes an edit bound to the named field; digits restricts input to digits.
DbEdit *edit(store::Dataset &ds, const char *field, bool digits = false) {
    auto *e = new DbEdit(&ds, QString::fromLatin1(field));
    e->setDigitsOnly(digits);
    return e;
}

// Puts an area code and a number side by side at fixed maximum widths (60 and 120). The trailing
// stretch keeps them left-aligned.
QWidget *pair(QWidget *a, QWidget *b) {
    auto *w = new QWidget;
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    a->setMaximumWidth(60);
    b->setMaximumWidth(120);
    l->addWidget(a);
    l->addWidget(b);
    l->addStretch(1);
    return w;
}

}  // namespace

TFrmMusavirKart::TFrmMusavirKart(store::Dataset &musavir, QWidget *parent)
    : KartPenceresi(QStringLiteral("Müşavir Kartları"), parent), musavir_(musavir) {
    addCommand(QStringLiteral("Yeni Kayıt"), Qt::Key_F4, [this] { yeniKayit(); });
    // Discards the row's pending edits, or the just-appended row.
    addCommand(QStringLiteral("Vazgeç"), {}, [this] { musavir_.cancel(); });
    addCommand(QStringLiteral("Kaydet"), Qt::Key_F2, [this] { kaydet(); });
    addCommand(QStringLiteral("Sil"), Qt::Key_F7, [this] { sil(); });
    addCommand(QStringLiteral("Müşavir Ara"), Qt::Key_F3, [this] { ara(); });
    addCommand(QStringLiteral("Önceki Kayıt"), Qt::Key_F11, [this] { musavir_.prior(); });
    addCommand(QStringLiteral("Sonraki Kayıt"), Qt::Key_F12, [this] { musavir_.next(); });
    addCommand(QStringLiteral("Çıkış"), Qt::Key_Escape, [this] { reject(); });
    setKeyHints({QStringLiteral("Kısayol Tuşları"), QStringLiteral("(F4) Yeni Kayıt"),
                 QStringLiteral("(F2) Kaydet"), QStringLiteral("(F7) Sil"),
                 QStringLiteral("(F3) Arama"), QStringLiteral("(Esc) Çıkış")});
    // Every close asks kapanabilir first; false keeps the window open.
    setCloseQuery([this] { return kapanabilir(); });

    auto *bilgi = new QGroupBox(QStringLiteral(" Müşavir Bilgileri "));
    auto *f = new QFormLayout(bilgi);
    ilkAlan_ = edit(musavir, "KODU");
    f->addRow(QStringLiteral("Müşavir Kodu :"), ilkAlan_);
    // The first item is empty, so a row with no type shows a blank choice.
    f->addRow(QStringLiteral("Müşavir Türü :"),
              new widgets::DbComboBox(&musavir, QStringLiteral("TIPI"),
                                      {QString(), QStringLiteral("SM"), QStringLiteral("SMMM"),
                                       QStringLiteral("YMM")}));
    f->addRow(QStringLiteral("Adı :"), edit(musavir, "ADI"));
    f->addRow(QStringLiteral("Soyadı :"), edit(musavir, "SOYADI"));
    auto *eposta = edit(musavir, "EPOSTA");
    eposta->setLowerCase(true);
    f->addRow(QStringLiteral("E-Posta :"), eposta);
    f->addRow(QStringLiteral("TC Kimlik No :"), edit(musavir, "TCKIMLIK", true));
    f->addRow(QStringLiteral("Vergi Kimlik No :"), edit(musavir, "VERGIKIMLIKNO", true));
    f->addRow(QStringLiteral("Ticaret Sicil No :"), edit(musavir, "TICARETSICILNO", true));
    f->addRow(QStringLiteral("Telefon :"),
              pair(edit(musavir, "TELEFONKOD", true), edit(musavir, "TELEFON", true)));
    f->addRow(QStringLiteral("Faks :"),
              pair(edit(musavir, "FAKSKOD", true), edit(musavir, "FAKS", true)));
    f->addRow(QStringLiteral("GSM :"),
              pair(edit(musavir, "GSMKOD", true), edit(musavir, "GSM", true)));
    f->addRow(QStringLiteral("Mühür No :"), edit(musavir, "MUHURNO", true));

    auto *sifre = new QGroupBox(QStringLiteral(" E-Beyanname Şifreleri "));
    auto *s = new QFormLayout(sifre);
    s->addRow(QStringLiteral("Kullanıcı Kodu :"), edit(musavir, "ZEZIZIKULLANICI"));
    auto *parola = edit(musavir, "ZEZIZIPAROLA");
    // The password and the code are both entered masked.
    parola->setEchoMode(QLineEdit::Password);
    s->addRow(QStringLiteral("Parola :"), parola);
    auto *kod = edit(musavir, "ZEZIZISIFRE");
    kod->setEchoMode(QLineEdit::Password);
    s->addRow(QStringLiteral("Şifre :"), kod);

    body()->addWidget(bilgi);
    body()->addWidget(sifre);
    widgets::installEntryNavigation(this);
    resize(520, 560);
}

void TFrmMusavirKart::yeniKayit() {
    // A new row is appended and the code field gets the focus, ready for typing.
    musavir_.append();
    ilkAlan_->setFocus();
}

// A failing post throws out of kaydet, so the success message is not shown. Only kapanabilir
// catches the error and reports it.
void TFrmMusavirKart::kaydet() {
    musavir_.edit();  // an empty register gets its first row
    musavir_.post();
    widgets::prompter().information(QStringLiteral("Müşavir Bilgileri Kaydedildi..!"));
}

void TFrmMusavirKart::sil() {
    // An empty register is left alone, with no question asked.
    if (musavir_.isEmpty()) return;
    if (!widgets::prompter().question(QStringLiteral("Seçmiş Olduğunuz Müşavir Silinsin mi?"),
                                      shell::Prompter::defaultCaption()))
        return;
    try {
        musavir_.remove();
    } catch (const store::FbError &e) {
        // Held by another workstation, say: the row stays and the user learns why.
        widgets::prompter().error(e.userText());
    }
}

void TFrmMusavirKart::ara() {
    // With a null target, picking only moves the shared cursor, which updates this card's fields.
    TFrmMusavirArama picker(musavir_, MusavirHedefi::Kartlar, nullptr, this);
    picker.exec();
}

bool TFrmMusavirKart::kapanabilir() {
    // With no pending edit, the window closes without asking.
    if (!musavir_.isEditing()) return true;
    switch (widgets::prompter().questionYesNoCancel(
        QStringLiteral("Müşavir bilgileri değişti..! Çıkmadan önce en son bilgileri keydetmek "
                       "istiyor musunuz ?"),
        QStringLiteral("Onay"))) {
        case shell::Prompter::Answer::Yes:
            try {
                // If saving fails, the error is shown and false keeps the window open so the edit
                // is not lost.
                kaydet();
            } catch (const store::FbError &e) {
                widgets::prompter().error(e.userText());
                return false;
            }
            return true;
        case shell::Prompter::Answer::No:
            // The edit is cancelled only when the register has rows; an empty register is closed
            // as it is.
            if (musavir_.rowCount() > 0) musavir_.cancel();
            return true;
        // "Cancel", or any other answer, keeps the window open.
        default:
            return false;
    }
}

}  // namespace registry
