// The template reader, display formats, expressions and the layout step on small templates
// and in-memory rows: band repetition, page breaks, groups, sums, stretching, columns, page
// numbers and the handling of damaged or unknown input.

#include <QtTest>

#include "reports/DisplayFormats.h"
#include "reports/ReportLayout.h"
#include "reports/TemplateReader.h"

using namespace reports;

namespace {

// A template with one A4 page (10 mm margins) holding the given bands.
QByteArray page(const QString &bands, const QString &extra = {}) {
    // Fills %1 with the bands and %2 with the report-level extra in a single pass, so a percent
    // sign inside band text is not taken as a placeholder. The extra lands directly under the
    // root, before the page, which is where variables, datasets and script elements are placed.
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TfrxReport Version=\"4.0\">%2"
               "<TfrxReportPage Name=\"Page1\" PaperWidth=\"210\" PaperHeight=\"297\" "
               "PaperSize=\"9\" LeftMargin=\"10\" RightMargin=\"10\" TopMargin=\"10\" "
               "BottomMargin=\"10\">%1</TfrxReportPage></TfrxReport>")
        .arg(bands, extra)
        .toUtf8();
}

// Text is HTML-escaped so quotes, ampersands and angle brackets survive inside the attribute.
// Newlines become CR LF character references because an XML parser turns raw line breaks in
// attribute values into spaces. Each numeric .arg fills the lowest remaining placeholder, and the
// last call fills %6 and %7 together.
QString memo(const QString &name, const QString &text, double left, double top, double width,
             double height, const QString &attrs = {}) {
    return QStringLiteral(
               "<TfrxMemoView Name=\"%1\" Left=\"%2\" Top=\"%3\" Width=\"%4\" "
               "Height=\"%5\" Text=\"%6\" %7/>")
        .arg(name)
        .arg(left)
        .arg(top)
        .arg(width)
        .arg(height)
        .arg(text.toHtmlEscaped().replace(u'\n', QLatin1String("&#13;&#10;")), attrs);
}

// The tag fills %1 in both the opening and the closing tag. Attributes come before the content, so
// callers pass DataSetName, Condition and the like through attrs.
QString band(const QString &tag, const QString &name, double top, double height,
             const QString &content, const QString &attrs = {}) {
    return QStringLiteral("<%1 Name=\"%2\" Top=\"%3\" Height=\"%4\" %5>%6</%1>")
        .arg(tag, name)
        .arg(top)
        .arg(height)
        .arg(attrs, content);
}

// The reader's error is logged but the report is still returned, so a failed read shows up later
// as wrong or missing content rather than stopping the test here.
ReportTemplate read(const QByteArray &xml) {
    TemplateReadResult r = readTemplate(xml);
    if (!r.ok()) qWarning() << r.error;
    return std::move(r.report);
}

// Texts of the named object on every page, in order.
QStringList texts(const PreparedReport &r, const QString &object) {
    QStringList out;
    for (const PreparedPage &p : r.pages)
        for (const PageItem &i : p.items)
            if (i.objectName == object) out << i.text;
    return out;
}

// nth counts matches from zero. The post-decrement checks the old value, so nth = 2 returns the
// third match. It returns null when there are fewer matches, and the pointer is only valid while
// the report that owns the page lives.
const PageItem *find(const PreparedPage &p, const QString &object, int nth = 0) {
    for (const PageItem &i : p.items)
        if (i.objectName == object && nth-- == 0) return &i;
    return nullptr;
}

// A taxpayer-like table: KODU, UNVANI1, IL, MATRAH.
struct Fixture {
    // Five columns are declared here, including TARIH. The source is registered with the provider
    // by address, which is why it is declared, and so constructed, before the provider.
    MemoryDataSource mk{{QStringLiteral("KODU"), QStringLiteral("UNVANI1"), QStringLiteral("IL"),
                         QStringLiteral("MATRAH"), QStringLiteral("TARIH")}};
    MapDataProvider data;
    explicit Fixture(int rows = 0) {
        data.add(QStringLiteral("MukellefKart"), &mk);
        // Row i gets KODU "i", UNVANI1 "Mükellef i", IL ANKARA for the first rows/2 rows and İZMİR
        // after that, MATRAH i × 100.5, and a March 2011 date on day i % 28 + 1. For example, with
        // rows = 4 and i = 2 the row is "2", "Mükellef 2", ANKARA, 201.0, 3 March 2011.
        for (int i = 1; i <= rows; ++i)
            mk.addRow({QString::number(i), QStringLiteral("Mükellef %1").arg(i),
                       i <= rows / 2 ? QStringLiteral("ANKARA") : QStringLiteral("İZMİR"),
                       i * 100.5, QDate(2011, 3, i % 28 + 1)});
    }
};

// Pins the date and time used by Date and time expressions to the same instant that dateFormats
// uses, so the expected texts do not depend on when the test runs.
LayoutOptions fixedOptions() {
    LayoutOptions o;
    o.today = QDate(2011, 3, 5);
    o.now = QTime(14, 7, 9);
    return o;
}

// Lays out a one-memo report title together with two template variables: SABIT, whose value is a
// quoted text literal, and IKI, whose value 1+1 is evaluated as an expression. The memo's first
// printed text is returned. A sentinel is returned when the memo never printed, so a memo that
// printed empty (as in the hide-zeros case) stays distinguishable.
QString evalTitle(const QString &text, ReportDataProvider &data, QStringList *warnings = nullptr,
                  const QString &attrs = {}, const QHash<QString, QString> &vars = {}) {
    const ReportTemplate t =
        read(page(band(QStringLiteral("TfrxReportTitle"), QStringLiteral("T"), 0, 30,
                       memo(QStringLiteral("M"), text, 0, 0, 700, 20, attrs)),
                  QStringLiteral("<Variables><item Name=\"SABIT\" "
                                 "Value=\"'Sabit metin'\"/><item Name=\"IKI\" "
                                 "Value=\"1+1\"/></Variables>")));
    LayoutOptions o = fixedOptions();
    o.variables = vars;
    const PreparedReport r = layoutReport(t, data, o);
    if (warnings) *warnings = r.warnings;
    const QStringList all = texts(r, QStringLiteral("M"));
    return all.isEmpty() ? QStringLiteral("<yok>") : all.first();
}

}  // namespace

