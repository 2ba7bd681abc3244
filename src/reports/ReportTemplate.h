#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>
#include <memory>
#include <vector>

#include "reports/XmlNode.h"

namespace reports {

// Template coordinates are screen pixels at 96 per inch, as the banded layout files write them;
// paper sizes and margins are millimetres.
constexpr double kPxPerMm = 96.0 / 25.4;

struct FontSpec {
    QString family = QStringLiteral("Arial");
    int pixelSize = 13;  // character height in pixels
    bool bold = false, italic = false, underline = false, strikeOut = false;
    QColor color = Qt::black;
};

enum class HAlign { Left, Center, Right, Justify };
enum class VAlign { Top, Center, Bottom };
enum class StretchMode { None, ActualHeight, MaxHeight };

struct FrameSpec {
    enum Side { Left = 1, Right = 2, Top = 4, Bottom = 8, All = 15 };
    int sides = 0;
    double width = 1;
    QColor color = Qt::black;
};

struct DisplayFormat {
    enum class Kind { Text, Numeric, DateTime, Boolean };
    Kind kind = Kind::Text;
    QString format;  // "%2.2n", "#,##0.00", "dd.mm.yyyy", "Evet,Hayır" …
};

enum class ObjectKind { Text, Line, Shape, Picture };

struct ReportObject {
    ObjectKind kind = ObjectKind::Text;
    QString name;
    // Left from the page's left margin, top from the band's top.
    QRectF rect;
    bool visible = true;

    // Text objects.
    QString text;
    FontSpec font;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wordWrap = true;
    StretchMode stretch = StretchMode::None;
    FrameSpec frame;
    QColor fill;  // invalid: transparent
    DisplayFormat format;
    bool hideZeros = false;
    bool allowExpressions = true;
    double gapX = 2, gapY = 1, lineSpacing = 2;

    // Lines and shapes use frame.width and frame.color for their pen.
    bool diagonal = false;
    bool ellipse = false;

    // Pictures.
    QString fileLink;
    QImage image;
    bool keepAspect = true;
    bool center = false;

    XmlNode *node = nullptr;
};

enum class BandKind {
    ReportTitle,
    ReportSummary,
    PageHeader,
    PageFooter,
    ColumnHeader,
    ColumnFooter,
    Header,
    Footer,
    MasterData,
    DetailData,
    SubdetailData,
    GroupHeader,
    GroupFooter,
    Child
};

struct Band {
    BandKind kind = BandKind::MasterData;
    QString name;
    double top = 0;  // position in the design, which orders the bands
    double height = 20;
    QString dataSetName;  // data bands: the report data name they repeat over
    int rowCount = 1;     // data bands without a data set: times printed
    QString condition;    // group headers: expression whose change starts a group
    bool stretched = false;
    bool startNewPage = false;
    bool reprintOnNewPage = false;
    bool printOnFirstPage = true;
    bool printOnLastPage = true;
    bool keepTogether = false;
    bool visible = true;
    int columns = 1;  // data bands printed side by side (labels)
    double columnWidth = 0, columnGap = 0;
    QString childName;  // band printed right after this one
    std::vector<std::unique_ptr<ReportObject>> objects;
    XmlNode *node = nullptr;

    bool isData() const {
        return kind == BandKind::MasterData || kind == BandKind::DetailData ||
               kind == BandKind::SubdetailData;
    }
};

struct ReportPage {
    QString name;
    double paperWidth = 210, paperHeight = 297;  // millimetres, as the paper stands
    int paperSize = 9;                           // 9: A4
    bool landscape = false;
    double leftMargin = 10, rightMargin = 10, topMargin = 10, bottomMargin = 10;
    std::vector<std::unique_ptr<Band>> bands;
    XmlNode *node = nullptr;

    QSizeF sizePx() const { return {paperWidth * kPxPerMm, paperHeight * kPxPerMm}; }
    QRectF printablePx() const;
};

struct ReportVariable {
    QString name;
    QString value;  // an expression: 'text', a number, or another expression
};

// A report template: its pages with their bands and objects, and its variables. Read from a
// file with TemplateReader; the designer edits it and saves it with save().
class ReportTemplate {
public:
    ReportTemplate();
    ~ReportTemplate();
    ReportTemplate(ReportTemplate &&) noexcept;
    ReportTemplate &operator=(ReportTemplate &&) noexcept;

    // A new template as the designer starts it: one A4 page, 10 mm margins, no bands.
    static ReportTemplate blank();

    bool isEmpty() const { return pages.empty(); }
    const ReportVariable *variable(const QString &name) const;
    Band *findBand(const QString &name) const;
    QStringList dataSetNames() const;

    // Designer operations; new items get a free name and an element of their own.
    Band *addBand(ReportPage &page, BandKind kind);
    ReportObject *addObject(Band &band, ObjectKind kind);
    void removeBand(ReportPage &page, Band *band);
    void removeObject(Band &band, ReportObject *object);

    // Writes the model's values into the element tree (elements it does not know stay).
    void syncToXml();
    QByteArray toXml();
    // Saves into a file: written whole beside it first, then put in its place. Returns false
    // with a Turkish message on failure; the old file is then untouched.
    bool save(const QString &path, QString *error);

    QString filePath;  // where it was read from (pictures are found beside it)
    std::vector<std::unique_ptr<ReportPage>> pages;
    QVector<ReportVariable> variables;
    std::unique_ptr<XmlNode> document;

private:
    QString freeName(const QString &base) const;
    bool nameTaken(const QString &name) const;
};

QString bandElementName(BandKind kind);
QString bandKindCaption(BandKind kind);  // Turkish caption the designer shows

}  // namespace reports
