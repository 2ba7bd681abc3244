// decldesk-cli: the headless companion of decldesk over the same core.

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>
#include <memory>

#ifdef Q_OS_UNIX
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#endif

#include "BaskiKomutu.h"
#include "accounting/MuhasebeDemoVerisi.h"
#include "accounting/ParadoxReader.h"
#include "base/TerminationSignals.h"
#include "codelists/CodeFileReader.h"
#include "data/DemoVerisi.h"
#include "data/ParameterDatabase.h"
#include "data/TDMBS.h"
#include "data/TVeritabaniAyarlari.h"
#include "efile/PaketOlusturucu.h"
#include "efile/VergiDaireleri.h"
#include "efile/XmlCerceve.h"
#include "store/Database.h"
#include "store/FbError.h"

namespace {

// Function-local statics are created on first use and shared by every command, including printPdf,
// so each standard stream has a single buffer.
QTextStream &out() {
    static QTextStream s(stdout);
    return s;
}
QTextStream &err() {
    static QTextStream s(stderr);
    return s;
}

// Returns 2, the exit code for wrong usage, which main also returns for an unknown command.
int usage() {
    err() << "Kullanım:\n"
             "  decldesk-cli create-database VERI_KLASORU [--admin-password SIFRE]\n"
             "  decldesk-cli upgrade-database VERI_KLASORU\n"
             "  decldesk-cli load-demo VERI_KLASORU DEMO_KLASORU [--user-password SIFRE]\n"
             "  decldesk-cli write-xml VERI_KLASORU TUR NO CIKTI_KLASORU\n"
             "  decldesk-cli build-package VERI_KLASORU PAKET_KLASORU PAKET_ADI TUR:NO "
             "[TUR:NO ...]\n"
             "  decldesk-cli print-pdf VERI_KLASORU KDV1|KDV2 BEYANNAME_ID CIKTI.pdf "
             "[--report-folder KLASOR]\n"
             "  decldesk-cli print-pdf VERI_KLASORU TAXPAYERS SABLON CIKTI.pdf [--report-folder "
             "KLASOR]\n"
             "TUR: KDV1, KDV2, MUH, FORMBA, FORMBS, GECICI, KGECICI\n"
             "create-database rapor şablonlarını --report-folder ile verilen klasöre, verilmezse\n"
             "veri klasörünün yanındaki \"Rapor\" klasörüne kurar.\n";
    err().flush();
    return 2;
}

// One line of standard input, without its end; empty at the end of the input. A signal stops
// the wait (base::Interrupted).
QString readLine() {
#ifdef Q_OS_UNIX
    // Bytes accumulate raw and are decoded only once the line is complete, so a multi-byte UTF-8
    // character is never split.
    QByteArray line;
    for (;;) {
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0},
                         {base::TerminationSignals::wakeDescriptor(), POLLIN, 0}};
        // Waits without a timeout. The wake descriptor is polled only when it is valid (fd >= 0);
        // otherwise only standard input is watched.
        const int ready = ::poll(fds, fds[1].fd >= 0 ? 2 : 1, -1);
        // Runs after every wake-up, including one caused by the wake descriptor, so a pending
        // signal ends the wait before any byte is read.
        base::TerminationSignals::checkpoint();
        if (ready < 0) {
            // An interrupted poll is retried; any other poll failure ends the line with what has
            // been read so far.
            if (errno == EINTR) continue;
            break;
        }
        char c;
        // Reads one byte at a time so nothing after the newline is taken from standard input; the
        // next line stays there for a later call.
        const ssize_t n = ::read(STDIN_FILENO, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        // End of input (n == 0) or a read error returns the bytes gathered so far, which is empty
        // at the very end of the input.
        if (n <= 0 || c == '\n') break;
        line += c;
    }
    // Drops the carriage return of a CRLF line end, so "abc\r\n" gives "abc".
    if (line.endsWith('\r')) line.chop(1);
    return QString::fromUtf8(line);
#else
    // Without poll, a plain line read is used and signals do not interrupt the wait.
    static QTextStream in(stdin);
    return in.readLine();
#endif
}

