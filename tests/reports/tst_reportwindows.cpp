// The report windows driven offscreen over a real parameter database: the preview (pages,
// zoom, warnings, export, printing), the taxpayer list filter, the tax plate, the report
// catalogue with the designer, "Yazdır" of a declaration, and the main window's commands.

#include <QtTest>

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTreeWidget>

#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "data/TDMBS.h"
#include "declarations/kdv1/Kdv1Rules.h"
#include "decldesk/RaporPencereleri.h"
#include "reports/BeyannameBaskisi.h"
#include "reports/ReportLayout.h"
#include "reports/SablonKurulumu.h"
#include "reports/TDMRapor.h"
#include "reports/TemplateReader.h"
#include "reports/ui/RaporPencereleri.h"
#include "reports/ui/TFrmOnizleme.h"
#include "reports/ui/TFrmRaporFiltre.h"
#include "reports/ui/TFrmRaporTasarimi.h"
#include "reports/ui/TFrmTasarimci.h"
#include "reports/ui/TFrmVergiLevhasi.h"
#include "shell/TFrmMain.h"
#include "widgets/DbWidgets.h"

using namespace reports;
using namespace reports::ui;

namespace {

// This is the same helper as in the output tests: pdftotext -layout to standard output, an empty
// result on a 30-second timeout or start failure, and NFKC folding for comparison with literals.
QString pdfText(const QString &pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

// Collects every non-empty item text, page by page in item order. This lets tests check what a
// preview would have shown without drawing it.
QStringList texts(const PreparedReport &r) {
    QStringList out;
    for (const PreparedPage &p : r.pages)
        for (const PageItem &i : p.items)
            if (!i.text.isEmpty()) out << i.text;
    return out;
}

// Saves a picture of a window when REPORT_SAMPLE_DIR is set (to look at the layout).
void grab(QWidget &w, const QString &name) {
    // Without the variable the window is neither shown nor captured, so the tests behave the same
    // whether or not it is set.
    if (!qEnvironmentVariableIsSet("REPORT_SAMPLE_DIR")) return;
    w.show();
    // Processing events once lets the shown window lay itself out before grab() paints it.
    QApplication::processEvents();
    w.grab().save(qEnvironmentVariable("REPORT_SAMPLE_DIR") + u'/' + name + QStringLiteral(".png"));
}

// Runs f on the next modal window that opens (closing it is f's job).
void onNextModal(std::function<void(QWidget *)> f) {
    // A zero timer fires only once an event loop runs, which for a modal dialog is its own exec()
    // loop. Until a modal widget is active, the lambda re-arms itself with a copy of f, so it
    // polls once per loop turn.
    QTimer::singleShot(0, [f] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w) {
            onNextModal(f);
            return;
        }
        f(w);
    });
}

}  // namespace

class TstReportWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void previewPagesZoomAndWarnings();
    void previewExportAndPrint_data();
    void previewExportAndPrint();
    void filterWindowPrintsTheChosenTaxpayers();
    void filterWindowStatementErrorShowsNoPreview();
    void filterWindowSearchFillsTheField();
    void taxPlateWindow();
    void designWindowAndDesigner();
    void designerWithTheMouse();
    void declarationPrint();
    void mainWindowCommands();

private:
    // Declared before dm_ and rapor_, so it is destroyed after them. dm_ attaches to its parameter
    // database in initTestCase.
    std::unique_ptr<testsupport::TestDatabase> tdb_;
    std::unique_ptr<shell::TDMBS> dm_;
    // Built from *dm_, which is why cleanupTestCase resets it before dm_.
    std::unique_ptr<TDMRapor> rapor_;
    // Installed as the global prompter for the whole run. It records messages and hands out
    // planned answers, and init() clears both before each test.
    testsupport::ScriptedPrompter prompter_;
    // Temporary folder holding the installed templates under reports_ and the file used by the
    // mouse designer test.
    QTemporaryDir folder_;
    QString reports_;
    int taxpayer_ = 0;
    // Filled by the preview hook with the report of the last preview opened. init() empties it, so
    // a test that expects no preview finds no pages.
    PreparedReport lastPreview_;
};

