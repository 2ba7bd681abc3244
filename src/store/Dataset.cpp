/*
 * Keeps the rows of a select in memory with a current row and an edit buffer, and writes changes
 * back to the one table named by table_ through generated INSERT, UPDATE, DELETE and SELECT
 * statements keyed on its ID column. open() reads every row before changing anything; fields_ and
 * tableColumns_ then decide which selected columns are written. edit(), append() and setValue()
 * fill buffer_, and post() writes it inside a unit of work: either the dataset's own, committed at
 * once, or the command's unit open in Database, which commits it later. When a command's unit is
 * open, rememberRows() records the rows before each change so that restoreRows() can put them back
 * if that unit rolls back. Views follow each change through notify() calls in a fixed order: an
 * about-to signal, the change, then the signal that it is done.
 */
#include "store/Dataset.h"

#include "store/Cp1254.h"

#include <QCollator>
#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <optional>

#include "store/Database.h"
#include "store/DatasetModel.h"
#include "store/FbError.h"
#include "store/Work.h"

namespace store {

namespace {

// Doubles each embedded double quote and wraps the result in quotes, so a"b becomes "a""b"; a
// quoted name is matched case-sensitively by the server.
QString quoted(const QString &identifier) {
    QString s = identifier;
    s.replace(u'"', QStringLiteral("\"\""));
    return u'"' + s + u'"';
}

// The error raised when no row with the current ID is left in the table.
FbError deletedElsewhere() {
    return FbError(QStringLiteral("Bu kayıt başka bir kullanıcı tarafından silinmiş..!"));
}

}  // namespace

namespace detail {

// Runs for each dataset recorded in a unit that is being rolled back; a dataset that no longer
// exists or has been closed is skipped.
void restoreRows(RowsBefore &before) {
    Dataset *ds = before.dataset.data();
    if (!ds || !ds->isActive()) return;
    // Back to what it was before the unit, an edit with everything typed included; the unit's
    // row lock is gone with it, and the next post takes the lock again.
    ds->buffer_ = std::move(before.buffer);
    ds->state_ = static_cast<Dataset::State>(before.state);
    // replaceRows clamps the remembered current row and signals a full reset, so views redraw from
    // the restored rows.
    ds->replaceRows(std::move(before.rows), before.current);
    ds->notify(&Dataset::stateChanged);
}

}  // namespace detail

// The table name is kept in upper case because it is quoted in the generated SQL, and a quoted
// name must match the stored name exactly.
Dataset::Dataset(Database &db, const QString &name, const QString &selectSql, const QString &table,
                 const QString &generator)
    : db_(db),
      name_(name),
      selectSql_(selectSql),
      table_(table.toUpper()),
      generator_(generator) {
    setObjectName(name);
}

// Only a unit that this dataset began and that is still open is rolled back; a command's unit is
// left to its owner. Errors are swallowed so that the destructor never throws.
Dataset::~Dataset() {
    // An edit never posted is not saved.
    if (work_ && ownsWork_ && !work_->ended && db_.isAttached()) {
        try {
            db_.rollbackWork(*work_);
        } catch (const FbError &) {
        }
    }
}

void Dataset::setSelectSql(const QString &sql) {
    // Closing first keeps the loaded rows and fields from belonging to a different query than
    // selectSql_.
    if (isActive()) close();
    selectSql_ = sql;
}

void Dataset::setParam(const QString &name, const QVariant &value) {
    // Stored under the upper-case name. open() looks up each parameter name of the statement here,
    // and a name that is missing passes an invalid QVariant.
    params_.insert(name.toUpper(), value);
}

void Dataset::requireActive() const {
    if (state_ == State::Inactive)
        throw FbError(QStringLiteral("%1: veri kümesi açık değil.").arg(name_));
}

void Dataset::requireTable() const {
    if (table_.isEmpty()) throw FbError(QStringLiteral("%1: salt okunur sorgu.").arg(name_));
}

int Dataset::fieldIndex(const QString &field) const {
    // The name is upper-cased before lookup; -1 means that no such column was selected.
    return fieldIndex_.value(field.toUpper(), -1);
}

int Dataset::requireField(const QString &field) const {
    const int i = fieldIndex(field);
    if (i < 0) throw FbError(QStringLiteral("%1: '%2' alanı bulunamadı.").arg(name_, field));
    return i;
}

int Dataset::fieldSize(const QString &field) const {
    const int i = fieldIndex(field);
    if (i < 0) return 0;
    const Column &c = fields_[i];
    // Only text columns report a length; every other type, and an unknown field, gives 0.
    return (c.type == FieldType::Text || c.type == FieldType::FixedText) ? c.length : 0;
}

void Dataset::setState(State s) {
    // No signal is sent when the state does not change.
    if (state_ == s) return;
    state_ = s;
    notify(&Dataset::stateChanged);
}

void Dataset::setCurrent(int row) {
    current_ = row;
    notify(&Dataset::currentChanged, current_);
}

Dataset::Row Dataset::readRow(const Statement &st) const {
    Row r(st.columnCount());
    for (int i = 0; i < r.size(); ++i)
        r[i] = st.value(i);
    return r;
}

// ---------------------------------------------------------------------------------------------
// Units of work

bool Dataset::hasLiveWork() const {
    // A unit that someone else has committed or rolled back is marked ended and no longer counts.
    return work_ && !work_->ended;
}

void Dataset::enterWork() {
    // Keeps a unit that is still live. Otherwise it joins the innermost unit open for statements,
    // without owning it, so the command commits it; if none is open, it begins a unit of its own.
    if (hasLiveWork()) return;
    work_.reset();
    ownsWork_ = false;
    if (db_.inUnitOfWork()) {
        work_ = db_.ambient_.back();
    } else {
        work_ = db_.beginWork();
        ownsWork_ = true;
    }
}

void Dataset::leaveWork(bool commit) {
    if (!work_) return;
    // The reference is dropped before anything else, so the dataset holds no unit even when the
    // commit or rollback below throws.
    const std::shared_ptr<detail::Work> work = std::move(work_);
    work_.reset();
    const bool owned = ownsWork_;
    ownsWork_ = false;
    // A joined unit, or one that has already ended, is only let go, never ended from here.
    if (!owned || work->ended) return;
    if (commit) {
        db_.commitWork(*work);
    } else {
        db_.rollbackWork(*work);
    }
}

void Dataset::rememberRows() {
    detail::Work *w = db_.ambientWork();
    if (!w || w->ended) return;
    // In its own unit, post and cancel restore the dataset directly. Checking remembers() keeps
    // only the first snapshot, which is the state before the unit's earliest change.
    if (ownsWork_ && w == work_.get()) return;  // its own unit: the dataset restores itself
    if (w->remembers(this)) return;
    w->changed.push_back(detail::RowsBefore{this, rows_, current_, int(state_), buffer_});
}

void Dataset::replaceRows(std::vector<Row> rows, int current) {
    notify(&Dataset::aboutToReset);
    rows_ = std::move(rows);
    // Current is clamped into range: with 5 rows and current 7 it becomes 4, and with no rows it
    // becomes -1.
    current_ = rows_.empty() ? -1 : std::clamp(current, 0, rowCount() - 1);
    notify(&Dataset::reset);
    notify(&Dataset::currentChanged, current_);
}

void Dataset::eraseRow(int row) {
    notify(&Dataset::rowAboutToBeRemoved, row);
    rows_.erase(rows_.begin() + row);
    notify(&Dataset::rowRemoved, row);
    // The same index stays current if it still exists, else the new last row: erasing row 4 of 5
    // leaves 4 rows with row 3 current.
    setCurrent(rows_.empty() ? -1 : std::min(row, rowCount() - 1));
}

// ---------------------------------------------------------------------------------------------
// Opening

void Dataset::open() {
    if (isActive()) close();
    // Everything is read before anything changes: a failing select leaves the dataset closed.
    std::vector<Column> fields;
    std::vector<Row> rows;
    {
        // The statement lives in its own scope, so its cursor closes, and the read transaction can
        // end, before any view is told of the new rows.
        Statement select(db_, selectSql_);
        for (const QString &p : select.paramNames())
            select.setParam(p, params_.value(p));
        select.open();
        fields = select.columns();
        while (select.next())
            rows.push_back(readRow(select));
    }
    rememberRows();
    notify(&Dataset::aboutToReset);
    fields_ = std::move(fields);
    fieldIndex_.clear();
    tableColumns_.clear();
    idColumn_ = -1;
    // For a repeated column name, the first column wins in fieldIndex_. Only columns whose
    // relation is table_ and that have a source field are written back, and the one called ID
    // becomes the key.
    for (int i = 0; i < static_cast<int>(fields_.size()); ++i) {
        const Column &c = fields_[i];
        if (!fieldIndex_.contains(c.name)) fieldIndex_.insert(c.name, i);
        if (!table_.isEmpty() && c.relation.compare(table_, Qt::CaseInsensitive) == 0 &&
            !c.field.isEmpty()) {
            tableColumns_.append(i);
            if (c.field == u"ID") idColumn_ = i;
        }
    }
    rows_ = std::move(rows);
    sorted_ = false;
    buffer_.clear();
    state_ = State::Browse;
    current_ = rows_.empty() ? -1 : 0;
    // The new rows replace everything at once, and views get reset, state and current signals
    // before the open and scroll handlers run.
    eof_ = bof_ = false;
    notify(&Dataset::reset);
    notify(&Dataset::stateChanged);
    notify(&Dataset::currentChanged, current_);
    Q_EMIT opened();
    events_.afterOpen.fire(*this);
    events_.afterScroll.fire(*this);
}

void Dataset::close() {
    if (!isActive()) return;
    // Rolls back an own unit holding an unposted edit; the line after drops a joined unit without
    // ending it.
    if (isEditing()) leaveWork(false);  // an edit that was not posted is dropped
    work_.reset();
    ownsWork_ = false;
    rememberRows();
    notify(&Dataset::aboutToReset);
    rows_.clear();
    buffer_.clear();
    // Every generated statement is built from the old columns, so all of them are dropped and
    // rebuilt lazily after the next open; defaults are reloaded on the next append.
    insert_.reset();
    update_.reset();
    delete_.reset();
    refresh_.reset();
    generatorStmt_.reset();
    lock_.reset();
    defaults_.clear();
    defaultsLoaded_ = false;
    current_ = -1;
    state_ = State::Inactive;
    notify(&Dataset::reset);
    notify(&Dataset::stateChanged);
    Q_EMIT closed();
}

void Dataset::reopen() {
    QVariant id;
    // The position is carried across the reopen by ID. When the key is missing, or that row is
    // gone, the first row stays current.
    if (isActive() && idColumn_ >= 0 && current_ >= 0) id = rows_[current_][idColumn_];
    open();
    if (id.isValid() && !id.isNull()) locate(QStringLiteral("ID"), id);
}

void Dataset::prepareWriters() {
    // insert_ doubles as the flag that the writers have been built, so they are built once per
    // open.
    if (insert_) return;
    requireTable();
    if (tableColumns_.isEmpty())
        throw FbError(QStringLiteral("%1: seçimde %2 tablosunun alanı yok.").arg(name_, table_));
    // Parameter order follows tableColumns_. For columns ID, NAME this gives INSERT INTO "T"
    // ("ID","NAME") VALUES (?,?) and UPDATE "T" SET "NAME" = ? WHERE ID = ?, with the ID bound
    // last. The refresh select returns the columns in the same order, so its value(k) belongs to
    // tableColumns_[k].
    QStringList cols, marks, sets;
    for (int i : tableColumns_) {
        cols << quoted(fields_[i].field);
        marks << QStringLiteral("?");
        if (i != idColumn_) sets << quoted(fields_[i].field) + QStringLiteral(" = ?");
    }
    insert_ = std::make_unique<Statement>(
        db_, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                 .arg(quoted(table_), cols.join(u','), marks.join(u',')));
    // Without a key, update_, delete_ and refresh_ stay null. post, remove and refresh check this
    // and refuse to act, or do nothing in refresh's case.
    if (idColumn_ < 0) return;  // rows without a key can only be added
    update_ = std::make_unique<Statement>(
        db_, QStringLiteral("UPDATE %1 SET %2 WHERE ID = ?").arg(quoted(table_), sets.join(u',')));
    delete_ = std::make_unique<Statement>(
        db_, QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(quoted(table_)));
    refresh_ = std::make_unique<Statement>(
        db_, QStringLiteral("SELECT %1 FROM %2 WHERE ID = ?").arg(cols.join(u','), quoted(table_)));
}

void Dataset::loadDefaults() {
    // The flag is set before the query runs, so a query that fails is not retried until close()
    // clears the flag.
    if (defaultsLoaded_) return;
    defaultsLoaded_ = true;
    if (table_.isEmpty()) return;
    // A row is inserted with every column named, so the table's declared defaults would never
    // apply on their own: new rows start with them instead.
    Statement st(db_, QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME), "
                                     "COALESCE(RF.RDB$DEFAULT_SOURCE, F.RDB$DEFAULT_SOURCE) "
                                     "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F "
                                     "ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                     "WHERE RF.RDB$RELATION_NAME = ?"));
    st.setParam(0, table_);
    st.open();
    // Only a plain numeric literal or a single-quoted string is taken as a default; expressions
    // and other forms are skipped. DEFAULT 'A''B' gives A'B, and DEFAULT -1.5 gives the text -1.5,
    // converted to the column type.
    static const QRegularExpression number(
        QStringLiteral(R"(^\s*DEFAULT\s+(-?[0-9]+(\.[0-9]+)?)\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression text(QStringLiteral(R"(^\s*DEFAULT\s+'((?:[^']|'')*)'\s*$)"),
                                         QRegularExpression::CaseInsensitiveOption);
    while (st.next()) {
        const QString source = st.value(1).toString();
        if (source.isEmpty()) continue;
        for (int i : tableColumns_) {
            // Compares against the trimmed system name, because the system tables pad names with
            // blanks.
            if (fields_[i].field != st.value(0).toString()) continue;
            if (auto m = number.match(source); m.hasMatch()) {
                defaults_.insert(i, normalise(i, m.captured(1)));
            } else if (auto t = text.match(source); t.hasMatch()) {
                defaults_.insert(i, normalise(i, t.captured(1).replace(QStringLiteral("''"),
                                                                       QStringLiteral("'"))));
            }
        }
    }
}

