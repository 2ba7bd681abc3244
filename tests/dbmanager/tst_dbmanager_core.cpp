// The database manager without windows, against real embedded databases: settings and the
// connection list, the administrator check, opening and closing nodes, firm and year discovery,
// the error handler and error lists, the query session, scripts and table editing.


#include <QFile>
#include <QProcess>
#include <signal.h>
#include <QSignalSpy>
#include <QtTest>
#include <filesystem>
#include <system_error>

#include "ChildProcess.h"
#include "DbmanagerFixture.h"
#include "ScriptedPrompter.h"
#include "base/Numbers.h"
#include "base/ProgramSettings.h"
#include "dbmanager/AdminKontrol.h"
#include "dbmanager/AyarlarIni.h"
#include "dbmanager/BaglantiAgaci.h"
#include "dbmanager/BaglantiYoneticisi.h"
#include "dbmanager/HataIsleyici.h"
#include "dbmanager/HataListesi.h"
#include "dbmanager/ScriptCalistirici.h"
#include "dbmanager/SifreDeposu.h"
#include "dbmanager/SorguOturumu.h"
#include "dbmanager/TDMBaglanti.h"
#include "dbmanager/TGenelParametreler.h"
#include "dbmanager/TabloListesi.h"
#include "dbmanager/TabloVerisi.h"
#include "dbmanager/YoneticiSifresi.h"
#include "store/Cp1254.h"
#include "store/FbError.h"
#include "store/FieldType.h"
#include "store/Statement.h"

using namespace dbmanager;
using testsupport::DbmanagerFixture;
using testsupport::ScriptedPrompter;

namespace {

// This is the users table that AdminKontrol looks for. A database without it gives YoneticiYok
// (see administratorMissingAsksForDatabaseUser).
const QString kUsersTable = QStringLiteral(
    "CREATE TABLE USERS (ID INTEGER, ADI VARCHAR(30), ULAS INTEGER, \"PASSWORD\" VARCHAR(30))");

// Single quotes in the stored form are doubled, so the SQL literal stays valid whatever characters
// sakliBicim produces.
QString usersRow(const QString &password) {
    QString stored = yoneticisifresi::sakliBicim(password);
    stored.replace(u'\'', QStringLiteral("''"));
    return QStringLiteral("INSERT INTO USERS VALUES (1, 'YÖNETİCİ', 1, '%1')").arg(stored);
}

BaglantiKaydi kayit(const QString &name, const QString &path, int kind = 0) {
    BaglantiKaydi k;
    k.adi = name;
    k.veritabani = path;
    k.tip = kind;
    return k;
}

// An administrator check that types the given password (or accepts at once when none is needed).
BaglantiYoneticisi::AdminKontrolFn typing(const QString &password, int *calls = nullptr) {
    // calls counts how many times the manager ran the check. This lets tests prove that a year or
    // a child node opens without a second check.
    return [password, calls](TDMBaglanti &c, const store::ConnectionParams &p) {
        if (calls) ++*calls;
        AdminKontrol check(c, p);
        switch (check.baslat()) {
            case AdminKontrol::Durum::Gecti:
                return true;
            case AdminKontrol::Durum::YoneticiYok:  // no users table: log in as a database user
                check.baglan(QStringLiteral("SYSDBA"), QString());
                return true;
            default:
                // Any other state gets one password attempt. A false result makes
                // BaglantiYoneticisi::ac fail and leaves the node closed.
                return check.sifreDene(password);
        }
    };
}

qint64 count(store::Database &db, const QString &table) {
    // The table name is joined into the SQL unquoted, so it must be a plain identifier.
    const qint64 n = db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
    return n;
}

// Readable and writable by the user alone.
bool ownerOnly(const QString &path) {
    namespace fs = std::filesystem;
    // The whole permission set must match exactly, so any group, other or execute bit makes this
    // false.
    return fs::status(path.toStdString()).permissions() ==
           (fs::perms::owner_read | fs::perms::owner_write);
}

// Stands in for the query window's error list: HataIsleyici hands it messages through hataEkle,
// and the test reads them back.
class ListOwner : public HataListesiSahibi {
public:
    void hataEkle(const QString &message) override { messages << message; }
    QStringList messages;
};

}  // namespace

class TstDbmanagerCore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls init before every test function and every data row, so each one starts with no
    // configuration folder.
    void init() { fx_.clearConfig(); }

    void adminPasswordRoundTrip_data();
    void adminPasswordRoundTrip();
    void adminPasswordConstants();
    void generalParametersDefaultWithoutKey();
    void choiceZeroWithoutKeyConnectsAsDefaultUser();
    void connectionParametersByChoice_data();
    void connectionParametersByChoice();
    void missingIniValuesShowGeneralValues();
    void savingListRemovesDeletedSections();
    void clearPasswordsMoveOutOfList();
    void editorRowsMapToChoice_data();
    void editorRowsMapToChoice();
    void editorRowsAreChecked();
    void administratorCheck();
    void administratorMissingAsksForDatabaseUser();
    void twoYearFirmDiscovery();
    void closingTopLevelClosesChildConnections();
    void tableListFollowsCurrentConnection();
    void errorHandler_data();
    void errorHandler();
    void lostConnection_data();
    void lostConnection();
    void unreachableServerIsNoLostConnection();
    void errorListSavedFormat();
    void historyKeepsOneEntryPerStatement();
    void historyNavigation();
    void selectNeverLeavesChangesPending();
    void catalogueQueries();
    void scriptBadStatementInTheMiddle();
    void scriptBodiesNeverRunInPieces_data();
    void scriptBodiesNeverRunInPieces();
    void headlessScript_data();
    void headlessScript();
    void headlessScriptStopsOnSignal();
    void windowedProgramEndsOnSignal_data();
    void windowedProgramEndsOnSignal();
    void tableEditCommitAndRollback();
    void tableTypedValues_data();
    void tableTypedValues();

private:
    // The fixture sets the configuration folder variable in its constructor. That happens when the
    // test object is built, before any test function runs.
    DbmanagerFixture fx_;
};

void TstDbmanagerCore::adminPasswordRoundTrip_data() {
    QTest::addColumn<QString>("password");
    QTest::newRow("empty") << QString();
    QTest::newRow("ascii") << QStringLiteral("Abc123!~ ");
    QTest::newRow("turkish") << QStringLiteral("ĞüşİöÇ ığ");
    QTest::newRow("long") << QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyz");
}

// donustur maps each byte to one byte, so the sizes match, and geriDonustur undoes it. A non-empty
// password must change when stored, and adding one character must fail verification. For the empty
// row, only the round trip and self-verification are checked.
void TstDbmanagerCore::adminPasswordRoundTrip() {
    QFETCH(QString, password);
    const QByteArray clear = store::toCp1254(password);
    const QByteArray stored = yoneticisifresi::donustur(clear);
    QCOMPARE(stored.size(), clear.size());
    QCOMPARE(yoneticisifresi::geriDonustur(stored), clear);
    QVERIFY(yoneticisifresi::dogrula(password, yoneticisifresi::sakliBicim(password)));
    if (!password.isEmpty()) {
        QVERIFY(stored != clear);
        QVERIFY(!yoneticisifresi::dogrula(password + u'x', yoneticisifresi::sakliBicim(password)));
    }
}

void TstDbmanagerCore::adminPasswordConstants() {
    // Pins the cycle: +2 on the first position, 0x11F/0x11E/0x11D minus the code on the others.
    QCOMPARE(yoneticisifresi::donustur("aaaaa"), QByteArray("\x63\xBE\xBD\xBC\x63", 5));
    // Printable ASCII stays within codes that code page 1254 defines, so the stored text
    // survives the trip through a WIN1254 column.
    QByteArray ascii;
    // All printable ASCII codes, 32 through 126.
    for (int c = 32; c < 127; ++c)
        ascii.append(char(c));
    // Starting the same text at offsets 0 to 3 puts each character at four different positions of
    // the per-position transform.
    for (int shift = 0; shift < 4; ++shift) {
        const QString stored = yoneticisifresi::sakliBicim(QString::fromLatin1(ascii.mid(shift)));
        // No U+FFFD means every transformed byte decoded to a real character. Encoding back to
        // code page 1254 must then give exactly the transformed bytes.
        QVERIFY(!stored.contains(QChar(0xFFFD)));
        QCOMPARE(store::toCp1254(stored), yoneticisifresi::donustur(ascii.mid(shift)));
    }
}

