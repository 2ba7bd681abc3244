// Connection settings: what counts as set, the database name built from them, and the dialog
// with its connection test against a real database.

#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "base/ProgramSettings.h"
#include "data/TVeritabaniAyarlari.h"
#include "shell/TFrmVeritabaniAyarlari.h"

using shell::TVeritabaniAyarlari;
using testsupport::ScriptedPrompter;

// Each test function gets an empty settings folder from init, so settings written by one test
// never reach the next; the checks that expect load() to fail on a new object depend on that.
class TstVeritabaniAyarlari : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void load_data();
    void load();
    void databaseName_data();
    void databaseName();
    void createWithoutSettingsWarnsAndEdits();
    void dialogSavesOnlyOnConfirm();
    void connectionTest();

private:
    void writeValues(const QVariantMap &values);
    // Replacing this pointer in init destroys the previous QTemporaryDir, which by default removes
    // its folder with everything the last test wrote.
    std::unique_ptr<QTemporaryDir> config_;
};

// QtTest calls init before every test function; DECLDESK_CONFIG_DIR is pointed at a newly created,
// empty folder each time.
void TstVeritabaniAyarlari::init() {
    config_ = std::make_unique<QTemporaryDir>();
    qputenv("DECLDESK_CONFIG_DIR", config_->path().toUtf8());
}

// Stores raw keys in the VERITABANI group without going through TVeritabaniAyarlari, so a row can
// hold an incomplete set or an empty value that the class itself would not write.
void TstVeritabaniAyarlari::writeValues(const QVariantMap &values) {
    auto s = shell::openProgramSettings(QStringLiteral("KRV_ZEZIZI"));
    s->beginGroup(QStringLiteral("VERITABANI"));
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        s->setValue(it.key(), it.value());
    s->endGroup();
    // Flushes before returning so that a TVeritabaniAyarlari built right after this call reads
    // these values.
    s->sync();
}

// Each row gives the stored keys, the expected result of load() and dataFolder() afterwards. Only
// the row with all four keys and a non-empty FBPATH loads; the other rows show how far reading got
// before it stopped.
void TstVeritabaniAyarlari::load_data() {
    QTest::addColumn<QVariantMap>("values");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QString>("dataFolder");
    const QVariantMap all{{QStringLiteral("FBSECIM"), 1},
                          {QStringLiteral("FBSERVER"), QStringLiteral("muhasebe-sunucu")},
                          {QStringLiteral("FBPATH"), QStringLiteral("/srv/zezizi/Data")},
                          {QStringLiteral("FBRAPOR"), QStringLiteral("/srv/zezizi/Rapor")}};
    QTest::newRow("all four") << all << true << "/srv/zezizi/Data";
    QTest::newRow("no key") << QVariantMap{} << false << "";
    QVariantMap noSecim = all;
    noSecim.remove(QStringLiteral("FBSECIM"));
    // The first value read is missing: nothing else is taken.
    QTest::newRow("path without FBSECIM") << noSecim << false << "";
    QVariantMap noRapor = all;
    noRapor.remove(QStringLiteral("FBRAPOR"));
    // What was read before the missing value stays in the object.
    QTest::newRow("FBRAPOR missing") << noRapor << false << "/srv/zezizi/Data";
    QVariantMap emptyPath = all;
    emptyPath[QStringLiteral("FBPATH")] = QString();
    // An FBPATH that is stored but empty counts as not set: load() fails and the folder stays
    // empty.
    QTest::newRow("empty data folder") << emptyPath << false << "";
}

void TstVeritabaniAyarlari::load() {
    QFETCH(QVariantMap, values);
    QFETCH(bool, loaded);
    QFETCH(QString, dataFolder);
    // An empty map writes nothing at all, so the settings folder stays without a VERITABANI group.
    if (!values.isEmpty()) writeValues(values);
    TVeritabaniAyarlari s(0, QStringLiteral("KRV_ZEZIZI"));
    QCOMPARE(s.load(), loaded);
    QCOMPARE(s.dataFolder(), dataFolder);
}

