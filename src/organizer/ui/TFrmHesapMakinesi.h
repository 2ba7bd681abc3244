#pragma once

#include <QDialog>
#include <QHash>

#include "organizer/HesapMakinesi.h"

class QLabel;
class QPushButton;

namespace organizer::ui {

// "Hesap Makinesi": a desk calculator with a display, used with the mouse or the keyboard
// (digits, comma or point, + - * /, Enter or = for the result, % , Backspace, Delete for CE,
// Esc closes). It exchanges no data with the rest of the program.
class TFrmHesapMakinesi : public QDialog {
    Q_OBJECT
public:
    explicit TFrmHesapMakinesi(QWidget *parent = nullptr);

    QString ekran() const;
    QPushButton *tus(const QString &text) const { return buttons_.value(text); }
    HesapMakinesi &makine() { return calc_; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void goster();

    HesapMakinesi calc_;
    QLabel *display_;
    QLabel *memory_;
    QHash<QString, QPushButton *> buttons_;
};

}  // namespace organizer::ui
