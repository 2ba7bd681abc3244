/*
 * Keeps a report template's pages, bands, objects and variables in memory and writes them back
 * onto the XML tree they came from. Each page, band and object points at its own XmlNode, and
 * adding or removing an item changes both its owner's list and the tree. syncToXml copies the
 * current fields onto those nodes, building the tree first if there is none, and toXml then
 * serializes it. Optional attributes are written only when the node already has them or the value
 * differs from its default, so a file keeps its original shape.
 */
#include "reports/ReportTemplate.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "reports/TemplateReader.h"

namespace reports {

namespace {

// Writes the attribute when the node already carries it, so an existing value is updated even when
// it returns to the default, or when the value differs from the fallback; otherwise the attribute
// stays absent, e.g. Visible true on a node without Visible writes nothing.
void put(XmlNode &n, const QString &name, const QString &value, const QString &fallback) {
    if (n.has(name) || value != fallback) n.setAttr(name, value);
}
// Numbers are compared as their text from numberText, so two doubles that print the same count as
// equal to the default.
void putNum(XmlNode &n, const QString &name, double value, double fallback) {
    put(n, name, numberText(value), numberText(fallback));
}
// Booleans are stored as the words True and False, and the default is compared in that same form.
void putBool(XmlNode &n, const QString &name, bool value, bool fallback) {
    put(n, name, value ? QStringLiteral("True") : QStringLiteral("False"),
        fallback ? QStringLiteral("True") : QStringLiteral("False"));
}

// Justify is stored as haBlock; Left and any value not listed fall through to haLeft.
QString hAlignText(HAlign a) {
    switch (a) {
        case HAlign::Center:
            return QStringLiteral("haCenter");
        case HAlign::Right:
            return QStringLiteral("haRight");
        case HAlign::Justify:
            return QStringLiteral("haBlock");
        case HAlign::Left:
            break;
    }
    return QStringLiteral("haLeft");
}

QString vAlignText(VAlign a) {
    switch (a) {
        case VAlign::Center:
            return QStringLiteral("vaCenter");
        case VAlign::Bottom:
            return QStringLiteral("vaBottom");
        case VAlign::Top:
            break;
    }
    return QStringLiteral("vaTop");
}

// Element names used both when a new object is added and when syncToXml builds a tree from
// scratch; Text and any unlisted kind become a memo element.
QString objectElementName(ObjectKind k) {
    switch (k) {
        case ObjectKind::Line:
            return QStringLiteral("TfrxLineView");
        case ObjectKind::Shape:
            return QStringLiteral("TfrxShapeView");
        case ObjectKind::Picture:
            return QStringLiteral("TfrxPictureView");
        case ObjectKind::Text:
            break;
    }
    return QStringLiteral("TfrxMemoView");
}

QString objectBaseName(ObjectKind k) {
    switch (k) {
        case ObjectKind::Line:
            return QStringLiteral("Line");
        case ObjectKind::Shape:
            return QStringLiteral("Shape");
        case ObjectKind::Picture:
            return QStringLiteral("Picture");
        case ObjectKind::Text:
            break;
    }
    return QStringLiteral("Memo");
}

// Strips the four-letter element prefix, e.g. TfrxMasterData gives MasterData, which freeName
// turns into MasterData1; an unknown kind gives an empty base.
QString bandBaseName(BandKind k) {
    QString s = bandElementName(k);
    return s.mid(4);  // without "Tfrx"
}

// Needs o.node to be set, which addObject, the reader or syncToXml provide; name and geometry are
// always written, the rest only through put.
void syncObject(ReportObject &o) {
    XmlNode &n = *o.node;
    n.setAttr(QStringLiteral("Name"), o.name);
    n.setAttr(QStringLiteral("Left"), numberText(o.rect.left()));
    n.setAttr(QStringLiteral("Top"), numberText(o.rect.top()));
    n.setAttr(QStringLiteral("Width"), numberText(o.rect.width()));
    n.setAttr(QStringLiteral("Height"), numberText(o.rect.height()));
    putBool(n, QStringLiteral("Visible"), o.visible, true);
    // Shapes get every side framed by addObject, so for them a full frame is the default and is
    // left unwritten; other kinds default to no frame.
    const int frameDefault = o.kind == ObjectKind::Shape ? int(FrameSpec::All) : 0;
    put(n, QStringLiteral("Frame.Typ"), QString::number(o.frame.sides),
        QString::number(frameDefault));
    putNum(n, QStringLiteral("Frame.Width"), o.frame.width, 1);
    put(n, QStringLiteral("Frame.Color"), colorText(o.frame.color), colorText(Qt::black));
    if (o.kind == ObjectKind::Text || o.kind == ObjectKind::Shape) {
        // Keeps whichever fill attribute the file already uses, Color if present, otherwise
        // Fill.BackColor; an invalid QColor counts as no fill.
        const QString fillName = n.has(QStringLiteral("Color")) ? QStringLiteral("Color")
                                                                : QStringLiteral("Fill.BackColor");
        put(n, fillName, colorText(o.fill), colorText(QColor()));
    }
    switch (o.kind) {
        case ObjectKind::Text: {
            // A field bound by data set and field name is written as text from now on.
            n.removeAttr(QStringLiteral("DataSetName"));
            n.removeAttr(QStringLiteral("DataField"));
            n.setAttr(QStringLiteral("Text"), o.text);
            // Font.Size is dropped so the font is described only by Font.Height, written as the
            // negated pixel size, e.g. 13 px becomes -13.
            n.removeAttr(QStringLiteral("Font.Size"));
            n.setAttr(QStringLiteral("Font.Name"), o.font.family);
            n.setAttr(QStringLiteral("Font.Height"), QString::number(-o.font.pixelSize));
            // Style bits are bold 1, italic 2, underline 4, strike-out 8; bold with underline
            // gives 5.
            const int style = (o.font.bold ? 1 : 0) | (o.font.italic ? 2 : 0) |
                              (o.font.underline ? 4 : 0) | (o.font.strikeOut ? 8 : 0);
            n.setAttr(QStringLiteral("Font.Style"), QString::number(style));
            put(n, QStringLiteral("Font.Color"), colorText(o.font.color), colorText(Qt::black));
            put(n, QStringLiteral("HAlign"), hAlignText(o.hAlign), hAlignText(HAlign::Left));
            put(n, QStringLiteral("VAlign"), vAlignText(o.vAlign), vAlignText(VAlign::Top));
            putBool(n, QStringLiteral("WordWrap"), o.wordWrap, true);
            // Any stretch mode other than the two named ones is written as smDontStretch.
            const QString stretch =
                o.stretch == StretchMode::ActualHeight ? QStringLiteral("smActualHeight")
                : o.stretch == StretchMode::MaxHeight  ? QStringLiteral("smMaxHeight")
                                                       : QStringLiteral("smDontStretch");
            put(n, QStringLiteral("StretchMode"), stretch, QStringLiteral("smDontStretch"));
            // Display format kinds not listed, including plain text, map to fkText, which is also
            // the default and so is usually left out.
            const QString kind =
                o.format.kind == DisplayFormat::Kind::Numeric    ? QStringLiteral("fkNumeric")
                : o.format.kind == DisplayFormat::Kind::DateTime ? QStringLiteral("fkDateTime")
                : o.format.kind == DisplayFormat::Kind::Boolean  ? QStringLiteral("fkBoolean")
                                                                 : QStringLiteral("fkText");
            put(n, QStringLiteral("DisplayFormat.Kind"), kind, QStringLiteral("fkText"));
            put(n, QStringLiteral("DisplayFormat.FormatStr"), o.format.format, QString());
            putBool(n, QStringLiteral("HideZeros"), o.hideZeros, false);
            putBool(n, QStringLiteral("AllowExpressions"), o.allowExpressions, true);
            putNum(n, QStringLiteral("GapX"), o.gapX, 2);
            putNum(n, QStringLiteral("GapY"), o.gapY, 1);
            putNum(n, QStringLiteral("LineSpacing"), o.lineSpacing, 2);
            break;
        }
        case ObjectKind::Line:
            putBool(n, QStringLiteral("Diagonal"), o.diagonal, false);
            break;
        case ObjectKind::Shape:
            put(n, QStringLiteral("Shape"),
                o.ellipse ? QStringLiteral("skEllipse") : QStringLiteral("skRectangle"),
                QStringLiteral("skRectangle"));
            break;
        case ObjectKind::Picture:
            put(n, QStringLiteral("FileLink"), o.fileLink, QString());
            putBool(n, QStringLiteral("KeepAspectRatio"), o.keepAspect, true);
            putBool(n, QStringLiteral("Center"), o.center, false);
            break;
    }
}

// Column and data-set attributes are written only for data bands; a group header's Condition is
// always set, even when empty. Objects are synced after the band's own attributes.
void syncBand(Band &b) {
    XmlNode &n = *b.node;
    n.setAttr(QStringLiteral("Name"), b.name);
    n.setAttr(QStringLiteral("Top"), numberText(b.top));
    n.setAttr(QStringLiteral("Height"), numberText(b.height));
    if (b.isData()) {
        put(n, QStringLiteral("DataSetName"), b.dataSetName, QString());
        putNum(n, QStringLiteral("RowCount"), b.rowCount, 1);
        putNum(n, QStringLiteral("Columns"), b.columns, 1);
        putNum(n, QStringLiteral("ColumnWidth"), b.columnWidth, 0);
        putNum(n, QStringLiteral("ColumnGap"), b.columnGap, 0);
    }
    if (b.kind == BandKind::GroupHeader) n.setAttr(QStringLiteral("Condition"), b.condition);
    putBool(n, QStringLiteral("Stretched"), b.stretched, false);
    putBool(n, QStringLiteral("StartNewPage"), b.startNewPage, false);
    putBool(n, QStringLiteral("ReprintOnNewPage"), b.reprintOnNewPage, false);
    putBool(n, QStringLiteral("PrintOnFirstPage"), b.printOnFirstPage, true);
    putBool(n, QStringLiteral("PrintOnLastPage"), b.printOnLastPage, true);
    putBool(n, QStringLiteral("KeepTogether"), b.keepTogether, false);
    putBool(n, QStringLiteral("Visible"), b.visible, true);
    put(n, QStringLiteral("Child"), b.childName, QString());
    for (auto &o : b.objects)
        syncObject(*o);
}

// Paper size and all four margins are always written; Orientation only when it differs from
// portrait or is already present.
void syncPage(ReportPage &p) {
    XmlNode &n = *p.node;
    n.setAttr(QStringLiteral("Name"), p.name);
    n.setAttr(QStringLiteral("PaperWidth"), numberText(p.paperWidth));
    n.setAttr(QStringLiteral("PaperHeight"), numberText(p.paperHeight));
    n.setAttr(QStringLiteral("PaperSize"), QString::number(p.paperSize));
    put(n, QStringLiteral("Orientation"),
        p.landscape ? QStringLiteral("poLandscape") : QStringLiteral("poPortrait"),
        QStringLiteral("poPortrait"));
    n.setAttr(QStringLiteral("LeftMargin"), numberText(p.leftMargin));
    n.setAttr(QStringLiteral("RightMargin"), numberText(p.rightMargin));
    n.setAttr(QStringLiteral("TopMargin"), numberText(p.topMargin));
    n.setAttr(QStringLiteral("BottomMargin"), numberText(p.bottomMargin));
    for (auto &b : p.bands)
        syncBand(*b);
}

}  // namespace

// Margins are in millimetres and converted with kPxPerMm; width and height are clamped at zero, so
// margins wider than the paper give an empty area instead of a negative one.
QRectF ReportPage::printablePx() const {
    const QSizeF s = sizePx();
    const double l = leftMargin * kPxPerMm, t = topMargin * kPxPerMm;
    return QRectF(l, t, std::max(0.0, s.width() - l - rightMargin * kPxPerMm),
                  std::max(0.0, s.height() - t - bottomMargin * kPxPerMm));
}

ReportTemplate::ReportTemplate() = default;
ReportTemplate::~ReportTemplate() = default;
ReportTemplate::ReportTemplate(ReportTemplate &&) noexcept = default;
ReportTemplate &ReportTemplate::operator=(ReportTemplate &&) noexcept = default;

// Gives a root with one page named Page1 and no bands or variables; the page's other fields keep
// their defaults.
ReportTemplate ReportTemplate::blank() {
    ReportTemplate t;
    t.document = std::make_unique<XmlNode>(QStringLiteral("TfrxReport"));
    t.document->setAttr(QStringLiteral("Version"), QStringLiteral("4.0"));
    auto page = std::make_unique<ReportPage>();
    page->name = QStringLiteral("Page1");
    page->node = t.document->addChild(QStringLiteral("TfrxReportPage"));
    t.pages.push_back(std::move(page));
    return t;
}

// Returns the first variable whose name matches without regard to case, as a pointer into
// variables, or null when none matches.
const ReportVariable *ReportTemplate::variable(const QString &name) const {
    for (const ReportVariable &v : variables)
        if (v.name.compare(name, Qt::CaseInsensitive) == 0) return &v;
    return nullptr;
}

// Searches every page in order and returns the first band whose name matches without regard to
// case.
Band *ReportTemplate::findBand(const QString &name) const {
    for (const auto &p : pages)
        for (const auto &b : p->bands)
            if (b->name.compare(name, Qt::CaseInsensitive) == 0) return b.get();
    return nullptr;
}

// Lists each data set once, in the order first met; the comparison here is case-sensitive, so
// Orders and orders are both listed.
QStringList ReportTemplate::dataSetNames() const {
    QStringList out;
    for (const auto &p : pages)
        for (const auto &b : p->bands)
            if (!b->dataSetName.isEmpty() && !out.contains(b->dataSetName)) out << b->dataSetName;
    return out;
}

// Pages, bands and objects share one name space, compared without case; variable names are not
// checked.
bool ReportTemplate::nameTaken(const QString &name) const {
    for (const auto &p : pages) {
        if (p->name.compare(name, Qt::CaseInsensitive) == 0) return true;
        for (const auto &b : p->bands) {
            if (b->name.compare(name, Qt::CaseInsensitive) == 0) return true;
            for (const auto &o : b->objects)
                if (o->name.compare(name, Qt::CaseInsensitive) == 0) return true;
        }
    }
    return false;
}

// Tries base1, base2 and so on and returns the first free one, e.g. with Memo1 and memo2 taken it
// returns Memo3.
QString ReportTemplate::freeName(const QString &base) const {
    for (int i = 1;; ++i) {
        const QString name = base + QString::number(i);
        if (!nameTaken(name)) return name;
    }
}

// The new band's node is appended as the page node's last child, and the band is placed 4 below
// the lowest bottom edge, e.g. bands at top 0 height 20 and top 24 height 30 give top 58; on an
// empty page the top is 4.
Band *ReportTemplate::addBand(ReportPage &page, BandKind kind) {
    auto b = std::make_unique<Band>();
    b->kind = kind;
    b->name = freeName(bandBaseName(kind));
    b->node = page.node->addChild(bandElementName(kind));
    double bottom = 0;
    for (const auto &other : page.bands)
        bottom = std::max(bottom, other->top + other->height);
    b->top = bottom + 4;
    page.bands.push_back(std::move(b));
    return page.bands.back().get();
}

ReportObject *ReportTemplate::addObject(Band &band, ObjectKind kind) {
    auto o = std::make_unique<ReportObject>();
    o->kind = kind;
    o->name = freeName(objectBaseName(kind));
    o->node = band.node->addChild(objectElementName(kind));
    // A line is 100 wide and flat at half the band's height; other kinds get a 100 by 18 box at
    // the band's top-left.
    o->rect = kind == ObjectKind::Line ? QRectF(0, band.height / 2, 100, 0) : QRectF(0, 0, 100, 18);
    // Matches the shape frame default used by syncObject, so a new shape saves without a Frame.Typ
    // attribute.
    if (kind == ObjectKind::Shape) o->frame.sides = FrameSpec::All;
    band.objects.push_back(std::move(o));
    return band.objects.back().get();
}

// The node is detached while band is still alive, since erase destroys the Band; a pointer not on
// this page changes nothing, and after removal the pointer is dangling.
void ReportTemplate::removeBand(ReportPage &page, Band *band) {
    for (auto it = page.bands.begin(); it != page.bands.end(); ++it) {
        if (it->get() == band) {
            page.node->takeChild(band->node);
            page.bands.erase(it);
            return;
        }
    }
}

// Same order as removeBand: detach the object's node first, then erase, which destroys the object;
// an unknown pointer does nothing.
void ReportTemplate::removeObject(Band &band, ReportObject *object) {
    for (auto it = band.objects.begin(); it != band.objects.end(); ++it) {
        if (it->get() == object) {
            band.node->takeChild(object->node);
            band.objects.erase(it);
            return;
        }
    }
}

// Without a document the whole tree is built from the lists first, giving every page, band and
// object a node before the sync steps below rely on them.
void ReportTemplate::syncToXml() {
    if (!document) {
        document = std::make_unique<XmlNode>(QStringLiteral("TfrxReport"));
        for (auto &p : pages) {
            p->node = document->addChild(QStringLiteral("TfrxReportPage"));
            for (auto &b : p->bands) {
                b->node = p->node->addChild(bandElementName(b->kind));
                for (auto &o : b->objects)
                    o->node = b->node->addChild(objectElementName(o->kind));
            }
        }
    }
    for (auto &p : pages)
        syncPage(*p);
    // A Variables element is created only when there are variables; an existing one is kept even
    // when the list is empty and is then cleared of all but category entries.
    XmlNode *vars = document->firstChild(QStringLiteral("Variables"));
    if (!variables.isEmpty() || vars) {
        if (!vars) vars = document->addChild(QStringLiteral("Variables"));
        // Keep categories (names starting with a blank); rewrite the variables themselves.
        std::vector<XmlNode *> drop;
        // Items are collected first and taken afterwards, so the child list is not changed while
        // it is being walked.
        for (const auto &item : vars->children())
            if (!item->attr(QStringLiteral("Name")).startsWith(u' ')) drop.push_back(item.get());
        for (XmlNode *d : drop)
            vars->takeChild(d);
        // Variables are appended after every kept category entry, so any grouping they had under
        // categories in the file is not restored.
        for (const ReportVariable &v : variables) {
            XmlNode *item = vars->addChild(QStringLiteral("item"));
            item->setAttr(QStringLiteral("Name"), v.name);
            item->setAttr(QStringLiteral("Value"), v.value);
        }
    }
}

// Not const because it syncs the tree before serializing; after syncToXml a document always
// exists.
QByteArray ReportTemplate::toXml() {
    syncToXml();
    return document->serialize();
}

// QSaveFile writes to a temporary file and commit replaces the target, so an open failure, short
// write or failed commit leaves the old file in place and returns false with the path and Qt's
// error text; filePath changes only on success.
bool ReportTemplate::save(const QString &path, QString *error) {
    const QByteArray data = toXml();
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.commit()) {
        if (error)
            *error = QStringLiteral("Rapor şablonu kaydedilemedi: %1 (%2)..!")
                         .arg(QDir::toNativeSeparators(path), f.errorString());
        return false;
    }
    filePath = path;
    return true;
}