QVariant Dataset::normalise(int column, const QVariant &value) const {
    const Column &c = fields_[column];
    // Byte arrays and null values skip the text checks.
    if ((c.type == FieldType::Text || c.type == FieldType::FixedText) && value.isValid() &&
        !value.isNull() && value.typeId() != QMetaType::QByteArray) {
        // Refused here, naming the field, rather than cut or turned into '?' when written.
        const QString text = value.toString();
        requireCp1254(text, QStringLiteral("%1 alanındaki metinde").arg(c.name));
        // The length check counts characters: a column of length 10 refuses a 12-character value.
        // A length of 0 and charset 1 turn the check off.
        if (c.length > 0 && text.size() > c.length && c.charset != 1)
            throw FbError(QStringLiteral("%1 alanına en çok %2 karakter yazılabilir; yazılan "
                                         "değer %3 karakter..!")
                              .arg(c.name)
                              .arg(c.length)
                              .arg(text.size()));
    }
    // Every value is converted to the column's type and scale before it reaches a row or the
    // buffer.
    return convertValue(value, c.type, c.scale, QStringLiteral("%1 alanına").arg(c.name));
}

void Dataset::checkBrowseMode() {
    // An edit that is pending is posted first; if the post fails, the error propagates and the
    // move, sort or append does not happen.
    if (isEditing()) post();
}

