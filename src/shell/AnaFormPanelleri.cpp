/*
 * Builds the main window's panels: a gradient background with a faint upward name watermark, a
 * tax-calendar panel that can be dragged, folded and filled with an HTML page fetched over the
 * network, an analog clock, a month calendar, a helper panel, a label that reports double clicks,
 * and a keyboard-lock indicator. The watermark and the clock face are costly images, so they are
 * requested ahead through widgets::OnCizim::iste in the constructors and fetched with
 * widgets::OnCizim::al by the same key when painting. The calendar page, the agenda grid and the
 * note are widgets::SonraKurulan places whose real widgets are built from a factory later. The
 * agenda grid and note follow a store::Dataset through its opened, closed and currentChanged
 * signals, and the keyboard indicator keeps its lock flags from an application-wide event filter.
 */
#include "shell/AnaFormPanelleri.h"

#include <QApplication>
#include <QGlyphRun>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QTextLayout>
#include <QTime>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "store/Dataset.h"
#include "widgets/DbGrid.h"
#include "widgets/OnCizim.h"
#include "widgets/SonraKurulan.h"

namespace shell {

namespace {

// The blue of the panels: the tax calendar's header, the clock's marks, the month calendar's
// header.
const QColor kPanelMavisi(0x3c, 0x64, 0x96);

}  // namespace

// --- ArkaPlan --------------------------------------------------------------------------------

namespace {

// The two names, white and faint, written upwards on a transparent image. The image's offset is
// the point of the image where the big name's baseline begins: the background puts it 24 pixels
// inside its bottom-right corner.
QImage filigran(const QString &yaziTipi, qreal dpr) {
    // The font arrives in its string form, which is what the request's factory captures, and is
    // rebuilt from it here.
    QFont taban;
    taban.fromString(yaziTipi);
    QFont buyuk = taban;
    buyuk.setPointSize(40);
    buyuk.setBold(true);
    QFont kucuk = taban;
    kucuk.setPointSize(20);
    const QString urun = QStringLiteral("Deklaro"), firma = QStringLiteral("Zelko Yazılım");
    const QFontMetrics bm(buyuk), km(kucuk);
    const int aralik = bm.height() + 4;  // from the big name's baseline to the small one's
    // Along the writing: the longer name; across it: from the top of the small name to the foot
    // of the big one. A few pixels more on each side for glyphs that reach past their metrics.
    const int uzunluk = std::max(bm.horizontalAdvance(urun), km.horizontalAdvance(firma)) + 4;
    // ust is the room on the small name's side of the big baseline: the gap to the small baseline
    // plus the small name's ascent. alt is the room on the other side, the big name's descent.
    const int ust = aralik + km.ascent() + 2, alt = bm.descent() + 2;
    // The text runs upwards, so the image's width lies across the writing (ust + alt) and its
    // height along it. The size is multiplied by dpr so that the logical size stays the same on
    // high-density screens.
    QImage im(QSize(ust + alt, uzunluk) * dpr, QImage::Format_ARGB32_Premultiplied);
    im.setDevicePixelRatio(dpr);
    im.fill(Qt::transparent);
    im.setOffset(QPoint(ust, uzunluk));
    QPainter p(&im);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Origin at the big baseline's start, then rotate(-90): local x now points up the image and
    // local y points to its right. The big name's ascent therefore extends leftwards into ust and
    // its descent rightwards into alt.
    p.translate(ust, uzunluk);
    p.rotate(-90);
    p.setFont(buyuk);
    p.setPen(QColor(255, 255, 255, 70));
    p.drawText(0, 0, urun);
    // A negative local y is leftwards in the image, so a step of aralik puts the small name above
    // the big one as the writing reads.
    p.translate(0, -aralik);
    p.setFont(kucuk);
    p.setPen(QColor(255, 255, 255, 60));
    p.drawText(0, 0, firma);
    return im;
}

// The key carries the font's key and the ratio, so each font and scale gets its own image. The
// factory captures only the string form and the number.
widgets::OnCizim::Istek filigranIstegi(const QFont &f, qreal dpr) {
    return {QStringLiteral("filigran/%1/%2").arg(f.key()).arg(dpr),
            [yaziTipi = f.toString(), dpr] { return filigran(yaziTipi, dpr); }};
}

}  // namespace

ArkaPlan::ArkaPlan(QWidget *parent) : QWidget(parent) {
    // Without a primary screen the ratio falls back to 1.0. paintEvent asks with the widget's own
    // devicePixelRatioF, so on a screen with another ratio its key differs from the one prepared
    // here.
    const qreal dpr = QGuiApplication::primaryScreen()
                          ? QGuiApplication::primaryScreen()->devicePixelRatio()
                          : 1.0;
    widgets::OnCizim::iste(filigranIstegi(font(), dpr));
}

void ArkaPlan::paintEvent(QPaintEvent *) {
    QPainter p(this);
    QLinearGradient g(0, 0, width(), height());
    g.setColorAt(0, QColor(0x2d, 0x4f, 0x7c));
    g.setColorAt(1, QColor(0xc9, 0xd8, 0xea));
    p.fillRect(rect(), g);
    const QImage isim = widgets::OnCizim::al(filigranIstegi(font(), devicePixelRatioF()));
    // Subtracting the offset puts the big baseline's start 24 pixels in from the bottom-right
    // corner. In an 800x600 window that point is (776, 576), and the image spans from 776 - ust to
    // 776 + alt across and from 576 - uzunluk to 576 down.
    p.drawImage(QPoint(width() - 24, height() - 24) - isim.offset(), isim);
}

// --- VergiTakvimiPaneli ----------------------------------------------------------------------

VergiTakvimiPaneli::VergiTakvimiPaneli(QWidget *parent) : QFrame(parent) {
    setObjectName(QStringLiteral("VergiTakvimi"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *bar = new QWidget;
    // The bar sits inside the frame, which takes frameWidth() at both the top and the bottom, so
    // the folded panel is exactly kKapaliYukseklik tall.
    bar->setFixedHeight(kKapaliYukseklik - 2 * frameWidth());  // folded: the header alone
    bar->setAutoFillBackground(true);
    QPalette pal = bar->palette();
    pal.setColor(QPalette::Window, kPanelMavisi);
    pal.setColor(QPalette::WindowText, Qt::white);
    pal.setColor(QPalette::ButtonText, Qt::white);
    bar->setPalette(pal);
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(4, 0, 2, 0);
    header_ = new QLabel(QStringLiteral("      Vergi Takvimi"));
    header_->setObjectName(QStringLiteral("baslik"));
    QFont f = header_->font();
    f.setBold(true);
    header_->setFont(f);
    // The move cursor marks the header as the handle that eventFilter drags.
    header_->setCursor(Qt::SizeAllCursor);
    toggle_ = new QPushButton(QStringLiteral("Göster\\Gizle"));
    toggle_->setFlat(true);
    toggle_->setPalette(pal);
    toggle_->setFocusPolicy(Qt::NoFocus);
    barLayout->addWidget(header_, 1);
    barLayout->addWidget(toggle_);
    layout->addWidget(bar);
    // The page is empty until it is loaded, after the login.
    page_ = new widgets::SonraKurulan([] {
        auto *page = new QTextBrowser;
        page->setOpenExternalLinks(true);
        return page;
    });
    layout->addWidget(page_, 1);
    // Both the label and the bar are filtered so that either one drags the panel. The toggle
    // button is not filtered, so its clicks reach katla directly.
    header_->installEventFilter(this);
    bar->installEventFilter(this);
    connect(toggle_, &QPushButton::clicked, this, &VergiTakvimiPaneli::katla);
    resize(440, kAcikYukseklik);
}

QTextBrowser *VergiTakvimiPaneli::sayfa() const {
    return page_->widget<QTextBrowser>();
}

void VergiTakvimiPaneli::katla() {
    // Folded, the page is hidden so that the header keeps its whole height.
    const bool ac = !acik();
    page_->setVisible(ac);
    resize(width(), ac ? kAcikYukseklik : kKapaliYukseklik);
}

void VergiTakvimiPaneli::yukle(const QString &address) {
    // A load that is still running is aborted first, so that only the latest address ends up on
    // the page.
    if (auto *old = qobject_cast<QNetworkReply *>(reply_.data())) old->abort();
    // fromUserInput also accepts an address typed without a scheme. An empty address or an invalid
    // URL shows the settings hint and sends no request.
    const QUrl url = QUrl::fromUserInput(address);
    if (address.trimmed().isEmpty() || !url.isValid()) {
        sayfa()->setHtml(
            QStringLiteral("<p style='color:gray'>Vergi takvimi sayfasının adresi "
                           "ayarlarda tanımlı değil (GENEL/VERGITAKVIMI).</p>"));
        return;
    }
    sayfa()->setHtml(QStringLiteral("<p style='color:gray'>Vergi takvimi yükleniyor...</p>"));
    // The manager is created on the first real load and is owned by the panel.
    if (!network_) network_ = new QNetworkAccessManager(this);
    QNetworkRequest request(url);
    // A transfer that receives no data for 15 seconds ends with an error and shows the
    // "ulaşılamadı" page.
    request.setTransferTimeout(15000);
    // Redirects are followed only when they do not step down from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = network_->get(request);
    reply_ = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        // deleteLater comes before every return, so each finished reply is freed whichever path is
        // taken.
        reply->deleteLater();
        // A reply from an earlier call whose place has been taken by a newer load is dropped, so
        // it cannot overwrite the newer page.
        if (reply != reply_) return;
        if (reply->error() != QNetworkReply::NoError) {
            sayfa()->setHtml(
                QStringLiteral("<p style='color:gray'>Vergi takvimi sayfasına "
                               "ulaşılamadı.</p>"));
            return;
        }
        const QByteArray body = reply->readAll();
        const QString type = reply->header(QNetworkRequest::ContentTypeHeader).toString();
        // The charset is everything after "charset=" (8 characters) in Content-Type. For example,
        // "text/html; charset=ISO-8859-9" gives "ISO-8859-9". Without that part the body is taken
        // as UTF-8.
        const qsizetype at = type.indexOf(QStringLiteral("charset="), 0, Qt::CaseInsensitive);
        const QByteArray charset =
            at >= 0 ? type.mid(at + 8).trimmed().toLatin1() : QByteArrayLiteral("UTF-8");
        QStringDecoder decoder(charset.constData());
        // With no search paths and the reply's final URL as the base, relative links in the page
        // resolve against the address the page actually came from.
        sayfa()->setSearchPaths({});
        sayfa()->document()->setBaseUrl(reply->url());
        // A charset name the decoder does not know leaves it invalid, and the body is then read as
        // UTF-8.
        sayfa()->setHtml(decoder.isValid() ? QString(decoder(body)) : QString::fromUtf8(body));
    });
}

// Handles the panel's drag on the header and the bar. A left press arms the drag, movement past
// the start distance moves the panel, and a release without movement folds or unfolds it. Presses
// with other buttons are not taken.
bool VergiTakvimiPaneli::eventFilter(QObject *, QEvent *event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto *m = static_cast<QMouseEvent *>(event);
            if (m->button() != Qt::LeftButton) break;
            dragging_ = true;
            moved_ = false;
            // Global positions are used because the panel itself moves under the cursor, which
            // would shift local ones.
            pressPoint_ = m->globalPosition().toPoint();
            // raise keeps the panel above its sibling widgets while it is dragged.
            raise();
            return true;
        }
        case QEvent::MouseMove: {
            if (!dragging_) break;
            auto *m = static_cast<QMouseEvent *>(event);
            const QPoint now = m->globalPosition().toPoint();
            const QPoint delta = now - pressPoint_;
            // Small jitter is swallowed. With a start distance of 10, a move of 3 right and 4 down
            // has a length of 7 and leaves the panel where it is, and the release still counts as
            // a click.
            if (!moved_ && delta.manhattanLength() < QApplication::startDragDistance()) return true;
            moved_ = true;
            // The panel moves by the step since the last point, and that point is then reset, so
            // the steps add up to the whole drag.
            move(pos() + delta);
            pressPoint_ = now;
            return true;
        }
        case QEvent::MouseButtonRelease: {
            if (!dragging_) break;
            dragging_ = false;
            if (!moved_) katla();  // a click without a drag folds or unfolds the panel
            return true;
        }
        default:
            break;
    }
    return false;
}

