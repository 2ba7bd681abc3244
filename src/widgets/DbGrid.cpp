/*
 * Keeps a table view and a dataset on the same current row. The model's currentRowChanged moves
 * the view, the view's currentChanged moves the dataset, and syncing_ stops each from echoing
 * back. Captions, order, visibility, widths and field delegates are applied again on every model
 * reset. In an editable grid Enter is taken over: in an open editor the text is committed and the
 * editor closed at once, then advance makes one move, and the commit and close the delegate queues
 * for the same key are swallowed. Model errors are shown only by the grid that holds the focus.
 */
#include "widgets/DbGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "base/Prompter.h"
#include "store/Dataset.h"
#include "store/DatasetModel.h"
#include "store/FbError.h"
#include "widgets/DbWidgets.h"

namespace widgets {

DbGrid::DbGrid(store::Dataset *dataset, QWidget *parent) : ListeGrid(parent), dataset_(dataset) {
    // The grid shows the dataset's own model, the one other views of the dataset also hear.
    setModel(dataset->model());
    connect(dataset->model(), &store::DatasetModel::currentRowChanged, this,
            &DbGrid::followDataset);
    connect(dataset->model(), &QAbstractItemModel::modelReset, this, [this] {
        applyLayout();  // a reopened dataset brings a fresh header
        updateFooter();
    });
    connect(dataset->model(), &QAbstractItemModel::rowsInserted, this, &DbGrid::updateFooter);
    connect(dataset->model(), &QAbstractItemModel::rowsRemoved, this, &DbGrid::updateFooter);
    connect(dataset->model(), &store::DatasetModel::errorOccurred, this,
            [this](const QString &message) { reportError(message); });
    followDataset(dataset->currentRow());
}

void DbGrid::setColumns(const QList<QPair<QString, QString>> &fieldsAndCaptions) {
    columns_ = fieldsAndCaptions;
    applyLayout();
}

void DbGrid::setFieldDelegate(const QString &field, QAbstractItemDelegate *delegate) {
    delegate->setParent(this);
    // The grid becomes the delegate's parent and so deletes it. Keys are stored upper-cased, and
    // applyLayout looks them up by the dataset's field name.
    delegates_.insert(field.toUpper(), delegate);
    applyLayout();
}

void DbGrid::applyLayout() {
    auto *m = dataset_->model();
    QHeaderView *h = horizontalHeader();
    for (int c = 0; c < m->columnCount(); ++c) {
        // Every column first gets its field's delegate, or none. When a column list exists, all
        // columns are hidden and the listed ones are shown again below.
        setItemDelegateForColumn(c, delegates_.value(dataset_->fields()[c].name));
        if (!columns_.isEmpty()) setColumnHidden(c, true);
    }
    int visual = 0;
    for (const auto &[field, caption] : columns_) {
        const int c = m->column(field);
        // Listed fields the dataset lacks are skipped without taking a visual position.
        if (c < 0) continue;
        m->setLabel(field, caption);
        setColumnHidden(c, false);
        // Each shown column moves to the next visual slot, so the list order becomes the on-screen
        // order; for example, the third field found lands at visual index 2.
        h->moveSection(h->visualIndex(c), visual++);
        // Wide enough for the caption and the rows fetched so far.
        setColumnWidth(c, std::max({h->fontMetrics().horizontalAdvance(caption) + 24,
                                    sizeHintForColumn(c), 80}));
    }
    // Hiding columns may leave the current cell in a hidden column, so the cell is placed again on
    // the dataset's row.
    followDataset(dataset_->currentRow());
}

void DbGrid::setEditable(bool editable) {
    editable_ = editable;
    searching_ = !editable;
    setEditTriggers(editable ? QAbstractItemView::EditTriggers(QAbstractItemView::DoubleClicked |
                                                               QAbstractItemView::SelectedClicked |
                                                               QAbstractItemView::EditKeyPressed |
                                                               QAbstractItemView::AnyKeyPressed)
                             : QAbstractItemView::EditTriggers(QAbstractItemView::NoEditTriggers));
    // Editable grids select single cells to edit, while read-only grids select whole rows.
    setSelectionBehavior(editable ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
}

void DbGrid::setFooter(QLabel *label, const QString &format) {
    footer_ = label;
    footerFormat_ = format;
    updateFooter();
}

void DbGrid::updateFooter() {
    if (footer_)
        footer_->setText(footerFormat_.arg(dataset_->isActive() ? dataset_->rowCount() : 0));
}

void DbGrid::followDataset(int row) {
    // setCurrentIndex below calls currentChanged, which would move the dataset again; syncing_
    // breaks that loop.
    if (syncing_) return;
    syncing_ = true;
    if (row < 0) {
        setCurrentIndex(QModelIndex());
    } else {
        const QList<int> cols = visibleColumns();
        int col = currentIndex().isValid() ? currentIndex().column() : -1;
        // The current column is kept when it is visible; otherwise the first visible one is used,
        // or column 0 when none is visible.
        if (!cols.contains(col)) col = cols.isEmpty() ? 0 : cols.first();
        const QModelIndex target = model()->index(row, col);
        if (target != currentIndex()) setCurrentIndex(target);
    }
    syncing_ = false;
}

void DbGrid::reportError(const QString &message) {
    // Set before the focus check so that enterInEditor sees the refusal even when another grid
    // tells the user.
    commitRefused_ = true;
    // Every view of the dataset hears the model's error: only the grid being typed into
    // (itself or its cell editor holding the focus) tells the user, so it is told once.
    const QWidget *focus = QApplication::focusWidget();
    if (focus && (focus == this || isAncestorOf(focus))) prompter().error(message);
}

bool DbGrid::blankNewRow() const {
    // Only a dataset in insert state holds a new row.
    if (!dataset_->isActive() || dataset_->state() != store::Dataset::State::Insert) return false;
    for (int c : visibleColumns()) {
        const QVariant v = dataset_->value(c);
        // A visible cell counts as blank when it is null, whitespace text or a numeric zero. A new
        // row with 0 as an amount and spaces as a name is blank.
        if (v.isNull() || !v.isValid()) continue;
        if (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()) continue;
        if (dataset_->fields()[c].isNumeric() && v.toDouble() == 0) continue;
        return false;
    }
    return true;
}

void DbGrid::dropBlankNewRow() {
    if (blankNewRow()) dataset_->cancel();
}

void DbGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous) {
    ListeGrid::currentChanged(current, previous);
    // Moves caused by following the dataset, and moves to the row the dataset is already on,
    // change nothing.
    if (syncing_ || !current.isValid() || current.row() == dataset_->currentRow()) return;
    syncing_ = true;
    int target = current.row();
    try {
        if (blankNewRow()) {
            // Leaving a new row the user typed nothing into: it goes, it is not posted.
            const int newRow = dataset_->currentRow();
            dataset_->cancel();
            // Cancelling takes the new row away, so the rows after it move up one. Leaving new row
            // 5 for row 7 therefore goes to 6.
            if (target > newRow) --target;
        }
        dataset_->moveTo(target);  // leaving an edited row posts it
    } catch (const store::FbError &e) {
        prompter().error(e.userText());
    } catch (const store::Abort &) {
    }
    syncing_ = false;
    // After a failed move or a dropped row, the view is pulled back to the dataset's actual row.
    if (dataset_->currentRow() != current.row() || currentIndex().row() != current.row())
        followDataset(dataset_->currentRow());
}

void DbGrid::advance() {
    const QList<int> cols = visibleColumns();
    if (cols.isEmpty() || !dataset_->isActive()) return;
    const QModelIndex cur = currentIndex();
    // pos is -1 when there is no current cell or its column is hidden, which goes on to the next
    // row.
    const int pos = cur.isValid() ? cols.indexOf(cur.column()) : -1;
    if (pos >= 0 && pos + 1 < cols.size()) {
        setCurrentIndex(model()->index(cur.row(), cols[pos + 1]));
        return;
    }
    // Only the dataset's own current row can be the blank new one.
    if (cur.isValid() && cur.row() == dataset_->currentRow() && blankNewRow()) {
        // Nothing typed in this new row: back to its first cell rather than a second blank row.
        setCurrentIndex(model()->index(cur.row(), cols.first()));
        return;
    }
    try {
        // With no current cell or on the last row, a new row is appended; otherwise the grid moves
        // to the next row.
        if (!cur.isValid() || cur.row() + 1 >= dataset_->rowCount()) {
            dataset_->append();
        } else {
            dataset_->moveTo(cur.row() + 1);
        }
    } catch (const store::FbError &e) {
        prompter().error(e.userText());
        return;
    } catch (const store::Abort &) {
        return;
    }
    // The row found is the dataset's, which append may have placed elsewhere than the next row.
    setCurrentIndex(model()->index(dataset_->currentRow(), cols.first()));
}

void DbGrid::commitData(QWidget *editor) {
    // Each queued action for that editor is dropped once, then the flag is cleared so later
    // commits pass.
    if (editor && editor == queuedByDelegate_.editor && queuedByDelegate_.commit) {
        queuedByDelegate_.commit = false;
        return;
    }
    // Cleared before committing so that an error reported during the commit is what sets it.
    commitRefused_ = false;
    ListeGrid::commitData(editor);
}

void DbGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) {
    if (editor && editor == queuedByDelegate_.editor && queuedByDelegate_.close) {
        queuedByDelegate_.close = false;
        return;
    }
    ListeGrid::closeEditor(editor, hint);
}

