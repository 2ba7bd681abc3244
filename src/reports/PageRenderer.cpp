/*
 * Draws laid-out report pages with QPainter and writes them out as a PDF or as one image file per
 * page. paintPage walks a page's items in order, so later items cover earlier ones, and hands
 * texts, lines, rectangles or ellipses and pictures to small helpers that share the frame drawing.
 * A font cache local to each paintPage call avoids rebuilding the same font for consecutive texts.
 * pageImage and writePdf both scale the painter from 96-per-inch page pixels to the device
 * resolution before calling paintPage. Both writers go through QSaveFile, so output reaches its
 * name only on commit.
 */
#include "reports/PageRenderer.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <memory>

#include "reports/TextMeasurer.h"

namespace reports {

namespace {

void drawFrame(QPainter &p, const QRectF &r, const FrameSpec &f) {
    // No sides, or a zero or negative width, draws no frame. This is the same width test paintPage
    // applies to line items.
    if (!f.sides || f.width <= 0) return;
    QPen pen(f.color, f.width);
    if (f.sides == FrameSpec::All) {
        // One rectangle instead of four lines; mitred corners cover what square caps would.
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
        return;
    }
    // Partial frames are separate lines. Square caps extend each end by half the pen width, so two
    // sides that meet close their corner.
    pen.setCapStyle(Qt::SquareCap);
    p.setPen(pen);
    if (f.sides & FrameSpec::Top) p.drawLine(r.topLeft(), r.topRight());
    if (f.sides & FrameSpec::Bottom) p.drawLine(r.bottomLeft(), r.bottomRight());
    if (f.sides & FrameSpec::Left) p.drawLine(r.topLeft(), r.bottomLeft());
    if (f.sides & FrameSpec::Right) p.drawLine(r.topRight(), r.bottomRight());
}

// The font of the last text drawn: a page's texts mostly share a few fonts.
class FontCache {
public:
    // Rebuilds the font only when one of the compared spec fields differs from the last spec.
    // Colour is not compared, because drawText sets it as the pen separately.
    const QFont &font(const FontSpec &spec) {
        if (!valid_ || spec.pixelSize != spec_.pixelSize || spec.bold != spec_.bold ||
            spec.italic != spec_.italic || spec.underline != spec_.underline ||
            spec.strikeOut != spec_.strikeOut || spec.family != spec_.family) {
            spec_ = spec;
            font_ = masterFont(spec);
            valid_ = true;
        }
        // The reference stays valid until a call with a different spec replaces font_.
        return font_;
    }

private:
    FontSpec spec_;
    QFont font_;
    bool valid_ = false;
};

void drawText(QPainter &p, const PageItem &item, FontCache &fonts) {
    // The background goes first so the text and the frame lie over it.
    if (item.fill.isValid()) p.fillRect(item.rect, item.fill);
    if (!item.lines.isEmpty()) {
        // save/restore confines the clip, font and scale change to this item.
        p.save();
        // IntersectClip keeps any clip the caller already set, so an item can only narrow it.
        if (item.clip) p.setClipRect(item.rect, Qt::IntersectClip);
        p.setFont(fonts.font(item.font));
        p.setPen(item.font.color);
        // Drawn at the master font's size in a system scaled down by as much.
        p.scale(1.0 / kFontScale, 1.0 / kFontScale);
        for (const PlacedLine &l : item.lines) {
            // Empty lines only take up vertical space, which is already counted in the origins of
            // the lines after them.
            if (l.text.isEmpty()) continue;
            // Origins are in page pixels, so they are multiplied back by kFontScale to land on the
            // same spot in the scaled-down system.
            p.drawText(l.origin * kFontScale, l.text);
        }
        p.restore();
    }
    // The frame is drawn after restore, so a clipped text never cuts off its own border.
    drawFrame(p, item.rect, item.frame);
}

void drawPicture(QPainter &p, const PageItem &item) {
    // A null image or an empty rectangle draws nothing, but the frame below is still drawn.
    if (!item.image.isNull() && item.rect.width() > 0 && item.rect.height() > 0) {
        QRectF target = item.rect;
        if (item.keepAspect) {
            // Fits the image inside the rectangle at its own proportions. For example, a 200×100
            // image in a 100×100 rect becomes 100×50 at the top-left corner, or moves to the
            // middle when center is set.
            const QSizeF s =
                QSizeF(item.image.size()).scaled(item.rect.size(), Qt::KeepAspectRatio);
            target = QRectF(item.rect.topLeft(), s);
            if (item.center) target.moveCenter(item.rect.center());
        }
        p.drawImage(target, item.image);
    }
    drawFrame(p, item.rect, item.frame);
}

}  // namespace

void paintPage(QPainter &p, const PreparedPage &page) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    FontCache fonts;
    for (const PageItem &item : page.items) {
        switch (item.type) {
            case PageItem::Type::Text:
                drawText(p, item, fonts);
                break;
            case PageItem::Type::Line: {
                // A line item takes its pen from its frame. Flat caps end it exactly at p1 and p2,
                // without the half-width overhang of square caps.
                if (item.frame.width <= 0) break;
                QPen pen(item.frame.color, item.frame.width);
                pen.setCapStyle(Qt::FlatCap);
                p.setPen(pen);
                p.drawLine(item.p1, item.p2);
                break;
            }
            case PageItem::Type::Rect:
                // The fill is drawn without a pen, so the outline comes only from the frame
                // drawing below. The brush is cleared afterwards so later frames stay hollow.
                if (item.fill.isValid()) {
                    p.setPen(Qt::NoPen);
                    p.setBrush(item.fill);
                    if (item.ellipse)
                        p.drawEllipse(item.rect);
                    else
                        p.drawRect(item.rect);
                    p.setBrush(Qt::NoBrush);
                }
                // Ellipses ignore which sides are set: any side at all draws the full outline.
                if (item.ellipse) {
                    if (item.frame.sides && item.frame.width > 0) {
                        p.setPen(QPen(item.frame.color, item.frame.width));
                        p.drawEllipse(item.rect);
                    }
                } else {
                    drawFrame(p, item.rect, item.frame);
                }
                break;
            case PageItem::Type::Picture:
                drawPicture(p, item);
                break;
        }
    }
    // Restores the caller's render hints, pen and brush.
    p.restore();
}

