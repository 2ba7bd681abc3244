#include "Dataset.h"

#include <firebird/Interface.h>

#include <QCollator>
#include <QDate>
#include <QLocale>
#include <QRegularExpression>

#include "Database.h"
#include "DatasetModel.h"
#include "FbError.h"

namespace store {

namespace {

QString quoted(const QString &identifier) {
    QString s = identifier;
    s.replace(u'"', QStringLiteral("\"\""));
    return u'"' + s + u'"';
}

bool isIntegerType(unsigned t) {
    return t == SQL_SHORT || t == SQL_LONG || t == SQL_INT64;
}

}  // namespace

Dataset::Dataset(Database &db, const QString &name, const QString &selectSql, const QString &table,
                 const QString &generator)
    : db_(db), name_(name), selectSql_(selectSql), table_(table.toUpper()), generator_(generator) {
    setObjectName(name);
}

Dataset::~Dataset() = default;

void Dataset::setSelectSql(const QString &sql) {
    if (isActive()) close();
    selectSql_ = sql;
}

void Dataset::setParam(const QString &name, const QVariant &value) {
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
    return (c.type == SQL_VARYING || c.type == SQL_TEXT) ? c.length : 0;
}

void Dataset::fire(const std::vector<Events::Handler> &handlers) {
    for (const auto &h : handlers)
        h(*this);
}

void Dataset::setState(State s) {
    if (state_ == s) return;
    state_ = s;
    notify(&Dataset::stateChanged);
}

void Dataset::setCurrent(int row) {
    current_ = row;
    notify(&Dataset::currentChanged, current_);
}

Dataset::Row Dataset::readRow(const Statement &st) const {
    Row r(static_cast<int>(fields_.size()));
    for (int i = 0; i < r.size(); ++i)
        r[i] = st.value(i);
    return r;
}

void Dataset::open() {
    if (isActive()) close();
    select_ = std::make_unique<Statement>(db_, selectSql_);
    for (const QString &p : select_->paramNames())
        select_->setParam(p, params_.value(p));
    select_->open();
    fields_ = select_->columns();
    fieldIndex_.clear();
    tableColumns_.clear();
    idColumn_ = -1;
    for (int i = 0; i < static_cast<int>(fields_.size()); ++i) {
        const Column &c = fields_[i];
        if (!fieldIndex_.contains(c.name)) fieldIndex_.insert(c.name, i);
        if (!table_.isEmpty() && c.relation.compare(table_, Qt::CaseInsensitive) == 0 &&
            !c.field.isEmpty()) {
            tableColumns_.append(i);
            if (c.field == u"ID") idColumn_ = i;
        }
    }
    rows_.clear();
    while (select_->next())
        rows_.push_back(readRow(*select_));
    select_.reset();
    buffer_.clear();
    state_ = State::Browse;
    current_ = rows_.empty() ? -1 : 0;
    eof_ = bof_ = false;
    notify(&Dataset::reset);
    notify(&Dataset::stateChanged);
    notify(&Dataset::currentChanged, current_);
    Q_EMIT opened();
    fire(events_.afterOpen);
    fire(events_.afterScroll);
}

void Dataset::close() {
    if (!isActive()) return;
    rows_.clear();
    buffer_.clear();
    insert_.reset();
    update_.reset();
    delete_.reset();
    refresh_.reset();
    generatorStmt_.reset();
    lock_.reset();
    releaseEditLock();
    current_ = -1;
    state_ = State::Inactive;
    notify(&Dataset::reset);
    notify(&Dataset::stateChanged);
    Q_EMIT closed();
}

void Dataset::reopen() {
    QVariant id;
    if (isActive() && idColumn_ >= 0 && current_ >= 0) id = rows_[current_][idColumn_];
    open();
    if (id.isValid() && !id.isNull()) locate(QStringLiteral("ID"), id);
}

void Dataset::prepareWriters() {
    if (insert_) return;
    requireTable();
    if (tableColumns_.isEmpty())
        throw FbError(QStringLiteral("%1: seçimde %2 tablosunun alanı yok.").arg(name_, table_));
    QStringList cols, marks, sets;
    for (int i : tableColumns_) {
        cols << quoted(fields_[i].field);
        marks << QStringLiteral("?");
        if (i != idColumn_) sets << quoted(fields_[i].field) + QStringLiteral(" = ?");
    }
    insert_ = std::make_unique<Statement>(
        db_, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                 .arg(quoted(table_), cols.join(u','), marks.join(u',')));
    if (idColumn_ < 0) return;  // rows without a key can only be added
    update_ = std::make_unique<Statement>(
        db_, QStringLiteral("UPDATE %1 SET %2 WHERE ID = ?").arg(quoted(table_), sets.join(u',')));
    delete_ = std::make_unique<Statement>(
        db_, QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(quoted(table_)));
    refresh_ = std::make_unique<Statement>(
        db_, QStringLiteral("SELECT %1 FROM %2 WHERE ID = ?").arg(cols.join(u','), quoted(table_)));
}

void Dataset::loadDefaults() {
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
    static const QRegularExpression number(
        QStringLiteral(R"(^\s*DEFAULT\s+(-?[0-9]+(\.[0-9]+)?)\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression text(QStringLiteral(R"(^\s*DEFAULT\s+'((?:[^']|'')*)'\s*$)"),
                                         QRegularExpression::CaseInsensitiveOption);
    while (st.next()) {
        const QString source = st.value(1).toString();
        if (source.isEmpty()) continue;
        for (int i : tableColumns_) {
            if (fields_[i].field != st.value(0).toString()) continue;
            if (auto m = number.match(source); m.hasMatch()) {
                defaults_.insert(i, normalise(i, m.captured(1).toDouble()));
            } else if (auto t = text.match(source); t.hasMatch()) {
                defaults_.insert(i, normalise(i, t.captured(1).replace(QStringLiteral("''"),
                                                                       QStringLiteral("'"))));
            }
        }
    }
}

