// The report data module over a real parameter database: the shipped templates against the
// live datasets, the taxpayer list statements with their parameters, the tax plate (address,
// fill, save, print with an unsaved change), PDFs of the taxpayer list and of a KDV1 return
// read back with pdftotext, and decldesk-cli print-pdf (a KDV2 return among them).

#include <QtTest>

#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "data/ParameterDatabase.h"
#include "data/TDMBS.h"
#include "declarations/kdv1/Kdv1Rules.h"
#include "reports/BeyannameBaskisi.h"
#include "reports/MukellefRaporu.h"
#include "reports/PageRenderer.h"
#include "reports/SablonKurulumu.h"
#include "reports/TDMRapor.h"
#include "reports/TemplateReader.h"
#include "reports/VergiLevhasi.h"
#include "store/FbError.h"
#include "store/Statement.h"

using namespace reports;

namespace {

// Runs pdftotext with -layout and "-" as the output so the text arrives on stdout, then waits up
// to 30 s. On a timeout, or when the program cannot be started, it returns an empty string, so the
// callers' contains checks fail rather than hang. NFKC normalisation folds compatibility
// characters such as ligatures, so the extracted text compares with plain Turkish literals.
QString pdfText(const QString &pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

// Gathers every non-empty item text, page by page and in item order, so tests can check what a
// prepared report would print without writing a PDF; blank items are skipped.
QStringList allTexts(const PreparedReport &r) {
    QStringList out;
    for (const PreparedPage &p : r.pages)
        for (const PageItem &i : p.items)
            if (!i.text.isEmpty()) out << i.text;
    return out;
}

// One MUKELLEF row as the test inserts it; the UTF-8 literals become QStrings in addTaxpayer.
struct Taxpayer {
    const char *kodu, *unvani1, *unvani2, *tip, *il, *vergiDairesi;
};
// Codes rise by ten in array order, so ordering by KODU gives array order. The expected orders in
// listStatements_data rest on these values: three rows are Bilanço Esası (100, 120, 150), three
// are in ANKARA (100, 120, 140), and the apostrophe in code 130 tests value binding.
const Taxpayer kTaxpayers[] = {
    {"100", "ÇAKIR", "Ali", "Bilanço Esası", "ANKARA", "ÇANKAYA"},
    {"110", "CAN", "Zeynep", "İşletme Hesabı", "İZMİR", "KARŞIYAKA"},
    {"120", "DEMİR", "Can", "Bilanço Esası", "ANKARA", "ÇANKAYA"},
    {"130", "D'ARCY", "Ltd", "Serbest Meslek Kazancı", "BURSA", "NİLÜFER"},
    {"140", "ŞAHİN", "Ayşe", "İşletme Hesabı", "ANKARA", "KIZILBEY"},
    {"150", "SARI", "Ömer", "Bilanço Esası", "İZMİR", "KARŞIYAKA"},
};

}  // namespace

// One database, data module and report object are built once in initTestCase and shared by every
// slot, which QtTest runs in declaration order, so later slots see earlier writes. For example,
// taxPlateAddress rewrites the address of code 150 and taxPlateFillSaveAndPrint saves into code
// 100.
class TstRapor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void shippedTemplatesMatchTheDatasets_data();
    void shippedTemplatesMatchTheDatasets();
    void installKeepsTheUsersTemplates();
    void catalogueNamesTheShippedTemplates();
    void missingAndDamagedTemplates();

    void listStatements_data();
    void listStatements();

    void taxPlateAddress_data();
    void taxPlateAddress();
    void taxPlateFillSaveAndPrint();

    void taxpayerListPdf();
    void kdv1Pdf();
    void cliPrintPdf();

private:
    // Inserts one taxpayer with a fresh generator id and returns that id; the columns not listed
    // stay null.
    int addTaxpayer(const Taxpayer &t);
    // Inserts a full KDV1 return for the given taxpayer and returns its id.
    QVariant addKdv1(int mukellef);
    // Reads the KODU column of every row in dataset order, so comparisons also check the ORDER BY.
    QStringList codes(store::Dataset &ds);

    // Owns the test database. dm_ attaches to its parameter database, and rapor_ and kdv1_ are
    // built from *dm_, which is why cleanupTestCase resets them before dm_.
    std::unique_ptr<testsupport::TestDatabase> tdb_;
    std::unique_ptr<shell::TDMBS> dm_;
    std::unique_ptr<TDMRapor> rapor_;
    std::unique_ptr<declarations::Kdv1Rules> kdv1_;
    testsupport::ScriptedPrompter prompter_;
    // Removed when the test object is destroyed; holds the installed templates under Rapor and the
    // damaged template file.
    QTemporaryDir folder_;
    QString reportFolder_;
    int musavir_ = 0;
    // MUKELLEF ids in kTaxpayers order: ids_[0] is code 100 and ids_[5] is code 150.
    QVector<int> ids_;
    // Id of the KDV1 return made by addKdv1; both initTestCase and kdv1Pdf open it for printing.
    QVariant declaration_;
};