// QTest runs each private slot as a test function. A slot ending in _data supplies the rows for
// the slot of the same name without the suffix.
class TstReportLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void numberFormats_data();
    void numberFormats();
    void dateFormats_data();
    void dateFormats();
    void expressions_data();
    void expressions();
    void unknownNamesWarnOnce();
    void bandRepetitionAndPageBreaks();
    void groupsAndSums();
    void detailBandsWithHeaderAndFooter();
    void emptyDataSetPrintsNoBlock();
    void stretchGrowsBandAndShiftsObjectsBelow();
    void wordWrapAndAlignment();
    void columnsForLabels();
    void startNewPageAndReprintedHeader();
    void damagedTemplates_data();
    void damagedTemplates();
    void missingTemplateIsEmptyWithoutError();
    void saveKeepsUnknownElements();
};

// The expected texts use a comma as the decimal separator and a dot for grouping. Sections
// separated by ';' are used for positive, negative and zero values. The 1.005 and -1234.565 rows
// have no exact binary form and sit just below the halfway point, yet the test expects them to
// round away from zero.
void TstReportLayout::numberFormats_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    QTest::newRow("grouped two decimals") << 1234567.891 << "#,##0.00"
                                          << "1.234.567,89";
    QTest::newRow("money of the grids") << -1234.565 << ",0.00;-,0.00"
                                        << "-1.234,57";
    QTest::newRow("half away from zero") << 1.005 << "#,##0.00"
                                         << "1,01";
    QTest::newRow("small") << 0.5 << "#,##0.00"
                           << "0,50";
    // -0.001 rounds to 0,00, and the test expects no minus sign in front of a result that rounds
    // to zero.
    QTest::newRow("negative zero drops sign") << -0.001 << "#,##0.00"
                                              << "0,00";
    QTest::newRow("zero section") << 0.0 << "#,##0.00;-#,##0.00;'-'"
                                  << "-";
    QTest::newRow("optional decimals") << 2.5 << "0.###"
                                       << "2,5";
    QTest::newRow("whole") << 1234.4 << "#,##0"
                           << "1.234";
    QTest::newRow("no integer digit") << 0.25 << "#.##"
                                      << ",25";
    // Text in single quotes is copied into the output as it stands, including the space.
    QTest::newRow("literal suffix") << 18.0 << "0' %'"
                                    << "18 %";
    QTest::newRow("percent n") << 1234567.891 << "%2.2n"
                               << "1.234.567,89";
    QTest::newRow("percent f") << 1234.5 << "%.1f"
                               << "1234,5";
    // The integer conversion rounds to the nearest whole number, so 3.6 gives 4 rather than being
    // truncated.
    QTest::newRow("percent d") << 3.6 << "%d"
                               << "4";
    QTest::newRow("percent g") << 0.1 << "%g"
                               << "0,1";
    QTest::newRow("percent m") << 10.0 << "%.2m"
                               << "10,00 TL";
    QTest::newRow("big") << 123456789012.34 << "#,##0.00"
                         << "123.456.789.012,34";
}

// Calls the formatter directly, with no template or layout involved.
void TstReportLayout::numberFormats() {
    QFETCH(double, value);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    QCOMPARE(formatNumber(value, format), expected);
}

// mm means month inside a date but minutes right after an hour. nn always means minutes, and '/'
// prints as the date separator '.'.
void TstReportLayout::dateFormats_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    QTest::newRow("day month year") << "dd.mm.yyyy"
                                    << "05.03.2011";
    QTest::newRow("slash is the date separator") << "dd/mm/yy"
                                                 << "05.03.11";
    QTest::newRow("month name") << "d mmmm yyyy, dddd"
                                << "5 Mart 2011, Cumartesi";
    QTest::newRow("minutes after hours") << "hh:mm:ss"
                                         << "14:07:09";
    QTest::newRow("nn minutes, quoted text") << "'Saat' h:nn"
                                             << "Saat 14:07";
}

void TstReportLayout::dateFormats() {
    QFETCH(QString, format);
    QFETCH(QString, expected);
    // Every row formats the same Saturday afternoon instant, 2011-03-05 14:07:09.
    QCOMPARE(formatDateTime(QDateTime(QDate(2011, 3, 5), QTime(14, 7, 9)), format), expected);
}

