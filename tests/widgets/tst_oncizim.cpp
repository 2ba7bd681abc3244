// Images drawn ahead on the start-up's drawing thread: each is drawn once, by whichever of the
// two threads comes first, and is the same image the caller would have drawn itself.

#include <QPainter>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <atomic>
#include <map>
#include <thread>

#include "widgets/OnCizim.h"
#include "widgets/Simgeler.h"

using widgets::OnCizim;

namespace {

// A small image in a colour of its own, counting its drawings.
OnCizim::Cizim renkli(int i, std::atomic<int> *sayac) {
    return [i, sayac] {
        sayac->fetch_add(1);
        QThread::usleep(200);
        QImage im(4, 4, QImage::Format_ARGB32_Premultiplied);
        im.fill(QColor::fromHsv((i * 37) % 360, 200, 200));
        return im;
    };
}

// The start-up's drawing thread, for the life of a test.
struct CizenIplik {
    CizenIplik() {
        OnCizim::ac();
        iplik = std::thread(&OnCizim::calistir);
    }
    ~CizenIplik() {
        OnCizim::durdur();
        iplik.join();
    }
    std::thread iplik;
};

QImage boyanmis(const QIcon &icon, const QSize &size, QIcon::Mode mode) {
    QImage im(size, QImage::Format_ARGB32_Premultiplied);
    im.fill(Qt::transparent);
    QPainter p(&im);
    icon.paint(&p, QRect(QPoint(0, 0), size), Qt::AlignCenter, mode);
    return im;
}

}  // namespace

class TstOnCizim : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void drawnOnceWhoeverComesFirst();
    void iconsDrawnAheadMatchTheirPainting();
};

void TstOnCizim::drawnOnceWhoeverComesFirst() {
    constexpr int kAdet = 40;
    std::map<int, std::atomic<int>> sayac;
    for (int i = 0; i < kAdet; ++i)
        sayac[i] = 0;
    const auto anahtar = [](int i) { return QStringLiteral("test/%1").arg(i); };

    {
        const CizenIplik cizen;
        for (int i = 0; i < kAdet; ++i)
            OnCizim::iste({anahtar(i), renkli(i, &sayac[i])});
        // Taken in the order asked while the drawing thread works from the other end: some are
        // drawn, some being drawn, some not begun.
        for (int i = 0; i < kAdet; ++i) {
            const QImage im = OnCizim::al({anahtar(i), renkli(i, &sayac[i])});
            QCOMPARE(im.pixel(1, 1), QColor::fromHsv((i * 37) % 360, 200, 200).rgb());
        }
    }
    for (int i = 0; i < kAdet; ++i) {
        QCOMPARE(sayac[i].load(), 1);
        // Kept: taken again, not drawn again.
        OnCizim::al({anahtar(i), renkli(i, &sayac[i])});
        QCOMPARE(sayac[i].load(), 1);
    }

    // With no drawing thread, asking does nothing and taking draws in the caller.
    std::atomic<int> sonra = 0;
    OnCizim::iste({QStringLiteral("test/sonra"), renkli(0, &sonra)});
    QCOMPARE(sonra.load(), 0);
    QVERIFY(!OnCizim::al({QStringLiteral("test/sonra"), renkli(0, &sonra)}).isNull());
    QCOMPARE(sonra.load(), 1);
}

void TstOnCizim::iconsDrawnAheadMatchTheirPainting() {
    QWidget pencere;
    auto *l = new QVBoxLayout(&pencere);
    const QList<widgets::Simge> simgeler = {widgets::Simge::Kaydet, widgets::Simge::Sil,
                                            widgets::Simge::Yazdir};
    for (const auto s : simgeler) {
        auto *b = new QToolButton;
        b->setIcon(widgets::simge(s));
        b->setIconSize(QSize(27, 27));
        b->setEnabled(s != widgets::Simge::Sil);
        l->addWidget(b);
    }
    const CizenIplik cizen;
    widgets::simgeleriOnceCiz(pencere);
    for (const QToolButton *b : pencere.findChildren<QToolButton *>()) {
        const QIcon::Mode mode = b->isEnabled() ? QIcon::Normal : QIcon::Disabled;
        QCOMPARE(b->icon()
                     .pixmap(QSize(27, 27), mode)
                     .toImage()
                     .convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 boyanmis(b->icon(), QSize(27, 27), mode));
    }
}

QTEST_MAIN(TstOnCizim)
#include "tst_oncizim.moc"