// These names are also the source of the band base names, which drop their first four characters;
// an unknown kind gives an empty string.
QString bandElementName(BandKind kind) {
    switch (kind) {
        case BandKind::ReportTitle:
            return QStringLiteral("TfrxReportTitle");
        case BandKind::ReportSummary:
            return QStringLiteral("TfrxReportSummary");
        case BandKind::PageHeader:
            return QStringLiteral("TfrxPageHeader");
        case BandKind::PageFooter:
            return QStringLiteral("TfrxPageFooter");
        case BandKind::ColumnHeader:
            return QStringLiteral("TfrxColumnHeader");
        case BandKind::ColumnFooter:
            return QStringLiteral("TfrxColumnFooter");
        case BandKind::Header:
            return QStringLiteral("TfrxHeader");
        case BandKind::Footer:
            return QStringLiteral("TfrxFooter");
        case BandKind::MasterData:
            return QStringLiteral("TfrxMasterData");
        case BandKind::DetailData:
            return QStringLiteral("TfrxDetailData");
        case BandKind::SubdetailData:
            return QStringLiteral("TfrxSubdetailData");
        case BandKind::GroupHeader:
            return QStringLiteral("TfrxGroupHeader");
        case BandKind::GroupFooter:
            return QStringLiteral("TfrxGroupFooter");
        case BandKind::Child:
            return QStringLiteral("TfrxChild");
    }
    return {};
}

