/*
 * Edits a report template visually, one page at a time, on a QGraphicsScene. Each band of the
 * current page is a BantOgesi stacked top to bottom, with a NesneOgesi child per object, and a
 * stacked properties panel shows the page, the selected band or the selected object. The template
 * is always changed first and the view refreshed after: drags and resizes call nesneTasindi or
 * bantBoyutlandi, panel edits go through paneldenAl, and structural edits rebuild the scene with
 * sahneyiKur. band_ and object_ hold the selection as pointers into the template, so it survives
 * scene rebuilds. filling_ blocks write-backs while the scene or the panel is being refilled.
 */
#include "reports/ui/TFrmTasarimci.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionGraphicsItem>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "base/Prompter.h"
#include "reports/ReportLayout.h"
#include "reports/TDMRapor.h"
#include "reports/ui/TFrmOnizleme.h"
#include "store/Dataset.h"
#include "store/FbError.h"
#include "widgets/Simgeler.h"

namespace reports::ui {

namespace {

// Object items sit below this strip, so scene y within a band is kStrip plus rect.top(); e.g. an
// object at top 5 sits at item y 23.
constexpr double kStrip = 18;  // caption strip above each band
// sahneyiKur adds this after each band when stacking.
constexpr double kGap = 8;     // space between bands
// This is the side of the square grip at a selected object's bottom-right corner.
constexpr double kHandle = 7;  // resize handle

// These are the "Bant Ekle" menu entries, in menu order.
const BandKind kEklenebilirBantlar[] = {
    BandKind::ReportTitle, BandKind::PageHeader,    BandKind::Header,       BandKind::GroupHeader,
    BandKind::MasterData,  BandKind::DetailData,    BandKind::GroupFooter,  BandKind::Footer,
    BandKind::PageFooter,  BandKind::ReportSummary, BandKind::ColumnHeader, BandKind::ColumnFooter,
    BandKind::Child};

// e.g. a group header named G1 on data set X with condition C gives "<caption>: G1 (X) [C]". The
// data set and condition parts are dropped when empty, and the condition is shown only for group
// headers.
QString bantBasligi(const Band &b) {
    QString s = bandKindCaption(b.kind) + QStringLiteral(": ") + b.name;
    if (!b.dataSetName.isEmpty()) s += QStringLiteral(" (%1)").arg(b.dataSetName);
    if (b.kind == BandKind::GroupHeader && !b.condition.isEmpty())
        s += QStringLiteral(" [%1]").arg(b.condition);
    return s;
}

// Keyboard tracking is off, so valueChanged, and with it paneldenAl, fires when typing is finished
// rather than on each keystroke.
QDoubleSpinBox *sayiKutusu(double max, int decimals = 1) {
    auto *s = new QDoubleSpinBox;
    s->setMaximumWidth(110);
    s->setRange(0, max);
    s->setDecimals(decimals);
    s->setKeyboardTracking(false);
    return s;
}

}  // namespace

// One object of a band on the canvas.
class NesneOgesi : public QGraphicsItem {
public:
    // The object item is a child of its band item, so its position is relative to the band's
    // top-left corner, caption strip included.
    NesneOgesi(TFrmTasarimci *designer, Band *band, ReportObject *object, double width,
               QGraphicsItem *parent)
        : QGraphicsItem(parent), designer_(designer), band_(band), object_(object), width_(width) {
        // ItemSendsGeometryChanges is what makes itemChange receive the position changes used for
        // clamping and write-back.
        setFlags(ItemIsSelectable | ItemIsMovable | ItemSendsGeometryChanges | ItemIsFocusable);
        setAcceptHoverEvents(true);
        yenile();
    }
    enum { Type = UserType + 2 };
    int type() const override { return Type; }
    ReportObject *nesne() const { return object_; }
    Band *bant() const { return band_; }

    // settingPos_ makes itemChange skip clamping and write-back for this programmatic move.
    // Otherwise nesneTasindi, which calls yenile, would be called again from here without end.
    void yenile() {
        prepareGeometryChange();
        settingPos_ = true;
        setPos(object_->rect.left(), kStrip + object_->rect.top());
        settingPos_ = false;
        update();
    }
    // Normalized so a negative size still gives a proper box; e.g. width -10 gives x from -10 to
    // 0.
    QRectF govde() const {
        QRectF r(0, 0, object_->rect.width(), object_->rect.height());
        return r.normalized();
    }
    // The margin covers the selection outline and the grip that reaches past the bottom-right
    // corner.
    QRectF boundingRect() const override {
        return govde().adjusted(-3, -3, kHandle + 1, kHandle + 1);
    }
    // Used for hit-testing: the body plus 3 px, and the grip only while selected so it can be
    // grabbed.
    QPainterPath shape() const override {
        QPainterPath p;
        p.addRect(govde().adjusted(-3, -3, 3, 3));
        if (isSelected()) p.addRect(tutamak());
        return p;
    }