// Square brackets mark the expressions inside literal text. The current row is the second of four,
// so MATRAH is 201, the IIF comparison takes its first branch, and TARIH is 3 March 2011.
void TstReportLayout::expressions_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("attrs");
    QTest::addColumn<QString>("expected");
    QTest::newRow("literal only") << "Mükellef Listesi"
                                  << ""
                                  << "Mükellef Listesi";
    QTest::newRow("field of the current row")
        << "[MukellefKart.\"UNVANI1\"] ([MukellefKart.\"KODU\"])"
        << ""
        << "Mükellef 2 (2)";
    QTest::newRow("field in angle brackets") << "[<MukellefKart.\"IL\">]"
                                             << ""
                                             << "ANKARA";
    // Precedence gives 1 + 6 - 2 = 5. With no display format, a whole-number result prints without
    // decimals.
    QTest::newRow("arithmetic") << "[1 + 2 * 3 - 8 / 4]"
                                << ""
                                << "5";
    QTest::newRow("div mod") << "[17 div 5]/[17 mod 5]"
                             << ""
                             << "3/2";
    QTest::newRow("text joining") << "[MukellefKart.\"IL\" + ' / ' + 'TR']"
                                  << ""
                                  << "ANKARA / TR";
    QTest::newRow("iif") << "[IIF(MukellefKart.\"MATRAH\" > 200, 'büyük', 'küçük')]"
                         << ""
                         << "büyük";
    QTest::newRow("not and or") << "[IIF(not (1 = 2) and (2 <> 2 or 3 >= 3), 'e', 'h')]"
                                << ""
                                << "e";
    // The memo's own numeric format applies to the field value, so 201 becomes 201,00.
    QTest::newRow("number with object format") << "[MukellefKart.\"MATRAH\"]"
                                               << "DisplayFormat.Kind=\"fkNumeric\" "
                                                  "DisplayFormat.FormatStr=\"%2.2n\""
                                               << "201,00";
    QTest::newRow("number without format") << "[MukellefKart.\"MATRAH\"]"
                                           << ""
                                           << "201";
    QTest::newRow("date with format") << "[MukellefKart.\"TARIH\"]"
                                      << "DisplayFormat.Kind=\"fkDateTime\" "
                                         "DisplayFormat.FormatStr=\"dd mmmm yyyy\""
                                      << "03 Mart 2011";
    // Date takes LayoutOptions::today. With no format it prints in the day.month.year form.
    QTest::newRow("date without format") << "[Date]"
                                         << ""
                                         << "05.03.2011";
    QTest::newRow("FormatFloat") << "[FormatFloat('#,##0.00', 1234.5)]"
                                 << ""
                                 << "1.234,50";
    QTest::newRow("FormatDateTime") << "[FormatDateTime('yyyy', Date)]"
                                    << ""
                                    << "2011";
    QTest::newRow("Turkish upper case") << "[UpperCase('istanbul ılgaz')]"
                                        << ""
                                        << "İSTANBUL ILGAZ";
    QTest::newRow("copy length pos") << "[Copy('ABCDEF', 2, 3)][Length('abc')][Pos('C', 'ABC')]"
                                     << ""
                                     << "BCD33";
    // A doubled quote inside a quoted string yields a single quote, and the spaces inside the
    // quotes are kept.
    QTest::newRow("quote in text") << "[' O''Neil ']"
                                   << ""
                                   << " O'Neil ";
    QTest::newRow("template variable") << "[SABIT] [IKI]"
                                       << ""
                                       << "Sabit metin 2";
    QTest::newRow("variable set from outside") << "[ADISOYADI]"
                                               << ""
                                               << "Ayşe Yılmaz";
    // HideZeros turns a zero result into an empty text, which is different from the sentinel
    // evalTitle returns for a memo that never printed.
    QTest::newRow("hide zeros") << "[0]"
                                << "HideZeros=\"True\""
                                << "";
    QTest::newRow("no expressions") << "[Page#]"
                                    << "AllowExpressions=\"False\""
                                    << "[Page#]";
    QTest::newRow("unclosed bracket is text") << "a [b"
                                              << ""
                                              << "a [b";
    // The whole report fits on one page, so both the page number and the page total are 1.
    QTest::newRow("page numbers") << "Sayfa [Page#] / [TotalPages#]"
                                  << ""
                                  << "Sayfa 1 / 1";
    QTest::newRow("division by zero is empty") << "<[1/0]>"
                                               << ""
                                               << "<>";
}

// The same checks also require an empty warning list. That means an unclosed bracket, division by
// zero and the outside variable must all be handled without producing a warning.
void TstReportLayout::expressions() {
    QFETCH(QString, text);
    QFETCH(QString, attrs);
    QFETCH(QString, expected);
    Fixture f(4);
    // Outside any data band, fields resolve against the source's current row; index 1 is the
    // second row.
    f.mk.setCurrentRow(1);
    QStringList warnings;
    QCOMPARE(evalTitle(text, f.data, &warnings, attrs,
                       {{QStringLiteral("adisoyadi"), QStringLiteral("'Ayşe Yılmaz'")}}),
             expected);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
}

// Each of the 30 rows hits the same five problems: an unknown field, an unknown dataset, an
// unknown variable, an unknown function and an incomplete expression.
void TstReportLayout::unknownNamesWarnOnce() {
    Fixture f(30);
    const ReportTemplate t = read(page(band(
        QStringLiteral("TfrxMasterData"), QStringLiteral("MD"), 100, 20,
        memo(QStringLiteral("A"), QStringLiteral("[MukellefKart.\"YOKALAN\"]x"), 0, 0, 100, 18) +
            memo(QStringLiteral("B"),
                 QStringLiteral("[Yok.\"KODU\"][YOKDEGISKEN][BILINMEZ(1)][1 +]"), 100, 0, 100, 18),
        QStringLiteral("DataSetName=\"MukellefKart\""))));
    const PreparedReport r = layoutReport(t, f.data, fixedOptions());
    // The unknown field prints as empty while the literal x after it still prints. QStringList(30,
    // x) builds 30 copies.
    QCOMPARE(texts(r, QStringLiteral("A")), QStringList(30, QStringLiteral("x")));
    // Memo B prints empty on every row, because each of its four expressions fails.
    QCOMPARE(texts(r, QStringLiteral("B")), QStringList(30, QString()));
    // One warning per distinct problem, however many cells show it.
    QVERIFY2(r.warnings.size() == 5, qPrintable(r.warnings.join(u'\n')));
    QVERIFY(r.warnings.join(u'\n').contains(QStringLiteral("YOKALAN")));
    QVERIFY(r.warnings.join(u'\n').contains(QStringLiteral("Yok")));
}

