#pragma once

#include <QString>
#include <functional>

#include "store/Database.h"

namespace shell {

class Prompter;

// Where this workstation finds the parameter database and the report templates, kept in the
// user's settings under <program key>/VERITABANI (FBSECIM, FBSERVER, FBPATH, FBRAPOR).
class TVeritabaniAyarlari {
public:
    enum Secim { Yerel = 0, Sunucu = 1 };
    // Shows the settings dialog over the object; true when the user confirmed (the dialog has
    // then written its fields into the object).
    using Editor = std::function<bool(TVeritabaniAyarlari &)>;

    TVeritabaniAyarlari(int kind, const QString &programKey);

    // Loads; when that fails, warns "Veritabanı parametreleri ayarlanmamış." and edits.
    void create(Prompter &prompter, const Editor &editor);
    bool load();
    // Writes the four values (creating the key); write errors are not reported.
    void save();
    // Edits through the dialog; on confirmation saves and reloads.
    bool edit(const Editor &editor);

    int kind() const { return kind_; }
    const QString &programKey() const { return programKey_; }
    int secim() const { return secim_; }
    const QString &server() const { return server_; }
    const QString &dataFolder() const { return dataFolder_; }
    const QString &reportFolder() const { return reportFolder_; }
    void setSecim(int s) { secim_ = s; }
    void setServer(const QString &s) { server_ = s; }
    void setDataFolder(const QString &s) { dataFolder_ = s; }
    void setReportFolder(const QString &s) { reportFolder_ = s; }

    // The parameter database as the connection names it: "server:path" or the local path.
    static QString databaseName(int secim, const QString &server, const QString &dataFolder);
    QString databaseName() const { return databaseName(secim_, server_, dataFolder_); }
    // Connection parameters of the program's one connection; user, password and character set
    // come from optional settings (FBUSER, FBPASSWORD, FBCHARSET) with the program's defaults.
    store::ConnectionParams connectionParams() const;
    // Parameters of the connection test: the dialog's fields, the same credentials, no
    // character set.
    store::ConnectionParams testParams(int secim, const QString &server,
                                       const QString &dataFolder) const;

    QString codeFile(const QString &fileName) const;
    QString reportTemplate(const QString &templateName) const;

    static QString defaultDataFolder();
    static QString defaultReportFolder();

private:
    int kind_;
    QString programKey_;
    int secim_ = Yerel;
    QString server_, dataFolder_, reportFolder_;
};

}  // namespace shell
