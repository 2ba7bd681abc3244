/*
 * Fills an empty parameter database with demo rows inside one unit of work: every statement of
 * demo.sql, two extra users and two agenda notes for Admin. A row already in MUKELLEF or a missing
 * script stops it before anything is written. Row counts are read after the commit and returned as
 * a single summary line.
 */
#include "data/DemoVerisi.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTime>

#include "store/Database.h"
#include "store/FbError.h"
#include "store/PasswordHash.h"
#include "store/SqlScript.h"
#include "store/UnitOfWork.h"

namespace shell::demo {

QStringList yukle(store::Database &db, const QString &demoFolder, const QString &userPassword) {
    // Any taxpayer row at all refuses the load, so demo rows are never mixed with real ones.
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM MUKELLEF")).toInt() > 0)
        throw store::FbError(
            QStringLiteral("Veritabanında zaten mükellef kayıtları var; demo "
                           "verisi yüklenmedi."));
    QFile script(QDir(demoFolder).filePath(QStringLiteral("demo.sql")));
    if (!script.open(QIODevice::ReadOnly))
        throw store::FbError(QStringLiteral("Demo verisi dosyası okunamadı: %1")
                                 .arg(QDir::toNativeSeparators(script.fileName())));
    QStringList done;
    {
        // All of it or nothing.
        store::UnitOfWork work(db);
        for (const store::ScriptStatement &st :
             store::splitSqlScript(QString::fromUtf8(script.readAll()))) {
            // A statement the splitter could not read stops the load, before it or any later
            // statement is executed.
            if (!st.error.isEmpty()) throw store::FbError(st.error);
            db.execute(st.text);
        }
        // Both users get the same password, given by the caller.
        for (const auto &[user, adi, soyadi] :
             {std::tuple{"Ayşe", "Ayşe", "Yılmaz"}, std::tuple{"Mehmet", "Mehmet", "Kaya"}}) {
            db.execute(
                QStringLiteral("INSERT INTO USERS (ID, USERNAME, PASSW, ADI, SOYADI) "
                               "VALUES (GEN_ID(GEN_USERS_ID, 1), ?, ?, ?, ?)"),
                {QString::fromUtf8(user), store::password::hash(userPassword),  // a salt each
                 QString::fromUtf8(adi), QString::fromUtf8(soyadi)});
        }
        // Admin is looked up inside the same unit of work; the notes are stored under that ID.
        const QVariant admin =
            db.scalar(QStringLiteral("SELECT ID FROM USERS WHERE USERNAME = 'Admin'"));
        const struct {
            QTime saat;
            const char *not_;
        } notes[] = {{QTime(10, 0), "KDV beyannameleri için müşteri faturalarını topla."},
                     {QTime(15, 30), "Anadolu Gıda: geçici vergi görüşmesi."}};
        for (const auto &n : notes) {
            // Both notes are dated on the day of the load, with fixed status and alarm texts.
            db.execute(QStringLiteral("INSERT INTO AJANDA (ID, USERSID, TARIH, SAAT, DENETIM, "
                                      "NOTU, ALARM) VALUES (GEN_ID(GEN_AJANDA_ID, 1), ?, ?, ?, ?, "
                                      "?, ?)"),
                       {admin, QDate::currentDate(), n.saat, QStringLiteral("(-) Yapılmadı"),
                        QString::fromUtf8(n.not_), QStringLiteral("Yok")});
        }
        work.commit();
    }
    // Counted after the commit over whole tables, so Admin and any earlier accountants or users
    // are included; the list holds this one line.
    done << QStringLiteral("%1 müşavir, %2 mükellef, %3 kullanıcı, %4 ajanda notu")
                .arg(db.scalar(QStringLiteral("SELECT COUNT(*) FROM MUSAVIR")).toInt())
                .arg(db.scalar(QStringLiteral("SELECT COUNT(*) FROM MUKELLEF")).toInt())
                .arg(db.scalar(QStringLiteral("SELECT COUNT(*) FROM USERS")).toInt())
                .arg(db.scalar(QStringLiteral("SELECT COUNT(*) FROM AJANDA")).toInt());
    return done;
}

}  // namespace shell::demo