void TstReportWindows::initTestCase() {
    // The prompter is set before any data module or window is made, and it is removed last in
    // cleanupTestCase.
    widgets::setPrompter(&prompter_);
    tdb_ = std::make_unique<testsupport::TestDatabase>();
    dm_ = std::make_unique<shell::TDMBS>();
    dm_->IBDBParametre.attach(tdb_->params());
    reports_ = folder_.filePath(QStringLiteral("Rapor"));
    // Installs the templates into the Rapor subfolder. The settings below point the report folder
    // there so sablonYolu finds them.
    QVERIFY(sablonlariKur(reports_).ok());
    auto settings = std::make_unique<shell::TVeritabaniAyarlari>(0, shell::TDMBS::programKey());
    settings->setDataFolder(tdb_->dataFolder());
    settings->setReportFolder(reports_);
    dm_->setAyarlar(std::move(settings));
    store::Database &db = dm_->IBDBParametre;
    db.execute(
        QStringLiteral("insert into MUSAVIR (ID, ADI, SOYADI, TICARETSICILNO) values "
                       "(1, 'Mehmet', 'Çelik', '4521')"));
    // Seeds 80 taxpayers, all with advisor 1. Codes are zero-padded to three digits (7 gives
    // "007"). ID 1 is named ÖZDEMİR and the others "MÜKELLEF n". Odd IDs are Bilanço Esası and
    // even IDs İşletme Hesabı. IDs 1–40 are in ANKARA and 41–80 in İZMİR.
    for (int i = 1; i <= 80; ++i)
        db.execute(
            QStringLiteral("insert into MUKELLEF (ID, KODU, UNVANI1, UNVANI2, TIP, IL, "
                           "MUSAVIR1ID, MUSAVIR1ADI, VERGIDAIRESI) values (?, ?, ?, ?, ?, ?, 1, "
                           "'Mehmet Çelik', 'ÇANKAYA')"),
            {i, QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')),
             i == 1 ? QStringLiteral("ÖZDEMİR") : QStringLiteral("MÜKELLEF %1").arg(i),
             QStringLiteral("Ad %1").arg(i),
             i % 2 ? QStringLiteral("Bilanço Esası") : QStringLiteral("İşletme Hesabı"),
             i <= 40 ? QStringLiteral("ANKARA") : QStringLiteral("İZMİR")});
    taxpayer_ = 1;
    dm_->registry.IBDSMukellef.open();
    // Taxpayer 1 is made active; the tax plate and label tests read it back as "ÖZDEMİR Ad 1".
    dm_->aktifMukellefiAc(taxpayer_);
    rapor_ = std::make_unique<TDMRapor>(*dm_);
    // Every preview the code under test opens passes through this hook. Its report is copied, and
    // a zero timer rejects the dialog once its loop runs, so exec() returns without user input.
    onizlemeKancasi = [this](TFrmOnizleme &p) {
        lastPreview_ = p.rapor();
        QTimer::singleShot(0, &p, &QDialog::reject);
    };
}

void TstReportWindows::cleanupTestCase() {
    // Both hooks reach objects of this test, so they are cleared before rapor_ and dm_ are
    // destroyed.
    onizlemeKancasi = nullptr;
    tasarimciKancasi = nullptr;
    rapor_.reset();
    dm_.reset();
    widgets::setPrompter(nullptr);
}

void TstReportWindows::init() {
    prompter_.clear();
    prompter_.answers.clear();
    lastPreview_ = PreparedReport();
}