// User-visible captions for each band kind; an unknown kind gives an empty string.
QString bandKindCaption(BandKind kind) {
    switch (kind) {
        case BandKind::ReportTitle:
            return QStringLiteral("Rapor Başlığı");
        case BandKind::ReportSummary:
            return QStringLiteral("Rapor Özeti");
        case BandKind::PageHeader:
            return QStringLiteral("Sayfa Başlığı");
        case BandKind::PageFooter:
            return QStringLiteral("Sayfa Altlığı");
        case BandKind::ColumnHeader:
            return QStringLiteral("Sütun Başlığı");
        case BandKind::ColumnFooter:
            return QStringLiteral("Sütun Altlığı");
        case BandKind::Header:
            return QStringLiteral("Veri Başlığı");
        case BandKind::Footer:
            return QStringLiteral("Veri Altlığı");
        case BandKind::MasterData:
            return QStringLiteral("Ana Veri");
        case BandKind::DetailData:
            return QStringLiteral("Detay Veri");
        case BandKind::SubdetailData:
            return QStringLiteral("Alt Detay Veri");
        case BandKind::GroupHeader:
            return QStringLiteral("Grup Başlığı");
        case BandKind::GroupFooter:
            return QStringLiteral("Grup Altlığı");
        case BandKind::Child:
            return QStringLiteral("Alt Bant");
    }
    return {};
}

}  // namespace reports