QVariant Dataset::normalise(int column, const QVariant &value) const {
    if (!value.isValid() || value.isNull()) return QVariant();
    const Column &c = fields_[column];
    if (c.type == SQL_VARYING || c.type == SQL_TEXT) {
        return value.typeId() == QMetaType::QByteArray ? value : QVariant(value.toString());
    }
    if (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty())
        return QVariant();
    if (isIntegerType(c.type) && c.scale == 0) {
        bool ok = false;
        const qlonglong v = value.toLongLong(&ok);
        if (ok) return c.type == SQL_INT64 ? QVariant(v) : QVariant(int(v));
        const double d = value.toDouble(&ok);
        if (ok) return c.type == SQL_INT64 ? QVariant(qlonglong(d)) : QVariant(int(d));
        return value;
    }
    if (c.isNumeric()) {
        bool ok = false;
        const double d = value.toDouble(&ok);
        return ok ? QVariant(d) : value;
    }
    if (c.type == SQL_TYPE_DATE && value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    return value;
}

void Dataset::checkBrowseMode() {
    if (isEditing()) post();
}

void Dataset::append() {
    requireActive();
    requireTable();
    checkBrowseMode();
    prepareWriters();
    loadDefaults();
    buffer_ = Row(static_cast<int>(fields_.size()));
    for (auto it = defaults_.cbegin(); it != defaults_.cend(); ++it)
        buffer_[it.key()] = it.value();
    if (!generator_.isEmpty() && idColumn_ >= 0) {
        if (!generatorStmt_)
            generatorStmt_ = std::make_unique<Statement>(
                db_,
                QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE").arg(quoted(generator_)));
        generatorStmt_->open();
        generatorStmt_->next();
        buffer_[idColumn_] = normalise(idColumn_, generatorStmt_->value(0));
        generatorStmt_->close();
    }
    rows_.push_back(buffer_);
    const int row = rowCount() - 1;
    eof_ = bof_ = false;
    state_ = State::Insert;
    notify(&Dataset::rowInserted, row);
    setCurrent(row);
    notify(&Dataset::stateChanged);
    fire(events_.afterInsert);
}

void Dataset::edit() {
    requireActive();
    if (isEditing()) return;
    if (rows_.empty()) {
        append();
        return;
    }
    requireTable();
    fire(events_.beforeEdit);
    lockCurrentRow();
    buffer_ = rows_[current_];
    setState(State::Edit);
}

void Dataset::lockCurrentRow() {
    if (!lockOnEdit_ || idColumn_ < 0) return;
    prepareWriters();
    if (!editTx_) editTx_ = std::make_unique<Transaction>(db_);
    if (!lock_) {
        QStringList cols;
        for (int i : tableColumns_)
            cols << quoted(fields_[i].field);
        lock_ = std::make_unique<Statement>(
            db_, QStringLiteral("SELECT %1 FROM %2 WHERE ID = ? WITH LOCK")
                     .arg(cols.join(u','), quoted(table_)));
    }
    lock_->setTransaction(*editTx_);
    bool found = false;
    try {
        lock_->setParam(0, rows_[current_][idColumn_]);
        lock_->open();
        found = lock_->next();
        if (found) {
            // Edit what the database holds now, not what was fetched earlier.
            for (int k = 0; k < tableColumns_.size(); ++k)
                rows_[current_][tableColumns_[k]] = lock_->value(k);
            lock_->close();
        }
    } catch (const FbError &) {
        releaseEditLock();
        throw;
    }
    if (!found) {
        releaseEditLock();
        const int row = current_;
        rows_.erase(rows_.begin() + row);
        notify(&Dataset::rowRemoved, row);
        setCurrent(rows_.empty() ? -1 : std::min(row, rowCount() - 1));
        throw FbError(QStringLiteral("Bu kayıt başka bir kullanıcı tarafından silinmiş..!"));
    }
    notify(&Dataset::rowChanged, current_);
}

void Dataset::releaseEditLock() {
    if (!editTx_ || !editTx_->isActive()) return;
    try {
        editTx_->rollback();
    } catch (const FbError &) {
    }
}

void Dataset::bindColumns(Statement &st, const Row &row, int firstParam) const {
    int p = firstParam;
    for (int i : tableColumns_)
        st.setParam(p++, row[i]);
}

void Dataset::post() {
    requireActive();
    if (!isEditing()) return;
    Q_EMIT aboutToPost();
    fire(events_.beforePost);
    prepareWriters();
    if (state_ == State::Insert) {
        bindColumns(*insert_, buffer_, 0);
        insert_->execute();
    } else {
        if (!update_)
            throw FbError(QStringLiteral("%1: anahtarsız kayıt güncellenemez.").arg(name_));
        // The update runs in the transaction that holds the row's lock, if edit() took one.
        const bool locked = editTx_ && editTx_->isActive();
        update_->setTransaction(locked ? *editTx_ : db_.transaction());
        int p = 0;
        for (int i : tableColumns_)
            if (i != idColumn_) update_->setParam(p++, buffer_[i]);
        update_->setParam(p, rows_[current_][idColumn_]);
        update_->execute();
        if (locked) editTx_->commit();
    }
    // Durable at once: a crash of this workstation cannot lose a posted row, and no row stays
    // locked against the other workstations.
    db_.transaction().commitRetaining();
    rows_[current_] = buffer_;
    buffer_.clear();
    setState(State::Browse);
    notify(&Dataset::rowChanged, current_);
    fire(events_.afterPost);
}

void Dataset::cancel() {
    if (!isEditing()) return;
    if (state_ == State::Insert) {
        const int row = current_;
        rows_.erase(rows_.begin() + row);
        buffer_.clear();
        state_ = State::Browse;
        notify(&Dataset::rowRemoved, row);
        setCurrent(rows_.empty() ? -1 : std::min(row, rowCount() - 1));
        notify(&Dataset::stateChanged);
    } else {
        releaseEditLock();
        buffer_.clear();
        setState(State::Browse);
        notify(&Dataset::rowChanged, current_);
    }
    fire(events_.afterCancel);
}

void Dataset::remove() {
    requireActive();
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    if (rows_.empty()) throw FbError(QStringLiteral("%1: silinecek kayıt yok.").arg(name_));
    requireTable();
    if (state_ == State::Edit) cancel();
    fire(events_.beforeDelete);
    prepareWriters();
    if (!delete_) throw FbError(QStringLiteral("%1: anahtarsız kayıt silinemez.").arg(name_));
    delete_->setParam(0, rows_[current_][idColumn_]);
    delete_->execute();
    db_.transaction().commitRetaining();
    const int row = current_;
    rows_.erase(rows_.begin() + row);
    notify(&Dataset::rowRemoved, row);
    setCurrent(rows_.empty() ? -1 : std::min(row, rowCount() - 1));
    fire(events_.afterDelete);
    fire(events_.afterScroll);
}

void Dataset::refresh() {
    requireActive();
    checkBrowseMode();
    if (current_ < 0) return;
    prepareWriters();
    if (!refresh_) return;
    refresh_->setParam(0, rows_[current_][idColumn_]);
    refresh_->open();
    if (refresh_->next()) {
        for (int k = 0; k < tableColumns_.size(); ++k)
            rows_[current_][tableColumns_[k]] = refresh_->value(k);
        refresh_->close();
        notify(&Dataset::rowChanged, current_);
    } else {  // deleted meanwhile by another workstation
        const int row = current_;
        rows_.erase(rows_.begin() + row);
        notify(&Dataset::rowRemoved, row);
        setCurrent(rows_.empty() ? -1 : std::min(row, rowCount() - 1));
    }
}

void Dataset::moveTo(int row) {
    requireActive();
    if (rows_.empty()) return;
    row = std::clamp(row, 0, rowCount() - 1);
    eof_ = bof_ = false;
    if (row == current_) return;
    checkBrowseMode();
    setCurrent(row);
    fire(events_.afterScroll);
}

void Dataset::next() {
    requireActive();
    if (current_ >= rowCount() - 1) {
        checkBrowseMode();
        eof_ = true;
        return;
    }
    moveTo(current_ + 1);
}

void Dataset::prior() {
    requireActive();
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
    const bool numeric = fields_[col].isNumeric() || fields_[col].isDate();
    QCollator collator{QLocale(QLocale::Turkish, QLocale::Turkey)};
    const Row *currentRow = current_ >= 0 ? &rows_[current_] : nullptr;
    const Row keep = currentRow ? *currentRow : Row();
    auto less = [&](const Row &a, const Row &b) {
        const QVariant &x = a[col], &y = b[col];
        if (x.isNull() || y.isNull()) return x.isNull() && !y.isNull();
        if (numeric) {
            if (fields_[col].isDate()) return x.toDate() < y.toDate();
            return x.toDouble() < y.toDouble();
        }
        return collator.compare(x.toString(), y.toString()) < 0;
    };
    if (order == Qt::AscendingOrder) {
        std::stable_sort(rows_.begin(), rows_.end(), less);
    } else {
        std::stable_sort(rows_.begin(), rows_.end(), [&](const Row &a, const Row &b) { return less(b, a); });
    }
    if (currentRow) {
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
    if (!isEditing()) edit();
    buffer_[col] = normalise(col, v);
    notify(&Dataset::rowChanged, current_);
    for (const auto &h : events_.fieldChanged)
        h(*this, fields_[col].name);
}

void Dataset::disableControls() {
    ++controlsDisabled_;
}

void Dataset::enableControls() {
    if (controlsDisabled_ == 0 || --controlsDisabled_ > 0) return;
    Q_EMIT reset();
    Q_EMIT stateChanged();
    Q_EMIT currentChanged(current_);
}

DatasetModel *Dataset::model() {
    if (!model_) model_ = new DatasetModel(this);
    return model_;
}

}  // namespace store