// Reads a line from the terminal without showing it.
QString readSecret(const QString &prompt) {
    err() << prompt;
    err().flush();
#ifdef Q_OS_UNIX
    // The echo comes back however the reading ends.
    struct Echo {
        termios old{};
        // Member initialisers run before the constructor body. When standard input is not a
        // terminal, tty is false, echo is left alone and nothing is restored later.
        bool tty = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &old) == 0;
        Echo() {
            if (!tty) return;
            termios silent = old;
            // Only the ECHO bit is cleared, so line editing and Enter still behave as usual.
            silent.c_lflag &= ~static_cast<tcflag_t>(ECHO);
            tcsetattr(STDIN_FILENO, TCSANOW, &silent);
        }
        ~Echo() {
            if (tty) tcsetattr(STDIN_FILENO, TCSANOW, &old);
            // Prints the newline the user's Enter did not echo; this happens for piped input too.
            err() << "\n";
            err().flush();
        }
    } echo;
#endif
    // The Echo object is destroyed after readLine returns or throws, so the terminal is restored
    // in both cases.
    return readLine();
}

// The program's own connection parameters (user, password, character set from the settings).
store::ConnectionParams credentials() {
    // Reads the connection parameters stored in the settings under this key.
    shell::TVeritabaniAyarlari settings(0, QStringLiteral("KRV_ZEZIZI"));
    return settings.connectionParams();
}

int createDatabase(const QStringList &args) {
    // The data folder is required; each option after it must be one of the two known options with
    // a value, and anything else prints the usage.
    if (args.isEmpty()) return usage();
    const QString folder = args[0];
    QString password;
    QString reportFolder;
    bool given = false;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == u"--admin-password" && i + 1 < args.size()) {
            password = args[++i];
            given = true;
        } else if (args[i] == u"--report-folder" && i + 1 < args.size()) {
            reportFolder = args[++i];
        } else {
            return usage();
        }
    }
    if (given) {
        // A password given on the command line is checked once and not confirmed; a typed one must
        // be entered twice.
        store::parametre::checkAdminPassword(password);
    } else {
        password = readSecret(QStringLiteral("Admin kullanıcısının şifresi: "));
        store::parametre::checkAdminPassword(password);  // nothing typed, or input at its end
        // On a mismatch nothing is created and the command returns 1.
        if (readSecret(QStringLiteral("Şifre (tekrar): ")) != password) {
            err() << "Şifreler aynı değil; veritabanı oluşturulmadı.\n";
            return 1;
        }
    }
    // The database is created first and its absolute path printed; the exit code of template
    // installation then becomes the command's exit code.
    store::parametre::create(folder, password, credentials());
    out() << "Veritabanı oluşturuldu: "
          << QDir::toNativeSeparators(
                 QFileInfo(store::parametre::databasePath(folder)).absoluteFilePath())
          << "\n";
    return installTemplates(folder, reportFolder, out(), err());
}