// ---------------------------------------------------------------------------------------------
// Editing

void Dataset::append() {
    requireActive();
    requireTable();
    checkBrowseMode();
    prepareWriters();
    loadDefaults();
    // The unit is entered before the generator runs, so GEN_ID is evaluated in the same
    // transaction that will insert the row.
    enterWork();
    Row row(static_cast<int>(fields_.size()));
    for (auto it = defaults_.cbegin(); it != defaults_.cend(); ++it)
        row[it.key()] = it.value();
    if (!generator_.isEmpty() && idColumn_ >= 0) {
        try {
            if (!generatorStmt_)
                generatorStmt_ = std::make_unique<Statement>(
                    db_, QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE")
                             .arg(quoted(generator_)));
            generatorStmt_->open(work_->tx);
            generatorStmt_->next();
            row[idColumn_] = normalise(idColumn_, generatorStmt_->value(0));
            generatorStmt_->close();
        } catch (...) {
            // On failure an owned unit is rolled back and no row is added.
            leaveWork(false);
            throw;
        }
    }
    rememberRows();
    const int r = rowCount();
    notify(&Dataset::rowAboutToBeInserted, r);
    rows_.push_back(row);
    buffer_ = row;
    eof_ = bof_ = false;
    // The new row is current before views hear of it: the edit buffer belongs to it.
    current_ = r;
    state_ = State::Insert;
    notify(&Dataset::rowInserted, r);
    notify(&Dataset::currentChanged, current_);
    notify(&Dataset::stateChanged);
    events_.afterInsert.fire(*this);
}

