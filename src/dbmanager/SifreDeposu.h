#pragma once

#include <QHash>
#include <QString>

namespace dbmanager {

// Keeps the connection passwords out of the connection list and the general settings: one file
// beside them that only the user can read (mode 0600, in a 0700 folder), written atomically.
// The values are stored as they are; the protection is the file's access rights, as with the
// other per-user credential files of this platform.
class SifreDeposu {
public:
    explicit SifreDeposu(const QString &path);

    const QString &path() const { return path_; }
    void load();
    // Writes the file; returns false when it could not be written.
    bool save() const;

    // The general connection password (null when none is stored).
    QString genelSifre() const { return genel_; }
    void setGenelSifre(const QString &password) { genel_ = password; }
    bool hasGenelSifre() const { return !genel_.isNull(); }

    // Password of the connection with this name (null when none is stored).
    QString sifre(const QString &connection) const { return baglantilar_.value(connection); }
    void setSifre(const QString &connection, const QString &password);
    void clearBaglantilar() { baglantilar_.clear(); }
    QStringList baglantilar() const { return baglantilar_.keys(); }

private:
    QString path_;
    QString genel_;
    QHash<QString, QString> baglantilar_;
};

}  // namespace dbmanager