// --- AnalogSaat ------------------------------------------------------------------------------

namespace {

// The clock's face without its hands, for a clock of that size: the disc and its sixty marks.
// Drawn once per size and kept; the hands are drawn on it every second.
QImage kadran(QSize boyut, qreal dpr) {
    // The image is sized in device pixels and carries the ratio, so it is drawn at the widget's
    // logical size.
    QImage im(boyut * dpr, QImage::Format_ARGB32_Premultiplied);
    im.setDevicePixelRatio(dpr);
    im.fill(Qt::transparent);
    const int side = qMin(boyut.width(), boyut.height());
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(boyut.width() / 2.0, boyut.height() / 2.0);
    // Drawing happens in a 200-unit square scaled to the smaller side. For a side of 110 the scale
    // is 0.55, so the disc's radius of 94 becomes about 51.7 pixels.
    p.scale(side / 200.0, side / 200.0);
    p.setPen(QPen(kPanelMavisi, 3));
    p.setBrush(QColor(0xf7, 0xfa, 0xfd));
    p.drawEllipse(QPointF(0, 0), 94, 94);
    // Sixty marks, one every 6 degrees, go once around the face. Each fifth mark, an hour mark, is
    // 3 wide and runs from 80 to 90 units out. The others are 1 wide and run from 86.
    for (int i = 0; i < 60; ++i) {
        p.setPen(QPen(kPanelMavisi, i % 5 == 0 ? 3 : 1));
        p.drawLine(0, i % 5 == 0 ? -80 : -86, 0, -90);
        p.rotate(6);
    }
    return im;
}

// The key carries both dimensions and the ratio, so each size and scale gets its own face.
widgets::OnCizim::Istek kadranIstegi(QSize boyut, qreal dpr) {
    return {QStringLiteral("kadran/%1x%2/%3").arg(boyut.width()).arg(boyut.height()).arg(dpr),
            [boyut, dpr] { return kadran(boyut, dpr); }};
}

}  // namespace