void Dataset::edit() {
    requireActive();
    if (isEditing()) return;
    // Editing an empty dataset starts an insert instead.
    if (rows_.empty()) {
        append();
        return;
    }
    requireTable();
    events_.beforeEdit.fire(*this);
    prepareWriters();
    // With lockOnEdit_, the row is locked now and re-read from the database. Without it, edit()
    // only copies the row into the buffer, and the unit is opened at post time.
    if (lockOnEdit_ && idColumn_ >= 0) {
        enterWork();
        try {
            lockCurrentRow(work_->tx, true);
        } catch (...) {
            leaveWork(false);
            throw;
        }
    }
    buffer_ = rows_[current_];
    setState(State::Edit);
}

void Dataset::lockCurrentRow(Transaction &tr, bool takeCurrentValues) {
    // The lock statement is built once and selects the table columns in tableColumns_ order, so
    // value(k) maps to tableColumns_[k]. It requires a current row and a key column.
    if (!lock_) {
        QStringList cols;
        for (int i : tableColumns_)
            cols << quoted(fields_[i].field);
        lock_ = std::make_unique<Statement>(
            db_, QStringLiteral("SELECT %1 FROM %2 WHERE ID = ? WITH LOCK")
                     .arg(cols.join(u','), quoted(table_)));
    }
    lock_->setParam(0, rows_[current_][idColumn_]);
    lock_->open(tr);
    const bool found = lock_->next();
    if (found && takeCurrentValues) {
        // Edit what the database holds now, not what was fetched earlier.
        rememberRows();
        for (int k = 0; k < tableColumns_.size(); ++k)
            rows_[current_][tableColumns_[k]] = lock_->value(k);
    }
    lock_->close();
    if (found) {
        if (takeCurrentValues) notify(&Dataset::rowChanged, current_);
        return;
    }
    // A row that has vanished is removed locally only when the database values are being taken;
    // either way, the deleted error is thrown.
    if (takeCurrentValues) {
        rememberRows();
        eraseRow(current_);
    }
    throw deletedElsewhere();
}

