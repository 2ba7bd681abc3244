#pragma once

#include <QString>
#include <QVector>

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

// Loads the lists (given in the order of definitions()) from the files of xmlFolder. The first
// list that cannot be read stops the loading: it and every later list stay closed, the earlier
// ones stay open, and the CodeFileError is thrown on.
void loadAll(const QVector<CodeList *> &lists, const QString &xmlFolder);

}  // namespace codelists
