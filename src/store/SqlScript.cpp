#include "SqlScript.h"

#include <QRegularExpression>

namespace store {

namespace {

// True when the text holds something other than blanks and comments.
bool hasCode(const QString &s) {
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (s[i].isSpace()) continue;
        if (s[i] == u'-' && i + 1 < n && s[i + 1] == u'-') {
            const qsizetype e = s.indexOf(u'\n', i);
            if (e < 0) return false;
            i = e;
            continue;
        }
        if (s[i] == u'/' && i + 1 < n && s[i + 1] == u'*') {
            const qsizetype e = s.indexOf(QStringLiteral("*/"), i + 2);
            if (e < 0) return false;
            i = e + 1;
            continue;
        }
        return true;
    }
    return false;
}

}  // namespace

QVector<ScriptStatement> splitSqlScript(const QString &script) {
    static const QRegularExpression setTerm(QStringLiteral(R"(^\s*SET\s+TERM\s+(\S+)\s*$)"),
                                            QRegularExpression::CaseInsensitiveOption);
    QVector<ScriptStatement> out;
    QString term = QStringLiteral(";");
    QString current;
    int line = 1, startLine = 1;
    bool started = false;
    const qsizetype n = script.size();

    auto finish = [&] {
        // Leading blanks and comments count toward the statement's own first line.
        const QString body = current.trimmed();
        if (hasCode(body)) {
            auto m = setTerm.match(body);
            if (m.hasMatch()) {
                term = m.captured(1);
            } else {
                out.append({body, startLine});
            }
        }
        current.clear();
        started = false;
    };

    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = script[i];
        if (!started && !c.isSpace()) {
            started = true;
            startLine = line;
        }
        if (c == u'\n') ++line;
        if (c == u'\'' || c == u'"') {
            qsizetype j = i + 1;
            while (j < n) {
                if (script[j] == u'\n') ++line;
                if (script[j] == c) {
                    if (j + 1 < n && script[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            current += QStringView(script).mid(i, std::min(j, n - 1) - i + 1);
            i = j;
            continue;
        }
        if (c == u'-' && i + 1 < n && script[i + 1] == u'-') {
            qsizetype j = script.indexOf(u'\n', i);
            if (j < 0) j = n;
            current += QStringView(script).mid(i, j - i);
            if (current.trimmed().startsWith(QStringLiteral("--")) && !hasCode(current))
                started = false;  // a comment line before the statement does not start it
            i = j - 1;
            continue;
        }
        if (c == u'/' && i + 1 < n && script[i + 1] == u'*') {
            qsizetype j = script.indexOf(QStringLiteral("*/"), i + 2);
            j = j < 0 ? n - 1 : j + 1;
            for (qsizetype k = i; k <= j; ++k)
                if (script[k] == u'\n') ++line;
            current += QStringView(script).mid(i, j - i + 1);
            if (!hasCode(current)) started = false;
            i = j;
            continue;
        }
        if (QStringView(script).mid(i).startsWith(term, Qt::CaseInsensitive)) {
            finish();
            i += term.size() - 1;
            continue;
        }
        current += c;
    }
    finish();
    return out;
}

}  // namespace store
