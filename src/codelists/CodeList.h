#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace codelists {

// One field of a code list: its name and the number of characters it is declared with.
struct Field {
    QString name;
    int size = 0;
};

// A code list held in memory for the whole run: a read-only table of text fields with a current
// row, located by code or by name. It is also the item model that lookup controls show.
class CodeList : public QAbstractTableModel {
    Q_OBJECT
public:
    CodeList(const QString &name, QVector<Field> fields, QObject *parent = nullptr);

    const QString &name() const { return name_; }
    const QVector<Field> &fields() const { return fields_; }
    int fieldIndex(const QString &field) const;
    // Declared size of a field in characters (0 for an unknown field).
    int fieldSize(const QString &field) const;

    // Opens the list on the given rows (one text per field, in field order) and goes to the
    // first row.
    void open(QVector<QStringList> rows);
    void close();
    bool isActive() const { return active_; }

    int recordCount() const { return static_cast<int>(rows_.size()); }
    bool isEmpty() const { return rows_.isEmpty(); }
    int currentRow() const { return current_; }
    void moveTo(int row);
    void first() { moveTo(0); }

    // Moves to the first row whose field equals the value exactly (or ignoring case).
    bool locate(const QString &field, const QString &value, bool caseInsensitive = false);
    // The row whose field equals the value exactly, without moving.
    std::optional<int> find(const QString &field, const QString &value) const;
    // Reads resultField of the row whose keyField equals key exactly; empty when none.
    QString lookup(const QString &keyField, const QString &key, const QString &resultField) const;

    QString value(const QString &field) const;  // of the current row
    QString valueAt(int row, const QString &field) const;

    // Item model: one column per field, headed by the field name.
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

Q_SIGNALS:
    void currentChanged(int row);

private:
    int requireField(const QString &field) const;

    QString name_;
    QVector<Field> fields_;
    QHash<QString, int> index_;
    QVector<QStringList> rows_;
    int current_ = -1;
    bool active_ = false;
};

}  // namespace codelists
