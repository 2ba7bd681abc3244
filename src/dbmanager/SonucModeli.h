#pragma once

#include <QAbstractTableModel>
#include <QVector>
#include <memory>
#include <vector>

#include "store/Statement.h"

namespace dbmanager {

// How a value shows in a grid: dates as dd.MM.yyyy, numbers with their scale, binary values as
// "(BLOB)" (short ones, like row keys, in hexadecimal).
QString gosterim(const QVariant &value, const store::Column &column);

// The rows of one result, read into memory, with the columns as the statement named them.
class SonucModeli : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit SonucModeli(QObject *parent = nullptr);

    // Reads every row of an open statement.
    static std::unique_ptr<SonucModeli> oku(store::Statement &st);

    const std::vector<store::Column> &sutunlar() const { return sutunlar_; }
    QVariant deger(int row, int column) const { return satirlar_.at(row).value(column); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<store::Column> sutunlar_;
    QVector<QVector<QVariant>> satirlar_;
};

}  // namespace dbmanager
