/*
 * Adapts a Dataset to Qt's item model so that views can show and edit it. The constructor connects
 * each dataset signal to the matching begin or end call of QAbstractTableModel. pending_ records
 * which change is open, so a begin whose end never came is closed by finishPending before the next
 * one starts. Reads go through valueAt and are shaped per column by the labels, decimals and
 * read-only columns that the setters store. Edits and sorts go back through the dataset, and
 * database errors become errorOccurred instead of reaching the view.
 */
#include "store/DatasetModel.h"

#include <QDate>

#include "base/Numbers.h"

#include "store/Dataset.h"
#include "store/FbError.h"

namespace store {

DatasetModel::DatasetModel(Dataset *dataset) : QAbstractTableModel(dataset), dataset_(dataset) {
    // The dataset announces each change before it makes it, as views expect.
    connect(dataset, &Dataset::aboutToReset, this, [this] {
        // A reset already begun is not begun again: every beginResetModel must be matched by
        // exactly one endResetModel.
        if (pending_ == Pending::Reset) return;
        finishPending();
        pending_ = Pending::Reset;
        beginResetModel();
    });
    connect(dataset, &Dataset::reset, this, [this] {
        if (pending_ != Pending::Reset) {
            // Made while the dataset's views were held back: a reset of its own.
            finishPending();
            beginResetModel();
        }
        pending_ = Pending::None;
        endResetModel();
    });
    connect(dataset, &Dataset::rowAboutToBeInserted, this, [this](int row) {
        finishPending();
        pending_ = Pending::Insert;
        beginInsertRows({}, row, row);
    });
    connect(dataset, &Dataset::rowInserted, this, [this](int) {
        // An end whose begin was never made here is ignored, so endInsertRows is never called
        // unmatched.
        if (pending_ != Pending::Insert) return;
        pending_ = Pending::None;
        endInsertRows();
    });
    connect(dataset, &Dataset::rowAboutToBeRemoved, this, [this](int row) {
        finishPending();
        pending_ = Pending::Remove;
        beginRemoveRows({}, row, row);
    });
    connect(dataset, &Dataset::rowRemoved, this, [this](int) {
        // As with inserts, endRemoveRows runs only after the beginRemoveRows made by the handler
        // above.
        if (pending_ != Pending::Remove) return;
        pending_ = Pending::None;
        endRemoveRows();
    });
    connect(dataset, &Dataset::rowChanged, this, [this](int row) {
        // Skipped while a structural change is open, because row numbers may not match until it
        // ends; the range check also drops rows outside the model, such as -1 when there is no
        // current row.
        if (pending_ == Pending::None && row >= 0 && row < rowCount() && columnCount() > 0)
            Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
    connect(dataset, &Dataset::currentChanged, this, &DatasetModel::currentRowChanged);
}

// Called before each new begin, so a begin left open by a dataset error is closed with its own
// kind of end.
void DatasetModel::finishPending() {
    switch (pending_) {
        case Pending::None:
            return;
        case Pending::Reset:
            endResetModel();
            break;
        case Pending::Insert:
            endInsertRows();
            break;
        case Pending::Remove:
            endRemoveRows();
            break;
    }
    pending_ = Pending::None;
}

int DatasetModel::rowCount(const QModelIndex &parent) const {
    // The model is flat, so a valid parent has no children; an inactive dataset shows no rows.
    return parent.isValid() || !dataset_->isActive() ? 0 : dataset_->rowCount();
}

int DatasetModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : static_cast<int>(dataset_->fields().size());
}

int DatasetModel::column(const QString &field) const {
    return dataset_->fieldIndex(field);
}

void DatasetModel::setLabel(const QString &field, const QString &label) {
    const int c = column(field);
    if (c >= 0) labels_.insert(c, label);
}

void DatasetModel::setNumberFormat(const QString &field, const QString &format) {
    const int c = column(field);
    if (c < 0) return;
    const qsizetype dot = format.indexOf(u'.');
    // The decimals are the characters after the dot: "#,##0.00" has its dot at 5 of 8 characters,
    // giving 8 - 5 - 1 = 2, and "#,##0" has no dot, giving 0.
    decimals_.insert(c, dot < 0 ? 0 : int(format.size() - dot - 1));
}

void DatasetModel::setReadOnly(const QString &field, bool readOnly) {
    const int c = column(field);
    if (c < 0) return;
    if (readOnly)
        readOnlyColumns_.insert(c);
    else
        readOnlyColumns_.remove(c);
}

QString DatasetModel::formatNumber(double value, int decimals) {
    return base::formatNumber(value, decimals);
}

QVariant DatasetModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || !dataset_->isActive()) return {};
    const QVariant v = dataset_->valueAt(index.row(), index.column());
    if (role == Qt::EditRole) return v;
    if (role == Qt::DisplayRole) {
        if (v.isNull()) return QString();
        if (v.typeId() == qMetaTypeId<base::Decimal>()) {
            // NUMERIC values show exactly, with their own digits or the column's format.
            const base::Decimal d = v.value<base::Decimal>();
            const auto shown = decimals_.contains(index.column())
                                   ? d.rescaled(decimals_.value(index.column()))
                                   : std::optional<base::Decimal>(d);
            // When rescaled gives no value, the decimal shows with its own digits instead of the
            // column's format.
            return shown ? base::formatDecimal(*shown) : base::formatDecimal(d);
        }
        // Non-decimal values use the column's decimals only when a format was set; otherwise they
        // are shown as they are.
        if (decimals_.contains(index.column()))
            return formatNumber(v.toDouble(), decimals_.value(index.column()));
        if (v.typeId() == QMetaType::QDate)
            return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
        return v;
    }
    if (role == Qt::TextAlignmentRole && dataset_->fields()[index.column()].isNumeric())
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

bool DatasetModel::setData(const QModelIndex &index, const QVariant &value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    try {
        // setValue works on the current row, so the dataset first moves to the edited row.
        dataset_->moveTo(index.row());
        dataset_->setValue(dataset_->fields()[index.column()].name, value);
        return true;
    } catch (const FbError &e) {
        // A failed change returns false, so the view keeps its old value; Abort stays silent
        // because its handler has already told the user why.
        Q_EMIT errorOccurred(e.userText(), e.isLockConflict());
    } catch (const Abort &) {
    }
    return false;
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    // Rows are numbered from 1 in the vertical header.
    if (orientation == Qt::Vertical) return section + 1;
    if (labels_.contains(section)) return labels_.value(section);
    if (section < columnCount()) return dataset_->fields()[section].name;
    return {};
}

void DatasetModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= columnCount() || !dataset_->isActive()) return;
    try {
        dataset_->sort(dataset_->fields()[column].name, order);
    } catch (const FbError &e) {
        Q_EMIT errorOccurred(e.userText(), e.isLockConflict());
    } catch (const Abort &) {
    }
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex &index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // A cell is editable only when the model and its column are not read-only, the dataset is
    // bound to a table, and the field has a non-empty relation.
    if (index.isValid() && !readOnly_ && !readOnlyColumns_.contains(index.column()) &&
        !dataset_->table().isEmpty() && !dataset_->fields()[index.column()].relation.isEmpty())
        f |= Qt::ItemIsEditable;
    return f;
}

}  // namespace store
