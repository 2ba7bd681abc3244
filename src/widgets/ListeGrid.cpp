/*
 * Turns a table view into a pick list: whole rows are selected and cells are never edited. While
 * searching_ is set, typed text moves the current row to the first match, and Enter or a double
 * click emits chosen. A click on a cell or a header clears the typed text, and the echo field
 * mirrors that text at all times.
 */
#include "widgets/ListeGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>

namespace widgets {

ListeGrid::ListeGrid(QWidget *parent) : QTableView(parent) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    connect(horizontalHeader(), &QHeaderView::sectionPressed, this, [this] { clearSearch(); });
    connect(this, &QAbstractItemView::doubleClicked, this, [this] {
        if (searching_) Q_EMIT chosen();
    });
}

void ListeGrid::setIncrementalSearch(QLineEdit *echo) {
    echo_ = echo;
    if (echo_) echo_->setReadOnly(true);
}

void ListeGrid::clearSearch() {
    search_.clear();
    if (echo_) echo_->clear();
}

// Walks the header by visual position and maps each to its model column, so a column dragged to
// the front comes first, e.g. [2, 0, 1].
QList<int> ListeGrid::visibleColumns() const {
    QList<int> out;
    const QHeaderView *h = horizontalHeader();
    for (int v = 0; v < h->count(); ++v) {
        const int c = h->logicalIndex(v);
        if (!isColumnHidden(c)) out << c;
    }
    return out;
}

void ListeGrid::keyPressEvent(QKeyEvent *event) {
    if (!searching_ || !model()) {
        QTableView::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Q_EMIT chosen();
        return;
    }
    if (echo_ && event->key() == Qt::Key_Backspace && !search_.isEmpty()) {
        search_.chop(1);
        echo_->setText(search_);
        return;
    }
    // Without an echo field, typed keys and Backspace fall through to QTableView's own handling
    // below.
    const QString t = event->text();
    // Searches the current column when it is visible, else the first visible one, scanning rows
    // from the top. For example, with "AN" typed, a "k" looks for the first row starting with
    // "ank" in any case; if none does, "AN" stays.
    if (echo_ && !t.isEmpty() && t[0].isPrint() && !(event->modifiers() & Qt::ControlModifier)) {
        const QList<int> cols = visibleColumns();
        const int cur = currentIndex().column();
        const int col = cols.contains(cur) ? cur : (cols.isEmpty() ? 0 : cols.first());
        const QString wanted = search_ + t;
        for (int r = 0; r < model()->rowCount(); ++r) {
            const QModelIndex i = model()->index(r, col);
            if (i.data(Qt::DisplayRole).toString().startsWith(wanted, Qt::CaseInsensitive)) {
                search_ = wanted;
                echo_->setText(search_);
                setCurrentIndex(i);
                scrollTo(i);
                break;
            }
        }
        return;  // a text that matches nothing is not taken
    }
    QTableView::keyPressEvent(event);
}

void ListeGrid::mousePressEvent(QMouseEvent *event) {
    clearSearch();
    QTableView::mousePressEvent(event);
}

}  // namespace widgets
