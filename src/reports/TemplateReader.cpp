/*
 * Reads a banded report template from XML into the ReportTemplate model. readTemplateFile reads
 * the file and hands its bytes and folder to readTemplate, which parses the element tree, checks
 * the root and walks its pages and variables. readPage, readBand and readObject each turn one
 * element into a model item, skip children they do not know, and keep a pointer back to their
 * element so the model can later be written into it. The attribute helpers return a fallback for
 * absent or unreadable values, and the colour and number text functions convert between template
 * notation and model values.
 */
#include "reports/TemplateReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <cmath>

namespace reports {

namespace {

// Positions and sizes beyond this are nonsense in a template; they are clamped so that a
// damaged value cannot make the layout run away.
constexpr double kMaxCoordinate = 100000;

// Returns fallback when the attribute is absent, not a number, infinite or NaN; otherwise the
// value is clamped, so "2e9" reads as 100000.
double num(const XmlNode &n, const QString &name, double fallback) {
    if (!n.has(name)) return fallback;
    bool ok = false;
    const double v = n.attr(name).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v)) return fallback;
    return qBound(-kMaxCoordinate, v, kMaxCoordinate);
}

// Rounds the value num gives half away from zero: "2.5" reads as 3 and "-2.5" as -3.
int integer(const XmlNode &n, const QString &name, int fallback) {
    return static_cast<int>(std::lround(num(n, name, fallback)));
}

// Accepts true or false in any case, and 1 or 0; any other text, such as "yes", gives the
// fallback, as does an absent attribute.
bool boolean(const XmlNode &n, const QString &name, bool fallback) {
    if (!n.has(name)) return fallback;
    const QString v = n.attr(name).trimmed();
    if (v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || v == u"1") return true;
    if (v.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || v == u"0") return false;
    return fallback;
}

// Built once on first call; the keys are lowercase, so parseColor lowercases its text before the
// lookup.
const QHash<QString, QColor> &namedColors() {
    static const QHash<QString, QColor> colors = {
        {QStringLiteral("clblack"), QColor(0, 0, 0)},
        {QStringLiteral("clmaroon"), QColor(128, 0, 0)},
        {QStringLiteral("clgreen"), QColor(0, 128, 0)},
        {QStringLiteral("clolive"), QColor(128, 128, 0)},
        {QStringLiteral("clnavy"), QColor(0, 0, 128)},
        {QStringLiteral("clpurple"), QColor(128, 0, 128)},
        {QStringLiteral("clteal"), QColor(0, 128, 128)},
        {QStringLiteral("clgray"), QColor(128, 128, 128)},
        {QStringLiteral("clsilver"), QColor(192, 192, 192)},
        {QStringLiteral("clred"), QColor(255, 0, 0)},
        {QStringLiteral("cllime"), QColor(0, 255, 0)},
        {QStringLiteral("clyellow"), QColor(255, 255, 0)},
        {QStringLiteral("clblue"), QColor(0, 0, 255)},
        {QStringLiteral("clfuchsia"), QColor(255, 0, 255)},
        {QStringLiteral("claqua"), QColor(0, 255, 255)},
        {QStringLiteral("clwhite"), QColor(255, 255, 255)},
        {QStringLiteral("clbtnface"), QColor(240, 240, 240)},
        {QStringLiteral("clwindow"), QColor(255, 255, 255)},
        {QStringLiteral("clwindowtext"), QColor(0, 0, 0)},
        {QStringLiteral("clcream"), QColor(255, 251, 240)},
        {QStringLiteral("clmoneygreen"), QColor(192, 220, 192)},
        {QStringLiteral("clskyblue"), QColor(166, 202, 240)},
    };
    return colors;
}