    void paint(QPainter *p, const QStyleOptionGraphicsItem *, QWidget *) override {
        const ReportObject &o = *object_;
        const QRectF r = govde();
        p->save();
        switch (o.kind) {
            case ObjectKind::Text: {
                if (o.fill.isValid()) p->fillRect(r, o.fill);
                // A text without any frame side gets a grey dotted outline so it stays visible in
                // the designer.
                if (!o.frame.sides) {
                    p->setPen(QPen(QColor(170, 170, 170), 0, Qt::DotLine));
                    p->drawRect(r);
                }
                QFont f(o.font.family);
                // QFont takes only positive pixel sizes, so 0 or less becomes 1.
                f.setPixelSize(std::max(1, o.font.pixelSize));
                f.setBold(o.font.bold);
                f.setItalic(o.font.italic);
                f.setUnderline(o.font.underline);
                p->setFont(f);
                p->setPen(o.font.color);
                // Anything other than Right or Center, including the panel's fourth entry "İki
                // Yana", is drawn left-aligned here.
                int flags = o.hAlign == HAlign::Right    ? Qt::AlignRight
                            : o.hAlign == HAlign::Center ? Qt::AlignHCenter
                                                         : Qt::AlignLeft;
                flags |= o.vAlign == VAlign::Bottom   ? Qt::AlignBottom
                         : o.vAlign == VAlign::Center ? Qt::AlignVCenter
                                                      : Qt::AlignTop;
                if (o.wordWrap) flags |= Qt::TextWordWrap;
                // Clipping keeps long text inside the object's box; the inset applies gapX and
                // gapY on both sides.
                p->setClipRect(r);
                p->drawText(r.adjusted(o.gapX, o.gapY, -o.gapX, -o.gapY), flags, o.text);
                p->setClipping(false);
                // Frame sides are drawn after the text, with the frame's own colour and width.
                if (o.frame.sides) {
                    p->setPen(QPen(o.frame.color, o.frame.width));
                    if (o.frame.sides & FrameSpec::Top) p->drawLine(r.topLeft(), r.topRight());
                    if (o.frame.sides & FrameSpec::Bottom)
                        p->drawLine(r.bottomLeft(), r.bottomRight());
                    if (o.frame.sides & FrameSpec::Left) p->drawLine(r.topLeft(), r.bottomLeft());
                    if (o.frame.sides & FrameSpec::Right)
                        p->drawLine(r.topRight(), r.bottomRight());
                }
                break;
            }
            case ObjectKind::Line:
                // Lines use at least a 1 px pen. They run from the origin to the raw rect size, so
                // height 0 is horizontal, width 0 is vertical, and negative sizes keep their
                // direction.
                p->setPen(QPen(o.frame.color, std::max(1.0, o.frame.width)));
                p->drawLine(QPointF(0, 0), QPointF(o.rect.width(), o.rect.height()));
                break;
            case ObjectKind::Shape:
                p->setPen(QPen(o.frame.color, o.frame.width));
                p->setBrush(o.fill.isValid() ? QBrush(o.fill) : QBrush());
                if (o.ellipse)
                    p->drawEllipse(r);
                else
                    p->drawRect(r);
                break;
            case ObjectKind::Picture:
                // A picture with no image shows a dashed box with both diagonals.
                if (!o.image.isNull()) {
                    p->drawImage(r, o.image);
                } else {
                    p->setPen(QPen(Qt::gray, 0, Qt::DashLine));
                    p->drawRect(r);
                    p->drawLine(r.topLeft(), r.bottomRight());
                    p->drawLine(r.topRight(), r.bottomLeft());
                }
                break;
        }
        // The selection outline and the filled grip are drawn over every kind of object.
        if (isSelected()) {
            p->setPen(QPen(QColor(0, 90, 200), 0, Qt::DashLine));
            p->setBrush(Qt::NoBrush);
            p->drawRect(r.adjusted(-1, -1, 1, 1));
            p->fillRect(tutamak(), QColor(0, 90, 200));
        }
        p->restore();
    }

protected:
    // e.g. a 100x20 body gives a 7x7 grip at (99,19), overlapping the body by one pixel.
    QRectF tutamak() const {
        const QRectF r = govde();
        return QRectF(r.right() - 1, r.bottom() - 1, kHandle, kHandle);
    }

    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override {
        // User drags are clamped inside the band and rounded to whole pixels. e.g. with a band 700
        // wide and 30 high, a 100x12 object gets x 0..600 and y 18..36. An object taller than the
        // band is pinned at kStrip.
        if (change == ItemPositionChange && !settingPos_) {
            QPointF p = value.toPointF();
            const double w = std::max(0.0, object_->rect.width());
            const double h = std::max(0.0, object_->rect.height());
            p.setX(std::round(std::clamp(p.x(), 0.0, std::max(0.0, width_ - w))));
            p.setY(std::round(
                std::clamp(p.y(), kStrip, std::max(kStrip, kStrip + band_->height - h))));
            return p;
        }
        // The new position goes back to the template with the strip taken off, and the designer
        // refreshes the panel and marks the change.
        if (change == ItemPositionHasChanged && !settingPos_) {
            const QPointF p = value.toPointF();
            QRectF r = object_->rect;
            r.moveTo(p.x(), p.y() - kStrip);
            designer_->nesneTasindi(object_, r);
        }
        return QGraphicsItem::itemChange(change, value);
    }

    void hoverMoveEvent(QGraphicsSceneHoverEvent *e) override {
        // The diagonal cursor appears only over the grip of a selected object; anywhere else the
        // cursor shows a move.
        setCursor(isSelected() && tutamak().contains(e->pos()) ? Qt::SizeFDiagCursor
                                                               : Qt::SizeAllCursor);
    }

    void mousePressEvent(QGraphicsSceneMouseEvent *e) override {
        // A press on the grip starts a resize and is accepted without the base call, so no move
        // starts.
        if (isSelected() && tutamak().contains(e->pos())) {
            resizing_ = true;
            e->accept();
            return;
        }
        QGraphicsItem::mousePressEvent(e);
    }
    // While resizing, the pointer's item-local position becomes the new size. Width is capped so
    // the right edge stays inside the band; e.g. left 50 in a 700-wide band allows up to 650.
    void mouseMoveEvent(QGraphicsSceneMouseEvent *e) override {
        if (resizing_) {
            QRectF r = object_->rect;
            const double maxW = width_ - r.left();
            // A horizontal line (height near 0) only changes width, with a minimum of 2. A
            // vertical line only changes height. Other objects change both, with a minimum of 4;
            // height has no upper bound here.
            if (object_->kind == ObjectKind::Line && std::abs(r.height()) < 0.5) {
                r.setWidth(std::round(std::clamp(e->pos().x(), 2.0, maxW)));
            } else if (object_->kind == ObjectKind::Line && std::abs(r.width()) < 0.5) {
                r.setHeight(std::round(std::max(2.0, e->pos().y())));
            } else {
                r.setWidth(std::round(std::clamp(e->pos().x(), 4.0, maxW)));
                r.setHeight(std::round(std::max(4.0, e->pos().y())));
            }
            designer_->nesneTasindi(object_, r);
            return;
        }
        QGraphicsItem::mouseMoveEvent(e);
    }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *e) override {
        resizing_ = false;
        QGraphicsItem::mouseReleaseEvent(e);
    }

private:
    TFrmTasarimci *designer_;
    Band *band_;
    ReportObject *object_;
    double width_;
    bool settingPos_ = false;
    bool resizing_ = false;
};

