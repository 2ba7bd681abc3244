/*
 * Paints the program's icons with QPainter, so no image files are read. SimgeMotoru is the QIcon
 * engine for one Simge value: pixmap requests go through OnCizim under a key of icon, size and
 * mode, so each combination is drawn once, while paint draws straight onto the caller's painter.
 * simge wraps an engine in a QIcon. simgeleriOnceCiz reads the Simge value back from the icon name
 * of each tool button in a window and asks OnCizim to draw that size ahead.
 */
#include "widgets/Simgeler.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "widgets/OnCizim.h"

namespace widgets {

namespace {

// Drawn on a 24×24 grid, scaled to the size asked for. A drawing at a size and in a state is
// made once and kept (OnCizim), and may be made ahead on the start-up's drawing thread.
class SimgeMotoru : public QIconEngine {
public:
    // The enum value is the engine's only state; every drawing is derived from it.
    explicit SimgeMotoru(Simge s) : simge_(s) {}

    // Copying simge_ copies the whole engine.
    QIconEngine *clone() const override { return new SimgeMotoru(simge_); }

    // The name is the prefix followed by the enum's integer; simgeleriOnceCiz parses exactly this
    // form back, so the two must change together.
    QString iconName() override { return kAdOnEki + QString::number(int(simge_)); }

    // An empty size gives a null pixmap instead of a zero-sized image. State is ignored, so on and
    // off look the same. OnCizim::al returns the kept image, waits for the drawing thread if it
    // has begun this key, or draws here.
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override {
        if (size.isEmpty()) return {};
        return QPixmap::fromImage(OnCizim::al(istek(simge_, size, mode)));
    }

    // Draws directly into the caller's painter at any rectangle, without the cache.
    void paint(QPainter *p, const QRect &rect, QIcon::Mode mode, QIcon::State) override {
        boya(*p, rect, simge_, mode);
    }

    // The key holds the enum integer, width, height and mode; for example, value 3 at 16×16
    // disabled is "simge/3/16x16/1". The lambda captures plain values only, so it can run on the
    // drawing thread. State is not in the key because the drawing ignores it.
    static OnCizim::Istek istek(Simge s, const QSize &size, QIcon::Mode mode) {
        return {QStringLiteral("simge/%1/%2x%3/%4")
                    .arg(int(s))
                    .arg(size.width())
                    .arg(size.height())
                    .arg(int(mode)),
                [s, size, mode] { return resim(s, size, mode); }};
    }

    // Uses only its arguments and a QImage, no widget, which is what lets it run off the GUI
    // thread. The transparent fill leaves everything outside the drawn shapes see-through.
    static QImage resim(Simge s, const QSize &size, QIcon::Mode mode) {
        QImage im(size, QImage::Format_ARGB32_Premultiplied);
        im.fill(Qt::transparent);
        QPainter p(&im);
        boya(p, QRect(QPoint(0, 0), size), s, mode);
        return im;
    }

