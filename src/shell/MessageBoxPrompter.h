#pragma once

#include "Prompter.h"

class QWidget;

namespace shell {

// The program's prompter: standard message boxes over the given parent window.
class MessageBoxPrompter : public Prompter {
public:
    explicit MessageBoxPrompter(QWidget *parent = nullptr) : parent_(parent) {}
    void information(const QString &text, const QString &caption) override;
    void warning(const QString &text, const QString &caption) override;
    void error(const QString &text, const QString &caption) override;
    bool question(const QString &text, const QString &caption, bool defaultYes) override;
    Answer questionYesNoCancel(const QString &text, const QString &caption) override;

private:
    QWidget *parent_;
};

}  // namespace shell