// A band on the canvas: its caption strip and its area; the lower edge is dragged to change its
// height.
class BantOgesi : public QGraphicsItem {
public:
    // Bands are selectable but not movable; their order comes from sahneyiKur.
    BantOgesi(TFrmTasarimci *designer, Band *band, double width)
        : designer_(designer), band_(band), width_(width) {
        setFlags(ItemIsSelectable);
        setAcceptHoverEvents(true);
    }
    enum { Type = UserType + 1 };
    int type() const override { return Type; }
    Band *bant() const { return band_; }
    // Covers the strip, the body and 3 px below, so the 2 px selection line and the grab zone at
    // the lower edge are inside.
    QRectF boundingRect() const override {
        return QRectF(0, 0, width_, kStrip + band_->height + 3);
    }
    // Call this after the band's height changes so the scene learns the bounding rect changed
    // before repainting.
    void yukseklikDegisti() {
        prepareGeometryChange();
        update();
    }

    void paint(QPainter *p, const QStyleOptionGraphicsItem *, QWidget *) override {
        const QRectF strip(0, 0, width_, kStrip);
        p->fillRect(strip, isSelected() ? QColor(160, 190, 230) : QColor(215, 222, 235));
        p->setPen(Qt::black);
        QFont f = p->font();
        f.setPixelSize(11);
        p->setFont(f);
        p->drawText(strip.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft,
                    bantBasligi(*band_));
        const QRectF body(0, kStrip, width_, band_->height);
        p->fillRect(body, Qt::white);
        p->setPen(QPen(QColor(150, 150, 150), 0, Qt::DashLine));
        p->drawRect(body);
        // The thick lower line marks the edge that can be dragged.
        if (isSelected()) {
            p->setPen(QPen(QColor(0, 90, 200), 2));
            p->drawLine(body.bottomLeft(), body.bottomRight());
        }
    }

protected:
    // e.g. a band 40 high has its edge zone at item y 54..62.
    bool kenarda(const QPointF &pos) const {
        return std::abs(pos.y() - (kStrip + band_->height)) <= 4;
    }
    void hoverMoveEvent(QGraphicsSceneHoverEvent *e) override {
        setCursor(kenarda(e->pos()) ? Qt::SizeVerCursor : Qt::ArrowCursor);
    }
    void mousePressEvent(QGraphicsSceneMouseEvent *e) override {
        // A resize starts only when the press lands on the lower edge.
        resizing_ = kenarda(e->pos());
        QGraphicsItem::mousePressEvent(e);
    }
    void mouseMoveEvent(QGraphicsSceneMouseEvent *e) override {
        // The height is the pointer's y minus the strip, rounded and at least 2. During the drag
        // only this band's item grows, and the bands below stay put.
        if (resizing_)
            designer_->bantBoyutlandi(band_, std::round(std::max(2.0, e->pos().y() - kStrip)));
    }
    // Passing the height unchanged on release is what makes bantBoyutlandi take its full-rebuild
    // path.
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *e) override {
        const bool was = resizing_;
        resizing_ = false;
        QGraphicsItem::mouseReleaseEvent(e);
        if (was) designer_->bantBoyutlandi(band_, band_->height);  // lays the bands out again
    }

private:
    TFrmTasarimci *designer_;
    Band *band_;
    double width_;
    bool resizing_ = false;
};

// rapor may be null. Then the field tree has no data sets, the band data combo has only the empty
// entry, and the preview uses an empty data provider.
TFrmTasarimci::TFrmTasarimci(ReportTemplate &sablon, const QString &path, TDMRapor *rapor,
                             shell::Prompter &prompter, QWidget *parent)
    : QDialog(parent), sablon_(sablon), path_(path), rapor_(rapor), prompter_(prompter) {
    setObjectName(QStringLiteral("FrmTasarimci"));
    setWindowTitle(QStringLiteral("Rapor Tasarımcısı - %1").arg(QFileInfo(path).fileName()));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    // sayfa() needs a page, so a template with none is replaced by a blank one.
    if (sablon_.pages.empty()) sablon_ = ReportTemplate::blank();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *tb = new QToolBar;
    tb->setObjectName(QStringLiteral("TasarimAraclari"));
    tb->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    layout->addWidget(tb);
    using widgets::Simge;
    // Adds a toolbar action with an icon, an optional shortcut and a callback.
    auto add = [&](const QString &name, const QString &text, Simge icon, const QKeySequence &key,
                   std::function<void()> f) {
        QAction *a = tb->addAction(widgets::simge(icon), text);
        a->setObjectName(name);
        if (!key.isEmpty()) a->setShortcut(key);
        connect(a, &QAction::triggered, this, [f] { f(); });
        return a;
    };
    add(QStringLiteral("Kaydet"), QStringLiteral("Kaydet"), Simge::Kaydet,
        QKeySequence(Qt::CTRL | Qt::Key_S), [this] { kaydet(); });
    add(QStringLiteral("Onizle"), QStringLiteral("Önizleme"), Simge::Onizleme,
        QKeySequence(Qt::Key_F9), [this] { onizle(); });
    tb->addSeparator();
    add(QStringLiteral("MetinEkle"), QStringLiteral("Metin"), Simge::Metin, {},
        [this] { nesneEkle(ObjectKind::Text); });
    add(QStringLiteral("CizgiEkle"), QStringLiteral("Çizgi"), Simge::Cizgi, {},
        [this] { nesneEkle(ObjectKind::Line); });
    add(QStringLiteral("KutuEkle"), QStringLiteral("Kutu"), Simge::Kutu, {},
        [this] { nesneEkle(ObjectKind::Shape); });
    auto *bandButton = new QToolButton;
    bandButton->setObjectName(QStringLiteral("BantEkle"));
    bandButton->setText(QStringLiteral("Bant Ekle"));
    bandButton->setIcon(widgets::simge(Simge::Bant));
    bandButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bandButton->setPopupMode(QToolButton::InstantPopup);
    auto *bandMenu = new QMenu(bandButton);
    for (BandKind k : kEklenebilirBantlar)
        connect(bandMenu->addAction(bandKindCaption(k)), &QAction::triggered, this,
                [this, k] { bantEkle(k); });
    bandButton->setMenu(bandMenu);
    tb->addWidget(bandButton);
    add(QStringLiteral("Sil"), QStringLiteral("Sil"), Simge::Sil, {}, [this] { secileniSil(); });
    tb->addSeparator();
    // The page chooser exists only for templates with more than one page.
    if (sablon_.pages.size() > 1) {
        pageBox_ = new QComboBox;
        pageBox_->setObjectName(QStringLiteral("Sayfa"));
        for (size_t i = 0; i < sablon_.pages.size(); ++i)
            pageBox_->addItem(QStringLiteral("Sayfa %1").arg(i + 1));
        connect(pageBox_, &QComboBox::activated, this, [this](int i) {
            page_ = i;
            // The selection is cleared before rebuilding, because band_ and object_ point into the
            // previous page.
            sec(nullptr, nullptr);
            sahneyiKur();
        });
        tb->addWidget(pageBox_);
        tb->addSeparator();
    }
    add(QStringLiteral("Cikis"), QStringLiteral("Çıkış"), Simge::Cikis, {}, [this] { reject(); });

    auto *split = new QSplitter;
    auto *fields = new QTreeWidget;
    fields->setObjectName(QStringLiteral("VeriAlanlari"));
    fields->setHeaderLabels({QStringLiteral("Veri Alanları")});
    veriAlanlariniKur(fields);
    split->addWidget(fields);
    scene_ = new QGraphicsScene(this);
    view_ = new QGraphicsView(scene_);
    view_->setObjectName(QStringLiteral("Tuval"));
    view_->setBackgroundBrush(QColor(128, 128, 128));
    view_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    view_->setDragMode(QGraphicsView::RubberBandDrag);
    split->addWidget(view_);
    // paneliKur must run before the first sec(), since paneliDoldur fills the widgets it creates.
    paneliKur();
    auto *scroll = new QScrollArea;
    scroll->setWidget(panel_);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setMinimumWidth(310);
    split->addWidget(scroll);
    // Only the canvas takes extra width when the window grows.
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    split->setStretchFactor(2, 0);
    split->setSizes({190, 780, 320});
    layout->addWidget(split, 1);
    auto *bar = new QStatusBar;
    status_ = new QLabel;
    status_->setObjectName(QStringLiteral("Durum"));
    bar->addWidget(status_, 1);
    layout->addWidget(bar);
    // Selection changes made by sahneyiKur itself are ignored through filling_. A rubber-band pick
    // of several items keeps the current panel, and an empty selection goes back to the page
    // panel.
    connect(scene_, &QGraphicsScene::selectionChanged, this, [this] {
        if (filling_) return;
        const auto items = scene_->selectedItems();
        if (items.size() != 1) {
            if (items.isEmpty()) sec(nullptr, nullptr);
            return;
        }
        if (auto *n = qgraphicsitem_cast<NesneOgesi *>(items.first()))
            sec(n->bant(), n->nesne());
        else if (auto *b = qgraphicsitem_cast<BantOgesi *>(items.first()))
            sec(b->bant(), nullptr);
    });
    // The scene is built first, then the page panel is shown with nothing selected.
    sahneyiKur();
    sec(nullptr, nullptr);
    resize(1300, 680);
}

