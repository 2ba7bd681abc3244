/*
 * Cuts a Firebird SQL script into statements with one left-to-right scan by Splitter. run() skips
 * blanks, comments and quoted texts, and hands each word to word(). word() tells from the first
 * words whether the statement is a module with a body, and counts BEGIN/CASE…END blocks inside
 * that body. At each terminator outside a body, run() calls finish(), which emits the piece or,
 * for SET TERM, changes the terminator through setTerm(), and then resets every per-statement
 * field. A SET TERM whose new terminator cannot be read ends the scan with an error entry.
 */
#include "store/SqlScript.h"

#include <QRegularExpression>

namespace store {

namespace {

// Start of an unquoted word; digits cannot start one, so "1E" is not taken as a keyword.
bool isWordStart(QChar c) {
    return c.isLetter() || c == u'_';
}

// Word characters include "$", as Firebird names may.
bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// The closing character of a q-string opened with `open`: brackets close with their pair, any
// other character with itself.
QChar qStringClose(QChar open) {
    switch (open.unicode()) {
        case u'(':
            return u')';
        case u'{':
            return u'}';
        case u'[':
            return u']';
        case u'<':
            return u'>';
        default:
            return open;
    }
}

// The text without its comments (quoted text kept as it is); used on the short pieces that
// may be a SET TERM command.
QString withoutComments(QStringView s) {
    QString out;
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = s[i];
        // A line comment becomes one blank; the newline itself is kept, since the loop stops on
        // it.
        if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
            while (i < n && s[i] != u'\n')
                ++i;
            out += u' ';
            continue;
        }
        if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
            const qsizetype e = s.indexOf(u"*/", i + 2);
            i = e < 0 ? n : e + 1;
            out += u' ';
            continue;
        }
        out += c;
    }
    return out;
}

class Splitter {
public:
    explicit Splitter(QStringView script) : s_(script), n_(script.size()) {}

    // Only terminators met in code count. Newlines are counted everywhere, including inside
    // comments and quoted texts, so the line of each statement is right.
    QVector<ScriptStatement> run() {
        qsizetype i = 0;
        while (i < n_ && !stopped_) {
            const QChar c = s_[i];
            if (c == u'\n') {
                ++line_;
                ++i;
            } else if (c.isSpace()) {
                ++i;
            } else if (c == u'-' && i + 1 < n_ && s_[i + 1] == u'-') {
                while (i < n_ && s_[i] != u'\n')
                    ++i;
            } else if (c == u'/' && i + 1 < n_ && s_[i + 1] == u'*') {
                i = skipTo(i + 2, u"*/");
            } else if (s_.mid(i).startsWith(term_) && !insideBody()) {
                // finish() may run setTerm(), so the width of the terminator just matched is taken
                // first.
                const qsizetype width = term_.size();  // a SET TERM here changes term_
                finish(i);
                i += width;
                // The next piece starts right after the terminator, so any comments before its
                // first code stay in its text and are trimmed only at the ends.
                pieceStart_ = i;
            } else {
                // Only a quote, word or other code character marks the piece as code; a piece made
                // of blanks and comments keeps codeStart_ at -1 and is dropped by finish().
                markCode();
                if (c == u'\'' || c == u'"') {
                    i = skipQuoted(i);
                } else if ((c == u'q' || c == u'Q') && i + 2 < n_ && s_[i + 1] == u'\'' &&
                           (i == 0 || !isWordChar(s_[i - 1]))) {
                    // q'…' is taken only when the q does not end a longer word, so a name such as
                    // "seq'" is not read as a q-string. With "q'{", the text ends at "}'".
                    const QChar close = qStringClose(s_[i + 2]);
                    const QChar pattern[2] = {close, u'\''};
                    i = skipTo(i + 3, QStringView(pattern, 2));
                } else if (isWordStart(c)) {
                    qsizetype e = i + 1;
                    while (e < n_ && isWordChar(s_[e]))
                        ++e;
                    word(s_.mid(i, e - i));
                    i = e;
                } else {
                    // Parentheses are counted only so that words in parameter lists or expressions
                    // do not enter head_ or end the header with AS or EXTERNAL.
                    if (c == u'(') ++parens_;
                    if (c == u')' && parens_ > 0) --parens_;
                    ++i;
                }
            }
        }
        // A script that ends without a terminator still yields its last statement. After a SET
        // TERM error nothing more is emitted.
        if (!stopped_) finish(n_);
        return out_;
    }

private:
    enum class Module { Unknown, Yes, No };

    // Index just after `end` searched from `from` (or the script's end), counting lines.
    qsizetype skipTo(qsizetype from, QStringView end) {
        qsizetype e = s_.indexOf(end, from);
        // When the closing text is missing, the scan jumps to the script's end.
        e = e < 0 ? n_ : e + end.size();
        countLines(from, e);
        return e;
    }

    // Index just after a quoted text or name starting at `i`; a doubled quote stays inside.
    qsizetype skipQuoted(qsizetype i) {
        const QChar q = s_[i];
        qsizetype j = i + 1;
        while (j < n_) {
            if (s_[j] == q) {
                // Two quotes in a row are an escaped quote: 'it''s' is one text.
                if (j + 1 < n_ && s_[j + 1] == q) {
                    j += 2;
                    continue;
                }
                ++j;
                break;
            }
            ++j;
        }
        countLines(i, j);
        return j;
    }

    void countLines(qsizetype from, qsizetype to) {
        for (qsizetype k = from; k < to; ++k)
            if (s_[k] == u'\n') ++line_;
    }

    void markCode() {
        // The first code character of a piece fixes the piece's start and the line that is
        // reported for it.
        if (codeStart_ >= 0) return;
        codeStart_ = pieceStart_;
        codeLine_ = line_;
    }