void TstReportWindows::previewPagesZoomAndWarnings() {
    MemoryDataSource rows({QStringLiteral("A")});
    // 120 rows in a band 20 high give three pages.
    for (int i = 0; i < 120; ++i)
        rows.addRow({i});
    MapDataProvider data;
    data.add(QStringLiteral("R"), &rows);
    // The memo names a field YOK that the data set lacks and a variable YOKDEGISKEN that is not
    // defined, which gives two warnings.
    const TemplateReadResult t = readTemplate(QByteArrayLiteral(
        "<TfrxReport><TfrxReportPage><TfrxMasterData Name=\"M\" Height=\"20\" DataSetName=\"R\">"
        "<TfrxMemoView Name=\"X\" Width=\"200\" Height=\"18\" Text=\"[R.&quot;A&quot;] "
        "[R.&quot;YOK&quot;] [YOKDEGISKEN]\"/>"
        "</TfrxMasterData></TfrxReportPage></TfrxReport>"));
    TFrmOnizleme p(layoutReport(t.report, data), prompter_, QStringLiteral("Deneme"));
    p.resize(1300, 680);
    p.show();
    QVERIFY(QTest::qWaitForWindowActive(&p));
    QCOMPARE(p.sayfaSayisi(), 3);
    QCOMPARE(p.sayfa(), 0);
    QVERIFY(p.durumMetni().startsWith(QStringLiteral("Sayfa 1 / 3")));
    QTest::keyClick(&p, Qt::Key_PageDown);
    QCOMPARE(p.sayfa(), 1);
    QTest::keyClick(&p, Qt::Key_End);
    QCOMPARE(p.sayfa(), 2);
    // Asking for a page past the end leaves the preview on the last page, index 2.
    p.sayfayaGit(99);
    QCOMPARE(p.sayfa(), 2);
    p.setYakinlik(1.5);
    QVERIFY(p.durumMetni().endsWith(QStringLiteral("%150")));
    // The expected width is the 210 mm page width in pixels at kPxPerMm, times the 1.5 zoom,
    // rounded, plus 24.
    QCOMPARE(p.findChild<QWidget *>(QStringLiteral("SayfaGorunumu"))->width(),
             qRound(210 * kPxPerMm * 1.5) + 24);
    p.tamSayfa();
    // tamSayfa fits the whole page in the 680-pixel-high window, which needs a zoom below 1.
    QVERIFY(p.yakinlik() < 1.0);
    // Unknown names: one warning line in the status bar, no message box.
    const auto *warning = p.findChild<QLabel *>(QStringLiteral("Uyari"));
    QVERIFY(warning->text().contains(QStringLiteral("YOK")));
    // The first warning is shown, and the second is counted as "1 uyarı daha".
    QVERIFY(warning->text().contains(QStringLiteral("1 uyarı daha")));
    QVERIFY(prompter_.messages.isEmpty());
    p.sayfaGenisligi();
    grab(p, QStringLiteral("onizleme"));
    // After page-width zoom and grabbing, the window must still fit within 1366 × 728.
    QVERIFY(p.width() <= 1366 && p.height() <= 728);
}

void TstReportWindows::previewExportAndPrint_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("suffix");
    // The suffix table is indexed by each format's enum value, so entry n is the suffix for the
    // format whose value is n.
    for (TFrmOnizleme::Bicim b : TFrmOnizleme::bicimler()) {
        static const char *const suffix[] = {"pdf", "html", "csv", "txt",
                                             "png", "jpg",  "bmp", "tif"};
        QTest::newRow(qPrintable(TFrmOnizleme::bicimAdi(b)))
            << static_cast<int>(b) << QString::fromLatin1(suffix[static_cast<int>(b)]);
    }
    // At least seven formats must be offered; the eighth suffix is used only when bicimler lists
    // that format.
    QVERIFY(TFrmOnizleme::bicimler().size() >= 7);
}

void TstReportWindows::previewExportAndPrint() {
    QFETCH(int, format);
    QFETCH(QString, suffix);
    const auto b = static_cast<TFrmOnizleme::Bicim>(format);
    QString error;
    // Loads the installed taxpayer-list template. hazirla then fills it from the seeded database,
    // where taxpayer 1 is ÖZDEMİR.
    QVERIFY(rapor_->sablonYukle(rapor_->sablonYolu(QStringLiteral("MukellefListesi")), &error));
    TFrmOnizleme p(rapor_->hazirla(), prompter_, QStringLiteral("Mükellef Listesi"));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("liste.") + suffix);
    QVERIFY2(p.disaAktar(file, b, &error), qPrintable(error));
    // made records what the export created. It is compared after the failing export to show that
    // nothing was added.
    const QStringList made = QDir(dir.path()).entryList(QDir::Files);
    QVERIFY(!made.isEmpty());
    // PDF text is checked through pdftotext. CSV, plain text and HTML are read as UTF-8. Image
    // formats only need a file to exist.
    if (b == TFrmOnizleme::Bicim::Pdf) QVERIFY(pdfText(file).contains(QStringLiteral("ÖZDEMİR")));
    if (b == TFrmOnizleme::Bicim::Csv || b == TFrmOnizleme::Bicim::Metin ||
        b == TFrmOnizleme::Bicim::Html) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(f.readAll()).contains(QStringLiteral("ÖZDEMİR")));
    }
    // A destination that cannot be written: a message and nothing left behind.
    QVERIFY(!p.disaAktar(file + QStringLiteral("/alt/liste.") + suffix, b, &error));
    QVERIFY(error.contains(QStringLiteral("yazılamıyor")));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), made);

    if (b != TFrmOnizleme::Bicim::Pdf) return;
    // Printing draws the same pages on the printer (here one that writes a PDF file).
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString printed = dir.filePath(QStringLiteral("yazici.pdf"));
    printer.setOutputFileName(printed);
    // yazdir(printer, 2, 2) prints from page 2 to page 2 only, so the footer of page 2 appears and
    // that of page 1 does not.
    QVERIFY(p.yazdir(printer, 2, 2));
    const QString text = pdfText(printed);
    QVERIFY(text.contains(QStringLiteral("Sayfa 2 / 2")));
    QVERIFY(!text.contains(QStringLiteral("Sayfa 1 / 2")));
}

