#pragma once

#include <QPair>
#include <QPointer>
#include <QTableView>

class QLabel;
class QLineEdit;

namespace store {
class Dataset;
}

namespace widgets {

// A grid over a dataset's shared model. Its current row is the dataset's current row both
// ways; in an editable grid Enter walks the columns, goes to the next row after the last one,
// and on the last row appends a new row. A read-only grid can search as the user types.
class DbGrid : public QTableView {
    Q_OBJECT
public:
    explicit DbGrid(store::Dataset *dataset, QWidget *parent = nullptr);

    store::Dataset *dataset() const { return dataset_; }
    // Shows these fields, in this order, under these captions; the others are hidden.
    void setColumns(const QList<QPair<QString, QString>> &fieldsAndCaptions);
    void setEditable(bool editable);
    // Typed text locates the first row whose value in the current column starts with it; the
    // text is echoed in the given field and cleared by a click on a cell or a header.
    void setIncrementalSearch(QLineEdit *echo);
    // A label that counts the rows; the format holds %1, e.g. "%1 Adet Kullanıcı".
    void setFooter(QLabel *label, const QString &format);
    const QString &searchText() const { return search_; }
    // Moves to the next entry cell as Enter does.
    void advance();

Q_SIGNALS:
    // Enter or a double click in a read-only grid: the caller's "Tamam".
    void chosen();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void followDataset(int row);
    void updateFooter();
    void clearSearch();
    QList<int> visibleColumns() const;

    store::Dataset *dataset_;
    bool editable_ = false;
    bool syncing_ = false;
    QPointer<QLineEdit> echo_;
    QPointer<QLabel> footer_;
    QString footerFormat_;
    QString search_;
};

}  // namespace widgets
