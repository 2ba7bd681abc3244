/*
 * On construction it builds a parameter database in the Data subfolder of a QTemporaryDir and then
 * hands out embedded SYSDBA connections to it. The folder, and the database in it, are removed
 * with the object. sourceDir and codeFile build paths from the DECLDESK_SOURCE_DIR environment
 * variable, which gives an empty string when it is unset.
 */
#include "TestDatabase.h"

#include <QDir>

#include "data/ParameterDatabase.h"

namespace testsupport {

TestDatabase::TestDatabase() {
    // Without a temporary folder no test can have a database, so the whole run stops here.
    if (!dir_.isValid()) qFatal("no temporary folder");
    dataFolder_ = dir_.path() + QStringLiteral("/Data");
    QDir().mkpath(dataFolder_);
    store::ConnectionParams credentials;
    credentials.user = QStringLiteral("SYSDBA");
    // Creates the database with the admin password and the SYSDBA user, which is the same user
    // that params() uses.
    store::parametre::create(dataFolder_, QString::fromUtf8(kAdminPassword), credentials);
}

QString TestDatabase::path() const {
    return store::parametre::databasePath(dataFolder_);
}

store::ConnectionParams TestDatabase::params() const {
    store::ConnectionParams p;
    p.database = path();
    p.embedded = true;
    p.user = QStringLiteral("SYSDBA");
    p.charset = QStringLiteral("WIN1254");
    return p;
}

// Each call makes a separate Database, so two calls act as two independent connections to the same
// file.
std::unique_ptr<store::Database> TestDatabase::attach() const {
    auto db = std::make_unique<store::Database>();
    db->attach(params());
    return db;
}

QString sourceDir() {
    return qEnvironmentVariable("DECLDESK_SOURCE_DIR");
}

// With the variable set to /src, codeFile("a.xml") gives /src/data/XML/a.xml. With it unset, the
// path starts at /data/XML.
QString codeFile(const QString &name) {
    return sourceDir() + QStringLiteral("/data/XML/") + name;
}

}  // namespace testsupport