void TstRapor::initTestCase() {
    tdb_ = std::make_unique<testsupport::TestDatabase>();
    dm_ = std::make_unique<shell::TDMBS>();
    // The parameter database must be attached before any generator or insert below runs against
    // it.
    dm_->IBDBParametre.attach(tdb_->params());
    reportFolder_ = folder_.filePath(QStringLiteral("Rapor"));
    // Templates are installed first, so the report folder given to the settings already holds
    // them.
    QVERIFY(sablonlariKur(reportFolder_).ok());
    auto settings = std::make_unique<shell::TVeritabaniAyarlari>(0, shell::TDMBS::programKey());
    settings->setDataFolder(tdb_->dataFolder());
    settings->setReportFolder(reportFolder_);
    // Ownership of the settings passes to dm_.
    dm_->setAyarlar(std::move(settings));

    store::Database &db = dm_->IBDBParametre;
    // The generator value becomes the explicit ID, so the taxpayer update below can refer to this
    // accountant.
    musavir_ = static_cast<int>(db.nextGeneratorValue(QStringLiteral("GEN_MUSAVIR_ID")));
    db.execute(QStringLiteral("insert into MUSAVIR (ID, ADI, SOYADI, TICARETSICILNO) values "
                              "(?, 'Mehmet', 'Çelik', '4521')"),
               {musavir_});
    // Insertion order fixes the order of ids_.
    for (const Taxpayer &t : kTaxpayers)
        ids_ << addTaxpayer(t);
    // Only code 100 gets an address, an accountant and a first tax-plate row. SOKAK is an empty
    // string, not null, which yields the double blank in "Kızılay Mah. Atatürk Cad.  12/4
    // Çankaya/ANKARA" that taxPlateFillSaveAndPrint expects. 15000.5 should print as 15.000,50.
    db.execute(
        QStringLiteral("update MUKELLEF set MAHALLE = 'Kızılay Mah.', CADDE = 'Atatürk Cad.', "
                       "SOKAK = '', KAPI = '12', DAIRE = '4', ILCE = 'Çankaya', "
                       "MUSAVIR1ID = ?, MUSAVIR1ADI = 'Mehmet Çelik', VERGIKIMLIKNO = "
                       "'1234567890', TAKVIMYILI1 = 2010, MATRAH1 = 15000.5, VERGI1 = 2700 "
                       "where ID = ?"),
        {musavir_, ids_[0]});
    // The registry dataset is opened before aktifMukellefiAc makes code 100 the active taxpayer;
    // the fill and print slots rely on that choice.
    dm_->registry.IBDSMukellef.open();
    dm_->aktifMukellefiAc(ids_[0]);
    rapor_ = std::make_unique<TDMRapor>(*dm_);
    kdv1_ = std::make_unique<declarations::Kdv1Rules>(*dm_, prompter_);
    // The saved return is opened for printing at once, and the check proves it can be found by its
    // id.
    declaration_ = addKdv1(ids_[0]);
    QVERIFY(beyannameyiBaskiyaAc(kdv1_->beyanname(), declaration_));
}

void TstRapor::cleanupTestCase() {
    // Tear-down runs in reverse order of construction, so nothing built from *dm_ outlives it.
    kdv1_.reset();
    rapor_.reset();
    dm_.reset();
}

int TstRapor::addTaxpayer(const Taxpayer &t) {
    store::Database &db = dm_->IBDBParametre;
    const int id = static_cast<int>(db.nextGeneratorValue(QStringLiteral("GEN_MUKELLEF_ID")));
    db.execute(
        QStringLiteral("insert into MUKELLEF (ID, KODU, UNVANI1, UNVANI2, TIP, IL, "
                       "VERGIDAIRESI) values (?, ?, ?, ?, ?, ?, ?)"),
        {id, QString::fromUtf8(t.kodu), QString::fromUtf8(t.unvani1), QString::fromUtf8(t.unvani2),
         QString::fromUtf8(t.tip), QString::fromUtf8(t.il), QString::fromUtf8(t.vergiDairesi)});
    return id;
}

// A saved KDV1 return with a row in every list and annex, its results as the rules left them.
QVariant TstRapor::addKdv1(int mukellef) {
    store::Database &db = dm_->IBDBParametre;
    const qint64 id = db.nextGeneratorValue(QStringLiteral("GEN_KDV1_GENEL_ID"));
    // The header totals agree with the rows below. TOPLAMMATRAH 1012.35 = 1000 + 12.35.
    // HESAPLANANKDV 240.99 = 180 + 0.99 + 60. TOPLAMKDV 240.99 adds the zero ILAVEEDILECEKKDV.
    // SONUC_ODENMESIGKDV 140.99 = 240.99 − 100 deducted. kdv1Pdf looks for these amounts in
    // Turkish format.
    db.execute(
        QStringLiteral("insert into KDV1_GENEL (ID, MUKELLEFID, VERGIDAIRESI, TIP, AY, YIL, "
                       "MUKELLEF_VERGINO, MUKELLEF_UNVAN1, MUKELLEF_UNVAN2, DUZENLEME_TIP, "
                       "BEYDUZ_UNVAN1, BEYDUZ_UNVAN2, BEYANNAMETURU, ONAY, TOPLAMMATRAH, "
                       "HESAPLANANKDV, ILAVEEDILECEKKDV, TOPLAMKDV, SONUC_ODENMESIGKDV, "
                       "SONUC_DEVREDENKDV, SONUC_AYLIK, SONUC_KUMULATIF) values "
                       "(?, ?, 'ÇANKAYA', 'Aylık', 'Mart', 2011, '1234567890', 'ÇAKIR', 'Ali', "
                       "'Mükellef', 'Çelik', 'Mehmet', 'KDV1', 'Onaylı', 1012.35, 240.99, 0, "
                       "240.99, 140.99, 0, 1012.35, 3012.35)"),
        {id, mukellef});
    // Each row insert starts with the return id (BEY_ID) and the taxpayer id. The row's own ID
    // comes from GEN_ID inside the SQL, so only the remaining values are passed.
    auto row = [&](const char *sql, const QVector<QVariant> &values) {
        QVector<QVariant> v{id, mukellef};
        v += values;
        db.execute(QString::fromUtf8(sql), v);
    };
    // Two full-rate rows: 1000 at 18 gives 180, and 12.35 at 8 gives 0.99. Their section total,
    // 180.99, is checked in kdv1Pdf.
    row("insert into KDV1_TEVKIFAT (ID, BEY_ID, MUKELLEF_ID, MATRAH, KDVORAN, VERGI) values "
        "(GEN_ID(GEN_KDV1_TEVKIFAT_ID, 1), ?, ?, ?, ?, ?)",
        {1000.0, 18, 180.0});
    row("insert into KDV1_TEVKIFAT (ID, BEY_ID, MUKELLEF_ID, MATRAH, KDVORAN, VERGI) values "
        "(GEN_ID(GEN_KDV1_TEVKIFAT_ID, 1), ?, ?, ?, ?, ?)",
        {12.35, 8, 0.99});
    row("insert into KDV1_KISMITEVKIFAT (ID, BEY_ID, MUKELLEF_ID, MATRAH, KDVORAN, TEVKIFATORAN, "
        "VERGI) values (GEN_ID(GEN_KDV1_KISMITEVKIFAT_ID, 1), ?, ?, ?, ?, ?, ?)",
        {1000.0, 18, QStringLiteral("2/3"), 60.0});
    row("insert into KDV1_INDIRIMLER (ID, BEY_ID, MUKELLEF_ID, INDIRIMKODU, INDIRIMTURU, VERGI) "
        "values (GEN_ID(GEN_KDV1_INDIRIMLER_ID, 1), ?, ?, ?, ?, ?)",
        {102, QStringLiteral("Bu Döneme Ait İndirilecek KDV"), 100.0});
    // The annex rows here and below give the landscape pages; kdv1Pdf later deletes them to see
    // those pages disappear. 1234 × 0.05 = 61.7.
    row("insert into KDV1_EK_HAVA (ID, BEY_ID, MUKELLEF_ID, ADET, PAY, TOPLAM) values "
        "(GEN_ID(GEN_KDV1_EK_HAVA_ID, 1), ?, ?, ?, ?, ?)",
        {1234, 0.05, 61.7});
    // The QDate is expected back as "02.03.2011 / B-17" next to the document number.
    row("insert into KDV1_EKKANUN (ID, BEY_ID, MUKELLEF_ID, GEVENLIK, BELGETARIH, BELGESAYI, "
        "UNVAN, FATBEDEL) values (GEN_ID(GEN_KDV1_EKKANUN_ID, 1), ?, ?, ?, ?, ?, ?, ?)",
        {QStringLiteral("Emniyet Genel Müdürlüğü"), QDate(2011, 3, 2), QStringLiteral("B-17"),
         QStringLiteral("Yüklenici A.Ş."), 5000.0});
    return id;
}