int upgradeDatabase(const QStringList &args) {
    // Takes exactly one argument, the data folder.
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
    // Returns the schema statements it applied; an empty list means nothing was changed.
    const QStringList done = store::parametre::upgrade(db);
    // Detached before printing, so the output does not wait on an open connection.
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
    // Accepts either two arguments, or four with --user-password exactly in third place; no other
    // order is accepted.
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
        // The demo users' password is asked once, without confirmation.
        password = readSecret(QStringLiteral("Demo kullanıcılarının şifresi: "));
    }
    store::ConnectionParams params = credentials();
    params.database = file;
    params.embedded = true;
    store::Database db;
    db.attach(params);
    for (const QString &line : shell::demo::yukle(db, args[1], password))
        out() << line << "\n";
    // The bookkeeping programs' demo data beside the database, for taxpayers 100 and 102.
    try {
        // Today's date is passed in, so the demo rows are placed relative to the day the command
        // runs.
        const accounting::demo::Sonuc muhasebe =
            accounting::demo::yukle(db, args[0], QDate::currentDate());
        for (const QString &line : muhasebe.satirlar)
            out() << line << "\n";
        const QString anahtar = shell::TDMBS::programKey();
        // Folder aliases are written only when none exist under the program key; existing settings
        // are kept and only reported.
        if (accounting::AliasTablosu::oku(anahtar).bosMu()) {
            muhasebe.aliaslar.yaz(anahtar);
            out() << "Muhasebe veri klasörleri ayarlandı: "
                  << muhasebe.aliaslar.klasor(accounting::AliasTablosu::muhRoot()) << "\n";
        } else {
            out() << "Muhasebe veri klasörleri zaten ayarlı; değiştirilmedi (demo verisi: "
                  << muhasebe.aliaslar.klasor(accounting::AliasTablosu::muhRoot()) << ").\n";
        }
        // The first connection is closed before the data module attaches again with the same
        // parameters.
        db.detach();
        // Taxpayer 100's returns for last month, made through the declarations' rules.
        shell::TDMBS dm;
        dm.IBDBParametre.attach(params);
        for (const QString &line :
             accounting::demo::beyannameler(dm, muhasebe.aliaslar, QDate::currentDate()))
            out() << line << "\n";
    } catch (const accounting::ParadoxHatasi &e) {
        err() << e.mesaj() << "\n";
        return 1;
    } catch (const accounting::demo::DemoHatasi &e) {
        err() << "Demo beyannameleri yazılamadı: " << e.mesaj << "\n";
        return 1;
    }
    return 0;
}

// A command's input that cannot be used: the message goes to standard error.
struct Girdi {
    QString mesaj;
};

efile::BeyannameTuru tur(const QString &kod) {
    // The lookup ignores case; an unknown code lists every known type code in the message.
    if (const auto t = efile::turBul(kod.toUpper())) return *t;
    throw Girdi{QStringLiteral("Bilinmeyen beyanname türü: %1 (türler: %2)")
                    .arg(kod, efile::turKodlari().join(QStringLiteral(", ")))};
}

int beyannameNo(const QString &metin) {
    bool ok = false;
    const int id = metin.toInt(&ok);
    // Rejects non-numbers, zero and negatives: "abc", "0" and "-3" all throw.
    if (!ok || id <= 0) throw Girdi{QStringLiteral("Geçersiz beyanname numarası: %1").arg(metin)};
    return id;
}

void klasorGerekli(const QString &klasor, const QString &ne) {
    if (!QFileInfo(klasor).isDir())
        throw Girdi{QStringLiteral("%1 bulunamadı: %2").arg(ne, QDir::toNativeSeparators(klasor))};
}

// The data folder's parameter database, attached by this process's own engine.
std::unique_ptr<store::Database> veritabani(const QString &veriKlasoru) {
    const QString file = store::parametre::databasePath(veriKlasoru);
    if (!QFileInfo::exists(file))
        throw Girdi{QStringLiteral("Veritabanı dosyası bulunamadı: %1")
                        .arg(QDir::toNativeSeparators(file))};
    store::ConnectionParams params = credentials();
    params.database = file;
    params.embedded = true;
    auto db = std::make_unique<store::Database>();
    db->attach(params);
    return db;
}

std::unique_ptr<codelists::CodeList> vergiDaireleri(const QString &veriKlasoru) {
    // The tax office code list is read from the "XML" subfolder of the data folder.
    return efile::vergiDaireleriniOku(QDir(veriKlasoru).filePath(QStringLiteral("XML")));
}

// Writes one declaration's e-declaration file into a folder (as a package does) and prints its
// name.
int writeXml(const QStringList &args) {
    if (args.size() != 4) return usage();
    // Type, number and folder are validated before the database is attached, so input errors never
    // open it.
    const efile::BeyannameTuru t = tur(args[1]);
    const int id = beyannameNo(args[2]);
    klasorGerekli(args[3], QStringLiteral("Çıktı klasörü"));
    const auto db = veritabani(args[0]);
    const auto liste = vergiDaireleri(args[0]);
    efile::XmlYazici yazici(*db, *liste);
    const QString yol = yazici.paketeYaz({t, id}, args[3]);
    // Only the file name of the written path is printed.
    out() << QFileInfo(yol).fileName() << "\n";
    return 0;
}

