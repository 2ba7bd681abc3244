#pragma once

#include <QAbstractItemModel>
#include <QPointer>
#include <QStringList>

namespace dbmanager {

class TDMBaglanti;

// The table list ("TlTablolar") of the current connection: one root "Tablolar" with one child
// per user table. The second column says "Düzenleniyor" for a table in edit mode; a table with
// an open window is bold.
class TabloListesi : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit TabloListesi(QObject *parent = nullptr);

    // Fills the list from the connection; null clears it.
    void doldur(TDMBaglanti *connection);
    TDMBaglanti *baglanti() const { return baglanti_; }
    const QStringList &tablolar() const { return tablolar_; }
    // "<connection> Üzerinde ki Tablolar", or empty without a connection.
    QString baslik() const;
    // The table at an index, empty for the root.
    QString tablo(const QModelIndex &index) const;
    QModelIndex tabloIndex(const QString &table, int column = 0) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void durumlarDegisti();
    QPointer<TDMBaglanti> baglanti_;
    QStringList tablolar_;
    QMetaObject::Connection watch_;
};

}  // namespace dbmanager
