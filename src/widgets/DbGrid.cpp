#include "DbGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "DbWidgets.h"
#include "shell/Prompter.h"
#include "store/Dataset.h"
#include "store/DatasetModel.h"
#include "store/FbError.h"

namespace widgets {

DbGrid::DbGrid(store::Dataset *dataset, QWidget *parent) : ListeGrid(parent), dataset_(dataset) {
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
            [this](const QString &message) {
                if (hasFocus() || isActiveWindow()) prompter().error(message);
            });
    followDataset(dataset->currentRow());
}

void DbGrid::setColumns(const QList<QPair<QString, QString>> &fieldsAndCaptions) {
    columns_ = fieldsAndCaptions;
    applyLayout();
}

void DbGrid::setFieldDelegate(const QString &field, QAbstractItemDelegate *delegate) {
    delegate->setParent(this);
    delegates_.insert(field.toUpper(), delegate);
    applyLayout();
}

void DbGrid::applyLayout() {
    auto *m = dataset_->model();
    QHeaderView *h = horizontalHeader();
    for (int c = 0; c < m->columnCount(); ++c) {
        setItemDelegateForColumn(c, delegates_.value(dataset_->fields()[c].name));
        if (!columns_.isEmpty()) setColumnHidden(c, true);
    }
    int visual = 0;
    for (const auto &[field, caption] : columns_) {
        const int c = m->column(field);
        if (c < 0) continue;
        m->setLabel(field, caption);
        setColumnHidden(c, false);
        h->moveSection(h->visualIndex(c), visual++);
        // Wide enough for the caption and the rows fetched so far.
        setColumnWidth(c, std::max({h->fontMetrics().horizontalAdvance(caption) + 24,
                                    sizeHintForColumn(c), 80}));
    }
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
    if (syncing_) return;
    syncing_ = true;
    if (row < 0) {
        setCurrentIndex(QModelIndex());
    } else {
        const QList<int> cols = visibleColumns();
        int col = currentIndex().isValid() ? currentIndex().column() : -1;
        if (!cols.contains(col)) col = cols.isEmpty() ? 0 : cols.first();
        const QModelIndex target = model()->index(row, col);
        if (target != currentIndex()) setCurrentIndex(target);
    }
    syncing_ = false;
}

void DbGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous) {
    ListeGrid::currentChanged(current, previous);
    if (syncing_ || !current.isValid() || current.row() == dataset_->currentRow()) return;
    syncing_ = true;
    try {
        dataset_->moveTo(current.row());  // leaving an edited row posts it
    } catch (const store::FbError &e) {
        prompter().error(e.userText());
    } catch (const store::Abort &) {
    }
    syncing_ = false;
    if (dataset_->currentRow() != current.row()) followDataset(dataset_->currentRow());
}

void DbGrid::advance() {
    const QList<int> cols = visibleColumns();
    if (cols.isEmpty() || !dataset_->isActive()) return;
    const QModelIndex cur = currentIndex();
    const int pos = cur.isValid() ? cols.indexOf(cur.column()) : -1;
    if (pos >= 0 && pos + 1 < cols.size()) {
        setCurrentIndex(model()->index(cur.row(), cols[pos + 1]));
        return;
    }
    try {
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
    setCurrentIndex(model()->index(dataset_->currentRow(), cols.first()));
}

void DbGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) {
    ListeGrid::closeEditor(editor, hint);
    // Enter inside a cell editor submits it; then walk on as Enter does outside one.
    if (hint == QAbstractItemDelegate::SubmitModelCache && editable_) advance();
}

void DbGrid::keyPressEvent(QKeyEvent *event) {
    if (editable_ && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        advance();
        return;
    }
    ListeGrid::keyPressEvent(event);
}

}  // namespace widgets