// Builds an upload package of the named declarations and prints its path.
int buildPackage(const QStringList &args) {
    // At least one TUR:NO entry after the data folder, package folder and package name is
    // required.
    if (args.size() < 4) return usage();
    // The package name is checked before any entry is parsed.
    if (const auto mesaj = efile::PaketOlusturucu::adHatasi(args[2])) throw Girdi{*mesaj};
    QVector<efile::PaketSatiri> satirlar;
    for (const QString &a : args.mid(3)) {
        // Splits at the first colon: "KDV1:12" gives kind KDV1 and number 12, while "KDV1:1:2"
        // passes "1:2" as the number and fails.
        const qsizetype ayrac = a.indexOf(u':');
        if (ayrac < 0)
            throw Girdi{QStringLiteral("Beyanname TUR:NO biçiminde verilmeli: %1").arg(a)};
        efile::PaketSatiri s;
        s.beyannameTuru = efile::tanim(tur(a.left(ayrac))).kod;
        s.beyId = beyannameNo(a.mid(ayrac + 1));
        satirlar.append(s);
    }
    // The package folder is checked only after every entry has parsed.
    klasorGerekli(args[1], QStringLiteral("Paket klasörü"));
    const auto db = veritabani(args[0]);
    const auto liste = vergiDaireleri(args[0]);
    efile::XmlYazici yazici(*db, *liste);
    out() << QDir::toNativeSeparators(
                 efile::PaketOlusturucu(yazici, args[1]).olustur(args[2], satirlar))
          << "\n";
    return 0;
}

}  // namespace

int main(int argc, char *argv[]) {
    // Printing lays text out with fonts, which needs the GUI side of Qt (without a screen).
    const bool printing = argc > 1 && qstrcmp(argv[1], "print-pdf") == 0;
    // A platform already chosen in the environment is respected.
    if (printing && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Kept alive until main returns, so Qt remains usable for the whole command.
    std::unique_ptr<QCoreApplication> app;
    if (printing)
        app = std::make_unique<QGuiApplication>(argc, argv);
    else
        app = std::make_unique<QCoreApplication>(argc, argv);
    // SIGTERM and SIGINT stop the command at its next statement: what it had begun is rolled back.
    base::TerminationSignals::install(base::TerminationSignals::Mode::Batch);
    // The program name is dropped and the first remaining argument is the command.
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) return usage();
    const QString command = args.takeFirst();
    try {
        if (command == u"create-database") return createDatabase(args);
        if (command == u"upgrade-database") return upgradeDatabase(args);
        if (command == u"load-demo") return loadDemo(args);
        if (command == u"write-xml") return writeXml(args);
        if (command == u"build-package") return buildPackage(args);
        if (command == u"print-pdf") return printPdf(args, out(), err());
    } catch (const store::FbError &e) {
        // A statement cut short by the signal fails on its own before the next checkpoint.
        if (const int signal = base::TerminationSignals::pending()) {
            const base::Interrupted stop(signal);
            err() << stop.message() << "\n";
            return stop.exitCode();
        }
        err() << e.userText() << "\n";
        return 1;
    } catch (const Girdi &e) {
        err() << e.mesaj << "\n";
        return 1;
    } catch (const efile::XmlHatasi &e) {
        err() << e.mesaj() << "\n";
        return 1;
    } catch (const codelists::CodeFileError &e) {
        err() << e.message() << "\n";
        return 1;
    } catch (const base::Interrupted &e) {
        err() << e.message() << "\n";
        return e.exitCode();
    }
    // Any unknown command prints the usage and returns 2.
    return usage();
}
