#pragma once

#include <QString>
#include <QVector>

namespace store {

// One statement of a script with the line it starts on (1-based).
struct ScriptStatement {
    QString text;
    int line = 1;
};

// Splits a script into statements at the current terminator (";" until "SET TERM" changes it),
// ignoring terminators inside quoted text, quoted names and comments. "SET TERM" itself is not
// returned. Empty statements and comment-only pieces are dropped.
QVector<ScriptStatement> splitSqlScript(const QString &script);

}  // namespace store
