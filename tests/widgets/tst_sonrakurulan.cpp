// A scrolled widget built on first use: until then its place looks, sizes and lays out as the
// empty widget would, and the widget, once built, fills the place and takes its focus.

#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "widgets/SonraKurulan.h"

using widgets::SonraKurulan;

Q_DECLARE_METATYPE(SonraKurulan::Kurucu)

class TstSonraKurulan : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void yerBosWidgetGibi_data() {
        QTest::addColumn<SonraKurulan::Kurucu>("kurucu");
        QTest::newRow("sayfa") << SonraKurulan::Kurucu([] { return new QTextBrowser; });
        QTest::newRow("not") << SonraKurulan::Kurucu([] {
            auto *n = new QPlainTextEdit;
            n->setReadOnly(true);
            return n;
        });
        QTest::newRow("izgara") << SonraKurulan::Kurucu([] { return new QTableView; });
    }

    // The place and the empty widget, side by side in one window: the same size rules, the same
    // geometry from the layout, the same pixels.
    void yerBosWidgetGibi() {
        QFETCH(SonraKurulan::Kurucu, kurucu);
        QWidget pencere;
        auto *l = new QVBoxLayout(&pencere);
        auto *yer = new SonraKurulan(kurucu);
        QAbstractScrollArea *bos = kurucu();
        yer->setMaximumHeight(70);
        bos->setMaximumHeight(70);
        l->addWidget(yer);
        l->addWidget(bos);
        pencere.resize(300, 400);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));

        QCOMPARE(yer->sizeHint(), bos->sizeHint());
        QCOMPARE(yer->minimumSizeHint(), bos->minimumSizeHint());
        QCOMPARE(yer->sizePolicy(), bos->sizePolicy());
        QCOMPARE(yer->size(), bos->size());
        QCOMPARE(yer->grab().toImage(), bos->grab().toImage());
        QVERIFY(!yer->kuruldu());
    }

    // Built once, on the first ask; it fills the place as the place is resized, and focusing the
    // place focuses it.
    void ilkIstendigindeKurulur() {
        int kurulus = 0;
        QWidget pencere;
        auto *l = new QVBoxLayout(&pencere);
        auto *yer = new SonraKurulan([&kurulus] {
            ++kurulus;
            return new QPlainTextEdit;
        });
        l->addWidget(yer);
        pencere.resize(300, 200);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowActive(&pencere));
        QCOMPARE(yer->focusPolicy(), Qt::NoFocus);
        QCOMPARE(kurulus, 0);

        auto *not_ = yer->widget<QPlainTextEdit>();
        QCOMPARE(yer->widget<QPlainTextEdit>(), not_);
        QCOMPARE(kurulus, 1);
        QVERIFY(yer->kuruldu());
        QCOMPARE(not_->parentWidget(), yer);
        QVERIFY(not_->isVisible());
        QCOMPARE(not_->geometry(), yer->rect());
        pencere.resize(340, 260);
        QTRY_COMPARE(not_->geometry(), yer->rect());

        yer->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), not_);
    }
};

QTEST_MAIN(TstSonraKurulan)
#include "tst_sonrakurulan.moc"
