#pragma once

#include <QString>

namespace shell {

// How rules and windows talk to the user. The program answers with message boxes; tests use a
// scripted prompter that records each message and returns planned answers.
class Prompter {
public:
    enum class Answer { Yes, No, Cancel };
    virtual ~Prompter() = default;

    virtual void information(const QString &text, const QString &caption = {}) = 0;
    virtual void warning(const QString &text, const QString &caption = defaultCaption()) = 0;
    virtual void error(const QString &text, const QString &caption = {}) = 0;
    // Yes/No; defaultYes chooses the preselected button (destructive questions preselect No).
    virtual bool question(const QString &text, const QString &caption, bool defaultYes = false) = 0;
    // Yes (save), No (discard), Cancel (stay).
    virtual Answer questionYesNoCancel(const QString &text, const QString &caption) = 0;

    static QString defaultCaption() { return QStringLiteral("Uyarı !!!"); }
};

}  // namespace shell
