#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

#include "reports/PreparedReport.h"
#include "reports/ReportData.h"
#include "reports/ReportTemplate.h"
#include "store/Dataset.h"

namespace shell {
class TDMBS;
}

namespace reports {

// The report data module: one report engine holding the last loaded template, the datasets a
// template sees under their report data names, the taxpayer-list query IBQMukellefRapor, the
// report mode and the tax-plate variables.
class TDMRapor : public ReportDataProvider {
public:
    explicit TDMRapor(shell::TDMBS &dm);
    ~TDMRapor() override;
    TDMRapor(const TDMRapor &) = delete;
    TDMRapor &operator=(const TDMRapor &) = delete;

    shell::TDMBS &dm() const { return dm_; }

    // The taxpayer-list query of the report filter: every taxpayer until a list is printed.
    store::Dataset IBQMukellefRapor;

    // 0 before the first tax plate print, 2 while the tax plate is printed, 1 after its window
    // closed. Only mode 2 hands the tax-plate variables to the template.
    int raporModu = 0;
    // Tax-plate variables, each an expression of the template language ('text').
    QHash<QString, QString> vergiLevhasiDegiskenleri;

    // Report data names and their datasets ("MukellefKart", "KDV1_Genel", …).
    QStringList veriAdlari() const;
    store::Dataset *veriKumesi(const QString &ad) const;
    // ReportDataProvider: the dataset of a report data name, opened when it is closed.
    ReportDataSource *source(const QString &name) override;

    // The report folder of the connection settings and a template's path in it
    // (report folder + "/" + name + ".fr3").
    QString raporKlasoru() const;
    QString sablonYolu(const QString &ad) const;

    // Loads a template file into the engine. A missing file leaves the engine empty without an
    // error; a file that cannot be read leaves it empty and returns false with a message.
    bool sablonYukle(const QString &path, QString *error);
    ReportTemplate &sablon() { return sablon_; }
    const QString &sablonDosyasi() const { return sablonDosyasi_; }
    bool sablonBulunamadi() const { return sablonYok_; }

    // Lays the loaded template out over the datasets as they stand now.
    PreparedReport hazirla();

private:
    shell::TDMBS &dm_;
    ReportTemplate sablon_;
    QString sablonDosyasi_;
    bool sablonYok_ = false;
    QHash<QString, store::Dataset *> veriKumeleri_;
    QStringList adlar_;
    QHash<QString, std::shared_ptr<ReportDataSource>> kaynaklar_;
};

}  // namespace reports