QStringList TstRapor::codes(store::Dataset &ds) {
    QStringList out;
    const int k = ds.fieldIndex(QStringLiteral("KODU"));
    for (int r = 0; r < ds.rowCount(); ++r)
        out << ds.valueAt(r, k).toString();
    return out;
}

// One data row per shipped template name. The count check in the data function stops the whole
// test if the shipped set is not nine.
void TstRapor::shippedTemplatesMatchTheDatasets_data() {
    QTest::addColumn<QString>("file");
    for (const QString &f : programSablonlari())
        QTest::newRow(qPrintable(f)) << f;
    QCOMPARE(programSablonlari().size(), 9);
}

void TstRapor::shippedTemplatesMatchTheDatasets() {
    QFETCH(QString, file);
    // Every name a shipped template uses is known to the data module; nothing prints a warning.
    QString error;
    // Each template is loaded from the installed copy in the report folder, not from wherever it
    // ships.
    QVERIFY2(rapor_->sablonYukle(QDir(reportFolder_).filePath(file), &error), qPrintable(error));
    QVERIFY(!rapor_->sablon().isEmpty());
    // Mode 2 with tax-plate variables filled from the active taxpayer lets templates that use
    // those variables resolve. Mode is set back to 1 before the checks, so a failing check does
    // not leave mode 2 for later slots.
    rapor_->raporModu = 2;
    rapor_->vergiLevhasiDegiskenleri = vergiLevhasiDegiskenleri(vergiLevhasiDoldur(*dm_));
    const PreparedReport r = rapor_->hazirla();
    rapor_->raporModu = 1;
    QVERIFY2(r.warnings.isEmpty(), qPrintable(r.warnings.join(u'\n')));
    QVERIFY(!r.pages.empty());
    QVERIFY(!r.pages[0].items.empty());
}

void TstRapor::installKeepsTheUsersTemplates() {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("yeni/Rapor"));
    // A nested path that does not exist yet is created, and all nine templates are installed on
    // the first run.
    SablonKurulumu first = sablonlariKur(folder);
    QVERIFY(first.ok());
    QCOMPARE(first.kurulan.size(), 9);
    const QString mine = QDir(folder).filePath(QStringLiteral("MukellefListesi.fr3"));
    QFile f(mine);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("<TfrxReport/>");
    f.close();
    // A second install into the same folder installs none and keeps all nine, including the one
    // overwritten with a stub; the byte check proves the user's file was not replaced.
    const SablonKurulumu second = sablonlariKur(folder);
    QVERIFY(second.ok());
    QCOMPARE(second.kurulan.size(), 0);
    QCOMPARE(second.korunan.size(), 9);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("<TfrxReport/>"));
    // A report folder that cannot be made is a message, not a crash.
    const SablonKurulumu bad = sablonlariKur(mine + QStringLiteral("/Rapor"));
    QVERIFY(!bad.ok());
    QVERIFY(bad.hata.contains(QStringLiteral("oluşturulamadı")));
    // The default report folder is the sibling Rapor of the data folder: /a/Zezizi/Data gives
    // /a/Zezizi/Rapor.
    QCOMPARE(varsayilanRaporKlasoru(QStringLiteral("/a/Zezizi/Data")),
             QStringLiteral("/a/Zezizi/Rapor"));
}

