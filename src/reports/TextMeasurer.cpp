/*
 * Measures and wraps report text with Qt font metrics. Fonts are built kFontScale times larger and
 * every result is divided back, so sizes come out in the layout's pixels. TextMeasurer keeps one
 * QFontMetricsF per distinct FontSpec in cache_, and a one-entry shortcut covers repeated calls
 * with the same font. wrap builds on width.
 */
#include "reports/TextMeasurer.h"

namespace reports {

QFont masterFont(const FontSpec &spec) {
    QFont f(spec.family);
    f.setPixelSize(spec.pixelSize * kFontScale);
    f.setBold(spec.bold);
    f.setItalic(spec.italic);
    f.setUnderline(spec.underline);
    f.setStrikeOut(spec.strikeOut);
    // Hinting is turned off and kerning turned on, so measured widths follow the outlines and not
    // the screen grid.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
    return f;
}

namespace {
QString rtrim(QString s) {
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
    return s;
}
bool sameFont(const FontSpec &a, const FontSpec &b) {
    return a.pixelSize == b.pixelSize && a.bold == b.bold && a.italic == b.italic &&
           a.underline == b.underline && a.strikeOut == b.strikeOut && a.family == b.family;
}
}  // namespace

const QFontMetricsF &TextMeasurer::metrics(const FontSpec &font) {
    // Back-to-back requests for the same font skip building the key and the hash lookup. The
    // pointer stays valid because the cached metrics live behind shared_ptr and keep their address
    // when the hash grows.
    if (last_ && sameFont(font, lastSpec_)) return *last_;
    const QString key = QStringLiteral("%1|%2|%3%4%5%6")
                            .arg(font.family)
                            .arg(font.pixelSize)
                            .arg(int(font.bold))
                            .arg(int(font.italic))
                            .arg(int(font.underline))
                            .arg(int(font.strikeOut));
    auto it = cache_.find(key);
    if (it == cache_.end())
        it = cache_.insert(key, std::make_shared<QFontMetricsF>(masterFont(font)));
    last_ = it->get();
    lastSpec_ = font;
    return *last_;
}

double TextMeasurer::width(const FontSpec &font, const QString &text) {
    return metrics(font).horizontalAdvance(text) / kFontScale;
}

double TextMeasurer::ascent(const FontSpec &font) {
    return metrics(font).ascent() / kFontScale;
}

double TextMeasurer::height(const FontSpec &font) {
    const QFontMetricsF &m = metrics(font);
    return (m.ascent() + m.descent()) / kFontScale;
}

QStringList TextMeasurer::wrap(const FontSpec &font, const QString &text, double width) {
    QStringList out;
    const QStringList paragraphs = text.split(u'\n');
    for (const QString &para : paragraphs) {
        // An empty paragraph or one that fits is kept whole, so blank lines from the source
        // survive.
        if (para.isEmpty() || this->width(font, para) <= width) {
            out << para;
            continue;
        }
        QString line;
        int i = 0;
        const int n = para.size();
        while (i < n) {
            // The next word with the blanks before it.
            int j = i;
            while (j < n && para[j].isSpace())
                ++j;
            while (j < n && !para[j].isSpace())
                ++j;
            const QString token = para.mid(i, j - i);
            i = j;
            const QString candidate = line + token;
            // Words are added while the line still fits. Each token carries the blanks before it,
            // so spacing inside a line is kept.
            if (this->width(font, candidate) <= width) {
                line = candidate;
                continue;
            }
            if (!line.trimmed().isEmpty()) {
                out << rtrim(line);
                line.clear();
            }
            // A word that starts a fresh line loses its leading blanks.
            QString word = line.isEmpty() ? token.trimmed() : token;
            line.clear();
            // A word wider than the line is broken between letters.
            while (!word.isEmpty() && this->width(font, word) > width) {
                // At least one letter is taken for each piece, so a letter wider than the line
                // still moves forward instead of looping. The rest of the word starts the next
                // line.
                int k = 1;
                while (k < word.size() && this->width(font, word.left(k + 1)) <= width)
                    ++k;
                out << word.left(k);
                word = word.mid(k);
            }
            line = word;
        }
        // The last partial line is emitted, and an empty line is emitted when nothing has been
        // output yet.
        if (!line.isEmpty() || out.isEmpty()) out << rtrim(line);
    }
    return out;
}

}  // namespace reports