AnalogSaat::AnalogSaat(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Saat"));
    // The timer is owned by the clock and repaints it once a second.
    auto *timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    timer->start(1000);
    setMinimumSize(110, 110);
    // The face at the size the side panel gives the clock, drawn ahead at start-up.
    widgets::OnCizim::iste(kadranIstegi(sizeHint(), devicePixelRatioF()));
}

void AnalogSaat::paintEvent(QPaintEvent *) {
    const QTime t = QTime::currentTime();
    const int side = qMin(width(), height());
    const qreal dpr = devicePixelRatioF();
    // deviceIndependentSize is the pixel size divided by the ratio, so a 220x220 face at ratio 2
    // matches a 110x110 clock and is reused.
    if (kadran_.deviceIndependentSize() != QSizeF(size()) || kadran_.devicePixelRatio() != dpr) {
        // The usual size's face was drawn ahead; another size (a window made very short) is
        // drawn here, and only the present one is kept.
        kadran_ = size() == sizeHint() ? widgets::OnCizim::al(kadranIstegi(size(), dpr))
                                       : kadran(size(), dpr);
    }
    QPainter p(this);
    p.drawImage(QPoint(0, 0), kadran_);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(width() / 2.0, height() / 2.0);
    p.scale(side / 200.0, side / 200.0);
    // Each hand starts 10 units behind the centre and has round caps. save and restore keep each
    // hand's rotation from adding to the next one.
    auto hand = [&p](double angle, int length, int w, const QColor &c) {
        p.save();
        p.rotate(angle);
        p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(0, 10, 0, -length);
        p.restore();
    };
    // The hour hand turns 30 degrees an hour and creeps with the minutes: at 3:30 it stands at 30
    // × 3.5 = 105 degrees. The minute hand at 30:15 stands at 6 × 30.25 = 181.5 degrees. The
    // second hand jumps 6 degrees each second.
    hand(30.0 * (t.hour() % 12 + t.minute() / 60.0), 50, 6, QColor(0x20, 0x30, 0x48));
    hand(6.0 * (t.minute() + t.second() / 60.0), 72, 4, QColor(0x20, 0x30, 0x48));
    hand(6.0 * t.second(), 80, 1, QColor(0xc0, 0x30, 0x30));
}

