/*
 * Parses report expressions into ExprNode trees and evaluates them against an EvalContext. Lexer
 * turns text into tokens, and Parser descends by precedence: or/xor, and, not, one comparison, +
 * and -, * / div mod, unary sign, then primary. evaluate walks the resulting tree and hands
 * fields, variables, aggregates and warnings to the context. Values are loosely typed QVariants
 * converted by toNumber, toText and truthy. splitTextTemplate cuts a text into literal runs and
 * bracketed expressions parsed up front, keeping each parse error with its part.
 */
#include "reports/Expression.h"

#include <QDate>
#include <QLocale>
#include <cmath>

#include "reports/DisplayFormats.h"

namespace reports {

namespace {

// One lexical token. For String tokens, `number` is 1 when the text was double-quoted and 0 when
// single-quoted; for Number tokens it holds the parsed value.
struct Token {
    enum class Type { End, Number, String, Ident, Op } type = Type::End;
    QString text;
    double number = 0;
};

// Reads tokens on demand from a string it holds by reference, so that string must outlive the
// lexer. An unclosed quote is recorded in `error` instead of stopping the scan.
class Lexer {
public:
    explicit Lexer(const QString &s) : s_(s) {}

    Token next() {
        while (pos_ < s_.size() && s_[pos_].isSpace())
            ++pos_;
        Token t;
        if (pos_ >= s_.size()) return t;
        const QChar c = s_[pos_];
        // Reads digits with an optional fraction. The '.' is taken only when a digit follows it,
        // so "1." gives the number 1 and then an Op ".".
        if (c.isDigit()) {
            const int start = pos_;
            while (pos_ < s_.size() && s_[pos_].isDigit())
                ++pos_;
            if (pos_ + 1 < s_.size() && s_[pos_] == u'.' && s_[pos_ + 1].isDigit()) {
                ++pos_;
                while (pos_ < s_.size() && s_[pos_].isDigit())
                    ++pos_;
            }
            t.type = Token::Type::Number;
            t.text = s_.mid(start, pos_ - start);
            t.number = t.text.toDouble();
            return t;
        }
        if (c == u'\'' || c == u'"') {
            // Texts in single quotes ('' is a quote); field names in double quotes.
            ++pos_;
            QString text;
            bool closed = false;
            while (pos_ < s_.size()) {
                if (s_[pos_] == c) {
                    // A doubled quote inside the text stands for one quote character: 'it''s'
                    // reads as it's.
                    if (pos_ + 1 < s_.size() && s_[pos_ + 1] == c) {
                        text += c;
                        pos_ += 2;
                        continue;
                    }
                    ++pos_;
                    closed = true;
                    break;
                }
                text += s_[pos_++];
            }
            // The text up to the end is kept as the token even without a closing quote;
            // Parser::parse reports this error only when no other error came first.
            if (!closed) error = QStringLiteral("kapanmamış tırnak");
            t.type = Token::Type::String;
            t.text = text;
            t.number = c == u'"' ? 1 : 0;  // 1: a double-quoted name
            return t;
        }
        // Identifiers start with a letter or '_' and may end with one '#'.
        if (c.isLetter() || c == u'_') {
            const int start = pos_;
            while (pos_ < s_.size() && (s_[pos_].isLetterOrNumber() || s_[pos_] == u'_'))
                ++pos_;
            if (pos_ < s_.size() && s_[pos_] == u'#') ++pos_;
            t.type = Token::Type::Ident;
            t.text = s_.mid(start, pos_ - start);
            return t;
        }
        // Two-character operators are tried first, so "<=" is one token. Any other character
        // becomes a one-character Op, which the parser rejects wherever it does not fit.
        static const char *twoChar[] = {"<=", ">=", "<>"};
        for (const char *op : twoChar) {
            if (s_.mid(pos_, 2) == QLatin1String(op)) {
                pos_ += 2;
                t.type = Token::Type::Op;
                t.text = QLatin1String(op);
                return t;
            }
        }
        ++pos_;
        t.type = Token::Type::Op;
        t.text = c;
        return t;
    }

    QString error;

private:
    const QString &s_;
    int pos_ = 0;
};

class Parser {
public:
    // Reads the first token at once, so cur_ always holds the next unconsumed token.
    explicit Parser(const QString &text) : lexer_(text) { advance(); }

