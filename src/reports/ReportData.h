#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace reports {

// Rows that a template reads under one report data name.
class ReportDataSource {
public:
    virtual ~ReportDataSource() = default;
    virtual int rowCount() const = 0;
    // The row that fields read outside a data band repeating over this source.
    virtual int currentRow() const = 0;
    virtual int fieldIndex(const QString &field) const = 0;  // -1: no such field
    virtual QVariant value(int row, int field) const = 0;
};

// Finds the source of a report data name; null when the name is unknown.
class ReportDataProvider {
public:
    virtual ~ReportDataProvider() = default;
    virtual ReportDataSource *source(const QString &name) = 0;
};

// Rows held in memory (tests, benchmarks and values gathered by a window).
class MemoryDataSource : public ReportDataSource {
public:
    explicit MemoryDataSource(QStringList fields = {}) : fields_(std::move(fields)) {}
    void addRow(const QVariantList &row) { rows_.append(row); }
    void setCurrentRow(int row) { current_ = row; }

    int rowCount() const override { return static_cast<int>(rows_.size()); }
    int currentRow() const override { return current_; }
    int fieldIndex(const QString &field) const override {
        for (int i = 0; i < fields_.size(); ++i)
            if (fields_[i].compare(field, Qt::CaseInsensitive) == 0) return i;
        return -1;
    }
    QVariant value(int row, int field) const override {
        if (row < 0 || row >= rows_.size() || field < 0 || field >= rows_[row].size()) return {};
        return rows_[row][field];
    }

private:
    QStringList fields_;
    QVector<QVariantList> rows_;
    int current_ = 0;
};

// Sources registered by name (names compare without case).
class MapDataProvider : public ReportDataProvider {
public:
    void add(const QString &name, ReportDataSource *source) { map_.insert(name.toLower(), source); }
    ReportDataSource *source(const QString &name) override { return map_.value(name.toLower()); }

private:
    QHash<QString, ReportDataSource *> map_;
};

}  // namespace reports
