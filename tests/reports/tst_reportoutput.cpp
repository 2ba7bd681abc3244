// The renderers and writers on a small prepared report: PDF text (read back with pdftotext),
// pictures, HTML, CSV and plain text, and unwritable destinations.

#include <QImageWriter>
#include <QtTest>

#include "reports/PageRenderer.h"
#include "reports/ReportLayout.h"
#include "reports/TemplateReader.h"
#include "reports/TextExports.h"

using namespace reports;

namespace {

// Runs pdftotext with -layout and reads its standard output, so the checks see the words roughly
// where the page puts them. NFKC folds compatibility characters so they compare equal to the plain
// literals below.
QString pdfText(const QString &pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // When the tool does not finish within 30 seconds, or cannot start, the text is empty and
    // every contains() check on it fails.
    if (!p.waitForFinished(30000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

// The data source and provider are static, and the source is registered only once. Each call
// assigns a new MemoryDataSource into the same object, so the provider's pointer stays valid while
// the previous call's rows are dropped.
PreparedReport sample(int rows) {
    static MemoryDataSource mk(
        {QStringLiteral("KODU"), QStringLiteral("UNVANI1"), QStringLiteral("TUTAR")});
    static MapDataProvider data;
    static bool once = false;
    if (!once) {
        data.add(QStringLiteral("MukellefKart"), &mk);
        once = true;
    }
    mk = MemoryDataSource(
        {QStringLiteral("KODU"), QStringLiteral("UNVANI1"), QStringLiteral("TUTAR")});
    // Names rotate by row index modulo 3. For example, row i = 2 gets "ılgaz gıda" with code 102
    // and amount 1234.5 × 3 = 3703.5. The second name holds a semicolon and quotes so CSV quoting
    // and HTML escaping are exercised.
    const QStringList names = {QStringLiteral("ŞÜKRÜ ÇAĞLAR"), QStringLiteral("İĞDE ÖZ; \"LTD\""),
                               QStringLiteral("ılgaz gıda")};
    for (int i = 0; i < rows; ++i)
        mk.addRow({QString::number(100 + i), names[i % names.size()], 1234.5 * (i + 1)});
    // Field names are wrapped in &#34; entities, which the XML reader turns into double quotes
    // inside the bracket expressions. The amount memo's #,##0.00 format is expected in the output
    // as 1.234,50, with dot grouping and comma decimals.
    const QByteArray xml = QByteArrayLiteral(
        "<TfrxReport><TfrxReportPage Name=\"P\">"
        "<TfrxReportTitle Name=\"RT\" Top=\"0\" Height=\"40\">"
        "<TfrxMemoView Name=\"T\" Left=\"0\" Top=\"0\" Width=\"718\" Height=\"30\" "
        "HAlign=\"haCenter\" "
        "Font.Height=\"-20\" Font.Style=\"1\" Frame.Typ=\"15\" Color=\"15790320\" Text=\"MÜKELLEF "
        "LİSTESİ\"/>"
        "</TfrxReportTitle>"
        "<TfrxMasterData Name=\"MD\" Top=\"60\" Height=\"20\" DataSetName=\"MukellefKart\">"
        "<TfrxMemoView Name=\"K\" Left=\"0\" Top=\"0\" Width=\"80\" Height=\"18\" "
        "Text=\"[MukellefKart.&#34;KODU&#34;]\"/>"
        "<TfrxMemoView Name=\"U\" Left=\"90\" Top=\"0\" Width=\"300\" Height=\"18\" "
        "Text=\"[MukellefKart.&#34;UNVANI1&#34;]\"/>"
        "<TfrxMemoView Name=\"V\" Left=\"400\" Top=\"0\" Width=\"150\" Height=\"18\" "
        "HAlign=\"haRight\" "
        "DisplayFormat.Kind=\"fkNumeric\" DisplayFormat.FormatStr=\"#,##0.00\" "
        "Text=\"[MukellefKart.&#34;TUTAR&#34;]\"/>"
        "<TfrxLineView Name=\"L\" Left=\"0\" Top=\"19\" Width=\"718\" Height=\"0\"/>"
        "</TfrxMasterData>"
        "<TfrxPageFooter Name=\"PF\" Top=\"200\" Height=\"20\">"
        "<TfrxMemoView Name=\"F\" Left=\"500\" Top=\"0\" Width=\"218\" Height=\"18\" "
        "HAlign=\"haRight\" Text=\"Sayfa [Page#] / [TotalPages#]\"/>"
        "</TfrxPageFooter>"
        "</TfrxReportPage></TfrxReport>");
    TemplateReadResult t = readTemplate(xml);
    return layoutReport(t.report, data);
}

}  // namespace

class TstReportOutput : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pdfHoldsTheTexts();
    void pictures_data();
    void pictures();
    void textWriters();
    void unwritableDestinationsLeaveNothing_data();
    void unwritableDestinationsLeaveNothing();
};

void TstReportOutput::pdfHoldsTheTexts() {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("liste.pdf"));
    // 60 rows do not fit on one page and the layout gives exactly two, which the footer check
    // "Sayfa 2 / 2" relies on.
    const PreparedReport r = sample(60);
    QCOMPARE(r.pages.size(), size_t(2));
    QString error;
    // writePdf takes the document title as its last argument and fills error on failure, which is
    // then shown as the failure message.
    QVERIFY2(writePdf(r, file, &error, QStringLiteral("Mükellef Listesi")), qPrintable(error));
    const QString text = pdfText(file);
    QVERIFY2(text.contains(QStringLiteral("MÜKELLEF LİSTESİ")), qPrintable(text.left(500)));
    QVERIFY(text.contains(QStringLiteral("ŞÜKRÜ ÇAĞLAR")));
    QVERIFY(text.contains(QStringLiteral("İĞDE ÖZ; \"LTD\"")));
    QVERIFY(text.contains(QStringLiteral("ılgaz gıda")));
    QVERIFY(text.contains(QStringLiteral("74.070,00")));  // 1234.5 × 60
    QVERIFY(text.contains(QStringLiteral("Sayfa 2 / 2")));
    // Rows keep their order and each stands on a line of its own with its amount.
    QVERIFY(text.indexOf(QStringLiteral("100 ")) < text.indexOf(QStringLiteral("101 ")));
    // \s+ accepts whatever spacing pdftotext -layout puts between columns. The unescaped dots
    // match any character, including the dot of 3.703,50.
    QRegularExpression row(QStringLiteral("102\\s+ılgaz gıda\\s+3.703,50"));
    QVERIFY(row.match(text).hasMatch());
}

// The file suffix differs from the writer format for jpeg and tiff. The tiff row is added only
// when the installed image plugins list that format.
void TstReportOutput::pictures_data() {
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("png") << QByteArray("png") << "png";
    QTest::newRow("jpeg") << QByteArray("jpeg") << "jpg";
    QTest::newRow("bmp") << QByteArray("bmp") << "bmp";
    if (QImageWriter::supportedImageFormats().contains("tiff"))
        QTest::newRow("tiff") << QByteArray("tiff") << "tif";
}

void TstReportOutput::pictures() {
    QFETCH(QByteArray, format);
    QFETCH(QString, suffix);
    QTemporaryDir dir;
    QStringList written;
    QString error;
    // written receives the paths of the files created. With two pages they are numbered after the
    // base name, so the first ends in liste_1.<suffix>.
    QVERIFY2(writeImages(sample(60), dir.filePath(QStringLiteral("liste.") + suffix), format, 96,
                         &error, &written),
             qPrintable(error));
    QCOMPARE(written.size(), 2);
    if (qEnvironmentVariableIsSet("REPORT_SAMPLE_DIR"))
        QFile::copy(written[0],
                    qEnvironmentVariable("REPORT_SAMPLE_DIR") + QStringLiteral("/page1.") + suffix);
    QVERIFY(written[0].endsWith(QStringLiteral("liste_1.") + suffix));
    const QImage page1(written[0]);
    // 210 mm / 25.4 × 96 = 793.7 rounds to 794 wide, and 297 mm gives 1122.5, which rounds to 1123
    // high.
    QCOMPARE(page1.size(), QSize(794, 1123));  // A4 at 96 dpi
    // Something dark is drawn where the title's frame stands, and the corner stays white.
    QCOMPARE(QColor(page1.pixel(5, 5)), QColor(Qt::white));
    // The minimum lightness over six rows lets a one-pixel shift of the frame line still pass.
    // Below 160 on the 0–255 lightness scale counts as dark.
    int darkest = 255;
    for (int y = 35; y < 41; ++y)
        darkest = std::min(darkest, QColor(page1.pixel(200, y)).lightness());
    QVERIFY(darkest < 160);

    // A three-row report has one page, so the file keeps the given name without a number. At 150
    // dpi its width is 210 × 150 / 25.4 = 1240.2, rounded to 1240.
    QVERIFY(writeImages(sample(3), dir.filePath(QStringLiteral("tek.") + suffix), format, 150,
                        &error, &written));
    QCOMPARE(written, QStringList{dir.filePath(QStringLiteral("tek.") + suffix)});
    QCOMPARE(QImage(written[0]).width(), qRound(210 * 150 / 25.4));
}

void TstReportOutput::textWriters() {
    const PreparedReport r = sample(4);
    // toHtml returns UTF-8 bytes. The quotes in the second name become &quot;, the four-row report
    // has a single page div, and 4.938,00 is 1234.5 × 4.
    const QString html = QString::fromUtf8(toHtml(r, QStringLiteral("Liste")));
    QVERIFY(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    QVERIFY(html.contains(QStringLiteral("İĞDE ÖZ; &quot;LTD&quot;")));
    QVERIFY(html.contains(QStringLiteral("4.938,00")));
    QCOMPARE(html.count(QStringLiteral("class=\"page\"")), 1);

    // The CSV begins with three marker bytes, which mid(3) skips before splitting. Lines end in
    // CRLF and empty lines are dropped. The title and footer each become a one-field line, and the
    // field containing a semicolon is quoted with its inner quotes doubled.
    const QByteArray csvBytes = toCsv(r);
    QVERIFY(csvBytes.startsWith("\xEF\xBB\xBF"));
    const QStringList csv =
        QString::fromUtf8(csvBytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(csv,
             (QStringList{
                 QStringLiteral("MÜKELLEF LİSTESİ"), QStringLiteral("100;ŞÜKRÜ ÇAĞLAR;1.234,50"),
                 QStringLiteral("101;\"İĞDE ÖZ; \"\"LTD\"\"\";2.469,00"),
                 QStringLiteral("102;ılgaz gıda;3.703,50"),
                 QStringLiteral("103;ŞÜKRÜ ÇAĞLAR;4.938,00"), QStringLiteral("Sayfa 1 / 1")}));

    const QStringList lines = QString::fromUtf8(toPlainText(r)).split(u'\n');
    QVERIFY(
        lines.contains(QStringLiteral("MÜKELLEF LİSTESİ").rightJustified(0), Qt::CaseSensitive) ||
        lines[0].trimmed() == QStringLiteral("MÜKELLEF LİSTESİ"));
    // Amounts are right-aligned on one column.
    const int end1 = lines[1].size(), end2 = lines[2].size();
    QVERIFY(lines[1].startsWith(QStringLiteral("100")));
    QVERIFY(lines[1].endsWith(QStringLiteral("1.234,50")));
    QCOMPARE(end1, end2);
}

void TstReportOutput::unwritableDestinationsLeaveNothing_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("pdf") << "pdf";
    QTest::newRow("png") << "png";
    QTest::newRow("html") << "html";
}

// For each kind there are two targets that cannot be created: one under a regular file and one in
// a folder that does not exist. Each writer must return false with a message containing
// "yazılamıyor".
void TstReportOutput::unwritableDestinationsLeaveNothing() {
    QFETCH(QString, kind);
    QTemporaryDir dir;
    // A "folder" that is a file: nothing can be created under it, whatever the user's rights.
    const QString notAFolder = dir.filePath(QStringLiteral("dosya"));
    // A null error pointer is accepted here, since this write is expected to succeed.
    QVERIFY(writeFileAtomically(notAFolder, "x", nullptr));
    const PreparedReport r = sample(60);
    for (const QString &target : {notAFolder + QStringLiteral("/rapor.") + kind,
                                  dir.filePath(QStringLiteral("yok/rapor.")) + kind}) {
        QString error;
        bool ok;
        // HTML has no file writer of its own, so it goes through writeFileAtomically, the same
        // call that made the blocking file.
        if (kind == u"pdf")
            ok = writePdf(r, target, &error);
        else if (kind == u"png")
            ok = writeImages(r, target, "png", 96, &error);
        else
            ok = writeFileAtomically(target, toHtml(r), &error);
        QVERIFY(!ok);
        QVERIFY2(error.contains(QStringLiteral("yazılamıyor")), qPrintable(error));
    }
    // Afterwards the folder holds only the blocking file: no partial output, temporary file or
    // "yok" folder is left behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("dosya")});
}

QTEST_MAIN(TstReportOutput)
#include "tst_reportoutput.moc"