// With no settings written yet, oku supplies the local kind, an empty server and the SYSDBA user.
void TstDbmanagerCore::generalParametersDefaultWithoutKey() {
    SifreDeposu secrets(sifreDosyasiYolu());
    TGenelParametreler g;
    g.oku(secrets);
    QCOMPARE(g.baglantiTuru, int(TGenelParametreler::Yerel));
    QCOMPARE(g.sunucu, QString());
    QCOMPARE(g.kullaniciAdi, QStringLiteral("SYSDBA"));
    QCOMPARE(g.sifre, QStringLiteral("plumbrook"));

    // Written values come back; the password is kept out of the settings file.
    g.baglantiTuru = TGenelParametreler::Sunucu;
    g.sunucu = QStringLiteral("muhasebe-pc");
    g.kullaniciAdi = QStringLiteral("OFIS");
    g.sifre = QStringLiteral("gizli-şifre");
    g.yaz(secrets);
    // Reads the same settings store that TGenelParametreler writes, by the program name TABLOMAT.
    auto settings = shell::openProgramSettings(QStringLiteral("TABLOMAT"));
    QCOMPARE(settings->value(QStringLiteral("GENELPARAM/BAGLANTITURU")).toInt(), 1);
    QCOMPARE(settings->value(QStringLiteral("GENELPARAM/KULLANICIADI")).toString(),
             QStringLiteral("OFIS"));
    QVERIFY(!settings->contains(QStringLiteral("GENELPARAM/SIFRE")));
    QFile file(settings->fileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Checks the raw file text, not just the keys, so the password cannot be hiding under another
    // key.
    QVERIFY(!QString::fromUtf8(file.readAll()).contains(QStringLiteral("gizli")));
    // The password file must be readable and writable by the owner alone.
    QVERIFY(ownerOnly(sifreDosyasiYolu()));
    SifreDeposu again(sifreDosyasiYolu());
    again.load();
    TGenelParametreler read;
    read.oku(again);
    QCOMPARE(read.sifre, QStringLiteral("gizli-şifre"));
    QCOMPARE(read.sunucu, QStringLiteral("muhasebe-pc"));

    // A password left in clear by an older installation is read and moved out.
    settings->setValue(QStringLiteral("GENELPARAM/SIFRE"), QStringLiteral("eski"));
    settings->sync();
    // An empty store at another path, so the legacy password can come only from the settings file.
    SifreDeposu none(fx_.path(QStringLiteral("baska/Sifreler.json")));
    TGenelParametreler legacy;
    legacy.oku(none);
    QCOMPARE(legacy.sifre, QStringLiteral("eski"));
    // After reading the clear value, oku removes the key from the settings. The sync makes this
    // object see that change.
    settings->sync();
    QVERIFY(!settings->contains(QStringLiteral("GENELPARAM/SIFRE")));
}

void TstDbmanagerCore::choiceZeroWithoutKeyConnectsAsDefaultUser() {
    // The USERS table exists but has no rows. The node has choice 0, so its user and password come
    // from the general parameters.
    const QString file = fx_.create(QStringLiteral("yerel/BOS.GDB"), {kUsersTable});
    QVERIFY(baglantilariYaz(ayarlarIniYolu(), {kayit(QStringLiteral("Boş"), file)},
                            *std::make_unique<SifreDeposu>(sifreDosyasiYolu())));
    BaglantiYoneticisi m;
    m.ayarlariOku();
    QCOMPARE(m.agac()->kokSayisi(), 1);
    BaglantiDugumu *node = m.agac()->kok(0);
    QCOMPARE(node->secim, 0);
    const store::ConnectionParams p = BaglantiYoneticisi::parametreler(*node, m.genel());
    QCOMPARE(p.database, file);
    QVERIFY(p.embedded);
    // The connection parameters as lines, in the order user, password, character set.
    QCOMPARE(BaglantiYoneticisi::parametreSatirlari(p),
             (QStringList{QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=plumbrook"),
                          QStringLiteral("lc_ctype=WIN1254")}));

    int checks = 0;
    // ac runs the administrator check exactly once, attaches, and makes the node's connection the
    // active one.
    QVERIFY(m.ac(node, typing(QString(), &checks)));
    QCOMPARE(checks, 1);
    QVERIFY(node->acik);
    QVERIFY(node->nesne);
    QCOMPARE(m.aktif(), node->nesne);
    // An open node shows 1 in the Durum column and its name in bold.
    QCOMPARE(m.agac()->data(m.agac()->indexOf(node, BaglantiAgaci::Durum), Qt::DisplayRole).toInt(),
             1);
    QVERIFY(m.agac()->data(m.agac()->indexOf(node), Qt::FontRole).value<QFont>().bold());
    QCOMPARE(node->nesne->db()
                 .scalar(QStringLiteral("SELECT CURRENT_USER FROM RDB$DATABASE"))
                 .toString(),
             QStringLiteral("SYSDBA"));
    // The table list follows the active connection. Its title is the node's name followed by "
    // Üzerinde ki Tablolar".
    QCOMPARE(m.tablolar()->tablolar(), QStringList{QStringLiteral("USERS")});
    QCOMPARE(m.tablolar()->baslik(), QStringLiteral("Boş Üzerinde ki Tablolar"));
    // Closing the only open node leaves no active connection and an empty table list.
    m.kapat(node);
    QVERIFY(!node->acik);
    QVERIFY(!m.acikBaglantiVar());
    QVERIFY(!m.aktif());
    QCOMPARE(m.tablolar()->rowCount(), 0);
}

// Choice 0 takes the connection kind, server and user from the general parameters, while 1 (own,
// local) and 2 (own, server) use the node's own values and ignore the general kind. A server
// connection is "server:path" and not embedded; a local one is the bare path and embedded.
void TstDbmanagerCore::connectionParametersByChoice_data() {
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("generalKind");
    QTest::addColumn<QString>("database");
    QTest::addColumn<bool>("embedded");
    QTest::addColumn<QString>("user");
    QTest::newRow("general, local") << 0 << 0 << "C:/Veri/A.GDB" << true << "GENEL";
    QTest::newRow("general, server") << 0 << 1 << "genel-pc:C:/Veri/A.GDB" << false << "GENEL";
    QTest::newRow("own, local") << 1 << 1 << "C:/Veri/A.GDB" << true << "KENDI";
    QTest::newRow("own, server") << 2 << 0 << "kendi-pc:C:/Veri/A.GDB" << false << "KENDI";
}

void TstDbmanagerCore::connectionParametersByChoice() {
    QFETCH(int, choice);
    QFETCH(int, generalKind);
    TGenelParametreler g;
    g.baglantiTuru = generalKind;
    g.sunucu = QStringLiteral("genel-pc");
    g.kullaniciAdi = QStringLiteral("GENEL");
    g.sifre = QStringLiteral("g");
    BaglantiDugumu n;
    n.secim = choice;
    n.sunucu = QStringLiteral("kendi-pc");
    n.veritabani = QStringLiteral("C:/Veri/A.GDB");
    n.kullanici = QStringLiteral("KENDI");
    n.sifre = QStringLiteral("k");
    const store::ConnectionParams p = BaglantiYoneticisi::parametreler(n, g);
    QTEST(p.database, "database");
    QTEST(p.embedded, "embedded");
    QTEST(p.user, "user");
    // The password comes from the same source as the user: "g" from the general parameters, "k"
    // from the node.
    QCOMPARE(p.password, p.user == u"GENEL" ? QStringLiteral("g") : QStringLiteral("k"));
    // The character set is WIN1254 in every row, whichever source is chosen.
    QCOMPARE(p.charset, QStringLiteral("WIN1254"));
}

void TstDbmanagerCore::missingIniValuesShowGeneralValues() {
    QDir().mkpath(ayarKlasoru());
    QFile ini(ayarlarIniYolu());
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // "Eksik" has choice 1 but no server or user, so the tree must fill those in from the general
    // parameters. Bordro's password lives only in the store, under its section name.
    ini.write(QStringLiteral(
                  "[Bordro]\nAçıklama=Personel\nSeçim=2\nVeritabanı=C:\\KR\\KRPER.GDB\nTip=1\n"
                  "Sunucu=bordro-pc\nKullanıcı=BORDRO\n\n"
                  "[Eksik]\nAçıklama=Değerleri eksik\nSeçim=1\nVeritabanı=/veri/E.GDB\nTip=0\n")
                  .toUtf8());
    ini.close();
    SifreDeposu secrets(sifreDosyasiYolu());
    secrets.setSifre(QStringLiteral("Bordro"), QStringLiteral("bordro-sifre"));
    TGenelParametreler g;
    g.sunucu = QStringLiteral("genel-pc");
    g.kullaniciAdi = QStringLiteral("GENEL");
    g.sifre = QStringLiteral("genel-sifre");
    g.yaz(secrets);

    BaglantiYoneticisi m;
    m.ayarlariOku();
    QCOMPARE(m.agac()->kokSayisi(), 2);
    const BaglantiDugumu *own = m.agac()->kok(QStringLiteral("Bordro"));
    QCOMPARE(own->sunucu, QStringLiteral("bordro-pc"));
    QCOMPARE(own->kullanici, QStringLiteral("BORDRO"));
    QCOMPARE(own->sifre, QStringLiteral("bordro-sifre"));
    QCOMPARE(own->tip, 1);
    QCOMPARE(own->veritabani, QStringLiteral("C:\\KR\\KRPER.GDB"));
    const BaglantiDugumu *missing = m.agac()->kok(QStringLiteral("Eksik"));
    auto shown = [&](int column) {
        return m.agac()->data(m.agac()->indexOf(missing, column), Qt::DisplayRole).toString();
    };
    QCOMPARE(shown(BaglantiAgaci::Sunucu), QStringLiteral("genel-pc"));
    QCOMPARE(shown(BaglantiAgaci::Kullanici), QStringLiteral("GENEL"));
    QCOMPARE(missing->sifre, QStringLiteral("genel-sifre"));
    // The Sifre column never shows the password text itself.
    QVERIFY(!shown(BaglantiAgaci::Sifre).contains(QStringLiteral("genel-sifre")));
    QCOMPARE(shown(BaglantiAgaci::Aciklama), QStringLiteral("Değerleri eksik"));
    // The name, description and database columns are never among the hidden ones.
    for (int hidden : BaglantiAgaci::gizliSutunlar())
        QVERIFY(hidden != BaglantiAgaci::Adi && hidden != BaglantiAgaci::Aciklama &&
                hidden != BaglantiAgaci::Veritabani);
}

void TstDbmanagerCore::savingListRemovesDeletedSections() {
    SifreDeposu secrets(sifreDosyasiYolu());
    QVector<BaglantiKaydi> list;
    for (const char *name : {"Birinci", "İkinci", "Üçüncü"}) {
        BaglantiKaydi k = kayit(QString::fromUtf8(name),
                                QStringLiteral("/veri/%1.GDB").arg(QString::fromUtf8(name)));
        k.secim = BaglantiKaydi::SunucuUzerinde;
        k.sunucu = QStringLiteral("sunucu");
        k.kullanici = QStringLiteral("KUL");
        k.sifre = QStringLiteral("sifre-") + k.adi;
        list << k;
    }
    QVERIFY(baglantilariYaz(ayarlarIniYolu(), list, secrets));
    SifreDeposu reread(sifreDosyasiYolu());
    reread.load();
    // Writing and then reading back gives the same records, password included, through the ini
    // file and the store.
    QCOMPARE(baglantilariOku(ayarlarIniYolu(), reread), list);

    // The editor's rows without the second one: its section and its password are gone.
    QVector<BaglantiKaydi> kept{list[0], list[2]};
    QVERIFY(baglantilariYaz(ayarlarIniYolu(), kept, reread));
    IniDosyasi ini;
    QVERIFY(ini.load(ayarlarIniYolu()));
    // Sections keep their order, and the removed one is gone.
    QCOMPARE(ini.bolumler(), (QStringList{QStringLiteral("Birinci"), QStringLiteral("Üçüncü")}));
    // SunucuUzerinde is written as Seçim=2, and no Şifre key is written, because the password goes
    // to the store.
    QCOMPARE(ini.value(QStringLiteral("Üçüncü"), QStringLiteral("Seçim")), QStringLiteral("2"));
    QCOMPARE(ini.value(QStringLiteral("Üçüncü"), QStringLiteral("Kullanıcı")),
             QStringLiteral("KUL"));
    QVERIFY(!ini.hasValue(QStringLiteral("Üçüncü"), QStringLiteral("Şifre")));
    QFile raw(ayarlarIniYolu());
    QVERIFY(raw.open(QIODevice::ReadOnly));
    QVERIFY(!QString::fromUtf8(raw.readAll()).contains(QStringLiteral("sifre-")));
    SifreDeposu last(sifreDosyasiYolu());
    last.load();
    // The removed entry's password is also deleted from the store.
    QCOMPARE(last.sifre(QStringLiteral("İkinci")), QString());
    QCOMPARE(last.sifre(QStringLiteral("Üçüncü")), QStringLiteral("sifre-Üçüncü"));
    QVERIFY(ownerOnly(sifreDosyasiYolu()));
}

void TstDbmanagerCore::clearPasswordsMoveOutOfList() {
    QDir().mkpath(ayarKlasoru());
    QFile ini(ayarlarIniYolu());
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // Written by the office programs on Windows: code page 1254.
    ini.write(store::toCp1254(QStringLiteral(
        "[Eski]\r\nAçıklama=Eski "
        "kayıt\r\nSeçim=1\r\nVeritabanı=C:\\A.GDB\r\nTip=0\r\nŞifre=açık-şifre\r\n")));
    ini.close();
    SifreDeposu secrets(sifreDosyasiYolu());
    // Reading finds the clear Şifre, returns it in the record, moves it into the store and
    // rewrites the file without it.
    const auto list = baglantilariOku(ayarlarIniYolu(), secrets);
    QCOMPARE(list.size(), 1);
    QCOMPARE(list[0].aciklama, QStringLiteral("Eski kayıt"));
    QCOMPARE(list[0].sifre, QStringLiteral("açık-şifre"));
    QVERIFY(ini.open(QIODevice::ReadOnly));
    // The rewritten file is read as UTF-8 here, and the other values survive in it.
    const QString text = QString::fromUtf8(ini.readAll());
    QVERIFY(!text.contains(QStringLiteral("açık-şifre")));
    QVERIFY(text.contains(QStringLiteral("Açıklama=Eski kayıt")));
    SifreDeposu reread(sifreDosyasiYolu());
    reread.load();
    QCOMPARE(reread.sifre(QStringLiteral("Eski")), QStringLiteral("açık-şifre"));
}

// Choice 0 maps to general settings (hangiAyar 0); choice 1 to own settings with a local
// connection (hangiAyar 1, baglantiTipi 0); choice 2 to own settings with a server connection (1,
// 1).
void TstDbmanagerCore::editorRowsMapToChoice_data() {
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("hangiAyar");
    QTest::addColumn<int>("baglantiTipi");
    QTest::newRow("general") << 0 << 0 << 0;
    QTest::newRow("own local") << 1 << 1 << 0;
    QTest::newRow("own server") << 2 << 1 << 1;
}

void TstDbmanagerCore::editorRowsMapToChoice() {
    QFETCH(int, choice);
    BaglantiKaydi k = kayit(QStringLiteral("A"), QStringLiteral("/a.gdb"), 3);
    k.secim = choice;
    const AyarSatiri row = AyarSatiri::fromKayit(k);
    QTEST(row.hangiAyar, "hangiAyar");
    QTEST(row.baglantiTipi, "baglantiTipi");
    QCOMPARE(row.program, 3);
    // The record's tip of 3 appears as the row's program, and toKayit gives back the very same
    // record.
    QCOMPARE(row.toKayit(), k);
}

// ayarSatirlariniDogrula returns an empty string for valid rows and a message otherwise. Duplicate
// names, a blank name and a name containing ']' are all refused.
void TstDbmanagerCore::editorRowsAreChecked() {
    AyarSatiri a;
    a.adi = QStringLiteral("Muhasebe");
    AyarSatiri b = a;
    QCOMPARE(ayarSatirlariniDogrula({a}), QString());
    QVERIFY(!ayarSatirlariniDogrula({a, b}).isEmpty());
    b.adi = QStringLiteral("  ");
    QVERIFY(!ayarSatirlariniDogrula({a, b}).isEmpty());
    b.adi = QStringLiteral("Kötü]Ad");
    QVERIFY(!ayarSatirlariniDogrula({a, b}).isEmpty());
    // Program 2 has a standard path ending in KRMUH.GDB, while program 0 has none.
    QVERIFY(standartVeritabaniYolu(2).endsWith(QStringLiteral("KRMUH.GDB")));
    QCOMPARE(standartVeritabaniYolu(0), QString());
}

void TstDbmanagerCore::administratorCheck() {
    const QString file = fx_.create(QStringLiteral("admin/ADMIN.GDB"),
                                    {kUsersTable, usersRow(QStringLiteral("Yönetici-1"))});
    TDMBaglanti conn(QStringLiteral("Admin"));
    conn.baglan(DbmanagerFixture::params(file));
    AdminKontrol check(conn, DbmanagerFixture::params(file));
    // The USERS row exists, so the check waits for a password.
    QCOMPARE(check.baslat(), AdminKontrol::Durum::SifreBekleniyor);
    // Only the case differs, and that is refused. The state stays SifreBekleniyor, so another
    // attempt is possible.
    QVERIFY(!check.sifreDene(QStringLiteral("yönetici-1")));
    QCOMPARE(check.durum(), AdminKontrol::Durum::SifreBekleniyor);
    QVERIFY(check.sifreDene(QStringLiteral("Yönetici-1")));
    QCOMPARE(check.durum(), AdminKontrol::Durum::Gecti);
    QVERIFY(conn.bagli());

    // Through the manager: a wrong password leaves the node closed and nothing open.
    QVERIFY(baglantilariYaz(ayarlarIniYolu(), {kayit(QStringLiteral("Admin"), file)},
                            *std::make_unique<SifreDeposu>(sifreDosyasiYolu())));
    conn.kapat();
    BaglantiYoneticisi m;
    m.ayarlariOku();
    BaglantiDugumu *node = m.agac()->kok(0);
    // A wrong password makes ac return false and leaves no connection open.
    QVERIFY(!m.ac(node, typing(QStringLiteral("yanlış"))));
    QVERIFY(!node->acik);
    QVERIFY(!m.acikBaglantiVar());
    QVERIFY(m.ac(node, typing(QStringLiteral("Yönetici-1"))));
    QVERIFY(node->acik);
}

void TstDbmanagerCore::administratorMissingAsksForDatabaseUser() {
    const QString file = fx_.create(QStringLiteral("admin/KULLANICISIZ.GDB"));
    TDMBaglanti conn(QStringLiteral("Kullanıcısız"));
    conn.baglan(DbmanagerFixture::params(file));
    AdminKontrol check(conn, DbmanagerFixture::params(file));
    // With no USERS table, baslat detaches the connection. baglan then attaches again as the given
    // database user, keeping the WIN1254 character set.
    QCOMPARE(check.baslat(), AdminKontrol::Durum::YoneticiYok);
    QVERIFY(!conn.bagli());
    check.baglan(QStringLiteral("SYSDBA"), QStringLiteral("x"));
    QCOMPARE(check.durum(), AdminKontrol::Durum::Gecti);
    QVERIFY(conn.bagli());
    QCOMPARE(conn.db().params().charset, QStringLiteral("WIN1254"));
    QCOMPARE(conn.db().params().user, QStringLiteral("SYSDBA"));
}

void TstDbmanagerCore::twoYearFirmDiscovery() {
    // In FIRMA, ADI is the firm code, YIL a run of four-digit years, and UNVAN the firm's title.
    // Firm 001 lists 2024 and 2023.
    const QStringList firms = {
        QStringLiteral("CREATE TABLE FIRMA (ADI VARCHAR(10), YIL VARCHAR(40), UNVAN VARCHAR(60))"),
        QStringLiteral("INSERT INTO FIRMA VALUES ('002', '2024', 'İkinci Ltd.')"),
        QStringLiteral("INSERT INTO FIRMA VALUES ('001', '20242023', 'Birinci A.Ş.')")};
    // A node of tip 2 reads FIRMA when it opens and builds a firm node for each row, with that
    // firm's years beneath it.
    const QString gl = fx_.create(QStringLiteral("muhasebe/KRMUH.GDB"), firms);
    const QString year = fx_.create(QStringLiteral("muhasebe/KRMUH_0012023.GDB"),
                                    {QStringLiteral("CREATE TABLE FIS (FISNO INTEGER)")});
    BaglantiKaydi k = kayit(QStringLiteral("Muhasebe"), gl, 2);
    QVERIFY(
        baglantilariYaz(ayarlarIniYolu(), {k}, *std::make_unique<SifreDeposu>(sifreDosyasiYolu())));
    BaglantiYoneticisi m;
    m.ayarlariOku();
    BaglantiDugumu *node = m.agac()->kok(0);
    int checks = 0;
    QVERIFY(m.ac(node, typing(QString(), &checks)));
    // Firms are ordered by code, 001 before 002, even though 002 was inserted first.
    QCOMPARE(int(node->cocuklar.size()), 2);
    const QString folder = QFileInfo(gl).absolutePath() + u'/';
    BaglantiDugumu *firm = node->cocuklar[0].get();
    QCOMPARE(firm->adi, QStringLiteral("001"));
    QCOMPARE(firm->aciklama, QStringLiteral("Birinci A.Ş."));
    // A firm here has tip -1 and cannot be opened itself; its path is KRMUH_<code>.GDB in the main
    // database's folder.
    QCOMPARE(firm->tip, -1);
    QCOMPARE(firm->veritabani, folder + QStringLiteral("KRMUH_001.GDB"));
    QCOMPARE(int(firm->cocuklar.size()), 2);
    const BaglantiDugumu *y1 = firm->cocuklar[0].get();
    const BaglantiDugumu *y2 = firm->cocuklar[1].get();
    // Years keep the order of the YIL text, 2024 then 2023. They are listed whether or not their
    // file exists, since only the 2023 file was created.
    QCOMPARE(y1->adi, QStringLiteral("2024"));
    QCOMPARE(y2->adi, QStringLiteral("2023"));
    QCOMPARE(y2->aciklama, QStringLiteral("001 Firması 2023 Yılı Verileri"));
    // A year's database is KRMUH_<code><year>.GDB, and it has tip 0 so it can be opened.
    QCOMPARE(y2->veritabani, year);
    QCOMPARE(y2->tip, 0);
    QVERIFY(!y2->acik);
    // A year node takes the user and choice of the top node.
    QCOMPARE(y2->kullanici, node->kullanici);
    QCOMPARE(y2->secim, node->secim);
    QCOMPARE(int(node->cocuklar[1]->cocuklar.size()), 1);
    QCOMPARE(m.agac()->rowCount(m.agac()->indexOf(firm)), 2);

    // A general-ledger firm is no database; a year opens without another administrator check.
    QVERIFY(!m.ac(firm, typing(QString(), &checks)));
    QVERIFY(m.ac(const_cast<BaglantiDugumu *>(y2), typing(QString(), &checks)));
    // Still 1: only the top node ran the check, even though a year was opened afterwards.
    QCOMPARE(checks, 1);
    QCOMPARE(m.tablolar()->tablolar(), QStringList{QStringLiteral("FIS")});
}

void TstDbmanagerCore::closingTopLevelClosesChildConnections() {
    const QString top = fx_.create(
        QStringLiteral("bordro/KRPER.GDB"),
        {QStringLiteral("CREATE TABLE FIRMA (ADI VARCHAR(10), YIL VARCHAR(40), UNVAN VARCHAR(60))"),
         QStringLiteral("INSERT INTO FIRMA VALUES ('01', '2024', 'Bordro Firması')")});
    // For tip 1, the firm's own database (KRPER_01) is openable, unlike the tip -1 firm above.
    fx_.create(QStringLiteral("bordro/KRPER_01.GDB"),
               {QStringLiteral("CREATE TABLE PERSONEL (ID INTEGER)")});
    fx_.create(QStringLiteral("bordro/KRPER_012024.GDB"),
               {QStringLiteral("CREATE TABLE MAAS (ID INTEGER)")});
    QVERIFY(baglantilariYaz(ayarlarIniYolu(), {kayit(QStringLiteral("Bordro"), top, 1)},
                            *std::make_unique<SifreDeposu>(sifreDosyasiYolu())));
    BaglantiYoneticisi m;
    m.ayarlariOku();
    BaglantiDugumu *node = m.agac()->kok(0);
    QVERIFY(m.ac(node, typing(QString())));
    BaglantiDugumu *firm = node->cocuklar.at(0).get();
    QCOMPARE(firm->tip, 0);
    BaglantiDugumu *year = firm->cocuklar.at(0).get();
    // An empty check function: child nodes open without one.
    QVERIFY(m.ac(firm, {}));
    QVERIFY(m.ac(year, {}));
    QCOMPARE(int(m.acikBaglantilar().size()), 3);
    QList<TDMBaglanti *> closing;
    // Each connection must still be attached when baglantiKapaniyor is emitted, so listeners can
    // use it one last time.
    connect(&m, &BaglantiYoneticisi::baglantiKapaniyor, this, [&](TDMBaglanti *c) {
        closing << c;
        QVERIFY(c->bagli());
    });
    TDMBaglanti *topConn = node->nesne, *firmConn = firm->nesne, *yearConn = year->nesne;
    m.kapat(node);
    // Children close before their parents: the year, then the firm, then the top node. The child
    // nodes are removed afterwards.
    QCOMPARE(closing, (QList<TDMBaglanti *>{yearConn, firmConn, topConn}));
    QVERIFY(node->cocuklar.empty());
    QVERIFY(!m.acikBaglantiVar());
    QVERIFY(!node->acik);
    // The files are free again.
    store::Database again;
    // Attaching again must succeed once the manager has closed its connections.
    again.attach(DbmanagerFixture::params(fx_.path(QStringLiteral("bordro/KRPER_012024.GDB"))));
}

void TstDbmanagerCore::tableListFollowsCurrentConnection() {
    const QString a = fx_.create(QStringLiteral("liste/A.GDB"),
                                 {QStringLiteral("CREATE TABLE BIR (X INTEGER)"),
                                  QStringLiteral("CREATE TABLE IKI (X INTEGER)"),
                                  QStringLiteral("CREATE VIEW GORUNUM AS SELECT X FROM BIR")});
    const QString b =
        fx_.create(QStringLiteral("liste/B.GDB"), {QStringLiteral("CREATE TABLE UC (X INTEGER)")});
    QVERIFY(baglantilariYaz(ayarlarIniYolu(),
                            {kayit(QStringLiteral("A"), a), kayit(QStringLiteral("B"), b),
                             kayit(QStringLiteral("C"), QStringLiteral("/yok.gdb"))},
                            *std::make_unique<SifreDeposu>(sifreDosyasiYolu())));
    BaglantiYoneticisi m;
    m.ayarlariOku();
    // Opening B after A makes B the active connection, and the list shows only B's tables. The
    // view GORUNUM is never listed.
    QVERIFY(m.ac(m.agac()->kok(0), typing(QString())));
    QVERIFY(m.ac(m.agac()->kok(1), typing(QString())));
    QCOMPARE(m.tablolar()->tablolar(), QStringList{QStringLiteral("UC")});
    m.sec(m.agac()->kok(0));
    QCOMPARE(m.tablolar()->tablolar(), (QStringList{QStringLiteral("BIR"), QStringLiteral("IKI")}));
    TDMBaglanti *conn = m.aktif();
    // Marks IKI as open and being edited. Column 1 shows "Düzenleniyor" and the open table is
    // bold, while the others have no font set.
    conn->tabloAcildi(QStringLiteral("IKI"));
    conn->duzenlemeBasladi(QStringLiteral("IKI"));
    TabloListesi *list = m.tablolar();
    QCOMPARE(list->data(list->tabloIndex(QStringLiteral("IKI"), 1), Qt::DisplayRole).toString(),
             QStringLiteral("Düzenleniyor"));
    QVERIFY(
        list->data(list->tabloIndex(QStringLiteral("IKI")), Qt::FontRole).value<QFont>().bold());
    QVERIFY(!list->data(list->tabloIndex(QStringLiteral("BIR")), Qt::FontRole).isValid());
    // The first top-level row is the "Tablolar" heading.
    QCOMPARE(list->data(list->index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("Tablolar"));
    // Selecting a node that is not open leaves no active connection and empties the list.
    m.sec(m.agac()->kok(2));
    QVERIFY(!m.aktif());
    QCOMPARE(list->rowCount(), 0);

    // A missing file: the error comes out and nothing stays open for it.
    try {
        m.ac(m.agac()->kok(2), typing(QString()));
        QFAIL("opened a missing file");
    } catch (const store::FbError &e) {
        // The error comes out of ac, the other two connections stay open, and hepsiniKapat closes
        // them.
        QVERIFY(e.hasCode(store::fbcodes::IoError));
    }
    QVERIFY(!m.agac()->kok(2)->acik);
    QCOMPARE(int(m.acikBaglantilar().size()), 2);
    m.hepsiniKapat();
    QVERIFY(!m.acikBaglantiVar());
}

// codes is the list carried by the FbError. queryWindowActive decides whether the error-list
// lookup returns an owner. shown is the single message box expected (empty means none), and listed
// is the error-list entry expected. The two file rows get their fixed messages in a box even when
// the query window is active.
void TstDbmanagerCore::errorHandler_data() {
    QTest::addColumn<QVector<long>>("codes");
    QTest::addColumn<bool>("queryWindowActive");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("listed");
    QTest::newRow("file missing") << QVector<long>{335544344} << true
                                  << HataIsleyici::dosyaYokMesaji() << QString();
    QTest::newRow("file held by another engine")
        << QVector<long>{335544344, 335545107} << false << HataIsleyici::dosyaKullanimdaMesaji()
        << QString();
    QTest::newRow("other, query window")
        << QVector<long>{335544569} << true << QString() << QStringLiteral("Dynamic SQL Error");
    // Shown in a box: a Turkish lead first; in the error list: the database's text as it is.
    QTest::newRow("other, elsewhere")
        << QVector<long>{335544569} << false
        << QStringLiteral("SQL cümlesinde hata var..!\n\nDynamic SQL Error") << QString();
}

void TstDbmanagerCore::errorHandler() {
    QFETCH(QVector<long>, codes);
    QFETCH(bool, queryWindowActive);
    QFETCH(QString, shown);
    QFETCH(QString, listed);
    ScriptedPrompter prompter;
    ListOwner owner;
    int ended = -1;
    // Only the prompter, the error-list lookup and the end callback are given. The empty slot and
    // the null give no retry question and no manager.
    HataIsleyici handler(
        {&prompter,
         [&]() -> HataListesiSahibi * { return queryWindowActive ? &owner : nullptr; },
         {},
         nullptr,
         [&](int code) { ended = code; }});
    handler.isle(
        std::make_exception_ptr(store::FbError(QStringLiteral("Dynamic SQL Error"), codes)));
    QCOMPARE(prompter.texts(), shown.isEmpty() ? QStringList() : QStringList{shown});
    QCOMPARE(owner.messages, listed.isEmpty() ? QStringList() : QStringList{listed});
    // None of the database errors ends the program.
    QCOMPARE(ended, -1);

    prompter.clear();
    // Other exceptions are shown as "Hata:" followed by their what() text.
    handler.isle(std::make_exception_ptr(std::runtime_error("bozuk")));
    QCOMPARE(prompter.texts(), QStringList{QStringLiteral("Hata:bozuk")});
    prompter.clear();
    // A system_error is shown once, with its numeric code in the text, and it ends the program
    // with code 1.
    handler.isle(std::make_exception_ptr(
        std::system_error(std::make_error_code(std::errc::no_space_on_device))));
    QCOMPARE(prompter.messages.size(), 1);
    QVERIFY(
        prompter.messages[0].text.contains(QString::number(int(std::errc::no_space_on_device))));
    QCOMPARE(ended, 1);
}

// retry is the answer to the reconnect question. fileStaysReachable false removes the link before
// handling, so the retry cannot attach. texts are the prompter messages in order, and
// lostStaysOpen is whether the lost node ends up open.
void TstDbmanagerCore::lostConnection_data() {
    QTest::addColumn<bool>("retry");
    QTest::addColumn<bool>("fileStaysReachable");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("lostStaysOpen");
    QTest::newRow("cancel closes that connection alone") << false << true << QStringList{} << false;
    QTest::newRow("retry reattaches that connection alone")
        << true << true << QStringList{HataIsleyici::kontrolEdinMesaji()} << true;
    QTest::newRow("failed retry closes that connection alone")
        << true << false
        << QStringList{HataIsleyici::kontrolEdinMesaji(), HataIsleyici::denemeBasarisizMesaji()}
        << false;
}

// Two open connections; the first one's attachment is ended from outside (as a server restart or
// a dropped network does), so its next statement fails with a lost-connection code.
void TstDbmanagerCore::lostConnection() {
    QFETCH(bool, retry);
    QFETCH(bool, fileStaysReachable);
    QFETCH(QStringList, texts);
    QFETCH(bool, lostStaysOpen);
    // The first six characters of the tag, trimmed, name the row's folder: "cancel", "retry" and
    // "failed" for the three rows, so their databases never share a path.
    const QString tag = QString::fromUtf8(QTest::currentDataTag()).left(6).trimmed();
    const QString lostFile = fx_.create(QStringLiteral("kopan/%1/K.GDB").arg(tag),
                                        {QStringLiteral("CREATE TABLE A (X INTEGER)")});
    const QString otherFile = fx_.create(QStringLiteral("kopan/%1/D.GDB").arg(tag),
                                         {QStringLiteral("CREATE TABLE A (X INTEGER)")});
    // The connection goes through a link that a failed retry finds removed.
    const QString lostLink = lostFile + QStringLiteral(".baglanti");
    QVERIFY(QFile::link(lostFile, lostLink));
    QVERIFY(baglantilariYaz(
        ayarlarIniYolu(),
        {kayit(QStringLiteral("KOPAN"), lostLink), kayit(QStringLiteral("DIGER"), otherFile)},
        *std::make_unique<SifreDeposu>(sifreDosyasiYolu())));
    BaglantiYoneticisi m;
    m.ayarlariOku();
    QVERIFY(m.ac(m.agac()->kok(0), typing(QString())));
    QVERIFY(m.ac(m.agac()->kok(1), typing(QString())));
    TDMBaglanti *lost = m.agac()->kok(0)->nesne;
    TDMBaglanti *other = m.agac()->kok(1)->nesne;
    // Kept to check afterwards that the other node still has the same Database object, not a
    // reattached one.
    store::Database *otherDb = &other->db();
    // Work in progress on the other connection: an uncommitted row.
    store::Transaction pending(other->db());
    {
        store::Statement ins(other->db(), pending, QStringLiteral("INSERT INTO A VALUES (7)"));
        ins.execute();
    }
    QList<TDMBaglanti *> closing;
    connect(&m, &BaglantiYoneticisi::baglantiKapaniyor, this,
            [&](TDMBaglanti *c) { closing << c; });

    // CURRENT_CONNECTION is this attachment's id. A second attachment deletes that row from
    // MON$ATTACHMENTS, which ends it in the engine.
    const qint64 id = lost->db()
                          .scalar(QStringLiteral("SELECT CURRENT_CONNECTION FROM "
                                                 "RDB$DATABASE"))
                          .toLongLong();
    {
        store::Database admin;
        admin.attach(DbmanagerFixture::params(lostFile));
        admin.execute(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = ?"),
                      {id});
        admin.detach();
    }
    std::exception_ptr error;
    try {
        // The next statement on the ended attachment must fail as a lost connection. The exception
        // is captured to hand to the handler as the program would.
        lost->db().scalar(QStringLiteral("SELECT COUNT(*) FROM A"));
        QFAIL("the ended attachment still answers");
    } catch (const store::FbError &e) {
        QVERIFY2(e.isConnectionLost(), qPrintable(e.message()));
        error = std::current_exception();
    }
    if (!fileStaysReachable) QVERIFY(QFile::remove(lostLink));

    ScriptedPrompter prompter;
    QStringList asked;
    int ended = -1;
    HataIsleyici::Baglam b;
    b.prompter = &prompter;
    // Records "connection:question" for every question asked and answers with the row's retry.
    b.tekrarDenensinMi = [&](const QString &q, const QString &connection) {
        asked << connection + u':' + q;
        return retry;
    };
    b.yonetici = &m;
    b.sonlandir = [&](int code) { ended = code; };
    HataIsleyici(b).isle(error);

    // Asked exactly once, naming only the lost connection KOPAN.
    QCOMPARE(asked, QStringList{QStringLiteral("KOPAN:") + HataIsleyici::baglantiKoptuSorusu()});
    QCOMPARE(prompter.texts(), texts);
    QCOMPARE(ended, -1);
    // The lost connection's closing signal comes in every row, even when a retry reattaches it.
    // The other connection never gets one.
    QVERIFY(closing.contains(lost));
    QVERIFY(!closing.contains(other));
    QCOMPARE(m.agac()->kok(0)->acik, lostStaysOpen);
    QCOMPARE(int(m.acikBaglantilar().size()), lostStaysOpen ? 2 : 1);
    // The reattached connection works, and A is empty because the pending insert belongs to the
    // other connection.
    if (lostStaysOpen) QCOMPARE(count(lost->db(), QStringLiteral("A")), 0);
    // The other connection was not touched: same attachment, its work still pending.
    QVERIFY(m.agac()->kok(1)->acik);
    QCOMPARE(&other->db(), otherDb);
    // The other connection's transaction is still active and still sees its own uncommitted row,
    // 1.
    QVERIFY(pending.isActive());
    {
        store::Statement c(other->db(), pending, QStringLiteral("SELECT COUNT(*) FROM A"));
        c.open();
        QVERIFY(c.next());
        QCOMPARE(c.value(0).toInt(), 1);
    }
    pending.rollback();
    m.hepsiniKapat();
}

void TstDbmanagerCore::unreachableServerIsNoLostConnection() {
    // Nothing listens on this port: the connection cannot be made at all (335544722).
    BaglantiYoneticisi m;
    // A server path in host/port:path form, with embedded turned off so the client really tries
    // the network.
    store::ConnectionParams p = DbmanagerFixture::params(QStringLiteral("127.0.0.1/1:/yok.gdb"));
    p.embedded = false;
    p.password = QStringLiteral("x");
    std::exception_ptr error;
    try {
        store::Database db;
        db.attach(p);
        QFAIL("attached to a server that does not run");
    } catch (const store::FbError &e) {
        QVERIFY2(e.hasCode(335544722) && !e.isConnectionLost(), qPrintable(e.message()));
        error = std::current_exception();
    }
    ScriptedPrompter prompter;
    bool asked = false, ended = false;
    HataIsleyici::Baglam b;
    b.prompter = &prompter;
    b.tekrarDenensinMi = [&](const QString &, const QString &) { return asked = true; };
    b.yonetici = &m;
    b.sonlandir = [&](int) { ended = true; };
    HataIsleyici(b).isle(error);
    // Failing to connect at all is not a lost connection: there is no retry question, no end, and
    // just one error box.
    QVERIFY(!asked);
    QVERIFY(!ended);
    QCOMPARE(prompter.messages.size(), 1);
    QCOMPARE(prompter.messages[0].kind, QStringLiteral("error"));
}

void TstDbmanagerCore::errorListSavedFormat() {
    const QDateTime when(QDate(2024, 3, 5), QTime(14, 7, 9));
    const HataKaydi first{QStringLiteral("Table unknown\nNOPE"),
                          QStringLiteral("select # from NOPE"), when};
    const HataKaydi second{QStringLiteral("Hata 2"), QStringLiteral("delete from A"),
                           when.addSecs(60)};
    // metin joins message, statement and time with '#', the time as dd.MM.yyyy HH:mm:ss. ayir
    // splits such text back into an equal record.
    QCOMPARE(second.metin(), QStringLiteral("Hata 2#delete from A#05.03.2024 14:08:09"));
    QCOMPARE(HataKaydi::ayir(second.metin()), second);
    HataListesiModeli model;
    model.ekle(first);
    model.ekle(second);
    // ekle puts each new record first.
    QCOMPARE(model.kayitlar().first(), second);  // newest on top
    QCOMPARE(model.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("Tarih"));
    const QString stars(40, u'*');
    const QString dashes = QStringLiteral("---------------------");
    // The lines are the database path, the writing time, two star lines, and then for each record,
    // newest first: message, dashes, statement, dashes, time, with a star line between records.
    const QStringList lines =
        hataListesiSatirlari(QStringLiteral("/veri/A.GDB"), when.addDays(1), model.kayitlar());
    QCOMPARE(lines, (QStringList{QStringLiteral("/veri/A.GDB"),
                                 QStringLiteral("06.03.2024 14:07:09"), stars, stars,
                                 QStringLiteral("Hata 2"), dashes, QStringLiteral("delete from A"),
                                 dashes, QStringLiteral("05.03.2024 14:08:09"), stars,
                                 QStringLiteral("Table unknown\nNOPE"), dashes,
                                 QStringLiteral("select # from NOPE"), dashes,
                                 QStringLiteral("05.03.2024 14:07:09")}));
    const QString file = fx_.path(QStringLiteral("hatalar.txt"));
    QVERIFY(hataListesiniYaz(file, lines));
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The file holds the lines joined by newlines, with one after the last, in UTF-8.
    QCOMPARE(QString::fromUtf8(f.readAll()), lines.join(u'\n') + u'\n');
}

void TstDbmanagerCore::historyKeepsOneEntryPerStatement() {
    const QString file = fx_.create(QStringLiteral("sorgu/GECMIS.GDB"),
                                    {QStringLiteral("CREATE TABLE A (X INTEGER)")});
    store::Database db;
    db.attach(DbmanagerFixture::params(file));
    SorguOturumu s(db);
    const QString sql = QStringLiteral("select * from A");
    s.calistir(sql);
    s.calistir(sql);
    // Running the same statement twice keeps one entry.
    QCOMPARE(s.gecmis().kayitlar(), QStringList{sql});
    s.calistir(QStringLiteral("select X from A"));
    s.calistir(sql);
    // Running an earlier statement again after another still gives two entries, not three.
    QCOMPARE(s.gecmis().kayitlar().size(), 2);
    QCOMPARE(s.gecmis().konum(), 0);
    // A failing statement is not kept.
    QVERIFY_THROWS_EXCEPTION(store::FbError, s.calistir(QStringLiteral("select * from NOPE")));
    QCOMPARE(s.gecmis().kayitlar().size(), 2);
}

void TstDbmanagerCore::historyNavigation() {
    SorguGecmisi h;
    QVERIFY(!h.oncekiVar());
    QVERIFY(!h.sonrakiVar());
    h.ekle(QStringLiteral("A"));
    h.ekle(QStringLiteral("B"));
    h.ekle(QStringLiteral("C"));
    // After ekle, the position sits on the newest entry, C, which the editor already shows, so the
    // first step back gives B.
    QVERIFY(h.oncekiVar());
    QVERIFY(!h.sonrakiVar());
    QCOMPARE(h.onceki(), QStringLiteral("B"));
    QCOMPARE(h.onceki(), QStringLiteral("A"));
    QVERIFY(!h.oncekiVar());
    QVERIFY(h.sonrakiVar());
    QCOMPARE(h.sonraki(), QStringLiteral("B"));
    // duzenlendi returns the position to the newest entry, so stepping back starts again from C.
    h.duzenlendi();
    QVERIFY(h.oncekiVar());
    QVERIFY(!h.sonrakiVar());
    QCOMPARE(h.onceki(), QStringLiteral("C"));  // from an edited editor: the last entry
    QVERIFY(!h.sonrakiVar());
}

void TstDbmanagerCore::selectNeverLeavesChangesPending() {
    const QString file = fx_.create(
        QStringLiteral("sorgu/UYGULA.GDB"),
        {QStringLiteral("CREATE TABLE A (X INTEGER)"), QStringLiteral("INSERT INTO A VALUES (1)")});
    store::Database db;
    db.attach(DbmanagerFixture::params(file));
    SorguOturumu s(db);
    auto r = s.calistir(QStringLiteral("select * from A"));
    // A select fills a model, leaves nothing pending, and uygula and iptal both return false.
    QVERIFY(r.secim);
    QCOMPARE(r.model->rowCount(), 1);
    QVERIFY(!s.bekliyor());
    QVERIFY(!s.uygula());  // nothing to apply
    QVERIFY(!s.iptal());

    r = s.calistir(QStringLiteral("insert into A values (2)"));
    QVERIFY(!r.secim);
    // An insert reports its affected row count and leaves its change pending in the session's own
    // transaction.
    QCOMPARE(r.etkilenen, 1);
    QVERIFY(s.bekliyor());
    // The query's own transaction sees its change; the rest of the program does not yet.
    QCOMPARE(s.calistir(QStringLiteral("select * from A")).model->rowCount(), 2);
    QVERIFY(s.bekliyor());
    // db's own transaction still counts one row, and after iptal the insert is gone for good.
    QCOMPARE(count(db, QStringLiteral("A")), 1);
    QVERIFY(s.iptal());
    QVERIFY(!s.bekliyor());
    QCOMPARE(count(db, QStringLiteral("A")), 1);

    s.calistir(QStringLiteral("update A set X = 5"));
    // uygula commits the update, so db then reads 5.
    QVERIFY(s.uygula());
    QCOMPARE(db.scalar(QStringLiteral("select X from A")).toInt(), 5);
}

void TstDbmanagerCore::catalogueQueries() {
    const QString file = fx_.create(
        QStringLiteral("sorgu/KATALOG.GDB"),
        {QStringLiteral("CREATE TABLE A (ID INTEGER)"), QStringLiteral("CREATE GENERATOR GEN_A_ID"),
         QStringLiteral("CREATE TRIGGER A_BI FOR A BEFORE INSERT AS BEGIN NEW.ID = "
                        "GEN_ID(GEN_A_ID, 1); END")});
    store::Database db;
    db.attach(DbmanagerFixture::params(file));
    SorguOturumu s(db);
    // katalogSorgusu runs a catalogue query and returns a model with Turkish column headings.
    auto gens = s.katalogSorgusu(SorguOturumu::ureticilerSql());
    QCOMPARE(gens->rowCount(), 1);
    QCOMPARE(gens->deger(0, 0).toString(), QStringLiteral("GEN_A_ID"));
    QCOMPARE(gens->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("Üretici Adı"));
    auto triggers = s.katalogSorgusu(SorguOturumu::tetikleyicilerSql());
    QCOMPARE(triggers->rowCount(), 1);
    QCOMPARE(triggers->deger(0, 0).toString(), QStringLiteral("A_BI"));
    // A trigger row gives its name and then the table it is attached to.
    QCOMPARE(triggers->deger(0, 1).toString(), QStringLiteral("A"));
    QCOMPARE(triggers->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("Bağlı Tablo"));
    auto functions = s.katalogSorgusu(SorguOturumu::fonksiyonlarSql());
    QCOMPARE(functions->columnCount(), 3);
    QCOMPARE(functions->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("Giriş Noktası"));
    // Catalogue queries leave the session's transaction inactive.
    QVERIFY(!s.transaction().isActive());
}

void TstDbmanagerCore::scriptBadStatementInTheMiddle() {
    const QString file = fx_.create(QStringLiteral("paket/PAKET.GDB"));
    store::Database db;
    db.attach(DbmanagerFixture::params(file));
    store::Transaction tr(db);
    const QString script = QStringLiteral(
        "-- paket\n"
        "CREATE TABLE A (X INTEGER, T VARCHAR(20));\n"
        "INSERT INTO A VALUES (1, 'bir; iki');\n"
        "INSERT INTO YOK VALUES (2);\n"
        "/* yorum ; */ INSERT INTO A VALUES (3, 'üç');\n"
        "SET TERM ^ ;\n"
        "CREATE PROCEDURE TOPLA RETURNS (S INTEGER) AS\n"
        "DECLARE VARIABLE V INTEGER;\n"
        "BEGIN\n"
        "  SELECT SUM(X) FROM A INTO :V;\n"
        "  S = :V;\n"
        "  SUSPEND;\n"
        "END^\n"
        "SET TERM ; ^\n"
        "INSERT INTO A SELECT S, 'toplam' FROM TOPLA;\n");
    QVector<ScriptHatasi> reported;
    // Statements end at ';' but not inside quotes or comments, and SET TERM changes the
    // terminator. A failing statement is reported both through the callback and in the result, and
    // the statements after it still run.
    const ScriptSonucu r =
        scriptCalistir(db, tr, script, [&](const ScriptHatasi &h) { reported << h; });
    QCOMPARE(r.hatalar.size(), 1);
    QCOMPARE(reported.size(), 1);
    QCOMPARE(r.hatalar[0].statement.text, QStringLiteral("INSERT INTO YOK VALUES (2)"));
    QCOMPARE(r.hatalar[0].statement.line, 4);
    QVERIFY(r.hatalar[0].mesaj.contains(QStringLiteral("YOK")));
    // 5 ran: CREATE TABLE, the inserts of 1 and 3, CREATE PROCEDURE and INSERT ... SELECT. The
    // failed statement and the two SET TERM lines are not counted.
    QCOMPARE(r.calisan, 5);
    // The script ends with the transaction committed. A holds 1, 3 and their sum 4, and the ';'
    // inside the quoted text stays part of the value.
    QVERIFY(!tr.isActive());
    QCOMPARE(count(db, QStringLiteral("A")), 3);
    QCOMPARE(db.scalar(QStringLiteral("select X from A where T = 'toplam'")).toInt(), 4);
    QCOMPARE(db.scalar(QStringLiteral("select T from A where X = 1")).toString(),
             QStringLiteral("bir; iki"));

    // ROLLBACK in a script undoes what came before it.
    const ScriptSonucu r2 = scriptCalistir(
        db, tr, QStringLiteral("DELETE FROM A;\nROLLBACK;\nINSERT INTO A (X) VALUES (9);"));
    QVERIFY(r2.hatalar.isEmpty());
    // 4 rows: the three from before, since the DELETE was undone, plus the 9.
    QCOMPARE(count(db, QStringLiteral("A")), 4);
}

void TstDbmanagerCore::scriptBodiesNeverRunInPieces_data() {
    QTest::addColumn<QString>("script");
    // Each entry is "line:fragment of the message", in the order the failures occur.
    QTest::addColumn<QStringList>("failedAt");  // "line: part of the message"
    QTest::addColumn<bool>("procedureMade");
    const QString body = QStringLiteral(
        "CREATE PROCEDURE TEMIZLE AS\n"
        "BEGIN\n"
        "  DELETE FROM A;\n"
        "  DELETE FROM B;\n"
        "END");
    // A ';' inside the leading comment must not end a statement, and extra spaces in "set  term"
    // are accepted.
    QTest::newRow("comment before set term")
        << QStringLiteral("-- yordam; tabloları boşaltır\n\nset  term  ^ ;\n") + body +
               QStringLiteral("^\nSET TERM ; ^\nINSERT INTO B VALUES (3);")
        << QStringList{} << true;
    // Without SET TERM, the BEGIN ... END body still runs as a single statement.
    QTest::newRow("no set term at all")
        << body + QStringLiteral(";\nINSERT INTO B VALUES (3);") << QStringList{} << true;
    // The failing body is reported once, at its first line with the engine's message. Its DELETE
    // statements never run on their own.
    QTest::newRow("failing body without set term")
        << QStringLiteral(
               "CREATE PROCEDURE TEMIZLE AS\nBEGIN\n  DELETE FROM A;\n"
               "  YOKBOYLE;\n  DELETE FROM B;\nEND;\nINSERT INTO B VALUES (3);")
        << QStringList{QStringLiteral("1:Token unknown - line 4")} << false;
    // A SET TERM with no new terminator is reported as not run, and the body after it is not
    // created.
    QTest::newRow("set term without a terminator")
        << QStringLiteral("INSERT INTO B VALUES (3);\nSET TERM ;\n") + body + QStringLiteral(";\n")
        << QStringList{QStringLiteral("2:çalıştırılmadı")} << false;
}

void TstDbmanagerCore::scriptBodiesNeverRunInPieces() {
    QFETCH(QString, script);
    QFETCH(QStringList, failedAt);
    QFETCH(bool, procedureMade);
    // The data tag names the database, with spaces replaced by underscores, so each row gets a
    // fresh file.
    const QString file = fx_.create(
        QStringLiteral("govde/%1.GDB")
            .arg(QString::fromUtf8(QTest::currentDataTag()))
            .replace(u' ', u'_'),
        {QStringLiteral("CREATE TABLE A (X INTEGER)"), QStringLiteral("CREATE TABLE B (X INTEGER)"),
         QStringLiteral("INSERT INTO A VALUES (1)"), QStringLiteral("INSERT INTO B VALUES (2)")});
    store::Database db;
    db.attach(DbmanagerFixture::params(file));
    store::Transaction tr(db);
    const ScriptSonucu r = scriptCalistir(db, tr, script);
    QStringList failed;
    for (const ScriptHatasi &h : r.hatalar) {
        // An error whose message contains the expected fragment is reduced to that fragment. Any
        // other message is compared in full, so a mismatch shows the real text. Extra errors get
        // an empty expectation and fail the compare.
        const QString expected = failedAt.value(int(failed.size()));
        const QString part = expected.section(u':', 1);
        failed << QString::number(h.statement.line) + u':' +
                      (h.mesaj.contains(part, Qt::CaseInsensitive) ? part : h.mesaj);
    }
    QCOMPARE(failed, failedAt);
    // The rows the body would delete are all still there.
    QCOMPARE(count(db, QStringLiteral("A")), 1);
    // At least the row of 2 remains; the insert of 3 adds another only if it ran.
    QVERIFY(count(db, QStringLiteral("B")) >= 1);
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE "
                                      "RDB$PROCEDURE_NAME = 'TEMIZLE'"))
                 .toInt(),
             procedureMade ? 1 : 0);
}

