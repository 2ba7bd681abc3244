#pragma once

#include <QPointer>
#include <QTableView>

class QLineEdit;

namespace widgets {

// A read-only list over any table model: it searches as the user types (the first row whose
// text in the current column starts with the typed text, ignoring case; the text is echoed in
// a read-only field and cleared by a click on a cell or a header), and Enter or a double click
// means "choose".
class ListeGrid : public QTableView {
    Q_OBJECT
public:
    explicit ListeGrid(QWidget *parent = nullptr);

    void setIncrementalSearch(QLineEdit *echo);
    const QString &searchText() const { return search_; }
    // Visible columns in their on-screen order.
    QList<int> visibleColumns() const;

Q_SIGNALS:
    void chosen();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    // Entry grids (DbGrid) turn the search and "choose" off while they are editable.
    bool searching_ = true;
    void clearSearch();

private:
    QPointer<QLineEdit> echo_;
    QString search_;
};

}  // namespace widgets