QImage pageImage(const PreparedPage &page, double dpi) {
    // Page sizes are in 96-per-inch pixels. For example, 300 dpi gives scale 3.125, so an A4 page
    // of about 794×1123 px becomes an image of about 2480×3508.
    const double scale = dpi / 96.0;
    const QSizeF px = page.sizePx() * scale;
    // At least 1×1, so a zero-sized page still yields a valid image to paint on.
    QImage image(qMax(1, qRound(px.width())), qMax(1, qRound(px.height())),
                 QImage::Format_ARGB32_Premultiplied);
    // Dots per metre come from dpi at 0.0254 m per inch, so 96 dpi stores 3780.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    // A new QImage's pixels are undefined and paintPage leaves the background alone, so the image
    // is filled white first.
    image.fill(Qt::white);
    QPainter p(&image);
    p.scale(scale, scale);
    paintPage(p, page);
    p.end();
    return image;
}

bool writePdf(const PreparedReport &report, const QString &path, QString *error,
              const QString &title) {
    // QSaveFile writes to a temporary file and only replaces path on commit.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = QStringLiteral("Dosya yazılamıyor: %1 (%2)..!")
                         .arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    {
        // The writer lives in this scope so it has finished the PDF into file before commit is
        // called.
        QPdfWriter writer(&file);
        writer.setCreator(QStringLiteral("decldesk"));
        if (!title.isEmpty()) writer.setTitle(title);
        const auto pageSizeOf = [](const PreparedPage &pg) {
            return QPageSize(pg.sizeMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
        };
        // Zero margins, because item positions are measured from the paper's corner.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        // The first page's size is set before painting begins; each later page sets its own size
        // before newPage.
        if (!report.pages.empty()) writer.setPageSize(pageSizeOf(report.pages.front()));
        QPainter painter;
        if (!painter.begin(&writer)) {
            // Discards the partial output. The painter and writer then go out of scope with
            // nothing committed.
            file.cancelWriting();
            if (error)
                *error = QStringLiteral("PDF dosyası oluşturulamadı: %1..!")
                             .arg(QDir::toNativeSeparators(path));
            return false;
        }
        // Device units per page pixel, from the writer's resolution.
        const double scale = writer.resolution() / 96.0;
        for (size_t i = 0; i < report.pages.size(); ++i) {
            if (i > 0) {
                writer.setPageSize(pageSizeOf(report.pages[i]));
                writer.newPage();
            }
            painter.save();
            painter.scale(scale, scale);
            paintPage(painter, report.pages[i]);
            painter.restore();
        }
        painter.end();
    }
    // A failed commit leaves nothing under path, and the error carries the file's reason.
    if (!file.commit()) {
        if (error)
            *error = QStringLiteral("Dosya yazılamıyor: %1 (%2)..!")
                         .arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    return true;
}

bool writeImages(const PreparedReport &report, const QString &path, const QByteArray &format,
                 double dpi, QString *error, QStringList *written) {
    const QFileInfo info(path);
    QStringList names;
    // A single page, or none, keeps the given name. More pages get _1, _2 … numbered from 1 before
    // the extension.
    if (report.pages.size() <= 1) {
        names << path;
    } else {
        const QString base = info.path() + u'/' + info.completeBaseName();
        // Without a suffix, the format becomes the extension, e.g. "rapor" with "PNG" gives
        // rapor_1.png, rapor_2.png.
        const QString ext =
            info.suffix().isEmpty() ? QString::fromLatin1(format).toLower() : info.suffix();
        for (size_t i = 0; i < report.pages.size(); ++i)
            names << QStringLiteral("%1_%2.%3").arg(base).arg(i + 1).arg(ext);
    }
    // Files stay open and uncommitted until every page has been encoded. Returning early destroys
    // them uncommitted, so none of those files appears.
    std::vector<std::unique_ptr<QSaveFile>> files;
    for (int i = 0; i < names.size(); ++i) {
        auto f = std::make_unique<QSaveFile>(names[i]);
        if (!f->open(QIODevice::WriteOnly)) {
            if (error)
                *error = QStringLiteral("Dosya yazılamıyor: %1 (%2)..!")
                             .arg(QDir::toNativeSeparators(names[i]), f->errorString());
            return false;
        }
        // With no pages there is still one name but a null image, which fails below with an error.
        const QImage image =
            report.pages.empty() ? QImage() : pageImage(report.pages[static_cast<size_t>(i)], dpi);
        QImageWriter w(f.get(), format);
        // JPEG is written at quality 90. JPEG and BMP get RGB32, since the premultiplied alpha
        // format is not stored as such.
        if (format.toLower() == "jpg" || format.toLower() == "jpeg") w.setQuality(90);
        const QImage out =
            format.toLower() == "bmp" || format.toLower() == "jpeg" || format.toLower() == "jpg"
                ? image.convertToFormat(QImage::Format_RGB32)
                : image;
        if (image.isNull() || !w.write(out)) {
            if (error)
                *error = QStringLiteral("Resim yazılamadı: %1 (%2)..!")
                             .arg(QDir::toNativeSeparators(names[i]), w.errorString());
            return false;
        }
        files.push_back(std::move(f));
    }
    // Commits in page order only after all images were encoded.
    for (size_t i = 0; i < files.size(); ++i) {
        if (!files[i]->commit()) {
            if (error)
                *error = QStringLiteral("Dosya yazılamıyor: %1..!")
                             .arg(QDir::toNativeSeparators(names[static_cast<int>(i)]));
            return false;
        }
    }
    // written receives the names only after every commit succeeded.
    if (written) *written = names;
    return true;
}

}  // namespace reports