// --- AyTakvimi ------------------------------------------------------------------------------

namespace {

const QColor kHaftaSonuRengi(0xc0, 0x20, 0x20);
// Six rows hold any month that starts on a Monday row. A 31-day month whose 1st is a Sunday fills
// one day of the first row and needs 5 more rows for the other 30 days.
constexpr int kHafta = 6;  // weeks shown

QDate ayinBiri(const QDate &d) {
    return QDate(d.year(), d.month(), 1);
}

// The calendar's numbers, put together from the font's ten digits, which are shaped once per
// painting, and drawn as one run of glyphs per colour: drawText would shape and draw each of the
// fifty numbers of a month on its own. A font whose digits do not come out as ten plain glyphs
// has its numbers drawn as text.
class Rakamlar {
public:
    // The ten digits are laid out once as one line, and their glyphs and advances are read from
    // it.
    explicit Rakamlar(const QFont &f) {
        QTextLayout yerlesim(QStringLiteral("0123456789"), f);
        yerlesim.beginLayout();
        QTextLine satir = yerlesim.createLine();
        yerlesim.endLayout();
        const QList<QGlyphRun> diziler = yerlesim.glyphRuns();
        // If the digits do not come out as one run of exactly ten glyphs, rakamlar_ stays empty
        // and ekle draws each number as text instead.
        if (diziler.size() != 1 || diziler.first().glyphIndexes().size() != 10) return;
        rakamlar_ = diziler.first();
        const QList<QPointF> yerler = rakamlar_.positions();
        // Each digit's width is the distance to the next digit's position. The last digit, 9,
        // takes the line's natural width minus its own position.
        for (int i = 0; i < 10; ++i)
            genislik_[i] = (i < 9 ? yerler[i + 1].x() : satir.naturalTextWidth()) - yerler[i].x();
        const QFontMetricsF fm(f);
        ust_ = fm.ascent();
        yukseklik_ = fm.ascent() + fm.descent();
    }