TFrmTasarimci::~TFrmTasarimci() {
    // The scene's items announce their removal while the scene goes; by then this window is
    // half destroyed, so the scene goes first, without its signals.
    scene_->disconnect(this);
    delete scene_;
}

// The tree shows the system variables, the template's variables (only when there are any), then
// one expandable top-level item per data set name. Its columns are loaded on first expand.
void TFrmTasarimci::veriAlanlariniKur(QTreeWidget *tree) {
    auto *system = new QTreeWidgetItem(tree, {QStringLiteral("Sistem Değişkenleri")});
    for (const char *v : {"Page#", "TotalPages#", "Line#", "Date", "Time"})
        new QTreeWidgetItem(system, {QStringLiteral("[%1]").arg(QString::fromLatin1(v))});
    if (!sablon_.variables.isEmpty()) {
        auto *vars = new QTreeWidgetItem(tree, {QStringLiteral("Rapor Değişkenleri")});
        for (const ReportVariable &v : sablon_.variables)
            new QTreeWidgetItem(vars, {QStringLiteral("[%1]").arg(v.name)});
    }
    if (rapor_) {
        for (const QString &name : rapor_->veriAdlari()) {
            auto *item = new QTreeWidgetItem(tree, {name});
            item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
            // Only data set items carry a name in UserRole; the expand handler uses it to tell
            // them apart.
            item->setData(0, Qt::UserRole, name);
        }
    }
    connect(tree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *item) {
        const QString name = item->data(0, Qt::UserRole).toString();
        // Items already filled, items without a name and a designer without a report module are
        // skipped.
        if (name.isEmpty() || item->childCount() > 0 || !rapor_) return;
        store::Dataset *ds = rapor_->veriKumesi(name);
        try {
            if (ds && !ds->isActive()) ds->open();
        } catch (const store::FbError &) {
            return;
        }
        if (!ds) return;
        for (const store::Column &c : ds->fields())
            new QTreeWidgetItem(item, {QStringLiteral("[%1.\"%2\"]").arg(name, c.name)});
    });
    connect(tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        // Only bracketed entries are fields; double-clicking a data set header inserts nothing.
        if (item->text(0).startsWith(u'[')) alanEkle(item->text(0));
    });
}

void TFrmTasarimci::alanEkle(const QString &text) {
    // With a text object selected, the field is inserted at the text box's cursor and the panel is
    // copied back into the object.
    if (object_ && object_->kind == ObjectKind::Text) {
        objText_->insertPlainText(text);
        paneldenAl();
        return;
    }
    // Without a text object, a new text object holding the field is added to the selected band;
    // with no band either, only the status line says so.
    if (!band_) {
        status_->setText(QStringLiteral("Önce bir bant ya da metin nesnesi seçiniz."));
        return;
    }
    ReportObject *o = nesneEkle(ObjectKind::Text);
    if (o) {
        // nesneEkle has already rebuilt the scene with the default text, so the panel and the
        // scene are refreshed again to show the field.
        o->text = text;
        paneliDoldur();
        sahneyiKur();
    }
}

// Searches linearly by band pointer and returns null when the band has no item on the scene.
BantOgesi *TFrmTasarimci::bantOgesi(const Band *b) const {
    for (QGraphicsItem *i : scene_->items())
        if (auto *bi = qgraphicsitem_cast<BantOgesi *>(i); bi && bi->bant() == b) return bi;
    return nullptr;
}

