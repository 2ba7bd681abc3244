/*
 * Sets up each program's application once. arayuzuHazirla installs the style and the Turkish
 * texts, stops drawing ahead when the application quits, and adds an application-wide event
 * filter. That filter, EkrandaTutucu, fits each ordinary top-level window into its screen's
 * available area as it is shown.
 */
#include "widgets/ProgramArayuzu.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "widgets/OnCizim.h"
#include "widgets/ProgramStili.h"
#include "widgets/TurkceArayuz.h"
#include "widgets/YaziTipleri.h"

namespace widgets {

namespace {

class EkrandaTutucu : public QObject {
public:
    using QObject::QObject;

protected:
    // Returns false in every case, so the Show event still reaches the window. Maximized,
    // full-screen, pop-up, tool-tip and splash windows, and windows without a screen, are left
    // where they are.
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() != QEvent::Show || !o->isWidgetType()) return false;
        auto *w = static_cast<QWidget *>(o);
        if (!w->isWindow() || w->isMaximized() || w->isFullScreen() ||
            w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip ||
            w->windowType() == Qt::SplashScreen || !w->screen())
            return false;
        yerlestir(w);
        return false;
    }

private:
    static void yerlestir(QWidget *w) {
        const QRect alan = w->screen()->availableGeometry();
        // The frame is known once the window has been shown; until then a title bar and a
        // border of the usual size are allowed for.
        QMargins cerceve = w->windowHandle() ? w->windowHandle()->frameMargins() : QMargins();
        if (cerceve.isNull()) cerceve = QMargins(6, 32, 6, 6);
        const QSize sigan(alan.width() - cerceve.left() - cerceve.right(),
                          alan.height() - cerceve.top() - cerceve.bottom());
        const QRect g = w->geometry();
        // The minimum size wins over the area, so a window whose minimum is larger than the area
        // still reaches past it.
        const QSize boyut = g.size().boundedTo(sigan).expandedTo(w->minimumSize());
        // The max keeps the range valid when the window is wider than the area, and then the left
        // edge wins. For example, take a 1920×1040 area, the assumed frame, and a window 1100 high
        // at y -20: the height becomes 1002 and y is clamped to 32.
        const int x = std::clamp(g.x(), alan.left() + cerceve.left(),
                                 std::max(alan.left() + cerceve.left(),
                                          alan.right() - cerceve.right() - boyut.width() + 1));
        const int y = std::clamp(g.y(), alan.top() + cerceve.top(),
                                 std::max(alan.top() + cerceve.top(),
                                          alan.bottom() - cerceve.bottom() - boyut.height() + 1));
        const QRect yeni(QPoint(x, y), boyut);
        if (yeni != g) w->setGeometry(yeni);
    }
};

}  // namespace

void arayuzuHazirla(QApplication &app) {
    YaziTipiHazirligi::uygulamaHazir();
    // Nothing is drawn ahead while the application object goes away.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [] { OnCizim::durdur(); });
    QApplication::setStyle(new ProgramStili);
    turkceArayuz(app);
    app.installEventFilter(new EkrandaTutucu(&app));
}

}  // namespace widgets
