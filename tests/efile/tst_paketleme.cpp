// The KDV1 packaging window driven offscreen: both lists and their buttons, the build with its
// messages, the progress bar, the disabled "Paketle" after a success, and the list emptied on
// closing; and the "XML Oluştur" command of the declaration windows.

#include <QtTest>
#include <QtWidgets>

#include "Kdv2Ornekleri.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "codelists/CodeList.h"
#include "data/TDMBS.h"
#include "declarations/common/BeyannameTuru.h"
#include "declarations/ui/TFrmKDV1.h"
#include "declarations/ui/TFrmKDV1Save.h"
#include "decldesk/PaketlemePencereleri.h"
#include "decldesk/Pencereler.h"
#include "decldesk/Program.h"
#include "efile/PaketListesi.h"
#include "efile/PaketOlusturucu.h"
#include "efile/VergiDaireleri.h"
#include "efile/ui/TFrmPaketleme.h"
#include "efile/ui/XmlOlusturmaKomutu.h"
#include "shell/ShellFixture.h"
#include "shell/TFrmMain.h"
#include "shell/Uygulama.h"
#include "store/Dataset.h"
#include "widgets/DbGrid.h"
#include "widgets/DbWidgets.h"

using namespace efile;
using namespace efiletest;

namespace {

// Decodes the literal as UTF-8, so the Turkish captions, month names and messages written in this
// source compare equal to the strings the windows produce.
QString ll(const char *s) {
    return QString::fromUtf8(s);
}

// Runs the handler on the modal window of the given kind as soon as it is shown.
template <typename Window>
void gorununce(std::function<void(Window *)> handler) {
    // A zero-delay timer runs the check only once the event loop turns, which includes the nested
    // loop of a modal window's exec(). That is why each caller registers the handler before
    // triggering the command that opens the window.
    QTimer::singleShot(0, [handler] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *win = qobject_cast<Window *>(w); win && win->isVisible()) {
                // Only the first visible window of the kind is handled, and only once, because the
                // loop returns right after.
                handler(win);
                return;
            }
        // No matching window is visible yet, so the check queues itself again for the next turn of
        // the event loop, with no limit on the number of tries.
        gorununce<Window>(handler);
    });
}

}  // namespace

// Test cases share one database, the two datasets, the tax office list and the prompter, all set
// up once in initTestCase. init gives every case a fresh temporary folder and reopened datasets,
// and cleanup destroys the window.
class TstPaketleme : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void listeler();
    void paketle();
    void ekranaSigar();
    void xmlOlusturKomutu();
    void anaPenceredenAcilir();
    void kdv1PencerelerindenXml();

private:
    std::unique_ptr<TFrmPaketleme> pencere(std::function<void()> internet = {});
    QString altBilgi(const QString &grid) const;
    void dugme(const QString &ad);

    // Owns the test database; db_ is the connection attached to it and must not outlive it.
    std::unique_ptr<testsupport::TestDatabase> tdb_;
    std::unique_ptr<store::Database> db_;
    std::unique_ptr<codelists::CodeList> vd_;
    std::unique_ptr<store::Dataset> basliklar_, paket_;
    // Records every message instead of showing a dialog; the tests compare its texts and kinds.
    testsupport::ScriptedPrompter prompter_;
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<TFrmPaketleme> w_;
    // IDs of the three KDV1 headers of taxpayer 1, in the order Ocak, Şubat, Mart; idler_[2] is
    // the March return.
    QVector<int> idler_;
};

void TstPaketleme::initTestCase() {
    tdb_ = std::make_unique<testsupport::TestDatabase>();
    db_ = tdb_->attach();
    vd_ = vergiDaireleriniOku(testsupport::sourceDir() + QStringLiteral("/data/XML"));
    // Widgets send their messages to prompter_; the two program tests swap in their own prompter
    // and set this one back at their end.
    widgets::setPrompter(&prompter_);
    for (const char *ay : {"Ocak", "Şubat", "Mart"})
        idler_ << kdv1Baslik(*db_, {{"AY", ll(ay)}});
    // A header for taxpayer 2; the MUKELLEFID parameter keeps it out of basliklar_, so the left
    // list counts 3.
    kdv1Baslik(*db_, {{"MUKELLEFID", 2}});
    // The list is ordered by year descending, then ID descending, so within one year the most
    // recently inserted header comes first.
    basliklar_ = std::make_unique<store::Dataset>(
        *db_, QStringLiteral("IBDSKDV1_Genel"),
        QStringLiteral("select * from KDV1_GENEL where MUKELLEFID = :MUKELLEFID order by YIL "
                       "desc, ID desc"),
        QStringLiteral("KDV1_GENEL"), QStringLiteral("GEN_KDV1_GENEL_ID"));
    basliklar_->setParam(QStringLiteral("MUKELLEFID"), 1);
    paket_ = std::make_unique<store::Dataset>(*db_, QStringLiteral("IBDSPaket"),
                                              PaketListesi::secim(), QStringLiteral("PAKETLEME"),
                                              QStringLiteral("GEN_PAKETLEME_ID"));
}