void TstReportWindows::filterWindowPrintsTheChosenTaxpayers() {
    TFrmRaporFiltre f(*rapor_, QStringLiteral("MukellefListesi"),
                      QStringLiteral("Mükellef Listesi"), prompter_);
    QCOMPARE(f.windowTitle(), QStringLiteral("Rapor Filitre Ekranı"));
    grab(f, QStringLiteral("filtre"));
    // Codes 010–030, type Bilanço Esası (odd IDs) and city ANKARA leave IDs 11, 13, …, 29. That is
    // ten taxpayers, which the footer total "Toplam 10 Mükellef" must match.
    f.setAralik(0, QStringLiteral("010"), QStringLiteral("030"));
    f.setAralik(3, QStringLiteral("Bilanço Esası"), QStringLiteral("Bilanço Esası"));
    f.setAralik(4, QStringLiteral("ANKARA"), QStringLiteral("ANKARA"));
    f.siralama()->setCurrentIndex(0);
    f.show();
    // Clicking Yazdir opens the preview, which the hook captures and closes; the filter dialog
    // then ends as accepted.
    QTest::mouseClick(f.findChild<QPushButton *>(QStringLiteral("Yazdir")), Qt::LeftButton);
    QCOMPARE(f.result(), int(QDialog::Accepted));  // closed with the preview
    const QString all = texts(lastPreview_).join(u'\n');
    QVERIFY(all.contains(QStringLiteral("MÜKELLEF 11")));
    QVERIFY(all.contains(QStringLiteral("MÜKELLEF 29")));
    QVERIFY(!all.contains(QStringLiteral("MÜKELLEF 12")));  // İşletme Hesabı
    QVERIFY(!all.contains(QStringLiteral("MÜKELLEF 31")));  // out of the code range
    QVERIFY(all.contains(QStringLiteral("Toplam 10 Mükellef")));
    QVERIFY(prompter_.messages.isEmpty());
}

void TstReportWindows::filterWindowStatementErrorShowsNoPreview() {
    TFrmRaporFiltre f(*rapor_, QStringLiteral("MukellefListesi"),
                      QStringLiteral("Mükellef Listesi"), prompter_);
    // Longer than the column: the database refuses the statement.
    f.setAralik(0, QStringLiteral("12345678901234567890"), QString());
    // yazdir returns false and shows exactly one error message. lastPreview_ staying empty shows
    // that no preview opened.
    QVERIFY(!f.yazdir());
    QCOMPARE(prompter_.messages.size(), 1);
    QCOMPARE(prompter_.messages[0].kind, QStringLiteral("error"));
    QVERIFY(lastPreview_.pages.empty());
    // A missing template: an empty preview and no message.
    prompter_.clear();
    // An unknown template name still gives a preview, with one empty page and no message, and
    // yazdir returns true.
    TFrmRaporFiltre g(*rapor_, QStringLiteral("BoyleBirSablonYok"), QString(), prompter_);
    QVERIFY(g.yazdir());
    QCOMPARE(lastPreview_.pages.size(), size_t(1));
    QVERIFY(lastPreview_.pages[0].items.empty());
    QVERIFY(prompter_.messages.isEmpty());
    // A dataset the template reads that the database refuses to open: the error box, no
    // preview, and the program goes on.
    lastPreview_ = PreparedReport();
    // The report module's taxpayer data set is pointed at a missing table. Its select is set back
    // to MUKELLEF at the end so that later tests read taxpayers again.
    store::Dataset &q = rapor_->IBQMukellefRapor;
    q.setSelectSql(QStringLiteral("select * from BOYLE_BIR_TABLO_YOK"));
    // sablonuGoster returns false and reports one error instead of opening the preview.
    QVERIFY(!sablonuGoster(*rapor_, rapor_->sablonYolu(QStringLiteral("MukellefListesi")),
                           prompter_, QString(), nullptr));
    QCOMPARE(prompter_.messages.size(), 1);
    QCOMPARE(prompter_.messages[0].kind, QStringLiteral("error"));
    QVERIFY(lastPreview_.pages.empty());
    q.setSelectSql(QStringLiteral("select * from MUKELLEF"));
}