FontSpec readFont(const XmlNode &n) {
    FontSpec f;
    // A name that is blank after trimming falls back to Arial just as an absent one does.
    f.family = n.attr(QStringLiteral("Font.Name"), f.family).trimmed();
    if (f.family.isEmpty()) f.family = QStringLiteral("Arial");
    // Font.Height wins over Font.Size. Height is a signed pixel height, so "-13" gives 13; Size is
    // in points converted at 96/72, so 10 gives 13.33, rounded to 13. With neither, the default 13
    // stays.
    if (n.has(QStringLiteral("Font.Height"))) {
        f.pixelSize = std::abs(integer(n, QStringLiteral("Font.Height"), -13));
    } else if (n.has(QStringLiteral("Font.Size"))) {
        f.pixelSize =
            static_cast<int>(std::lround(num(n, QStringLiteral("Font.Size"), 10) * 96 / 72));
    }
    // Clamped so that a damaged value cannot ask for a zero-sized or huge font.
    f.pixelSize = qBound(1, f.pixelSize, 500);
    f.color = parseColor(n.attr(QStringLiteral("Font.Color")), Qt::black);
    // parseColor gives an invalid colour for clNone, and text is then drawn black rather than with
    // no colour.
    if (!f.color.isValid()) f.color = Qt::black;
    const QString style = n.attr(QStringLiteral("Font.Style")).trimmed();
    bool isNumber = false;
    const int bits = style.toInt(&isNumber);
    // A numeric style is a bit set, so 5 is bold and underline; otherwise the style is a list of
    // names such as "fsBold,fsItalic", matched by substring in any case.
    if (isNumber) {
        f.bold = bits & 1;
        f.italic = bits & 2;
        f.underline = bits & 4;
        f.strikeOut = bits & 8;
    } else {
        f.bold = style.contains(QLatin1String("fsBold"), Qt::CaseInsensitive);
        f.italic = style.contains(QLatin1String("fsItalic"), Qt::CaseInsensitive);
        f.underline = style.contains(QLatin1String("fsUnderline"), Qt::CaseInsensitive);
        f.strikeOut = style.contains(QLatin1String("fsStrikeOut"), Qt::CaseInsensitive);
    }
    return f;
}

int frameSides(const QString &text) {
    bool isNumber = false;
    const int bits = text.trimmed().toInt(&isNumber);
    // A numeric value keeps its four low bits, so "31" gives 15; a list such as "ftLeft,ftTop"
    // gives 1 | 4 = 5, and empty text gives 0, no sides.
    if (isNumber) return bits & FrameSpec::All;
    int sides = 0;
    if (text.contains(QLatin1String("ftLeft"), Qt::CaseInsensitive)) sides |= FrameSpec::Left;
    if (text.contains(QLatin1String("ftRight"), Qt::CaseInsensitive)) sides |= FrameSpec::Right;
    if (text.contains(QLatin1String("ftTop"), Qt::CaseInsensitive)) sides |= FrameSpec::Top;
    if (text.contains(QLatin1String("ftBottom"), Qt::CaseInsensitive)) sides |= FrameSpec::Bottom;
    return sides;
}

void readFrame(const XmlNode &n, FrameSpec &frame) {
    frame.sides = frameSides(n.attr(QStringLiteral("Frame.Typ")));
    // Width is clamped to 0..50, and a bad colour or clNone falls back to black, so the frame
    // colour is always valid.
    frame.width = qBound(0.0, num(n, QStringLiteral("Frame.Width"), 1), 50.0);
    frame.color = parseColor(n.attr(QStringLiteral("Frame.Color")), Qt::black);
    if (!frame.color.isValid()) frame.color = Qt::black;
}

QColor readFill(const XmlNode &n) {
    // Fill.BackColor wins over Color whenever it is present, even empty or clNone; an invalid
    // colour means no fill.
    if (n.has(QStringLiteral("Fill.BackColor")))
        return parseColor(n.attr(QStringLiteral("Fill.BackColor")), QColor());
    return parseColor(n.attr(QStringLiteral("Color")), QColor());
}