    // The number in the colour, centred in the cell as drawText with Qt::AlignCenter puts it;
    // drawn by ciz().
    void ekle(QPainter &p, const QRectF &r, int sayi, const QColor &renk) {
        const QString metin = QString::number(sayi);
        if (rakamlar_.isEmpty()) {
            p.setPen(renk);
            p.drawText(r, Qt::AlignCenter, metin);
            return;
        }
        qreal genislik = 0;
        // Day and week numbers are non-negative, so each character is a digit and digitValue stays
        // between 0 and 9.
        for (const QChar c : metin)
            genislik += genislik_[c.digitValue()];
        // Glyphs are gathered per colour, with one Dizi for each colour in the order the colours
        // are first used.
        auto renkte = std::find_if(diziler_.begin(), diziler_.end(),
                                   [&](const Dizi &d) { return d.renk == renk; });
        if (renkte == diziler_.end()) renkte = diziler_.insert(diziler_.end(), Dizi{renk, {}, {}});
        // The ascent-plus-descent box is centred in the cell, and the ascent is added to reach the
        // baseline. For a cell with top 30 and height 20, a box of 14 and an ascent of 11, the
        // baseline is at 30 + 3 + 11 = 44.
        QPointF yer(r.center().x() - genislik / 2, r.top() + (r.height() - yukseklik_) / 2 + ust_);
        for (const QChar c : metin) {
            renkte->glifler << rakamlar_.glyphIndexes().at(c.digitValue());
            renkte->yerler << yer;
            yer.rx() += genislik_[c.digitValue()];
        }
    }

    // Must come after the last ekle. Until it runs, numbers added on the glyph path are not on
    // screen, so fills painted earlier, such as the selected day's, stay underneath them.
    void ciz(QPainter &p) const {
        for (const Dizi &d : diziler_) {
            QGlyphRun g;
            // The raw font comes from the shaped digits, so the stored glyph indexes refer to that
            // same font.
            g.setRawFont(rakamlar_.rawFont());
            g.setGlyphIndexes(d.glifler);
            g.setPositions(d.yerler);
            p.setPen(d.renk);
            p.drawGlyphRun(QPointF(0, 0), g);
        }
    }

private:
    struct Dizi {
        QColor renk;
        QList<quint32> glifler;
        QList<QPointF> yerler;
    };
    QGlyphRun rakamlar_;
    qreal genislik_[10] = {};
    qreal ust_ = 0, yukseklik_ = 0;
    QList<Dizi> diziler_;
};

}  // namespace

AyTakvimi::AyTakvimi(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Takvim"));
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setSecili(QDate::currentDate());
}

// An invalid date is ignored. The shown month moves to the day even when the day is already
// selected, and seciliDegisti is emitted only when the day changes.
void AyTakvimi::setSecili(const QDate &gun) {
    if (!gun.isValid()) return;
    ayaGit(gun);
    if (gun == secili_) return;
    secili_ = gun;
    update();
    Q_EMIT seciliDegisti(gun);
}

void AyTakvimi::ayaGit(const QDate &gunu) {
    // ay_ always holds the first day of the shown month, so any day of the same month leaves it
    // unchanged.
    if (!gunu.isValid() || ayinBiri(gunu) == ay_) return;
    ay_ = ayinBiri(gunu);
    update();
}

QDate AyTakvimi::ilkGun() const {
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, so the grid starts on the Monday on or
    // before the 1st. A 1st on a Wednesday (3) gives addDays(-2). A 1st on a Monday starts the
    // grid on that day.
    return ay_.addDays(1 - ay_.dayOfWeek());
}

int AyTakvimi::baslikYuksekligi() const {
    return fontMetrics().height() + 10;
}

QRectF AyTakvimi::hucre(int satir, int sutun) const {
    // Eight columns (week numbers, then Monday to Sunday) and kHafta + 1 rows (the day names, then
    // the weeks) share the area below the header. Row 0 and column 0 are the labels.
    const double w = width() / 8.0;
    const double h = (height() - baslikYuksekligi()) / double(kHafta + 1);
    return QRectF(sutun * w, baslikYuksekligi() + satir * h, w, h);
}

QRect AyTakvimi::gunAlani(const QDate &gun) const {
    const qint64 i = ilkGun().daysTo(gun);
    // Days outside the 42 shown give an empty rect. Otherwise i / 7 is the week and i % 7 the
    // weekday, each moved past the label row or column: i = 9 gives row 2, column 3.
    if (i < 0 || i >= 7 * kHafta) return {};
    return hucre(int(i / 7) + 1, int(i % 7) + 1).toAlignedRect();
}

QRect AyTakvimi::oncekiAyDugmesi() const {
    const int h = baslikYuksekligi();
    return QRect(0, 0, h + 4, h);
}

QRect AyTakvimi::sonrakiAyDugmesi() const {
    const int h = baslikYuksekligi();
    return QRect(width() - h - 4, 0, h + 4, h);
}

