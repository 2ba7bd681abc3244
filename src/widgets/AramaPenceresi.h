#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableView;
class QVBoxLayout;

namespace widgets {

// The frame of the lookup windows: a read-only list that searches as the user types (the
// typed text echoed in a read-only field under it), "Tamam" (also Enter and a double click)
// and Esc, which closes without choosing.
class AramaPenceresi : public QDialog {
    Q_OBJECT
public:
    explicit AramaPenceresi(const QString &caption, QWidget *parent = nullptr);
    QLineEdit *echo() const { return echo_; }
    // Puts the list in place; the list's chosen() signal should call accept(). A table's
    // columns are widened to their captions and rows, and the window to the columns (up to the
    // screen's width), the last column taking what is left: no cut names, no blank band.
    void setList(QWidget *list);

private:
    void sutunlaraGoreBoyutlandir(QTableView *view);

    QVBoxLayout *layout_;
    QLineEdit *echo_;
};

}  // namespace widgets
