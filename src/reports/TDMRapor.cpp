/*
 * Connects report templates to the program's datasets. TDMRapor maps each report data name to a
 * dataset, opens it on demand and wraps it in a DatasetSource that the layout reads rows through.
 * sablonYukle reads a template file and keeps it. hazirla then lays that template out with this
 * object as the data provider, adding the tax-plate variables only in report mode 2.
 */
#include "reports/TDMRapor.h"

#include <QDate>
#include <QDir>

#include "data/TDMBS.h"
#include "reports/ReportLayout.h"
#include "reports/TemplateReader.h"

namespace reports {

namespace {

// The rows of a dataset as they stand: the edit buffer of a row being edited included, the
// current row where a template reads outside a band over the dataset.
class DatasetSource : public ReportDataSource {
public:
    explicit DatasetSource(store::Dataset &ds) : ds_(ds) {}
    // A closed dataset reads as having no rows, so it is never asked for row values.
    int rowCount() const override { return ds_.isActive() ? ds_.rowCount() : 0; }
    int currentRow() const override { return ds_.currentRow(); }
    int fieldIndex(const QString &field) const override { return ds_.fieldIndex(field); }
    QVariant value(int row, int field) const override { return ds_.valueAt(row, field); }

private:
    store::Dataset &ds_;
};

}  // namespace

TDMRapor::TDMRapor(shell::TDMBS &dm)
    : IBQMukellefRapor(dm.IBDBParametre, QStringLiteral("IBQMukellefRapor"),
                       QStringLiteral("select * from MUKELLEF")),
      dm_(dm) {
    auto &b = dm.declarations();
    const std::pair<const char *, store::Dataset *> names[] = {
        {"MukellefKart", &IBQMukellefRapor},
        {"KDV1_Genel", &b.IBDSKDV1_Genel},
        {"KDV1_Tevkiyat", &b.IBDSKDV1_Tevkiyat},
        {"KDV1_KismiTevkiyat", &b.IBDSKDV1_KismiTevkiyat},
        {"KDV1_DigerIslem", &b.IBDSKDV1_DigerIslem},
        {"KDV1_Indirimler", &b.IBDSKDV1_Indirimler},
        {"KDV1_BuDonemIndirim", &b.IBDSKDV1_IndirimBD},
        {"KDV1_Ihrac", &b.IBDSKDV1_Ihrac},
        {"KDV1_KismiIstisna", &b.IBDSKDV1_KismiIst},
        {"KDV1_TamIstisna", &b.IBDSKDV1_TamIst},
        {"KDV1_DigerIAde", &b.IBDSKDV1_DigerIst},
        {"KDV1_EKSatis", &b.IBDSKDV1_EkSatis},
        {"KDV1_EkIadeHakki", &b.IBDSKDV1_EkIadeHakki},
        {"KDV1_EkIndirilecekKDV", &b.IBDSKDV1_EkIndirilecekKDV},
        {"KDV1_EkKanun", &b.IBDSKDV1_EkKanun},
        // Not among the names the original program offered; the aircraft annex list is
        // printed with the others.
        {"KDV1_EkHava", &b.IBDSKDV1_Ek_Hava},
        {"KDV2_Genel", &b.IBDSKDV2_Genel},
        {"KDV2_Tevkiyat", &b.IBDSKDV2_Tevkiyat},
        {"KDV2_KismiTevkiyat", &b.IBDSKDV2_KismiTevkiyat},
        {"KDV2_Mukellef", &b.IBDSKDV2_Mukellef},
    };
    // adlar_ keeps the names as written and in table order; the hash is keyed by the lowercased
    // name so that lookups ignore case.
    for (const auto &[name, ds] : names) {
        const QString n = QString::fromLatin1(name);
        adlar_ << n;
        veriKumeleri_.insert(n.toLower(), ds);
    }
}

TDMRapor::~TDMRapor() {
    // Closing the query may throw; the exception is swallowed so that it does not leave the
    // destructor.
    try {
        IBQMukellefRapor.close();
    } catch (...) {
    }
}

QStringList TDMRapor::veriAdlari() const {
    return adlar_;
}

store::Dataset *TDMRapor::veriKumesi(const QString &ad) const {
    return veriKumeleri_.value(ad.toLower());
}

ReportDataSource *TDMRapor::source(const QString &name) {
    store::Dataset *ds = veriKumesi(name);
    if (!ds) return nullptr;
    if (!ds->isActive()) ds->open();
    // One source is made per lowercased name on first use and cached, so repeated calls return the
    // same pointer; the shared_ptr in the hash keeps it alive as long as this object.
    auto &src = kaynaklar_[name.toLower()];
    if (!src) src = std::make_shared<DatasetSource>(*ds);
    return src.get();
}

QString TDMRapor::raporKlasoru() const {
    return dm_.hasAyarlar() ? dm_.VeritabaniAyarlari->reportFolder() : QString();
}

QString TDMRapor::sablonYolu(const QString &ad) const {
    QString folder = raporKlasoru();
    // With folder C:\Rapor and ad \KDV\liste the result is C:/Rapor/KDV/liste.fr3: backslashes
    // become slashes, leading slashes are dropped so the name stays relative to the folder, and
    // .fr3 is added unless already there in any case.
    folder.replace(u'\\', u'/');
    QString name = ad;
    name.replace(u'\\', u'/');
    while (name.startsWith(u'/'))
        name.remove(0, 1);
    if (!name.endsWith(QLatin1String(".fr3"), Qt::CaseInsensitive)) name += QStringLiteral(".fr3");
    return QDir(folder).filePath(name);
}

bool TDMRapor::sablonYukle(const QString &path, QString *error) {
    TemplateReadResult r = readTemplateFile(path);
    // The path and the missing flag are recorded before the result is checked, so they describe
    // the last attempt even when it failed and the template was reset.
    sablonDosyasi_ = path;
    sablonYok_ = r.missing;
    if (!r.ok()) {
        sablon_ = ReportTemplate();
        if (error) *error = r.error;
        return false;
    }
    sablon_ = std::move(r.report);
    return true;
}

PreparedReport TDMRapor::hazirla() {
    LayoutOptions options;
    if (raporModu == 2) options.variables = vergiLevhasiDegiskenleri;
    return layoutReport(sablon_, *this, options);
}

}  // namespace reports