void Dataset::post() {
    requireActive();
    if (!isEditing()) return;
    Q_EMIT aboutToPost();
    // Checked again because aboutToPost receivers may already have posted or cancelled.
    if (!isEditing()) return;
    prepareWriters();
    if (state_ == State::Edit && !update_)
        throw FbError(QStringLiteral("%1: anahtarsız kayıt güncellenemez.").arg(name_));

    // The unit: a command's unit when one is open for statements now, else the dataset's own.
    detail::Work *command = db_.inUnitOfWork() ? db_.ambientWork() : nullptr;
    // An own unit begun at edit time is rolled back, which releases its lock, so that the write
    // happens in the command's unit and commits or rolls back with it.
    if (command && hasLiveWork() && work_.get() != command && ownsWork_) {
        // Edited before the command began: the row's lock moves into the command's unit.
        leaveWork(false);
    }
    if (!hasLiveWork()) {
        enterWork();
        // A unit begun here locks the row again without taking the database values, so what was
        // typed is kept. It still fails if another transaction holds the lock or the row is gone.
        if (state_ == State::Edit && lockOnEdit_ && idColumn_ >= 0) {
            try {
                lockCurrentRow(work_->tx, false);
            } catch (...) {
                leaveWork(false);
                throw;
            }
        }
    }
    const std::shared_ptr<detail::Work> work = work_;
    const bool own = ownsWork_;
    // With post handlers, all rows are copied and a savepoint is taken, because handlers may
    // change other rows and run statements in the unit. Without handlers, only the current row can
    // change.
    const bool handlers = !events_.beforePost.isEmpty() || !events_.afterPost.isEmpty();

    // What a failure gives back: the rows, the state and everything typed.
    const State state = state_;
    const Row typed = buffer_;
    const int row = current_;
    std::vector<Row> allRows;
    Row oneRow;
    if (handlers) {
        allRows = rows_;
    } else {
        oneRow = rows_[current_];
    }
    auto restoreSelf = [&] {
        buffer_ = typed;
        state_ = state;
        if (handlers) {
            replaceRows(allRows, row);
        } else {
            if (row < rowCount()) rows_[row] = oneRow;
            if (current_ != row) setCurrent(row);
            notify(&Dataset::rowChanged, row);
        }
        notify(&Dataset::stateChanged);
    };
    if (!own) rememberRows();
    {
        // While the scope lives, the unit is ambient, so statements run by handlers, even reads,
        // go into it.
        detail::AmbientScope scope(db_, work);
        std::optional<detail::Savepoint> savepoint;
        if (handlers) savepoint.emplace(*work);
        try {
            events_.beforePost.fire(*this);
            if (state_ == State::Insert) {
                int p = 0;
                for (int i : tableColumns_)
                    insert_->setParam(p++, buffer_[i]);
                insert_->execute(work->tx);
            } else if (state_ == State::Edit) {
                int p = 0;
                for (int i : tableColumns_)
                    if (i != idColumn_) update_->setParam(p++, buffer_[i]);
                update_->setParam(p, rows_[current_][idColumn_]);
                update_->execute(work->tx);
                // With lockOnEdit_, the lock step has already proved that the row exists; without
                // it, zero updated rows is the only sign that the row was deleted.
                if (!lockOnEdit_ && update_->affectedRows() == 0) throw deletedElsewhere();
            }
            rows_[current_] = buffer_;
            buffer_.clear();
            setState(State::Browse);
            notify(&Dataset::rowChanged, current_);
            events_.afterPost.fire(*this);
            if (savepoint) savepoint->release();
        } catch (...) {
            if (savepoint) {
                try {
                    savepoint->rollback();
                } catch (const FbError &) {
                }
            }
            restoreSelf();
            throw;
        }
    }
    // commitWork rolls the unit back itself on failure, so only the dataset's own state has to be
    // restored here.
    if (own) {
        try {
            leaveWork(true);  // a hard commit: durable at once, and the row is free again
        } catch (...) {
            restoreSelf();
            throw;
        }
    } else {
        work_.reset();  // the command's unit commits it
        ownsWork_ = false;
    }
}

