#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

#include "reports/ReportTemplate.h"

namespace reports {

// Text is measured and drawn with the font at this many times its size, and the painter scaled
// down by as much: widths then come out the same for the layout, the screen and PDF, free of
// the rounding that small pixel sizes bring.
constexpr int kFontScale = 16;

QFont masterFont(const FontSpec &spec);

class TextMeasurer {
public:
    double width(const FontSpec &font, const QString &text);
    double ascent(const FontSpec &font);
    double height(const FontSpec &font);  // ascent + descent
    // Breaks text into lines no wider than width (at blanks; a word longer than a line is
    // broken between letters). Line breaks in the text are kept.
    QStringList wrap(const FontSpec &font, const QString &text, double width);

private:
    const QFontMetricsF &metrics(const FontSpec &font);
    QHash<QString, std::shared_ptr<QFontMetricsF>> cache_;
    QString lastKey_;
    const QFontMetricsF *last_ = nullptr;
    FontSpec lastSpec_;
};

}  // namespace reports
