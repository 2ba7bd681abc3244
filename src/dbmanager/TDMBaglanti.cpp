/*
 * Owns one store::Database and attaches and detaches it. It lists the user tables and tracks which
 * tables have an open window or are being edited. tablolarDegisti is emitted only when one of
 * those two lists actually changes.
 */
#include "dbmanager/TDMBaglanti.h"

#include "store/FbError.h"
#include "store/Statement.h"

namespace dbmanager {

TDMBaglanti::TDMBaglanti(const QString &adi, QObject *parent)
    : QObject(parent), adi_(adi), db_(std::make_unique<store::Database>()) {}

TDMBaglanti::~TDMBaglanti() {
    // Destruction detaches, so an attached database is released with its connection.
    kapat();
}

void TDMBaglanti::baglan(const store::ConnectionParams &params) {
    db_->attach(params);
}

void TDMBaglanti::kapat() {
    if (!db_->isAttached()) return;
    try {
        db_->detach();
    } catch (const store::FbError &) {
        // A lost connection is released by the store; anything else that cannot be detached
        // cleanly is forgotten with its object.
        if (db_->isAttached()) db_ = std::make_unique<store::Database>();
    }
}

void TDMBaglanti::yenidenBaglan() {
    // The parameters are copied first, since kapat may replace db_ with a new object.
    const store::ConnectionParams params = db_->params();
    kapat();
    db_->attach(params);
}

bool TDMBaglanti::yanitVeriyor() {
    return db_->responds();
}

QStringList TDMBaglanti::tablolar() {
    QStringList out;
    {
        // System tables are excluded, with a null flag counting as 0. Views, which have view BLR,
        // are excluded too. TRIM removes the padding of the stored names.
        store::Statement st(
            *db_, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                 "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL "
                                 "ORDER BY RDB$RELATION_NAME"));
        st.open();
        while (st.next())
            out << st.value(0).toString();
    }
    return out;
}

void TDMBaglanti::tabloAcildi(const QString &table) {
    // A table already listed is ignored and emits nothing.
    if (acikTablolar_.contains(table)) return;
    acikTablolar_ << table;
    Q_EMIT tablolarDegisti();
}

void TDMBaglanti::tabloKapandi(const QString &table) {
    // removeAll drops every copy, and the signal fires only when something was removed.
    if (acikTablolar_.removeAll(table) > 0) Q_EMIT tablolarDegisti();
}

void TDMBaglanti::duzenlemeBasladi(const QString &table) {
    if (duzenlenenTablolar_.contains(table)) return;
    duzenlenenTablolar_ << table;
    Q_EMIT tablolarDegisti();
}

void TDMBaglanti::duzenlemeBitti(const QString &table) {
    if (duzenlenenTablolar_.removeAll(table) > 0) Q_EMIT tablolarDegisti();
}

}  // namespace dbmanager
