// Start-up of decldesk up to the shown main window (embedded database, the real Kodlar.xml and
// the shipped code files), beside the start of a bare Qt window, each in a fresh process of its
// own, in the same run. Prints the medians of several rounds. The figures without the first
// attach subtract, in each run, that process's own first attach (which loads the engine). The
// window counts as shown once its first painting is done; the program is ready for its login
// once the start-up datasets and code lists, opened after that painting, are open.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <vector>

#include "base/Prompter.h"
#include "codelists/CodeList.h"
#include "codelists/KodListeleri.h"
#include "data/ParameterDatabase.h"
#include "data/TVeritabaniAyarlari.h"
#include "decldesk/Pencereler.h"
#include "decldesk/Program.h"
#include "shell/TFrmMain.h"
#include "shell/Uygulama.h"
#include "store/Database.h"
#include "widgets/ProgramArayuzu.h"
#include "widgets/YaziTipleri.h"

namespace {

constexpr int kRounds = 11;

// Messages end the measurement: a start-up that shows a box is not a start-up.
class FailingPrompter : public shell::Prompter {
public:
    void information(const QString &t, const QString &) override { fail(t); }
    void warning(const QString &t, const QString &) override { fail(t); }
    void error(const QString &t, const QString &) override { fail(t); }
    bool question(const QString &, const QString &, bool) override { return true; }
    Answer questionYesNoCancel(const QString &, const QString &) override { return Answer::Yes; }

private:
    static void fail(const QString &t) {
        std::fprintf(stderr, "start-up message: %s\n", qPrintable(t));
        std::exit(3);
    }
};

// Processes events until the window is exposed and painted once.
void waitShown(QWidget *w) {
    while (!(w->windowHandle() && w->windowHandle()->isExposed()))
        QApplication::processEvents();
    QApplication::processEvents();
}

// The machine's monotonic clock, the same in every process: a child tells when its window was
// shown, so that the figure does not wait for the parent to be scheduled while the child goes on.
qint64 monotonicNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int child(int argc, char **argv, const QString &mode) {
    // From the start of main to the first painting of the window; the process's own loading
    // and its tear-down at exit are left out on both sides.
    QElapsedTimer fromMain;
    fromMain.start();
    // --warm: the process's first attach, which loads and starts the database engine, is made
    // (and timed) before anything else, and the start-up that follows attaches as the second
    // one; the figure without it comes from the same process.
    qint64 engine = 0;
    store::Database first;
    if (mode == u"--warm") {
        // Its settings, read here only for it, are timed with it.
        QElapsedTimer e;
        e.start();
        shell::TVeritabaniAyarlari s(0, QStringLiteral("KRV_ZEZIZI"));
        s.load();
        first.attach(s.connectionParams());
        engine = e.nsecsElapsed();
    }
    // As the program's main does, from its top.
    std::optional<widgets::YaziTipiHazirligi> yaziTipleri;
    if (!mode.startsWith(u"--bare")) yaziTipleri.emplace();
    QApplication app(argc, argv);
    if (mode == u"--bare" || mode == u"--bare-text") {
        QMainWindow w;
        w.setWindowTitle(QStringLiteral("bare"));
        // With one line of text the window also pays for the system's font set-up, which every
        // window that shows text needs once.
        if (mode == u"--bare-text") w.setCentralWidget(new QLabel(QStringLiteral("Zelko Deklaro")));
        w.showMaximized();
        waitShown(&w);
        std::printf("%lld 0 %lld\n", static_cast<long long>(fromMain.nsecsElapsed()),
                    static_cast<long long>(monotonicNs()));
        std::fflush(stdout);
        return 0;
    }
    // As the program's main does before its first window.
    widgets::arayuzuHazirla(app);
    QElapsedTimer t;
    t.start();
    FailingPrompter prompter;
    shell::Uygulama program(prompter, decldesk::pencereleriBagla);
    if (!program.baslat()) return 2;
    const qint64 started = t.nsecsElapsed();
    decldesk::komutlariBagla(program, prompter);
    const qint64 bound = t.nsecsElapsed();
    program.anaForm().setIlkGosterimOtomatik(false);
    qint64 shown = 0, shownHere = 0, shownAt = 0;
    QObject::connect(&program.anaForm(), &shell::TFrmMain::ilkKezBoyandi, [&] {
        shown = fromMain.nsecsElapsed();
        shownHere = t.nsecsElapsed();
        shownAt = monotonicNs();
    });
    program.goster();
    while (!shown)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    std::printf("%lld %lld %lld\n", static_cast<long long>(shown), static_cast<long long>(engine),
                static_cast<long long>(shownAt));
    std::fflush(stdout);
    // Then the start-up datasets and code lists, opened after the first painting: the program
    // is ready for its login.
    while (!program.hazir())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const qint64 ready = fromMain.nsecsElapsed(), readyHere = t.nsecsElapsed();
    std::printf("%lld\n", static_cast<long long>(ready));
    std::fflush(stdout);
    if (qEnvironmentVariableIsSet("BENCH_PHASES"))
        std::fprintf(stderr, "baslat %.1f ms, komutlar %.1f ms, shown %.1f ms, ready %.1f ms\n",
                     started / 1e6, (bound - started) / 1e6, (shownHere - bound) / 1e6,
                     (readyHere - shownHere) / 1e6);
    return 0;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// One child run. Returns the wall time from launching the process until the moment it reports
// as the one its window was shown; its exit, which for decldesk includes shutting the embedded
// engine down, is not start-up. The child's printed figures go to *inner (to the shown window),
// *engine (its first attach) and *ready (to the program ready for its login), from its main.
double run(const QString &mode, double *inner = nullptr, double *engine = nullptr,
           double *ready = nullptr) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const qint64 launched = monotonicNs();
    p.start(QCoreApplication::applicationFilePath(), {mode});
    const bool finished = p.waitForFinished(120000);
    const QByteArray line = p.readLine();
    const QByteArray second = p.readLine();
    const QList<QByteArray> figures = line.trimmed().split(' ');
    const double shown = (figures.value(2).toLongLong() - launched) / 1e6;
    if (!finished || p.exitCode() != 0 || figures.size() < 3) {
        std::fprintf(stderr, "%s failed (exit %d)\n", qPrintable(mode), p.exitCode());
        std::exit(1);
    }
    if (inner) *inner = figures.value(0).toDouble() / 1e6;
    if (engine) *engine = figures.value(1).toDouble() / 1e6;
    if (ready) *ready = second.trimmed().toDouble() / 1e6;
    return shown;
}

void line(const char *name, double value, const char *unit, double reference) {
    std::printf("%s: %.1f %s (reference %.1f %s, ratio %.2f)\n", name, value, unit, reference, unit,
                value / reference);
}

}  // namespace