void Dataset::cancel() {
    if (!isEditing()) return;
    // Cancelling an insert removes the appended row; cancelling an edit only drops the buffer.
    if (state_ == State::Insert) {
        buffer_.clear();
        state_ = State::Browse;
        eraseRow(current_);
        notify(&Dataset::stateChanged);
    } else {
        buffer_.clear();
        setState(State::Browse);
        notify(&Dataset::rowChanged, current_);
    }
    // Rollback errors are ignored because the dataset is already back in browse state.
    try {
        leaveWork(false);
    } catch (const FbError &) {
    }
    events_.afterCancel.fire(*this);
}

void Dataset::remove() {
    requireActive();
    // Deleting a row that was never posted means dropping it.
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    if (rows_.empty()) throw FbError(QStringLiteral("%1: silinecek kayıt yok.").arg(name_));
    requireTable();
    // A pending edit is dropped so that the row deleted is the stored one.
    if (state_ == State::Edit) cancel();
    prepareWriters();
    if (!delete_) throw FbError(QStringLiteral("%1: anahtarsız kayıt silinemez.").arg(name_));

    const bool own = !db_.inUnitOfWork();
    const std::shared_ptr<detail::Work> work = own ? db_.beginWork() : db_.ambient_.back();
    // afterScroll counts as a handler because eraseRow() moves the current row and afterScroll
    // then fires.
    const bool handlers = !events_.beforeDelete.isEmpty() || !events_.afterDelete.isEmpty() ||
                          !events_.afterScroll.isEmpty();
    const int row = current_;
    std::vector<Row> allRows;
    Row oneRow;
    if (handlers) {
        allRows = rows_;
    } else {
        oneRow = rows_[row];
    }
    bool erased = false;
    // Without handlers, only a row that was actually erased is put back, at its old index, and
    // made current again.
    auto restoreSelf = [&] {
        if (handlers) {
            replaceRows(allRows, row);
        } else if (erased) {
            notify(&Dataset::rowAboutToBeInserted, row);
            rows_.insert(rows_.begin() + row, oneRow);
            notify(&Dataset::rowInserted, row);
            setCurrent(row);
        }
    };
    if (!own) rememberRows();
    {
        detail::AmbientScope scope(db_, work);
        std::optional<detail::Savepoint> savepoint;
        // A savepoint is taken only inside a command's unit; an own unit is rolled back whole on
        // failure.
        if (handlers && !own) savepoint.emplace(*work);
        try {
            events_.beforeDelete.fire(*this);
            delete_->setParam(0, rows_[current_][idColumn_]);
            delete_->execute(work->tx);
            eraseRow(current_);
            erased = true;
            events_.afterDelete.fire(*this);
            events_.afterScroll.fire(*this);
            if (savepoint) savepoint->release();
        } catch (...) {
            if (savepoint) {
                try {
                    savepoint->rollback();
                } catch (const FbError &) {
                }
            }
            restoreSelf();
            if (own) db_.rollbackWork(*work);
            throw;
        }
    }
    if (own) {
        try {
            db_.commitWork(*work);
        } catch (...) {
            restoreSelf();
            throw;
        }
    }
}