// The bands are listed in order of increasing Top. Band heights are in pixels, while the page size
// and margins come from the template in millimetres.
void TstReportLayout::bandRepetitionAndPageBreaks() {
    Fixture f(100);
    const QString bands =
        band(QStringLiteral("TfrxReportTitle"), QStringLiteral("RT"), 0, 40,
             memo(QStringLiteral("Title"), QStringLiteral("MÜKELLEF LİSTESİ"), 0, 0, 700, 30)) +
        band(QStringLiteral("TfrxPageHeader"), QStringLiteral("PH"), 50, 25,
             memo(QStringLiteral("Head"), QStringLiteral("Kodu"), 0, 0, 100, 20)) +
        band(QStringLiteral("TfrxMasterData"), QStringLiteral("MD"), 100, 20,
             memo(QStringLiteral("Kod"), QStringLiteral("[MukellefKart.\"KODU\"]"), 0, 0, 100, 18) +
                 memo(QStringLiteral("Line"), QStringLiteral("[Line#]"), 100, 0, 50, 18),
             QStringLiteral("DataSetName=\"MukellefKart\"")) +
        band(QStringLiteral("TfrxPageFooter"), QStringLiteral("PF"), 200, 30,
             memo(QStringLiteral("Foot"), QStringLiteral("Sayfa [Page#] / [TotalPages#]"), 500, 0,
                  200, 20, QStringLiteral("HAlign=\"haRight\"")));
    const PreparedReport r = layoutReport(read(page(bands)), f.data, fixedOptions());

    // Every row once, in order.
    QStringList expected;
    for (int i = 1; i <= 100; ++i)
        expected << QString::number(i);
    QCOMPARE(texts(r, QStringLiteral("Kod")), expected);
    // Line# counts printed rows from 1, so on this single list it matches KODU.
    QCOMPARE(texts(r, QStringLiteral("Line")), expected);
    // Printable height 277 mm ≈ 1046.9 px: page 1 holds title 40 + header 25 and rows of 20
    // above the footer's 30: (1046.9 - 30 - 65) / 20 = 47 rows; later pages (1046.9-30-25)/20 = 49.
    QCOMPARE(r.pages.size(), size_t(3));
    QCOMPARE(texts(r, QStringLiteral("Title")).size(), 1);
    // The page header prints on every page, including the first one under the title.
    QCOMPARE(texts(r, QStringLiteral("Head")).size(), 3);
    // TotalPages# is only known once every page has been laid out, yet the footer of page 1
    // already shows 3.
    QCOMPARE(texts(r, QStringLiteral("Foot")),
             (QStringList{"Sayfa 1 / 3", "Sayfa 2 / 3", "Sayfa 3 / 3"}));
    int counts[3] = {0, 0, 0};
    for (size_t p = 0; p < 3; ++p) {
        const PageItem *foot = find(r.pages[p], QStringLiteral("Foot"));
        QVERIFY(foot);
        // The footer stands at the bottom margin; the page number is right-aligned in its box.
        QCOMPARE(foot->rect.top(), 287 * kPxPerMm - 30);
        // The right-aligned line ends 2 px inside the box's right edge. The stretch test relies on
        // the same 2 px padding on each side.
        QVERIFY(qAbs(foot->lines[0].origin.x() + foot->lines[0].width - (foot->rect.right() - 2)) <
                0.01);
        double lastBottom = 0;
        for (const PageItem &i : r.pages[p].items) {
            if (i.objectName != u"Kod") continue;
            ++counts[p];
            QVERIFY(i.rect.top() >= lastBottom - 0.01);    // rows go down the page
            QVERIFY(i.rect.bottom() <= foot->rect.top());  // and never into the footer
            lastBottom = i.rect.bottom();
        }
    }
    // These are the counts worked out in the comment above; they check that the footer's space is
    // reserved on every page.
    QCOMPARE(counts[0], 47);
    QCOMPARE(counts[1], 49);
    QCOMPARE(counts[2], 4);
    // Rows follow each other at the band's height.
    const PageItem *r1 = find(r.pages[1], QStringLiteral("Kod"), 0);
    const PageItem *r2 = find(r.pages[1], QStringLiteral("Kod"), 1);
    // Rows are spaced at exactly the 20 px band height. The first row sits at the left margin
    // because the memo's Left is 0.
    QCOMPARE(r2->rect.top() - r1->rect.top(), 20.0);
    QCOMPARE(r1->rect.left(), 10 * kPxPerMm);
}

