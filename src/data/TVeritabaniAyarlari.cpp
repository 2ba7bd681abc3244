/*
 * Keeps this workstation's database location in the program's settings store and turns it into
 * connection parameters and file paths. create tries load first and falls back to edit, which runs
 * the caller's dialog and then calls save and load. load and save use the same four keys of the
 * VERITABANI group. connectionParams and testParams reopen that group to read optional
 * credentials. codeFile and reportTemplate only join the loaded folders with fixed names, so they
 * rely on an earlier load or setter call.
 */
#include "data/TVeritabaniAyarlari.h"

#include <QDir>

#include "base/ProgramSettings.h"
#include "base/Prompter.h"
#include "data/ParameterDatabase.h"

namespace shell {

namespace {
const QString kGroup = QStringLiteral("VERITABANI");
const QString kSecim = QStringLiteral("FBSECIM");
const QString kServer = QStringLiteral("FBSERVER");
const QString kPath = QStringLiteral("FBPATH");
const QString kRapor = QStringLiteral("FBRAPOR");
}  // namespace

TVeritabaniAyarlari::TVeritabaniAyarlari(int kind, const QString &programKey)
    : kind_(kind), programKey_(programKey) {}

QString TVeritabaniAyarlari::defaultDataFolder() {
    return QDir::toNativeSeparators(programHome() + QStringLiteral("/Data"));
}

QString TVeritabaniAyarlari::defaultReportFolder() {
    return QDir::toNativeSeparators(programHome() + QStringLiteral("/Rapor"));
}

void TVeritabaniAyarlari::create(Prompter &prompter, const Editor &editor) {
    if (load()) return;
    prompter.warning(QStringLiteral("Veritabanı parametreleri ayarlanmamış."));
    edit(editor);
}

bool TVeritabaniAyarlari::load() {
    auto settings = openProgramSettings(programKey_);
    // The group is checked before beginGroup so that a missing group reads as not configured
    // rather than as a set of empty values.
    if (!settings->childGroups().contains(kGroup)) return false;
    settings->beginGroup(kGroup);
    // Values are read in order; the first one missing ends the load, keeping what came before.
    if (!settings->contains(kSecim)) return false;
    bool ok = false;
    const int secim = settings->value(kSecim).toInt(&ok);
    if (!ok) return false;
    secim_ = secim;
    if (!settings->contains(kServer)) return false;
    server_ = settings->value(kServer).toString();
    if (!settings->contains(kPath)) return false;
    dataFolder_ = settings->value(kPath).toString();
    if (!settings->contains(kRapor)) return false;
    reportFolder_ = settings->value(kRapor).toString();
    // Even with all four keys present, an empty data folder counts as not configured, so create
    // still opens the editor.
    return !dataFolder_.isEmpty();
}

void TVeritabaniAyarlari::save() {
    auto settings = openProgramSettings(programKey_);
    settings->beginGroup(kGroup);
    settings->setValue(kSecim, secim_);
    settings->setValue(kServer, server_);
    settings->setValue(kPath, dataFolder_);
    settings->setValue(kRapor, reportFolder_);
    settings->endGroup();
    settings->sync();
}

bool TVeritabaniAyarlari::edit(const Editor &editor) {
    // A null editor or a cancelled dialog leaves the settings as they were, and nothing is
    // written.
    if (!editor || !editor(*this)) return false;
    save();
    // The result of load is ignored here, so edit returns true even when the confirmed data folder
    // is empty.
    load();
    return true;
}

QString TVeritabaniAyarlari::databaseName(int secim, const QString &server,
                                          const QString &dataFolder) {
    const QString path = store::parametre::databasePath(dataFolder);
    // Any choice other than Yerel counts as a server. For example, secim 1 with server "srv" gives
    // "srv:" followed by the path, while secim 0 gives the path alone.
    return secim != Yerel ? server + u':' + path : path;
}

store::ConnectionParams TVeritabaniAyarlari::connectionParams() const {
    auto settings = openProgramSettings(programKey_);
    settings->beginGroup(kGroup);
    store::ConnectionParams p;
    p.database = databaseName();
    p.embedded = secim_ == Yerel;
    // A missing FBUSER, FBPASSWORD or FBCHARSET key falls back to the default written beside it.
    p.user = settings->value(QStringLiteral("FBUSER"), QStringLiteral("SYSDBA")).toString();
    p.password =
        settings->value(QStringLiteral("FBPASSWORD"), QStringLiteral("plumbrook")).toString();
    p.charset = settings->value(QStringLiteral("FBCHARSET"), QStringLiteral("WIN1254")).toString();
    return p;
}

store::ConnectionParams TVeritabaniAyarlari::testParams(int secim, const QString &server,
                                                        const QString &dataFolder) const {
    // This starts from connectionParams so the test uses the stored credentials. Only the location
    // and the embedded flag are then taken from the dialog's unsaved fields.
    store::ConnectionParams p = connectionParams();
    p.database = databaseName(secim, server, dataFolder);
    p.embedded = secim == Yerel;
    p.charset.clear();
    return p;
}

QString TVeritabaniAyarlari::codeFile(const QString &fileName) const {
    const QString sep = QDir::separator();
    // The separator is the native one. For example, a data folder "D:\Data" and "a.xml" give
    // "D:\Data\XML\a.xml" on Windows.
    return dataFolder_ + sep + QStringLiteral("XML") + sep + fileName;
}

QString TVeritabaniAyarlari::reportTemplate(const QString &templateName) const {
    // The name is passed without its extension, and ".fr3" is always appended.
    return reportFolder_ + QDir::separator() + templateName + QStringLiteral(".fr3");
}

}  // namespace shell
