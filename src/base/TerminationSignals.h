#pragma once

#include <QObject>
#include <QString>
#include <exception>

namespace base {

// A run stopped by SIGTERM or SIGINT at one of its interruption points.
class Interrupted : public std::exception {
public:
    explicit Interrupted(int signal) : signal_(signal) {}
    int signal() const { return signal_; }
    // The exit code of a program ended by the signal: 128 + its number.
    int exitCode() const { return 128 + signal_; }
    // "İşlem durduruldu (SIGTERM)..!"
    QString message() const;
    const char *what() const noexcept override { return "interrupted by a signal"; }

private:
    int signal_;
};

// SIGTERM and SIGINT, taken by the program itself. The Firebird client library installs handlers
// of its own at the first attach that end every attachment and leave the program running with a
// dead connection; these take their place (the store puts them back after each attach).
//
// A windowed program (Mode::Events) gets each signal as `received`, on the thread that installed
// the handlers and through its event loop (a self-pipe watched by a QSocketNotifier), and ends as
// its exit command does. A program without an event loop (Mode::Batch) stops at its next
// interruption point: the store has one before each statement and each fetched row, where
// checkpoint() throws Interrupted; unwinding rolls back the unit of work in progress.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    enum class Mode { Events, Batch };

    // Installs the handlers (once per process; a later call sets the mode only). On platforms
    // without POSIX signals nothing is installed and nothing is received.
    static TerminationSignals &install(Mode mode);
    // The installed instance, or null.
    static TerminationSignals *instance();
    // Puts the handlers back where a library replaced them; nothing when never installed.
    static void reassert();
    // The last signal received and not yet taken by `received`, or 0.
    static int pending();
    // In batch mode, throws Interrupted once a signal has arrived (and at every later call).
    static void checkpoint();
    // A descriptor that becomes readable when a signal arrives, for poll(); -1 when none.
    static int wakeDescriptor();
    // "SIGTERM", "SIGINT" or the number.
    static QString name(int signal);

Q_SIGNALS:
    void received(int signal);

private:
    TerminationSignals();
    void take();
};

}  // namespace base
