#pragma once

#include <QAbstractTableModel>
#include <QDateTime>
#include <QStringList>
#include <QVector>

namespace dbmanager {

// One entry of a query or script window's error list: the database's message, the statement
// and when it failed. Shown as "message#statement#date" where a single text is needed.
struct HataKaydi {
    QString mesaj;
    QString sql;
    QDateTime tarih;

    QString tarihMetni() const;
    QString metin() const;
    // Splits "message#statement#date" at the first and the second "#".
    static HataKaydi ayir(const QString &entry);
    bool operator==(const HataKaydi &) const = default;
};

QString tarihSaatMetni(const QDateTime &when);

// The lines of a saved error list: the database name, the date and time, a line of forty "*",
// then per entry a line of "*", the message, a dashed line, the statement, a dashed line and the
// date.
QStringList hataListesiSatirlari(const QString &databaseName, const QDateTime &now,
                                 const QVector<HataKaydi> &entries);
bool hataListesiniYaz(const QString &path, const QStringList &lines);

// The error list with the columns "Hata", "SQL", "Tarih"; new entries go to the top.
class HataListesiModeli : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void ekle(const HataKaydi &entry);
    void temizle();
    const QVector<HataKaydi> &kayitlar() const { return kayitlar_; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QVector<HataKaydi> kayitlar_;
};

}  // namespace dbmanager