void TFrmTasarimci::sahneyiKur() {
    // filling_ stays set until the end, so selection signals from clear() and setSelected() do not
    // reach sec().
    filling_ = true;
    scene_->clear();
    ReportPage &page = sayfa();
    const double width = page.printablePx().width();
    std::vector<Band *> bands;
    for (auto &b : page.bands)
        bands.push_back(b.get());
    // stable_sort keeps page order for equal tops. The tops are then rewritten as the stack is
    // laid out: with heights 30 and 50, the bands land at 0 and 56, and y ends at 132.
    std::stable_sort(bands.begin(), bands.end(), [](Band *a, Band *b) { return a->top < b->top; });
    double y = 0;
    for (Band *b : bands) {
        auto *bi = new BantOgesi(this, b, width);
        bi->setPos(0, y);
        scene_->addItem(bi);
        // Positions written back keep the order the bands are shown in.
        b->top = y;
        for (auto &o : b->objects) {
            auto *ni = new NesneOgesi(this, b, o.get(), width, bi);
            // The selection is restored from object_, or from band_ when no object is chosen,
            // because clear() deleted the old items.
            if (o.get() == object_) ni->setSelected(true);
        }
        if (b == band_ && !object_) bi->setSelected(true);
        y += kStrip + b->height + kGap;
    }
    // The scene gets a 20 px margin around the page width and is at least 200 high.
    scene_->setSceneRect(QRectF(-20, -20, width + 40, std::max(200.0, y + 40)));
    filling_ = false;
}

// Records the selection and switches the panel to the matching page.
void TFrmTasarimci::sec(Band *band, ReportObject *object) {
    band_ = band;
    object_ = object;
    paneliDoldur();
}

void TFrmTasarimci::degistir() {
    modified_ = true;
    status_->setText(QStringLiteral("Değiştirildi"));
}

// Stores the rect as given, refreshes every item showing that object, and refills the panel when
// the object is selected so X/Y/W/H follow.
void TFrmTasarimci::nesneTasindi(ReportObject *o, const QRectF &rect) {
    o->rect = rect;
    for (QGraphicsItem *i : scene_->items())
        if (auto *n = qgraphicsitem_cast<NesneOgesi *>(i); n && n->nesne() == o) n->yenile();
    if (o == object_) paneliDoldur();
    degistir();
}

void TFrmTasarimci::bantBoyutlandi(Band *b, double height) {
    // An unchanged height means the drag has ended, so all bands are laid out again. e.g. dragging
    // 40 to 55 only grows this item, and the release call with 55 rebuilds the scene. The stored
    // height is kept within 2..5000.
    const bool relayout = b->height == height;
    b->height = std::clamp(height, 2.0, 5000.0);
    if (BantOgesi *bi = bantOgesi(b)) bi->yukseklikDegisti();
    if (relayout) sahneyiKur();
    if (b == band_) paneliDoldur();
    degistir();
}

ReportObject *TFrmTasarimci::nesneEkle(ObjectKind kind) {
    Band *b = band_;
    // Objects need a band; with none selected the user is warned and null is returned.
    if (!b) {
        prompter_.warning(QStringLiteral("Nesnenin ekleneceği bandı seçiniz..!"));
        return nullptr;
    }
    ReportObject *o = sablon_.addObject(*b, kind);
    // A new object is never wider than the page's printable width.
    if (o->rect.width() > sayfa().printablePx().width())
        o->rect.setWidth(sayfa().printablePx().width());
    if (kind == ObjectKind::Text) o->text = QStringLiteral("Metin");
    // The new object becomes the selection, so the rebuild selects it and the panel shows it.
    object_ = o;
    sahneyiKur();
    paneliDoldur();
    degistir();
    return o;
}

Band *TFrmTasarimci::bantEkle(BandKind kind) {
    // Adds the band on the current page and selects it.
    Band *b = sablon_.addBand(sayfa(), kind);
    // A new band goes right below the chosen one, or at the end.
    if (band_) {
        // With a band selected, the new band takes that band's top plus 0.5, and every band below
        // moves down by 1. So if the selected band is at 56 and the next at 132, the new band at
        // 56.5 sorts between them, and sahneyiKur then rewrites all tops.
        b->top = band_->top + 0.5;
        for (auto &other : sayfa().bands)
            if (other.get() != b && other->top > band_->top) other->top += 1;
    }
    band_ = b;
    object_ = nullptr;
    sahneyiKur();
    paneliDoldur();
    degistir();
    return b;
}

void TFrmTasarimci::secileniSil() {
    // A selected object is removed first; the band is removed only when no object is selected.
    if (object_ && band_) {
        sablon_.removeObject(*band_, object_);
        object_ = nullptr;
    } else if (band_) {
        // A band that still holds objects is removed only after the user confirms.
        if (!band_->objects.empty() &&
            !prompter_.question(
                QStringLiteral("Seçili bant içindeki nesnelerle birlikte silinsin mi?"),
                QStringLiteral("Uyarı !!!"), false))
            return;
        sablon_.removeBand(sayfa(), band_);
        band_ = nullptr;
    } else {
        // Nothing is selected, so nothing is removed and nothing is marked changed.
        return;
    }
    sahneyiKur();
    paneliDoldur();
    degistir();
}

bool TFrmTasarimci::kaydet() {
    QString error;
    // A failed save is shown as a warning and keeps the modified flag, so closing will ask again.
    if (!sablon_.save(path_, &error)) {
        prompter_.warning(error);
        return false;
    }
    modified_ = false;
    status_->setText(QStringLiteral("Kaydedildi: %1").arg(QDir::toNativeSeparators(path_)));
    return true;
}

void TFrmTasarimci::onizle() {
    MapDataProvider none;
    // The report module serves the data when there is one; otherwise an empty MapDataProvider lets
    // the layout run without data.
    ReportDataProvider &source = rapor_ ? static_cast<ReportDataProvider &>(*rapor_) : none;
    try {
        TFrmOnizleme preview(layoutReport(sablon_, source), prompter_,
                             QFileInfo(path_).completeBaseName(), this);
        preview.exec();
    } catch (const store::FbError &e) {
        prompter_.error(e.userText());
    }
}

void TFrmTasarimci::reject() {
    // Unsaved changes bring up Yes/No/Cancel: Yes closes only after a successful save, No closes
    // without saving, and Cancel keeps the window open. Çıkış and the dialog's Escape handling
    // both come here.
    if (modified_) {
        switch (prompter_.questionYesNoCancel(
            QStringLiteral("Şablonda yapılan değişiklikler kaydedilsin mi?"),
            QStringLiteral("Onay"))) {
            case shell::Prompter::Answer::Yes:
                if (!kaydet()) return;
                break;
            case shell::Prompter::Answer::No:
                break;
            case shell::Prompter::Answer::Cancel:
                return;
        }
    }
    QDialog::reject();
}

