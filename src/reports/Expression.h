#pragma once

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace reports {

// The expression language of templates: field references DataSet."FIELD" (or <DataSet."FIELD">),
// report and system variables (Page#, TotalPages#, Line#, Date, Time), numbers, 'texts', the
// operators + - * / div mod = <> < > <= >= and or not, and functions (IIF, FormatFloat,
// FormatDateTime, Trim, UpperCase, LowerCase, Copy, Length, Pos, IntToStr, FloatToStr, DateToStr,
// Round, Abs) with the aggregates SUM, COUNT, AVG, MIN and MAX over a data band.
struct ExprNode {
    enum class Kind { Literal, Field, Variable, Unary, Binary, Call };
    Kind kind = Kind::Literal;
    QVariant value;  // literal
    QString name;    // field: data set; variable; call: function (upper case); operator
    QString field;   // field: field name
    std::vector<std::unique_ptr<ExprNode>> args;
    int aggregate = -1;  // aggregate calls: index given by the layout
};

bool isAggregateFunction(const QString &upperName);

// Parses an expression; on error returns null and sets error (Turkish).
std::unique_ptr<ExprNode> parseExpression(const QString &text, QString *error);

// What an expression reads while it is evaluated.
class EvalContext {
public:
    virtual ~EvalContext() = default;
    virtual QVariant field(const QString &dataSet, const QString &field) = 0;
    virtual QVariant variable(const QString &name) = 0;
    virtual QVariant aggregate(const ExprNode &call) = 0;
    virtual void warn(const QString &text) = 0;
};

QVariant evaluate(const ExprNode &node, EvalContext &ctx);

double toNumber(const QVariant &v);
QString toText(const QVariant &v);

// A text object's text split into literal parts and bracketed expressions.
struct TextPart {
    QString literal;
    std::unique_ptr<ExprNode> expr;  // null for a literal part
    QString source;                  // the expression as written, for messages
    QString error;                   // parse error of the expression
};
std::vector<TextPart> splitTextTemplate(const QString &text);

}  // namespace reports
