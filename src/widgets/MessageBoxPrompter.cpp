/*
 * Shows each prompt as a standard modal QMessageBox over the prompter's parent window. A prompt
 * with an empty caption gets the program's title, which is one process-wide value shared by every
 * prompter.
 */
#include "widgets/MessageBoxPrompter.h"

#include <QApplication>
#include <QMessageBox>

namespace shell {

namespace {
// A function-local static, so the title exists before any prompter does and one setProgramTitle
// call applies to all of them.
QString &title() {
    static QString t;
    return t;
}
QString captionOr(const QString &caption) {
    return caption.isEmpty() ? MessageBoxPrompter::programTitle() : caption;
}
}  // namespace

void MessageBoxPrompter::setProgramTitle(const QString &t) {
    title() = t;
}

QString MessageBoxPrompter::programTitle() {
    // Until a title is set, the application's name stands in.
    return title().isEmpty() ? QApplication::applicationName() : title();
}

void MessageBoxPrompter::information(const QString &text, const QString &caption) {
    QMessageBox::information(parent_, captionOr(caption), text);
}

void MessageBoxPrompter::warning(const QString &text, const QString &caption) {
    QMessageBox::warning(parent_, captionOr(caption), text);
}

void MessageBoxPrompter::error(const QString &text, const QString &caption) {
    QMessageBox::critical(parent_, captionOr(caption), text);
}

bool MessageBoxPrompter::question(const QString &text, const QString &caption, bool defaultYes) {
    // True only for Yes; defaultYes chooses which button Enter presses.
    return QMessageBox::question(
               parent_, captionOr(caption), text, QMessageBox::Yes | QMessageBox::No,
               defaultYes ? QMessageBox::Yes : QMessageBox::No) == QMessageBox::Yes;
}

Prompter::Answer MessageBoxPrompter::questionYesNoCancel(const QString &text,
                                                         const QString &caption) {
    // Yes is the default button, and anything but Yes or No counts as Cancel.
    switch (QMessageBox::question(parent_, captionOr(caption), text,
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                  QMessageBox::Yes)) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        default:
            return Answer::Cancel;
    }
}

}  // namespace shell
