/*
 * A two-level tree model for one connection's tables. The top level has a single "Tablolar" row,
 * present only while a connection is set. Its children are the table names, with two columns: name
 * and status. internalId 0 marks that root and row + 1 marks a table, so parent can be found
 * without a lookup. The model listens to tablolarDegisti to refresh the bold font of open tables
 * and the "Düzenleniyor" status.
 */
#include "dbmanager/TabloListesi.h"

#include <QFont>

#include "dbmanager/TDMBaglanti.h"

namespace dbmanager {

namespace {
// internalId 0 marks the root; tables carry their row + 1.
constexpr quintptr kRoot = 0;
}  // namespace

TabloListesi::TabloListesi(QObject *parent) : QAbstractItemModel(parent) {}

void TabloListesi::doldur(TDMBaglanti *connection) {
    beginResetModel();
    // The previous connection's signal is cut so its changes no longer refresh this model.
    disconnect(watch_);
    baglanti_ = connection;
    // The table names are queried once here. Tables created later appear only after the next
    // doldur.
    tablolar_ = connection ? connection->tablolar() : QStringList();
    if (connection)
        watch_ = connect(connection, &TDMBaglanti::tablolarDegisti, this,
                         &TabloListesi::durumlarDegisti);
    endResetModel();
}

void TabloListesi::durumlarDegisti() {
    if (tablolar_.isEmpty()) return;
    const QModelIndex root = index(0, 0);
    // The refresh covers every table row and both columns under the root.
    Q_EMIT dataChanged(index(0, 0, root), index(int(tablolar_.size()) - 1, 1, root));
}

QString TabloListesi::baslik() const {
    return baglanti_ ? baglanti_->adi() + QStringLiteral(" Üzerinde ki Tablolar") : QString();
}

QString TabloListesi::tablo(const QModelIndex &index) const {
    if (!index.isValid() || index.internalId() == kRoot) return {};
    // internalId 3 gives tablolar_[2]. value() returns an empty string for an id out of range.
    return tablolar_.value(int(index.internalId()) - 1);
}

QModelIndex TabloListesi::tabloIndex(const QString &table, int column) const {
    const int row = int(tablolar_.indexOf(table));
    // This uses the same id scheme as index, so its result matches the view's own indexes.
    return row < 0 ? QModelIndex() : createIndex(row, column, quintptr(row + 1));
}

QModelIndex TabloListesi::index(int row, int column, const QModelIndex &parent) const {
    if (column < 0 || column > 1 || row < 0) return {};
    // The top level holds only row 0, and only while a connection is set.
    if (!parent.isValid())
        return baglanti_ && row == 0 ? createIndex(0, column, kRoot) : QModelIndex();
    // Only the root has children.
    if (parent.internalId() != kRoot || row >= tablolar_.size()) return {};
    return createIndex(row, column, quintptr(row + 1));
}

QModelIndex TabloListesi::parent(const QModelIndex &child) const {
    if (!child.isValid() || child.internalId() == kRoot) return {};
    // Every table row's parent is the root at row 0, column 0.
    return createIndex(0, 0, kRoot);
}

int TabloListesi::rowCount(const QModelIndex &parent) const {
    if (!parent.isValid()) return baglanti_ ? 1 : 0;
    // Only column 0 of the root has children, which keeps the tree from expanding under the status
    // column.
    if (parent.column() > 0 || parent.internalId() != kRoot) return 0;
    return int(tablolar_.size());
}

int TabloListesi::columnCount(const QModelIndex &) const {
    return 2;
}

QVariant TabloListesi::data(const QModelIndex &index, int role) const {
    if (!index.isValid()) return {};
    if (index.internalId() == kRoot)
        return role == Qt::DisplayRole && index.column() == 0 ? QStringLiteral("Tablolar")
                                                              : QVariant();
    const QString table = tablo(index);
    // A table with an open window shows in bold in both columns.
    if (role == Qt::FontRole && baglanti_ && baglanti_->acikTablolar().contains(table)) {
        QFont f;
        f.setBold(true);
        return f;
    }
    if (role != Qt::DisplayRole) return {};
    if (index.column() == 0) return table;
    // Column 1 shows "Düzenleniyor" for a table being edited and is empty otherwise.
    return baglanti_ && baglanti_->duzenlenenTablolar().contains(table)
               ? QStringLiteral("Düzenleniyor")
               : QString();
}

QVariant TabloListesi::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return section == 0 ? QStringLiteral("Tablo") : QStringLiteral("Durum");
}

}  // namespace dbmanager
