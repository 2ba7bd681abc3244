#pragma once

#include <QHash>
#include <QString>
#include <QVector>
#include <future>
#include <optional>

#include "codelists/CodeFileReader.h"
#include "codelists/CodeList.h"

namespace codelists {

// One of the program's code lists: the name its in-memory table goes by, the file in the data
// folder's XML folder that feeds it, and where its rows stand in that file.
struct Definition {
    int number = 0;
    QString dataset;
    QString dataFile;
    ListLayout layout;
};

// The thirteen code lists in their loading order.
const QVector<Definition> &definitions();

// The code files of xmlFolder as read for the lists of definitions(): each file once, its rows
// or the error it gave. Reading touches no list, so it can go on while the program does
// something else.
class CodeFiles {
public:
    // Reads the files that feed the first listCount lists.
    CodeFiles(int listCount, const QString &xmlFolder);
    // The same, on a thread of its own; the result is taken with get().
    static std::future<CodeFiles> readInBackground(int listCount, const QString &xmlFolder);

    // Opens the lists (given in the order of definitions()) on the rows read. The first list
    // that cannot be read stops it: it and every later list stay closed, the earlier ones stay
    // open, and the CodeFileError is thrown on.
    void openAll(const QVector<CodeList *> &lists);

private:
    struct FileRead {
        QVector<QVector<QStringList>> rows;
        QVector<int> lists;
        std::optional<CodeFileError> error;
    };
    QString folder_;
    QHash<QString, FileRead> files_;
};

// Reads the files of xmlFolder and opens the lists on them, as CodeFiles::openAll does.
void loadAll(const QVector<CodeList *> &lists, const QString &xmlFolder);

}  // namespace codelists
