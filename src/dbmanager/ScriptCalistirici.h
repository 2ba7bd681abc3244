#pragma once

#include <QString>
#include <QVector>
#include <functional>

#include "store/SqlScript.h"

namespace store {
class Database;
class Transaction;
}  // namespace store

namespace dbmanager {

struct ScriptHatasi {
    store::ScriptStatement statement;
    QString mesaj;
};

struct ScriptSonucu {
    int calisan = 0;                // statements that ran without error
    QVector<ScriptHatasi> hatalar;  // in script order
};

// Runs a script statement by statement in the given transaction. A failing statement is
// reported and the ones after it still run; a piece the splitter could not understand (a SET TERM
// without a usable terminator) is reported and ends the run. Metadata changes are committed as they
// succeed (their tables can be used by the next statements); COMMIT and ROLLBACK act on the
// transaction; the client settings SET NAMES, SET SQL DIALECT and SET AUTODDL are understood. What
// is left is committed at the end.
ScriptSonucu scriptCalistir(store::Database &db, store::Transaction &tr, const QString &script,
                            const std::function<void(const ScriptHatasi &)> &onError = {});

}  // namespace dbmanager
