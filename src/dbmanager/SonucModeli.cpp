/*
 * Turns query values into grid text and holds one result set in memory for a table view. oku
 * copies every row of an open statement into the model. data shows each cell through gosterim and
 * right-aligns numeric columns. The vertical header numbers rows from 1.
 */
#include "dbmanager/SonucModeli.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include "base/Numbers.h"

namespace dbmanager {

QString gosterim(const QVariant &value, const store::Column &column) {
    // Invalid and SQL-null values both show as an empty cell.
    if (!value.isValid() || value.isNull()) return {};
    switch (value.typeId()) {
        case QMetaType::QDate:
            return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
        case QMetaType::QTime:
            return value.toTime().toString(QStringLiteral("hh:mm:ss"));
        case QMetaType::QDateTime:
            return value.toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
        case QMetaType::Double:
            // As the number reader reads it back ("1234,5"): edited values round-trip.
            return base::formatExact(value.toDouble());
        case QMetaType::QByteArray: {
            const QByteArray b = value.toByteArray();
            // Only byte arrays of at most 16 bytes, in a column not typed as Blob, show as
            // uppercase hex. An 8-byte key gives 16 hex digits. Anything longer, or any Blob
            // column, shows "(BLOB)".
            if (column.type != store::FieldType::Blob && b.size() <= 16)
                return QString::fromLatin1(b.toHex().toUpper());
            return QStringLiteral("(BLOB)");
        }
        case QMetaType::Bool:
            return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        default:
            // base::Decimal is a runtime-registered type id, so it cannot be a case label and is
            // checked in the default branch.
            if (value.typeId() == qMetaTypeId<base::Decimal>())
                return base::formatExact(value.value<base::Decimal>());
            return value.toString();
    }
}

SonucModeli::SonucModeli(QObject *parent) : QAbstractTableModel(parent) {}

// Reads until next() returns false and keeps the whole result in memory. The statement must
// already be open.
std::unique_ptr<SonucModeli> SonucModeli::oku(store::Statement &st) {
    auto m = std::make_unique<SonucModeli>();
    m->sutunlar_ = st.columns();
    while (st.next()) {
        QVector<QVariant> row(st.columnCount());
        for (int i = 0; i < st.columnCount(); ++i)
            row[i] = st.value(i);
        m->satirlar_.append(row);
    }
    return m;
}

int SonucModeli::rowCount(const QModelIndex &parent) const {
    // The model is a flat table: no valid index has children.
    return parent.isValid() ? 0 : int(satirlar_.size());
}

int SonucModeli::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(sutunlar_.size());
}

QVariant SonucModeli::data(const QModelIndex &index, int role) const {
    if (!index.isValid()) return {};
    // at() requires the index to lie inside the rows and columns read by oku.
    const QVariant &v = satirlar_.at(index.row()).at(index.column());
    const store::Column &c = sutunlar_.at(index.column());
    if (role == Qt::DisplayRole) return gosterim(v, c);
    if (role == Qt::TextAlignmentRole && c.isNumeric())
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant SonucModeli::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    // Row numbers are 1-based, so section 0 shows 1.
    if (orientation == Qt::Vertical) return section + 1;
    return section < int(sutunlar_.size()) ? sutunlar_[section].label : QVariant();
}

}  // namespace dbmanager