// Exit code 0 means every statement ran, 1 that some failed and were printed, and 2 that the
// invocation was refused before any statement ran.
void TstDbmanagerCore::headlessScript_data() {
    QTest::addColumn<QString>("script");  // empty: the script file is /dev/zero
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("failed");  // statements in the printed error list
    QTest::addColumn<int>("rows");            // rows of A afterwards
    const QString good = QStringLiteral("INSERT INTO A VALUES (1);\nINSERT INTO A VALUES (2);\n");
    QTest::newRow("every statement runs") << good << QStringList{} << 0 << QStringList{} << 2;
    // The failures are printed newest first, so the later DELETE comes before the earlier INSERT.
    // The inserts of 1 and 3, the second from the EXECUTE BLOCK, leave 2 rows.
    QTest::newRow("failures are listed, the rest runs")
        << QStringLiteral(
               "INSERT INTO A VALUES (1);\nINSERT INTO YOK VALUES (2);\n"
               "SET TERM ^ ;\nEXECUTE BLOCK AS BEGIN\n  INSERT INTO A VALUES (3);\n"
               "END^\nSET TERM ; ^\nDELETE FROM BILINMEYEN;\n")
        << QStringList{} << 1
        << QStringList{QStringLiteral("DELETE FROM BILINMEYEN"),
                       QStringLiteral("INSERT INTO YOK VALUES (2)")}
        << 2;
    QTest::newRow("user and password file")
        << good
        << QStringList{QStringLiteral("--user"), QStringLiteral("SYSDBA"),
                       QStringLiteral("--password-file"), QStringLiteral("SIFRE")}
        << 0 << QStringList{} << 2;
    QTest::newRow("missing password file")
        << good << QStringList{QStringLiteral("--password-file"), QStringLiteral("YOK")} << 2
        << QStringList{} << 0;
    QTest::newRow("a device instead of a script file")
        << QString() << QStringList{} << 2 << QStringList{} << 0;
    QTest::newRow("unknown option")
        << good << QStringList{QStringLiteral("--sifre"), QStringLiteral("x")} << 2 << QStringList{}
        << 0;
}