    // Disabled mode greys the line, fill and accent colours; every other mode uses the same
    // colours. The 24-unit grid is fitted to the shorter side and centred. For example, a 48×32
    // rectangle gives kenar 32, an x offset of 8 and a scale of 1.33, so the 1.6-unit pen becomes
    // about 2.1 pixels. save and restore leave the caller's painter as it was.
    static void boya(QPainter &p, const QRect &rect, Simge s, QIcon::Mode mode) {
        const bool pasif = mode == QIcon::Disabled;
        const QColor cizgi = pasif ? QColor(0xa3, 0xa8, 0xae) : QColor(0x2d, 0x4f, 0x7c);
        const QColor dolgu = pasif ? QColor(0xee, 0xef, 0xf0) : QColor(0xdc, 0xe7, 0xf4);
        const QColor vurgu = pasif ? QColor(0xa3, 0xa8, 0xae) : QColor(0xd9, 0x7b, 0x1f);
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        const qreal kenar = std::min(rect.width(), rect.height());
        p.translate(rect.x() + (rect.width() - kenar) / 2.0,
                    rect.y() + (rect.height() - kenar) / 2.0);
        p.scale(kenar / 24.0, kenar / 24.0);
        QPen kalem(cizgi, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(kalem);
        p.setBrush(dolgu);
        ciz(p, s, kalem, dolgu, vurgu);
        p.restore();
    }

    // Shared by iconName and simgeleriOnceCiz, so icons from other engines can be told apart by
    // name.
    static inline const QString kAdOnEki = QStringLiteral("decldesk-simge-");

private:
    // A sheet whose top-right corner is folded by 5 units; the polyline draws the fold's crease.
    // It uses whatever pen and brush are set.
    static void sayfa(QPainter &p, qreal x, qreal y, qreal w, qreal h) {
        QPainterPath path;
        path.moveTo(x, y);
        path.lineTo(x + w - 5, y);
        path.lineTo(x + w, y + 5);
        path.lineTo(x + w, y + h);
        path.lineTo(x, y + h);
        path.closeSubpath();
        p.drawPath(path);
        p.drawPolyline(QPolygonF{{x + w - 5, y}, {x + w - 5, y + 5}, {x + w, y + 5}});
    }

    // Lines spaced 3.2 units apart; for example, n 3 from y 10 draws at 10, 13.2 and 16.4.
    static void satirlar(QPainter &p, qreal x, qreal y, qreal w, int n) {
        for (int i = 0; i < n; ++i)
            p.drawLine(QPointF(x, y + i * 3.2), QPointF(x + w, y + i * 3.2));
    }

    // A head of radius 3 above a curved shoulder shape, all scaled by olcek; at 0.7 the head's
    // radius is 2.1 and the shoulders end at y + 9.1.
    static void kisi(QPainter &p, qreal cx, qreal y, qreal olcek) {
        p.drawEllipse(QPointF(cx, y + 3.2 * olcek), 3.0 * olcek, 3.0 * olcek);
        QPainterPath omuz;
        omuz.moveTo(cx - 6 * olcek, y + 13 * olcek);
        omuz.cubicTo(cx - 6 * olcek, y + 7.5 * olcek, cx + 6 * olcek, y + 7.5 * olcek,
                     cx + 6 * olcek, y + 13 * olcek);
        omuz.closeSubpath();
        p.drawPath(omuz);
    }

    // The head is drawn from the unit direction u and its normal n: 3 units back and 2.6 to each
    // side. For example, from (14,15) to (21,15) gives u (1,0), n (0,1) and head points (18,17.6),
    // (21,15), (18,12.4).
    static void ok(QPainter &p, QPointF from, QPointF to) {
        p.drawLine(from, to);
        const QPointF d = to - from;
        const qreal len = std::hypot(d.x(), d.y());
        const QPointF u = d / len, n(-u.y(), u.x());
        p.drawPolyline(QPolygonF{to - u * 3 + n * 2.6, to, to - u * 3 - n * 2.6});
    }

    // The handle runs diagonally from 0.72 r to 1.75 r out from the centre. The painter keeps the
    // 2.6-wide pen after this returns, so a caller that draws more sets its own pen first.
    static void buyutec(QPainter &p, QPen kalem, qreal cx, qreal cy, qreal r) {
        p.drawEllipse(QPointF(cx, cy), r, r);
        kalem.setWidthF(2.6);
        p.setPen(kalem);
        p.drawLine(QPointF(cx + r * 0.72, cy + r * 0.72), QPointF(cx + r * 1.75, cy + r * 1.75));
    }

    // A box front and a lid in fixed grid coordinates, with a short line for the handle; used by
    // Paket and TopluPaket.
    static void kutu(QPainter &p) {
        QPainterPath on;
        on.addRect(QRectF(4, 10, 16, 11));
        p.drawPath(on);
        QPainterPath kapak;
        kapak.moveTo(3, 10);
        kapak.lineTo(6, 6);
        kapak.lineTo(18, 6);
        kapak.lineTo(21, 10);
        kapak.closeSubpath();
        p.drawPath(kapak);
        p.drawLine(QPointF(10, 13.5), QPointF(14, 13.5));
    }

    // boya sets each case's starting pen and brush. Cases that draw in the accent colour copy the
    // pen into v so the outline colour is kept. A case that changes kalem changes only boya's
    // local pen, which boya's restore discards with the rest of the state.
    static void ciz(QPainter &p, Simge simge, QPen &kalem, const QColor &dolgu,
                    const QColor &vurgu) {
        switch (simge) {
            case Simge::MukellefDegistir: {
                kisi(p, 9, 4, 1.0);
                QPen v = kalem;
                v.setColor(vurgu);
                p.setPen(v);
                ok(p, QPointF(14, 15), QPointF(21, 15));
                ok(p, QPointF(21, 20), QPointF(14, 20));
                break;
            }
            case Simge::MukellefKartlari:
                p.drawRoundedRect(QRectF(2.5, 5, 19, 14), 2, 2);
                kisi(p, 8, 7.5, 0.7);
                p.setBrush(Qt::NoBrush);
                satirlar(p, 13, 10, 6, 3);
                break;
            case Simge::Beyanname:
                sayfa(p, 5, 2.5, 14, 19);
                satirlar(p, 8, 10, 8, 3);
                break;
            case Simge::YeniBeyanname: {
                sayfa(p, 4, 2.5, 13, 18);
                satirlar(p, 7, 9.5, 7, 2);
                QPen v = kalem;
                v.setColor(vurgu);
                v.setWidthF(2.2);
                p.setPen(v);
                p.drawLine(QPointF(18, 14), QPointF(18, 22));
                p.drawLine(QPointF(14, 18), QPointF(22, 18));
                break;
            }
            case Simge::KayitliBeyannameler:
                sayfa(p, 8, 2, 13, 17);
                sayfa(p, 3.5, 5.5, 13, 17);
                satirlar(p, 6.5, 12.5, 7, 3);
                break;
            case Simge::Rapor: {
                sayfa(p, 4, 2.5, 16, 19);
                QPen v = kalem;
                v.setWidthF(2.4);
                v.setCapStyle(Qt::FlatCap);
                p.setPen(v);
                p.drawLine(QPointF(8, 18), QPointF(8, 13));
                p.drawLine(QPointF(12, 18), QPointF(12, 9));
                v.setColor(vurgu);
                p.setPen(v);
                p.drawLine(QPointF(16, 18), QPointF(16, 11));
                break;
            }
            case Simge::Paket:
                kutu(p);
                break;
            case Simge::TopluPaket: {
                kutu(p);
                p.setBrush(Qt::white);
                sayfa(p, 8, 1.5, 8, 8);
                QPen v = kalem;
                v.setColor(vurgu);
                p.setPen(v);
                ok(p, QPointF(12, 3.5), QPointF(12, 9.5));
                break;
            }
            // The pen is dropped and the brush takes the line colour, so the keys come out as
            // solid dots.
            case Simge::HesapMakinesi: {
                p.drawRoundedRect(QRectF(5, 2.5, 14, 19), 2, 2);
                p.setBrush(Qt::white);
                p.drawRect(QRectF(7.5, 5, 9, 4));
                p.setPen(Qt::NoPen);
                p.setBrush(kalem.color());
                for (int r = 0; r < 3; ++r)
                    for (int c = 0; c < 3; ++c)
                        p.drawEllipse(QPointF(8.5 + c * 3.5, 12 + r * 3.2), 1.0, 1.0);
                break;
            }
            // The header band is filled with the line colour; the day in row 1, column 2 is marked
            // in the accent colour.
            case Simge::Takvim: {
                p.drawRoundedRect(QRectF(3, 4.5, 18, 17), 2, 2);
                p.setBrush(kalem.color());
                p.drawRect(QRectF(3, 4.5, 18, 4));
                p.drawLine(QPointF(8, 2.5), QPointF(8, 6.5));
                p.drawLine(QPointF(16, 2.5), QPointF(16, 6.5));
                p.setPen(Qt::NoPen);
                for (int r = 0; r < 3; ++r)
                    for (int c = 0; c < 4; ++c) {
                        p.setBrush(r == 1 && c == 2 ? vurgu : kalem.color());
                        p.drawRect(QRectF(5.5 + c * 3.6, 11 + r * 3.3, 1.8, 1.8));
                    }
                break;
            }
            case Simge::Ajanda: {
                p.drawRoundedRect(QRectF(5, 2.5, 15, 19), 1.5, 1.5);
                p.setBrush(Qt::NoBrush);
                for (int i = 0; i < 4; ++i)
                    p.drawLine(QPointF(3, 6 + i * 4), QPointF(7, 6 + i * 4));
                satirlar(p, 10, 8, 7, 3);
                QPen v = kalem;
                v.setColor(vurgu);
                p.setPen(v);
                p.drawLine(QPointF(10, 17.6), QPointF(14, 17.6));
                break;
            }
            case Simge::Sms: {
                QPainterPath balon;
                balon.addRoundedRect(QRectF(2.5, 4, 19, 13), 3, 3);
                QPainterPath kuyruk;
                kuyruk.moveTo(7, 16);
                kuyruk.lineTo(6, 21);
                kuyruk.lineTo(12, 16.5);
                // Uniting the bubble with its tail gives one outline, with no line where the two
                // meet.
                p.drawPath(balon.united(kuyruk));
                p.setPen(Qt::NoPen);
                p.setBrush(kalem.color());
                for (int i = 0; i < 3; ++i)
                    p.drawEllipse(QPointF(8 + i * 4, 10.5), 1.3, 1.3);
                break;
            }
            case Simge::Program: {
                p.drawRoundedRect(QRectF(2.5, 5, 16, 15), 1.5, 1.5);
                p.setBrush(kalem.color());
                p.drawRect(QRectF(2.5, 5, 16, 3));
                QPen v = kalem;
                v.setColor(vurgu);
                v.setWidthF(2);
                p.setPen(v);
                ok(p, QPointF(11, 15), QPointF(21, 4));
                break;
            }
            case Simge::Cikis: {
                p.setBrush(dolgu);
                p.drawRect(QRectF(4, 2.5, 11, 19));
                p.setBrush(kalem.color());
                p.drawEllipse(QPointF(12.3, 12), 0.9, 0.9);
                QPen v = kalem;
                v.setColor(vurgu);
                v.setWidthF(2);
                p.setPen(v);
                ok(p, QPointF(13, 12), QPointF(22, 12));
                break;
            }
            case Simge::YeniKullanici: {
                kisi(p, 9, 5, 1.0);
                QPen v = kalem;
                v.setColor(vurgu);
                v.setWidthF(2.2);
                p.setPen(v);
                p.drawLine(QPointF(18.5, 12), QPointF(18.5, 20));
                p.drawLine(QPointF(14.5, 16), QPointF(22.5, 16));
                break;
            }
            case Simge::Kaydet: {
                QPainterPath disk;
                disk.moveTo(3.5, 3.5);
                disk.lineTo(17, 3.5);
                disk.lineTo(20.5, 7);
                disk.lineTo(20.5, 20.5);
                disk.lineTo(3.5, 20.5);
                disk.closeSubpath();
                p.drawPath(disk);
                p.setBrush(Qt::white);
                p.drawRect(QRectF(7, 3.5, 9, 5.5));
                p.drawRect(QRectF(6.5, 13, 11, 7.5));
                break;
            }
            case Simge::Sil: {
                QPainterPath kova;
                kova.moveTo(5.5, 7);
                kova.lineTo(7, 21);
                kova.lineTo(17, 21);
                kova.lineTo(18.5, 7);
                kova.closeSubpath();
                p.drawPath(kova);
                p.drawLine(QPointF(3.5, 6), QPointF(20.5, 6));
                p.drawPolyline(QPolygonF{{9.5, 6}, {10, 3}, {14, 3}, {14.5, 6}});
                p.drawLine(QPointF(10, 10), QPointF(10.5, 18));
                p.drawLine(QPointF(14, 10), QPointF(13.5, 18));
                break;
            }
            case Simge::Anahtar: {
                p.drawEllipse(QPointF(8, 12), 4.5, 4.5);
                p.setBrush(Qt::white);
                p.drawEllipse(QPointF(7, 12), 1.4, 1.4);
                p.setBrush(Qt::NoBrush);
                p.drawPolyline(QPolygonF{{12.5, 12}, {21, 12}, {21, 15.5}});
                p.drawLine(QPointF(17.5, 12), QPointF(17.5, 15));
                break;
            }
            case Simge::SolOk:
            case Simge::SagOk: {
                const qreal y = 12;
                const bool sol = simge == Simge::SolOk;
                // White with the line colour round it: seen on a light bar and on a dark one.
                p.setBrush(Qt::white);
                p.drawPolygon(sol ? QPolygonF{{15, 5}, {7.5, y}, {15, 19}}
                                  : QPolygonF{{9, 5}, {16.5, y}, {9, 19}});
                break;
            }
            // No brush, so the two chevrons stay open strokes.
            case Simge::Devami: {
                p.setBrush(Qt::NoBrush);
                kalem.setWidthF(2);
                p.setPen(kalem);
                p.drawPolyline(QPolygonF{{6, 6}, {12, 12}, {6, 18}});
                p.drawPolyline(QPolygonF{{12.5, 6}, {18.5, 12}, {12.5, 18}});
                break;
            }
            case Simge::Yazdir: {
                p.setBrush(Qt::white);
                p.drawRect(QRectF(7, 3, 10, 6));
                p.setBrush(dolgu);
                p.drawRoundedRect(QRectF(3, 9, 18, 8), 1.5, 1.5);
                p.setBrush(Qt::white);
                p.drawRect(QRectF(7, 14, 10, 7));
                satirlar(p, 9, 16.5, 6, 2);
                break;
            }
            case Simge::DisaAktar: {
                sayfa(p, 3.5, 2.5, 13, 19);
                QPen v = kalem;
                v.setColor(vurgu);
                v.setWidthF(2);
                p.setPen(v);
                ok(p, QPointF(10, 13), QPointF(21.5, 13));
                break;
            }
            // A white triangle plus a bar: Ilk points left with the bar at x 6.5, Son points right
            // with the bar at x 17.5.
            case Simge::Ilk:
            case Simge::Son: {
                const bool ilk = simge == Simge::Ilk;
                p.setBrush(Qt::white);
                p.drawPolygon(ilk ? QPolygonF{{18, 5}, {9.5, 12}, {18, 19}}
                                  : QPolygonF{{6, 5}, {14.5, 12}, {6, 19}});
                kalem.setWidthF(2.4);
                p.setPen(kalem);
                p.drawLine(QPointF(ilk ? 6.5 : 17.5, 5), QPointF(ilk ? 6.5 : 17.5, 19));
                break;
            }
            // Both draw the minus; only Buyut adds the vertical stroke that makes a plus.
            case Simge::Buyut:
            case Simge::Kucult: {
                p.setBrush(Qt::white);
                buyutec(p, kalem, 10, 10, 6.5);
                QPen v = kalem;
                v.setColor(vurgu);
                v.setWidthF(2);
                p.setPen(v);
                p.drawLine(QPointF(7, 10), QPointF(13, 10));
                if (simge == Simge::Buyut) p.drawLine(QPointF(10, 7), QPointF(10, 13));
                break;
            }
            case Simge::Onizleme:
                sayfa(p, 3.5, 2.5, 13, 17);
                satirlar(p, 6.5, 8, 5, 2);
                p.setBrush(Qt::white);
                buyutec(p, kalem, 14, 14, 4.5);
                break;
            case Simge::Metin: {
                kalem.setWidthF(2.6);
                p.setPen(kalem);
                p.drawLine(QPointF(5, 5), QPointF(19, 5));
                p.drawLine(QPointF(12, 5), QPointF(12, 20));
                QPen v = kalem;
                v.setColor(vurgu);
                v.setWidthF(1.6);
                p.setPen(v);
                p.drawLine(QPointF(8.5, 20), QPointF(15.5, 20));
                break;
            }
            case Simge::Cizgi: {
                kalem.setWidthF(2.2);
                p.setPen(kalem);
                p.drawLine(QPointF(4, 19), QPointF(20, 5));
                p.setBrush(Qt::white);
                p.drawEllipse(QPointF(4, 19), 1.8, 1.8);
                p.drawEllipse(QPointF(20, 5), 1.8, 1.8);
                break;
            }
            case Simge::Kutu:
                p.setBrush(dolgu);
                p.drawRect(QRectF(4, 5, 16, 14));
                break;
            case Simge::Bant: {
                sayfa(p, 4, 2.5, 16, 19);
                QPen v = kalem;
                v.setColor(vurgu);
                p.setPen(v);
                // The accent at alpha 70 of 255, so the page shows through the band.
                p.setBrush(QColor(vurgu.red(), vurgu.green(), vurgu.blue(), 70));
                p.drawRect(QRectF(2.5, 9.5, 19, 5));
                break;
            }
        }
    }

    Simge simge_;
};

}  // namespace

// The QIcon takes ownership of the engine; each call makes a new one.
QIcon simge(Simge s) {
    return QIcon(new SimgeMotoru(s));
}

// Only queues drawings: OnCizim::iste does nothing without a drawing thread and skips keys already
// asked for. A queued image is used only when a later paint asks for the same icon, size and mode.
void simgeleriOnceCiz(const QWidget &kok) {
    for (const QToolButton *b : kok.findChildren<QToolButton *>()) {
        // A tool bar's "»" is drawn at whatever size is left for it.
        if (b->inherits("QToolBarExtension")) continue;
        const QString ad = b->icon().name();
        // Icons made by other engines have other names and are skipped.
        if (!ad.startsWith(SimgeMotoru::kAdOnEki)) continue;
        bool sayi = false;
        // For example, "decldesk-simge-7" gives 7; a suffix that is not an integer sets sayi false
        // and the button is skipped.
        const auto s = Simge(ad.mid(SimgeMotoru::kAdOnEki.size()).toInt(&sayi));
        if (!sayi) continue;
        const QSize size = b->iconSize();
        // The mode follows the button's current enabled state; if the state changes later, the
        // other mode is drawn on demand under its own key.
        const QIcon::Mode mode = b->isEnabled() ? QIcon::Normal : QIcon::Disabled;
        OnCizim::iste(SimgeMotoru::istek(s, size, mode));
    }
}

}  // namespace widgets