void TFrmTasarimci::keyPressEvent(QKeyEvent *event) {
    // Keys typed into the properties panel keep their normal meaning; arrows and Delete act on the
    // canvas only when focus is elsewhere.
    const bool inPanel = panel_->isAncestorOf(QApplication::focusWidget());
    if (!inPanel && object_) {
        QRectF r = object_->rect;
        const double step = 1;
        // An arrow moves the selected object by 1 px. Shift+arrow resizes it, with width at least
        // 2 and height at least 0.
        const bool size = event->modifiers() & Qt::ShiftModifier;
        switch (event->key()) {
            case Qt::Key_Left:
                size ? r.setWidth(std::max(2.0, r.width() - step)) : r.translate(-step, 0);
                break;
            case Qt::Key_Right:
                size ? r.setWidth(r.width() + step) : r.translate(step, 0);
                break;
            case Qt::Key_Up:
                size ? r.setHeight(std::max(0.0, r.height() - step)) : r.translate(0, -step);
                break;
            case Qt::Key_Down:
                size ? r.setHeight(r.height() + step) : r.translate(0, step);
                break;
            case Qt::Key_Delete:
                secileniSil();
                return;
            default:
                QDialog::keyPressEvent(event);
                return;
        }
        // Moves are clamped only at the left and top; the band's right and bottom are not checked
        // on this path.
        if (r.left() < 0) r.moveLeft(0);
        if (r.top() < 0) r.moveTop(0);
        nesneTasindi(object_, r);
        return;
    }
    // With only a band selected, Delete removes the band, asking first when it has objects.
    if (!inPanel && band_ && event->key() == Qt::Key_Delete) {
        secileniSil();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Panel pages are added in the order page (0), band (1), object (2), which is what paneliDoldur's
// setCurrentIndex calls rely on.
void TFrmTasarimci::paneliKur() {
    panel_ = new QStackedWidget;
    panel_->setObjectName(QStringLiteral("Ozellikler"));
    // While paneliDoldur fills the widgets, their change signals must not write values back into
    // the template.
    auto changed = [this] {
        if (!filling_) paneldenAl();
    };

    // Page
    auto *pageW = new QWidget;
    auto *pf = new QFormLayout(pageW);
    pf->addRow(new QLabel(QStringLiteral("<b>Sayfa</b>")));
    paperW_ = sayiKutusu(2000);
    paperH_ = sayiKutusu(2000);
    marginL_ = sayiKutusu(200);
    marginR_ = sayiKutusu(200);
    marginT_ = sayiKutusu(200);
    marginB_ = sayiKutusu(200);
    pf->addRow(QStringLiteral("Kağıt Genişliği (mm) :"), paperW_);
    pf->addRow(QStringLiteral("Kağıt Yüksekliği (mm) :"), paperH_);
    pf->addRow(QStringLiteral("Sol Boşluk (mm) :"), marginL_);
    pf->addRow(QStringLiteral("Sağ Boşluk (mm) :"), marginR_);
    pf->addRow(QStringLiteral("Üst Boşluk (mm) :"), marginT_);
    pf->addRow(QStringLiteral("Alt Boşluk (mm) :"), marginB_);
    for (QDoubleSpinBox *s : {paperW_, paperH_, marginL_, marginR_, marginT_, marginB_})
        connect(s, &QDoubleSpinBox::valueChanged, this, changed);
    panel_->addWidget(pageW);

    // Band
    auto *bandW = new QWidget;
    auto *bf = new QFormLayout(bandW);
    bandKind_ = new QLabel;
    bf->addRow(bandKind_);
    bandName_ = new QLineEdit;
    bandName_->setObjectName(QStringLiteral("BantAdi"));
    bandHeight_ = sayiKutusu(5000);
    bandHeight_->setObjectName(QStringLiteral("BantYuksekligi"));
    bandData_ = new QComboBox;
    bandData_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    bandData_->setMinimumContentsLength(8);
    bandData_->setObjectName(QStringLiteral("BantVeriKumesi"));
    bandData_->setEditable(true);
    bandData_->addItem(QString());
    if (rapor_) bandData_->addItems(rapor_->veriAdlari());
    bandRows_ = new QSpinBox;
    bandRows_->setRange(0, 100000);
    bandCondition_ = new QLineEdit;
    bandCondition_->setObjectName(QStringLiteral("BantKosulu"));
    bandStretched_ = new QCheckBox(QStringLiteral("İçeriğe göre uzasın"));
    bandNewPage_ = new QCheckBox(QStringLiteral("Yeni sayfada başlasın"));
    bandReprint_ = new QCheckBox(QStringLiteral("Her sayfada yinelensin"));
    bandColumns_ = new QSpinBox;
    bandColumns_->setRange(1, 50);
    bandColumnWidth_ = sayiKutusu(5000);
    bandColumnGap_ = sayiKutusu(1000);
    bf->addRow(QStringLiteral("Adı :"), bandName_);
    bf->addRow(QStringLiteral("Yüksekliği :"), bandHeight_);
    bf->addRow(QStringLiteral("Veri Kümesi :"), bandData_);
    bf->addRow(QStringLiteral("Satır Sayısı :"), bandRows_);
    bf->addRow(QStringLiteral("Grup Koşulu :"), bandCondition_);
    bf->addRow(bandStretched_);
    bf->addRow(bandNewPage_);
    bf->addRow(bandReprint_);
    bf->addRow(QStringLiteral("Sütun Sayısı :"), bandColumns_);
    bf->addRow(QStringLiteral("Sütun Genişliği :"), bandColumnWidth_);
    bf->addRow(QStringLiteral("Sütun Aralığı :"), bandColumnGap_);
    // Name and condition are taken when editing finishes, not on each keystroke.
    connect(bandName_, &QLineEdit::editingFinished, this, changed);
    connect(bandCondition_, &QLineEdit::editingFinished, this, changed);
    connect(bandHeight_, &QDoubleSpinBox::valueChanged, this, changed);
    connect(bandColumnWidth_, &QDoubleSpinBox::valueChanged, this, changed);
    connect(bandColumnGap_, &QDoubleSpinBox::valueChanged, this, changed);
    connect(bandRows_, &QSpinBox::valueChanged, this, changed);
    connect(bandColumns_, &QSpinBox::valueChanged, this, changed);
    // The combo is editable, so each typed character changes currentText and writes the data set
    // name back.
    connect(bandData_, &QComboBox::currentTextChanged, this, changed);
    for (QCheckBox *c : {bandStretched_, bandNewPage_, bandReprint_})
        connect(c, &QCheckBox::toggled, this, changed);
    panel_->addWidget(bandW);

    // Object
    auto *objW = new QWidget;
    auto *of = new QFormLayout(objW);
    objName_ = new QLineEdit;
    objName_->setObjectName(QStringLiteral("NesneAdi"));
    objText_ = new QPlainTextEdit;
    objText_->setObjectName(QStringLiteral("NesneMetni"));
    objText_->setFixedHeight(80);
    objX_ = sayiKutusu(5000);
    objY_ = sayiKutusu(5000);
    objW_ = sayiKutusu(5000);
    objH_ = sayiKutusu(5000);
    objX_->setObjectName(QStringLiteral("NesneSol"));
    objY_->setObjectName(QStringLiteral("NesneUst"));
    objW_->setObjectName(QStringLiteral("NesneGenislik"));
    objH_->setObjectName(QStringLiteral("NesneYukseklik"));
    objFont_ = new QFontComboBox;
    objFont_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    objFont_->setMinimumContentsLength(8);
    objSize_ = new QSpinBox;
    objSize_->setObjectName(QStringLiteral("NesneYaziBoyu"));
    objSize_->setRange(1, 500);
    objSize_->setKeyboardTracking(false);
    objBold_ = new QCheckBox(QStringLiteral("Kalın"));
    objBold_->setObjectName(QStringLiteral("NesneKalin"));
    objItalic_ = new QCheckBox(QStringLiteral("İtalik"));
    objUnderline_ = new QCheckBox(QStringLiteral("Altı Çizili"));
    auto *style = new QWidget;
    auto *sl = new QHBoxLayout(style);
    sl->setContentsMargins(0, 0, 0, 0);
    sl->addWidget(objBold_);
    sl->addWidget(objItalic_);
    sl->addWidget(objUnderline_);
    objHAlign_ = new QComboBox;
    objHAlign_->setObjectName(QStringLiteral("NesneYatayHiza"));
    // The item order must match the HAlign values, because the index is cast directly; the same
    // holds for the vertical, stretch and format combos.
    objHAlign_->addItems({QStringLiteral("Sola"), QStringLiteral("Ortaya"), QStringLiteral("Sağa"),
                          QStringLiteral("İki Yana")});
    objVAlign_ = new QComboBox;
    objVAlign_->addItems(
        {QStringLiteral("Üste"), QStringLiteral("Ortaya"), QStringLiteral("Alta")});
    auto *frame = new QWidget;
    auto *fl = new QHBoxLayout(frame);
    fl->setContentsMargins(0, 0, 0, 0);
    // The checkbox order Sol, Sağ, Üst, Alt matches the bits arrays {Left, Right, Top, Bottom} in
    // paneliDoldur and paneldenAl.
    const char *sides[] = {"Sol", "Sağ", "Üst", "Alt"};
    for (int i = 0; i < 4; ++i) {
        objFrame_[i] = new QCheckBox(QString::fromUtf8(sides[i]));
        fl->addWidget(objFrame_[i]);
        connect(objFrame_[i], &QCheckBox::toggled, this, changed);
    }
    objFrameWidth_ = sayiKutusu(50);
    objWrap_ = new QCheckBox(QStringLiteral("Satır sonunda kaydır"));
    objStretch_ = new QComboBox;
    objStretch_->addItems({QStringLiteral("Uzamaz"), QStringLiteral("İçeriği kadar"),
                           QStringLiteral("Bant yüksekliğince")});
    objFormatKind_ = new QComboBox;
    objFormatKind_->addItems({QStringLiteral("Metin"), QStringLiteral("Sayı"),
                              QStringLiteral("Tarih"), QStringLiteral("Mantıksal")});
    objFormat_ = new QLineEdit;
    objFormat_->setObjectName(QStringLiteral("NesneBicimi"));
    objFormat_->setPlaceholderText(QStringLiteral("#,##0.00  /  dd.mm.yyyy"));
    objHideZeros_ = new QCheckBox(QStringLiteral("Sıfırları gösterme"));
    of->addRow(QStringLiteral("Adı :"), objName_);
    of->addRow(QStringLiteral("Metin :"), objText_);
    of->addRow(QStringLiteral("Sol :"), objX_);
    of->addRow(QStringLiteral("Üst :"), objY_);
    of->addRow(QStringLiteral("Genişlik :"), objW_);
    of->addRow(QStringLiteral("Yükseklik :"), objH_);
    of->addRow(QStringLiteral("Yazı Tipi :"), objFont_);
    of->addRow(QStringLiteral("Yazı Boyu (piksel) :"), objSize_);
    of->addRow(style);
    of->addRow(QStringLiteral("Yatay Hizalama :"), objHAlign_);
    of->addRow(QStringLiteral("Dikey Hizalama :"), objVAlign_);
    of->addRow(QStringLiteral("Çerçeve :"), frame);
    of->addRow(QStringLiteral("Çizgi Kalınlığı :"), objFrameWidth_);
    of->addRow(objWrap_);
    of->addRow(QStringLiteral("Uzama :"), objStretch_);
    of->addRow(QStringLiteral("Gösterim :"), objFormatKind_);
    of->addRow(QStringLiteral("Biçim :"), objFormat_);
    of->addRow(objHideZeros_);
    connect(objName_, &QLineEdit::editingFinished, this, changed);
    connect(objFormat_, &QLineEdit::editingFinished, this, changed);
    connect(objText_, &QPlainTextEdit::textChanged, this, changed);
    for (QDoubleSpinBox *s : {objX_, objY_, objW_, objH_, objFrameWidth_})
        connect(s, &QDoubleSpinBox::valueChanged, this, changed);
    connect(objSize_, &QSpinBox::valueChanged, this, changed);
    connect(objFont_, &QFontComboBox::currentFontChanged, this, changed);
    for (QCheckBox *c : {objBold_, objItalic_, objUnderline_, objWrap_, objHideZeros_})
        connect(c, &QCheckBox::toggled, this, changed);
    for (QComboBox *c : {objHAlign_, objVAlign_, objStretch_, objFormatKind_})
        connect(c, &QComboBox::currentIndexChanged, this, changed);
    panel_->addWidget(objW);
}

void TFrmTasarimci::paneliDoldur() {
    // filling_ keeps the setValue and setChecked calls below from calling paneldenAl through their
    // change signals.
    filling_ = true;
    if (object_) {
        const ReportObject &o = *object_;
        panel_->setCurrentIndex(2);
        objName_->setText(o.name);
        objText_->setPlainText(o.text);
        // The text box is read-only in effect for lines, shapes and pictures; paneldenAl copies
        // the text back only for text objects.
        objText_->setEnabled(o.kind == ObjectKind::Text);
        objX_->setValue(o.rect.left());
        objY_->setValue(o.rect.top());
        objW_->setValue(o.rect.width());
        objH_->setValue(o.rect.height());
        objFont_->setCurrentFont(QFont(o.font.family));
        objSize_->setValue(o.font.pixelSize);
        objBold_->setChecked(o.font.bold);
        objItalic_->setChecked(o.font.italic);
        objUnderline_->setChecked(o.font.underline);
        objHAlign_->setCurrentIndex(static_cast<int>(o.hAlign));
        objVAlign_->setCurrentIndex(static_cast<int>(o.vAlign));
        const int bits[] = {FrameSpec::Left, FrameSpec::Right, FrameSpec::Top, FrameSpec::Bottom};
        for (int i = 0; i < 4; ++i)
            objFrame_[i]->setChecked(o.frame.sides & bits[i]);
        objFrameWidth_->setValue(o.frame.width);
        objWrap_->setChecked(o.wordWrap);
        objStretch_->setCurrentIndex(static_cast<int>(o.stretch));
        objFormatKind_->setCurrentIndex(static_cast<int>(o.format.kind));
        objFormat_->setText(o.format.format);
        objHideZeros_->setChecked(o.hideZeros);
    } else if (band_) {
        const Band &b = *band_;
        panel_->setCurrentIndex(1);
        bandKind_->setText(QStringLiteral("<b>%1</b>").arg(bandKindCaption(b.kind)));
        bandName_->setText(b.name);
        bandHeight_->setValue(b.height);
        // Data set, row count and columns apply only to data bands, and the condition only to
        // group headers.
        bandData_->setEnabled(b.isData());
        bandData_->setCurrentText(b.dataSetName);
        bandRows_->setEnabled(b.isData());
        bandRows_->setValue(b.rowCount);
        bandCondition_->setEnabled(b.kind == BandKind::GroupHeader);
        bandCondition_->setText(b.condition);
        bandStretched_->setChecked(b.stretched);
        bandNewPage_->setChecked(b.startNewPage);
        bandReprint_->setChecked(b.reprintOnNewPage);
        bandColumns_->setEnabled(b.isData());
        bandColumns_->setValue(b.columns);
        bandColumnWidth_->setValue(b.columnWidth);
        bandColumnGap_->setValue(b.columnGap);
    } else {
        const ReportPage &p = sayfa();
        panel_->setCurrentIndex(0);
        paperW_->setValue(p.paperWidth);
        paperH_->setValue(p.paperHeight);
        marginL_->setValue(p.leftMargin);
        marginR_->setValue(p.rightMargin);
        marginT_->setValue(p.topMargin);
        marginB_->setValue(p.bottomMargin);
    }
    filling_ = false;
}

void TFrmTasarimci::paneldenAl() {
    if (object_) {
        ReportObject &o = *object_;
        // An empty name box leaves the object's name as it was.
        o.name = objName_->text().trimmed().isEmpty() ? o.name : objName_->text().trimmed();
        if (o.kind == ObjectKind::Text) o.text = objText_->toPlainText();
        o.rect = QRectF(objX_->value(), objY_->value(), objW_->value(),
                        o.kind == ObjectKind::Line && o.rect.height() == 0 && objH_->value() == 0
                            ? 0
                            : objH_->value());
        o.font.family = objFont_->currentFont().family();
        o.font.pixelSize = objSize_->value();
        o.font.bold = objBold_->isChecked();
        o.font.italic = objItalic_->isChecked();
        o.font.underline = objUnderline_->isChecked();
        o.hAlign = static_cast<HAlign>(objHAlign_->currentIndex());
        o.vAlign = static_cast<VAlign>(objVAlign_->currentIndex());
        const int bits[] = {FrameSpec::Left, FrameSpec::Right, FrameSpec::Top, FrameSpec::Bottom};
        o.frame.sides = 0;
        for (int i = 0; i < 4; ++i)
            if (objFrame_[i]->isChecked()) o.frame.sides |= bits[i];
        o.frame.width = objFrameWidth_->value();
        o.wordWrap = objWrap_->isChecked();
        o.stretch = static_cast<StretchMode>(objStretch_->currentIndex());
        o.format.kind = static_cast<DisplayFormat::Kind>(objFormatKind_->currentIndex());
        o.format.format = objFormat_->text();
        o.hideZeros = objHideZeros_->isChecked();
        // Only this object's items are refreshed, without rebuilding the scene, so the selection
        // and the panel's focus stay.
        for (QGraphicsItem *i : scene_->items())
            if (auto *n = qgraphicsitem_cast<NesneOgesi *>(i); n && n->nesne() == object_)
                n->yenile();
    } else if (band_) {
        Band &b = *band_;
        // An empty name box leaves the band's name as it was.
        if (!bandName_->text().trimmed().isEmpty()) b.name = bandName_->text().trimmed();
        b.dataSetName = bandData_->currentText().trimmed();
        b.rowCount = bandRows_->value();
        b.condition = bandCondition_->text();
        b.stretched = bandStretched_->isChecked();
        b.startNewPage = bandNewPage_->isChecked();
        b.reprintOnNewPage = bandReprint_->isChecked();
        b.columns = bandColumns_->value();
        b.columnWidth = bandColumnWidth_->value();
        b.columnGap = bandColumnGap_->value();
        // The band height stays at least 2, matching bantBoyutlandi's lower bound.
        b.height = std::max(2.0, bandHeight_->value());
        // A band's height moves every band below it, so the scene is rebuilt.
        sahneyiKur();
    } else {
        ReportPage &p = sayfa();
        // Paper sides stay at least 10 mm. The rebuild follows because the printable width sets
        // every band's width.
        p.paperWidth = std::max(10.0, paperW_->value());
        p.paperHeight = std::max(10.0, paperH_->value());
        p.leftMargin = marginL_->value();
        p.rightMargin = marginR_->value();
        p.topMargin = marginT_->value();
        p.bottomMargin = marginB_->value();
        sahneyiKur();
    }
    // Every write-back from the panel marks the template as modified, even when no value really
    // differed.
    degistir();
}

}  // namespace reports::ui
