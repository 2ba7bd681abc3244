#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <stdexcept>

#include "codelists/CodeList.h"

namespace codelists {

// A code file that is missing, unreadable or lacks the list asked for. The message is the
// Turkish text shown to the user.
class CodeFileError : public std::runtime_error {
public:
    explicit CodeFileError(const QString &message);
    const QString &message() const { return message_; }

private:
    QString message_;
};

// Where a list's rows stand in its file: the paths of the row elements (read in this order)
// and one child element per field, named like the field. With a unique field, a row whose value
// there was already read is skipped (a list fed by two sections of one file).
struct ListLayout {
    QStringList rowPaths;
    QVector<Field> fields;
    QString uniqueField;
};

// Reads one list from one of the tax administration's XML code files, in whatever encoding the
// file declares (ISO-8859-9 above all), through the checks of XmlFileReader. The file is
// streamed, not built into a tree: the general code file is large and read at every start.
class CodeFileReader {
public:
    // Rows of the list, each holding the trimmed text of every field. Throws CodeFileError when
    // the file is missing or malformed or holds none of the rows.
    QVector<QStringList> read(const QString &file, const ListLayout &layout);
    // Several lists of one file in one pass, in the order of the layouts; a list without rows
    // comes back empty (listeYok() is its error).
    QVector<QVector<QStringList>> read(const QString &file, const QVector<ListLayout> &layouts);
    static CodeFileError listeYok(const QString &file, const ListLayout &layout);
};

}  // namespace codelists
