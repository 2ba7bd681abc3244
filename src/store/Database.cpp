#include "Database.h"

#include "FbApi.h"
#include "Statement.h"

namespace store {

using namespace Firebird;

Database::Database()
    : status_(std::make_unique<ThrowStatusWrapper>(fb::master()->getStatus())),
      transaction_(std::make_unique<Transaction>(*this)) {}

Database::~Database() {
    try {
        detach();
    } catch (const FbError &) {
        // Nothing sensible is left to do with an error while the program ends.
    }
    status_->dispose();
}

void Database::attach(const ConnectionParams &params) {
    attachOrCreate(params, false, 0, {});
}

void Database::create(const ConnectionParams &params, int pageSize, const QString &defaultCharset) {
    attachOrCreate(params, true, pageSize, defaultCharset);
}

void Database::attachOrCreate(const ConnectionParams &params, bool create, int pageSize,
                              const QString &defaultCharset) {
    detach();
    fb::Xpb dpb(*status_, IXpbBuilder::DPB);
    if (!params.user.isEmpty()) dpb.string(isc_dpb_user_name, params.user.toUtf8());
    if (!params.password.isEmpty()) dpb.string(isc_dpb_password, params.password.toUtf8());
    if (!params.charset.isEmpty()) dpb.string(isc_dpb_lc_ctype, params.charset.toUtf8());
    // Without this a local path may silently go through a running server instead.
    if (params.embedded) dpb.string(isc_dpb_config, "Providers=Engine12");
    if (create) {
        if (pageSize > 0) dpb.integer(isc_dpb_page_size, pageSize);
        if (!defaultCharset.isEmpty()) dpb.string(isc_dpb_set_db_charset, defaultCharset.toUtf8());
        dpb.integer(isc_dpb_sql_dialect, 3);
    }
    const QByteArray name = params.database.toUtf8();
    IProvider *provider = fb::master()->getDispatcher();
    try {
        attachment_ = fb::guarded([&] {
            return create ? provider->createDatabase(status_.get(), name.constData(), dpb.length(),
                                                     dpb.buffer())
                          : provider->attachDatabase(status_.get(), name.constData(), dpb.length(),
                                                     dpb.buffer());
        });
    } catch (...) {
        provider->release();
        throw;
    }
    provider->release();
    params_ = params;
}

void Database::detach() {
    if (!attachment_) return;
    try {
        // The one transaction commits before the database is detached.
        if (transaction_->isActive()) transaction_->commit();
        fb::guarded([&] { attachment_->detach(status_.get()); });
    } catch (const FbError &e) {
        if (!e.isConnectionLost()) throw;
        // Gone on the server's side: the client object is freed and the error still told.
        attachment_->release();
        attachment_ = nullptr;
        throw;
    }
    attachment_ = nullptr;
}

void Database::execute(const QString &sql, const QVector<QVariant> &params) {
    Statement st(*this, sql);
    for (int i = 0; i < params.size(); ++i)
        st.setParam(i, params[i]);
    st.execute();
}

QVariant Database::scalar(const QString &sql, const QVector<QVariant> &params) {
    Statement st(*this, sql);
    for (int i = 0; i < params.size(); ++i)
        st.setParam(i, params[i]);
    st.open();
    return st.next() ? st.value(0) : QVariant();
}

qint64 Database::nextGeneratorValue(const QString &generator) {
    // The name comes from our own code, never from user input; still, refuse anything odd.
    for (QChar c : generator)
        if (!(c.isLetterOrNumber() || c == u'_') || c.unicode() > 127)
            throw FbError(QStringLiteral("Geçersiz üreteç adı: %1").arg(generator));
    return scalar(QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE").arg(generator))
        .toLongLong();
}

QStringList Database::columnsOf(const QString &table) {
    Statement st(*this, QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS "
                                       "WHERE RDB$RELATION_NAME = ? ORDER BY RDB$FIELD_POSITION"));
    st.setParam(0, table.toUpper());
    st.open();
    QStringList out;
    while (st.next())
        out << st.value(0).toString();
    return out;
}

bool Database::tableExists(const QString &table) {
    return scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?"),
                  {table.toUpper()})
               .toInt() > 0;
}

// ---------------------------------------------------------------------------------------------

Transaction::Transaction(Database &db, Mode mode) : db_(db), mode_(mode) {}

Transaction::~Transaction() {
    if (!handle_) return;
    try {
        commit();
    } catch (const FbError &) {
        handle_ = nullptr;
    }
}

void Transaction::start() {
    if (handle_) return;
    if (!db_.isAttached()) throw FbError(QStringLiteral("Veritabanı bağlantısı yok."));
    ThrowStatusWrapper &st = db_.status();
    fb::Xpb tpb(st, IXpbBuilder::TPB);
    tpb.tag(isc_tpb_write);
    if (mode_ == Mode::ReadCommittedNoWait) {
        tpb.tag(isc_tpb_read_committed);
        tpb.tag(isc_tpb_rec_version);
        tpb.tag(isc_tpb_nowait);
    } else {
        tpb.tag(isc_tpb_concurrency);
        tpb.tag(isc_tpb_nowait);
    }
    handle_ = fb::guarded(
        [&] { return db_.handle()->startTransaction(&st, tpb.length(), tpb.buffer()); });
}

ITransaction *Transaction::handle() {
    if (!handle_) start();
    return handle_;
}

void Transaction::commit() {
    if (!handle_) return;
    try {
        fb::guarded([&] { handle_->commit(&db_.status()); });
    } catch (const FbError &e) {
        if (e.isConnectionLost()) release();
        throw;
    }
    handle_ = nullptr;
}

void Transaction::release() {
    // The connection is gone and the server has undone the work: nothing is left to call.
    handle_->release();
    handle_ = nullptr;
}

void Transaction::commitRetaining() {
    if (!handle_) return;
    fb::guarded([&] { handle_->commitRetaining(&db_.status()); });
}

void Transaction::rollback() {
    if (!handle_) return;
    try {
        fb::guarded([&] { handle_->rollback(&db_.status()); });
    } catch (const FbError &e) {
        // On a lost connection the work is undone all the same.
        if (!e.isConnectionLost()) throw;
        release();
        return;
    }
    handle_ = nullptr;
}

void Transaction::rollbackRetaining() {
    if (!handle_) return;
    fb::guarded([&] { handle_->rollbackRetaining(&db_.status()); });
}

}  // namespace store
