#pragma once

#include <QString>
#include <memory>

#include "dbmanager/SonucModeli.h"
#include "dbmanager/SorguGecmisi.h"
#include "store/Database.h"

namespace dbmanager {

// The work of a query window without the window: statements run in the window's own
// transaction (read committed, record version, no wait); a statement that changes anything
// leaves its changes pending until they are applied or cancelled.
class SorguOturumu {
public:
    struct Sonuc {
        bool secim = false;    // the statement returned rows
        qint64 etkilenen = 0;  // rows changed by a data-changing statement
        std::unique_ptr<SonucModeli> model;
    };

    explicit SorguOturumu(store::Database &db);
    ~SorguOturumu();
    SorguOturumu(const SorguOturumu &) = delete;
    SorguOturumu &operator=(const SorguOturumu &) = delete;

    // Runs one statement as typed. On success it is kept in the history. Throws store::FbError.
    Sonuc calistir(const QString &sql);
    // Runs one of the fixed catalogue queries below (not kept in the history).
    std::unique_ptr<SonucModeli> katalogSorgusu(const QString &sql);

    bool bekliyor() const { return bekliyor_; }
    // Commit / roll back; false when no transaction is active ("nothing to apply").
    bool uygula();
    bool iptal();
    // Ends the transaction for good (the window closes).
    void bitir(bool commit);

    SorguGecmisi &gecmis() { return gecmis_; }
    store::Transaction &transaction() { return *tr_; }

    static QString tetikleyicilerSql();
    static QString ureticilerSql();
    static QString fonksiyonlarSql();

private:
    void okumaBitti();

    store::Database &db_;
    std::unique_ptr<store::Transaction> tr_;
    SorguGecmisi gecmis_;
    bool bekliyor_ = false;
};

}  // namespace dbmanager
