#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

#include "declarations/common/Beyanname.h"
#include "declarations/common/BeyannameKomutlari.h"
#include "declarations/common/BeyannameKurallari.h"
#include "declarations/common/BeyannameTuru.h"
#include "declarations/common/TurKurallari.h"
#include "registry/Secimler.h"

namespace shell {
class Prompter;
class TDMBS;
struct BeyannameVeriKumeleri;
}  // namespace shell
namespace store {
class Dataset;
}

namespace declarations {

// A text of a fixed list with the code it stores.
struct KodluMetin {
    int kod;
    QString metin;
};
// A national-security institution of the 13/f annex list with its tax number.
struct GuvenlikKurulusu {
    QString ad;
    QString vergiNo;
};

// The KDV1 return: its kind description, its common model and its rules. Made once where the
// data module is made; it attaches its handlers to the KDV1 datasets then and owns them.
//
// Row rules (each runs when a named column of a row changes, then posts the row):
//  1. "TEVKİFAT UYGULANMAYAN İŞLEMLER": VERGI := Yuvarla(KDVORAN × MATRAH ÷ 100).
//  2. "KISMİ TEVKİFAT UYGULANAN İŞLEMLER": VERGI := Yuvarla(KDVORAN × MATRAH ÷ 100 × factor).
//  3. "DİĞER İŞLEMLER": ISLEMKODU from ISLEMTURU; the tax is entered.
//  4. "İNDİRİMLER": INDIRIMKODU from INDIRIMTURU; the tax is entered.
//  5. Distribution: BEDEL := Yuvarla(Yuvarla(KDVTUTARI) × 100 ÷ KDVORAN) when KDVORAN ≠ 0.
//  6. Export: HESAPLANANKDV := Yuvarla(ORAN × TESLIMBEDEL ÷ 100), loaded VAT checks.
//  7. Partial and full exemptions: loaded VAT not above the amount.
//  8. Other refunds: refundable VAT not above the amount.
// Posting or deleting a row recomputes the results (and the export or exemption totals first).
class Kdv1Rules : public TurKurallari {
    Q_OBJECT
public:
    Kdv1Rules(shell::TDMBS &dm, shell::Prompter &prompter, Bugun bugun = {},
              QObject *parent = nullptr);
    ~Kdv1Rules() override;

    // Recomputation of the results from the rows of the current declaration; the header is put
    // into edit state and left there.
    void sonuclariHesapla();
    // Export total (IHRAC_TECILEDKDV), then the results.
    void ihracHesapla();
    // Exemption totals (ISTISNA_HIZMETTUTARI, ISTISNA_IADEKDV), then the results.
    void istisnaHesapla();

    // Distribution check when the focus leaves the "İndirimler" tab: false (after the warning)
    // when the first "Bu Döneme Ait İndirilecek KDV" deduction differs from the sum of the
    // distribution rows; the form then makes the tab active again.
    bool dagilimKontrolu();

    // "Önceki Dönemden Al" (also run on a new declaration before its form is shown). For a first
    // declaration the user is asked for the carried-forward VAT through `devredenSor` (the
    // "Devreden KDV Tutarı" dialog; std::nullopt or an amount ≤ 0 adds nothing).
    using DevredenKdvSorusu = std::function<std::optional<double>()>;
    void oncekiDonemdenAl(const DevredenKdvSorusu &devredenSor);
    // The previous period of a period type, month and year; std::nullopt when there is none.
    struct Donem {
        QString ay;
        int yil;
    };
    static std::optional<Donem> oncekiDonem(const QString &tip, const QString &ay, int yil);
    // The form-held cumulative amount of the previous period (0 until the previous-period step
    // finds one; reset whenever a declaration is opened).
    double oncekiKumulatif() const { return oncekiKumulatif_; }

    // "İşletme Programından Al": the ledger's sums for the header's period (in the taxpayer's
    // ledger year, of its ledger card) through the bound ledger reader, then the fill. False when
    // nothing was filled (the user was told why).
    bool isletmeProgramindanAl(const BeyannameKomutlari &komutlar);
    // The fill itself from the ledger's sums: rows appended, the header posted. Running it twice
    // appends twice.
    void isletmedenAl(const IsletmeToplamlari &toplamlar);
    // The ledger date range of the header's period in the ledger year; std::nullopt when the
    // period type and month match no range.
    static std::optional<std::pair<QDate, QDate>> isletmeTarihAraligi(const QString &tip,
                                                                      const QString &ay, int yil);
    // Whether the taxpayer keeps a business ledger ("İşletme Hesabı", "Serbest Meslek Kazancı"):
    // the form then shows the ledger fill and hides the accounting fill and "Hesap Planı".
    static bool isletmeDefteriTutar(const QString &mukellefTipi);

    // A code chosen from a code list in a grid: the code as integer into kodAlani and its text
    // into metinAlani, then the row is posted (exemption grids: KODU / TURU; refund-right annex:
    // ISTISNAKODU / ISTISNATURU).
    void koduSec(store::Dataset &satir, const QString &kodAlani, const QString &metinAlani,
                 const QString &kod, const QString &metin);

    // Fixed lists.
    static const QVector<KodluMetin> &islemTurleri();    // "DİĞER İŞLEMLER": 501, 502, 550
    static const QVector<KodluMetin> &indirimTurleri();  // "İNDİRİMLER": 101 … 105
    static const QVector<GuvenlikKurulusu> &guvenlikKuruluslari();
    static const QStringList &olcuBirimleri();   // "Adet", "Ton", "Kg", "M2", "Diğer"
    static const QStringList &beyanSifatlari();  // DUZENLEME_TIP choices
    // The share of a partially withheld sale's VAT that the seller declares (1 for an unknown
    // ratio).
    static double tevkifatCarpani(const QString &oran);
    // The aircraft annex's share per ticket of a new row.
    static double biletBasinaPay() { return 0.05; }

    // Codes of the two fixed deduction rows the rules look for.
    static constexpr int kOncekiDonemDevreden = 101;
    static constexpr int kBuDonemIndirilecek = 102;

    // What the header's searches fill: the tax office, the declarant, the preparer.
    static constexpr auto kVergiDairesiHedefi = registry::VergiDairesiHedefi::Kdv1;
    static constexpr auto kBeyanedenHedefi = registry::MukellefHedefi::Kdv1Duzenleyen;
    static constexpr auto kHazirlayanHedefi = registry::MusavirHedefi::Kdv1Hazirlayan;

    // Section numbers of the per-grid import buttons (XML import, accounting pick) by dataset;
    // 0 for a dataset without buttons.
    int xmlBolumu(const store::Dataset &grid) const;
    int muhasebeBolumu(const store::Dataset &grid) const;

    void beyannameAcildi(bool yeni) override;
    void satirDegisti(store::Dataset &satir) override;

protected:
    QString alanBasligi(const QString &alan) const override;

private:
    void turuKur();
    void kurallariBagla();
    void satirKurallari();
    void baslikKurallari();
    void ekKurallari();
    void devredenSatiriEkle(double tutar);

    double oncekiKumulatif_ = 0;
};

}  // namespace declarations