void TstPaketleme::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    // Closing and reopening runs the queries again, so each case sees what the database holds now
    // rather than rows left in memory by the previous case.
    basliklar_->close();
    basliklar_->open();
    paket_->close();
    paket_->open();
    prompter_.clear();
}

void TstPaketleme::cleanup() {
    w_.reset();
}

// The packages folder lies inside this case's temporary folder and is not created here. paketle
// checks that a refused build leaves it missing. An empty internet callback means there is no tax
// office window to open.
std::unique_ptr<TFrmPaketleme> TstPaketleme::pencere(std::function<void()> internet) {
    return std::make_unique<TFrmPaketleme>(TFrmPaketleme::Kaynaklar{
        *basliklar_, *paket_, *db_, *vd_, dir_->filePath(QStringLiteral("Paketler")), prompter_,
        std::move(internet)});
}

// Precondition: w_ exists, holds a grid with this object name, and has a label in the grid layout
// cell directly below that grid. Otherwise a null pointer is dereferenced.
QString TstPaketleme::altBilgi(const QString &grid) const {
    // The footer label sits under its grid in the same column.
    auto *g = w_->findChild<widgets::DbGrid *>(grid);
    // findChild returns the first QGridLayout it meets, so both grids and their footers must sit
    // in that one layout.
    auto *layout = w_->findChild<QGridLayout *>();
    int row, col, rs, cs;
    layout->getItemPosition(layout->indexOf(g), &row, &col, &rs, &cs);
    return qobject_cast<QLabel *>(layout->itemAtPosition(row + 1, col)->widget())->text();
}

void TstPaketleme::dugme(const QString &ad) {
    auto *b = w_->findChild<QAbstractButton *>(ad);
    // On failure QVERIFY2 returns from dugme only; the case is marked failed, but the caller's
    // following lines still run.
    QVERIFY2(b, qPrintable(ad));
    b->click();
}

void TstPaketleme::listeler() {
    w_ = pencere();
    w_->show();
    QCOMPARE(w_->windowTitle(), QStringLiteral("Beyanname Paketleme"));
    QCOMPARE(altBilgi(QStringLiteral("BekleyenBeyannameler")), QStringLiteral("Toplam 3 Adet"));
    QCOMPARE(altBilgi(QStringLiteral("SecilenBeyannameler")), QStringLiteral("Toplam 0 Adet"));
    auto *sol = w_->findChild<widgets::DbGrid *>(QStringLiteral("BekleyenBeyannameler"));
    QStringList basliklar;
    for (int c : sol->visibleColumns())
        basliklar << sol->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(basliklar, (QStringList{ll("Beyanname Türü"), ll("Dönem Tipi"), ll("Yıl"), ll("Ay")}));
    QCOMPARE(w_->findChild<QToolButton *>(QStringLiteral("TumunuEkle"))->toolTip(),
             ll("Tümünü Ekle"));

    // "Ekle" walks down the list; a double click (or Enter) on the left list adds too.
    dugme(QStringLiteral("Ekle"));
    // "Ekle" added row 0 and moved the cursor to row 1. Return on the grid then adds row 1, giving
    // 2 entries.
    QCOMPARE(basliklar_->currentRow(), 1);
    QTest::keyClick(sol, Qt::Key_Return);
    QCOMPARE(paket_->rowCount(), 2);
    QCOMPARE(altBilgi(QStringLiteral("SecilenBeyannameler")), QStringLiteral("Toplam 2 Adet"));
    // The same declaration again: the message, the list unchanged.
    basliklar_->first();
    dugme(QStringLiteral("Ekle"));
    QCOMPARE(prompter_.texts(), QStringList{PaketListesi::zatenEklenmisMesaji()});
    QCOMPARE(paket_->rowCount(), 2);

    // Only the one declaration not yet added is taken: 2 + 1 = 3.
    dugme(QStringLiteral("TumunuEkle"));
    QCOMPARE(paket_->rowCount(), 3);
    dugme(QStringLiteral("Sil"));
    QCOMPARE(paket_->rowCount(), 2);
    dugme(QStringLiteral("TumunuSil"));
    QCOMPARE(paket_->rowCount(), 0);
    QCOMPARE(altBilgi(QStringLiteral("SecilenBeyannameler")), QStringLiteral("Toplam 0 Adet"));

    // Without the internet tax office window the button is disabled.
    QVERIFY(!w_->findChild<QPushButton *>(QStringLiteral("InternetVergiDairesi"))->isEnabled());
    int cagri = 0;
    // Replacing w_ destroys the first window. The new one has a callback, so its button is enabled
    // and a click calls it once.
    w_ = pencere([&] { ++cagri; });
    dugme(QStringLiteral("InternetVergiDairesi"));
    QCOMPARE(cagri, 1);
}

