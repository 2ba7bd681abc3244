#pragma once

#include <QString>
#include <QStringList>

#include "store/Database.h"

namespace store {

// The program's parameter database: where it lies under a data folder, how it is created with
// its schema and first rows, and how an older one is brought up to date.
namespace parametre {

// data folder + "/PARAMETRELER/PARAMETRELER.GDB" (with the platform's separator).
QString databasePath(const QString &dataFolder);

// The delivered schema (all tables, keys and generators).
QString schemaScript();

// Throws FbError when a password cannot be the Admin user's (an empty one).
void checkAdminPassword(const QString &password);

// Creates the database under the data folder: page size 8192, character set WIN1254, the
// schema, the user "Admin" with the given password (stored as a hash) and the catalogue of
// linkable declaration fields. Refuses a missing or unwritable folder, an existing file and an
// empty Admin password. The file is built under a name of its own in the same folder and takes
// its final name only when whole; a failure removes it, and what a build that was killed left
// behind is removed by the next create. Throws FbError with a Turkish message.
void create(const QString &dataFolder, const QString &adminPassword,
            const ConnectionParams &credentials);

// Adds what younger program versions need to an attached database, each step testing for the
// object it would add, and replaces users' clear-text passwords with their hashes. Returns the
// statements it executed (none on an up-to-date database).
QStringList upgrade(Database &db);

}  // namespace parametre
}  // namespace store