void TstRapor::catalogueNamesTheShippedTemplates() {
    // The report catalogue dataset; each row is visited to collect file names and groups and to
    // require a non-empty report name.
    store::Dataset &r = dm_->reports.IBDRapor;
    r.open();
    QStringList files, groups;
    for (int i = 0; i < r.rowCount(); ++i) {
        r.moveTo(i);
        files << r.text(QStringLiteral("DOSYAADI"));
        groups << r.text(QStringLiteral("GRUBU"));
        QVERIFY(!r.text(QStringLiteral("RAPORADI")).isEmpty());
    }
    files.sort();
    QStringList shipped = programSablonlari();
    shipped.sort();
    // Comparing the sorted lists means every shipped template has exactly one catalogue row and
    // there are no extra rows.
    QCOMPARE(files, shipped);
    QVERIFY(groups.contains(QStringLiteral("Mükellef Raporları")));
    r.close();
}

void TstRapor::missingAndDamagedTemplates() {
    QString error;
    // A missing file: an empty engine, one blank page, no message.
    QVERIFY(rapor_->sablonYukle(QDir(reportFolder_).filePath(QStringLiteral("Yok.fr3")), &error));
    QVERIFY(rapor_->sablonBulunamadi());
    QVERIFY(rapor_->sablon().isEmpty());
    const PreparedReport empty = rapor_->hazirla();
    QCOMPARE(empty.pages.size(), size_t(1));
    QVERIFY(empty.pages[0].items.empty());
    QVERIFY(empty.warnings.isEmpty());
    // A damaged one: a message, and the engine holds nothing of the old template.
    const QString bad = folder_.filePath(QStringLiteral("Bozuk.fr3"));
    QFile f(bad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // A truncated XML document that stops mid-element.
    f.write("<TfrxReport><TfrxReportPage><TfrxMasterData");
    f.close();
    // A valid template is loaded first, so the empty-template check after the failed load shows
    // the failure clears the engine rather than keeping the previous template.
    QVERIFY(rapor_->sablonYukle(QDir(reportFolder_).filePath(QStringLiteral("MukellefListesi.fr3")),
                                &error));
    QVERIFY(!rapor_->sablonYukle(bad, &error));
    QVERIFY2(
        error.contains(QStringLiteral("okunamadı")) && error.contains(QStringLiteral("Bozuk.fr3")),
        qPrintable(error));
    QVERIFY(rapor_->sablon().isEmpty());
    // sablonYolu drops a leading backslash and adds ".fr3" when it is missing, resolving against
    // the report folder.
    QCOMPARE(rapor_->sablonYolu(QStringLiteral("\\KDV1_Beyannamesi.fr3")),
             QDir(reportFolder_).filePath(QStringLiteral("KDV1_Beyannamesi.fr3")));
    QCOMPARE(rapor_->sablonYolu(QStringLiteral("Etiket3lu")),
             QDir(reportFolder_).filePath(QStringLiteral("Etiket3lu.fr3")));
}

void TstRapor::listStatements_data() {
    // Each row gives six "from|to" pairs, a sort index, the exact SQL text (double and trailing
    // spaces included) and the expected order of codes.
    QTest::addColumn<QStringList>("ranges");  // six "from|to" pairs
    QTest::addColumn<int>("sort");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("codes");
    // An empty pair on both ends adds no condition, so with sort −1 every row comes back in KODU
    // order.
    const QStringList none(6, QStringLiteral("|"));
    QTest::newRow("nothing chosen: all, by code")
        << none << -1 << "select * from MUKELLEF order by KODU "
        << QStringList{"100", "110", "120", "130", "140", "150"};
    // Sort 5 orders without a collation. KARŞIYAKA (110, 150) comes before KIZILBEY (140) and
    // NİLÜFER (130), and ÇANKAYA (100, 120) comes last. Within KARŞIYAKA, the title starting with
    // Ö follows the one starting with Z.
    QTest::newRow("by tax office, then second and first title")
        << none << 5 << "select * from MUKELLEF order by VERGIDAIRESI, UNVANI2, UNVANI1  "
        << QStringList{"110", "150", "140", "130", "100", "120"};
    // With PXW_TURK, Ç sorts right after C and Ş right after S, giving 110, 100, 130, 120, 150,
    // 140.
    QTest::newRow("by surname in Turkish order")
        << none << 1
        << "select * from MUKELLEF order by UNVANI1 COLLATE PXW_TURK, UNVANI2 COLLATE PXW_TURK "
        << QStringList{"110", "100", "130", "120", "150", "140"};
    // UNVANI1 alone with no collation puts the titles starting with Ç and Ş last (100, 140), and
    // the apostrophe places 130 before 120.
    QTest::newRow("by name as the original program did (first title)")
        << none << 2 << "select * from MUKELLEF order by UNVANI1 "
        << QStringList{"110", "130", "120", "150", "100", "140"};
    // A code range 100..130 becomes two named parameters. The rows then order by IL: ANKARA (100,
    // 120), BURSA (130), İZMİR (110).
    QTest::newRow("by province")
        << QStringList{"100|130", "|", "|", "|", "|", "|"} << 6
        << "select * from MUKELLEF  Where KODU >= :F1BAS AND KODU <= :F1SON  order by IL "
        << QStringList{"100", "120", "130", "110"};
    // Equal ends on the fourth pair become a single equality test on :F4BAS instead of a range.
    QStringList typeOnly = none;
    typeOnly[3] = QStringLiteral("Bilanço Esası|Bilanço Esası");
    QTest::newRow("one type, by code")
        << typeOnly << 0 << "select * from MUKELLEF  Where TIP = :F4BAS  order by KODU "
        << QStringList{"100", "120", "150"};
    // The value goes in as parameter :F2BAS, so the apostrophe never enters the SQL text.
    QStringList quoted = none;
    quoted[1] = QStringLiteral("D'ARCY|D'ARCY");
    QTest::newRow("a quote in a value stays a value")
        << quoted << 0 << "select * from MUKELLEF  Where UNVANI1 = :F2BAS  order by KODU "
        << QStringList{"130"};
    // An upper end alone becomes "<= :F6SON or is null". Only the KARŞIYAKA offices (110, 150)
    // qualify, because ÇANKAYA, KIZILBEY and NİLÜFER all compare higher.
    QStringList upTo = none;
    upTo[5] = QStringLiteral("|KARŞIYAKA");
    QTest::newRow("upper bound only") << upTo << 0
                                      << "select * from MUKELLEF  Where (VERGIDAIRESI <= :F6SON or "
                                         "VERGIDAIRESI is null) order by KODU "
                                      << QStringList{"110", "150"};
}

void TstRapor::listStatements() {
    QFETCH(QStringList, ranges);
    QFETCH(int, sort);
    QFETCH(QString, sql);
    QFETCH(QStringList, codes);
    std::array<registry::Aralik, 6> a;
    for (int i = 0; i < 6; ++i) {
        // Splitting "|" gives two parts even when both are empty, so p[1] always exists.
        const QStringList p = ranges[i].split(u'|');
        a[static_cast<size_t>(i)] = {p[0], p[1]};
    }
    // The SQL is compared verbatim first, then the statement is run on the report query to check
    // which rows come back and in what order.
    const MukellefRaporSorgusu q = mukellefRaporSorgusu(a, sort);
    QCOMPARE(q.sql, sql);
    mukellefRaporunuAc(rapor_->IBQMukellefRapor, q);
    QCOMPARE(this->codes(rapor_->IBQMukellefRapor), codes);
}

void TstRapor::taxPlateAddress_data() {
    // The expected address is "MAHALLE CADDE SOKAK KAPI/DAIRE ILCE/IL", with one blank between
    // parts, so an empty part keeps its blanks on both sides.
    QTest::addColumn<QStringList>("parts");  // MAHALLE CADDE SOKAK KAPI DAIRE ILCE IL
    QTest::addColumn<QString>("address");
    QTest::newRow("all filled") << QStringList{"Kızılay", "Atatürk Cad.", "Gül Sk.", "12",
                                               "4",       "Çankaya",      "ANKARA"}
                                << "Kızılay Atatürk Cad. Gül Sk. 12/4 Çankaya/ANKARA";
    QTest::newRow("no street: two blanks")
        << QStringList{"Kızılay", "Atatürk Cad.", "", "12", "4", "Çankaya", "ANKARA"}
        << "Kızılay Atatürk Cad.  12/4 Çankaya/ANKARA";
    // Seven empty parts give three blanks, "/", one blank and "/": "   / /".
    QTest::newRow("nothing") << QStringList(7) << "   / /";
}

void TstRapor::taxPlateAddress() {
    QFETCH(QStringList, parts);
    QFETCH(QString, address);
    store::Database &db = dm_->IBDBParametre;
    // MAHALLE, CADDE and KAPI are stored as null when empty, while the others are stored as empty
    // strings, so both kinds of empty are covered. The row changed is code 150.
    db.execute(QStringLiteral("update MUKELLEF set MAHALLE = ?, CADDE = ?, SOKAK = ?, KAPI = ?, "
                              "DAIRE = ?, ILCE = ?, IL = ? where ID = ?"),
               {parts[0].isEmpty() ? QVariant() : parts[0],
                parts[1].isEmpty() ? QVariant() : parts[1], parts[2],
                parts[3].isEmpty() ? QVariant() : parts[3], parts[4], parts[5], parts[6], ids_[5]});
    // A fresh dataset reads the row back by its ID parameter, so the result does not depend on the
    // registry datasets.
    store::Dataset q(db, QStringLiteral("q"),
                     QStringLiteral("select * from MUKELLEF where ID = :ID"));
    q.setParam(QStringLiteral("ID"), ids_[5]);
    q.open();
    QCOMPARE(vergiLevhasiAdresi(q), address);
}

void TstRapor::taxPlateFillSaveAndPrint() {
    // Code 100 is made active again; its values come from initTestCase.
    dm_->aktifMukellefiAc(ids_[0]);
    VergiLevhasi l = vergiLevhasiDoldur(*dm_);
    // The personal name and the trade name are both UNVANI1 and UNVANI2 joined by a blank. Amounts
    // are formatted Turkish style, so 15000.5 becomes "15.000,50". An unfilled second row gives
    // empty strings.
    QCOMPARE(l.adiSoyadi, QStringLiteral("ÇAKIR Ali"));
    QCOMPARE(l.ticaretUnvani, QStringLiteral("ÇAKIR Ali"));
    QCOMPARE(l.isyeriAdresi, QStringLiteral("Kızılay Mah. Atatürk Cad.  12/4 Çankaya/ANKARA"));
    QCOMPARE(l.vergiNo, QStringLiteral("1234567890"));
    QCOMPARE(l.vergiDairesi, QStringLiteral("ÇANKAYA"));
    QVERIFY(l.vergiTuru.isEmpty());
    QCOMPARE(l.satirlar[0].takvimYili, QStringLiteral("2010"));
    QCOMPARE(l.satirlar[0].matrah, QStringLiteral("15.000,50"));
    QCOMPARE(l.satirlar[0].vergi, QStringLiteral("2.700,00"));
    QCOMPARE(l.satirlar[1].matrah, QString());
    QCOMPARE(l.muhasebeci, QStringLiteral("Mehmet Çelik"));
    QCOMPARE(l.sicilNo, QStringLiteral("4521"));

    // Saving stores the three rows only.
    l.satirlar[1] = {QStringLiteral("2011"), QStringLiteral("1.234,56"), QStringLiteral("-10,00"),
                     QStringLiteral("Onaylandı")};
    l.adiSoyadi = QStringLiteral("Başka Ad");
    vergiLevhasiKaydet(*dm_, l);
    store::Database &db = dm_->IBDBParametre;
    QCOMPARE(db.scalar(QStringLiteral("select TAKVIMYILI2 from MUKELLEF where ID = ?"), {ids_[0]})
                 .toInt(),
             2011);
    QCOMPARE(db.scalar(QStringLiteral("select MATRAH2 from MUKELLEF where ID = ?"), {ids_[0]})
                 .toDouble(),
             1234.56);
    QCOMPARE(
        db.scalar(QStringLiteral("select VERGI2 from MUKELLEF where ID = ?"), {ids_[0]}).toDouble(),
        -10.0);
    QCOMPARE(db.scalar(QStringLiteral("select UNVANI1 from MUKELLEF where ID = ?"), {ids_[0]})
                 .toString(),
             QStringLiteral("ÇAKIR"));
    // ONAY2 is read from the registry query, which shows that the saved row is what that query now
    // holds.
    QCOMPARE(dm_->registry.IBQMukellef.value(QStringLiteral("ONAY2")).toString(),
             QStringLiteral("Onaylandı"));

    // A value that is no amount is refused before anything is written.
    VergiLevhasi bad = l;
    // One bad year and one text that is no amount. The save throws FbError, TAKVIMYILI1 keeps
    // 2010, and the taxpayer dataset is not left in editing, so nothing was written.
    bad.satirlar[0].takvimYili = QStringLiteral("3000");
    bad.satirlar[2].matrah = QStringLiteral("on bin");
    QVERIFY_THROWS_EXCEPTION(store::FbError, vergiLevhasiKaydet(*dm_, bad));
    QCOMPARE(db.scalar(QStringLiteral("select TAKVIMYILI1 from MUKELLEF where ID = ?"), {ids_[0]})
                 .toInt(),
             2010);
    QVERIFY(!dm_->registry.IBDSMukellef.isEditing());

    // Printing takes the window's texts, an unsaved change included.
    l.satirlar[2].matrah = QStringLiteral("99,00");
    l.vergiTuru = QStringLiteral("GELİR VERGİSİ");
    QString error;
    QVERIFY(rapor_->sablonYukle(rapor_->sablonYolu(QStringLiteral("VergiLevhasi")), &error));
    rapor_->raporModu = 2;
    rapor_->vergiLevhasiDegiskenleri = vergiLevhasiDegiskenleri(l);
    const QStringList texts = allTexts(rapor_->hazirla());
    QVERIFY(texts.contains(QStringLiteral("Başka Ad")));
    QVERIFY(texts.contains(QStringLiteral("GELİR VERGİSİ")));
    QVERIFY(texts.contains(QStringLiteral("99,00")));
    QVERIFY(texts.contains(QStringLiteral("-10,00")));
    // The texts are joined with blanks so one check can span neighbouring items in print order,
    // such as a label, the accountant's name and the next label.
    QVERIFY(texts.join(u' ').contains(QStringLiteral("MUHASEBESİ Mehmet Çelik SERBEST")));
    QVERIFY(texts.join(u' ').contains(QStringLiteral("KAYITLI 4521 SİCİL")));
    // Once the window is closed (mode 1) the variables are no longer handed over.
    rapor_->raporModu = 1;
    const QStringList after = allTexts(rapor_->hazirla());
    QVERIFY(!after.contains(QStringLiteral("Başka Ad")));
}

void TstRapor::taxpayerListPdf() {
    std::array<registry::Aralik, 6> a;
    // The fifth pair filters IL on ANKARA, and sort 1 is the Turkish surname order: 100, 120, 140.
    // Code 150 drops out because the last taxPlateAddress row left its IL empty.
    a[4] = {QStringLiteral("ANKARA"), QStringLiteral("ANKARA")};
    mukellefRaporunuAc(rapor_->IBQMukellefRapor, mukellefRaporSorgusu(a, 1));
    QString error;
    QVERIFY(rapor_->sablonYukle(rapor_->sablonYolu(QStringLiteral("MukellefListesi")), &error));
    const PreparedReport r = rapor_->hazirla();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("liste.pdf"));
    QVERIFY2(writePdf(r, pdf, &error), qPrintable(error));
    const QString text = pdfText(pdf);
    QVERIFY2(text.contains(QStringLiteral("MÜKELLEF LİSTESİ")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("ÇAKIR")));
    QVERIFY(text.contains(QStringLiteral("DEMİR")));
    QVERIFY(text.contains(QStringLiteral("ŞAHİN")));
    QVERIFY(!text.contains(QStringLiteral("SARI")));  // İZMİR
    // The footer counts the rows of the filtered query.
    QVERIFY(text.contains(QStringLiteral("Toplam 3 Mükellef")));
    QVERIFY(text.indexOf(QStringLiteral("ÇAKIR")) < text.indexOf(QStringLiteral("DEMİR")));
    QVERIFY(text.indexOf(QStringLiteral("DEMİR")) < text.indexOf(QStringLiteral("ŞAHİN")));
}

