#pragma once

// The unit of work's inner parts; included by the store's sources only.

#include <QPointer>
#include <QVariant>
#include <QVector>
#include <memory>
#include <vector>

#include "store/Database.h"
#include "store/Dataset.h"

namespace store {

class Dataset;

namespace detail {

using Row = QVector<QVariant>;

// A dataset as it was before a unit of work first changed it: its rows, its current row, its
// state and what was typed in it.
struct RowsBefore {
    QPointer<Dataset> dataset;
    std::vector<Row> rows;
    int current = -1;
    int state = 0;
    Row buffer;
};

// One unit of work: a read-committed, no-wait write transaction and the datasets whose rows
// changed in it, so that a rollback can give them back their rows.
struct Work {
    explicit Work(Database &db) : tx(db, Transaction::Mode::ReadWrite) {}
    Transaction tx;
    bool ended = false;
    std::vector<RowsBefore> changed;
    int nextSavepoint = 0;
    // Where each open savepoint began in `changed`: a dataset changed after it is remembered
    // again, as it was at the savepoint.
    std::vector<size_t> savepointMarks;

    bool remembers(const Dataset *ds) const {
        const size_t from = savepointMarks.empty() ? 0 : savepointMarks.back();
        for (size_t i = from; i < changed.size(); ++i)
            if (changed[i].dataset == ds) return true;
        return false;
    }
};

// Restores the rows a unit of work changed (defined with Dataset, which it is a friend of).
void restoreRows(RowsBefore &before);

// Makes a unit the one that statements run in, for as long as it lives.
class AmbientScope {
public:
    AmbientScope(Database &db, std::shared_ptr<Work> work);
    ~AmbientScope();
    AmbientScope(const AmbientScope &) = delete;
    AmbientScope &operator=(const AmbientScope &) = delete;

private:
    Database &db_;
    const Work *work_;
};

// A savepoint inside a unit: rolled back to (with the rows of the datasets changed since it)
// unless released.
class Savepoint {
public:
    explicit Savepoint(Work &work);
    ~Savepoint();
    Savepoint(const Savepoint &) = delete;
    Savepoint &operator=(const Savepoint &) = delete;
    void release();
    void rollback();

private:
    Work &work_;
    QByteArray name_;
    size_t mark_;
    bool done_ = false;
};

}  // namespace detail
}  // namespace store