// The real program, as a maintenance job runs it: no display, the error list on its output.
void TstDbmanagerCore::headlessScript() {
    QFETCH(QString, script);
    QFETCH(QStringList, options);
    QFETCH(int, exitCode);
    QFETCH(QStringList, failed);
    QFETCH(int, rows);
    const QString program = qEnvironmentVariable("TABLOMAT");
    QVERIFY2(QFileInfo(program).isExecutable(), "TABLOMAT names no program");
    // A counter shared by all rows gives each row its own folder: komut/1, komut/2, and so on.
    static int run = 0;
    const QString name = QStringLiteral("komut/%1").arg(++run);
    const QString folder = fx_.path(name);
    const QString file =
        fx_.create(name + QStringLiteral("/K.GDB"), {QStringLiteral("CREATE TABLE A (X INTEGER)")});
    const QString scriptFile = QDir(folder).filePath(QStringLiteral("paket.sql"));
    QFile f(scriptFile);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(script.toUtf8());
    f.close();
    QFile secret(QDir(folder).filePath(QStringLiteral("SIFRE")));
    QVERIFY(secret.open(QIODevice::WriteOnly));
    secret.write("masterkey\n");
    secret.close();
    // The placeholders become paths in the row's folder. SIFRE was just written, while YOK never
    // exists.
    for (QString &o : options)
        if (o == u"SIFRE" || o == u"YOK") o = QDir(folder).filePath(o);

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With no platform plugin setting and no display, the program must run with no windows.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("DISPLAY"));
    p.setProcessEnvironment(env);
    p.start(program, QStringList{QStringLiteral("--script"), file,
                                 script.isNull() ? QStringLiteral("/dev/zero") : scriptFile} +
                         options);
    QVERIFY(p.waitForFinished(60000));
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    const QString err = QString::fromUtf8(p.readAllStandardError());
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QVERIFY2(p.exitCode() == exitCode, qPrintable(err));
    // Something is written to standard error in every row.
    QVERIFY(!err.trimmed().isEmpty());
    if (failed.isEmpty()) {
        QCOMPARE(out, QString());
    } else {
        // The saved format: database, date, stars; then per entry stars, message, dashes,
        // statement, dashes, date. The newest entry comes first, as in the window.
        const QString stars = QString(40, u'*') + u'\n', dashes = QString(21, u'-') + u'\n';
        // Splitting on the star lines gives the header block (database, then date), an empty block
        // between the two star lines, and one block per failure. Each failure block splits on
        // dashes into message, statement and date.
        const QStringList blocks = out.split(stars);
        QCOMPARE(blocks.size(), 2 + int(failed.size()));
        QCOMPARE(blocks[0].section(u'\n', 0, 0), file);
        QCOMPARE(blocks[1], QString());
        for (int i = 0; i < failed.size(); ++i) {
            const QStringList parts = blocks[2 + i].split(dashes);
            QCOMPARE(parts.size(), 3);
            QVERIFY(!parts[0].trimmed().isEmpty());
            QCOMPARE(parts[1], failed[i] + u'\n');
        }
    }
    store::Database db;
    db.attach(DbmanagerFixture::params(file));
    QCOMPARE(count(db, QStringLiteral("A")), rows);
}