void TstRapor::kdv1Pdf() {
    // Opens the saved return again and loads the template chosen for it.
    QVERIFY(beyannameyiBaskiyaAc(kdv1_->beyanname(), declaration_));
    QString error;
    QVERIFY(beyannameSablonunuYukle(*rapor_, kdv1_->beyanname(), &error));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("kdv1.pdf"));
    PreparedReport r = rapor_->hazirla();
    QVERIFY2(r.warnings.isEmpty(), qPrintable(r.warnings.join(u'\n')));
    QVERIFY2(writePdf(r, pdf, &error), qPrintable(error));
    // Set REPORT_SAMPLE_DIR to keep a copy of the generated PDF outside the temporary directory.
    if (qEnvironmentVariableIsSet("REPORT_SAMPLE_DIR"))  // to look at it
        QFile::copy(pdf, qEnvironmentVariable("REPORT_SAMPLE_DIR") + QStringLiteral("/kdv1.pdf"));
    QString text = pdfText(pdf);
    // Every header value and row value from addKdv1 must appear in Turkish format. The placeholder
    // sentence comes from a section that has no rows.
    for (const QString &s : {QStringLiteral("KATMA DEĞER VERGİSİ BEYANNAMESİ"),
                             QStringLiteral("1015 A"),
                             QStringLiteral("ÇANKAYA"),
                             QStringLiteral("Mart"),
                             QStringLiteral("2011"),
                             QStringLiteral("ÇAKIR"),
                             QStringLiteral("Çelik"),
                             QStringLiteral("Onaylı"),
                             QStringLiteral("TEVKİFAT UYGULANMAYAN İŞLEMLER"),
                             QStringLiteral("1.000,00"),
                             QStringLiteral("180,00"),
                             QStringLiteral("12,35"),
                             QStringLiteral("0,99"),
                             QStringLiteral("2/3"),
                             QStringLiteral("60,00"),
                             QStringLiteral("Toplam Matrah"),
                             QStringLiteral("1.012,35"),
                             QStringLiteral("240,99"),
                             QStringLiteral("Bu Döneme Ait İndirilecek KDV"),
                             QStringLiteral("Ödenmesi Gereken"),
                             QStringLiteral("140,99"),
                             QStringLiteral("3.012,35"),
                             QStringLiteral("Bu bölümde kayıt bulunmamaktadır."),
                             QStringLiteral("TÜRK HAVA KUVVETLERİNİN"),
                             QStringLiteral("1.234"),
                             QStringLiteral("61,70"),
                             QStringLiteral("Emniyet Genel Müdürlüğü"),
                             QStringLiteral("02.03.2011 / B-17"),
                             QStringLiteral("5.000,00")}) {
        QVERIFY2(text.contains(s), qPrintable(s + QStringLiteral(" missing in:\n") + text));
    }
    // The list total of the first section: 180 + 0.99.
    QVERIFY(text.contains(QStringLiteral("180,99")));
    // Pages: the return in portrait, the annexes in landscape.
    QVERIFY(r.pages.size() >= 3);
    // The last page is an annex page, wider than it is tall.
    QVERIFY(r.pages.back().sizeMm.width() > r.pages.back().sizeMm.height());

    // An unsaved change of the header is printed as it stands in the window.
    store::Dataset &g = dm_->declarations().IBDSKDV1_Genel;
    // Setting a field puts the header dataset into editing without saving. The report must use the
    // edited value and the recomputed total.
    g.setValue(QStringLiteral("ILAVEEDILECEKKDV"), 9.01);
    QVERIFY(g.isEditing());
    r = rapor_->hazirla();
    QVERIFY(allTexts(r).contains(QStringLiteral("9,01")));
    QVERIFY(allTexts(r).contains(QStringLiteral("250,00")));  // TOPLAMKDV recomputed: 240,99 + 9,01
    // Cancelling discards the edit, so the rest of the slot prints the saved values.
    g.cancel();

    // Annex rows gone: no landscape page is printed for them.
    store::Database &db = dm_->IBDBParametre;
    // The statements have no WHERE clause, so all annex rows go. cocuklariAc reopens the child
    // datasets so the next preparation sees no annex rows; the last page is then portrait.
    db.execute(QStringLiteral("delete from KDV1_EK_HAVA"));
    db.execute(QStringLiteral("delete from KDV1_EKKANUN"));
    kdv1_->beyanname().cocuklariAc();
    r = rapor_->hazirla();
    QVERIFY(r.pages.back().sizeMm.width() < r.pages.back().sizeMm.height());
}