QSize AyTakvimi::sizeHint() const {
    const QFontMetrics fm = fontMetrics();
    // Each of the eight columns fits "00" plus 14 pixels, and each of the seven rows is a line
    // plus 6 pixels.
    return QSize(8 * (fm.horizontalAdvance(QStringLiteral("00")) + 14),
                 baslikYuksekligi() + (kHafta + 1) * (fm.height() + 6));
}

QSize AyTakvimi::minimumSizeHint() const {
    // With the vertically fixed size policy, this keeps the calendar from being squeezed below its
    // full grid.
    return sizeHint();
}

void AyTakvimi::paintEvent(QPaintEvent *) {
    QPainter p(this);
    const QPalette &pal = palette();
    p.fillRect(rect(), pal.base());

    // The month and year between the two buttons.
    const QRect baslik(0, 0, width(), baslikYuksekligi());
    p.fillRect(baslik, kPanelMavisi);
    // Month and day names are always Turkish, whatever the system locale is.
    const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    QFont kalin = font();
    kalin.setBold(true);
    p.setFont(kalin);
    p.setPen(Qt::white);
    p.drawText(baslik, Qt::AlignCenter,
               tr.standaloneMonthName(ay_.month()) + u' ' + QString::number(ay_.year()));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // Draws a filled triangle whose point faces left when sola is true, sized by a fifth of the
    // button's height.
    const auto ok = [&p](const QRect &r, bool sola) {
        const QPointF c = QRectF(r).center();
        const double a = r.height() / 5.0;
        const QPointF uc[3] = {QPointF(c.x() + (sola ? -a : a), c.y()),
                               QPointF(c.x() + (sola ? a : -a) * 0.6, c.y() - a),
                               QPointF(c.x() + (sola ? a : -a) * 0.6, c.y() + a)};
        p.drawPolygon(uc, 3);
    };
    ok(oncekiAyDugmesi(), true);
    ok(sonrakiAyDugmesi(), false);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);

    // The day names, then the weeks with their numbers.
    p.setPen(pal.color(QPalette::Text));
    for (int g = 1; g <= 7; ++g)
        p.drawText(hucre(0, g), Qt::AlignCenter, tr.dayName(g, QLocale::ShortFormat));
    // The line under the day names runs from the end of the week-number column to the right edge.
    const QRectF cizgi = hucre(0, 0);
    p.setPen(pal.color(QPalette::Mid));
    p.drawLine(QPointF(cizgi.right(), cizgi.bottom()), QPointF(width(), cizgi.bottom()));
    p.setFont(font());
    Rakamlar rakamlar(font());
    const QDate bugun = QDate::currentDate();
    const QColor soluk = pal.color(QPalette::Disabled, QPalette::Text);
    QDate gun = ilkGun();
    for (int hafta = 1; hafta <= kHafta; ++hafta) {
        rakamlar.ekle(p, hucre(hafta, 0), gun.weekNumber(), soluk);
        for (int g = 1; g <= 7; ++g, gun = gun.addDays(1)) {
            const QRectF r = hucre(hafta, g);
            // Saturday and Sunday (g 6 and 7) are red. Days of other months are faded over that,
            // and the selected day's highlight colour wins over both.
            QColor renk = g >= 6 ? kHaftaSonuRengi : pal.color(QPalette::Text);
            if (ayinBiri(gun) != ay_) renk = soluk;
            if (gun == secili_) {
                p.fillRect(r.adjusted(1, 1, -1, -1), pal.highlight());
                renk = pal.color(QPalette::HighlightedText);
            }
            // Today's blue frame is drawn before any number is drawn, like the selection fill.
            if (gun == bugun) {
                p.setPen(kPanelMavisi);
                p.drawRect(r.adjusted(1, 1, -2, -2));
            }
            rakamlar.ekle(p, r, gun.day(), renk);
        }
    }
    rakamlar.ciz(p);
    // The dotted focus frame is drawn last, over the numbers. The focus handlers repaint so that
    // it appears and disappears.
    if (hasFocus() && secili_.isValid()) {
        const QRect r = gunAlani(secili_);
        if (!r.isEmpty()) {
            p.setPen(QPen(pal.color(QPalette::Text), 1, Qt::DotLine));
            p.drawRect(r.adjusted(2, 2, -3, -3));
        }
    }
}

void AyTakvimi::mousePressEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    const QPoint at = event->position().toPoint();
    // The arrows change only the shown month. A click on a day goes through setSecili, which also
    // brings a faded day's month into view.
    if (oncekiAyDugmesi().contains(at)) return ayaGit(ay_.addMonths(-1));
    if (sonrakiAyDugmesi().contains(at)) return ayaGit(ay_.addMonths(1));
    for (QDate gun = ilkGun(), son = ilkGun().addDays(7 * kHafta); gun < son; gun = gun.addDays(1))
        if (gunAlani(gun).contains(at)) return setSecili(gun);
}

