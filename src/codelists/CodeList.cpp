/*
 * A read-only table model over rows of text that keeps a current row and signals every change of
 * it. open() and close() reset both the model and the current row. The search and read methods
 * resolve field names ignoring case through index_, and throw CodeFileError for an unknown name.
 */
#include "codelists/CodeList.h"

#include "codelists/CodeFileReader.h"

namespace codelists {

CodeList::CodeList(const QString &name, QVector<Field> fields, QObject *parent)
    : QAbstractTableModel(parent), name_(name), fields_(std::move(fields)) {
    setObjectName(name);
    // Names are keyed in lower case; two names that differ only in case share one key, and the
    // later field wins.
    for (int i = 0; i < fields_.size(); ++i)
        index_.insert(fields_[i].name.toLower(), i);
}

int CodeList::fieldIndex(const QString &field) const {
    return index_.value(field.toLower(), -1);
}

int CodeList::fieldSize(const QString &field) const {
    const int i = fieldIndex(field);
    return i < 0 ? 0 : fields_[i].size;
}

int CodeList::requireField(const QString &field) const {
    const int i = fieldIndex(field);
    if (i < 0) throw CodeFileError(QStringLiteral("%1: '%2' alanı bulunamadı.").arg(name_, field));
    return i;
}

void CodeList::open(QVector<QStringList> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    // Short rows are padded with empty text up to the field count, so column reads stay in range;
    // longer rows are kept as given.
    for (QStringList &r : rows_)
        while (r.size() < fields_.size())
            r.append(QString());
    active_ = true;
    current_ = rows_.isEmpty() ? -1 : 0;
    endResetModel();
    // Emitted after every open, even when the current row stays 0.
    Q_EMIT currentChanged(current_);
}

void CodeList::close() {
    // Closing a list that is not open emits nothing.
    if (!active_) return;
    beginResetModel();
    rows_.clear();
    active_ = false;
    current_ = -1;
    endResetModel();
    Q_EMIT currentChanged(current_);
}

void CodeList::moveTo(int row) {
    if (rows_.isEmpty()) return;
    // Out-of-range rows are clamped: with 5 rows, 9 goes to 4 and -3 to 0; moving to the current
    // row emits nothing.
    row = std::clamp(row, 0, recordCount() - 1);
    if (row == current_) return;
    current_ = row;
    Q_EMIT currentChanged(current_);
}

std::optional<int> CodeList::find(const QString &field, const QString &value) const {
    const int col = requireField(field);
    for (int r = 0; r < recordCount(); ++r)
        if (rows_[r][col] == value) return r;
    return std::nullopt;
}

bool CodeList::locate(const QString &field, const QString &value, bool caseInsensitive) {
    const int col = requireField(field);
    const Qt::CaseSensitivity cs = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (int r = 0; r < recordCount(); ++r) {
        // A match on the current row also returns true, though moveTo then emits nothing.
        if (rows_[r][col].compare(value, cs) == 0) {
            moveTo(r);
            return true;
        }
    }
    return false;
}

QString CodeList::lookup(const QString &keyField, const QString &key,
                         const QString &resultField) const {
    // When the key is not found, the result field is never checked, so an unknown result field
    // throws only for a key that is found.
    const auto row = find(keyField, key);
    return row ? valueAt(*row, resultField) : QString();
}

QString CodeList::value(const QString &field) const {
    return valueAt(current_, field);
}

QString CodeList::valueAt(int row, const QString &field) const {
    const int col = requireField(field);
    // The field is checked before the row, so an unknown field throws even when there is no
    // current row (-1); a known field then gives empty text.
    if (row < 0 || row >= recordCount()) return QString();
    return rows_[row][col];
}

int CodeList::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : recordCount();
}

int CodeList::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : static_cast<int>(fields_.size());
}

QVariant CodeList::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    // Out-of-range indexes give empty text, because QVector::value returns a default-constructed
    // value there.
    return rows_.value(index.row()).value(index.column());
}

QVariant CodeList::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) return fields_.value(section).name;
    // Vertical headers number the rows from 1.
    return section + 1;
}

}  // namespace codelists
