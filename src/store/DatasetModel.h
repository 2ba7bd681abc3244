#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QSet>

namespace store {

class Dataset;

// The one item model of a dataset: every view of the dataset shows it, so moving, editing or
// appending in one window shows in all of them. Editing a cell moves the dataset to that row
// and sets the field, which runs the dataset's field-change rules.
class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DatasetModel(Dataset *dataset);

    Dataset *dataset() const { return dataset_; }
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    void sort(int column, Qt::SortOrder order) override;

    int column(const QString &field) const;
    void setLabel(const QString &field, const QString &label);
    // "#,##0.00" for amounts, "#,##0" for whole lira; dates always show as dd.MM.yyyy.
    void setNumberFormat(const QString &field, const QString &format);
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    void setReadOnly(const QString &field, bool readOnly);

    // Formats an amount the way the program shows it ("1.234,56").
    static QString formatNumber(double value, int decimals);

Q_SIGNALS:
    void currentRowChanged(int row);
    // A change made through the model failed; the text is the database's own message.
    void errorOccurred(const QString &message, bool lockConflict);

private:
    enum class Pending { None, Reset, Insert, Remove };
    // Ends a change that was begun and never finished (a dataset error between the two).
    void finishPending();

    Pending pending_ = Pending::None;
    Dataset *dataset_;
    QHash<int, QString> labels_;
    QHash<int, int> decimals_;
    QSet<int> readOnlyColumns_;
    bool readOnly_ = false;
};

}  // namespace store
