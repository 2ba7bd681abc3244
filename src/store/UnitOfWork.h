#pragma once

#include <memory>

namespace store {

class Database;
namespace detail {
struct Work;
class Savepoint;
}  // namespace detail

// One command's changes, saved together or not at all ("Kaydet" of a card: the taxpayer, its
// registry rows and its invoice rows). While it lives, every dataset that posts, deletes or starts
// editing on the database joins it, and every statement runs in it:
//
//     store::UnitOfWork work(db);
//     mukellef.post(); beyan.post(); fatura.post();
//     work.commit();
//
// Destroyed without commit() (an error unwinding, say), it rolls back: the rows go back to what
// they were in the database and in the datasets' memory. A unit opened inside another joins it:
// its commit() leaves the saving to the outer one, and its rollback undoes only its own part.
class UnitOfWork {
public:
    explicit UnitOfWork(Database &db);
    ~UnitOfWork();
    UnitOfWork(const UnitOfWork &) = delete;
    UnitOfWork &operator=(const UnitOfWork &) = delete;

    // Commits (a hard commit) when outermost; throws FbError when the commit fails, after
    // rolling everything back.
    void commit();
    void rollback();
    bool isOutermost() const { return savepoint_ == nullptr; }

private:
    void finish();

    Database &db_;
    std::shared_ptr<detail::Work> work_;
    std::unique_ptr<detail::Savepoint> savepoint_;
    bool done_ = false;
};

}  // namespace store
