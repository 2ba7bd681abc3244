#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "declarations/common/TurKurallari.h"
#include "registry/Secimler.h"

namespace shell {
class Prompter;
class TDMBS;
}  // namespace shell
namespace store {
class Dataset;
}

namespace declarations {

// The KDV2 return of a withholding agent: its kind description, its common model and its rules.
// Made once where the data module is made; it attaches its handlers to the KDV2 datasets then
// and owns them.
//
// Row rules (each runs when a named column of a row changes, then posts the row):
//  1. Full withholding: VERGI := Yuvarla(ORAN × MATRAH ÷ 100).
//  2. Partial withholding: VERGI := Yuvarla(KDVORAN × MATRAH ÷ 100 × the withheld share of
//     TEVKIYATORAN). A ratio that is not a fraction is told; the row keeps it and no tax.
//  3. Sellers: no computation; identity numbers of eleven and tax numbers of ten digits.
// Posting or deleting a row of the two tax grids, and a change of ILAVEKDV, recompute the
// totals: KDVMATRAHI, TEVKIFKDV and ODENMESIKDV.
class Kdv2Rules : public TurKurallari {
    Q_OBJECT
public:
    Kdv2Rules(shell::TDMBS &dm, shell::Prompter &prompter, Bugun bugun = {},
              QObject *parent = nullptr);
    ~Kdv2Rules() override;

    // The totals from the rows of the current declaration; the header is put into edit state
    // and left there.
    void toplamlariHesapla();

    // The consistency check between the sellers list and the tax totals ("Kaydet" and "XML
    // Oluştur" run it first): pending rows and the header are saved, then the sum of the
    // sellers' taxable bases must equal KDVMATRAHI and the sum of their withheld amounts
    // TEVKIFKDV (to the kuruş). A difference asks its question; false when the user answers No
    // (what was saved stays saved) or when saving failed (told).
    bool tutarlilikKontrolu();
    bool kayitKontrolu(shell::Prompter &prompter) override;

    // The questions of the check (caption "Kayıt Uyarısı").
    static QString matrahFarkiSorusu();
    static QString tutarFarkiSorusu();
    static QString kontrolBasligi() { return QStringLiteral("Kayıt Uyarısı"); }

    // The withheld share of a partially withheld purchase's VAT for a ratio as typed: "9/10"
    // gives 9/10, an empty ratio 1; std::nullopt for a text that is not a fraction p/q with
    // 0 < p ≤ q.
    static std::optional<double> tevkifatCarpani(const QString &oran);
    // The message of a ratio that is not a fraction.
    static QString gecersizOranMesaji(const QString &oran);
    // Whether a seller's number holds the digits it must (empty passes): identity numbers 11,
    // tax numbers 10. std::nullopt when it does, else the message.
    static std::optional<QString> kimlikHatasi(const QString &alan, const QString &deger);

    // DUZENLEME_TIP choices: "Vergi Sorumlusu", "Mirasçısı", "Kanuni Temsilcisi (Veli, Vasi,
    // Kayyum)".
    static const QStringList &beyanSifatlari();

    // What the header's searches fill, and the sellers grid's taxpayer search.
    static constexpr auto kVergiDairesiHedefi = registry::VergiDairesiHedefi::Kdv2;
    static constexpr auto kBeyanedenHedefi = registry::MukellefHedefi::Kdv2Duzenleyen;
    static constexpr auto kHazirlayanHedefi = registry::MusavirHedefi::Kdv2Hazirlayan;
    static constexpr auto kSaticiHedefi = registry::MukellefHedefi::Kdv2Satiri;

    // Section numbers of the per-grid import buttons (XML import, accounting pick) by dataset;
    // 0 for a dataset without buttons.
    int xmlBolumu(const store::Dataset &grid) const;
    int muhasebeBolumu(const store::Dataset &grid) const;

    void satirDegisti(store::Dataset &satir) override;

protected:
    QString alanBasligi(const QString &alan) const override;

private:
    void turuKur();
    void kurallariBagla();
    bool bekleyenleriKaydet();
};

}  // namespace declarations
