#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVector>
#include <vector>

#include "reports/ReportTemplate.h"

namespace reports {

// One line of a text, placed: its baseline starts at `origin` (page pixels).
struct PlacedLine {
    QPointF origin;
    QString text;
    double width = 0;
};

// What the layout puts on a page; positions are pixels (96 per inch) from the paper's corner.
struct PageItem {
    enum class Type { Text, Line, Rect, Picture };
    Type type = Type::Text;
    QRectF rect;     // text, rectangle, picture
    QPointF p1, p2;  // line
    QString text;    // text: the whole text, lines joined with "\n"
    QVector<PlacedLine> lines;
    FontSpec font;
    HAlign hAlign = HAlign::Left;
    QColor fill;      // text, rectangle: background (invalid: none)
    FrameSpec frame;  // text, rectangle: borders; line: pen width and colour
    bool ellipse = false;
    QImage image;
    bool keepAspect = true, center = false;
    bool clip = false;  // text: part of it lies outside rect and is cut off there
    QString objectName;
};

struct PreparedPage {
    QSizeF sizeMm;
    std::vector<PageItem> items;
    QSizeF sizePx() const { return sizeMm * kPxPerMm; }
};

struct PreparedReport {
    std::vector<PreparedPage> pages;
    QStringList warnings;  // each distinct problem once (unknown data set, field, variable …)
};

}  // namespace reports