void TstRapor::cliPrintPdf() {
    // The command-line program needs a database of its own: the embedded engine lets one
    // process at a time open a file.
    testsupport::TestDatabase tdb;
    QTemporaryDir dir;
    const QString reports = dir.filePath(QStringLiteral("Rapor"));
    // The CLI gets its own copy of the templates, passed to it with --report-folder.
    QVERIFY(sablonlariKur(reports).ok());
    qint64 id, kdv2;
    {
        // The database is filled through this connection and detached at the end of the block, so
        // the file is free before any CLI run starts.
        auto db = tdb.attach();
        db->execute(
            QStringLiteral("insert into MUKELLEF (ID, KODU, UNVANI1, UNVANI2) values "
                           "(1, '500', 'ÖZTÜRK', 'Güler')"));
        id = db->nextGeneratorValue(QStringLiteral("GEN_KDV1_GENEL_ID"));
        db->execute(
            QStringLiteral("insert into KDV1_GENEL (ID, MUKELLEFID, TIP, AY, YIL, "
                           "MUKELLEF_UNVAN1, BEYANNAMETURU, ONAY, TOPLAMKDV) values "
                           "(?, 1, 'Aylık', 'Nisan', 2012, 'ÖZTÜRK', 'KDV1', 'Onaysız', 4321.5)"),
            {id});
        kdv2 = db->nextGeneratorValue(QStringLiteral("GEN_KDV2_GENEL_ID"));
        db->execute(
            QStringLiteral("insert into KDV2_GENEL (ID, MUKELLEFID, VERGIDAIRESI, TIP, AY, YIL, "
                           "MUKELLEF_UNVAN1, DUZENLEME_TIP, BEYANNAMETURU, ONAY, KDVMATRAHI, "
                           "TEVKIFKDV, ILAVEKDV, ODENMESIKDV) values (?, 1, 'ÇANKAYA', 'Aylık', "
                           "'Mayıs', 2012, 'ÖZTÜRK', 'Vergi Sorumlusu', 'KDV2', 'Onaylı', "
                           "2500, 432, 10.25, 442.25)"),
            {kdv2});
        // Each row insert starts with the return id as BEY_ID; the taxpayer id is written into the
        // SQL as 1.
        const auto satir = [&](const QString &sql, const QVector<QVariant> &v) {
            db->execute(sql, QVector<QVariant>{kdv2} + v);
        };
        satir(QStringLiteral("insert into KDV2_TEVKIYAT (ID, BEY_ID, MUKELLEF_ID, MATRAH, ORAN, "
                             "VERGI) values (GEN_ID(GEN_KDV2_TEVKIYAT_ID, 1), ?, 1, ?, ?, ?)"),
              {1500.0, 18, 270.0});
        satir(QStringLiteral("insert into KDV2_KISMITEVKIYAT (ID, BEY_ID, MUKELLEF_ID, MATRAH, "
                             "KDVORAN, TEVKIYATORAN, VERGI) values "
                             "(GEN_ID(GEN_KDV2_KISMITEVKIYAT_ID, 1), ?, 1, ?, ?, ?, ?)"),
              {1000.0, 18, QStringLiteral("9/10"), 162.0});
        satir(QStringLiteral("insert into KDV2_MUKELLEFLER (ID, BEY_ID, MUKELLEF_ID, SOYADI, ADI, "
                             "VERGIKIMLIK, VRGTABIMATRAH, TUTAR) values "
                             "(GEN_ID(GEN_KDV2_MUKELLEFLER_ID, 1), ?, 1, ?, ?, ?, ?, ?)"),
              {QStringLiteral("ÇINAR NAKLİYAT"), QStringLiteral("LTD."),
               QStringLiteral("2220001112"), 2500.0, 432.0});
        db->detach();
    }
    // If DECLDESK_CLI is unset, the program is empty, the process cannot start and waitForFinished
    // fails the test.
    const QString cli = qEnvironmentVariable("DECLDESK_CLI");
    // The arguments after the data folder, the expected exit code, a substring of the combined
    // output, and the strings the PDF must hold (empty means no PDF is read).
    struct Run {
        QStringList args;
        int exitCode;
        QString output;
        QStringList pdfHolds;
    };
    const QString out1 = dir.filePath(QStringLiteral("kdv1.pdf"));
    const QString out2 = dir.filePath(QStringLiteral("liste.pdf"));
    const QString out3 = dir.filePath(QStringLiteral("yok.pdf"));
    const QString out4 = dir.filePath(QStringLiteral("kdv2.pdf"));
    // Exit code 0 on success, 1 when the return or template is not found, and 2 for a kind the
    // command does not handle. Every failing run writes to out3.
    const QList<Run> runs = {
        {{QStringLiteral("KDV1"), QString::number(id), out1},
         0,
         QStringLiteral("PDF yazıldı"),
         {QStringLiteral("ÖZTÜRK"), QStringLiteral("Nisan"), QStringLiteral("4.321,50")}},
        {{QStringLiteral("TAXPAYERS"), QStringLiteral("MukellefListesi"), out2},
         0,
         QStringLiteral("1 sayfa"),
         {QStringLiteral("ÖZTÜRK"), QStringLiteral("Güler")}},
        {{QStringLiteral("KDV1"), QStringLiteral("999"), out3},
         1,
         QStringLiteral("KDV1 beyannamesi bulunamadı"),
         {}},
        {{QStringLiteral("TAXPAYERS"), QStringLiteral("YokBoyle"), out3},
         1,
         QStringLiteral("Rapor şablonu bulunamadı"),
         {}},
        {{QStringLiteral("KDV2"), QString::number(kdv2), out4},
         0,
         QStringLiteral("PDF yazıldı"),
         {QStringLiteral("KATMA DEĞER VERGİSİ BEYANNAMESİ"), QStringLiteral("1015 B"),
          QStringLiteral("(Vergi Sorumluları İçin)"), QStringLiteral("Mayıs"),
          QStringLiteral("TAM TEVKİFAT UYGULANAN İŞLEMLERE AİT BİLDİRİM"),
          QStringLiteral("1.500,00"), QStringLiteral("270,00"), QStringLiteral("9/10"),
          QStringLiteral("162,00"), QStringLiteral("ÇINAR NAKLİYAT"), QStringLiteral("2220001112"),
          QStringLiteral("2.500,00"), QStringLiteral("432,00"), QStringLiteral("10,25"),
          QStringLiteral("442,25"), QStringLiteral("KDV 2 Beyannamesi")}},
        {{QStringLiteral("KDV2"), QStringLiteral("999"), out3},
         1,
         QStringLiteral("KDV2 beyannamesi bulunamadı"),
         {}},
        {{QStringLiteral("MUH"), QStringLiteral("1"), out3}, 2, QStringLiteral("Bu tür için"), {}},
    };
    for (const Run &run : runs) {
        QProcess p;
        // The full command line is print-pdf, the data folder, the run's kind, id or template, and
        // output path, then --report-folder and the templates.
        p.start(cli, QStringList{QStringLiteral("print-pdf"), tdb.dataFolder()} + run.args +
                         QStringList{QStringLiteral("--report-folder"), reports});
        QVERIFY(p.waitForFinished(60000));
        // Standard output and standard error are joined, so the expected message may appear on
        // either stream.
        const QString all = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
        QVERIFY2(p.exitCode() == run.exitCode, qPrintable(all));
        QVERIFY2(all.contains(run.output), qPrintable(all));
        if (!run.pdfHolds.isEmpty()) {
            // The PDF path is always the last argument of the run.
            const QString text = pdfText(run.args.last());
            for (const QString &s : run.pdfHolds)
                QVERIFY2(text.contains(s), qPrintable(s + u'\n' + text));
        }
    }
    // None of the failing runs may leave the output file behind.
    QVERIFY(!QFileInfo::exists(out3));
}

QTEST_MAIN(TstRapor)
#include "tst_rapor.moc"