std::unique_ptr<ReportObject> readObject(XmlNode &n, const QString &folder) {
    const QString tag = n.tag();
    auto o = std::make_unique<ReportObject>();
    if (tag.compare(QLatin1String("TfrxMemoView"), Qt::CaseInsensitive) == 0 ||
        tag.compare(QLatin1String("TfrxSysMemoView"), Qt::CaseInsensitive) == 0) {
        o->kind = ObjectKind::Text;
    } else if (tag.compare(QLatin1String("TfrxLineView"), Qt::CaseInsensitive) == 0) {
        o->kind = ObjectKind::Line;
    } else if (tag.compare(QLatin1String("TfrxShapeView"), Qt::CaseInsensitive) == 0) {
        o->kind = ObjectKind::Shape;
    } else if (tag.compare(QLatin1String("TfrxPictureView"), Qt::CaseInsensitive) == 0) {
        o->kind = ObjectKind::Picture;
    } else {
        // Unknown elements give a null pointer, which readBand skips, so they stay only in the
        // element tree.
        return {};
    }
    // The element pointer lets the model's values be written back into the same element later.
    o->node = &n;
    o->name = n.attr(QStringLiteral("Name"));
    o->rect = QRectF(num(n, QStringLiteral("Left"), 0), num(n, QStringLiteral("Top"), 0),
                     num(n, QStringLiteral("Width"), 0), num(n, QStringLiteral("Height"), 0));
    // Lines keep a negative width or height as read; every other kind is clamped to zero in both.
    if (o->kind != ObjectKind::Line) {
        o->rect.setWidth(std::max(0.0, o->rect.width()));
        o->rect.setHeight(std::max(0.0, o->rect.height()));
    }
    o->visible = boolean(n, QStringLiteral("Visible"), true);
    readFrame(n, o->frame);
    o->fill = readFill(n);

    switch (o->kind) {
        case ObjectKind::Text: {
            o->text = n.attr(QStringLiteral("Text"));
            // CRLF pairs are turned into one newline before lone carriage returns are, so "\r\n"
            // does not become two lines.
            o->text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
            o->text.replace(u'\r', u'\n');
            const QString ds = n.attr(QStringLiteral("DataSetName"));
            const QString field = n.attr(QStringLiteral("DataField"));
            // A memo bound to a field with no text of its own gets an expression for it:
            // DataSetName Mukellef and DataField UNVAN give [Mukellef."UNVAN"].
            if (o->text.isEmpty() && !ds.isEmpty() && !field.isEmpty())
                o->text = QStringLiteral("[%1.\"%2\"]").arg(ds, field);
            o->font = readFont(n);
            const QString h = n.attr(QStringLiteral("HAlign"));
            // Any value other than the three listed, or none, gives left; haBlock maps to
            // justified text.
            o->hAlign =
                h.compare(QLatin1String("haRight"), Qt::CaseInsensitive) == 0    ? HAlign::Right
                : h.compare(QLatin1String("haCenter"), Qt::CaseInsensitive) == 0 ? HAlign::Center
                : h.compare(QLatin1String("haBlock"), Qt::CaseInsensitive) == 0  ? HAlign::Justify
                                                                                 : HAlign::Left;
            const QString v = n.attr(QStringLiteral("VAlign"));
            o->vAlign =
                v.compare(QLatin1String("vaCenter"), Qt::CaseInsensitive) == 0   ? VAlign::Center
                : v.compare(QLatin1String("vaBottom"), Qt::CaseInsensitive) == 0 ? VAlign::Bottom
                                                                                 : VAlign::Top;
            o->wordWrap = boolean(n, QStringLiteral("WordWrap"), true);
            const QString s = n.attr(QStringLiteral("StretchMode"));
            o->stretch = s.compare(QLatin1String("smActualHeight"), Qt::CaseInsensitive) == 0
                             ? StretchMode::ActualHeight
                         : s.compare(QLatin1String("smMaxHeight"), Qt::CaseInsensitive) == 0
                             ? StretchMode::MaxHeight
                             : StretchMode::None;
            const QString kind = n.attr(QStringLiteral("DisplayFormat.Kind"));
            o->format.format = n.attr(QStringLiteral("DisplayFormat.FormatStr"));
            // A format string with no Kind at all is taken as numeric; an unknown Kind keeps Text.
            if (kind.compare(QLatin1String("fkNumeric"), Qt::CaseInsensitive) == 0)
                o->format.kind = DisplayFormat::Kind::Numeric;
            else if (kind.compare(QLatin1String("fkDateTime"), Qt::CaseInsensitive) == 0)
                o->format.kind = DisplayFormat::Kind::DateTime;
            else if (kind.compare(QLatin1String("fkBoolean"), Qt::CaseInsensitive) == 0)
                o->format.kind = DisplayFormat::Kind::Boolean;
            else if (!o->format.format.isEmpty() && kind.isEmpty())
                o->format.kind = DisplayFormat::Kind::Numeric;
            o->hideZeros = boolean(n, QStringLiteral("HideZeros"), false);
            o->allowExpressions = boolean(n, QStringLiteral("AllowExpressions"), true);
            // Gaps and line spacing are clamped; only line spacing may go negative, down to -50.
            o->gapX = qBound(0.0, num(n, QStringLiteral("GapX"), 2), 100.0);
            o->gapY = qBound(0.0, num(n, QStringLiteral("GapY"), 1), 100.0);
            o->lineSpacing = qBound(-50.0, num(n, QStringLiteral("LineSpacing"), 2), 100.0);
            break;
        }
        case ObjectKind::Line:
            o->diagonal = boolean(n, QStringLiteral("Diagonal"), false);
            break;
        case ObjectKind::Shape:
            o->ellipse = n.attr(QStringLiteral("Shape"))
                             .compare(QLatin1String("skEllipse"), Qt::CaseInsensitive) == 0;
            // A shape without a Frame.Typ attribute is outlined on all four sides; an explicit
            // value, even 0, is kept.
            if (!n.has(QStringLiteral("Frame.Typ"))) o->frame.sides = FrameSpec::All;
            break;
        case ObjectKind::Picture: {
            o->fileLink = n.attr(QStringLiteral("FileLink"));
            o->keepAspect = boolean(n, QStringLiteral("KeepAspectRatio"), true);
            o->center = boolean(n, QStringLiteral("Center"), false);
            // Backslashes become slashes and a relative link is resolved against the template's
            // folder; if loading fails the image stays null and only the link is kept.
            if (!o->fileLink.isEmpty()) {
                QString file = o->fileLink;
                file.replace(u'\\', u'/');
                if (QFileInfo(file).isRelative() && !folder.isEmpty())
                    file = QDir(folder).filePath(file);
                o->image.load(file);
            }
            break;
        }
    }
    return o;
}