    // Parses the whole text as one expression; tokens left over give "beklenmeyen". On any error
    // it returns null and writes the first message to *error when error is not null.
    std::unique_ptr<ExprNode> parse(QString *error) {
        auto n = orExpr();
        if (error_.isEmpty() && cur_.type != Token::Type::End)
            error_ = QStringLiteral("beklenmeyen '%1'").arg(cur_.text);
        if (error_.isEmpty() && !lexer_.error.isEmpty()) error_ = lexer_.error;
        if (!error_.isEmpty()) {
            if (error) *error = error_;
            return {};
        }
        return n;
    }

private:
    void advance() { cur_ = lexer_.next(); }
    bool isOp(const char *op) const {
        return cur_.type == Token::Type::Op && cur_.text == QLatin1String(op);
    }
    bool isWord(const char *w) const {
        return cur_.type == Token::Type::Ident &&
               cur_.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    // Keeps only the first error; the loops below check error_ so they stop consuming tokens after
    // it.
    void fail(const QString &e) {
        if (error_.isEmpty()) error_ = e;
    }
    static std::unique_ptr<ExprNode> binary(const QString &op, std::unique_ptr<ExprNode> a,
                                            std::unique_ptr<ExprNode> b) {
        auto n = std::make_unique<ExprNode>();
        n->kind = ExprNode::Kind::Binary;
        n->name = op;
        n->args.push_back(std::move(a));
        n->args.push_back(std::move(b));
        return n;
    }

    // Each binary level loops, so operators of one level group from the left: "a - b - c" is (a -
    // b) - c.
    std::unique_ptr<ExprNode> orExpr() {
        auto left = andExpr();
        while (error_.isEmpty() && (isWord("or") || isWord("xor"))) {
            const QString op = cur_.text.toLower();
            advance();
            left = binary(op, std::move(left), andExpr());
        }
        return left;
    }
    std::unique_ptr<ExprNode> andExpr() {
        auto left = notExpr();
        while (error_.isEmpty() && isWord("and")) {
            advance();
            left = binary(QStringLiteral("and"), std::move(left), notExpr());
        }
        return left;
    }
    std::unique_ptr<ExprNode> notExpr() {
        // not binds looser than comparison, so "not a = b" means not (a = b).
        if (isWord("not")) {
            advance();
            auto n = std::make_unique<ExprNode>();
            n->kind = ExprNode::Kind::Unary;
            n->name = QStringLiteral("not");
            n->args.push_back(notExpr());
            return n;
        }
        return comparison();
    }
    // At most one comparison is taken: "a = b = c" leaves the second '=' unconsumed, and parse
    // fails with "beklenmeyen '='".
    std::unique_ptr<ExprNode> comparison() {
        auto left = additive();
        for (const char *op : {"=", "<>", "<=", ">=", "<", ">"}) {
            if (error_.isEmpty() && isOp(op)) {
                advance();
                return binary(QLatin1String(op), std::move(left), additive());
            }
        }
        return left;
    }
    std::unique_ptr<ExprNode> additive() {
        auto left = multiplicative();
        while (error_.isEmpty() && (isOp("+") || isOp("-"))) {
            const QString op = cur_.text;
            advance();
            left = binary(op, std::move(left), multiplicative());
        }
        return left;
    }
    std::unique_ptr<ExprNode> multiplicative() {
        auto left = unary();
        // div and mod are words matched in any case; their names are stored lower-cased for
        // evaluate.
        while (error_.isEmpty() && (isOp("*") || isOp("/") || isWord("div") || isWord("mod"))) {
            const QString op = cur_.text.toLower();
            advance();
            left = binary(op, std::move(left), unary());
        }
        return left;
    }
    // Signs nest, so "--x" is -(-x), and they bind tighter than *, so "-a * b" is (-a) * b.
    std::unique_ptr<ExprNode> unary() {
        if (isOp("-") || isOp("+")) {
            const QString op = cur_.text;
            advance();
            auto n = std::make_unique<ExprNode>();
            n->kind = ExprNode::Kind::Unary;
            n->name = op;
            n->args.push_back(unary());
            return n;
        }
        return primary();
    }
    // Ident ( "." ( "name" | Ident ) )?
    std::unique_ptr<ExprNode> reference(bool inAngles) {
        const QString first = cur_.text;
        advance();
        auto n = std::make_unique<ExprNode>();
        // A name followed by a '.' is a field reference; the field name may be quoted text of
        // either kind or an identifier.
        if (isOp(".")) {
            advance();
            if (cur_.type == Token::Type::String || cur_.type == Token::Type::Ident) {
                n->kind = ExprNode::Kind::Field;
                n->name = first;
                n->field = cur_.text;
                advance();
            } else {
                fail(QStringLiteral("alan adı bekleniyordu"));
            }
        } else if (!inAngles && isOp("(")) {
            advance();
            n->kind = ExprNode::Kind::Call;
            // Function names are upper-cased, so callFunction matches them in any case.
            n->name = first.toUpper();
            if (!isOp(")")) {
                for (;;) {
                    n->args.push_back(orExpr());
                    // Stops at the first argument error; the half-built call is dropped by parse.
                    if (!error_.isEmpty()) return n;
                    if (isOp(",")) {
                        advance();
                        continue;
                    }
                    break;
                }
            }
            if (!isOp(")")) fail(QStringLiteral("')' bekleniyordu"));
            advance();
        } else {
            n->kind = ExprNode::Kind::Variable;
            n->name = first;
        }
        return n;
    }
    std::unique_ptr<ExprNode> primary() {
        auto n = std::make_unique<ExprNode>();
        switch (cur_.type) {
            case Token::Type::Number:
                n->value = cur_.number;
                advance();
                return n;
            // A quoted text alone is a text value, whichever quote it used; double quotes matter
            // only in a name after a '.'.
            case Token::Type::String:
                n->value = cur_.text;
                advance();
                return n;
            case Token::Type::Ident:
                // true and false, in any case, become bool values.
                if (isWord("true") || isWord("false")) {
                    n->value = isWord("true");
                    advance();
                    return n;
                }
                return reference(false);
            case Token::Type::Op:
                if (isOp("(")) {
                    advance();
                    auto inner = orExpr();
                    if (!isOp(")")) fail(QStringLiteral("')' bekleniyordu"));
                    advance();
                    return inner;
                }
                // A '<' where an operand is expected opens a reference written as <Name> or
                // <Name.field>; a comparison '<' has already been consumed in comparison() before
                // this point.
                if (isOp("<")) {
                    advance();
                    if (cur_.type != Token::Type::Ident) {
                        fail(QStringLiteral("'<' sonrasında ad bekleniyordu"));
                        return n;
                    }
                    auto ref = reference(true);
                    if (!isOp(">")) fail(QStringLiteral("'>' bekleniyordu"));
                    advance();
                    return ref;
                }
                // Any other operator here, such as ')' or ',', is an error.
                fail(QStringLiteral("beklenmeyen '%1'").arg(cur_.text));
                return n;
            case Token::Type::End:
                fail(QStringLiteral("ifade eksik"));
                return n;
        }
        return n;
    }

    Lexer lexer_;
    Token cur_;
    QString error_;
};

// Null and invalid values are false, and numbers are true when nonzero. Text is false when, after
// trimming, it is empty, "0" or "false" in any case, so " False " is false and "no" is true.
bool truthy(const QVariant &v) {
    if (!v.isValid() || v.isNull()) return false;
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    if (isNumber(v)) return v.toDouble() != 0;
    const QString s = v.toString().trimmed();
    return !s.isEmpty() && s != u"0" && s.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
}

QVariant compareValues(const QString &op, const QVariant &a, const QVariant &b) {
    int c;
    // Numbers and nulls compare as numbers, with null as 0, unless both sides are null. Two nulls
    // reach the text branch, which compares two empty strings, so they are equal.
    if ((isNumber(a) || a.isNull()) && (isNumber(b) || b.isNull()) && !(a.isNull() && b.isNull())) {
        const double x = toNumber(a), y = toNumber(b);
        c = x < y ? -1 : (x > y ? 1 : 0);
    } else if (isDateValue(a) && isDateValue(b)) {
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        c = x < y ? -1 : (x > y ? 1 : 0);
    } else if (a.typeId() == QMetaType::Bool || b.typeId() == QMetaType::Bool) {
        c = int(a.toBool()) - int(b.toBool());
    } else {
        // Otherwise the texts are ordered by QString::compare, character by character and
        // case-sensitively, so "10" sorts before "9".
        c = toText(a).compare(toText(b));
    }
    if (op == u"=") return c == 0;
    if (op == u"<>") return c != 0;
    if (op == u"<") return c < 0;
    if (op == u">") return c > 0;
    if (op == u"<=") return c <= 0;
    // The only operator left is '>=', so it is the final case.
    return c >= 0;
}

QVariant callFunction(const ExprNode &n, EvalContext &ctx) {
    const QString &f = n.name;
    // Aggregates go to the context before any argument is evaluated here.
    if (isAggregateFunction(f)) return ctx.aggregate(n);
    // IIF evaluates only the branch it picks; with a number of arguments other than three, it
    // gives null.
    if (f == u"IIF") {
        if (n.args.size() != 3) return {};
        return truthy(evaluate(*n.args[0], ctx)) ? evaluate(*n.args[1], ctx)
                                                 : evaluate(*n.args[2], ctx);
    }
    std::vector<QVariant> a;
    a.reserve(n.args.size());
    for (const auto &arg : n.args)
        a.push_back(evaluate(*arg, ctx));
    // Missing arguments read as null, so COPY('abc') gives "" because its length is 0.
    auto arg = [&](size_t i) { return i < a.size() ? a[i] : QVariant(); };
    // The format comes first and the value second, as in FORMATFLOAT('#,##0.00', x).
    if (f == u"FORMATFLOAT") return formatNumber(toNumber(arg(1)), toText(arg(0)));
    if (f == u"FORMATDATETIME") return formatDateTime(arg(1).toDateTime(), toText(arg(0)));
    if (f == u"TRIM") return toText(arg(0)).trimmed();
    if (f == u"UPPERCASE" || f == u"ANSIUPPERCASE")
        return QLocale(QLocale::Turkish).toUpper(toText(arg(0)));
    if (f == u"LOWERCASE" || f == u"ANSILOWERCASE")
        return QLocale(QLocale::Turkish).toLower(toText(arg(0)));
    if (f == u"COPY") {
        const QString s = toText(arg(0));
        // COPY counts from 1, and a start below 1 acts as 1: COPY('abcdef', 2, 3) gives "bcd".
        const int from = qMax(1, static_cast<int>(toNumber(arg(1))));
        const int len = qMax(0, static_cast<int>(toNumber(arg(2))));
        return s.mid(from - 1, len);
    }
    if (f == u"LENGTH") return static_cast<double>(toText(arg(0)).size());
    // POS(sub, s) gives the 1-based position of sub in s, or 0 when it is absent.
    if (f == u"POS") return static_cast<double>(toText(arg(1)).indexOf(toText(arg(0))) + 1);
    if (f == u"INTTOSTR")
        return QString::number(static_cast<qint64>(std::llround(toNumber(arg(0)))));
    // Goes through plainText, so 2.5 gives "2,5".
    if (f == u"FLOATTOSTR") return plainText(toNumber(arg(0)));
    if (f == u"DATETOSTR")
        return formatDateTime(QDateTime(arg(0).toDate(), QTime(0, 0)),
                              QStringLiteral("dd.mm.yyyy"));
    // std::round rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    if (f == u"ROUND") return std::round(toNumber(arg(0)));
    if (f == u"ABS") return std::abs(toNumber(arg(0)));
    if (f == u"INT") return std::trunc(toNumber(arg(0)));
    // DATE, TIME and NOW are read as context variables.
    if (f == u"DATE") return ctx.variable(QStringLiteral("Date"));
    if (f == u"TIME") return ctx.variable(QStringLiteral("Time"));
    if (f == u"NOW") return ctx.variable(QStringLiteral("Now"));
    // Unknown names warn through the context and give null instead of failing.
    ctx.warn(QStringLiteral("Bilinmeyen işlev: %1").arg(f));
    return {};
}

}  // namespace

bool isAggregateFunction(const QString &f) {
    return f == u"SUM" || f == u"COUNT" || f == u"AVG" || f == u"MIN" || f == u"MAX";
}

// Builds a short-lived parser over the text; the returned tree holds copies of the token texts.
std::unique_ptr<ExprNode> parseExpression(const QString &text, QString *error) {
    return Parser(text).parse(error);
}

// Null gives 0 and bools give 1 or 0. Text is read with the C locale first and then the Turkish
// one, so "1.5" is 1.5 and "1.234,5" is 1234.5; unreadable text gives 0.
double toNumber(const QVariant &v) {
    if (!v.isValid() || v.isNull()) return 0;
    if (isNumber(v) || v.typeId() == QMetaType::Bool) return v.toDouble();
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        bool ok = false;
        double d = s.toDouble(&ok);
        if (ok) return d;
        d = QLocale(QLocale::Turkish).toDouble(s, &ok);
        return ok ? d : 0;
    }
    return v.toDouble();
}

QString toText(const QVariant &v) {
    return plainText(v);
}

QVariant evaluate(const ExprNode &n, EvalContext &ctx) {
    switch (n.kind) {
        case ExprNode::Kind::Literal:
            return n.value;
        case ExprNode::Kind::Field:
            return ctx.field(n.name, n.field);
        case ExprNode::Kind::Variable:
            return ctx.variable(n.name);
        case ExprNode::Kind::Call:
            return callFunction(n, ctx);
        case ExprNode::Kind::Unary: {
            // Unary + turns its operand into a number, so +'12' gives 12.
            const QVariant v = evaluate(*n.args[0], ctx);
            if (n.name == u"not") return !truthy(v);
            if (n.name == u"-") return -toNumber(v);
            return toNumber(v);
        }
        case ExprNode::Kind::Binary: {
            const QString &op = n.name;
            if (op == u"and") {
                // and stops at a false left side without evaluating the right side; or and xor
                // always evaluate both sides.
                if (!truthy(evaluate(*n.args[0], ctx))) return false;
                return truthy(evaluate(*n.args[1], ctx));
            }
            if (op == u"or" || op == u"xor") {
                const QVariant a = evaluate(*n.args[0], ctx), b = evaluate(*n.args[1], ctx);
                const bool x = truthy(a), y = truthy(b);
                return op == u"or" ? (x || y) : (x != y);
            }
            const QVariant a = evaluate(*n.args[0], ctx), b = evaluate(*n.args[1], ctx);
            if (op == u"=" || op == u"<>" || op == u"<" || op == u">" || op == u"<=" || op == u">=")
                return compareValues(op, a, b);
            if (op == u"+") {
                // + joins texts when either side holds a QString, so 'No: ' + 5 gives "No: 5";
                // otherwise it adds numbers, with nulls counting as 0.
                const bool textual =
                    a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString;
                if (textual) return toText(a) + toText(b);
                return toNumber(a) + toNumber(b);
            }
            const double x = toNumber(a), y = toNumber(b);
            if (op == u"-") return x - y;
            if (op == u"*") return x * y;
            // Division by zero gives null instead of infinity.
            if (op == u"/") return y == 0 ? QVariant() : QVariant(x / y);
            // div and mod truncate both sides toward zero first, so 7.9 div 2 is 3 and -7 mod 2 is
            // -1; a divisor that truncates to 0 gives null.
            const qint64 ix = static_cast<qint64>(std::trunc(x)),
                         iy = static_cast<qint64>(std::trunc(y));
            if (iy == 0) return {};
            if (op == u"div") return static_cast<double>(ix / iy);
            if (op == u"mod") return static_cast<double>(ix % iy);
            return {};
        }
    }
    return {};
}

// Splits text into literal runs and bracketed expressions: "Toplam: [SUM(x)] TL" gives "Toplam: ",
// the expression SUM(x) and " TL".
std::vector<TextPart> splitTextTemplate(const QString &text) {
    std::vector<TextPart> parts;
    QString literal;
    int i = 0;
    const int n = text.size();
    while (i < n) {
        const QChar c = text[i];
        if (c != u'[') {
            literal += c;
            ++i;
            continue;
        }
        // Find the matching ']' outside quotes, allowing nested brackets.
        int depth = 0, j = i;
        QChar quote;
        // Brackets inside quotes are skipped and nested ones are counted, so "[IIF(a, '[', b)]"
        // closes at its last ']'.
        for (; j < n; ++j) {
            const QChar d = text[j];
            if (!quote.isNull()) {
                if (d == quote) quote = QChar();
                continue;
            }
            if (d == u'\'' || d == u'"') {
                quote = d;
            } else if (d == u'[') {
                ++depth;
            } else if (d == u']') {
                if (--depth == 0) break;
            }
        }
        // A '[' with no matching ']' turns the rest of the text into literal text.
        if (j >= n) {  // no closing bracket: plain text
            literal += text.mid(i);
            break;
        }
        if (!literal.isEmpty()) {
            TextPart p;
            p.literal = literal;
            parts.push_back(std::move(p));
            literal.clear();
        }
        TextPart p;
        p.source = text.mid(i + 1, j - i - 1);
        QString error;
        // Each expression is parsed once here; a failed parse leaves expr null and keeps the
        // message in error.
        p.expr = parseExpression(p.source, &error);
        p.error = error;
        parts.push_back(std::move(p));
        i = j + 1;
    }
    if (!literal.isEmpty()) {
        TextPart p;
        p.literal = literal;
        parts.push_back(std::move(p));
    }
    return parts;
}

}  // namespace reports