void AyTakvimi::keyPressEvent(QKeyEvent *event) {
    // With no valid selection, movement starts from today.
    const QDate gun = secili_.isValid() ? secili_ : QDate::currentDate();
    switch (event->key()) {
        case Qt::Key_Left:
            return setSecili(gun.addDays(-1));
        case Qt::Key_Right:
            return setSecili(gun.addDays(1));
        case Qt::Key_Up:
            return setSecili(gun.addDays(-7));
        case Qt::Key_Down:
            return setSecili(gun.addDays(7));
        // addMonths moves to the last day of a shorter month: 31 January becomes the 28th or 29th
        // of February.
        case Qt::Key_PageUp:
            return setSecili(gun.addMonths(-1));
        case Qt::Key_PageDown:
            return setSecili(gun.addMonths(1));
        case Qt::Key_Home:
            return setSecili(QDate::currentDate());
        default:
            return QWidget::keyPressEvent(event);
    }
}

void AyTakvimi::focusInEvent(QFocusEvent *event) {
    QWidget::focusInEvent(event);
    update();  // the frame of the selected day
}

void AyTakvimi::focusOutEvent(QFocusEvent *event) {
    QWidget::focusOutEvent(event);
    update();
}

// --- YardimciPanel ---------------------------------------------------------------------------

YardimciPanel::YardimciPanel(store::Dataset &bugunkuAjanda, QWidget *parent)
    : QFrame(parent), ajanda_(bugunkuAjanda) {
    setObjectName(QStringLiteral("Yardimciniz"));
    setFrameShape(QFrame::StyledPanel);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 4);
    auto *head = new QHBoxLayout;
    auto *title = new QLabel(QStringLiteral(" Yardımcınız"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto *close = new QToolButton;
    close->setAutoRaise(true);
    close->setText(QStringLiteral("×"));
    close->setToolTip(QStringLiteral("Kapat"));
    // The close button hands its click straight on as kapatildi.
    connect(close, &QToolButton::clicked, this, &YardimciPanel::kapatildi);
    head->addWidget(title, 1);
    head->addWidget(close);
    layout->addLayout(head);

    calendar_ = new AyTakvimi;
    layout->addWidget(calendar_);

    auto *today = new QLabel(QStringLiteral("     Bugün Yapılacaklar"));
    today->setFont(bold);
    layout->addWidget(today);
    // The agenda is read after the login: until then the grid and the note are empty places.
    grid_ = new widgets::SonraKurulan([this] {
        auto *grid = new widgets::DbGrid(&ajanda_);
        grid->setObjectName(QStringLiteral("BugunYapilacaklar"));
        return grid;
    });
    grid_->setMinimumHeight(110);
    layout->addWidget(grid_, 1);
    note_ = new widgets::SonraKurulan([] {
        auto *note = new QPlainTextEdit;
        note->setReadOnly(true);
        return note;
    });
    note_->setMaximumHeight(70);
    layout->addWidget(note_);
    layout->addWidget(new AnalogSaat, 0, Qt::AlignHCenter);

    // The note follows the current row. Opening sets the columns and then the note, and closing
    // clears the note.
    connect(&ajanda_, &store::Dataset::currentChanged, this, &YardimciPanel::notuGoster);
    connect(&ajanda_, &store::Dataset::opened, this, [this] {
        sutunlar();
        notuGoster();
    });
    connect(&ajanda_, &store::Dataset::closed, this, &YardimciPanel::notuGoster);
    // A dataset that is already open will not emit opened again, so its columns are set here.
    if (ajanda_.isActive()) sutunlar();
    notuGoster();
}

widgets::DbGrid *YardimciPanel::ajanda() const {
    return grid_->widget<widgets::DbGrid>();
}

QPlainTextEdit *YardimciPanel::not_() const {
    return note_->widget<QPlainTextEdit>();
}

void YardimciPanel::sutunlar() {
    ajanda()->setColumns({{QStringLiteral("DENETIM"), QStringLiteral("Durum")},
                          {QStringLiteral("SAAT"), QStringLiteral("Saat")},
                          {QStringLiteral("ALARM"), QStringLiteral("Alarm")}});
}

void YardimciPanel::notuGoster() {
    // A note is shown only when the dataset is open and on a row.
    const bool has = ajanda_.isActive() && ajanda_.currentRow() >= 0;
    // If there is nothing to show and the note has not been set up yet, it is left as it is.
    if (!has && !note_->kuruldu()) return;  // still empty
    // The note is the current row's NOTU field, and it is cleared when there is no row.
    not_()->setPlainText(has ? ajanda_.text(QStringLiteral("NOTU")) : QString());
}

// --- CiftTiklamaEtiketi ----------------------------------------------------------------------

void CiftTiklamaEtiketi::mouseDoubleClickEvent(QMouseEvent *event) {
    Q_EMIT ciftTiklandi();
    QLabel::mouseDoubleClickEvent(event);
}

// --- KlavyeDurumu ----------------------------------------------------------------------------

KlavyeDurumu::KlavyeDurumu(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("KlavyeDurumu"));
    // An application-wide filter sees key presses wherever the focus is, so the lock words follow
    // the whole program.
    qApp->installEventFilter(this);
}