struct BandTag {
    const char *tag;
    BandKind kind;
};
const BandTag kBandTags[] = {
    {"TfrxReportTitle", BandKind::ReportTitle},
    {"TfrxReportSummary", BandKind::ReportSummary},
    {"TfrxPageHeader", BandKind::PageHeader},
    {"TfrxPageFooter", BandKind::PageFooter},
    {"TfrxColumnHeader", BandKind::ColumnHeader},
    {"TfrxColumnFooter", BandKind::ColumnFooter},
    {"TfrxHeader", BandKind::Header},
    {"TfrxFooter", BandKind::Footer},
    {"TfrxMasterData", BandKind::MasterData},
    {"TfrxDetailData", BandKind::DetailData},
    {"TfrxSubdetailData", BandKind::SubdetailData},
    {"TfrxGroupHeader", BandKind::GroupHeader},
    {"TfrxGroupFooter", BandKind::GroupFooter},
    {"TfrxChild", BandKind::Child},
};

std::unique_ptr<Band> readBand(XmlNode &n, const QString &folder) {
    const BandTag *found = nullptr;
    // Tags match in any case; an element whose tag is not in the table is not a band and is
    // skipped by readPage.
    for (const BandTag &t : kBandTags)
        if (n.tag().compare(QLatin1String(t.tag), Qt::CaseInsensitive) == 0) found = &t;
    if (!found) return {};
    auto b = std::make_unique<Band>();
    b->kind = found->kind;
    b->node = &n;
    b->name = n.attr(QStringLiteral("Name"));
    b->top = num(n, QStringLiteral("Top"), 0);
    b->height = qBound(0.0, num(n, QStringLiteral("Height"), 20), 10000.0);
    b->dataSetName = n.attr(QStringLiteral("DataSetName")).trimmed();
    // DataSet is read only when DataSetName is absent or blank.
    if (b->dataSetName.isEmpty()) b->dataSetName = n.attr(QStringLiteral("DataSet")).trimmed();
    // A row count of 0 is allowed; negative and oversized values are clamped to 0..100000.
    b->rowCount = qBound(0, integer(n, QStringLiteral("RowCount"), 1), 100000);
    b->condition = n.attr(QStringLiteral("Condition"));
    b->stretched = boolean(n, QStringLiteral("Stretched"), false);
    b->startNewPage = boolean(n, QStringLiteral("StartNewPage"), false);
    b->reprintOnNewPage = boolean(n, QStringLiteral("ReprintOnNewPage"), false);
    b->printOnFirstPage = boolean(n, QStringLiteral("PrintOnFirstPage"), true);
    b->printOnLastPage = boolean(n, QStringLiteral("PrintOnLastPage"), true);
    b->keepTogether = boolean(n, QStringLiteral("KeepTogether"), false);
    b->visible = boolean(n, QStringLiteral("Visible"), true);
    b->columns = qBound(1, integer(n, QStringLiteral("Columns"), 1), 50);
    b->columnWidth = qBound(0.0, num(n, QStringLiteral("ColumnWidth"), 0), 10000.0);
    b->columnGap = qBound(0.0, num(n, QStringLiteral("ColumnGap"), 0), 10000.0);
    b->childName = n.attr(QStringLiteral("Child"));
    // Children that are not objects are dropped from the model but remain in the element tree.
    for (const auto &c : n.children()) {
        if (auto o = readObject(*c, folder)) b->objects.push_back(std::move(o));
    }
    return b;
}