int main(int argc, char **argv) {
    if (argc > 1) return child(argc, argv, QString::fromLocal8Bit(argv[1]));

    QCoreApplication app(argc, argv);
    QTemporaryDir tmp;
    tmp.setAutoRemove(qEnvironmentVariableIsEmpty("BENCH_KEEP"));
    QDir dir(tmp.path());
    if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
        qputenv("FIREBIRD_LOCK", dir.filePath(QStringLiteral("fblock")).toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("DECLDESK_CONFIG_DIR", dir.filePath(QStringLiteral("config")).toUtf8());
    qputenv("DECLDESK_HOME", dir.filePath(QStringLiteral("home")).toUtf8());
    QDir().mkpath(qEnvironmentVariable("FIREBIRD_LOCK"));

    const QString source =
        qEnvironmentVariable("DECLDESK_SOURCE_DIR", QStringLiteral(DECLDESK_SOURCE));
    const QString data = dir.filePath(QStringLiteral("Data"));
    const QString xml = data + QStringLiteral("/XML");
    QDir().mkpath(xml);
    const QDir shipped(source + QStringLiteral("/data/XML"));
    for (const QString &f : shipped.entryList({QStringLiteral("*.xml")}, QDir::Files))
        QFile::copy(shipped.filePath(f), xml + u'/' + f);
    if (!QFile::exists(xml + QStringLiteral("/Kodlar.xml"))) {
        std::fprintf(stderr, "Kodlar.xml not found under %s\n", qPrintable(shipped.path()));
        return 1;
    }
    store::ConnectionParams credentials;
    credentials.user = QStringLiteral("SYSDBA");
    store::parametre::create(data, QStringLiteral("bench"), credentials);
    shell::TVeritabaniAyarlari settings(0, QStringLiteral("KRV_ZEZIZI"));
    settings.setDataFolder(data);
    settings.setReportFolder(dir.filePath(QStringLiteral("Rapor")));
    settings.save();

    run(QStringLiteral("--bare"));  // warm the file cache for both
    run(QStringLiteral("--decldesk"));
    std::vector<double> bare, bareText, full, attach, bareInner, withoutAttach, withoutAttachInner,
        readyWithoutAttach;
    for (int i = 0; i < kRounds; ++i) {
        double inner = 0, engine = 0, ready = 0;
        bare.push_back(run(QStringLiteral("--bare"), &inner));
        bareInner.push_back(inner);
        bareText.push_back(run(QStringLiteral("--bare-text")));
        full.push_back(run(QStringLiteral("--decldesk"), &inner));
        const double warm = run(QStringLiteral("--warm"), &inner, &engine, &ready);
        withoutAttach.push_back(warm - engine);
        readyWithoutAttach.push_back(warm - engine + (ready - inner));
        withoutAttachInner.push_back(inner - engine);
        attach.push_back(engine);
    }

    // The code lists alone, in this process.
    std::vector<double> lists;
    for (int i = 0; i < kRounds; ++i) {
        std::vector<std::unique_ptr<codelists::CodeList>> owned;
        QVector<codelists::CodeList *> ptrs;
        for (const auto &d : codelists::definitions()) {
            owned.push_back(std::make_unique<codelists::CodeList>(d.dataset, d.layout.fields));
            ptrs << owned.back().get();
        }
        QElapsedTimer t;
        t.start();
        codelists::loadAll(ptrs, xml);
        lists.push_back(t.nsecsElapsed() / 1e6);
    }

    const double b = median(bare);
    line("startup_to_main_window", median(full), "ms", b);
    line("startup_without_first_attach", median(withoutAttach), "ms", b);
    line("ready_for_login_without_first_attach", median(readyWithoutAttach), "ms", b);
    // Beside a bare window that shows a line of text.
    line("startup_without_first_attach_vs_text_window", median(withoutAttach), "ms",
         median(bareText));
    line("first_database_attach", median(attach), "ms", b);
    line("code_lists_load", median(lists), "ms", b);
    line("inside_main_without_first_attach", median(withoutAttachInner), "ms", median(bareInner));
    return 0;
}
