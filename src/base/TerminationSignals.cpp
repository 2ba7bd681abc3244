/*
 * Catches SIGTERM and SIGINT with a handler that only records the signal in atomics and writes one
 * byte to a self-pipe. In event mode a socket notifier on the pipe's read end calls take() from
 * the event loop, which drains the pipe and emits received. In batch mode the notifier is
 * disabled, and the stopped flag makes checkpoint() throw Interrupted. install() must come first:
 * it creates the single instance, the pipe and the notifier once, and sets the mode on every call.
 */
#include "base/TerminationSignals.h"

#include <QSocketNotifier>
#include <atomic>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace base {

namespace {

// Holds only one signal: a second arrival before take() replaces the first, and take() resets it
// to 0.
std::atomic<int> pendingSignal{0};
std::atomic<bool> stopped{false};  // batch mode: a signal arrived, nothing more runs
std::atomic<bool> batchMode{false};
int wakePipe[2] = {-1, -1};
TerminationSignals *theInstance = nullptr;
QSocketNotifier *wakeNotifier = nullptr;

#ifdef Q_OS_UNIX
const int kSignals[] = {SIGTERM, SIGINT};

// Async-signal-safe: an atomic store and a write.
void onSignal(int signal) {
    // errno is saved and restored because write() may change it under whatever code the signal
    // interrupted.
    const int saved = errno;
    pendingSignal.store(signal);
    if (batchMode.load()) stopped.store(true);
    const char byte = static_cast<char>(signal);
    // The pipe is non-blocking, so a full pipe makes this write fail instead of hanging the
    // handler; one byte is enough to wake the reader.
    [[maybe_unused]] const ssize_t n = ::write(wakePipe[1], &byte, 1);
    errno = saved;
}

void installHandlers() {
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // A batch program waiting for input must wake up: no restart of interrupted calls there.
    action.sa_flags = batchMode.load() ? 0 : SA_RESTART;
    for (int s : kSignals)
        ::sigaction(s, &action, nullptr);
}
#endif

}  // namespace

QString Interrupted::message() const {
    return QStringLiteral("İşlem durduruldu (%1); yarım kalan değişiklikler geri alındı..!")
        .arg(TerminationSignals::name(signal_));
}

TerminationSignals::TerminationSignals() = default;

TerminationSignals &TerminationSignals::install(Mode mode) {
    // The mode is stored before the handlers are installed, because installHandlers() picks
    // SA_RESTART from it.
    batchMode.store(mode == Mode::Batch);
    if (!theInstance) {
        theInstance = new TerminationSignals;  // lives as long as the process
#ifdef Q_OS_UNIX
        if (::pipe(wakePipe) == 0) {
            // Close-on-exec keeps the pipe out of started child processes; non-blocking lets
            // take() read until the pipe is empty without stalling.
            for (int fd : wakePipe) {
                ::fcntl(fd, F_SETFD, FD_CLOEXEC);
                ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
            }
        }
        wakeNotifier = new QSocketNotifier(wakePipe[0], QSocketNotifier::Read, theInstance);
        QObject::connect(wakeNotifier, &QSocketNotifier::activated, theInstance,
                         &TerminationSignals::take);
#endif
    }
#ifdef Q_OS_UNIX
    // In batch mode the pipe stays readable for whoever polls it.
    wakeNotifier->setEnabled(mode == Mode::Events);
    installHandlers();
#endif
    return *theInstance;
}

TerminationSignals *TerminationSignals::instance() {
    return theInstance;
}

void TerminationSignals::reassert() {
#ifdef Q_OS_UNIX
    if (!theInstance) return;
    for (int s : kSignals) {
        struct sigaction current {};
        ::sigaction(s, nullptr, &current);
        // One replaced handler is enough to reinstall both, with the flags of the current mode.
        if (current.sa_handler != onSignal) {
            installHandlers();
            return;
        }
    }
#endif
}

int TerminationSignals::pending() {
    return pendingSignal.load();
}

void TerminationSignals::checkpoint() {
    if (stopped.load()) throw Interrupted(pendingSignal.load());
}

int TerminationSignals::wakeDescriptor() {
    return wakePipe[0];
}

QString TerminationSignals::name(int signal) {
#ifdef Q_OS_UNIX
    if (signal == SIGTERM) return QStringLiteral("SIGTERM");
    if (signal == SIGINT) return QStringLiteral("SIGINT");
#endif
    return QString::number(signal);
}

void TerminationSignals::take() {
#ifdef Q_OS_UNIX
    char buffer[16];
    // Drains every byte so the notifier does not fire again for signals already handled; the loop
    // ends when read fails on the empty non-blocking pipe.
    while (::read(wakePipe[0], buffer, sizeof buffer) > 0) {
    }
#endif
    // exchange reads and clears in one step, so a signal that arrives afterwards stays pending and
    // its byte triggers another take().
    const int signal = pendingSignal.exchange(0);
    if (signal != 0) Q_EMIT received(signal);
}

}  // namespace base
