#pragma once

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>

#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "data/TVeritabaniAyarlari.h"
#include "store/Database.h"

namespace shelltest {

// A settings folder of its own (DECLDESK_CONFIG_DIR) and, on demand, a parameter database with
// the code files in its XML folder: the shipped files and the tax administration's Kodlar.xml.
class Ortam {
public:
    Ortam() {
        qputenv("DECLDESK_CONFIG_DIR", config_.path().toUtf8());
        qputenv("DECLDESK_HOME", config_.filePath(QStringLiteral("home")).toUtf8());
    }

    QString configDir() const { return config_.path(); }

    // Creates the database and writes settings that point at it.
    testsupport::TestDatabase &veritabani(bool kodDosyalari = true) {
        db_ = std::make_unique<testsupport::TestDatabase>();
        if (kodDosyalari) kodDosyalariniKopyala(xmlKlasoru());
        ayarla(db_->dataFolder());
        return *db_;
    }

    QString xmlKlasoru() const { return db_->dataFolder() + QStringLiteral("/XML"); }

    static void kodDosyalariniKopyala(const QString &xml) {
        QDir().mkpath(xml);
        const QDir shipped(testsupport::sourceDir() + QStringLiteral("/data/XML"));
        for (const QString &f : shipped.entryList({QStringLiteral("*.xml")}, QDir::Files))
            QFile::copy(shipped.filePath(f), QDir(xml).filePath(f));
        QFile::copy(kodlarXml(), QDir(xml).filePath(QStringLiteral("Kodlar.xml")));
    }

    static QString kodlarXml() {
        return testsupport::codeFile(QStringLiteral("Kodlar.xml"));
    }

    // Writes the connection settings of the program key.
    static void ayarla(const QString &dataFolder, int secim = 0, const QString &server = {}) {
        shell::TVeritabaniAyarlari s(0, QStringLiteral("KRV_ZEZIZI"));
        s.setSecim(secim);
        s.setServer(server);
        s.setDataFolder(dataFolder);
        s.setReportFolder(dataFolder + QStringLiteral("/Rapor"));
        s.save();
    }

    // A value in the GENEL group (addresses of the main window).
    void genel(const QString &key, const QString &value) {
        QSettings s(config_.filePath(QStringLiteral("ZELKO/KRV_ZEZIZI.ini")), QSettings::IniFormat);
        s.setValue(QStringLiteral("GENEL/") + key, value);
    }

    testsupport::TestDatabase &db() { return *db_; }

private:
    QTemporaryDir config_;
    std::unique_ptr<testsupport::TestDatabase> db_;
};

// Saves a picture of a window when DECLDESK_SCREENSHOTS names a folder (to look at the windows).
template <typename Window>
void resimCek(Window *w, const QString &name) {
    const QString dir = qEnvironmentVariable("DECLDESK_SCREENSHOTS");
    if (dir.isEmpty() || !w) return;
    QDir().mkpath(dir);
    w->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

// Adds a user row directly (PASSW as given: a hash, a legacy clear text, or null).
inline void kullaniciEkle(store::Database &db, const QString &name, const QVariant &passw,
                          const QString &adi = {}, const QString &soyadi = {}) {
    db.execute(QStringLiteral("INSERT INTO USERS (ID, USERNAME, PASSW, ADI, SOYADI) "
                              "VALUES (GEN_ID(GEN_USERS_ID, 1), ?, ?, ?, ?)"),
               {name, passw, adi, soyadi});
}

}  // namespace shelltest