bool DbGrid::enterInEditor() {
    // No editor is open unless the view is in editing state.
    if (state() != QAbstractItemView::EditingState) return false;
    QWidget *editor = QApplication::focusWidget();
    // The focus may sit in a child of the editor, such as a combo's line edit. Climbing to the
    // viewport's direct child finds the editor widget itself.
    while (editor && editor->parentWidget() != viewport())
        editor = editor->parentWidget();
    if (!editor) return false;
    queuedByDelegate_.editor = editor;
    // Marks the delegate's coming commit and close for this editor as already done.
    queuedByDelegate_.commit = queuedByDelegate_.close = true;
    commitRefused_ = false;
    ListeGrid::commitData(editor);
    if (commitRefused_) return true;  // the field refused the text: the editor stays open
    ListeGrid::closeEditor(editor, QAbstractItemDelegate::NoHint);
    advance();
    return true;
}

void DbGrid::keyPressEvent(QKeyEvent *event) {
    // Enter reaches here from the grid and, unhandled by them, from its cell editors: each
    // Enter moves one cell, once.
    if (editable_ && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // Without an open editor, Enter only moves.
        if (!enterInEditor()) advance();
        event->accept();
        return;
    }
    ListeGrid::keyPressEvent(event);
}

}  // namespace widgets