// Group headers and footers attach to the data band between them. The group changes when the
// Condition value changes, from ANKARA after row 3 to İZMİR.
void TstReportLayout::groupsAndSums() {
    Fixture f(6);  // rows 1-3 ANKARA, 4-6 İZMİR; MATRAH = 100.5 × row
    const QString bands =
        band(QStringLiteral("TfrxGroupHeader"), QStringLiteral("GH"), 100, 20,
             memo(QStringLiteral("GHText"), QStringLiteral("İl: [MukellefKart.\"IL\"]"), 0, 0, 300,
                  18),
             QStringLiteral("Condition=\"MukellefKart.&quot;IL&quot;\"")) +
        band(QStringLiteral("TfrxMasterData"), QStringLiteral("MD"), 130, 20,
             memo(QStringLiteral("Row"), QStringLiteral("[MukellefKart.\"KODU\"]"), 0, 0, 100, 18),
             QStringLiteral("DataSetName=\"MukellefKart\"")) +
        band(QStringLiteral("TfrxGroupFooter"), QStringLiteral("GF"), 160, 20,
             memo(QStringLiteral("GFText"),
                  QStringLiteral("[MukellefKart.\"IL\"]: [COUNT(MD)] adet, "
                                 "[SUM(<MukellefKart.\"MATRAH\">, MD)]"),
                  0, 0, 400, 18,
                  QStringLiteral(
                      "DisplayFormat.Kind=\"fkNumeric\" DisplayFormat.FormatStr=\"#,##0.00\""))) +
        band(QStringLiteral("TfrxReportSummary"), QStringLiteral("RS"), 200, 20,
             memo(QStringLiteral("Total"),
                  QStringLiteral(
                      "[SUM(<MukellefKart.\"MATRAH\">,MD)] / [AVG(MukellefKart.\"MATRAH\", MD)] / "
                      "[MIN(MukellefKart.\"MATRAH\",MD)] / [MAX(MukellefKart.\"MATRAH\",MD)]"),
                  0, 0, 600, 18,
                  QStringLiteral(
                      "DisplayFormat.Kind=\"fkNumeric\" DisplayFormat.FormatStr=\"#,##0.00\"")));
    const PreparedReport r = layoutReport(read(page(bands)), f.data, fixedOptions());
    QVERIFY2(r.warnings.isEmpty(), qPrintable(r.warnings.join(u'\n')));
    // The group header prints once per group and reads the first row of its group.
    QCOMPARE(texts(r, QStringLiteral("GHText")), (QStringList{"İl: ANKARA", "İl: İZMİR"}));
    // The group footer reads the last row of its group and sums that group only.
    QCOMPARE(texts(r, QStringLiteral("GFText")),
             (QStringList{"ANKARA: 3,00 adet, 603,00", "İZMİR: 3,00 adet, 1.507,50"}));
    // Over all six rows: the sum is 2110.5, the average 2110.5 / 6 = 351.75, the minimum is row 1
    // and the maximum is row 6. The aggregate argument may be written with or without angle
    // brackets and spaces.
    QCOMPARE(texts(r, QStringLiteral("Total")),
             QStringList{QStringLiteral("2.110,50 / 351,75 / 100,50 / 603,00")});
    // Order on the page: header, its rows, footer, next header …
    QStringList order;
    for (const PageItem &i : r.pages[0].items)
        order << i.objectName;
    // Items appear in print order, so this list shows each group as header, three rows, footer,
    // followed by the single summary.
    QCOMPARE(order, (QStringList{"GHText", "Row", "Row", "Row", "GFText", "GHText", "Row", "Row",
                                 "Row", "GFText", "Total"}));
}

// Each header and footer attaches to the data band placed next to it.
void TstReportLayout::detailBandsWithHeaderAndFooter() {
    // Two independent lists, each with its own header and totals (as the declaration print-out
    // has them), and a summary over both.
    MemoryDataSource a({QStringLiteral("MATRAH"), QStringLiteral("VERGI")});
    a.addRow({1000.0, 180.0});
    a.addRow({12.35, 0.99});
    MemoryDataSource b({QStringLiteral("VERGI")});
    b.addRow({60.0});
    MapDataProvider data;
    data.add(QStringLiteral("A"), &a);
    data.add(QStringLiteral("B"), &b);
    const QString fmt =
        QStringLiteral("DisplayFormat.Kind=\"fkNumeric\" DisplayFormat.FormatStr=\"#,##0.00\"");
    const QString bands =
        band(QStringLiteral("TfrxHeader"), QStringLiteral("HA"), 10, 20,
             memo(QStringLiteral("HAT"), QStringLiteral("A LİSTESİ"), 0, 0, 200, 18)) +
        band(QStringLiteral("TfrxMasterData"), QStringLiteral("MDA"), 40, 20,
             memo(QStringLiteral("AV"), QStringLiteral("[A.\"VERGI\"]"), 0, 0, 100, 18, fmt),
             QStringLiteral("DataSetName=\"A\"")) +
        band(QStringLiteral("TfrxFooter"), QStringLiteral("FA"), 70, 20,
             memo(QStringLiteral("FAT"), QStringLiteral("[SUM(<A.\"VERGI\">)]"), 0, 0, 100, 18,
                  fmt)) +
        band(QStringLiteral("TfrxHeader"), QStringLiteral("HB"), 100, 20,
             memo(QStringLiteral("HBT"), QStringLiteral("B LİSTESİ"), 0, 0, 200, 18)) +
        band(QStringLiteral("TfrxMasterData"), QStringLiteral("MDB"), 130, 20,
             memo(QStringLiteral("BV"), QStringLiteral("[B.\"VERGI\"]"), 0, 0, 100, 18, fmt),
             QStringLiteral("DataSetName=\"B\"")) +
        band(QStringLiteral("TfrxFooter"), QStringLiteral("FB"), 160, 20,
             memo(QStringLiteral("FBT"), QStringLiteral("[SUM(<B.\"VERGI\">)] [COUNT(MDB)]"), 0, 0,
                  100, 18, fmt)) +
        band(QStringLiteral("TfrxReportSummary"), QStringLiteral("RS"), 200, 20,
             memo(QStringLiteral("S"),
                  QStringLiteral("[SUM(<A.\"VERGI\">, MDA) + SUM(<B.\"VERGI\">, MDB)]"), 0, 0, 100,
                  18, fmt));
    const PreparedReport r = layoutReport(read(page(bands)), data, fixedOptions());
    QVERIFY2(r.warnings.isEmpty(), qPrintable(r.warnings.join(u'\n')));
    QStringList order;
    for (const PageItem &i : r.pages[0].items)
        order << i.objectName + u'=' + i.text;
    // FAT's SUM names no band and still totals only list A, 180 + 0.99 = 180.99. FBT adds
    // COUNT(MDB) = 1, shown as 1,00, and the summary adds both lists to give 240.99.
    QCOMPARE(order, (QStringList{"HAT=A LİSTESİ", "AV=180,00", "AV=0,99", "FAT=180,99",
                                 "HBT=B LİSTESİ", "BV=60,00", "FBT=60,00 1,00", "S=240,99"}));
}