std::unique_ptr<ReportPage> readPage(XmlNode &n, const QString &folder) {
    auto p = std::make_unique<ReportPage>();
    p->node = &n;
    p->name = n.attr(QStringLiteral("Name"));
    // The paper size code is kept as read; width and height are clamped to 10..2000 mm before the
    // margins, which depend on them.
    p->paperSize = integer(n, QStringLiteral("PaperSize"), 9);
    p->paperWidth = qBound(10.0, num(n, QStringLiteral("PaperWidth"), 210), 2000.0);
    p->paperHeight = qBound(10.0, num(n, QStringLiteral("PaperHeight"), 297), 2000.0);
    p->landscape = n.attr(QStringLiteral("Orientation"))
                       .compare(QLatin1String("poLandscape"), Qt::CaseInsensitive) == 0;
    // Each margin is limited to a third of its paper side: on 210 mm paper the left margin is at
    // most 70 mm, so the two side margins leave at least 70 mm.
    p->leftMargin = qBound(0.0, num(n, QStringLiteral("LeftMargin"), 10), p->paperWidth / 3);
    p->rightMargin = qBound(0.0, num(n, QStringLiteral("RightMargin"), 10), p->paperWidth / 3);
    p->topMargin = qBound(0.0, num(n, QStringLiteral("TopMargin"), 10), p->paperHeight / 3);
    p->bottomMargin = qBound(0.0, num(n, QStringLiteral("BottomMargin"), 10), p->paperHeight / 3);
    for (const auto &c : n.children()) {
        if (auto b = readBand(*c, folder)) p->bands.push_back(std::move(b));
    }
    return p;
}

}  // namespace

// The checks run in order: empty text gives the fallback, clNone an invalid colour, then the named
// table, #-notation through QColor, and last a decimal or $-hex integer.
QColor parseColor(const QString &text, const QColor &fallback) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return fallback;
    if (t.compare(QLatin1String("clNone"), Qt::CaseInsensitive) == 0) return QColor();
    const auto it = namedColors().constFind(t.toLower());
    if (it != namedColors().constEnd()) return *it;
    if (t.startsWith(u'#')) {
        const QColor c(t);
        return c.isValid() ? c : fallback;
    }
    bool ok = false;
    // Integers hold red in the low byte and blue in the high one: $0000FF and decimal 255 are red
    // 255, $FF0000 is blue 255; negative values give the fallback.
    qlonglong v = t.startsWith(u'$') ? t.mid(1).toLongLong(&ok, 16) : t.toLongLong(&ok);
    if (!ok || v < 0) return fallback;
    if (v > 0xFFFFFF) return fallback;  // system colours of the original platform
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

