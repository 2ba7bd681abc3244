#include "data/ParameterDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#ifdef Q_OS_UNIX
#include <signal.h>

#include <cerrno>
#endif

#include "data/MuhasebeSablonu.h"
#include "store/FbError.h"
#include "store/PasswordHash.h"
#include "store/SqlScript.h"
#include "store/Statement.h"
#include "store/UnitOfWork.h"

// The schema lives in a resource of this static library; make sure it is linked in.
static void initStoreResources() {
    Q_INIT_RESOURCE(data);
}

namespace store::parametre {

QString databasePath(const QString &dataFolder) {
    const QString sep = QDir::separator();
    return dataFolder + sep + QStringLiteral("PARAMETRELER") + sep +
           QStringLiteral("PARAMETRELER.GDB");
}

QString schemaScript() {
    initStoreResources();
    QFile f(QStringLiteral(":/data/schema.sql"));
    if (!f.open(QIODevice::ReadOnly))
        throw FbError(QStringLiteral("Veritabanı şeması programda bulunamadı."));
    return QString::fromUtf8(f.readAll());
}

namespace {

const QString kBuildingPrefix = QStringLiteral("PARAMETRELER.GDB.yapiliyor-");

void checkFolder(const QString &dataFolder) {
    if (dataFolder.trimmed().isEmpty())
        throw FbError(QStringLiteral("Veri klasörü belirtilmedi..!"));
    const QFileInfo info(dataFolder);
    if (!info.exists())
        throw FbError(QStringLiteral("Veri klasörü bulunamadı: %1")
                          .arg(QDir::toNativeSeparators(dataFolder)));
    if (!info.isDir())
        throw FbError(QStringLiteral("Veri klasörü bir klasör değil: %1")
                          .arg(QDir::toNativeSeparators(dataFolder)));
    if (!info.isWritable())
        throw FbError(QStringLiteral("Veri klasörüne yazılamıyor: %1")
                          .arg(QDir::toNativeSeparators(dataFolder)));
}

// The catalogue of the report templates that come with the program (name, group, file).
struct KatalogSatiri {
    const char *adi, *grubu, *dosya;
};
const KatalogSatiri kRaporKatalogu[] = {
    {"Mükellef Listesi", "Mükellef Raporları", "MukellefListesi.fr3"},
    {"Detaylı Mükellef Listesi", "Mükellef Raporları", "DetaylıMukellefListesi.fr3"},
    {"Vergi Levhası", "Mükellef Raporları", "VergiLevhasi.fr3"},
    {"Mükellef Adres Listesi", "Adres-Etiket Raporları", "MukellefAdresListesi.fr3"},
    {"Mükellef Telefon Listesi", "Adres-Etiket Raporları", "MukellefTelListesi.fr3"},
    {"Mükellef 3'lü Etiket Listesi", "Adres-Etiket Raporları", "Etiket3lu.fr3"},
    {"Mükellef 2'li Etiket Listesi", "Adres-Etiket Raporları", "Etiket2li.fr3"},
    {"KDV 1 Beyannamesi", "Beyanname Raporları", "KDV1_Beyannamesi.fr3"},
    {"KDV 2 Beyannamesi", "Beyanname Raporları", "KDV2_Beyannamesi.fr3"},
};
// The group whose print-outs come with new kinds of declaration; an upgrade adds its rows.
constexpr const char *kBeyannameRaporlari = "Beyanname Raporları";

void raporEkle(Database &db, const KatalogSatiri &r) {
    db.execute(QStringLiteral("INSERT INTO RAPOR (ID, RAPORADI, GRUBU, DOSYAADI) "
                              "VALUES (GEN_ID(GEN_RAPOR_ID, 1), ?, ?, ?)"),
               {QString::fromUtf8(r.adi), QString::fromUtf8(r.grubu), QString::fromUtf8(r.dosya)});
}

void seed(Database &db, const QString &adminPassword) {
    UnitOfWork work(db);
    db.execute(QStringLiteral("INSERT INTO USERS (ID, USERNAME, PASSW, ADI) "
                              "VALUES (GEN_ID(GEN_USERS_ID, 1), ?, ?, ?)"),
               {QStringLiteral("Admin"), password::hash(adminPassword), QStringLiteral("Admin")});
    Statement ins(db, QStringLiteral("INSERT INTO MUHKODLARI (ID, BEYANNAME_TUR, BOLUM, ALAN) "
                                     "VALUES (?, ?, ?, ?)"));
    int id = 0;
    for (const auto &row : accounting::muhasebeSablonu()) {
        ins.setParam(0, ++id);
        ins.setParam(1, row.beyannameTuru.toString());
        ins.setParam(2, row.bolum.toString());
        ins.setParam(3, row.alan.toString());
        ins.execute();
    }
    // The catalogue of the report templates that come with the program.
    for (const auto &r : kRaporKatalogu)
        raporEkle(db, r);
    work.commit();
}

// The name a database is built under in `folder` by this process: the host is named too, for a
// folder that several computers reach.
QString buildingName(const QString &folder) {
    return QDir(folder).filePath(QStringLiteral("%1%2-%3")
                                     .arg(kBuildingPrefix, QSysInfo::machineHostName())
                                     .arg(QCoreApplication::applicationPid()));
}

// Removes what builds of this computer's processes that no longer run left behind.
void removeAbandonedBuilds(const QString &folder) {
    const QString mine = kBuildingPrefix + QSysInfo::machineHostName() + u'-';
    const QStringList left = QDir(folder).entryList({mine + u'*'}, QDir::Files | QDir::Hidden);
    for (const QString &name : left) {
        bool ok = false;
        const qint64 pid = name.mid(mine.size()).toLongLong(&ok);
        if (!ok || pid <= 0 || pid == QCoreApplication::applicationPid()) continue;
#ifdef Q_OS_UNIX
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;  // still running
#else
        continue;
#endif
        QFile::remove(QDir(folder).filePath(name));
    }
}

}  // namespace

void checkAdminPassword(const QString &password) {
    if (password.isEmpty())
        throw FbError(QStringLiteral("Admin kullanıcısının şifresi boş bırakılamaz..!"));
}

void create(const QString &dataFolder, const QString &adminPassword,
            const ConnectionParams &credentials) {
    checkFolder(dataFolder);
    checkAdminPassword(adminPassword);
    const QString folder = QFileInfo(databasePath(dataFolder)).absolutePath();
    const QString file = databasePath(dataFolder);
    if (QFileInfo::exists(file))
        throw FbError(QStringLiteral("Veritabanı dosyası zaten var, üzerine yazılmaz: %1")
                          .arg(QDir::toNativeSeparators(file)));
    if (!QDir().mkpath(folder))
        throw FbError(
            QStringLiteral("Klasör oluşturulamadı: %1").arg(QDir::toNativeSeparators(folder)));
    removeAbandonedBuilds(folder);

    // Built under a name of its own beside the final one, and renamed when whole: a build cut
    // short (a crash, a kill) never leaves a broken database under the name that start-up,
    // upgrade and a later create look for.
    const QString building = buildingName(folder);
    QFile::remove(building);
    ConnectionParams params = credentials;
    params.database = building;
    params.embedded = true;
    Database db;
    db.create(params, 8192, QStringLiteral("WIN1254"));
    try {
        // Each statement of the schema commits on its own.
        for (const ScriptStatement &st : splitSqlScript(schemaScript())) {
            if (!st.error.isEmpty()) throw FbError(st.error);
            db.execute(st.text);
        }
        seed(db, adminPassword);
        db.detach();
        // Never replaces a file that appeared meanwhile.
        if (!QFile::rename(building, file))
            throw FbError(QStringLiteral("Veritabanı dosyası yerine konamadı: %1")
                              .arg(QDir::toNativeSeparators(file)));
    } catch (...) {
        try {
            db.detach();
        } catch (const FbError &) {
        }
        QFile::remove(building);
        throw;
    }
}

namespace {

// Runs the statements of one upgrade step; the first failure ends the step silently.
// The KDV1 tables whose rows belong to one declaration by BEY_ID.
const char *const kKdv1Satirlari[] = {
    "KDV1_TEVKIFAT",       "KDV1_KISMITEVKIFAT", "KDV1_DIGERISLEMLER", "KDV1_INDIRIMLER",
    "KDV1_INDIRILECEKKDV", "KDV1_IHRAC",         "KDV1_KISMIISTISNA",  "KDV1_TAMISTISNA",
    "KDV1_DIGERISTISNA",   "KDV1_EKSATIS",       "KDV1_EKIADE",        "KDV1_EKINDIRILECEK",
    "KDV1_EKKANUN",        "KDV1_EK_HAVA"};

QString passwLengthQuery() {
    return QStringLiteral(
        "SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS RF "
        "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "WHERE RF.RDB$RELATION_NAME = 'USERS' AND RF.RDB$FIELD_NAME = 'PASSW'");
}

class Upgrader {
public:
    explicit Upgrader(Database &db) : db_(db) {}

    // Columns of a table as opening it shows them; throws when the table cannot be opened.
    QStringList openColumns(const QString &table) {
        Statement st(db_, QStringLiteral("SELECT * FROM ") + table);
        QStringList names;
        for (const Column &c : st.columns())
            names << c.name;
        return names;
    }

    bool tableOpens(const QString &table) {
        try {
            openColumns(table);
            return true;
        } catch (const FbError &) {
            return false;
        }
    }

    // Executes and commits one DDL statement; throws on failure.
    void run(const QString &ddl) {
        Statement st(db_, ddl);
        st.execute();
        executed << ddl;
    }

    void trapped(std::initializer_list<QString> statements) {
        try {
            for (const QString &ddl : statements)
                run(ddl);
        } catch (const FbError &) {
        }
    }

    QStringList executed;

private:
    Database &db_;
};

}  // namespace

QStringList upgrade(Database &db) {
    Upgrader u(db);

    // 1. The withholding-against-due annex of Muhtasar.
    if (!u.tableOpens(QStringLiteral("MUHTASAR_EK_GYETMISSEKIZ"))) {
        u.trapped({QStringLiteral("CREATE TABLE MUHTASAR_EK_GYETMISSEKIZ (ID INTEGER NOT "
                                  "NULL,BEY_ID INTEGER,MUKELLEF_ID INTEGER,\n"
                                  "AY VARCHAR(20),YAPILANTEVKIFAT DOUBLE "
                                  "PRECISION,YAPILMASIGEREKENTEVKIFAT DOUBLE PRECISION,FARK "
                                  "DOUBLE PRECISION)"),
                   QStringLiteral("ALTER TABLE MUHTASAR_EK_GYETMISSEKIZ ADD CONSTRAINT "
                                  "PK_MUHTASAR_EK_GYETMISSEKIZ PRIMARY KEY (ID)"),
                   QStringLiteral("CREATE GENERATOR GEN_MUHTASAR_EK_GYETMISSEKIZ_ID")});
    }

    // 2. Rates of the provisional corporate-tax return, first group (all seven together).
    if (!u.openColumns(QStringLiteral("KGECICI_GENEL"))
             .contains(QStringLiteral("KVK32A_GV_MATRAH"), Qt::CaseInsensitive)) {
        u.trapped({QStringLiteral(
            "ALTER TABLE KGECICI_GENEL ADD KVK32A_GV_MATRAH DOUBLE PRECISION DEFAULT 0, ADD "
            "KVK32A_GV_ORAN DOUBLE PRECISION DEFAULT 0,\n"
            "ADD KVK4M_GV_MATRAH DOUBLE PRECISION DEFAULT 0,ADD KVK4M_GV_ORAN DOUBLE PRECISION "
            "DEFAULT 0,\n"
            "ADD KVK5M_GV_MATRAH DOUBLE PRECISION DEFAULT 0,ADD KVK5M_GV_ORAN DOUBLE PRECISION "
            "DEFAULT 0,\n"
            "ADD GENELORAN_GV_MATRAH DOUBLE PRECISION DEFAULT 0")});
    }

    // 3. The general rate of the same return.
    if (!u.openColumns(QStringLiteral("KGECICI_GENEL"))
             .contains(QStringLiteral("GNLORNTABI_GV_ORAN"), Qt::CaseInsensitive)) {
        u.trapped({QStringLiteral(
            "ALTER TABLE KGECICI_GENEL ADD GNLORNTABI_GV_ORAN DOUBLE PRECISION DEFAULT 20")});
    }

    // 4. The counter-party tax base of KDV2 (exact, case-sensitive name test; not trapped).
    if (!u.openColumns(QStringLiteral("KDV2_MUKELLEFLER"))
             .contains(QStringLiteral("VRGTABIMATRAH"), Qt::CaseSensitive)) {
        u.run(QStringLiteral("ALTER TABLE KDV2_MUKELLEFLER ADD VRGTABIMATRAH DOUBLE PRECISION"));
    }

    // 5. Room in USERS.PASSW for a password hash (older databases held clear text in 10).
    const QVariant passwLength = db.scalar(passwLengthQuery());
    if (!passwLength.isNull() && passwLength.toInt() < 128)
        u.trapped({QStringLiteral("ALTER TABLE USERS ALTER COLUMN PASSW TYPE VARCHAR(128)")});

    // 6. Indexes by which a KDV1 declaration's rows are read and totalled at every post.
    const auto indeksVar = [&db](const QString &ad) {
        return db.scalar(
                     QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = ?"),
                     {ad})
                   .toInt() > 0;
    };
    if (!indeksVar(QStringLiteral("IX_KDV1_GENEL_MUKELLEFID")))
        u.trapped(
            {QStringLiteral("CREATE INDEX IX_KDV1_GENEL_MUKELLEFID ON KDV1_GENEL (MUKELLEFID)")});
    for (const char *tablo : kKdv1Satirlari) {
        const QString t = QString::fromLatin1(tablo);
        const QString ad = QStringLiteral("IX_%1_BEY_ID").arg(t);
        if (!indeksVar(ad))
            u.trapped({QStringLiteral("CREATE INDEX %1 ON %2 (BEY_ID)").arg(ad, t)});
    }

    // 7. No password kept in clear: rows that older versions wrote get their hash now (an empty
    // or missing password becomes the hash of an empty one, which logs in as before). All of
    // them or none; a row held elsewhere leaves it for the next start.
    if (db.scalar(passwLengthQuery()).toInt() >= 128) {
        try {
            UnitOfWork work(db);
            Statement rows(db, QStringLiteral("SELECT ID, PASSW FROM USERS ORDER BY ID"));
            rows.open();
            QVector<QPair<QVariant, QString>> clear;
            while (rows.next())
                if (!password::isHash(rows.value(1).toString()))
                    clear.append({rows.value(0), rows.value(1).toString()});
            rows.close();
            QStringList ids;
            for (const auto &[id, text] : clear) {
                db.execute(QStringLiteral("UPDATE USERS SET PASSW = ? WHERE ID = ?"),
                           {password::hash(text), id});
                ids << id.toString();
            }
            work.commit();
            if (!ids.isEmpty())
                u.executed << QStringLiteral(
                                  "UPDATE USERS SET PASSW = <Argon2id özeti> "
                                  "WHERE ID IN (%1)")
                                  .arg(ids.join(QStringLiteral(", ")));
        } catch (const FbError &) {
        }
    }

    // 8. The print-outs of the kinds of declaration that came after the database was made: a
    // catalogue row for each shipped one whose file no row names yet (the other groups are the
    // office's own to change). All of them or none.
    try {
        UnitOfWork work(db);
        QStringList eklenen;
        for (const auto &r : kRaporKatalogu) {
            if (qstrcmp(r.grubu, kBeyannameRaporlari) != 0) continue;
            const QString dosya = QString::fromUtf8(r.dosya);
            if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM RAPOR WHERE DOSYAADI = ?"), {dosya})
                    .toInt() > 0)
                continue;
            raporEkle(db, r);
            eklenen << dosya;
        }
        work.commit();
        if (!eklenen.isEmpty())
            u.executed
                << QStringLiteral("INSERT INTO RAPOR (%1)").arg(eklenen.join(QStringLiteral(", ")));
    } catch (const FbError &) {
    }

    return u.executed;
}

}  // namespace store::parametre