// With no rows, the data band's header and footer are dropped along with it. The report summary
// still prints, and its count evaluates to 0.
void TstReportLayout::emptyDataSetPrintsNoBlock() {
    Fixture f(0);
    const QString bands =
        band(QStringLiteral("TfrxHeader"), QStringLiteral("H"), 10, 20,
             memo(QStringLiteral("HT"), QStringLiteral("Başlık"), 0, 0, 200, 18)) +
        band(QStringLiteral("TfrxMasterData"), QStringLiteral("MD"), 40, 20,
             memo(QStringLiteral("Row"), QStringLiteral("[MukellefKart.\"KODU\"]"), 0, 0, 100, 18),
             QStringLiteral("DataSetName=\"MukellefKart\"")) +
        band(QStringLiteral("TfrxFooter"), QStringLiteral("F"), 70, 20,
             memo(QStringLiteral("FT"), QStringLiteral("[COUNT(MD)]"), 0, 0, 100, 18)) +
        band(QStringLiteral("TfrxReportSummary"), QStringLiteral("RS"), 100, 20,
             memo(QStringLiteral("S"), QStringLiteral("Toplam [COUNT(MD)]"), 0, 0, 100, 18));
    const PreparedReport r = layoutReport(read(page(bands)), f.data, fixedOptions());
    QCOMPARE(r.pages.size(), size_t(1));
    QStringList order;
    for (const PageItem &i : r.pages[0].items)
        order << i.objectName + u'=' + i.text;
    QCOMPARE(order, QStringList{QStringLiteral("S=Toplam 0")});
}

// Only the third row carries the long text. Below sits under Text horizontally (both span 0–150),
// Beside starts at x = 200, and Full is set to match the band's final height.
void TstReportLayout::stretchGrowsBandAndShiftsObjectsBelow() {
    Fixture f(2);
    const QString longText = QStringLiteral(
        "Bu metin kutusuna sığmayacak kadar uzundur ve satırlara bölünerek aşağı doğru uzar; "
        "altındaki nesne de onunla birlikte aşağı iner.");
    f.mk.addRow({QStringLiteral("3"), longText, QStringLiteral("X"), 1.0, QDate()});
    const QString bands =
        band(QStringLiteral("TfrxMasterData"), QStringLiteral("MD"), 40, 40,
             memo(QStringLiteral("Text"), QStringLiteral("[MukellefKart.\"UNVANI1\"]"), 0, 0, 150,
                  18, QStringLiteral("StretchMode=\"smActualHeight\"")) +
                 memo(QStringLiteral("Below"), QStringLiteral("alt"), 0, 20, 150, 18) +
                 memo(QStringLiteral("Beside"), QStringLiteral("yan"), 200, 20, 100, 18) +
                 memo(QStringLiteral("Full"), QStringLiteral("|"), 400, 0, 10, 40,
                      QStringLiteral("StretchMode=\"smMaxHeight\"")),
             QStringLiteral("DataSetName=\"MukellefKart\" Stretched=\"True\""));
    const PreparedReport r = layoutReport(read(page(bands)), f.data, fixedOptions());
    const PreparedPage &p = r.pages[0];
    const PageItem *short1 = find(p, QStringLiteral("Text"), 0);
    const PageItem *short2 = find(p, QStringLiteral("Text"), 1);
    const PageItem *long3 = find(p, QStringLiteral("Text"), 2);
    // A short text keeps one line and the band its design height.
    QCOMPARE(short1->lines.size(), 1);
    // Neither short row grows, so the next row starts at the 40 px design height.
    QCOMPARE(short2->rect.top() - short1->rect.top(), 40.0);
    // The long text wraps within its width and its box grows to hold every line.
    QVERIFY(long3->lines.size() >= 4);
    for (const PlacedLine &l : long3->lines)
        QVERIFY(l.width <= 150 - 4 + 0.01);
    // Wrapping only splits at whitespace, so the lines joined back together match the source after
    // whitespace is normalized.
    QCOMPARE(long3->text.simplified(), longText);
    QVERIFY(long3->lines.last().origin.y() < long3->rect.bottom());
    QVERIFY(!long3->clip);
    const PageItem *below3 = find(p, QStringLiteral("Below"), 2);
    const PageItem *beside3 = find(p, QStringLiteral("Beside"), 2);
    const PageItem *full3 = find(p, QStringLiteral("Full"), 2);
    const double growth = long3->rect.height() - 18;
    // Below is pushed down by exactly the growth, while Beside keeps its design offset.
    QCOMPARE(below3->rect.top() - long3->rect.top(), 20 + growth);  // shifted by the growth
    QCOMPARE(beside3->rect.top() - long3->rect.top(), 20.0);        // not under it: stays
    // The band is as high as its lowest object; a max-height object fills it.
    const double bandHeight = below3->rect.bottom() - long3->rect.top();
    QCOMPARE(full3->rect.height(), bandHeight);
}

