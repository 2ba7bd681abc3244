#pragma once

#include "base/Prompter.h"

class QWidget;

namespace shell {

// The program's prompter: standard message boxes over the given parent window. A box without a
// caption of its own (information, the database's errors) is captioned with the program's title.
class MessageBoxPrompter : public Prompter {
public:
    explicit MessageBoxPrompter(QWidget *parent = nullptr) : parent_(parent) {}
    // The program's title ("Zelko Deklaro", "Tablomat"). Kept apart from Qt's application
    // display name, which the window system would append to every window's caption.
    static void setProgramTitle(const QString &title);
    static QString programTitle();
    void information(const QString &text, const QString &caption) override;
    void warning(const QString &text, const QString &caption) override;
    void error(const QString &text, const QString &caption) override;
    bool question(const QString &text, const QString &caption, bool defaultYes) override;
    Answer questionYesNoCancel(const QString &text, const QString &caption) override;

private:
    QWidget *parent_;
};

}  // namespace shell