void TstReportWindows::filterWindowSearchFillsTheField() {
    TFrmRaporFiltre f(*rapor_, QStringLiteral("MukellefListesi"), QString(), prompter_);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    // Moves the taxpayer data set to ID 7 before the search opens, so accepting the search window
    // takes that row.
    dm_->registry.IBDSMukellef.locate(QStringLiteral("ID"), 7);
    // The modal handler is armed before F3, because the search dialog's exec() keeps keyClick from
    // returning until it closes.
    onNextModal([](QWidget *w) { static_cast<QDialog *>(w)->accept(); });
    // alan(1, true) gives the second bound of range row 1, and F3 pressed in it opens the search.
    auto *to = qobject_cast<QLineEdit *>(f.alan(1, true));
    to->setFocus();
    QTest::keyClick(to, Qt::Key_F3);
    QCOMPARE(to->text(), QStringLiteral("MÜKELLEF 7"));
}

void TstReportWindows::taxPlateWindow() {
    // Makes taxpayer 1 active again before the window reads its data.
    dm_->aktifMukellefiAc(taxpayer_);
    TFrmVergiLevhasi w(*rapor_, prompter_);
    QCOMPARE(w.windowTitle(), QStringLiteral("Vergi Levhası"));
    grab(w, QStringLiteral("vergilevhasi"));
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // ADISOYADI joins UNVANI1 and UNVANI2 ("ÖZDEMİR" and "Ad 1"). MUHASEBE2 shows the advisor's
    // TICARETSICILNO, 4521.
    QCOMPARE(w.alan(QStringLiteral("ADISOYADI"))->text(), QStringLiteral("ÖZDEMİR Ad 1"));
    QCOMPARE(w.alan(QStringLiteral("MUHASEBE2"))->text(), QStringLiteral("4521"));
    // Digits only where the plate wants numbers.
    QLineEdit *year = w.alan(QStringLiteral("TAKVIM1"));
    // A letter in a numeric field is refused with exactly one digits-only message, while the
    // digits typed after it are taken.
    QTest::keyClick(year, Qt::Key_A);
    QCOMPARE(prompter_.texts(), QStringList{widgets::digitsOnlyMessage()});
    QTest::keyClicks(year, QStringLiteral("2010"));
    QCOMPARE(year->text(), QStringLiteral("2010"));
    prompter_.clear();
    QLineEdit *amount = w.alan(QStringLiteral("MATRAH1"));
    amount->setFocus();
    // The typed "1234,5" is reformatted to "1.234,50" when focus leaves the field, and saving
    // stores 1234.5 in MATRAH1.
    QTest::keyClicks(amount, QStringLiteral("1234,5"));
    w.alan(QStringLiteral("VERGI1"))->setFocus();
    QCOMPARE(amount->text(), QStringLiteral("1.234,50"));
    QVERIFY(w.kaydet());
    QCOMPARE(prompter_.texts(), QStringList{QStringLiteral("Bilgiler Başarıyla Kaydedildi..!")});
    QCOMPARE(dm_->IBDBParametre.scalar(QStringLiteral("select MATRAH1 from MUKELLEF where ID = 1"))
                 .toDouble(),
             1234.5);

    // Printing takes an unsaved change; closing the window leaves report mode 1.
    w.alan(QStringLiteral("VERGITURU"))->setText(QStringLiteral("KURUMLAR VERGİSİ"));
    // yazdir prints the window's current values, including the unsaved VERGITURU. The report mode
    // is 2 after printing and returns to 1 when the window closes.
    w.yazdir();
    QCOMPARE(rapor_->raporModu, 2);
    QVERIFY(texts(lastPreview_).contains(QStringLiteral("KURUMLAR VERGİSİ")));
    QVERIFY(texts(lastPreview_).contains(QStringLiteral("1.234,50")));
    w.reject();
    QCOMPARE(rapor_->raporModu, 1);

    // A failed save is told and nothing is lost from the window.
    TFrmVergiLevhasi w2(*rapor_, prompter_);
    prompter_.clear();
    w2.alan(QStringLiteral("MATRAH2"))->setText(QStringLiteral("on bin"));  // pasted, not typed
    // setText bypasses the key filter, so the save meets a value that is not a number. The save
    // fails with one error and the field keeps its text.
    QVERIFY(!w2.kaydet());
    QCOMPARE(prompter_.messages.size(), 1);
    QCOMPARE(prompter_.messages[0].kind, QStringLiteral("error"));
    QCOMPARE(w2.alan(QStringLiteral("MATRAH2"))->text(), QStringLiteral("on bin"));
}

