#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

#include "store/HandlerList.h"
#include "store/Statement.h"

namespace store {

class Database;
class DatasetModel;
class Transaction;
namespace detail {
struct Work;
struct RowsBefore;
void restoreRows(RowsBefore &before);
}  // namespace detail

// Thrown by a before-post or before-delete handler to stop the operation without a message
// (the handler has already told the user why).
struct Abort {};

// A table or query held in memory: a select with parameters, every row fetched on open, one
// current row shared by all views, and the browse / edit / insert states. For a dataset bound
// to a table, the insert, update, delete and refresh statements are derived from the table's
// columns present in the select; a new row takes its key from the table's generator at the
// moment it is appended.
//
// Saving: edit() and append() open a unit of work (or join the one open for statements) and
// edit() locks the row in it, so another workstation cannot change it meanwhile; post() runs the
// before-post handlers, writes the row and runs the after-post handlers in that unit, then
// commits it when the dataset opened it; cancel() rolls it back. A post or delete that fails
// leaves the database and the rows in memory as they were, and an edit stays in edit state with
// everything typed.
class Dataset : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };

    // Handlers are added with an owner and vanish with it:
    //     ds.events().beforePost.add(owner, [](store::Dataset &ds) { ... });
    struct Events {
        HandlerList<Dataset &> afterOpen, afterScroll, beforeEdit, afterInsert, beforePost,
            afterPost, afterCancel, beforeDelete, afterDelete;
        HandlerList<Dataset &, const QString &> fieldChanged;
    };

    // table: the table whose rows are edited (empty for a read-only query); generator: the
    // generator that gives ID to appended rows (empty: none).
    Dataset(Database &db, const QString &name, const QString &selectSql, const QString &table = {},
            const QString &generator = {});
    ~Dataset() override;

    const QString &name() const { return name_; }
    const QString &table() const { return table_; }
    Database &database() { return db_; }
    void setSelectSql(const QString &sql);
    const QString &selectSql() const { return selectSql_; }

    void setParam(const QString &name, const QVariant &value);
    QVariant param(const QString &name) const { return params_.value(name.toUpper()); }

    void open();
    void close();
    // Closes and opens again, keeping the current row on the same ID where it still exists.
    void reopen();
    // Re-reads the current row from the table.
    void refresh();
    bool isActive() const { return state_ != State::Inactive; }

    int rowCount() const { return static_cast<int>(rows_.size()); }
    bool isEmpty() const { return rows_.empty(); }
    int currentRow() const { return current_; }
    void moveTo(int row);
    void first() { moveTo(0); }
    void last() { moveTo(rowCount() - 1); }
    void next();
    void prior();
    bool eof() const { return eof_ || rows_.empty(); }
    bool bof() const { return bof_ || rows_.empty(); }
    // Exact comparison; with caseInsensitive / partial like Delphi's locate options.
    bool locate(const QString &field, const QVariant &value, bool caseInsensitive = false,
                bool partial = false);
    // Orders the fetched rows by a field (texts in Turkish alphabetical order, empty ones
    // first); the current row stays the same row.
    void sort(const QString &field, Qt::SortOrder order = Qt::AscendingOrder);
    // True after sort() until the next open(): the rows are not in the select's order.
    bool isSorted() const { return sorted_; }

    State state() const { return state_; }
    bool isEditing() const { return state_ == State::Edit || state_ == State::Insert; }
    void append();
    void edit();
    void post();
    void cancel();
    void remove();
    // Posts a pending edit or insert, as leaving a row does.
    void checkBrowseMode();

    // Field access on the current row (the edit buffer while editing).
    QVariant value(const QString &field) const;
    QVariant value(int column) const;
    QString text(const QString &field) const { return value(field).toString(); }
    double number(const QString &field) const { return value(field).toDouble(); }
    int integer(const QString &field) const { return value(field).toInt(); }
    bool isNull(const QString &field) const { return value(field).isNull(); }
    // Sets a field of the current row, entering edit state first when browsing, then fires
    // the field-change handlers.
    void setValue(const QString &field, const QVariant &value);
    // Value of any fetched row (the edit buffer for the current row while editing).
    QVariant valueAt(int row, int column) const;

    const std::vector<Column> &fields() const { return fields_; }
    int fieldIndex(const QString &field) const;
    bool hasField(const QString &field) const { return fieldIndex(field) >= 0; }
    // Characters a text field holds; 0 for other fields.
    int fieldSize(const QString &field) const;

    Events &events() { return events_; }
    // Whether edit() locks the row in the database (on by default for table datasets).
    void setLockOnEdit(bool on) { lockOnEdit_ = on; }
    // While disabled, views are not told about each change; enabling resets them once.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return controlsDisabled_ > 0; }

    // The one model that every view of this dataset shares.
    DatasetModel *model();

Q_SIGNALS:
    // Emitted first in post(): controls bound to fields hand over what is typed but not yet
    // written to the field.
    void aboutToPost();
    void opened();
    void closed();
    void rowChanged(int row);
    // The "about to" signals come before the rows change, the others after (as an item model
    // must announce its changes).
    void rowAboutToBeInserted(int row);
    void rowInserted(int row);
    void rowAboutToBeRemoved(int row);
    void rowRemoved(int row);
    void currentChanged(int row);
    void stateChanged();
    void aboutToReset();
    void reset();

private:
    friend void detail::restoreRows(detail::RowsBefore &before);
    using Row = QVector<QVariant>;
    void requireActive() const;
    void requireTable() const;
    void prepareWriters();
    void loadDefaults();
    void lockCurrentRow(Transaction &tr, bool takeCurrentValues);
    int requireField(const QString &field) const;
    void setState(State s);
    void setCurrent(int row);
    template <typename Signal, typename... Args>
    void notify(Signal signal, Args... args) {
        if (controlsDisabled_ == 0) Q_EMIT(this->*signal)(args...);
    }
    QVariant normalise(int column, const QVariant &value) const;
    Row readRow(const Statement &st) const;
    // Units of work: joins the one open for statements or opens the dataset's own.
    void enterWork();
    // Leaves the unit: the dataset's own is committed or rolled back.
    void leaveWork(bool commit);
    bool hasLiveWork() const;
    // Remembers the rows before a change made in a unit that someone else commits, so that its
    // rollback gives them back.
    void rememberRows();
    void eraseRow(int row);
    void replaceRows(std::vector<Row> rows, int current);

    Database &db_;
    QString name_, selectSql_, table_, generator_;
    QHash<QString, QVariant> params_;
    std::unique_ptr<Statement> insert_, update_, delete_, refresh_, generatorStmt_, lock_;
    std::shared_ptr<detail::Work> work_;  // the unit this dataset edits in
    bool ownsWork_ = false;
    std::vector<Column> fields_;
    QHash<QString, int> fieldIndex_;
    QVector<int> tableColumns_;  // dataset columns that belong to the table
    int idColumn_ = -1;
    QHash<int, QVariant> defaults_;
    bool defaultsLoaded_ = false;
    bool sorted_ = false;
    std::vector<Row> rows_;
    Row buffer_;
    int current_ = -1;
    bool eof_ = false, bof_ = false;
    State state_ = State::Inactive;
    Events events_;
    int controlsDisabled_ = 0;
    bool lockOnEdit_ = true;
    DatasetModel *model_ = nullptr;
};

}  // namespace store
