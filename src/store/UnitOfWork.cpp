/*
 * Ties a scope to the database's stack of ambient work: an outermost unit begins its own work, and
 * a nested one shares the innermost work through a savepoint, which it releases or undoes.
 */
#include "store/UnitOfWork.h"

#include "store/Database.h"
#include "store/Dataset.h"
#include "store/FbError.h"
#include "store/Work.h"

namespace store {

UnitOfWork::UnitOfWork(Database &db) : db_(db) {
    if (db_.inUnitOfWork()) {
        work_ = db_.ambient_.back();
        savepoint_ = std::make_unique<detail::Savepoint>(*work_);
    } else {
        work_ = db_.beginWork();
    }
    db_.pushAmbient(work_);
}

UnitOfWork::~UnitOfWork() {
    if (done_) return;
    try {
        // Errors are swallowed so that unwinding never throws.
        rollback();
    } catch (const FbError &) {
    }
}

void UnitOfWork::finish() {
    // Marked done and popped before committing, so a failing commit still leaves the stack
    // balanced and the destructor idle.
    done_ = true;
    db_.popAmbient(work_.get());
}

void UnitOfWork::commit() {
    if (done_) return;
    finish();
    if (savepoint_) {
        savepoint_->release();
    } else {
        db_.commitWork(*work_);
    }
}

void UnitOfWork::rollback() {
    if (done_) return;
    finish();
    if (savepoint_) {
        savepoint_->rollback();
    } else {
        db_.rollbackWork(*work_);
    }
}

}  // namespace store
