#pragma once

#include <QDialog>

class QCalendarWidget;
class QLabel;
class QLineEdit;
class QPushButton;

namespace shell {
class Prompter;
}

namespace organizer::ui {

// "Takvim": a month calendar with week numbers, on today, and "Tarihler Arası Gün Hesaplama":
// date A "-" date B = the days between them, and date C "+" n days = the date. A date typed
// wrongly is refused with a message and keeps its text for correcting. Esc closes.
class TFrmTakvim : public QDialog {
    Q_OBJECT
public:
    explicit TFrmTakvim(shell::Prompter &prompter, QWidget *parent = nullptr);

    QCalendarWidget *takvim() const { return calendar_; }
    QLineEdit *tarihA() const { return a_; }
    QLineEdit *tarihB() const { return b_; }
    QLineEdit *tarihC() const { return c_; }
    QLineEdit *gunSayisi() const { return n_; }
    QLineEdit *farkSonucu() const { return diff_; }
    QLineEdit *tarihSonucu() const { return sum_; }
    QPushButton *farkDugmesi() const { return diffButton_; }
    QPushButton *toplamDugmesi() const { return sumButton_; }

    // The two calculations; false after telling the user what is wrong.
    bool gunFarkiHesapla();
    bool tarihHesapla();

private:
    bool tarih(QLineEdit *field, QDate *out);

    shell::Prompter &prompter_;
    QCalendarWidget *calendar_;
    QLineEdit *a_, *b_, *c_, *n_, *diff_, *sum_;
    QPushButton *diffButton_, *sumButton_;
};

}  // namespace organizer::ui