// SIGTERM ends a running script at its next statement: what followed the last commit is rolled
// back and the exit code says why (the client library alone would leave it running on a dead
// connection).
void TstDbmanagerCore::headlessScriptStopsOnSignal() {
    const QString file =
        fx_.create(QStringLiteral("durdur/K.GDB"), {QStringLiteral("CREATE TABLE A (X INTEGER)")});
    const QString scriptFile = fx_.path(QStringLiteral("durdur/uzun.sql"));
    QFile f(scriptFile);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("INSERT INTO A VALUES (1);\n"
            "SET TERM ^ ;\n"
            "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 3000000) DO I = I + 1; END^\n"
            "SET TERM ; ^\n"
            "INSERT INTO A VALUES (2);\n"
            "COMMIT;\n");
    f.close();
    QProcess p;
    p.start(qEnvironmentVariable("TABLOMAT"), {QStringLiteral("--script"), file, scriptFile});
    QVERIFY(p.waitForStarted());
    // The signal is sent only once the child holds the database file, so the script is known to be
    // running.
    QVERIFY(QTest::qWaitFor([&] { return testsupport::holdsFile(p.processId(), file); }, 60000));
    QVERIFY2(testsupport::signalChild(p, SIGTERM), "the script ended before the signal");
    QVERIFY(p.waitForFinished(60000));
    const QString err = QString::fromUtf8(p.readAllStandardError());
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QVERIFY2(p.exitCode() == 128 + SIGTERM, qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral("İşlem durduruldu (SIGTERM)")), qPrintable(err));
    store::Database db;
    db.attach(DbmanagerFixture::params(file));
    // No COMMIT was reached, so even the first insert is rolled back.
    QCOMPARE(count(db, QStringLiteral("A")), 0);
}

