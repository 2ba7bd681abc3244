#pragma once

#include <QString>

namespace store {
class Database;
}

namespace shell::demo {

// Fills an empty parameter database with demo rows: the accountants and taxpayers of
// demo.sql in the demo folder, two users besides Admin (Ayşe and Mehmet) with the given
// password, and two of Admin's agenda entries for today. Refuses a database that already holds
// taxpayers (store::FbError with a Turkish message). Returns a line for each kind of row added.
QStringList yukle(store::Database &db, const QString &demoFolder, const QString &userPassword);

}  // namespace shell::demo
