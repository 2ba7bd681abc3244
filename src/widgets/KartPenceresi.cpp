/*
 * Builds the frame shared by the program's modal windows. The constructor stacks a tool bar, a
 * stretching body and a status bar. addCommand puts each command on the bar and runs its handler
 * through runCommand. reject asks the close query before the dialog closes. command and trigger
 * find a command by the text it was added with, which is also its object name.
 */
#include "widgets/KartPenceresi.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include "base/Prompter.h"
#include "store/Dataset.h"
#include "store/FbError.h"
#include "widgets/DbWidgets.h"

namespace widgets {

namespace {

// A tool bar that never hides a command behind its "»": the window is kept at least as wide as
// every command needs.
class KomutCubugu : public QToolBar {
public:
    // Reports the width of every command as the least width, so the layout never squeezes the bar
    // far enough for Qt to fold commands behind the extension button.
    QSize minimumSizeHint() const override {
        return QToolBar::sizeHint().expandedTo(QToolBar::minimumSizeHint());
    }
};

}  // namespace

// A database error is shown through the prompter with its user text, and an Abort ends the command
// silently; any other exception passes on to the caller.
void runCommand(const std::function<void()> &handler) {
    try {
        handler();
    } catch (const store::FbError &e) {
        prompter().error(e.userText());
    } catch (const store::Abort &) {
    }
}

void tamamVazgecSatiri(QDialog *dialog, QBoxLayout *layout, std::function<void()> onOk) {
    auto *buttons = new QHBoxLayout;
    auto *ok = new QPushButton(QStringLiteral("&Tamam"));
    auto *cancel = new QPushButton(QStringLiteral("&Vazgeç"));
    ok->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // Tamam does not close the dialog by itself: onOk has to accept it. With the dialog as
    // context, the connection ends when the dialog is destroyed.
    QObject::connect(ok, &QPushButton::clicked, dialog, std::move(onOk));
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

// Zero margins and spacing put the tool bar and status bar against the window's edges; the body's
// frame gets stretch 1, so any extra height goes to it.
KartPenceresi::KartPenceresi(const QString &caption, QWidget *parent) : QDialog(parent) {
    setWindowTitle(caption);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    toolBar_ = new KomutCubugu;
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    outer->addWidget(toolBar_);
    auto *frame = new QWidget;
    body_ = new QVBoxLayout(frame);
    outer->addWidget(frame, 1);
    auto *statusFrame = new QFrame;
    statusFrame->setFrameShape(QFrame::StyledPanel);
    status_ = new QHBoxLayout(statusFrame);
    status_->setContentsMargins(6, 2, 6, 2);
    outer->addWidget(statusFrame);
}

QAction *KartPenceresi::addCommand(const QString &text, const QKeySequence &key,
                                   std::function<void()> handler) {
    auto *a = toolBar_->addAction(text);
    // command() looks the action up by this name; if two commands share a text, findChild returns
    // only one of them.
    a->setObjectName(text);
    if (!key.isEmpty()) {
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        a->setToolTip(text + QStringLiteral(" (") + key.toString() + u')');
    }
    connect(a, &QAction::triggered, this, [handler = std::move(handler)] { runCommand(handler); });
    return a;
}

void KartPenceresi::addSeparator() {
    toolBar_->addSeparator();
}

QAction *KartPenceresi::command(const QString &text) const {
    return toolBar_->findChild<QAction *>(text);
}

void KartPenceresi::trigger(const QString &text) {
    if (QAction *a = command(text)) a->trigger();
}

void KartPenceresi::setKeyHints(const QStringList &hints) {
    for (const QString &h : hints) {
        auto *l = new QLabel(h);
        l->setFrameShape(QFrame::StyledPanel);
        status_->addWidget(l);
    }
    // The stretch after the labels keeps them packed to the left.
    status_->addStretch();
}

void KartPenceresi::reject() {
    // Esc and "Çıkış" come here: ask first, as the close box does.
    if (closeQuery_ && !closeQuery_()) return;
    QDialog::reject();
}

}  // namespace widgets