QString colorText(const QColor &c) {
    // The inverse of parseColor's integer form: red 255, green 0, blue 0 gives "255"; an invalid
    // colour is written clNone, and alpha is not written.
    if (!c.isValid()) return QStringLiteral("clNone");
    return QString::number(c.red() | (c.green() << 8) | (c.blue() << 16));
}

QString numberText(double v) {
    // Values within 1e-9 of a whole number are written without a point, so 3.0000000001 gives "3";
    // others get six decimals with trailing zeros removed, so 2.5 gives "2.5" and 0.1234567 gives
    // "0.123457".
    if (std::abs(v - std::round(v)) < 1e-9)
        return QString::number(static_cast<qint64>(std::round(v)));
    QString s = QString::number(v, 'f', 6);
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.')) s.chop(1);
    return s;
}

TemplateReadResult readTemplate(const QByteArray &data, const QString &folder) {
    TemplateReadResult r;
    QString error;
    // A parse failure or a root other than TfrxReport returns an empty report with a Turkish
    // message and no document.
    std::unique_ptr<XmlNode> doc = XmlNode::parse(data, &error);
    if (!doc) {
        r.error = QStringLiteral("Rapor şablonu okunamadı (%1)..!").arg(error);
        return r;
    }
    if (doc->tag().compare(QLatin1String("TfrxReport"), Qt::CaseInsensitive) != 0) {
        r.error = QStringLiteral("Dosya bir rapor şablonu değil (kök öğe: %1)..!").arg(doc->tag());
        return r;
    }
    // Pages and Variables may come in any order; other children are ignored here but remain in the
    // document.
    for (const auto &c : doc->children()) {
        if (c->tag().compare(QLatin1String("TfrxReportPage"), Qt::CaseInsensitive) == 0) {
            // readPage never returns null, so every page element becomes a page, even one without
            // bands.
            r.report.pages.push_back(readPage(*c, folder));
        } else if (c->tag().compare(QLatin1String("Variables"), Qt::CaseInsensitive) == 0) {
            for (const auto &item : c->children()) {
                const QString name = item->attr(QStringLiteral("Name")).trimmed();
                // Names starting with a blank are categories, not variables.
                if (name.isEmpty() || item->attr(QStringLiteral("Name")).startsWith(u' ')) continue;
                // The name is trimmed, but the value is kept as written, since it is the
                // expression text.
                r.report.variables.append({name, item->attr(QStringLiteral("Value"))});
            }
        }
    }
    // The tree is moved in only after the pages are read; moving the unique_ptr does not move the
    // nodes, so the node pointers kept in pages, bands and objects stay valid.
    r.report.document = std::move(doc);
    return r;
}

TemplateReadResult readTemplateFile(const QString &path) {
    QFile f(path);
    // A file that does not exist is not an error here: missing is set, error stays empty and the
    // path is kept.
    if (!f.exists()) {
        TemplateReadResult r;
        r.missing = true;
        r.report.filePath = path;
        return r;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        TemplateReadResult r;
        r.error = QStringLiteral("Rapor şablonu açılamadı: %1 (%2)..!")
                      .arg(QDir::toNativeSeparators(path), f.errorString());
        return r;
    }
    // The folder passed is the file's absolute directory, against which relative picture links are
    // resolved; a read error gets the path appended on its own line.
    TemplateReadResult r = readTemplate(f.readAll(), QFileInfo(path).absolutePath());
    if (!r.ok()) r.error = QStringLiteral("%1\n%2").arg(r.error, QDir::toNativeSeparators(path));
    r.report.filePath = path;
    return r;
}

}  // namespace reports
