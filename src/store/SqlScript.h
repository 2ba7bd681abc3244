#pragma once

#include <QString>
#include <QVector>

namespace store {

// One statement of a script with the line its code starts on (1-based). A non-empty `error`
// means the piece could not be understood and must not be run; the splitter stops after it,
// since the rest of the script cannot be cut reliably.
struct ScriptStatement {
    QString text;
    int line = 1;
    QString error;
};

// Splits a script into statements at the current terminator (";" until "SET TERM" changes it),
// ignoring terminators inside quoted text (including q'{…}' strings), quoted names and comments.
// "SET TERM" is recognised in any case and spacing, after comments and blank lines, and is not
// returned itself. While the terminator is ";", a procedure, trigger, function, package or
// EXECUTE BLOCK is kept whole up to the ";" after the END that closes its body, so its inner
// statements never run on their own. Empty statements and comment-only pieces are dropped.
// Runs in time linear in the script's length.
QVector<ScriptStatement> splitSqlScript(const QString &script);

}  // namespace store
