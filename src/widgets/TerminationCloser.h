#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace widgets {

// Ends a windowed program when SIGTERM or SIGINT arrives (base::TerminationSignals), as its exit
// command does but without asking whether to quit: the popup and modal windows close one by one,
// each asking about its own pending changes as its close does, then the main window closes. A
// window that stays open (the user chose to go on working) stops the ending and the program runs
// on; a later signal tries again. A signal that comes while a window is still asking ends the
// program at once: every attachment is shut down (open units of work roll back) and the program
// exits with 128 + the signal's number.
//
// Windows that refuse an ordinary close (a login without a close box) and main windows that ask
// "do you want to quit" look at inProgress() and let the ending through.
class TerminationCloser : public QObject {
    Q_OBJECT
public:
    // Installs base::TerminationSignals for an event loop. The main window may come later.
    explicit TerminationCloser(QObject *parent = nullptr);
    ~TerminationCloser() override;

    void setMainWindow(QWidget *window) { main_ = window; }
    // True once a signal asked the program to end before its main window was shown.
    bool endRequested() const { return endRequested_; }

    // True while an ending runs.
    static bool inProgress();

private:
    void begin(int signal);
    void step();
    void finish();

    QPointer<QWidget> main_;
    int signal_ = 0;
    bool endRequested_ = false;
};

}  // namespace widgets