// The Lines memo's newlines reach the reader as CR LF character references through memo(), and
// each one becomes a separate line.
void TstReportLayout::wordWrapAndAlignment() {
    Fixture f(0);
    const QString bands = band(
        QStringLiteral("TfrxReportTitle"), QStringLiteral("RT"), 0, 60,
        memo(QStringLiteral("Center"), QStringLiteral("Ortada"), 0, 0, 300, 40,
             QStringLiteral("HAlign=\"haCenter\" VAlign=\"vaCenter\"")) +
            memo(QStringLiteral("Clip"), QStringLiteral("Kesilmeden sığmayan çok uzun bir metin"),
                 300, 0, 60, 18, QStringLiteral("WordWrap=\"False\"")) +
            memo(QStringLiteral("Lines"), QStringLiteral("bir\niki\nüç"), 400, 0, 100, 60,
                 QStringLiteral("VAlign=\"vaBottom\"")));
    const PreparedReport r = layoutReport(read(page(bands)), f.data, fixedOptions());
    const PageItem *c = find(r.pages[0], QStringLiteral("Center"));
    const PlacedLine &l = c->lines[0];
    // The centre of the single line lies within 0.01 px of the box's centre.
    QVERIFY(qAbs((l.origin.x() + l.width / 2) - c->rect.center().x()) < 0.01);
    const PageItem *clip = find(r.pages[0], QStringLiteral("Clip"));
    QCOMPARE(clip->lines.size(), 1);
    // Without word wrap the text stays on one line that overflows the box, so the item is marked
    // for clipping.
    QVERIFY(clip->clip);  // one line, cut off at the box
    const PageItem *lines = find(r.pages[0], QStringLiteral("Lines"));
    QCOMPARE(lines->lines.size(), 3);
    QCOMPARE(lines->lines[2].text, QStringLiteral("üç"));
    // Bottom alignment puts the last line's origin between 1 and 13 px above the box's bottom
    // edge.
    QVERIFY(lines->lines[2].origin.y() < lines->rect.bottom() - 1);
    QVERIFY(lines->lines[2].origin.y() > lines->rect.bottom() - 13);
}

// Seven labels in three columns fill across and then down: three rows of 3, 3 and 1.
void TstReportLayout::columnsForLabels() {
    Fixture f(7);
    const QString bands = band(
        QStringLiteral("TfrxMasterData"), QStringLiteral("MD"), 40, 100,
        memo(QStringLiteral("Label"), QStringLiteral("[MukellefKart.\"UNVANI1\"]"), 5, 5, 200, 18),
        QStringLiteral(
            "DataSetName=\"MukellefKart\" Columns=\"3\" ColumnWidth=\"240\" ColumnGap=\"5\""));
    const PreparedReport r = layoutReport(read(page(bands)), f.data, fixedOptions());
    QCOMPARE(texts(r, QStringLiteral("Label")).size(), 7);
    // The first label sits at the left margin plus the memo's 5 px offset. Band Top 40 plays no
    // part, because nothing prints above the band.
    const double left = 10 * kPxPerMm + 5;
    for (int i = 0; i < 7; ++i) {
        const PageItem *item = find(r.pages[0], QStringLiteral("Label"), i);
        QCOMPARE(item->text, QStringLiteral("Mükellef %1").arg(i + 1));
        // The column step is ColumnWidth 240 + ColumnGap 5 = 245. Label 4 (i = 4) sits in column 1
        // and row 1: left + 245 horizontally and one 100 px band height down.
        QCOMPARE(item->rect.left(), left + (i % 3) * 245.0);
        QCOMPARE(item->rect.top(), 10 * kPxPerMm + 5 + (i / 3) * 100.0);
    }
}

void TstReportLayout::startNewPageAndReprintedHeader() {
    Fixture f(60);
    const QString bands =
        band(QStringLiteral("TfrxHeader"), QStringLiteral("H"), 10, 20,
             memo(QStringLiteral("Heads"), QStringLiteral("Kodu / Ünvanı"), 0, 0, 200, 18),
             QStringLiteral("ReprintOnNewPage=\"True\"")) +
        band(QStringLiteral("TfrxMasterData"), QStringLiteral("MD"), 40, 20,
             memo(QStringLiteral("Row"), QStringLiteral("[MukellefKart.\"KODU\"]"), 0, 0, 100, 18),
             QStringLiteral("DataSetName=\"MukellefKart\"")) +
        band(QStringLiteral("TfrxReportSummary"), QStringLiteral("RS"), 100, 20,
             memo(QStringLiteral("S"), QStringLiteral("son"), 0, 0, 100, 18),
             QStringLiteral("StartNewPage=\"True\""));
    const PreparedReport r = layoutReport(read(page(bands)), f.data, fixedOptions());
    // 60 rows of 20 under a 20 header: 51 fit on the first page, the header comes again on
    // the second, and the summary asks for a page of its own.
    QCOMPARE(r.pages.size(), size_t(3));
    // The header prints on pages 1 and 2 only; the summary's own page does not reprint it.
    QCOMPARE(texts(r, QStringLiteral("Heads")).size(), 2);
    // On the second page the reprinted header moves to the top margin instead of keeping its
    // design Top.
    QCOMPARE(find(r.pages[1], QStringLiteral("Heads"))->rect.top(), 10 * kPxPerMm);
    // StartNewPage leaves the third page holding nothing but the summary memo.
    QCOMPARE(r.pages[2].items.size(), size_t(1));
}

// The cases are a binary prefix that is not XML, a valid template cut to its first 120 bytes,
// well-formed XML with another root, and an empty input. Each message is a fragment the error text
// must contain.
void TstReportLayout::damagedTemplates_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("message");
    QTest::newRow("not xml") << QByteArray("PK\x03\x04 binary garbage") << "okunamadı";
    QTest::newRow("cut off") << page(QString()).left(120) << "okunamadı";
    QTest::newRow("other document") << QByteArray("<html><body/></html>") << "rapor şablonu değil";
    QTest::newRow("empty file") << QByteArray() << "okunamadı";
}

