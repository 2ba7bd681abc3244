#include "store/Database.h"

#include <langinfo.h>

#include <QByteArray>
#include <clocale>
#include <cstring>

#include "base/TerminationSignals.h"
#include "store/Dataset.h"
#include "store/FbApi.h"
#include "store/Statement.h"
#include "store/Work.h"

namespace store {

using namespace Firebird;

namespace fb {

IMaster *master() {
    // The client library converts file names between UTF-8 and the system's character set,
    // which it reads from the locale once, at its first conversion. Under a locale that is not
    // UTF-8 ("C", say) no name with a Turkish letter could be opened, though the names on disk
    // are UTF-8 (as Qt writes them): make the character set UTF-8 before the first call.
    static IMaster *const m = [] {
        const char *codeset = nl_langinfo(CODESET);
        if (!codeset || (std::strcmp(codeset, "UTF-8") != 0 && std::strcmp(codeset, "utf8") != 0))
            std::setlocale(LC_CTYPE, "C.UTF-8");
        return fb_get_master_interface();
    }();
    return m;
}

}  // namespace fb

namespace {

// The client library installs SIGTERM and SIGINT handlers of its own at its first attach (a
// failed one too) and they end every attachment. A program that handles the signals itself has
// the library install them at once, with an attach that cannot succeed, and puts its own back:
// a signal during the first real attach then finds the program's handlers in place.
void claimTerminationSignals() {
    static bool claimed = false;
    if (claimed || !base::TerminationSignals::instance()) return;
    claimed = true;
    IMaster *master = fb::master();
    ThrowStatusWrapper status(master->getStatus());
    IProvider *provider = master->getDispatcher();
    try {
        fb::Xpb dpb(status, IXpbBuilder::DPB);
        dpb.string(isc_dpb_config, "Providers=Engine12");
        IAttachment *none = provider->attachDatabase(&status, "", dpb.length(), dpb.buffer());
        if (none) none->detach(&status);
    } catch (const FbException &) {
    } catch (const FbError &) {
    }
    provider->release();
    status.dispose();
    base::TerminationSignals::reassert();
}

}  // namespace

Database::Database() : status_(std::make_unique<ThrowStatusWrapper>(fb::master()->getStatus())) {
    claimTerminationSignals();
}

Database::~Database() {
    try {
        detach();
    } catch (const FbError &) {
        // Nothing sensible is left to do with an error while the program ends.
    }
    status_->dispose();
}

bool Database::utf8() const {
    const QString cs = params_.charset.toUpper();
    return cs.isEmpty() || cs == u"UTF8" || cs == u"UNICODE_FSS";
}

QString Database::decodeServerText(const char *text) const {
    return FbError::decodeServerText(QByteArray(text), utf8());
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
    // The name goes as UTF-8 whatever the locale, and so do the user name and password.
    dpb.tag(isc_dpb_utf8_filename);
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
    // Messages of a failed attach decode by the character set asked for.
    const QString cs = params.charset.toUpper();
    const bool utf8Names = cs.isEmpty() || cs == u"UTF8" || cs == u"UNICODE_FSS";
    // The client library installs its own SIGTERM and SIGINT handlers at the first attach; the
    // program's go back in place whatever the outcome.
    struct Reassert {
        ~Reassert() { base::TerminationSignals::reassert(); }
    } reassert;
    try {
        attachment_ = [&] {
            try {
                return create ? provider->createDatabase(status_.get(), name.constData(),
                                                         dpb.length(), dpb.buffer())
                              : provider->attachDatabase(status_.get(), name.constData(),
                                                         dpb.length(), dpb.buffer());
            } catch (const FbException &e) {
                throw FbError::fromStatus(e.getStatus(), utf8Names);
            }
        }();
    } catch (...) {
        provider->release();
        throw;
    }
    provider->release();
    params_ = params;
}

bool Database::responds() {
    if (!attachment_) return false;
    ThrowStatusWrapper status(fb::master()->getStatus());
    bool alive = true;
    try {
        attachment_->ping(&status);
    } catch (const FbException &) {
        alive = false;
    }
    status.dispose();
    return alive;
}

void shutdownAllAttachments() {
    IProvider *provider = fb::master()->getDispatcher();
    ThrowStatusWrapper status(fb::master()->getStatus());
    try {
        provider->shutdown(&status, 5000, fb_shutrsn_app_stopped);
    } catch (const FbException &) {
    }
    status.dispose();
    provider->release();
}

void Database::detach() {
    if (!attachment_) return;
    // Rows still being edited are not saved: their units roll back.
    for (auto &weak : open_)
        if (auto w = weak.lock()) rollbackWork(*w);
    open_.clear();
    ambient_.clear();
    try {
        if (read_ && read_->isActive()) read_->commit();
        readUsers_ = 0;
        fb::guarded(*this, [&] { attachment_->detach(status_.get()); });
    } catch (const FbError &e) {
        if (!e.isConnectionLost()) throw;
        // Gone on the server's side: the client object is freed and the error still told.
        attachment_->release();
        attachment_ = nullptr;
        throw;
    }
    attachment_ = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Transactions

detail::Work *Database::ambientWork() const {
    return ambient_.empty() ? nullptr : ambient_.back().get();
}

bool Database::inUnitOfWork() const {
    const detail::Work *w = ambientWork();
    return w && !w->ended;
}

Transaction &Database::currentTransaction(bool forRead) {
    if (detail::Work *w = ambientWork()) {
        if (w->ended)
            throw FbError(QStringLiteral("İşlem geri alındığı için bu adım yapılamadı..!"));
        return w->tx;
    }
    if (!forRead) throw FbError(QStringLiteral("Açık bir işlem birimi yok."));
    return beginRead();
}

Transaction &Database::beginRead() {
    if (!read_) read_ = std::make_unique<Transaction>(*this, Transaction::Mode::ReadOnly);
    read_->start();
    ++readUsers_;
    return *read_;
}

void Database::endRead() {
    if (readUsers_ > 0) --readUsers_;
    if (readUsers_ == 0 && read_ && read_->isActive()) read_->commit();
}

std::shared_ptr<detail::Work> Database::joinOrBeginWork() {
    if (!ambient_.empty() && !ambient_.back()->ended) return ambient_.back();
    return beginWork();
}

std::shared_ptr<detail::Work> Database::beginWork() {
    if (!isAttached()) throw FbError(QStringLiteral("Veritabanı bağlantısı yok."));
    auto w = std::make_shared<detail::Work>(*this);
    w->tx.start();
    // Forget units that ended meanwhile.
    std::erase_if(open_, [](const std::weak_ptr<detail::Work> &x) {
        auto p = x.lock();
        return !p || p->ended;
    });
    open_.push_back(w);
    return w;
}

void Database::commitWork(detail::Work &work) {
    if (work.ended) throw FbError(QStringLiteral("İşlem geri alındığı için kaydedilemedi..!"));
    try {
        work.tx.commit();
    } catch (const FbError &) {
        rollbackWork(work);
        throw;
    }
    work.ended = true;
    work.changed.clear();
}

void Database::rollbackWork(detail::Work &work) {
    if (work.ended) return;
    work.ended = true;
    try {
        work.tx.rollback();
    } catch (const FbError &) {
        // A lost connection: the server rolls it back itself.
    }
    for (auto it = work.changed.rbegin(); it != work.changed.rend(); ++it)
        detail::restoreRows(*it);
    work.changed.clear();
}

void Database::pushAmbient(std::shared_ptr<detail::Work> work) {
    ambient_.push_back(std::move(work));
}

void Database::popAmbient(const detail::Work *work) {
    for (auto it = ambient_.rbegin(); it != ambient_.rend(); ++it) {
        if (it->get() == work) {
            ambient_.erase(std::next(it).base());
            return;
        }
    }
}

namespace detail {

AmbientScope::AmbientScope(Database &db, std::shared_ptr<Work> work) : db_(db), work_(work.get()) {
    db_.pushAmbient(std::move(work));
}

AmbientScope::~AmbientScope() {
    db_.popAmbient(work_);
}

Savepoint::Savepoint(Work &work)
    : work_(work),
      name_("DD_SP" + QByteArray::number(++work.nextSavepoint)),
      mark_(work.changed.size()) {
    work_.tx.executeImmediate("SAVEPOINT " + name_);
    work_.savepointMarks.push_back(mark_);
}

Savepoint::~Savepoint() {
    if (done_) return;
    try {
        rollback();
    } catch (const FbError &) {
    }
}

void Savepoint::release() {
    if (done_) return;
    done_ = true;
    if (!work_.savepointMarks.empty()) work_.savepointMarks.pop_back();
    if (work_.ended) return;
    work_.tx.executeImmediate("RELEASE SAVEPOINT " + name_);
}

void Savepoint::rollback() {
    if (done_) return;
    done_ = true;
    if (!work_.savepointMarks.empty()) work_.savepointMarks.pop_back();
    if (work_.ended) return;
    // Rows of the datasets changed since the savepoint go back first, then the database.
    while (work_.changed.size() > mark_) {
        restoreRows(work_.changed.back());
        work_.changed.pop_back();
    }
    work_.tx.executeImmediate("ROLLBACK TO SAVEPOINT " + name_);
}

}  // namespace detail

// ---------------------------------------------------------------------------------------------
// Statements of convenience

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
    if (!st.isSelect()) {
        st.execute();  // a procedure or an insert with RETURNING
        return st.columnCount() > 0 ? st.value(0) : QVariant();
    }
    st.open();
    QVariant v = st.next() ? st.value(0) : QVariant();
    st.close();
    return v;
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
    // Never commits on its own: an error that unwinds through a half-done change leaves nothing.
    try {
        rollback();
    } catch (const FbError &) {
        handle_ = nullptr;
    }
}

void Transaction::start() {
    if (handle_) return;
    if (!db_.isAttached()) throw FbError(QStringLiteral("Veritabanı bağlantısı yok."));
    ThrowStatusWrapper &st = db_.status();
    fb::Xpb tpb(st, IXpbBuilder::TPB);
    switch (mode_) {
        case Mode::ReadOnly:
            tpb.tag(isc_tpb_read);
            tpb.tag(isc_tpb_read_committed);
            tpb.tag(isc_tpb_rec_version);
            tpb.tag(isc_tpb_nowait);
            break;
        case Mode::ReadWrite:
            tpb.tag(isc_tpb_write);
            tpb.tag(isc_tpb_read_committed);
            tpb.tag(isc_tpb_rec_version);
            tpb.tag(isc_tpb_nowait);
            break;
        case Mode::Snapshot:
            tpb.tag(isc_tpb_write);
            tpb.tag(isc_tpb_concurrency);
            tpb.tag(isc_tpb_nowait);
            break;
    }
    handle_ = fb::guarded(
        db_, [&] { return db_.handle()->startTransaction(&st, tpb.length(), tpb.buffer()); });
}

ITransaction *Transaction::handle() {
    if (!handle_) start();
    return handle_;
}

void Transaction::commit() {
    if (!handle_) return;
    try {
        fb::guarded(db_, [&] { handle_->commit(&db_.status()); });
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

void Transaction::rollback() {
    if (!handle_) return;
    try {
        fb::guarded(db_, [&] { handle_->rollback(&db_.status()); });
    } catch (const FbError &e) {
        // On a lost connection the work is undone all the same.
        if (!e.isConnectionLost()) throw;
        release();
        return;
    }
    handle_ = nullptr;
}

void Transaction::executeImmediate(const QByteArray &sql) {
    ITransaction *tra = handle();
    ThrowStatusWrapper &st = db_.status();
    fb::guarded(db_, [&] {
        db_.handle()->execute(&st, tra, 0, sql.constData(), SQL_DIALECT_V6, nullptr, nullptr,
                              nullptr, nullptr);
    });
}

}  // namespace store
