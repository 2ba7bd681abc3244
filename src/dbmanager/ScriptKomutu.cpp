/*
 * Runs a script file against a database from the command line, with no window. It first parses the
 * arguments, then reads the password and script files, then attaches. The script runs in one
 * transaction through scriptCalistir, and each failure goes into the same error-list model the
 * window uses. The transaction is closed before the detach. The error list is printed to `out` and
 * a summary to `err`, and the outcome decides the exit code.
 */
#include "dbmanager/ScriptKomutu.h"

#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QTextStream>
#include <optional>

#include "base/TerminationSignals.h"
#include "dbmanager/HataListesi.h"
#include "dbmanager/MetinDosyasi.h"
#include "dbmanager/ScriptCalistirici.h"
#include "dbmanager/TGenelParametreler.h"
#include "store/Database.h"
#include "store/FbError.h"

namespace dbmanager {

namespace {

const QString kScript = QStringLiteral("--script");

QString kullanim() {
    return QStringLiteral(
        "Kullanım: Tablomat --script VERİTABANI DOSYA [--user KULLANICI --password-file "
        "ŞİFRE_DOSYASI]");
}

// "host:path" or "host/port:path" goes through a server; a drive letter ("C:\…") does not.
bool sunucuda(const QString &database) {
    // Matches two or more characters other than slash, backslash or colon before the first colon.
    // "srv:/data/db.fdb" matches and goes through a server, while "C:\db.fdb" has one character
    // before its colon and is opened embedded.
    static const QRegularExpression server(QStringLiteral(R"(^[^/\\:]{2,}:)"));
    return server.match(database).hasMatch();
}

}  // namespace

bool scriptKomutuMu(const QStringList &args) {
    return args.contains(kScript);
}

int scriptKomutu(const QStringList &args, QTextStream &out, QTextStream &err) {
    QStringList positional;
    QString user = TGenelParametreler::varsayilanKullanici(), passwordFile;
    // "--script" is skipped wherever it stands. "--user" and "--password-file" consume the
    // argument after them, and any other "--" word is an error. Everything else is positional, so
    // "x.fdb --script a.sql" gives the database and the file.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == kScript) continue;
        if (a == u"--user" || a == u"--password-file") {
            if (i + 1 >= args.size()) {
                err << a << QStringLiteral(" için bir değer verilmeli..!\n") << kullanim() << '\n';
                return 2;
            }
            (a == u"--user" ? user : passwordFile) = args[++i];
        } else if (a.startsWith(u"--")) {
            err << QStringLiteral("Bilinmeyen seçenek: ") << a << '\n' << kullanim() << '\n';
            return 2;
        } else {
            positional << a;
        }
    }
    // Exactly two positionals are needed: the database first, then the script file.
    if (positional.size() != 2) {
        err << kullanim() << '\n';
        return 2;
    }
    store::ConnectionParams params;
    params.database = positional[0];
    params.embedded = !sunucuda(params.database);
    params.user = user;
    // The character set is fixed here and is not taken from an option.
    params.charset = QStringLiteral("WIN1254");
    if (!passwordFile.isEmpty()) {
        bool ok = false;
        QString why;
        const QString text = metinDosyasiOku(passwordFile, &ok, &why);
        if (!ok) {
            err << why << '\n';
            return 2;
        }
        // Only the text before the first newline is used. A file without a newline gives its whole
        // text.
        params.password = text.section(u'\n', 0, 0);
    }
    bool ok = false;
    QString why;
    const QString script = metinDosyasiOku(positional[1], &ok, &why);
    if (!ok) {
        err << why << '\n';
        return 2;
    }

    store::Database db;
    try {
        db.attach(params);
    } catch (const store::FbError &e) {
        // When the attach failed because a termination signal is pending, the run reports the
        // interruption and its exit code rather than a connection error.
        if (const int signal = base::TerminationSignals::pending()) {
            const base::Interrupted stop(signal);
            err << stop.message() << '\n';
            return stop.exitCode();
        }
        err << QStringLiteral("Veritabanına bağlanılamadı: ") << params.database << '\n'
            << e.userText() << '\n';
        return 2;
    }
    // The window's list: each failing statement goes on top, with the time it failed.
    HataListesiModeli list;
    ScriptSonucu result;
    std::optional<base::Interrupted> stopped;
    {
        // Stopped by a signal, the transaction rolls back what followed the last commit.
        store::Transaction tr(db);
        try {
            // Each failure is added to the list as it happens, stamped with the current time.
            result = scriptCalistir(db, tr, script, [&](const ScriptHatasi &h) {
                list.ekle({h.mesaj, h.statement.text, QDateTime::currentDateTime()});
            });
        } catch (const base::Interrupted &e) {
            // The interruption is kept rather than rethrown, so the detach and the error list
            // still happen before its exit code is returned.
            stopped = e;
        }
    }
    try {
        // A detach error is printed but does not change the exit code.
        db.detach();
    } catch (const store::FbError &e) {
        err << e.userText() << '\n';
    }
    if (!list.kayitlar().isEmpty()) {
        for (const QString &line :
             hataListesiSatirlari(params.database, QDateTime::currentDateTime(), list.kayitlar()))
            out << line << '\n';
    }
    out.flush();
    if (stopped) {
        err << stopped->message() << '\n';
        err.flush();
        return stopped->exitCode();
    }
    // The count summary goes to `err` even when nothing failed.
    err << QStringLiteral("%1 komut çalıştırıldı, %2 hata.")
               .arg(result.calisan)
               .arg(result.hatalar.size())
        << '\n';
    err.flush();
    return result.hatalar.isEmpty() ? 0 : 1;
}

}  // namespace dbmanager
