#pragma once

#include <QHash>
#include <QPair>
#include <QPointer>

#include "widgets/ListeGrid.h"

class QLabel;

namespace store {
class Dataset;
}

namespace widgets {

// A grid over a dataset's shared model. Its current row is the dataset's current row both
// ways; in an editable grid Enter (in a cell or in its open editor) moves exactly one column,
// goes to the next row after the last one, and on the last row appends a new row. A new row
// left blank is dropped, never posted. A read-only grid searches as the user types.
class DbGrid : public ListeGrid {
    Q_OBJECT
public:
    explicit DbGrid(store::Dataset *dataset, QWidget *parent = nullptr);

    store::Dataset *dataset() const { return dataset_; }
    // Shows these fields, in this order, under these captions; the others are hidden. The
    // layout holds across reopenings of the dataset.
    void setColumns(const QList<QPair<QString, QString>> &fieldsAndCaptions);
    // The editor of a field's cells (a choice list, digits only); the grid owns it.
    void setFieldDelegate(const QString &field, QAbstractItemDelegate *delegate);
    void setEditable(bool editable);
    // A label that counts the rows; the format holds %1, e.g. "%1 Adet Kullanıcı".
    void setFooter(QLabel *label, const QString &format);
    // Moves to the next entry cell as Enter does.
    void advance();
    // The dataset holds a new row in which nothing shows in this grid's columns.
    bool blankNewRow() const;
    // Drops such a row (a new row the user typed nothing into is never posted).
    void dropBlankNewRow();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void commitData(QWidget *editor) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void followDataset(int row);
    void reportError(const QString &message);
    // Enter pressed in an open cell editor; false when no editor is open.
    bool enterInEditor();
    void applyLayout();
    void updateFooter();

    store::Dataset *dataset_;
    bool editable_ = false;
    bool syncing_ = false;
    // Enter in an open cell editor is handled at once (text handed over, editor closed, one
    // move); the commit and close that the delegate queues for the same Enter are dropped.
    struct {
        QPointer<QWidget> editor;
        bool commit = false, close = false;
    } queuedByDelegate_;
    bool commitRefused_ = false;
    QList<QPair<QString, QString>> columns_;
    QHash<QString, QAbstractItemDelegate *> delegates_;
    QPointer<QLabel> footer_;
    QString footerFormat_;
};

}  // namespace widgets
