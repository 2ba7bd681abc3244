#pragma once

#include <QQueue>
#include <QStringList>

#include "base/Prompter.h"

namespace testsupport {

// Records every message and answers questions from a planned list (No when none is planned).
class ScriptedPrompter : public shell::Prompter {
public:
    struct Message {
        QString kind;  // "information", "warning", "error", "question", "questionYesNoCancel"
        QString text;
        QString caption;
        bool operator==(const Message &) const = default;
    };

    void information(const QString &text, const QString &caption = {}) override;
    void warning(const QString &text, const QString &caption = defaultCaption()) override;
    void error(const QString &text, const QString &caption = {}) override;
    bool question(const QString &text, const QString &caption, bool defaultYes = false) override;
    Answer questionYesNoCancel(const QString &text, const QString &caption) override;

    void plan(Answer a) { answers.enqueue(a); }
    QStringList texts() const;
    void clear() { messages.clear(); }

    QList<Message> messages;
    QQueue<Answer> answers;
};

}  // namespace testsupport
