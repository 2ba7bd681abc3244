// The declaration commands of the main window as the program binds them: "Yeni Beyanname Ekle"
// and "Kayıtlı Beyannameler" of KDV1 and KDV2 enabled wherever they stand, and each opening its
// window.

#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <QToolBox>
#include <QToolButton>
#include <QtTest>

#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "data/TDMBS.h"
#include "declarations/ui/TFrmKDV1.h"
#include "declarations/ui/TFrmKDV1OncekiDonem.h"
#include "declarations/ui/TFrmKDV1Save.h"
#include "declarations/ui/TFrmKDV2.h"
#include "declarations/ui/TFrmKDV2Save.h"
#include "decldesk/BeyannamePencereleri.h"
#include "shell/TFrmMain.h"
#include "widgets/DbWidgets.h"

using shell::TFrmMain;
using Answer = shell::Prompter::Answer;

class TstBeyannameKomutlari : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void komutlarAcik();
    void pencereleriAcar();

private:
    // Closes the modal windows as they come up and names them in order.
    QStringList modallariKapat(const std::function<void()> &komut);

    std::unique_ptr<testsupport::TestDatabase> tdb_;
    std::unique_ptr<shell::TDMBS> dm_;
    testsupport::ScriptedPrompter prompter_;
    std::unique_ptr<TFrmMain> main_;
};

void TstBeyannameKomutlari::initTestCase() {
    widgets::setPrompter(&prompter_);
    tdb_ = std::make_unique<testsupport::TestDatabase>();
    dm_ = std::make_unique<shell::TDMBS>();
    dm_->IBDBParametre.attach(tdb_->params());
    store::Database &db = dm_->IBDBParametre;
    const int id = static_cast<int>(db.nextGeneratorValue(QStringLiteral("GEN_MUKELLEF_ID")));
    db.execute(QStringLiteral("insert into MUKELLEF (ID, KODU, UNVANI1, TIP) values "
                              "(?, '001', 'ÖZ GÜNEŞ', 'Bilanço Esası')"),
               {id});
    dm_->aktifMukellefiAc(id);
    main_ = std::make_unique<TFrmMain>(*dm_, prompter_);
    main_->setIlkGosterimOtomatik(false);
}

void TstBeyannameKomutlari::cleanupTestCase() {
    main_.reset();  // the rules go with the main window, before the datasets
    dm_.reset();
}

void TstBeyannameKomutlari::komutlarAcik() {
    const QList<std::pair<QString, QString>> turler = {
        {QStringLiteral("KDV1"), QStringLiteral("KDV 1 Beyannamesi")},
        {QStringLiteral("KDV2"), QStringLiteral("KDV 2 Beyannamesi")}};
    for (const auto &[tur, menu] : turler)
        for (const QString &k : {TFrmMain::yeniBeyanname(tur), TFrmMain::kayitliBeyannameler(tur)})
            for (QAction *a : main_->komutlar(k))
                QVERIFY(!a->isEnabled());
    decldesk::beyannamePencereleriniBagla(*main_, *dm_, prompter_);
    auto *dugme = main_->findChild<QToolButton *>(QStringLiteral("Beyannameler"));
    QVERIFY(dugme && dugme->menu());
    for (const auto &[tur, menu] : turler) {
        QMenu *alt = nullptr;
        for (QAction *a : dugme->menu()->actions())
            if (a->menu() && a->text() == menu) alt = a->menu();
        QVERIFY(alt);
        for (const QString &k :
             {TFrmMain::yeniBeyanname(tur), TFrmMain::kayitliBeyannameler(tur)}) {
            QAction *a = main_->komut(k);
            QVERIFY2(a && a->isEnabled(), qPrintable(k));
            // In the menu "Beyannameler", which the tool bar's drop-down shows too, and in the
            // navigation bar's group of the kind.
            QVERIFY(alt->actions().contains(a));
            bool navigasyonda = false;
            QToolBox *nav = main_->navigasyon();
            for (int i = 0; i < nav->count(); ++i)
                nav->setCurrentIndex(i);  // each group makes its entries when opened
            for (auto *b : nav->findChildren<QToolButton *>())
                if (b->defaultAction() == a && b->isEnabled()) navigasyonda = true;
            QVERIFY2(navigasyonda, qPrintable(k));
        }
    }
    // The kinds not built yet stay disabled.
    for (QAction *a : main_->komutlar(TFrmMain::yeniBeyanname(QStringLiteral("MUH"))))
        QVERIFY(!a->isEnabled());
}

QStringList TstBeyannameKomutlari::modallariKapat(const std::function<void()> &komut) {
    QStringList acilanlar;
    QTimer zamanlayici;
    QObject::connect(&zamanlayici, &QTimer::timeout, [&] {
        QWidget *m = QApplication::activeModalWidget();
        auto *d = qobject_cast<QDialog *>(m);
        if (!d) return;
        acilanlar << QString::fromLatin1(d->metaObject()->className());
        d->reject();
    });
    zamanlayici.start(50);
    komut();
    zamanlayici.stop();
    return acilanlar;
}

void TstBeyannameKomutlari::pencereleriAcar() {
    main_->show();
    prompter_.plan(Answer::No);  // leaving the new declaration: nothing kept
    QStringList acilan = modallariKapat(
        [&] { main_->komut(TFrmMain::yeniBeyanname(QStringLiteral("KDV1")))->trigger(); });
    // A first declaration asks for the VAT carried forward, then shows its form.
    QCOMPARE(acilan, (QStringList{QStringLiteral("declarations::TFrmKDV1OncekiDonem"),
                                  QStringLiteral("declarations::TFrmKDV1")}));
    QCOMPARE(dm_->IBDBParametre.scalar(QStringLiteral("select count(*) from KDV1_GENEL")).toInt(),
             0);
    acilan = modallariKapat(
        [&] { main_->komut(TFrmMain::kayitliBeyannameler(QStringLiteral("KDV1")))->trigger(); });
    QCOMPARE(acilan, QStringList{QStringLiteral("declarations::TFrmKDV1Save")});

    // KDV2 has no opening step: its form comes up at once.
    prompter_.plan(Answer::No);
    acilan = modallariKapat(
        [&] { main_->komut(TFrmMain::yeniBeyanname(QStringLiteral("KDV2")))->trigger(); });
    QCOMPARE(acilan, QStringList{QStringLiteral("declarations::TFrmKDV2")});
    QCOMPARE(dm_->IBDBParametre.scalar(QStringLiteral("select count(*) from KDV2_GENEL")).toInt(),
             0);
    acilan = modallariKapat(
        [&] { main_->komut(TFrmMain::kayitliBeyannameler(QStringLiteral("KDV2")))->trigger(); });
    QCOMPARE(acilan, QStringList{QStringLiteral("declarations::TFrmKDV2Save")});
}

QTEST_MAIN(TstBeyannameKomutlari)
#include "tst_beyannamekomutlari.moc"