void Dataset::refresh() {
    requireActive();
    checkBrowseMode();
    // There is nothing to do with no current row, or with no key column.
    if (current_ < 0) return;
    prepareWriters();
    if (!refresh_) return;
    refresh_->setParam(0, rows_[current_][idColumn_]);
    // Without a transaction argument, it runs in whatever transaction statements run in now.
    refresh_->open();
    if (refresh_->next()) {
        rememberRows();
        for (int k = 0; k < tableColumns_.size(); ++k)
            rows_[current_][tableColumns_[k]] = refresh_->value(k);
        refresh_->close();
        notify(&Dataset::rowChanged, current_);
    } else {  // deleted meanwhile by another workstation
        rememberRows();
        eraseRow(current_);
    }
}

// ---------------------------------------------------------------------------------------------
// Moving

void Dataset::moveTo(int row) {
    requireActive();
    if (rows_.empty()) return;
    // Out-of-range targets are clamped: -3 on 10 rows gives row 0. Moving to the row that is
    // already current only clears the eof and bof flags, with no post and no scroll event.
    row = std::clamp(row, 0, rowCount() - 1);
    eof_ = bof_ = false;
    if (row == current_) return;
    checkBrowseMode();
    setCurrent(row);
    events_.afterScroll.fire(*this);
}

void Dataset::next() {
    requireActive();
    // Past the last row, nothing moves: any edit is posted and eof is set. An empty dataset
    // (current -1) takes this path too.
    if (current_ >= rowCount() - 1) {
        checkBrowseMode();
        eof_ = true;
        return;
    }
    moveTo(current_ + 1);
}

void Dataset::prior() {
    requireActive();
    // The same as next at the other end: on the first row, or with no rows, bof is set.
    if (current_ <= 0) {
        checkBrowseMode();
        bof_ = true;
        return;
    }
    moveTo(current_ - 1);
}

