// decldesk-cli: the headless companion of decldesk over the same core.

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>

#ifdef Q_OS_UNIX
#include <termios.h>
#include <unistd.h>
#endif

#include "shell/DemoVerisi.h"
#include "shell/TVeritabaniAyarlari.h"
#include "store/Database.h"
#include "store/FbError.h"
#include "store/ParameterDatabase.h"

namespace {

QTextStream &out() {
    static QTextStream s(stdout);
    return s;
}
QTextStream &err() {
    static QTextStream s(stderr);
    return s;
}

int usage() {
    err() << "Kullanım:\n"
             "  decldesk-cli create-database VERI_KLASORU [--admin-password SIFRE]\n"
             "  decldesk-cli upgrade-database VERI_KLASORU\n"
             "  decldesk-cli load-demo VERI_KLASORU DEMO_KLASORU [--user-password SIFRE]\n";
    err().flush();
    return 2;
}

// Reads a line from the terminal without showing it.
QString readSecret(const QString &prompt) {
    err() << prompt;
    err().flush();
#ifdef Q_OS_UNIX
    termios old{};
    const bool tty = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &old) == 0;
    if (tty) {
        termios silent = old;
        silent.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &silent);
    }
#endif
    static QTextStream in(stdin);  // one stream: it buffers ahead of the line it returns
    const QString line = in.readLine();
#ifdef Q_OS_UNIX
    if (tty) tcsetattr(STDIN_FILENO, TCSANOW, &old);
#endif
    err() << "\n";
    err().flush();
    return line;
}

// The program's own connection parameters (user, password, character set from the settings).
store::ConnectionParams credentials() {
    shell::TVeritabaniAyarlari settings(0, QStringLiteral("KRV_ZEZIZI"));
    return settings.connectionParams();
}

int createDatabase(const QStringList &args) {
    if (args.isEmpty()) return usage();
    const QString folder = args[0];
    QString password;
    bool given = false;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == u"--admin-password" && i + 1 < args.size()) {
            password = args[++i];
            given = true;
        } else {
            return usage();
        }
    }
    if (!given) {
        password = readSecret(QStringLiteral("Admin kullanıcısının şifresi: "));
        if (readSecret(QStringLiteral("Şifre (tekrar): ")) != password) {
            err() << "Şifreler aynı değil; veritabanı oluşturulmadı.\n";
            return 1;
        }
    }
    store::parametre::create(folder, password, credentials());
    out() << "Veritabanı oluşturuldu: "
          << QDir::toNativeSeparators(
                 QFileInfo(store::parametre::databasePath(folder)).absoluteFilePath())
          << "\n";
    return 0;
}

int upgradeDatabase(const QStringList &args) {
    if (args.size() != 1) return usage();
    const QString file = store::parametre::databasePath(args[0]);
    if (!QFileInfo::exists(file)) {
        err() << "Veritabanı dosyası bulunamadı: " << QDir::toNativeSeparators(file) << "\n";
        return 1;
    }
    store::ConnectionParams params = credentials();
    params.database = file;
    params.embedded = true;
    store::Database db;
    db.attach(params);
    const QStringList done = store::parametre::upgrade(db);
    db.detach();
    if (done.isEmpty()) {
        out() << "Veritabanı güncel; değişiklik yapılmadı.\n";
    } else {
        for (const QString &ddl : done)
            out() << ddl.simplified() << "\n";
        out() << done.size() << " değişiklik uygulandı.\n";
    }
    return 0;
}

// Adds the demo rows of DEMO_FOLDER (demo.sql) and two demo users to an empty database.
int loadDemo(const QStringList &args) {
    if (args.size() != 2 && !(args.size() == 4 && args[2] == u"--user-password")) return usage();
    const QString file = store::parametre::databasePath(args[0]);
    if (!QFileInfo::exists(file)) {
        err() << "Veritabanı dosyası bulunamadı: " << QDir::toNativeSeparators(file) << "\n";
        return 1;
    }
    QString password;
    if (args.size() == 4) {
        password = args[3];
    } else {
        password = readSecret(QStringLiteral("Demo kullanıcılarının şifresi: "));
    }
    store::ConnectionParams params = credentials();
    params.database = file;
    params.embedded = true;
    store::Database db;
    db.attach(params);
    for (const QString &line : shell::demo::yukle(db, args[1], password)) out() << line << "\n";
    db.detach();
    return 0;
}

}  // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) return usage();
    const QString command = args.takeFirst();
    try {
        if (command == u"create-database") return createDatabase(args);
        if (command == u"upgrade-database") return upgradeDatabase(args);
        if (command == u"load-demo") return loadDemo(args);
    } catch (const store::FbError &e) {
        err() << e.userText() << "\n";
        return 1;
    }
    return usage();
}
