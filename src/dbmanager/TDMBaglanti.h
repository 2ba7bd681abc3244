#pragma once

#include <QObject>
#include <QStringList>
#include <memory>

#include "store/Database.h"

namespace dbmanager {

struct BaglantiDugumu;

// One open connection of the tree: the attachment with its transaction (read committed, record
// version, no wait), the connection's display name, the tables that have a table window open and
// the tables that are being edited.
class TDMBaglanti : public QObject {
    Q_OBJECT
public:
    explicit TDMBaglanti(const QString &adi, QObject *parent = nullptr);
    ~TDMBaglanti() override;

    const QString &adi() const { return adi_; }
    store::Database &db() { return *db_; }
    bool bagli() const { return db_->isAttached(); }
    // The database name as the connection was made ("server:path" or a path).
    QString veritabaniAdi() const { return db_->params().database; }

    // Attaches; throws store::FbError.
    void baglan(const store::ConnectionParams &params);
    // Detaches, ignoring errors of a connection that is already gone.
    void kapat();
    // A new attachment with the same parameters; throws store::FbError when it fails.
    void yenidenBaglan();
    // False when the attachment is gone (the server or the connection to it is lost).
    bool yanitVeriyor();

    // The user tables of the database in name order.
    QStringList tablolar();

    const QStringList &acikTablolar() const { return acikTablolar_; }
    const QStringList &duzenlenenTablolar() const { return duzenlenenTablolar_; }
    void tabloAcildi(const QString &table);
    void tabloKapandi(const QString &table);
    void duzenlemeBasladi(const QString &table);
    void duzenlemeBitti(const QString &table);

    BaglantiDugumu *dugum = nullptr;

Q_SIGNALS:
    // The open or edited tables changed.
    void tablolarDegisti();

private:
    QString adi_;
    std::unique_ptr<store::Database> db_;
    QStringList acikTablolar_, duzenlenenTablolar_;
};

}  // namespace dbmanager
