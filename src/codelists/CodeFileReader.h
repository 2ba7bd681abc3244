#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <stdexcept>

#include "CodeList.h"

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

// Reads code lists from the tax administration's XML code files (any encoding the file
// declares, ISO-8859-9 above all). A file read once is kept parsed until the reader goes, so
// lists fed by one file do not parse it again.
class CodeFileReader {
public:
    CodeFileReader() = default;
    ~CodeFileReader();
    CodeFileReader(const CodeFileReader &) = delete;
    CodeFileReader &operator=(const CodeFileReader &) = delete;

    // Rows of one list, each holding the trimmed text of every field. Throws CodeFileError
    // when the file is missing or malformed or holds none of the rows.
    QVector<QStringList> read(const QString &file, const ListLayout &layout);

private:
    void *document(const QString &file);
    QHash<QString, void *> docs_;
};

}  // namespace codelists