// The name is the folder followed by "/PARAMETRELER/PARAMETRELER.GDB". With secim 1 it is prefixed
// by the server and a colon, so an empty server leaves a leading ":". The folder is used as given,
// so "/data/" yields "/data//PARAMETRELER/...".
void TstVeritabaniAyarlari::databaseName_data() {
    QTest::addColumn<int>("secim");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::newRow("local") << 0 << "sunucu"
                           << "/data"
                           << "/data/PARAMETRELER/PARAMETRELER.GDB";
    QTest::newRow("server") << 1 << "sunucu"
                            << "/data"
                            << "sunucu:/data/PARAMETRELER/PARAMETRELER.GDB";
    QTest::newRow("server without name") << 1 << ""
                                         << "/data"
                                         << ":/data/PARAMETRELER/PARAMETRELER.GDB";
    QTest::newRow("trailing separator kept") << 0 << ""
                                             << "/data/"
                                             << "/data//PARAMETRELER/PARAMETRELER.GDB";
}

// Checks the static builder and the instance's connectionParams() against the same row, so both
// paths must agree; embedded mode holds exactly when secim is 0.
void TstVeritabaniAyarlari::databaseName() {
    QFETCH(int, secim);
    QFETCH(QString, server);
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QCOMPARE(TVeritabaniAyarlari::databaseName(secim, server, folder), name);
    TVeritabaniAyarlari s(0, QStringLiteral("KRV_ZEZIZI"));
    s.setSecim(secim);
    s.setServer(server);
    s.setDataFolder(folder);
    const store::ConnectionParams p = s.connectionParams();
    QCOMPARE(p.database, name);
    QCOMPARE(p.embedded, secim == 0);
    // The program's fixed credentials are setting defaults, not literals in the callers.
    QCOMPARE(p.user, QStringLiteral("SYSDBA"));
    QCOMPARE(p.charset, QStringLiteral("WIN1254"));
    QVERIFY(!p.password.isEmpty());
    // Code files sit in the XML subfolder of the data folder, e.g. "/data" gives
    // "/data/XML/Kodlar.xml".
    QCOMPARE(s.codeFile(QStringLiteral("Kodlar.xml")), folder + QStringLiteral("/XML/Kodlar.xml"));
}

// With nothing stored, create() shows a single warning and then calls the editor once; an editor
// that returns false leaves the object empty and nothing on disk.
void TstVeritabaniAyarlari::createWithoutSettingsWarnsAndEdits() {
    ScriptedPrompter prompter;
    TVeritabaniAyarlari s(0, QStringLiteral("KRV_ZEZIZI"));
    int shown = 0;
    s.create(prompter, [&](TVeritabaniAyarlari &) {
        ++shown;
        return false;  // the user chose "Vazgeç"
    });
    QCOMPARE(prompter.texts(),
             QStringList{QStringLiteral("Veritabanı parametreleri ayarlanmamış.")});
    QCOMPARE(shown, 1);
    QVERIFY(s.dataFolder().isEmpty());
    QVERIFY(!TVeritabaniAyarlari(0, QStringLiteral("KRV_ZEZIZI")).load());  // nothing written
}

