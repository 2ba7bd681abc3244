/*
 * Runs a calculator dialog on top of the HesapMakinesi engine held in calc_. The dialog has a
 * display label, a memory indicator and a grid of buttons, and each button is tied to a lambda
 * that calls one engine method. After every button click or handled key the engine runs first,
 * then goster copies the engine's display text and memory state into the two labels, so the labels
 * hold no state of their own. Because the buttons never take focus, all typing reaches
 * keyPressEvent.
 */
#include "organizer/ui/TFrmHesapMakinesi.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

namespace organizer::ui {

TFrmHesapMakinesi::TFrmHesapMakinesi(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmHesapMakinesi"));
    setWindowTitle(QStringLiteral("Hesap Makinesi"));
    auto *outer = new QVBoxLayout(this);
    display_ = new QLabel;
    display_->setObjectName(QStringLiteral("Ekran"));
    display_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    display_->setFrameShape(QFrame::Panel);
    display_->setFrameShadow(QFrame::Sunken);
    display_->setMinimumHeight(44);
    display_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont f = display_->font();
    // The display font is 1.8 times the default point size and bold.
    f.setPointSizeF(f.pointSizeF() * 1.8);
    f.setBold(true);
    display_->setFont(f);
    memory_ = new QLabel;
    memory_->setObjectName(QStringLiteral("Bellek"));
    // The width is fixed, so showing or clearing "M" does not shift the display beside it.
    memory_->setFixedWidth(22);
    auto *top = new QHBoxLayout;
    top->addWidget(memory_);
    top->addWidget(display_, 1);
    outer->addLayout(top);

    using I = HesapMakinesi::Islem;
    // Each key pairs its caption with an action that takes the engine by reference, so the lambdas
    // capture nothing; here they are always given calc_.
    struct Tus {
        const char *text;
        std::function<void(HesapMakinesi &)> run;
    };
    // The outer index is the grid row and the inner index the column. Five rows hold five keys
    // each, and the last row holds only "√" at column 0.
    const QList<QList<Tus>> rows = {
        {{"MC", [](auto &c) { c.bellekTemizle(); }},
         {"MR", [](auto &c) { c.bellekOku(); }},
         {"M+", [](auto &c) { c.bellegeEkle(); }},
         {"M-", [](auto &c) { c.bellektenCikar(); }},
         {"←", [](auto &c) { c.geriSil(); }}},
        {{"7", [](auto &c) { c.rakam(7); }},
         {"8", [](auto &c) { c.rakam(8); }},
         {"9", [](auto &c) { c.rakam(9); }},
         {"÷", [](auto &c) { c.islem(I::Bol); }},
         {"CE", [](auto &c) { c.girisiSil(); }}},
        {{"4", [](auto &c) { c.rakam(4); }},
         {"5", [](auto &c) { c.rakam(5); }},
         {"6", [](auto &c) { c.rakam(6); }},
         {"×", [](auto &c) { c.islem(I::Carp); }},
         {"C", [](auto &c) { c.temizle(); }}},
        {{"1", [](auto &c) { c.rakam(1); }},
         {"2", [](auto &c) { c.rakam(2); }},
         {"3", [](auto &c) { c.rakam(3); }},
         {"-", [](auto &c) { c.islem(I::Cikar); }},
         {"%", [](auto &c) { c.yuzde(); }}},
        {{"0", [](auto &c) { c.rakam(0); }},
         {"±", [](auto &c) { c.isaretDegistir(); }},
         {",", [](auto &c) { c.virgul(); }},
         {"+", [](auto &c) { c.islem(I::Topla); }},
         {"=", [](auto &c) { c.esittir(); }}},
        {{"√", [](auto &c) { c.karekok(); }}},
    };
    auto *grid = new QGridLayout;
    grid->setSpacing(4);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c) {
            const Tus &t = rows[r][c];
            // Several captions are non-ASCII UTF-8 literals ("←", "÷", "×", "±", "√"), so they are
            // decoded as UTF-8. The same text becomes both the object name suffix and the buttons_
            // key, which lets tus("÷") find that button.
            const QString text = QString::fromUtf8(t.text);
            auto *b = new QPushButton(text);
            b->setObjectName(QStringLiteral("Tus_") + text);
            b->setFocusPolicy(Qt::NoFocus);  // keys go to the window, Enter means "="
            // With focus off and auto-default off, no button can take Enter, so keyPressEvent can
            // map Enter to esittir.
            b->setAutoDefault(false);
            b->setMinimumSize(52, 36);
            // The action is copied into the slot because rows is a local that is destroyed when
            // the constructor returns.
            connect(b, &QPushButton::clicked, this, [this, run = t.run] {
                run(calc_);
                goster();
            });
            // Captions are unique, so no insert overwrites another button in buttons_.
            buttons_.insert(text, b);
            grid->addWidget(b, r, c);
        }
    outer->addLayout(grid);
    // The display shows the engine's starting text before any input.
    goster();
    // The size is fixed from the hint only after every widget has been added.
    setFixedSize(sizeHint());
}

// Returns what goster last wrote to the label, not a fresh read from the engine.
QString TFrmHesapMakinesi::ekran() const {
    return display_->text();
}

void TFrmHesapMakinesi::goster() {
    display_->setText(calc_.ekran());
    memory_->setText(calc_.bellekDolu() ? QStringLiteral("M") : QString());
}

void TFrmHesapMakinesi::keyPressEvent(QKeyEvent *event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            calc_.esittir();
            goster();
            return;
        case Qt::Key_Backspace:
            calc_.geriSil();
            goster();
            return;
        case Qt::Key_Delete:
            calc_.girisiSil();
            goster();
            return;
        case Qt::Key_Escape:
            // Esc is passed to QDialog, which closes the dialog by rejecting it.
            QDialog::keyPressEvent(event);
            return;
        default:
            break;
    }
    // Other keys are handed to the engine as one character. Keys whose text is empty or longer
    // than one character, such as function keys, and characters that tus does not accept, fall
    // through to QDialog.
    const QString text = event->text();
    if (text.size() == 1 && calc_.tus(text.at(0))) {
        goster();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace organizer::ui