void TstDbmanagerCore::windowedProgramEndsOnSignal_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
}

// The windowed program ends on SIGTERM and SIGINT as its "Çıkış" does, without a question when
// nothing is pending.
void TstDbmanagerCore::windowedProgramEndsOnSignal() {
    QFETCH(int, signal);
    QProcess p;
    p.start(qEnvironmentVariable("TABLOMAT"), {});
    QVERIFY(p.waitForStarted());
    // The wait lasts until the child catches the signal. Sent any earlier, the default action
    // would kill the program and the exit status would not be NormalExit.
    QVERIFY(QTest::qWaitFor([&] { return testsupport::catchesSignal(p.processId(), signal); },
                            60000));
    QVERIFY(testsupport::signalChild(p, signal));
    QVERIFY2(p.waitForFinished(60000), "the program did not end");
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
}

void TstDbmanagerCore::tableEditCommitAndRollback() {
    // No primary key: rows are found by their database key.
    const QString file = fx_.create(
        QStringLiteral("tablo/TABLO.GDB"),
        {QStringLiteral("CREATE TABLE KISI (AD VARCHAR(30), YAS INTEGER, TUTAR NUMERIC(15,2), "
                        "DURUM VARCHAR(10) DEFAULT 'YENI', TAM COMPUTED BY (AD || '!'))"),
         QStringLiteral("INSERT INTO KISI (AD, YAS, TUTAR) VALUES ('Ayşe', 30, 10.5)"),
         QStringLiteral("INSERT INTO KISI (AD, YAS, TUTAR) VALUES ('Ayşe', 40, 20)")});
    store::Database db;
    db.attach(DbmanagerFixture::params(file));
    TabloVerisi t(db, QStringLiteral("KISI"));
    // ac(false) opens read-only: there is no transaction, no cell is editable and setData is
    // refused. NUMERIC(15,2) is shown with a decimal comma.
    t.ac(false);
    QCOMPARE(t.rowCount(), 2);
    QCOMPARE(t.sutunAdlari(),
             (QStringList{QStringLiteral("AD"), QStringLiteral("YAS"), QStringLiteral("TUTAR"),
                          QStringLiteral("DURUM"), QStringLiteral("TAM")}));
    QVERIFY(!t.transaction().isActive());
    QVERIFY(!(t.flags(t.index(0, 0)) & Qt::ItemIsEditable));
    QVERIFY(!t.setData(t.index(0, 1), QStringLiteral("31"), Qt::EditRole));
    QCOMPARE(t.data(t.index(0, 2), Qt::DisplayRole).toString(), QStringLiteral("10,50"));

    // ac(true) starts a transaction and allows edits, except to the computed column TAM.
    t.ac(true);
    QVERIFY(t.transaction().isActive());
    QVERIFY(t.flags(t.index(0, 0)) & Qt::ItemIsEditable);
    QVERIFY(!(t.flags(t.index(0, 4)) & Qt::ItemIsEditable));
    QVERIFY(t.setData(t.index(1, 1), QStringLiteral("41"), Qt::EditRole));
    QCOMPARE(t.durum(), TabloVerisi::Durum::Duzenle);
    QSignalSpy errors(&t, &TabloVerisi::hataOlustu);
    // Text that does not fit an INTEGER is refused, and hataOlustu is emitted once.
    QVERIFY(!t.setData(t.index(1, 1), QStringLiteral("kırk"), Qt::EditRole));
    QCOMPARE(errors.count(), 1);
    const int added = t.satirEkle();  // posts the edit first
    QCOMPARE(t.deger(1, 1).toInt(), 41);
    QVERIFY(t.setData(t.index(added, 0), QStringLiteral("Mehmet"), Qt::EditRole));
    QVERIFY(t.setData(t.index(added, 2), QStringLiteral("7,25"), Qt::EditRole));
    t.kaydet();
    // After kaydet, the new row shows the values the table filled in: the default and the computed
    // column.
    QCOMPARE(t.deger(added, 3).toString(), QStringLiteral("YENI"));  // the table's default
    QCOMPARE(t.deger(added, 4).toString(), QStringLiteral("Mehmet!"));
    t.sil(0);
    QCOMPARE(t.rowCount(), 2);
    // Pending: the program's other transaction still sees the old rows.
    QCOMPARE(count(db, QStringLiteral("KISI")), 2);
    t.geriAl();
    QVERIFY(!t.transaction().isActive());
    QCOMPARE(count(db, QStringLiteral("KISI")), 2);
    // After geriAl, the ages are back to 30 + 40 = 70.
    QCOMPARE(db.scalar(QStringLiteral("select sum(YAS) from KISI")).toInt(), 70);

    t.ac(true);
    QVERIFY(t.setData(t.index(1, 1), QStringLiteral("41"), Qt::EditRole));
    const int row = t.satirEkle();
    t.degerAta(row, 0, QStringLiteral("Zeynep"));
    t.sil(0);
    // onayla commits: row 1 aged 41 and the new Zeynep stay, and row 0 is gone. COALESCE gives ''
    // for Zeynep's null age.
    t.onayla();
    QVERIFY(!t.transaction().isActive());
    QCOMPARE(
        db.scalar(QStringLiteral("select list(AD || COALESCE(YAS, ''), ',') from KISI")).toString(),
        QStringLiteral("Ayşe41,Zeynep"));
    t.ac(false);
    QCOMPARE(t.rowCount(), 2);

    // A refused change keeps the row in edit state with the typed value.
    t.ac(true);
    // The value is too long for VARCHAR(10), so kaydet throws, and the row keeps its edit state
    // and typed value. vazgec drops the edit and geriAl ends the transaction.
    QVERIFY(t.setData(t.index(0, 3), QStringLiteral("ÇOK UZUN BİR DURUM"), Qt::EditRole));
    QVERIFY_THROWS_EXCEPTION(store::FbError, t.kaydet());
    QCOMPARE(t.durum(), TabloVerisi::Durum::Duzenle);
    t.vazgec();
    t.geriAl();
}

