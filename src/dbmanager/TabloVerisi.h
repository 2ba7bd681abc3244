#pragma once

#include <QAbstractTableModel>
#include <QSet>
#include <QStringList>
#include <memory>
#include <vector>

#include "store/Database.h"
#include "store/Statement.h"

namespace dbmanager {

// The rows of one table for the table window, in the window's own transaction. Read-only, the
// rows are read and the transaction ends. Writable, the transaction stays open: every change
// (edit, insert, delete) is written into it at once and stays pending until onayla() commits or
// geriAl() rolls back. Rows are addressed by their RDB$DB_KEY, which stays valid for the
// transaction that read it, so tables without a primary key can be edited too.
class TabloVerisi : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Durum { Gozat, Duzenle, Ekle };

    TabloVerisi(store::Database &db, const QString &table, QObject *parent = nullptr);
    ~TabloVerisi() override;

    const QString &tablo() const { return tablo_; }
    store::Transaction &transaction() { return *tr_; }

    // (Re)reads the rows in a new transaction. Throws store::FbError.
    void ac(bool yazilabilir);
    // Reads the rows again; while writable, in the same transaction after posting the row
    // being edited, so that pending changes stay pending.
    void yenile();
    // Forgets the rows and ends the transaction without committing.
    void kapat();
    bool acik() const { return acik_; }
    bool yazilabilir() const { return yazilabilir_; }

    Durum durum() const { return durum_; }
    int duzenlenenSatir() const { return duzenlenen_; }
    // Appends an empty row in insert state; returns its row.
    int satirEkle();
    // Deletes a row in the database (pending until commit).
    void sil(int row);
    // Writes the row being edited or inserted into the transaction; throws store::FbError and
    // keeps the row in its state when the database refuses it.
    void kaydet();
    void vazgec();
    // Posts and commits / cancels and rolls back. Both leave the transaction ended.
    void onayla();
    void geriAl();

    int sutun(const QString &name) const;
    QStringList sutunAdlari() const;
    QVariant deger(int row, int column) const;
    // Sets a value of a row, entering edit state (posting another row being edited first).
    void degerAta(int row, int column, const QVariant &value);

    // Turns typed text into a value for the column; sets error (and returns null) when the text
    // does not fit.
    static QVariant metindenDeger(const QString &text, const store::Column &column, QString *error);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

Q_SIGNALS:
    // A change typed into the grid could not be made; the text says why.
    void hataOlustu(const QString &message);
    void durumDegisti();

private:
    struct Satir {
        QByteArray key;
        QVector<QVariant> degerler;
    };
    void satirlariOku();
    void satiriYenidenOku(Satir &row);
    bool duzenlenebilir(int column) const;
    void setDurum(Durum d, int row);
    QString quotedColumn(int column) const;

    store::Database &db_;
    QString tablo_;
    std::unique_ptr<store::Transaction> tr_;
    std::vector<store::Column> sutunlar_;
    QVector<bool> hesaplanan_;  // computed columns cannot be written
    std::vector<Satir> satirlar_;
    Satir tampon_;
    QSet<int> degisen_;
    Durum durum_ = Durum::Gozat;
    int duzenlenen_ = -1;
    bool acik_ = false;
    bool yazilabilir_ = false;
};

}  // namespace dbmanager