void TstVeritabaniAyarlari::dialogSavesOnlyOnConfirm() {
    ScriptedPrompter prompter;
    TVeritabaniAyarlari s(0, QStringLiteral("KRV_ZEZIZI"));
    shell::TFrmVeritabaniAyarlari dialog(s, prompter);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("KRV_ZEZIZI Veritabanı Ayarları..."));
    // Empty stored folders show the defaults.
    QVERIFY(dialog.dataFolderEdit()->text().endsWith(QStringLiteral("Zezizi/Data")));
    QVERIFY(dialog.reportFolderEdit()->text().endsWith(QStringLiteral("Zezizi/Rapor")));
    QCOMPARE(dialog.choiceGroup()->checkedId(), 0);
    dialog.show();
    const QImage shot = dialog.grab().toImage();
    // A picture is saved only when the variable names a folder; otherwise the grab is unused.
    if (qEnvironmentVariableIsSet("DECLDESK_SCREENSHOTS"))
        shot.save(qEnvironmentVariable("DECLDESK_SCREENSHOTS") +
                  QStringLiteral("/TFrmVeritabaniAyarlari.png"));

    // "Vazgeç" leaves the settings as they were.
    bool confirmed = s.edit([&](TVeritabaniAyarlari &target) {
        shell::TFrmVeritabaniAyarlari d(target, prompter);
        d.serverEdit()->setText(QStringLiteral("başka"));
        // "Vazgec" rejects the dialog, so store() is skipped and the lambda reports false to
        // edit().
        d.findChild<QPushButton *>(QStringLiteral("Vazgec"))->click();
        if (d.result() == QDialog::Accepted) d.store();
        return d.result() == QDialog::Accepted;
    });
    QVERIFY(!confirmed);
    // A fresh object still fails to load, so the cancelled edit persisted nothing.
    QVERIFY(!TVeritabaniAyarlari(0, QStringLiteral("KRV_ZEZIZI")).load());

    confirmed = s.edit([&](TVeritabaniAyarlari &target) {
        shell::TFrmVeritabaniAyarlari d(target, prompter);
        // Button id 1 in the choice group is server mode, read back below as secim 1.
        d.choiceGroup()->button(1)->setChecked(true);
        d.serverEdit()->setText(QStringLiteral("192.168.1.10"));
        // A space and a non-ASCII letter check that the folder comes back from storage unchanged.
        d.dataFolderEdit()->setText(QStringLiteral("/srv/Veri Ğ"));
        d.findChild<QPushButton *>(QStringLiteral("Tamam"))->click();
        if (d.result() == QDialog::Accepted) d.store();
        return d.result() == QDialog::Accepted;
    });
    QVERIFY(confirmed);
    TVeritabaniAyarlari reread(0, QStringLiteral("KRV_ZEZIZI"));
    QVERIFY(reread.load());
    QCOMPARE(reread.secim(), 1);
    QCOMPARE(reread.server(), QStringLiteral("192.168.1.10"));
    QCOMPARE(reread.dataFolder(), QStringLiteral("/srv/Veri Ğ"));
    // The report folder was never typed, so the default shown in the dialog is what gets saved.
    QVERIFY(reread.reportFolder().endsWith(QStringLiteral("Zezizi/Rapor")));
}

// "Deneme" tries a connection with the folder currently in the dialog: the test database's folder
// succeeds with an information message, a subfolder that does not exist gives an error. Neither
// click saves the settings.
void TstVeritabaniAyarlari::connectionTest() {
    testsupport::TestDatabase tdb;
    ScriptedPrompter prompter;
    TVeritabaniAyarlari s(0, QStringLiteral("KRV_ZEZIZI"));
    shell::TFrmVeritabaniAyarlari dialog(s, prompter);
    dialog.dataFolderEdit()->setText(tdb.dataFolder());
    dialog.findChild<QPushButton *>(QStringLiteral("Deneme"))->click();
    dialog.dataFolderEdit()->setText(tdb.dataFolder() + QStringLiteral("/yok"));
    dialog.findChild<QPushButton *>(QStringLiteral("Deneme"))->click();
    QCOMPARE(prompter.messages,
             (QList<ScriptedPrompter::Message>{
                 {QStringLiteral("information"), QStringLiteral("Bağlantı Kuruldu."), {}},
                 {QStringLiteral("error"), QStringLiteral("Bağlantı Sağlanamadı."), {}}}));
    QVERIFY(!TVeritabaniAyarlari(0, QStringLiteral("KRV_ZEZIZI")).load());
}

QTEST_MAIN(TstVeritabaniAyarlari)
#include "tst_veritabaniayarlari.moc"
