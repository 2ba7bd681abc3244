#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "store/Database.h"

namespace testsupport {

// A fresh parameter database in a temporary data folder, created with the delivered schema.
class TestDatabase {
public:
    static constexpr const char *kAdminPassword = "gizli-Şifre1";

    TestDatabase();
    const QString &dataFolder() const { return dataFolder_; }
    QString path() const;
    // Embedded connection parameters of the program's one connection.
    store::ConnectionParams params() const;
    // A new attachment to the database.
    std::unique_ptr<store::Database> attach() const;

private:
    QTemporaryDir dir_;
    QString dataFolder_;
};

// The project's source folder, and a code file shipped in its data/XML folder.
QString sourceDir();
QString codeFile(const QString &name);

}  // namespace testsupport