void TstDbmanagerCore::tableTypedValues_data() {
    QTest::addColumn<store::FieldType>("type");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("ok");
    using store::FieldType;
    // metindenDeger turns typed text into the column's value. A failure returns an invalid
    // QVariant and sets the error.
    QTest::newRow("integer") << FieldType::Integer << 0 << "42" << QVariant(42) << true;
    QTest::newRow("integer bad") << FieldType::Integer << 0 << "4x" << QVariant() << false;
    // Too large for a 32-bit INTEGER.
    QTest::newRow("integer too large")
        << FieldType::Integer << 0 << "99999999999" << QVariant() << false;
    // A BigInt column with a scale becomes an exact Decimal, so all 18 digits of the grouped value
    // survive.
    QTest::newRow("numeric comma") << FieldType::BigInt << 2 << "1,5"
                                   << QVariant::fromValue(base::Decimal{150, 2}) << true;
    QTest::newRow("numeric grouped, exact")
        << FieldType::BigInt << 2 << "1.234.567.890.123.456,78"
        << QVariant::fromValue(base::Decimal{123456789012345678LL, 2}) << true;
    QTest::newRow("date") << FieldType::Date << 0 << "05.03.2024" << QVariant(QDate(2024, 3, 5))
                          << true;
    // 31 February does not exist, so the date is refused.
    QTest::newRow("date bad") << FieldType::Date << 0 << "31.02.2024" << QVariant() << false;
    QTest::newRow("timestamp") << FieldType::Timestamp << 0 << "05.03.2024 10:20"
                               << QVariant(QDateTime(QDate(2024, 3, 5), QTime(10, 20))) << true;
    // Blank text gives a null value with no error, while text columns keep their spaces as typed.
    QTest::newRow("empty is null") << FieldType::Integer << 0 << "  " << QVariant() << true;
    QTest::newRow("text kept") << FieldType::Text << 0 << " a " << QVariant(QStringLiteral(" a "))
                               << true;
}

void TstDbmanagerCore::tableTypedValues() {
    QFETCH(store::FieldType, type);
    QFETCH(int, scale);
    QFETCH(QString, text);
    QFETCH(QVariant, value);
    QFETCH(bool, ok);
    store::Column c;
    c.type = type;
    c.scale = scale;
    c.field = QStringLiteral("ALAN");
    QString error;
    const QVariant v = TabloVerisi::metindenDeger(text, c, &error);
    QCOMPARE(error.isEmpty(), ok);
    QCOMPARE(v, value);
    // The error names the column's field first: "ALAN alanına".
    if (!ok) QVERIFY2(error.startsWith(QStringLiteral("ALAN alanına")), qPrintable(error));
}


QTEST_GUILESS_MAIN(TstDbmanagerCore)
#include "tst_dbmanager_core.moc"
