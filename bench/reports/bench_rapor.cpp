// The taxpayer list of 2,000 taxpayers written to a PDF file by the report engine (layout of the
// shipped template over the live query, then drawing), beside QPdfWriter drawing the same texts
// at the same places without the engine, measured in the same run, rounds interleaved.

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "data/ParameterDatabase.h"
#include "data/TDMBS.h"
#include "data/TVeritabaniAyarlari.h"
#include "reports/MukellefRaporu.h"
#include "reports/PageRenderer.h"
#include "reports/SablonKurulumu.h"
#include "reports/TDMRapor.h"

namespace {

// The insert below bounds its second set at kMukellef / 50 − 1 = 39, giving 50 × 40 = 2000 rows
// with codes "00001" through "02000".
constexpr int kMukellef = 2000;
constexpr int kTur = 5;  // measured rounds per side

store::ConnectionParams params(const QString &folder) {
    store::ConnectionParams p;
    p.database = store::parametre::databasePath(folder);
    p.user = QStringLiteral("SYSDBA");
    return p;
}

// One line of text as the engine placed it, for the bare drawing.
struct Yazi {
    QPointF origin;
    QString text;
    // Index into fontlar, set when the lines are gathered.
    int font;
};
struct Sayfa {
    // In millimetres, as passed to QPageSize.
    QSizeF sizeMm;
    std::vector<Yazi> yazilar;
};

// The bare side: a PDF writer and a painter drawing each line with a plain font.
void bareDraw(const std::vector<Sayfa> &sayfalar, const std::vector<QFont> &fontlar,
              const QString &path) {
    QPdfWriter writer(path);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    // Every page takes the first page's size, so sayfalar must not be empty.
    writer.setPageSize(QPageSize(sayfalar.front().sizeMm, QPageSize::Millimeter));
    QPainter p(&writer);
    // Coordinates are in units of 1/96 inch; a 1200 dpi writer, for example, scales them by 12.5.
    const double scale = writer.resolution() / 96.0;
    p.scale(scale, scale);
    for (size_t i = 0; i < sayfalar.size(); ++i) {
        // The writer starts with one page, so a new page is added only before the second and later
        // pages.
        if (i > 0) writer.newPage();
        // Starting at -1 makes the first line set a font; after that the font changes only when a
        // line's index differs.
        int font = -1;
        for (const Yazi &y : sayfalar[i].yazilar) {
            if (y.font != font) {
                font = y.font;
                p.setFont(fontlar[static_cast<size_t>(font)]);
            }
            p.drawText(y.origin, y.text);
        }
    }
}

// Takes a copy and sorts it. For five rounds it returns the third value; for an even count it
// returns the upper middle value.
double ortanca(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char **argv) {
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/Data");
    const QString raporKlasoru = dir.path() + QStringLiteral("/Rapor");
    QDir().mkpath(folder);
    store::ConnectionParams credentials;
    credentials.user = QStringLiteral("SYSDBA");
    store::parametre::create(folder, QStringLiteral("bench-Admin1"), credentials);
    // Installs the shipped templates into raporKlasoru, which the settings below name as the
    // report folder.
    if (!reports::sablonlariKur(raporKlasoru).ok()) return 1;

    shell::TDMBS dm;
    dm.IBDBParametre.attach(params(folder));
    // 50 × 40 rows from two small recursive sets (a recursion stops at 1,024 levels).
    dm.IBDBParametre.execute(
        QStringLiteral(
            "insert into MUKELLEF (ID, KODU, UNVANI1, UNVANI2, TIP, IL, VERGIDAIRESI, "
            "VERGIKIMLIKNO) with recursive a (n) as (select 0 from rdb$database union all "
            "select n + 1 from a where n < 49), b (n) as (select 0 from rdb$database union all "
            "select n + 1 from b where n < %1) select gen_id(GEN_MUKELLEF_ID, 1), "
            "lpad(a.n * 40 + b.n + 1, 5, '0'), 'ÖZTÜRK ' || (a.n * 40 + b.n), 'Ayşe Gül', "
            "iif(mod(b.n, 3) = 0, 'Bilanço Esası', 'İşletme Hesabı'), 'İZMİR', 'KARŞIYAKA', "
            "1000000000 + a.n * 40 + b.n from a cross join b")
            .arg(kMukellef / 50 - 1));
    // dm takes ownership of the settings.
    auto ayarlar = std::make_unique<shell::TVeritabaniAyarlari>(0, shell::TDMBS::programKey());
    ayarlar->setDataFolder(folder);
    ayarlar->setReportFolder(raporKlasoru);
    dm.setAyarlar(std::move(ayarlar));

    reports::TDMRapor rapor(dm);
    // The row count printed at the end comes from this query.
    reports::mukellefRaporunuAc(rapor.IBQMukellefRapor, reports::mukellefRaporSorgusu({}, -1));
    QString error;
    if (!rapor.sablonYukle(rapor.sablonYolu(QStringLiteral("MukellefListesi")), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }

    // The texts and places of the list, taken once for the bare side.
    std::vector<Sayfa> sayfalar;
    std::vector<QFont> fontlar;
    {
        // Laid out once, outside the timing, only to collect texts, places and fonts for the bare
        // side.
        const reports::PreparedReport r = rapor.hazirla();
        QHash<QString, int> fontNo;
        for (const reports::PreparedPage &pg : r.pages) {
            Sayfa s{pg.sizeMm, {}};
            for (const reports::PageItem &item : pg.items) {
                if (item.type != reports::PageItem::Type::Text) continue;
                // Lines whose family, pixel size and bold flag are the same share one QFont and
                // one index.
                const QString key = QStringLiteral("%1/%2/%3")
                                        .arg(item.font.family)
                                        .arg(item.font.pixelSize)
                                        .arg(item.font.bold);
                auto it = fontNo.find(key);
                if (it == fontNo.end()) {
                    QFont f(item.font.family);
                    f.setPixelSize(item.font.pixelSize);
                    f.setBold(item.font.bold);
                    fontlar.push_back(f);
                    it = fontNo.insert(key, static_cast<int>(fontlar.size()) - 1);
                }
                for (const reports::PlacedLine &l : item.lines)
                    if (!l.text.isEmpty()) s.yazilar.push_back({l.origin, l.text, *it});
            }
            sayfalar.push_back(std::move(s));
        }
    }

    const QString motorPdf = dir.filePath(QStringLiteral("motor.pdf"));
    const QString yalinPdf = dir.filePath(QStringLiteral("yalin.pdf"));
    std::vector<double> motor, yerlesim, yalin;
    size_t sayfa = 0;
    // Each round times the engine and then the bare drawing, so both sides see the same machine
    // conditions.
    for (int i = 0; i < kTur; ++i) {
        QElapsedTimer t;
        t.start();
        const reports::PreparedReport r = rapor.hazirla();
        // l holds layout time alone. motor, pushed after writePdf, covers layout plus drawing.
        const double l = t.nsecsElapsed() / 1e6;
        if (!reports::writePdf(r, motorPdf, &error, QStringLiteral("Mükellef Listesi"))) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        motor.push_back(t.nsecsElapsed() / 1e6);
        yerlesim.push_back(l);
        // The page count comes from the last round; each round lays out the same query.
        sayfa = r.pages.size();

        t.restart();
        bareDraw(sayfalar, fontlar, yalinPdf);
        yalin.push_back(t.nsecsElapsed() / 1e6);
    }
    // Both figures are medians over kTur rounds, and the print guards against a bare time of zero.
    const double m = ortanca(motor), y = ortanca(yalin);
    std::printf(
        "Taxpayer list to PDF, %d taxpayers, %zu pages: %.0f ms median, layout %.0f ms of it "
        "(QPdfWriter drawing the same texts %.0f ms, ratio %.2f; goal within 2x); files %lld / "
        "%lld bytes\n",
        rapor.IBQMukellefRapor.rowCount(), sayfa, m, ortanca(yerlesim), y, y > 0 ? m / y : 0.0,
        QFileInfo(motorPdf).size(), QFileInfo(yalinPdf).size());
    return 0;
}