void TstReportLayout::damagedTemplates() {
    QFETCH(QByteArray, data);
    QFETCH(QString, message);
    const TemplateReadResult r = readTemplate(data);
    QVERIFY(!r.ok());
    QVERIFY2(r.error.contains(message), qPrintable(r.error));
    // A failed read yields an empty report, never a partly built one.
    QVERIFY(r.report.isEmpty());

    // Unknown elements and nonsense values are skipped or bounded, never a crash or a runaway.
    const QByteArray odd = page(
        QStringLiteral("<Script>begin end.</Script><TfrxChartView Name=\"C\"/>") +
        band(QStringLiteral("TfrxMasterData"), QStringLiteral("MD"), 0, 1e12,
             memo(QStringLiteral("M"), QStringLiteral("[1]"), -5e20, 0, 1e30, -4,
                  QStringLiteral(
                      "Font.Height=\"abc\" Frame.Typ=\"ftLeft, ftBogus\" Color=\"clNowhere\"")) +
                 QStringLiteral("<TfrxCrossView Name=\"X\"/>"),
             QStringLiteral("RowCount=\"3\"")) +
        band(QStringLiteral("TfrxGroupHeader"), QStringLiteral("G"), 5, 20, QString(),
             QStringLiteral("Condition=\"((\"")));
    const TemplateReadResult r2 = readTemplate(odd);
    // None of this counts as a read failure; the oddities are handled inside the report.
    QVERIFY(r2.ok());
    Fixture f;
    const PreparedReport laid = layoutReport(r2.report, f.data, fixedOptions());
    // Even with a band 1e12 px high, layout stays within a few pages. RowCount prints the band
    // three times without any dataset.
    QVERIFY(laid.pages.size() >= 1 && laid.pages.size() <= 3);
    QCOMPARE(texts(laid, QStringLiteral("M")).size(), 3);
}

void TstReportLayout::missingTemplateIsEmptyWithoutError() {
    // The path is under a directory that does not exist, so the file is absent rather than
    // damaged.
    const TemplateReadResult r = readTemplateFile(QStringLiteral("/nonexistent/Rapor/Yok.fr3"));
    QVERIFY(r.ok());
    // An absent file is reported through missing, not as an error, and gives an empty report.
    QVERIFY(r.missing);
    QVERIFY(r.report.isEmpty());
    Fixture f;
    // Called with default options. Even an empty report produces one page, with no items and no
    // warnings.
    const PreparedReport laid = layoutReport(r.report, f.data);
    QCOMPARE(laid.pages.size(), size_t(1));
    QVERIFY(laid.pages[0].items.empty());
    QVERIFY(laid.warnings.isEmpty());
}

void TstReportLayout::saveKeepsUnknownElements() {
    // The Datasets and ScriptText elements and the OnBeforePrint attribute are not interpreted by
    // the model, yet must come back after saving. The memo text also needs escaping for a newline,
    // quotes, & and <.
    const QByteArray xml =
        page(band(QStringLiteral("TfrxMasterData"), QStringLiteral("MD"), 40, 20,
                  memo(QStringLiteral("M"), QStringLiteral("çok\nsatırlı \"metin\" & <işaret>"), 0,
                       0, 100, 18, QStringLiteral("OnBeforePrint=\"MOnBeforePrint\"")),
                  QStringLiteral("DataSetName=\"MukellefKart\"")),
             QStringLiteral("<Datasets><item DataSetName=\"MukellefKart\"/></Datasets>"
                            "<ScriptText Text=\"begin end.\"/>"));
    ReportTemplate t = read(xml);
    // The band owns its objects, so m stays valid only as long as t lives.
    ReportObject *m = t.pages[0]->bands[0]->objects[0].get();
    m->rect.moveLeft(37.5);
    m->font.bold = true;
    // The first added line object is expected to be named Line1 and to follow the memo in the
    // band.
    t.addObject(*t.pages[0]->bands[0], ObjectKind::Line);
    // The directory and the saved file are removed when dir goes out of scope at the end of the
    // test.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Deneme.fr3"));
    QString error;
    QVERIFY2(t.save(file, &error), qPrintable(error));
    const TemplateReadResult again = readTemplateFile(file);
    QVERIFY(again.ok());
    const ReportObject &m2 = *again.report.pages[0]->bands[0]->objects[0];
    // Text with a line break and XML-special characters must read back unchanged.
    QCOMPARE(m2.text, m->text);
    QCOMPARE(m2.rect.left(), 37.5);
    QVERIFY(m2.font.bold);
    QCOMPARE(again.report.pages[0]->bands[0]->objects.size(), size_t(2));
    QCOMPARE(again.report.pages[0]->bands[0]->objects[1]->kind, ObjectKind::Line);
    QCOMPARE(again.report.pages[0]->bands[0]->objects[1]->name, QStringLiteral("Line1"));
    // The unmodelled report-level element and the memo's event attribute survive the save next to
    // the edited fields.
    QVERIFY(again.report.document->firstChild(QStringLiteral("ScriptText")));
    QCOMPARE(m2.node->attr(QStringLiteral("OnBeforePrint")), QStringLiteral("MOnBeforePrint"));

    // Saving where nothing can be written leaves an error and no file.
    QVERIFY(!t.save(QStringLiteral("/nonexistent/x.fr3"), &error));
    // The error text must contain this fragment.
    QVERIFY(error.contains(QStringLiteral("kaydedilemedi")));
}

// Generates main to run every slot. The .moc include that follows is needed because the Q_OBJECT
// class is defined in this .cpp file.
QTEST_MAIN(TstReportLayout)
#include "tst_reportlayout.moc"
