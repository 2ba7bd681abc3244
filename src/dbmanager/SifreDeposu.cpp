/*
 * Keeps a general password and per-connection passwords in memory and stores them as one JSON
 * object: "GENELPARAM" holds a string, and "BAGLANTILAR" maps connection names to passwords. load
 * replaces the in-memory state from the file. save writes the whole state atomically through
 * QSaveFile, with owner-only permissions.
 */
#include "dbmanager/SifreDeposu.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace dbmanager {

namespace {
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
}

SifreDeposu::SifreDeposu(const QString &path) : path_(path) {}

void SifreDeposu::setSifre(const QString &connection, const QString &password) {
    // An empty password removes the entry, so empty values are never written out.
    if (password.isEmpty())
        baglantilar_.remove(connection);
    else
        baglantilar_.insert(connection, password);
}

void SifreDeposu::load() {
    // State is reset first. A missing file or malformed JSON leaves the store empty, with the
    // general password null.
    genel_ = QString();
    baglantilar_.clear();
    QFile f(path_);
    if (!f.open(QIODevice::ReadOnly)) return;
    const QJsonObject root = QJsonDocument::fromJson(f.readAll()).object();
    if (root.contains(QStringLiteral("GENELPARAM")))
        genel_ = root.value(QStringLiteral("GENELPARAM")).toString();
    const QJsonObject list = root.value(QStringLiteral("BAGLANTILAR")).toObject();
    for (auto it = list.begin(); it != list.end(); ++it)
        baglantilar_.insert(it.key(), it.value().toString());
}

bool SifreDeposu::save() const {
    const QFileInfo info(path_);
    QDir().mkpath(info.absolutePath());
    QFile::setPermissions(info.absolutePath(), kOwnerOnly | QFileDevice::ExeOwner);
    QJsonObject root;
    // Only a null general password is left out; an empty non-null one is written. This keeps
    // hasGenelSifre false after the next load.
    if (!genel_.isNull()) root.insert(QStringLiteral("GENELPARAM"), genel_);
    QJsonObject list;
    for (auto it = baglantilar_.cbegin(); it != baglantilar_.cend(); ++it)
        list.insert(it.key(), it.value());
    root.insert(QStringLiteral("BAGLANTILAR"), list);
    QSaveFile f(path_);
    if (!f.open(QIODevice::WriteOnly)) return false;
    // Restricted before the first byte is written, so the secret is never readable by others.
    f.setPermissions(kOwnerOnly);
    f.write(QJsonDocument(root).toJson());
    // Permissions are set again on the final path after the commit, and a failure of either step
    // returns false.
    return f.commit() && QFile::setPermissions(path_, kOwnerOnly);
}

}  // namespace dbmanager