void TstPaketleme::paketle() {
    w_ = pencere();
    w_->show();
    const QString klasor = dir_->filePath(QStringLiteral("Paketler"));

    // An empty list, then a refused name: nothing is built and "Paketle" stays available.
    dugme(QStringLiteral("Paketle"));
    QCOMPARE(prompter_.texts(), QStringList{PaketOlusturucu::bosListeMesaji()});
    dugme(QStringLiteral("TumunuEkle"));
    // The name contains "/", so the build is refused with a message; the list is full, so this is
    // not the empty-list case.
    w_->paketAdi()->setText(QStringLiteral("../Mart"));
    dugme(QStringLiteral("Paketle"));
    QVERIFY(prompter_.texts().last().startsWith(ll("Paket Adı \"/\" veya \"\\\" İçeremez")));
    QVERIFY(w_->paketleDugmesi()->isEnabled());
    QVERIFY(!QFileInfo::exists(klasor));

    // The name field starts as "Paket Adı": that is the package's name, without an extension.
    w_->paketAdi()->setText(ll("Paket Adı"));
    prompter_.clear();
    // Enter in the name field moves one step, to "Paketle", and builds nothing.
    w_->activateWindow();
    // Focus moves and key events need an active window, also offscreen.
    QVERIFY(QTest::qWaitForWindowActive(w_.get()));
    w_->paketAdi()->setFocus();
    QTest::keyClick(w_->paketAdi(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w_->paketleDugmesi());
    QVERIFY(prompter_.messages.isEmpty());
    QVERIFY(!QFileInfo::exists(klasor));
    dugme(QStringLiteral("Paketle"));
    // Exactly one information message with no caption: nothing else was prompted during the build.
    QCOMPARE(prompter_.messages,
             (QList<testsupport::ScriptedPrompter::Message>{
                 {QStringLiteral("information"), PaketOlusturucu::basariMesaji(), QString()}}));
    // The file takes the name field's text exactly, with no extension added.
    QVERIFY(QFileInfo(QDir(klasor).filePath(ll("Paket Adı"))).isFile());
    QCOMPARE(w_->ilerleme()->value(), w_->ilerleme()->maximum());
    // After three declarations the bar stands at its maximum of 6.
    QCOMPARE(w_->ilerleme()->maximum(), 6);
    QVERIFY(!w_->paketleDugmesi()->isEnabled());
    QCOMPARE(paket_->rowCount(), 3);  // a build does not empty the list

    // Closing empties the package list.
    dugme(QStringLiteral("Cikis"));
    QVERIFY(!w_->isVisible());
    QCOMPARE(db_->scalar(QStringLiteral("select count(*) from PAKETLEME")).toInt(), 0);
    QCOMPARE(paket_->rowCount(), 0);
}

// The window fits a 1366x768 screen with a task bar.
void TstPaketleme::ekranaSigar() {
    w_ = pencere();
    w_->show();
    QVERIFY(w_->minimumSizeHint().width() <= 1366);
    // 728 is the 768-pixel screen height less 40 pixels left for the task bar.
    QVERIFY(w_->minimumSizeHint().height() <= 728);
    QVERIFY(w_->width() <= 1366 && w_->height() <= 728);
    // A screenshot is saved only when the variable names a folder.
    if (!qEnvironmentVariableIsEmpty("DECLDESK_SCREENSHOT_DIR"))
        w_->grab().save(qEnvironmentVariable("DECLDESK_SCREENSHOT_DIR") +
                        QStringLiteral("/TFrmPaketleme.png"));
}

void TstPaketleme::xmlOlusturKomutu() {
    const int id = idler_[2];
    const QString xmls = dir_->filePath(QStringLiteral("XMLS"));
    XmlOlusturmaKomutu komut(
        *db_, *vd_, [] { return QStringLiteral("M001"); }, xmls);
    declarations::BeyannameTuru tur;
    tur.kod = QStringLiteral("KDV1");
    tur.baslik = basliklar_.get();

    // The window's header with a change not saved yet.
    QVERIFY(basliklar_->locate(QStringLiteral("ID"), id));
    basliklar_->edit();
    basliklar_->setValue(QStringLiteral("ILAVEEDILECEKKDV"), 12.5);
    QVERIFY(komut.xmlOlustur(tur, id, prompter_));
    // Cancelling drops the edit, so the stored header stays unchanged for later cases.
    basliklar_->cancel();
    QCOMPARE(prompter_.messages.last().text, ll("XML dosyası Başarıyla Oluşturuldu..!"));
    QFile f(xmls + QStringLiteral("/M001/KDV1/034272_12345678901_KDV1_10_01032011-31032011.xml"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The value is written with two decimals and a CRLF line end.
    QVERIFY(f.readAll().contains("<ilaveEdilecekKDV>12.50</ilaveEdilecekKDV>\r\n"));

    // A failure is told and reported as one.
    prompter_.clear();
    // A header whose tax office is not in the list. The command returns false, and the prompter
    // shows exactly one error message captioned "Uyarı !!!".
    const int yabanci = kdv1Baslik(*db_, {{"VERGIDAIRESI", ll("OLMAYAN VERGİ DAİRESİ")}});
    QVERIFY(!komut.xmlOlustur(tur, yabanci, prompter_));
    QCOMPARE(prompter_.messages.size(), 1);
    QCOMPARE(prompter_.messages[0].kind, QStringLiteral("error"));
    QCOMPARE(prompter_.messages[0].caption, ll("Uyarı !!!"));
}

// "Paketleme" of the KDV1 and of the KDV2 declarations in the real program: the active
// taxpayer's returns of the kind, the package in the program's packages folder.
void TstPaketleme::anaPenceredenAcilir() {
    shelltest::Ortam ortam;
    auto &tdb = ortam.veritabani();
    {
        auto db = tdb.attach();
        db->execute(
            QStringLiteral("insert into MUKELLEF (ID, KODU, UNVANI1) values (1, '100', 'AK')"));
        // The test expects 2 KDV1 rows and 1 KDV2 row for the active taxpayer, so the taxpayer-2
        // headers are filtered out of both lists.
        kdv1Baslik(*db);
        kdv1Baslik(*db, {{"AY", ll("Nisan")}});
        kdv1Baslik(*db, {{"MUKELLEFID", 2}});
        kdv2Baslik(*db);
        kdv2Baslik(*db, {{"MUKELLEFID", 2}});
    }
    testsupport::ScriptedPrompter prompter;
    widgets::setPrompter(&prompter);
    shell::Uygulama program(prompter, decldesk::pencereleriBagla);
    QVERIFY(program.baslat());
    program.hazirla();
    paketlemePencereleriniBagla(program.anaForm(), program.dm(), prompter);
    program.dm().aktifMukellefiAc(1);
    QAction *komut = program.anaForm().komut(shell::TFrmMain::paketleme(QStringLiteral("KDV1")));
    QVERIFY(komut->isEnabled());
    int satir = -1;
    // The handler runs inside the modal window started by trigger(). The row count is read while
    // the window is open, and reject() ends exec() so that trigger() returns.
    gorununce<TFrmPaketleme>([&](TFrmPaketleme *w) {
        satir = program.dm().declarations().IBDSKDV1_Genel.rowCount();
        w->tumunuEkle();
        w->paketAdi()->setText(QStringLiteral("KDV1-2011"));
        w->paketle();
        w->reject();
    });
    komut->trigger();
    QCOMPARE(satir, 2);
    QCOMPARE(prompter.texts(), QStringList{PaketOlusturucu::basariMesaji()});
    // The package goes into the program's packages folder, which lies under the environment's
    // configuration folder.
    QVERIFY(QFileInfo(paketKlasoru() + QStringLiteral("/KDV1-2011")).isFile());
    QVERIFY(paketKlasoru().startsWith(ortam.configDir()));
    // Closing the window also emptied PAKETLEME in the program's own database.
    QCOMPARE(
        program.dm().IBDBParametre.scalar(QStringLiteral("select count(*) from PAKETLEME")).toInt(),
        0);

    prompter.clear();
    komut = program.anaForm().komut(shell::TFrmMain::paketleme(QStringLiteral("KDV2")));
    QVERIFY(komut->isEnabled());
    QString pencere;
    // KDV2 packaging opens its own window class, so the handler waits for TFrmKDV2Paketle and
    // checks its object name.
    gorununce<TFrmKDV2Paketle>([&](TFrmKDV2Paketle *w) {
        pencere = w->objectName();
        satir = program.dm().declarations().IBDSKDV2_Genel.rowCount();
        w->tumunuEkle();
        w->paketAdi()->setText(QStringLiteral("KDV2-2011"));
        w->paketle();
        w->reject();
    });
    komut->trigger();
    QCOMPARE(pencere, QStringLiteral("TFrmKDV2Paketle"));
    QCOMPARE(satir, 1);
    QCOMPARE(prompter.texts(), QStringList{PaketOlusturucu::basariMesaji()});
    QVERIFY(QFileInfo(paketKlasoru() + QStringLiteral("/KDV2-2011")).isFile());
    widgets::setPrompter(&prompter_);
}

// "Xml Oluştur" of the KDV1 saved-declarations list and "XML Oluştur" of the KDV1 form in the
// real program: the return in single-file mode, in the active taxpayer's KDV1 folder under the
// XML folder, with the message.
void TstPaketleme::kdv1PencerelerindenXml() {
    shelltest::Ortam ortam;
    int id = 0;
    {
        auto db = ortam.veritabani().attach();
        db->execute(
            QStringLiteral("insert into MUKELLEF (ID, KODU, UNVANI1) values (1, '100', 'AK')"));
        id = kdv1Baslik(*db);
    }
    testsupport::ScriptedPrompter prompter;
    widgets::setPrompter(&prompter);
    shell::Uygulama program(prompter, decldesk::pencereleriBagla);
    QVERIFY(program.baslat());
    program.hazirla();
    decldesk::komutlariBagla(program, prompter);
    program.dm().aktifMukellefiAc(1);

    // "100" is the KODU of the taxpayer inserted above, and it names the taxpayer folder under the
    // XML folder.
    const QString dosya =
        xmlKlasoru() + QStringLiteral("/100/KDV1/034272_12345678901_KDV1_10_01032011-31032011.xml");
    QVERIFY(xmlKlasoru().startsWith(ortam.configDir()));
    QByteArray listeden, formdan;
    QStringList listeMesajlari, formMesajlari;
    // Reads the file and then deletes it, so the form's XML must be a fresh file. A file that is
    // missing yields an empty array.
    auto oku = [&] {
        QFile f(dosya);
        const QByteArray b = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        f.close();
        QFile::remove(dosya);
        return b;
    };
    // The handlers nest. The list window's handler writes the XML, registers the form handler, and
    // then opens the form modally with "Beyannameyi Görüntüle". The form is closed before the list
    // is.
    gorununce<declarations::TFrmKDV1Save>([&](declarations::TFrmKDV1Save *liste) {
        liste->command(ll("Xml Oluştur"))->trigger();
        listeden = oku();
        listeMesajlari = prompter.texts();
        prompter.clear();
        gorununce<declarations::TFrmKDV1>([&](declarations::TFrmKDV1 *form) {
            form->command(ll("XML Oluştur"))->trigger();
            formdan = oku();
            formMesajlari = prompter.texts();
            static_cast<QDialog *>(form)->reject();
        });
        liste->command(ll("Beyannameyi Görüntüle"))->trigger();
        static_cast<QDialog *>(liste)->reject();
    });
    program.anaForm()
        .komut(shell::TFrmMain::kayitliBeyannameler(QStringLiteral("KDV1")))
        ->trigger();

    // The expected bytes are built straight from the same database for the same KDV1 ID. Both
    // windows' files must match them exactly.
    XmlYazici yazici(program.dm().IBDBParametre, program.dm().ClientDataVergi);
    const QByteArray beklenen = yazici.olustur({BeyannameTuru::KDV1, id}).icerik;
    QCOMPARE(listeMesajlari, QStringList{XmlYazici::basariMesaji()});
    QCOMPARE(listeden, beklenen);
    QCOMPARE(formMesajlari, QStringList{XmlYazici::basariMesaji()});
    QCOMPARE(formdan, beklenen);
    widgets::setPrompter(&prompter_);
}

// Creates the application and runs the private slots in their declared order, with init and
// cleanup around each one.
QTEST_MAIN(TstPaketleme)
#include "tst_paketleme.moc"
