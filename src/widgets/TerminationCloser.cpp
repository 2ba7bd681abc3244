#include "widgets/TerminationCloser.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

#include "base/TerminationSignals.h"
#include "store/Database.h"

namespace widgets {

namespace {
TerminationCloser *running = nullptr;
}  // namespace

TerminationCloser::TerminationCloser(QObject *parent) : QObject(parent) {
    auto &termination =
        base::TerminationSignals::install(base::TerminationSignals::Mode::Events);
    connect(&termination, &base::TerminationSignals::received, this, &TerminationCloser::begin);
}

TerminationCloser::~TerminationCloser() {
    if (running == this) running = nullptr;
}

bool TerminationCloser::inProgress() {
    return running != nullptr;
}

void TerminationCloser::begin(int signal) {
    if (running) {
        // Asked again while the windows are still asking: end now. Nothing uncommitted is kept.
        store::shutdownAllAttachments();
        std::_Exit(128 + signal);
    }
    running = this;
    signal_ = signal;
    step();
}

void TerminationCloser::step() {
    if (running != this) return;
    if (QWidget *popup = QApplication::activePopupWidget()) {
        popup->close();
        QTimer::singleShot(0, this, &TerminationCloser::step);
        return;
    }
    QPointer<QWidget> modal = QApplication::activeModalWidget();
    if (modal && modal != main_) {
        modal->close();  // its own question about pending changes, if it has any
        if (modal && modal->isVisible()) return finish();  // kept open: the program runs on
        // Its exec() returns first; the next window is looked at after that.
        QTimer::singleShot(0, this, &TerminationCloser::step);
        return;
    }
    if (main_ && main_->isVisible()) {
        main_->close();
    } else {
        // Not shown yet: the program ends before showing it.
        endRequested_ = true;
        QCoreApplication::exit(0);
    }
    finish();
}

void TerminationCloser::finish() {
    if (running == this) running = nullptr;
    signal_ = 0;
}

}  // namespace widgets
