// The taxpayer and accountant windows inside the real program: the main window's commands are
// bound, the taxpayer selection makes a taxpayer active, and the cards open on it.

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QtTest>

#include "ScriptedPrompter.h"
#include "registry/KayitPencereleri.h"
#include "registry/TFrmMukellefKart.h"
#include "registry/TFrmMukellefSecim.h"
#include "shell/ShellFixture.h"
#include "shell/TFrmMain.h"
#include "shell/Uygulama.h"
#include "store/Dataset.h"
#include "widgets/DbWidgets.h"

class TstKayitBaglantisi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void selectionAndCardsFromTheMainWindow();
};

// Runs the handler on the modal window of the given kind as soon as it is shown.
template <typename Window>
static void whenShown(std::function<void(Window *)> handler) {
    QTimer::singleShot(0, [handler] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *win = qobject_cast<Window *>(w); win && win->isVisible()) {
                handler(win);
                return;
            }
        whenShown<Window>(handler);
    });
}

void TstKayitBaglantisi::selectionAndCardsFromTheMainWindow() {
    shelltest::Ortam ortam;
    auto &tdb = ortam.veritabani();
    {
        auto db = tdb.attach();
        db->execute(
            QStringLiteral("insert into MUKELLEF (ID, KODU, UNVANI1, UNVANI2) values (1, '100', "
                           "'ANADOLU', 'GIDA')"));
        db->execute(QStringLiteral(
            "insert into MUKELLEF (ID, KODU, UNVANI1) values (2, '200', 'BEREKET')"));
        db->transaction().commit();
    }
    testsupport::ScriptedPrompter prompter;
    widgets::setPrompter(&prompter);
    shell::Uygulama program(prompter);
    QVERIFY(program.baslat());
    shell::TFrmMain &main = program.anaForm();
    shell::TDMBS &dm = program.dm();
    for (const char *name : {"MukellefDegistirme", "KayitliMukellefler", "KayitliMusavirler"})
        QVERIFY2(main.komut(QString::fromLatin1(name))->isEnabled(), name);

    // "Mükellef Değiştirme": choose the second taxpayer.
    whenShown<registry::TFrmMukellefSecim>([&dm](registry::TFrmMukellefSecim *w) {
        dm.IBDSMukellef.locate(QStringLiteral("KODU"), QStringLiteral("200"));
        w->giris();
    });
    main.komut(QStringLiteral("MukellefDegistirme"))->trigger();
    QCOMPARE(dm.IBQMukellef.text(QStringLiteral("KODU")), QStringLiteral("200"));
    QCOMPARE(main.windowTitle(),
             QStringLiteral("Zelko Yazılım Deklaro {Aktif Mükellef : 200 BEREKET }"));

    // "Kayıtlı Mükellefler" opens on the active taxpayer; an edit there refreshes the active one.
    dm.IBDSMukellef.first();
    whenShown<registry::TFrmMukellefKart>([&dm](registry::TFrmMukellefKart *w) {
        QCOMPARE(dm.IBDSMukellef.text(QStringLiteral("KODU")), QStringLiteral("200"));
        dm.IBDSMukellef.setValue(QStringLiteral("UNVANI2"), QStringLiteral("UN"));
        w->kaydet();
        w->trigger(QStringLiteral("Çıkış"));
    });
    main.komut(QStringLiteral("KayitliMukellefler"))->trigger();
    QCOMPARE(dm.IBQMukellef.text(QStringLiteral("UNVANI2")), QStringLiteral("UN"));
    QCOMPARE(prompter.texts().last(), QStringLiteral("Mükellef Bilgileri Kaydedildi..!"));
    widgets::setPrompter(nullptr);
}

QTEST_MAIN(TstKayitBaglantisi)
#include "tst_kayitbaglantisi.moc"