void TstReportWindows::designWindowAndDesigner() {
    TFrmRaporTasarimi w(*rapor_, prompter_);
    QCOMPARE(w.windowTitle(), QStringLiteral("Rapor Tasarımı"));
    grab(w, QStringLiteral("rapor_tasarimi"));
    QTreeWidget *list = w.liste();
    // The catalogue holds groups at the top level and templates as their children. The search
    // takes the child titled "Mükellef Listesi".
    QVERIFY(list->topLevelItemCount() >= 3);
    QTreeWidgetItem *pick = nullptr;
    for (int g = 0; g < list->topLevelItemCount(); ++g)
        for (int i = 0; i < list->topLevelItem(g)->childCount(); ++i)
            if (list->topLevelItem(g)->child(i)->text(0) == u"Mükellef Listesi")
                pick = list->topLevelItem(g)->child(i);
    QVERIFY(pick);
    list->setCurrentItem(pick);
    QCOMPARE(w.seciliDosya(), QStringLiteral("MukellefListesi.fr3"));

    bool ran = false;
    // tasarla() opens the designer modally. This hook runs inside it, drives it, and must close it
    // itself.
    tasarimciKancasi = [&](TFrmTasarimci &d) {
        ran = true;
        d.resize(1340, 700);
        grab(d, QStringLiteral("tasarimci"));
        Band *title = d.sablon().findBand(QStringLiteral("ReportTitle1"));
        QVERIFY(title);
        ReportObject *heading = title->objects.front().get();
        d.sec(title, heading);
        // Moved with the keyboard, resized in the panel, text edited in the panel.
        QTest::keyClick(&d, Qt::Key_Right);
        QTest::keyClick(&d, Qt::Key_Down);
        QCOMPARE(heading->rect.topLeft(), QPointF(1, 1));
        auto *width = d.findChild<QDoubleSpinBox *>(QStringLiteral("NesneGenislik"));
        width->setValue(500);
        QCOMPARE(heading->rect.width(), 500.0);
        d.findChild<QPlainTextEdit *>(QStringLiteral("NesneMetni"))
            ->setPlainText(QStringLiteral("LİSTE"));
        // A new band with a new text object.
        Band *summary = d.bantEkle(BandKind::ReportSummary);
        ReportObject *added = d.nesneEkle(ObjectKind::Text);
        QVERIFY(added);
        // nesneTasindi places the new object as if it had been dragged. The text edit that follows
        // applies to it as the selected object.
        d.nesneTasindi(added, QRectF(10, 2, 300, 20));
        d.findChild<QPlainTextEdit *>(QStringLiteral("NesneMetni"))
            ->setPlainText(QStringLiteral("Son satır"));
        // Selecting the band with no object lets the band height box set the summary band's height
        // to 40.
        d.sec(summary, nullptr);
        d.findChild<QDoubleSpinBox *>(QStringLiteral("BantYuksekligi"))->setValue(40);
        QVERIFY(d.degisti());
        // Leaving asks to save; Yes saves.
        prompter_.plan(shell::Prompter::Answer::Yes);
        QTimer::singleShot(0, &d, &QDialog::reject);
    };
    w.tasarla();
    tasarimciKancasi = nullptr;
    QVERIFY(ran);
    // Read back from disk, the heading is moved to (1, 1) and widened to 500 while keeping its
    // height of 28. A summary band 40 high holds the new text.
    const TemplateReadResult saved =
        readTemplateFile(rapor_->sablonYolu(QStringLiteral("MukellefListesi")));
    QVERIFY(saved.ok());
    const Band *title = saved.report.findBand(QStringLiteral("ReportTitle1"));
    QCOMPARE(title->objects.front()->text, QStringLiteral("LİSTE"));
    QCOMPARE(title->objects.front()->rect, QRectF(1, 1, 500, 28));
    bool found = false;
    for (const auto &b : saved.report.pages[0]->bands)
        if (b->kind == BandKind::ReportSummary && b->height == 40)
            for (const auto &o : b->objects)
                found = found || o->text == u"Son satır";
    QVERIFY(found);
    // What the designer saved prints.
    QString error;
    // Reloading and preparing the saved template shows that the added band prints.
    QVERIFY(rapor_->sablonYukle(rapor_->sablonYolu(QStringLiteral("MukellefListesi")), &error));
    QVERIFY(texts(rapor_->hazirla()).contains(QStringLiteral("Son satır")));
}

