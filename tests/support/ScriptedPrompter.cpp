/*
 * Each prompt method appends one Message with its kind, text and caption to messages, so a test
 * can check what would have been shown. The two question methods also take the next entry from the
 * answers queue, which plan fills in the order the questions are expected.
 */
#include "ScriptedPrompter.h"

namespace testsupport {

void ScriptedPrompter::information(const QString &text, const QString &caption) {
    messages.append({QStringLiteral("information"), text, caption});
}

void ScriptedPrompter::warning(const QString &text, const QString &caption) {
    messages.append({QStringLiteral("warning"), text, caption});
}

void ScriptedPrompter::error(const QString &text, const QString &caption) {
    messages.append({QStringLiteral("error"), text, caption});
}

// Returns true only when an answer is planned and that answer is Yes. An empty queue gives false,
// and so do a planned No or Cancel. The default-answer argument is ignored.
bool ScriptedPrompter::question(const QString &text, const QString &caption, bool) {
    messages.append({QStringLiteral("question"), text, caption});
    return !answers.isEmpty() && answers.dequeue() == Answer::Yes;
}

shell::Prompter::Answer ScriptedPrompter::questionYesNoCancel(const QString &text,
                                                              const QString &caption) {
    messages.append({QStringLiteral("questionYesNoCancel"), text, caption});
    // With nothing planned this returns Cancel, not No. Each call uses up one planned answer.
    return answers.isEmpty() ? Answer::Cancel : answers.dequeue();
}

// Keeps only the texts, in the order they were shown, for contains() checks that ignore kind and
// caption.
QStringList ScriptedPrompter::texts() const {
    QStringList out;
    for (const auto &m : messages)
        out << m.text;
    return out;
}

}  // namespace testsupport