QList<KlavyeDurumu::Kelime> KlavyeDurumu::kelimeler() const {
    return {{QStringLiteral("CAPS"), caps_},
            {QStringLiteral("NUM"), num_},
            {QStringLiteral("SCRL"), scroll_},
            {insert_ ? QStringLiteral("INS") : QStringLiteral("OVR"), true}};
}

QString KlavyeDurumu::metin() const {
    QStringList out;
    for (const Kelime &k : kelimeler())
        out << k.yazi;
    return out.join(u' ');
}

namespace {

// Two blanks between the words, as wide as the panel's own font makes them.
int kelimeAraligi(const QFontMetrics &fm) {
    // Two spaces wide, measured in the regular font even between bold words.
    return 2 * fm.horizontalAdvance(u' ');
}

QFont kalin(QFont f) {
    f.setBold(true);
    return f;
}

}  // namespace

QSize KlavyeDurumu::sizeHint() const {
    // As wide as the words in bold, whichever are on, so the panel keeps its place. The status
    // bar asks many times while the window is laid out; the words are measured once.
    if (boyut_.isValid()) return boyut_;
    const QFontMetrics kfm(kalin(font()));
    // Four words have three gaps between them. The bold widths of CAPS, NUM, SCRL and OVR are
    // added to them.
    int genislik = 3 * kelimeAraligi(fontMetrics());
    for (const char *k : {"CAPS", "NUM", "SCRL", "OVR"})
        genislik += kfm.horizontalAdvance(QLatin1String(k));
    const QMargins m = contentsMargins();
    boyut_ = {genislik + m.left() + m.right(), kfm.height() + m.top() + m.bottom()};
    return boyut_;
}

void KlavyeDurumu::changeEvent(QEvent *event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange ||
        event->type() == QEvent::ContentsRectChange) {
        // A font, style or margin change drops the cached size, and updateGeometry makes the
        // layout ask again.
        boyut_ = QSize();
        updateGeometry();
    }
    QWidget::changeEvent(event);
}

void KlavyeDurumu::paintEvent(QPaintEvent *) {
    QPainter p(this);
    const QRect alan = contentsRect();
    const QFont duz = font(), koyu = kalin(font());
    const QColor soluk(0xa0, 0xa0, 0xa0);
    const int aralik = kelimeAraligi(fontMetrics());
    int x = alan.left();
    for (const Kelime &k : kelimeler()) {
        p.setFont(k.acik ? koyu : duz);
        p.setPen(k.acik ? palette().color(QPalette::WindowText) : soluk);
        // Each word's rect runs to the right edge and is aligned left. x then advances by the
        // word's width in its own font (bold when on) plus the gap.
        const QRect r(x, alan.top(), alan.right() - x + 1, alan.height());
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, k.yazi);
        x += QFontMetrics(p.font()).horizontalAdvance(k.yazi) + aralik;
    }
}

bool KlavyeDurumu::eventFilter(QObject *watched, QEvent *event) {
    // Only non-repeating presses delivered to widgets toggle the flags, so holding a lock key
    // changes its flag only once.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        !static_cast<QKeyEvent *>(event)->isAutoRepeat()) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Under X11 the event carries the lock state from before this key: Lock and Mod2
        // (NumLock) bits.
        if (QGuiApplication::platformName() == u"xcb") {
            const quint32 state = key->nativeModifiers();
            // The state read here is from before the key, and the switch below then flips it for a
            // lock key: Caps off with CapsLock pressed reads false and becomes true. Scroll and
            // Insert are only ever toggled.
            caps_ = (state & 0x02) != 0;
            num_ = (state & 0x10) != 0;
        }
        switch (key->key()) {
            case Qt::Key_CapsLock:
                caps_ = !caps_;
                break;
            case Qt::Key_NumLock:
                num_ = !num_;
                break;
            case Qt::Key_ScrollLock:
                scroll_ = !scroll_;
                break;
            case Qt::Key_Insert:
                insert_ = !insert_;
                break;
            default:
                break;
        }
        update();
    }
    // The filter never takes the key, so every widget still receives it.
    return false;
}

}  // namespace shell
