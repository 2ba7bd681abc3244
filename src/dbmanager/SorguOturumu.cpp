#include "dbmanager/SorguOturumu.h"

#include "store/FbError.h"
#include "store/Statement.h"

namespace dbmanager {

SorguOturumu::SorguOturumu(store::Database &db)
    : db_(db), tr_(std::make_unique<store::Transaction>(db)) {}

SorguOturumu::~SorguOturumu() {
    try {
        bitir(false);
    } catch (const store::FbError &) {
    }
}

void SorguOturumu::okumaBitti() {
    // A read alone keeps no transaction open: "Uygula" then has nothing to apply.
    if (!bekliyor_) tr_->commit();
}

SorguOturumu::Sonuc SorguOturumu::calistir(const QString &sql) {
    Sonuc out;
    {
        store::Statement st(db_, *tr_, sql, false);
        if (st.isSelect()) {
            out.secim = true;
            st.open();
            out.model = SonucModeli::oku(st);
        } else {
            st.execute();
            out.etkilenen = st.affectedRows();
            // Every other statement (insert, update, delete, DDL, procedures) changed something
            // inside the transaction: it stays open for "Uygula" or "İptal".
            bekliyor_ = true;
        }
    }
    if (out.secim) okumaBitti();
    gecmis_.ekle(sql);
    return out;
}

std::unique_ptr<SonucModeli> SorguOturumu::katalogSorgusu(const QString &sql) {
    std::unique_ptr<SonucModeli> model;
    {
        store::Statement st(db_, *tr_, sql);
        st.open();
        model = SonucModeli::oku(st);
    }
    okumaBitti();
    return model;
}

bool SorguOturumu::uygula() {
    if (!tr_->isActive()) {
        bekliyor_ = false;
        return false;
    }
    tr_->commit();
    bekliyor_ = false;
    return true;
}

bool SorguOturumu::iptal() {
    if (!tr_->isActive()) {
        bekliyor_ = false;
        return false;
    }
    tr_->rollback();
    bekliyor_ = false;
    return true;
}

void SorguOturumu::bitir(bool commit) {
    if (!tr_->isActive()) return;
    if (commit)
        tr_->commit();
    else
        tr_->rollback();
    bekliyor_ = false;
}

QString SorguOturumu::tetikleyicilerSql() {
    return QStringLiteral(
        "SELECT RDB$TRIGGER_NAME as \"Tetikleyici Adı\",RDB$RELATION_NAME as \"Bağlı Tablo\"\n"
        "FROM RDB$TRIGGERS\n"
        "WHERE rdb$flags=1");
}

QString SorguOturumu::ureticilerSql() {
    // User generators carry system flag 0 on current servers and null on old ones.
    return QStringLiteral(
        "SELECT rdb$generator_name as \"Üretici Adı\" FROM rdb$generators "
        "WHERE COALESCE(rdb$system_flag, 0) = 0");
}

QString SorguOturumu::fonksiyonlarSql() {
    return QStringLiteral(
        "select rdb$function_name as \"Fonksiyon Adı\",rdb$module_name as \"Fonksiyon Dosyası\",\n"
        "rdb$entrypoint as \"Giriş Noktası\" from rdb$functions");
}

}  // namespace dbmanager
