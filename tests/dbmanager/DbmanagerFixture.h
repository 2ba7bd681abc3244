#pragma once

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "store/Database.h"

namespace testsupport {

// Throwaway databases for the database manager's tests, in one temporary folder; the
// configuration folder points into it too, so no test sees the user's own settings.
class DbmanagerFixture {
public:
    DbmanagerFixture() {
        if (!dir_.isValid()) qFatal("no temporary folder");
        qputenv("DECLDESK_CONFIG_DIR",
                QDir(dir_.path()).filePath(QStringLiteral("config")).toUtf8());
    }
    QString path(const QString &relative) const { return QDir(dir_.path()).filePath(relative); }

    static store::ConnectionParams params(const QString &file) {
        store::ConnectionParams p;
        p.database = file;
        p.embedded = true;
        p.user = QStringLiteral("SYSDBA");
        p.charset = QStringLiteral("WIN1254");
        return p;
    }

    // Creates a database file (folders included) and runs the statements in it.
    QString create(const QString &relative, const QStringList &statements = {}) const {
        const QString file = path(relative);
        QDir().mkpath(QFileInfo(file).absolutePath());
        store::Database db;
        db.create(params(file), 4096, QStringLiteral("WIN1254"));
        for (const QString &sql : statements) {
            db.execute(sql);
        }
        db.detach();
        return file;
    }

    // The connection list and password file start empty for each test.
    void clearConfig() const { QDir(path(QStringLiteral("config"))).removeRecursively(); }

private:
    QTemporaryDir dir_;
};

}  // namespace testsupport