void TstReportWindows::designerWithTheMouse() {
    // The template is written directly so that the object and band start from known positions.
    const QString path = folder_.filePath(QStringLiteral("Fare.fr3"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(
        "<TfrxReport><TfrxReportPage Name=\"Page1\">"
        "<TfrxReportTitle Name=\"RT\" Height=\"40\" Top=\"0\">"
        "<TfrxMemoView Name=\"M\" Left=\"10\" Top=\"5\" Width=\"100\" Height=\"20\" "
        "Text=\"Fare\"/></TfrxReportTitle></TfrxReportPage></TfrxReport>");
    f.close();
    TemplateReadResult t = readTemplateFile(path);
    QVERIFY(t.ok());
    TFrmTasarimci d(t.report, path, rapor_.get(), prompter_);
    d.resize(1300, 680);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    auto *view = d.findChild<QGraphicsView *>(QStringLiteral("Tuval"));
    QWidget *canvas = view->viewport();
    ReportObject *memo = t.report.findBand(QStringLiteral("RT"))->objects.front().get();
    QGraphicsItem *item = nullptr;
    QGraphicsItem *bandItem = nullptr;
    // The canvas items are told apart by type: UserType + 2 is taken as the object and UserType +
    // 1 as the band.
    for (QGraphicsItem *i : d.sahne()->items()) {
        if (i->type() == QGraphicsItem::UserType + 2) item = i;
        if (i->type() == QGraphicsItem::UserType + 1) bandItem = i;
    }
    QVERIFY(item && bandItem);
    // Maps a point in an item's local coordinates to viewport pixels, where the mouse events are
    // sent.
    const auto at = [&](QGraphicsItem *i, QPointF local) {
        return view->mapFromScene(i->mapToScene(local));
    };
    // A press, a move halfway, a move to the end and the release are all sent to the viewport, so
    // the view hands them to the item under the press point.
    const auto drag = [&](QPoint from, QPoint by) {
        QTest::mousePress(canvas, Qt::LeftButton, {}, from);
        QTest::mouseMove(canvas, from + by / 2);
        QTest::mouseMove(canvas, from + by);
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, from + by);
    };
    // Dragged by its body: moved.
    drag(at(item, QPointF(50, 10)), QPoint(30, 10));
    QCOMPARE(memo->rect, QRectF(40, 15, 100, 20));
    QCOMPARE(d.seciliNesne(), memo);
    // Dragged by the handle at its lower right corner: resized.
    drag(at(item, QPointF(102, 22)), QPoint(20, 4));
    QCOMPARE(memo->rect, QRectF(40, 15, 122, 26));
    // The band's lower edge dragged down: a taller band.
    drag(at(bandItem, QPointF(300, 18 + 40)), QPoint(0, 20));
    QCOMPARE(t.report.findBand(QStringLiteral("RT"))->height, 60.0);
    QVERIFY(d.degisti());
    // kaydet writes to the path the designer was given. Reading the file back confirms that the
    // band height and the rect were saved.
    QVERIFY(d.kaydet());
    const TemplateReadResult saved = readTemplateFile(path);
    QVERIFY(saved.ok());
    QCOMPARE(saved.report.findBand(QStringLiteral("RT"))->height, 60.0);
    QCOMPARE(saved.report.findBand(QStringLiteral("RT"))->objects.front()->rect,
             QRectF(40, 15, 122, 26));
}

void TstReportWindows::declarationPrint() {
    store::Database &db = dm_->IBDBParametre;
    // Inserts a KDV1 declaration row for taxpayer 1 with the month, year and total that the
    // printout must show. Its ID comes from the generator, so max(ID) reads it back.
    db.execute(
        QStringLiteral("insert into KDV1_GENEL (ID, MUKELLEFID, TIP, AY, YIL, "
                       "MUKELLEF_UNVAN1, BEYANNAMETURU, ONAY, TOPLAMKDV) values "
                       "(GEN_ID(GEN_KDV1_GENEL_ID, 1), 1, 'Aylık', 'Mayıs', 2012, 'ÖZDEMİR', "
                       "'KDV1', 'Onaysız', 777.25)"));
    const QVariant id = db.scalar(QStringLiteral("select max(ID) from KDV1_GENEL"));
    declarations::Kdv1Rules kdv1(*dm_, prompter_);
    // Opening the declaration for print must succeed before RaporYazdirma prints it by kind and
    // ID. An empty message list means no error was shown.
    QVERIFY(beyannameyiBaskiyaAc(kdv1.beyanname(), id));
    RaporYazdirma print(*rapor_);
    print.yazdir(kdv1.tur(), id, prompter_);
    QVERIFY(prompter_.messages.isEmpty());
    const QString all = texts(lastPreview_).join(u'\n');
    QVERIFY(all.contains(QStringLiteral("KATMA DEĞER VERGİSİ BEYANNAMESİ")));
    // The total 777.25 prints with a comma decimal as 777,25.
    QVERIFY(all.contains(QStringLiteral("777,25")));
    QVERIFY(all.contains(QStringLiteral("Mayıs")));
}

void TstReportWindows::mainWindowCommands() {
    shell::TFrmMain main(*dm_, prompter_);
    const QStringList commands = {
        QStringLiteral("MukellefListesi"),      QStringLiteral("DetayliMukellefListesi"),
        QStringLiteral("MukellefAdresListesi"), QStringLiteral("MukellefTelefonListesi"),
        QStringLiteral("Mukellef3luEtiket"),    QStringLiteral("Mukellef2liEtiket"),
        QStringLiteral("VergiLevhasi"),         QStringLiteral("RaporTasarimi")};
    // Before raporPencereleriniBagla the report commands exist but are disabled; binding enables
    // each of them.
    for (const QString &c : commands)
        QVERIFY(!main.komut(c)->isEnabled());
    RaporModulu &m = raporPencereleriniBagla(main, *dm_, prompter_);
    for (const QString &c : commands)
        QVERIFY2(main.komut(c)->isEnabled(), qPrintable(c));
    // "Mükellef 3'lü Etiket Listesi" opens the filter window on the label template.
    onNextModal([](QWidget *w) {
        // The modal must be the filter window. Its yazdir produces the preview the hook captures,
        // and accept then closes it so that trigger returns.
        auto *f = qobject_cast<TFrmRaporFiltre *>(w);
        QVERIFY(f);
        QVERIFY(f->yazdir());
        f->accept();
    });
    main.komut(QStringLiteral("Mukellef3luEtiket"))->trigger();
    // The label template joins the name parts, printing "ÖZDEMİR Ad 1".
    QVERIFY(texts(lastPreview_).contains(QStringLiteral("ÖZDEMİR Ad 1")));
    // yazdirma returns the same object on each call.
    QCOMPARE(&m.yazdirma(), &m.yazdirma());
}

QTEST_MAIN(TstReportWindows)
#include "tst_reportwindows.moc"