    static bool is(QStringView w, QStringView keyword) {
        return w.compare(keyword, Qt::CaseInsensitive) == 0;
    }

    // Follows the words of the statement: the first ones tell whether it is a module with a
    // body; inside a body, BEGIN and CASE open a block that END closes.
    void word(QStringView w) {
        // Only the first four words at parenthesis depth 0 are kept, which is enough for "CREATE
        // OR ALTER PROCEDURE". The statement is classified as soon as they allow.
        if (head_.size() < 4 && parens_ == 0) {
            head_.append(w.toString().toUpper());
            if (module_ == Module::Unknown) module_ = classify();
        }
        if (module_ != Module::Yes) return;
        if (!body_) {
            // AS opens the body of a module's header. EXTERNAL means the module has no body here,
            // so its ";" ends it.
            if (parens_ == 0 && is(w, u"AS")) body_ = true;
            if (parens_ == 0 && is(w, u"EXTERNAL")) module_ = Module::No;
            return;
        }
        // CASE is counted with BEGIN because its END closes it too. Otherwise a CASE inside a body
        // would close the body early.
        if (is(w, u"BEGIN") || is(w, u"CASE")) {
            ++blocks_;
            closed_ = false;
        } else if (is(w, u"END") && blocks_ > 0) {
            // Only the END of the outermost block closes the body. For "AS BEGIN IF (x) THEN BEGIN
            // …; END; END", blocks go 1, 2, 1, 0, and only then can ";" end the statement.
            if (--blocks_ == 0) closed_ = true;
        }
    }

    Module classify() const {
        auto at = [this](int k) { return k < head_.size() ? head_[k] : QString(); };
        // EXECUTE BLOCK is a module; any other EXECUTE is not. Unknown means that more words are
        // needed.
        if (at(0) == u"EXECUTE") {
            if (head_.size() < 2) return Module::Unknown;
            return at(1) == u"BLOCK" ? Module::Yes : Module::No;
        }
        // kind is the index of the word that names the object: 1 for "ALTER PROCEDURE", or 3 for
        // "CREATE OR ALTER TRIGGER".
        int kind = 1;
        if (at(0) == u"CREATE") {
            if (head_.size() < 2) return Module::Unknown;
            if (at(1) == u"OR") kind = 3;
        } else if (at(0) != u"ALTER" && at(0) != u"RECREATE") {
            return Module::No;
        }
        // The object word has not arrived yet, so classify() is tried again on the next word.
        if (head_.size() <= kind) return Module::Unknown;
        const QString k = at(kind);
        return k == u"PROCEDURE" || k == u"TRIGGER" || k == u"FUNCTION" || k == u"PACKAGE"
                   ? Module::Yes
                   : Module::No;
    }

    // While the terminator is ";", a module's body runs from AS to the END closing its outermost
    // block; the ";" inside it belong to the body.
    bool insideBody() const { return module_ == Module::Yes && body_ && !closed_ && term_ == u";"; }

    void finish(qsizetype end) {
        if (codeStart_ >= 0) {
            const QStringView piece = s_.mid(pieceStart_, end - pieceStart_);
            const QString text = piece.trimmed().toString();
            // SET TERM and SET TERMINATOR pieces change term_ and are not returned as statements.
            if (head_.size() >= 2 && head_[0] == u"SET" &&
                (head_[1] == u"TERM" || head_[1] == u"TERMINATOR")) {
                setTerm(text);
            } else {
                // Only non-empty pieces reach here, since codeStart_ is set only when code was
                // seen.
                out_.append({text, codeLine_, {}});
            }
        }
        // Resetting here gives each statement a fresh header, block count and body state.
        codeStart_ = -1;
        head_.clear();
        module_ = Module::Unknown;
        parens_ = blocks_ = 0;
        body_ = closed_ = false;
    }

    void setTerm(const QString &text) {
        static const QRegularExpression re(QStringLiteral(R"(^SET\s+TERM(?:INATOR)?(.*)$)"),
                                           QRegularExpression::CaseInsensitiveOption |
                                               QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression bad(QStringLiteral(R"([\s'"])"));
        // The comments are stripped and the argument after TERM is taken. "SET TERM ^ ;", written
        // while ";" ends statements, reaches here as "SET TERM ^" and gives "^".
        const QString arg = re.match(withoutComments(text).trimmed()).captured(1).trimmed();
        // A terminator holding blanks or quotes, or starting like a comment, could not be found
        // again reliably. Such a piece is returned with an error and the scan stops.
        if (arg.isEmpty() || arg.contains(bad) || arg.startsWith(u"--") || arg.startsWith(u"/*")) {
            out_.append({text, codeLine_,
                         QStringLiteral("SET TERM komutundaki yeni sonlandırıcı anlaşılamadı; "
                                        "betiğin kalanı çalıştırılmadı..!")});
            stopped_ = true;
            return;
        }
        term_ = arg;
    }

    QStringView s_;
    qsizetype n_;
    QString term_ = QStringLiteral(";");
    QVector<ScriptStatement> out_;
    qsizetype pieceStart_ = 0;
    // -1 while the current piece has shown no code.
    qsizetype codeStart_ = -1;
    int line_ = 1;
    // Line of the first code character of the current piece, 1-based.
    int codeLine_ = 1;
    bool stopped_ = false;

    // Upper-cased first words of the statement, used only by classify() and the SET TERM check.
    QStringList head_;
    Module module_ = Module::Unknown;
    int parens_ = 0;
    int blocks_ = 0;
    bool body_ = false;
    bool closed_ = false;
};

}  // namespace

// The Splitter views the caller's string, which stays alive for the whole call.
QVector<ScriptStatement> splitSqlScript(const QString &script) {
    return Splitter(script).run();
}

}  // namespace store