bool Dataset::locate(const QString &field, const QVariant &value, bool caseInsensitive,
                     bool partial) {
    requireActive();
    const int col = requireField(field);
    const bool numeric = fields_[col].isNumeric();
    const Qt::CaseSensitivity cs = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const QString wanted = value.toString();
    // Scans from the top and stops at the first match. A null or invalid value matches only nulls.
    // Numbers compare as doubles, and partial compares a prefix, so "AN" matches "ANKARA". No
    // match leaves the position unchanged.
    for (int r = 0; r < rowCount(); ++r) {
        const QVariant &v = valueAt(r, col);
        bool match;
        if (value.isNull() || !value.isValid()) {
            match = v.isNull();
        } else if (v.isNull()) {
            match = false;
        } else if (numeric) {
            match = v.toDouble() == value.toDouble();
        } else if (partial) {
            match = v.toString().startsWith(wanted, cs);
        } else {
            match = v.toString().compare(wanted, cs) == 0;
        }
        if (match) {
            moveTo(r);
            return true;
        }
    }
    return false;
}

void Dataset::sort(const QString &field, Qt::SortOrder order) {
    requireActive();
    checkBrowseMode();
    const int col = requireField(field);
    // Dates compare as dates and other numeric fields as doubles; text uses Turkish collation.
    const bool numeric = fields_[col].isNumeric() || fields_[col].isDate();
    QCollator collator{QLocale(QLocale::Turkish, QLocale::Turkey)};
    const Row *currentRow = current_ >= 0 ? &rows_[current_] : nullptr;
    // A copy is kept because the pointer only marks that a row existed; the row it points at
    // changes during sorting.
    const Row keep = currentRow ? *currentRow : Row();
    auto less = [&](const Row &a, const Row &b) {
        const QVariant &x = a[col], &y = b[col];
        // Ascending order puts nulls first; descending reverses the arguments, so nulls go last.
        if (x.isNull() || y.isNull()) return x.isNull() && !y.isNull();
        if (numeric) {
            if (fields_[col].isDate()) return x.toDate() < y.toDate();
            return x.toDouble() < y.toDouble();
        }
        return collator.compare(x.toString(), y.toString()) < 0;
    };
    rememberRows();
    notify(&Dataset::aboutToReset);
    sorted_ = true;
    if (order == Qt::AscendingOrder) {
        // A stable sort keeps rows with equal keys in their previous order.
        std::stable_sort(rows_.begin(), rows_.end(), less);
    } else {
        std::stable_sort(rows_.begin(), rows_.end(),
                         [&](const Row &a, const Row &b) { return less(b, a); });
    }
    if (currentRow) {
        // The old current row is found again by equal contents; if there are duplicates, the first
        // equal row becomes current.
        for (int r = 0; r < rowCount(); ++r)
            if (rows_[r] == keep) {
                current_ = r;
                break;
            }
    }
    notify(&Dataset::reset);
    notify(&Dataset::currentChanged, current_);
}

QVariant Dataset::valueAt(int row, int column) const {
    // While editing, the current row is read from the buffer, so views show what has been typed; a
    // row out of range gives an invalid QVariant.
    if (row == current_ && isEditing()) return buffer_.value(column);
    if (row < 0 || row >= rowCount()) return QVariant();
    return rows_[row].value(column);
}

QVariant Dataset::value(int column) const {
    requireActive();
    return valueAt(current_, column);
}

QVariant Dataset::value(const QString &field) const {
    return value(requireField(field));
}

void Dataset::setValue(const QString &field, const QVariant &v) {
    requireActive();
    const int col = requireField(field);
    // A value that does not fit is refused before anything changes.
    const QVariant value = normalise(col, v);
    if (!isEditing()) edit();
    buffer_[col] = value;
    notify(&Dataset::rowChanged, current_);
    events_.fieldChanged.fire(*this, fields_[col].name);
}

void Dataset::disableControls() {
    // Views see the rows change as one reset, announced now and finished on enabling.
    if (controlsDisabled_++ == 0) Q_EMIT aboutToReset();
}

void Dataset::enableControls() {
    // An extra enable is ignored; only the last one finishes the reset and resends the state and
    // current row.
    if (controlsDisabled_ == 0 || --controlsDisabled_ > 0) return;
    Q_EMIT reset();
    Q_EMIT stateChanged();
    Q_EMIT currentChanged(current_);
}

DatasetModel *Dataset::model() {
    // Created on the first call, with this dataset as its argument, and reused afterwards.
    if (!model_) model_ = new DatasetModel(this);
    return model_;
}

}  // namespace store
