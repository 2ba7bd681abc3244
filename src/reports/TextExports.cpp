/*
 * Turns a prepared report into HTML, CSV or plain text as UTF-8 bytes, and writes bytes to a file.
 * HTML keeps the layout: each page becomes a sized block, and every text, line, rectangle and
 * picture is placed absolutely in pixels. CSV and plain text both take their rows from textRows,
 * which groups a page's non-blank texts into lines by their top edge. CSV joins each row's texts
 * with ';'. Plain text turns pixel positions into character columns. The exporters share no state,
 * and they can be called in any order.
 */
#include "reports/TextExports.h"

#include <QBuffer>
#include <QDir>
#include <QSaveFile>
#include <algorithm>
#include <cmath>

namespace reports {

namespace {

QString css(const QColor &c) {
    return c.name(QColor::HexRgb);
}

// Rounds to two decimals and always prints two digits, so 3.14159 gives "3.14" and 2 gives "2.00".
// The HTML keeps coordinates short and free of exponent notation.
QString num(double v) {
    return QString::number(std::round(v * 100) / 100, 'f', 2);
}

struct TextRef {
    const PageItem *item;
};

// The texts of a page grouped into lines (top to bottom), each line left to right.
std::vector<std::vector<const PageItem *>> textRows(const PreparedPage &page) {
    // Only texts with visible characters take part, so a blank box never opens a row on its own.
    std::vector<const PageItem *> texts;
    for (const PageItem &i : page.items)
        if (i.type == PageItem::Type::Text && !i.text.trimmed().isEmpty()) texts.push_back(&i);
    // The sort is stable, so texts with the same top keep their page order.
    std::stable_sort(texts.begin(), texts.end(), [](const PageItem *a, const PageItem *b) {
        return a->rect.top() < b->rect.top();
    });
    std::vector<std::vector<const PageItem *>> rows;
    double rowTop = 0, rowLimit = 0;
    for (const PageItem *t : texts) {
        // A row takes every text whose top lies before the limit set by the row's first text. The
        // limit is that text's top plus half its height, and at least 2 px. With a top of 100 and
        // a height of 12 the limit is 106: a text at 104 joins the row, while one at 106 opens a
        // new row.
        if (rows.empty() || t->rect.top() >= rowLimit) {
            rows.emplace_back();
            rowTop = t->rect.top();
            rowLimit = rowTop + std::max(2.0, t->rect.height() / 2);
        }
        rows.back().push_back(t);
    }
    // Within a row the texts are ordered by their left edge, which gives the left-to-right field
    // and column order.
    for (auto &r : rows)
        std::stable_sort(r.begin(), r.end(), [](const PageItem *a, const PageItem *b) {
            return a->rect.left() < b->rect.left();
        });
    return rows;
}

// Newlines become spaces, so a record never spans two lines. A field that holds ';' or '"', or
// that starts or ends with a space, is quoted with its quotes doubled: a;"b" becomes "a;""b""".
QString csvField(const QString &text) {
    QString t = text;
    t.replace(u'\n', u' ');
    if (t.contains(u';') || t.contains(u'"') || t.startsWith(u' ') || t.endsWith(u' ')) {
        t.replace(QLatin1String("\""), QLatin1String("\"\""));
        return u'"' + t + u'"';
    }
    return t;
}

}  // namespace

QByteArray toHtml(const PreparedReport &report, const QString &title) {
    QString h;
    h +=
        QStringLiteral(
            "<!DOCTYPE html>\n<html lang=\"tr\">\n<head>\n<meta "
            "charset=\"utf-8\">\n<title>%1</title>\n"
            "<style>\nbody{background:#808080;margin:0;padding:8px}\n"
            ".page{position:relative;background:#fff;margin:0 auto 8px auto;overflow:hidden}\n"
            ".t{position:absolute;overflow:hidden;white-space:pre;box-sizing:border-box}\n"
            ".l{position:absolute}\n"
            "@media print{body{background:none;padding:0}.page{margin:0;page-break-after:always}}\n"
            "</style>\n</head>\n<body>\n")
            .arg(title.toHtmlEscaped());
    // Each page is a relative block with the page's pixel size, so every absolute child below is
    // measured from the page's top-left corner.
    for (const PreparedPage &page : report.pages) {
        const QSizeF s = page.sizePx();
        h += QStringLiteral("<div class=\"page\" style=\"width:%1px;height:%2px\">\n")
                 .arg(num(s.width()), num(s.height()));
        for (const PageItem &i : page.items) {
            switch (i.type) {
                case PageItem::Type::Text: {
                    QString style = QStringLiteral("left:%1px;top:%2px;width:%3px;height:%4px;")
                                        .arg(num(i.rect.left()), num(i.rect.top()),
                                             num(i.rect.width()), num(i.rect.height()));
                    if (i.fill.isValid())
                        style += QStringLiteral("background:%1;").arg(css(i.fill));
                    // The same border string serves every side named in the frame's side flags, so
                    // a frame can draw on only some of its sides.
                    const QString border =
                        QStringLiteral("%1px solid %2").arg(num(i.frame.width), css(i.frame.color));
                    if (i.frame.sides & FrameSpec::Left)
                        style += QStringLiteral("border-left:%1;").arg(border);
                    if (i.frame.sides & FrameSpec::Right)
                        style += QStringLiteral("border-right:%1;").arg(border);
                    if (i.frame.sides & FrameSpec::Top)
                        style += QStringLiteral("border-top:%1;").arg(border);
                    if (i.frame.sides & FrameSpec::Bottom)
                        style += QStringLiteral("border-bottom:%1;").arg(border);
                    h += QStringLiteral("<div class=\"t\" style=\"%1\">").arg(style);
                    // Each line where the layout put it, relative to the box.
                    const QString font =
                        QStringLiteral(
                            "font-family:'%1',Arial,sans-serif;font-size:%2px;%3%4%5color:%6;")
                            .arg(i.font.family.toHtmlEscaped())
                            .arg(i.font.pixelSize)
                            .arg(i.font.bold ? QStringLiteral("font-weight:bold;") : QString())
                            .arg(i.font.italic ? QStringLiteral("font-style:italic;") : QString())
                            .arg(i.font.underline ? QStringLiteral("text-decoration:underline;")
                                                  : QString())
                            .arg(css(i.font.color));
                    // Lines are positioned relative to the box's padding edge, where absolute
                    // children start. The left and top border widths are therefore subtracted, or
                    // a framed text would be pushed inward by the border.
                    for (const PlacedLine &l : i.lines) {
                        if (l.text.isEmpty()) continue;
                        h += QStringLiteral(
                                 "<span "
                                 "style=\"position:absolute;left:%1px;top:%2px;line-height:1;%3\">%"
                                 "4</span>")
                                 .arg(num(l.origin.x() - i.rect.left() -
                                          (i.frame.sides & FrameSpec::Left ? i.frame.width : 0)),
                                      num(l.origin.y() - i.rect.top() - i.font.pixelSize * 0.93 -
                                          (i.frame.sides & FrameSpec::Top ? i.frame.width : 0)),
                                      font, l.text.toHtmlEscaped());
                    }
                    h += QStringLiteral("</div>\n");
                    break;
                }
                // A line is drawn at least 0.5 px thick. Horizontal and vertical lines become a
                // bordered div moved back by half the width, so the stroke is centred on the
                // layout's line. Any other slope gets an SVG the size of the page, drawn from p1
                // to p2 in page coordinates.
                case PageItem::Type::Line: {
                    const double w = std::max(0.5, i.frame.width);
                    const QRectF r = QRectF(i.p1, i.p2).normalized();
                    if (r.height() < 0.01)
                        h += QStringLiteral(
                                 "<div class=\"l\" "
                                 "style=\"left:%1px;top:%2px;width:%3px;border-top:%4px solid "
                                 "%5\"></div>\n")
                                 .arg(num(r.left()), num(r.top() - w / 2), num(r.width()), num(w),
                                      css(i.frame.color));
                    else if (r.width() < 0.01)
                        h += QStringLiteral(
                                 "<div class=\"l\" "
                                 "style=\"left:%1px;top:%2px;height:%3px;border-left:%4px solid "
                                 "%5\"></div>\n")
                                 .arg(num(r.left() - w / 2), num(r.top()), num(r.height()), num(w),
                                      css(i.frame.color));
                    else
                        h += QStringLiteral(
                                 "<svg class=\"l\" style=\"left:0;top:0\" width=\"%1\" "
                                 "height=\"%2\"><line x1=\"%3\" y1=\"%4\" x2=\"%5\" y2=\"%6\" "
                                 "stroke=\"%7\" stroke-width=\"%8\"/></svg>\n")
                                 .arg(num(s.width()), num(s.height()), num(i.p1.x()), num(i.p1.y()),
                                      num(i.p2.x()), num(i.p2.y()), css(i.frame.color), num(w));
                    break;
                }
                case PageItem::Type::Rect: {
                    QString style =
                        QStringLiteral(
                            "left:%1px;top:%2px;width:%3px;height:%4px;box-sizing:border-box;")
                            .arg(num(i.rect.left()), num(i.rect.top()), num(i.rect.width()),
                                 num(i.rect.height()));
                    // An invalid fill colour means no background, and the page's white shows
                    // through.
                    if (i.fill.isValid())
                        style += QStringLiteral("background:%1;").arg(css(i.fill));
                    // A rectangle with any side set gets a border on all four sides, unlike texts,
                    // which draw only the sides named.
                    if (i.frame.sides && i.frame.width > 0)
                        style += QStringLiteral("border:%1px solid %2;")
                                     .arg(num(i.frame.width), css(i.frame.color));
                    // With box-sizing border-box and a 50% radius, the box and its border draw the
                    // ellipse that fits the rectangle.
                    if (i.ellipse) style += QStringLiteral("border-radius:50%;");
                    h += QStringLiteral("<div class=\"l\" style=\"%1\"></div>\n").arg(style);
                    break;
                }
                case PageItem::Type::Picture: {
                    // Pictures without image data are left out. All others are encoded as PNG into
                    // memory and embedded as a base64 data URI, so the HTML needs no extra files.
                    if (i.image.isNull()) break;
                    QByteArray png;
                    QBuffer buf(&png);
                    buf.open(QIODevice::WriteOnly);
                    i.image.save(&buf, "PNG");
                    // Keeping the aspect maps to object-fit contain, which fits the image inside
                    // the rectangle. Otherwise fill stretches it to the rectangle.
                    h += QStringLiteral(
                             "<img class=\"l\" "
                             "style=\"left:%1px;top:%2px;width:%3px;height:%4px;object-fit:%5\" "
                             "src=\"data:image/png;base64,%6\" alt=\"\">\n")
                             .arg(num(i.rect.left()), num(i.rect.top()), num(i.rect.width()),
                                  num(i.rect.height()),
                                  i.keepAspect ? QStringLiteral("contain") : QStringLiteral("fill"),
                                  QString::fromLatin1(png.toBase64()));
                    break;
                }
            }
        }
        h += QStringLiteral("</div>\n");
    }
    h += QStringLiteral("</body>\n</html>\n");
    return h.toUtf8();
}

QByteArray toCsv(const PreparedReport &report) {
    QString out;
    for (const PreparedPage &page : report.pages) {
        // Every row of every page becomes one record ended with CRLF, and no mark separates pages
        // in the output.
        for (const auto &row : textRows(page)) {
            QStringList cells;
            for (const PageItem *t : row)
                cells << csvField(t->text);
            out += cells.join(u';');
            out += QLatin1String("\r\n");
        }
    }
    // The byte-order mark is put before the UTF-8 text.
    return QByteArray("\xEF\xBB\xBF") + out.toUtf8();
}

QByteArray toPlainText(const PreparedReport &report) {
    constexpr double kCharWidth = 7.0;  // pixels of a 13-pixel font's average letter
    QString out;
    for (size_t p = 0; p < report.pages.size(); ++p) {
        // A form feed goes between pages, not after the last one.
        if (p > 0) out += u'\f';
        const PreparedPage &page = report.pages[p];
        // The leftmost non-blank text sets column 0. The search starts from the page width, so a
        // page without texts leaves it there.
        double left = page.sizePx().width();
        for (const PageItem &i : page.items)
            if (i.type == PageItem::Type::Text && !i.text.trimmed().isEmpty())
                left = std::min(left, i.rect.left());
        for (const auto &row : textRows(page)) {
            // A row may be several lines high when a text wraps.
            int height = 1;
            for (const PageItem *t : row)
                height = std::max(height, static_cast<int>(t->lines.size()));
            // A row gets as many output lines as its tallest text has placed lines. Line k of each
            // text goes into output line k.
            QStringList lines(height);
            for (const PageItem *t : row) {
                for (int k = 0; k < t->lines.size(); ++k) {
                    const QString text = t->lines[k].text;
                    QString &line = lines[k];
                    int col;
                    const int len = static_cast<int>(text.size());
                    // Columns count kCharWidth pixels from the left margin. A right-aligned text
                    // ends at its box's right edge: 140 px from the margin is column 20, so 5
                    // letters start at column 15. A centred text puts its middle at the box
                    // centre.
                    if (t->hAlign == HAlign::Right)
                        col = static_cast<int>(std::lround((t->rect.right() - left) / kCharWidth)) -
                              len;
                    else if (t->hAlign == HAlign::Center)
                        col = static_cast<int>(
                                  std::lround((t->rect.center().x() - left) / kCharWidth)) -
                              len / 2;
                    else
                        col = static_cast<int>(std::lround((t->rect.left() - left) / kCharWidth));
                    // A text that would collide with earlier text on the same line is moved one
                    // blank past it. With "Ad" already there, a text asking for column 1 starts at
                    // column 3.
                    col = std::max(col, 0);
                    if (!line.isEmpty() && col <= line.size())
                        col = static_cast<int>(line.size()) + 1;
                    if (line.size() < col) line += QString(col - line.size(), u' ');
                    line += text;
                }
            }
            for (const QString &l : lines) {
                out += l;
                out += u'\n';
            }
        }
    }
    return out.toUtf8();
}

// QSaveFile writes to a temporary file and replaces the target only on commit. A failed open, a
// short write or a failed commit leaves the old file unchanged. The message is stored only when
// error is not null.
bool writeFileAtomically(const QString &path, const QByteArray &data, QString *error) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.commit()) {
        if (error)
            *error = QStringLiteral("Dosya yazılamıyor: %1 (%2)..!")
                         .arg(QDir::toNativeSeparators(path), f.errorString());
        return false;
    }
    return true;
}

}  // namespace reports
