/*
 * Holds the rules for the KDV1 declaration kind. It fills the kind descriptor tur_ with the header
 * and child datasets, attaches insert and field-change handlers to the child datasets, and
 * recomputes the header's result fields in whole kuruş whenever a row changes or a header input
 * changes. Row handlers run inside kural, derive a dependent amount and post the row; satirDegisti
 * then sends the changed dataset to sonuclariHesapla, ihracHesapla or istisnaHesapla, and the last
 * two write header subtotals before calling sonuclariHesapla. Header writes made by the rules
 * happen while a Koruma holds kuralDerinligi_, and the header handler returns while that depth is
 * above zero, so computed values do not set off another recomputation. It also brings in the
 * previous period's carried-forward VAT, checks the by-rate distribution and fills rows from
 * business-ledger totals.
 */
#include "declarations/kdv1/Kdv1Rules.h"

#include <QPointer>
#include <cmath>
#include <limits>

#include "base/Prompter.h"
#include "data/TDMBS.h"
#include "declarations/common/Yuvarla.h"
#include "store/Dataset.h"
#include "store/FbError.h"
#include "store/Statement.h"
#include "store/UnitOfWork.h"

namespace declarations {

namespace {

// Field names used by several handlers; they are compared against the field name passed to each
// fieldChanged handler.
const QString VERGI = QStringLiteral("VERGI");
const QString MATRAH = QStringLiteral("MATRAH");
const QString KDVORAN = QStringLiteral("KDVORAN");

// A row matches when its stored code equals kod, or its text equals metin. The code is only
// checked when kodDegeri is not null, so rows saved with text alone still match on the text.
bool esit(const QVariant &v, int kod, const QString &metin, const QVariant &kodDegeri) {
    return (!kodDegeri.isNull() && kodDegeri.toInt() == kod) || v.toString() == metin;
}

// Adds handlers that end with their owner (the rules object).
template <typename List, typename F>
void ekle(List &liste, QObject *sahip, F f) {
    // The handler is registered with sahip as its owner, so every handler attached through here is
    // tied to the rules object rather than removed one by one.
    liste.add(sahip, std::move(f));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The kind

Kdv1Rules::Kdv1Rules(shell::TDMBS &dm, shell::Prompter &prompter, Bugun bugun, QObject *parent)
    : TurKurallari(dm, prompter, parent) {
    // turuKur must run first because baslikKurallari reads tur_.baslik, and that pointer is only
    // set by turuKur; kurallariBagla therefore comes last.
    turuKur();
    kur(std::move(bugun));
    kurallariBagla();
}

// Defaulted out of line; the handlers registered with this object as owner need no manual removal
// here.
Kdv1Rules::~Kdv1Rules() = default;

QString Kdv1Rules::alanBasligi(const QString &alan) const {
    // Built once on first call. Several keys share a caption (ORAN and KDVORAN, HIZMETTUTARI and
    // HIZMETTUTAR) because different child tables name the same quantity differently.
    static const QHash<QString, QString> basliklar = {
        {QStringLiteral("MATRAH"), QStringLiteral("Matrah")},
        {QStringLiteral("KDVORAN"), QStringLiteral("KDV Oranı")},
        {QStringLiteral("ORAN"), QStringLiteral("KDV Oranı")},
        {QStringLiteral("VERGI"), QStringLiteral("Vergi")},
        {QStringLiteral("BEDEL"), QStringLiteral("Alınan Mal ve Hizmete Ait Bedel")},
        {QStringLiteral("KDVTUTARI"), QStringLiteral("KDV Tutarı")},
        {QStringLiteral("TESLIMBEDEL"), QStringLiteral("Teslim Bedeli")},
        {QStringLiteral("HESAPLANANKDV"), QStringLiteral("Hesaplanan KDV")},
        {QStringLiteral("YUKLENENKDV"), QStringLiteral("Yüklenilen KDV")},
        {QStringLiteral("HIZMETTUTARI"), QStringLiteral("Teslim ve Hizmet Tutarı")},
        {QStringLiteral("HIZMETTUTAR"), QStringLiteral("Teslim ve Hizmet Tutarı")},
        {QStringLiteral("IADEKDV"), QStringLiteral("İadeye Konu Olan KDV")},
        {QStringLiteral("MIKTAR"), QStringLiteral("Miktar")},
        {QStringLiteral("MIKTARI"), QStringLiteral("Malın/Hizmetin Miktarı")},
        {QStringLiteral("DOVIZTUTAR"), QStringLiteral("Döviz Tutarı (TL Karşılığı)")},
        {QStringLiteral("TUTAR"), QStringLiteral("Tutar")},
        {QStringLiteral("KDV"), QStringLiteral("Hesaplanan KDV'si")},
        {QStringLiteral("FATBEDEL"), QStringLiteral("Fatura Bedeli")},
        {QStringLiteral("ADET"), QStringLiteral("Satılan Bilet Adedi")},
        {QStringLiteral("PAY"), QStringLiteral("Bilet Başına Pay Tutarı (TL)")},
        {QStringLiteral("TOPLAM"), QStringLiteral("Toplam Pay Tutarı (TL)")},
        {QStringLiteral("ILAVEEDILECEKKDV"), QStringLiteral("İlave Edilecek KDV")},
        {QStringLiteral("SONUC_OLMAYANBEDEL"),
         QStringLiteral("Özel Matrah Şekline Tabi İşlemlerde Matraha Dahil Olmayan Bedel")},
        {QStringLiteral("SONUC_KUMULATIF"),
         QStringLiteral("Teslim ve Hizmetlerin Karşılığını Teşkil Eden Bedel (Kümülatif)")},
        {QStringLiteral("SONUC_KREDIKARTI"), QStringLiteral("Kredi Kartı İle Tahsil Edilen Bedel")},
    };
    const auto it = basliklar.constFind(alan);
    // Field names missing from this table fall back to the base class captions.
    return it != basliklar.constEnd() ? it.value() : TurKurallari::alanBasligi(alan);
}

// Fills the kind descriptor that the shared declaration code works from: the header table and
// dataset, the period-check query, and the child tables with their dataset and on-screen title.
void Kdv1Rules::turuKur() {
    shell::BeyannameVeriKumeleri &d = ds();
    tur_.kod = QStringLiteral("KDV1");
    tur_.ad = QStringLiteral("KATMA DEĞER VERGİSİ BEYANNAMESİ 1");
    tur_.baslikTablosu = QStringLiteral("KDV1_GENEL");
    tur_.baslik = &d.IBDSKDV1_Genel;
    tur_.donemKontrolu = &d.IBQKDV1AyKontrol;
    // Each entry pairs a table name with its dataset and title. This order is the order in which
    // isletmeProgramindanAl cancels half-typed rows; muhasebeBolumu keeps its own list of nine
    // datasets.
    tur_.cocuklar = {
        {QStringLiteral("KDV1_TEVKIFAT"), &d.IBDSKDV1_Tevkiyat,
         QStringLiteral("TEVKİFAT UYGULANMAYAN İŞLEMLER")},
        {QStringLiteral("KDV1_KISMITEVKIFAT"), &d.IBDSKDV1_KismiTevkiyat,
         QStringLiteral("KISMİ TEVKİFAT UYGULANAN İŞLEMLER")},
        {QStringLiteral("KDV1_DIGERISLEMLER"), &d.IBDSKDV1_DigerIslem,
         QStringLiteral("DİĞER İŞLEMLER")},
        {QStringLiteral("KDV1_INDIRIMLER"), &d.IBDSKDV1_Indirimler, QStringLiteral("İNDİRİMLER")},
        {QStringLiteral("KDV1_INDIRILECEKKDV"), &d.IBDSKDV1_IndirimBD,
         QStringLiteral("BU DÖNEME AİT İNDİRİLECEK KDV TUTARININ ORANLARA GÖRE DAĞILIMI")},
        {QStringLiteral("KDV1_IHRAC"), &d.IBDSKDV1_Ihrac,
         QStringLiteral("İHRAÇ KAYDIYLA TESLİMLERE AİT BİLDİRİM")},
        {QStringLiteral("KDV1_KISMIISTISNA"), &d.IBDSKDV1_KismiIst,
         QStringLiteral("KISMİ İSTİSNA KAPSAMINA GİREN İŞLEMLER")},
        {QStringLiteral("KDV1_TAMISTISNA"), &d.IBDSKDV1_TamIst,
         QStringLiteral("TAM İSTİSNA KAPSAMINA GİREN İŞLEMLER")},
        {QStringLiteral("KDV1_DIGERISTISNA"), &d.IBDSKDV1_DigerIst,
         QStringLiteral("DİĞER İADE HAKKI DOĞURAN İŞLEMLER")},
        {QStringLiteral("KDV1_EKSATIS"), &d.IBDSKDV1_EkSatis,
         QStringLiteral("İhracat İstisnası İle İlgili Gümrük Beyannamesi ve Satış Faturaları "
                        "Listesi")},
        {QStringLiteral("KDV1_EKIADE"), &d.IBDSKDV1_EkIadeHakki,
         QStringLiteral("İade Hakkı Doğuran İşlemlerle İlgili Yüklenilen KDV")},
        {QStringLiteral("KDV1_EKINDIRILECEK"), &d.IBDSKDV1_EkIndirilecekKDV,
         QStringLiteral("İndirilecek KDV Listesi")},
        {QStringLiteral("KDV1_EKKANUN"), &d.IBDSKDV1_EkKanun,
         QStringLiteral("Kdv Kanunun 13/f Maddesi Kapsamında Yüklenici Firmalara Yapılan Teslim "
                        "ve Hizmetlere Ait Liste")},
        {QStringLiteral("KDV1_EK_HAVA"), &d.IBDSKDV1_Ek_Hava,
         QStringLiteral("Türk Hava Kuvvetlerinin Güçlendirilmesine Katılma Payı Bildirimi")},
    };
    tur_.donemSekli = DonemSekli::Aylik;
    tur_.kendiSifati = QStringLiteral("Mükellef");
    tur_.formBasligi = QStringLiteral("KDV 1 Beyannamesi");
    tur_.yazdirmaSablonu = QStringLiteral("\\KDV1_Beyannamesi.fr3");
    tur_.ayniDonemSorusu = QStringLiteral(
        "Bu Aya Ait KDV Beyannamesi Oluşturulmuştur..! Yinede Oluşturmak İstiyor musunuz ?");
    tur_.formAlarmEki = QStringLiteral(" Ayı KATMA DEĞER VERGİSİ BEYANNAMESİ 1");
    tur_.listeAlarmEki = QStringLiteral(" Ayı KATMA DEĞER VERGİSİ BEYANNAMESİ ");
    // Keeps the declaration list open after a delete instead of closing it.
    tur_.silindiktenSonraListeAcikKalir = true;
}

// ---------------------------------------------------------------------------------------------
// Fixed lists

const QVector<KodluMetin> &Kdv1Rules::islemTurleri() {
    // Code and text pairs for the other-transactions kind. The DigerIslem row rule finds ISLEMKODU
    // by matching the chosen text here.
    static const QVector<KodluMetin> l = {
        {501, QStringLiteral("Türkiyede İkamet Etmeyen Yolculara Yapılan Teslimler(43. No'lu "
                             "Tebliğ)")},
        {502, QStringLiteral("Türkiyede İkamet Etmeyenlere Döviz Karşılığı Yapılan Teslimler (61 "
                             "No.'lu Tebliğ)")},
        {550, QStringLiteral("Diğerleri")}};
    return l;
}

const QVector<KodluMetin> &Kdv1Rules::indirimTurleri() {
    // Order matters here: entry 0 is the carried-forward kind used by devredenSatiriEkle and
    // oncekiDonemdenAl, and entry 1 is the this-period kind used by dagilimKontrolu and
    // isletmedenAl.
    static const QVector<KodluMetin> l = {
        {101, QStringLiteral("Önceki Dönemden Devreden İndirilecek KDV")},
        {102, QStringLiteral("Bu Döneme Ait İndirilecek KDV")},
        {103, QStringLiteral("Satışlardan İade Edilen,İşlemi Gerçekleşmeyen veya İşl.Vazgeçilen "
                             "Mal ve Hizmt.Nedeniyle İnd.Ger.KDV")},
        {104, QStringLiteral("Türkiyede İkamet Etmeyen Yolculara Bu Dönemde İntikal Ettirilen "
                             "KDV(43. No.lu Tebliğ)")},
        {105, QStringLiteral("İstisna Şartları Bu Dönemde Oluşan Türkiyede İkamet Etmeyenlere "
                             "Döviz Krş.Ypln.Tslm.Bed.Üzr.Hsp.KDV")}};
    return l;
}

const QVector<GuvenlikKurulusu> &Kdv1Rules::guvenlikKuruluslari() {
    // Institution names and tax numbers offered in the 13/f list. Choosing a name copies its
    // number into GUVENLIKKODU.
    static const QVector<GuvenlikKurulusu> l = {
        {QStringLiteral("Milli Savunma Bakanlığı"), QStringLiteral("6210076890")},
        {QStringLiteral("Jandarma Genel Komutanlığı"), QStringLiteral("4840090087")},
        {QStringLiteral("Sahil Güvenlik Komutanlığı"), QStringLiteral("7390288454")},
        {QStringLiteral("Savunma Sanayi Müsteşarlığı"), QStringLiteral("7530058568")},
        {QStringLiteral("Milli İstihbarat Teşkilatı Müsteşarlığı"), QStringLiteral("6210038489")},
        {QStringLiteral("Emniyet Genel Müdürlüğü"), QStringLiteral("4690061691")},
        {QStringLiteral("Gümrük Muhafaza Genel Müdürlüğü"), QStringLiteral("1460293101")}};
    return l;
}

const QStringList &Kdv1Rules::olcuBirimleri() {
    static const QStringList l = {QStringLiteral("Adet"), QStringLiteral("Ton"),
                                  QStringLiteral("Kg"), QStringLiteral("M2"),
                                  QStringLiteral("Diğer")};
    return l;
}

const QStringList &Kdv1Rules::beyanSifatlari() {
    static const QStringList l = {QStringLiteral("Mükellef"), QStringLiteral("Mirasçısı"),
                                  QStringLiteral("Kanuni Temsilcisi (Veli, Vasi, Kayyum)")};
    return l;
}

// Returns the share of the tax the buyer does not withhold, which is one minus the withheld
// fraction. For example "9/10" gives 0.1, so matrah 1000 at rate 20 leaves 200 × 0.1 = 20 as
// VERGI. Surrounding spaces are ignored, and any text not listed gives 1.0, which is the full tax.
double Kdv1Rules::tevkifatCarpani(const QString &oran) {
    const QString o = oran.trimmed();
    if (o == u"1/3") return 2.0 / 3.0;
    if (o == u"2/3") return 1.0 / 3.0;
    if (o == u"1/2") return 1.0 / 2.0;
    if (o == u"9/10") return 1.0 / 10.0;
    if (o == u"1/6") return 5.0 / 6.0;
    if (o == u"4/5") return 1.0 / 5.0;
    return 1.0;
}

// True only for these two taxpayer kinds, compared as exact text.
bool Kdv1Rules::isletmeDefteriTutar(const QString &mukellefTipi) {
    return mukellefTipi == u"İşletme Hesabı" || mukellefTipi == u"Serbest Meslek Kazancı";
}

// Same numbering as muhasebeBolumu shifted up by one, with 0 kept for datasets outside the list.
// For example Tevkiyat is accounting section 1 and XML section 2.
int Kdv1Rules::xmlBolumu(const store::Dataset &grid) const {
    const int m = muhasebeBolumu(grid);
    return m == 0 ? 0 : m + 1;
}

int Kdv1Rules::muhasebeBolumu(const store::Dataset &grid) const {
    const shell::BeyannameVeriKumeleri &d = ds();
    // Identity comparison: the grid must be one of these exact dataset objects. Its 1-based
    // position is the section number.
    const store::Dataset *sira[] = {
        &d.IBDSKDV1_Tevkiyat,   &d.IBDSKDV1_KismiTevkiyat, &d.IBDSKDV1_DigerIslem,
        &d.IBDSKDV1_Indirimler, &d.IBDSKDV1_IndirimBD,     &d.IBDSKDV1_Ihrac,
        &d.IBDSKDV1_KismiIst,   &d.IBDSKDV1_TamIst,        &d.IBDSKDV1_DigerIst};
    // Nine entries; header and attachment datasets fall through and get 0.
    for (int i = 0; i < 9; ++i)
        if (sira[i] == &grid) return i + 1;
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Handlers, attached once

void Kdv1Rules::kurallariBagla() {
    // Row, header and attachment handlers are attached once, from the constructor.
    satirKurallari();
    baslikKurallari();
    ekKurallari();
}

void Kdv1Rules::satirKurallari() {
    shell::BeyannameVeriKumeleri &d = ds();
    using store::Dataset;

    // 1. Rows without withholding.
    ekle(d.IBDSKDV1_Tevkiyat.events().fieldChanged, this, [this](Dataset &s, const QString &f) {
        // Only the base and the rate drive the tax; edits to other fields, including VERGI itself,
        // are ignored here.
        if (f != MATRAH && f != KDVORAN) return;
        kural(s, f, [&] {
            oranDenetle(s, KDVORAN);
            // VERGI is the rate times the base over 100, for example 20 × 1234.56 / 100 = 246.912,
            // passed through yuvarla before it is stored.
            s.setValue(VERGI, yuvarla(s.number(KDVORAN) * tutar(s, MATRAH) / 100, VERGI));
            postEt(s);
        });
    });

    // 2. Rows with partial withholding: the share the buyer does not withhold.
    ekle(d.IBDSKDV1_KismiTevkiyat.events().fieldChanged, this,
         [this](Dataset &s, const QString &f) {
             // A change of the withholding fraction recomputes the tax as well as a change of the
             // base or the rate.
             if (f != MATRAH && f != KDVORAN && f != u"TEVKIFATORAN") return;
             kural(s, f, [&] {
                 oranDenetle(s, KDVORAN);
                 // tevkifatCarpani turns the fraction text into the unwithheld share that scales
                 // the full tax.
                 const double carpan = tevkifatCarpani(s.text(QStringLiteral("TEVKIFATORAN")));
                 s.setValue(VERGI,
                            yuvarla(s.number(KDVORAN) * tutar(s, MATRAH) / 100 * carpan, VERGI));
                 postEt(s);
             });
         });

    // 3. Other transactions: the code of the chosen kind; the tax is entered.
    ekle(d.IBDSKDV1_DigerIslem.events().afterInsert, this,
         [this](Dataset &s) { kural(s, VERGI, [&] { s.setValue(VERGI, 0.0); }); });
    // Here the tax is typed in, not derived; the handler only maps the chosen kind to its code and
    // posts edits to the base or the tax.
    ekle(d.IBDSKDV1_DigerIslem.events().fieldChanged, this, [this](Dataset &s, const QString &f) {
        if (f == u"ISLEMTURU") {
            kural(s, f, [&] {
                // The code is set only when the text matches a listed kind; an unmatched text
                // leaves ISLEMKODU as it was. The row is still posted.
                for (const KodluMetin &k : islemTurleri())
                    if (k.metin == s.text(f)) s.setValue(QStringLiteral("ISLEMKODU"), k.kod);
                postEt(s);
            });
        } else if (f == MATRAH || f == VERGI) {
            kural(s, f, [&] {
                // The value read through tutar is not used; nothing is derived from the entered
                // amount before the post.
                tutar(s, f);
                postEt(s);
            });
        }
    });

    // 4. Deductions: the code of the chosen kind; the tax is entered.
    ekle(d.IBDSKDV1_Indirimler.events().fieldChanged, this, [this](Dataset &s, const QString &f) {
        // Same pattern as rule 3: the chosen kind text sets INDIRIMKODU, and a typed VERGI is only
        // read and posted.
        if (f == u"INDIRIMTURU") {
            kural(s, f, [&] {
                for (const KodluMetin &k : indirimTurleri())
                    if (k.metin == s.text(f)) s.setValue(QStringLiteral("INDIRIMKODU"), k.kod);
                postEt(s);
            });
        } else if (f == VERGI) {
            kural(s, f, [&] {
                tutar(s, f);
                postEt(s);
            });
        }
    });

    // 5. Distribution of this period's deductible VAT by rate.
    ekle(d.IBDSKDV1_IndirimBD.events().fieldChanged, this, [this](Dataset &s, const QString &f) {
        // BEDEL is derived backwards from the VAT and the rate. For example KDVTUTARI 50 at rate
        // 20 gives 50 × 100 / 20 = 250.
        if (f != KDVORAN && f != u"KDVTUTARI") return;
        kural(s, f, [&] {
            oranDenetle(s, KDVORAN);
            const double oran = s.number(KDVORAN);
            // A zero rate returns before the division and before the post, so BEDEL keeps its old
            // value and the row is not posted by this rule.
            if (oran == 0) return;
            const double kdv = yuvarla(tutar(s, QStringLiteral("KDVTUTARI")), f);
            s.setValue(QStringLiteral("BEDEL"), yuvarla(kdv * 100 / oran, QStringLiteral("BEDEL")));
            postEt(s);
        });
    });

    // 6. Deliveries registered for export.
    ekle(d.IBDSKDV1_Ihrac.events().fieldChanged, this, [this](Dataset &s, const QString &f) {
        // These field names differ from the row rules above: this table keeps its rate in ORAN,
        // not KDVORAN.
        const QString hesaplanan = QStringLiteral("HESAPLANANKDV");
        const QString yuklenen = QStringLiteral("YUKLENENKDV");
        const QString teslim = QStringLiteral("TESLIMBEDEL");
        const QString oranAlani = QStringLiteral("ORAN");
        if (f == teslim || f == oranAlani) {
            kural(s, f, [&] {
                oranDenetle(s, oranAlani);
                // Calculated VAT is the rate times the delivery amount over 100, rounded with the
                // HESAPLANANKDV caption.
                const double h = yuvarla(s.number(oranAlani) * tutar(s, teslim) / 100, hesaplanan);
                s.setValue(hesaplanan, h);
                // Only when ORAN is exactly 18 does the loaded VAT follow the calculated VAT; at
                // other rates it is left for the user to type.
                if (s.number(oranAlani) == 18) s.setValue(yuklenen, h);
                postEt(s);
            });
        } else if (f == yuklenen) {
            // Checks a typed loaded VAT. At rate 18 it must equal the calculated VAT, and a
            // different value is put back to HESAPLANANKDV. At other rates it may not exceed the
            // delivery amount, and a larger value is reset to 0. Either correction warns on the
            // YUKLENENKDV field, and the row is posted in every case.
            kural(s, f, [&] {
                const double y = tutar(s, yuklenen);
                if (s.number(oranAlani) == 18) {
                    if (y != s.number(hesaplanan)) {
                        s.setValue(yuklenen, s.value(hesaplanan));
                        uyar(QStringLiteral("Yüklenen KDV Değeri ile Hesaplanan KDV Değerleri "
                                            "Eşit Olmalıdır..!"),
                             &s, yuklenen);
                    }
                } else if (y > tutar(s, teslim)) {
                    s.setValue(yuklenen, 0.0);
                    uyar(QStringLiteral("Yüklenen KDV Değeri Teslim Bedelinden Büyük Olamaz..!"),
                         &s, yuklenen);
                }
                postEt(s);
            });
        }
    });

    // 7. Partial and full exemptions: the loaded VAT cannot exceed the amount.
    for (Dataset *istisna : {&d.IBDSKDV1_KismiIst, &d.IBDSKDV1_TamIst}) {
        // The same handler serves both exemption tables, because both use HIZMETTUTARI and
        // YUKLENENKDV.
        ekle(istisna->events().fieldChanged, this, [this](Dataset &s, const QString &f) {
            const QString tutarAlani = QStringLiteral("HIZMETTUTARI");
            const QString yuklenen = QStringLiteral("YUKLENENKDV");
            if (f != tutarAlani && f != yuklenen) return;
            kural(s, f, [&] {
                // A loaded VAT larger than the amount is reset to 0 with a warning; equal values
                // are allowed. The row is posted whether or not it was corrected.
                if (tutar(s, yuklenen) > tutar(s, tutarAlani)) {
                    s.setValue(yuklenen, 0.0);
                    uyar(QStringLiteral("Yüklenen KDV Değeri Teslim ve Hizmet Tutarından Büyük "
                                        "Olamaz..!"),
                         &s, yuklenen);
                }
                postEt(s);
            });
        });
    }

    // 8. Other refund-giving transactions: the refundable VAT cannot exceed the amount.
    ekle(d.IBDSKDV1_DigerIst.events().fieldChanged, this, [this](Dataset &s, const QString &f) {
        const QString tutarAlani = QStringLiteral("HIZMETTUTAR");
        const QString iade = QStringLiteral("IADEKDV");
        if (f != tutarAlani && f != iade) return;
        kural(s, f, [&] {
            // Same cap as rule 7, applied to IADEKDV: an amount above the service amount becomes
            // 0.
            if (tutar(s, iade) > tutar(s, tutarAlani)) {
                s.setValue(iade, 0.0);
                uyar(QStringLiteral("İadeye Konu Olan KDV Değeri Teslim ve Hizmet Tutarından "
                                    "Büyük Olamaz..!"),
                     &s, iade);
            }
            postEt(s);
        });
    });
}

// Routes by dataset identity. The four transaction and deduction tables feed the results directly;
// export and exemption rows first refresh their header subtotals, which then call
// sonuclariHesapla. Other datasets, such as the attachment lists, recompute nothing.
void Kdv1Rules::satirDegisti(store::Dataset &satir) {
    // Every post or delete of a row recomputes what depends on it.
    shell::BeyannameVeriKumeleri &d = ds();
    if (&satir == &d.IBDSKDV1_Tevkiyat || &satir == &d.IBDSKDV1_KismiTevkiyat ||
        &satir == &d.IBDSKDV1_DigerIslem || &satir == &d.IBDSKDV1_Indirimler) {
        sonuclariHesapla();
    } else if (&satir == &d.IBDSKDV1_Ihrac) {
        ihracHesapla();
    } else if (&satir == &d.IBDSKDV1_KismiIst || &satir == &d.IBDSKDV1_TamIst ||
               &satir == &d.IBDSKDV1_DigerIst) {
        istisnaHesapla();
    }
}

// One handler on the header dataset. It reacts to the two header inputs of the results and to the
// period fields.
void Kdv1Rules::baslikKurallari() {
    store::Dataset &b = *tur_.baslik;
    ekle(b.events().fieldChanged, this, [this](store::Dataset &s, const QString &f) {
        // Writes made by the recomputations run with kuralDerinligi_ raised, so they end here
        // instead of starting another recomputation.
        if (kuralDerinligi_ > 0) return;
        if (f == u"ILAVEEDILECEKKDV" || f == u"SONUC_OLMAYANBEDEL") {
            // Additional VAT and the amount outside the special base both enter sonuclariHesapla
            // directly, so either one recomputes every result.
            sonuclariHesapla();
        } else if (f == u"TIP" || f == u"AY" || f == u"YIL") {
            // Period-change warning; the change stands.
            if (beyanname_->ayniDonemVar())
                prompter_->warning(
                    QStringLiteral("Bu Aya Ait KDV Beyannamesi Daha Önceden Oluşturulmuştur..!"));
        }
        // The dataset argument is not needed; the handler always works on tur_.baslik.
        Q_UNUSED(s);
    });
}

// Handlers of the attachment lists. These lists are not in satirDegisti, so they do not touch the
// header results.
void Kdv1Rules::ekKurallari() {
    shell::BeyannameVeriKumeleri &d = ds();
    // 13/f list: a chosen institution brings its tax number.
    ekle(d.IBDSKDV1_EkKanun.events().fieldChanged, this,
         [this](store::Dataset &s, const QString &f) {
             // The institution field is named GEVENLIK; other field names are ignored.
             if (f != u"GEVENLIK") return;
             kural(s, f, [&] {
                 // Compares the chosen text with each institution name and copies the matching tax
                 // number, posting right after the match. An unmatched name changes nothing and
                 // posts nothing.
                 for (const GuvenlikKurulusu &k : guvenlikKuruluslari()) {
                     if (k.ad == s.text(f)) {
                         s.setValue(QStringLiteral("GUVENLIKKODU"), k.vergiNo);
                         postEt(s);
                     }
                 }
             });
         });
    // Aircraft list: the share per ticket, and the total of the tickets sold (not rounded).
    ekle(d.IBDSKDV1_Ek_Hava.events().afterInsert, this, [this](store::Dataset &s) {
        // A new row gets the per-ticket share from biletBasinaPay before anything is typed.
        kural(s, QStringLiteral("PAY"),
              [&] { s.setValue(QStringLiteral("PAY"), biletBasinaPay()); });
    });
    ekle(d.IBDSKDV1_Ek_Hava.events().fieldChanged, this,
         [this](store::Dataset &s, const QString &f) {
             if (f != u"ADET") return;
             kural(s, f, [&] {
                 // TOPLAM is ADET times PAY, stored without kuruş rounding. For example 3 tickets
                 // at 2.5 gives 7.5.
                 const double toplamPay = tutar(s, f) * tutar(s, QStringLiteral("PAY"));
                 // Even though the total is not rounded, it must still fit the 64-bit kuruş range.
                 // Otherwise a KuralHatasi is thrown, carrying the captioned out-of-range text for
                 // ADET.
                 if (!yuvarlanabilir(toplamPay))
                     throw KuralHatasi{TutarAraligiDisinda(toplamPay).mesaj(alanBasligi(f))};
                 s.setValue(QStringLiteral("TOPLAM"), toplamPay);
                 postEt(s);
             });
         });
}

// ---------------------------------------------------------------------------------------------
// Recomputations

void Kdv1Rules::sonuclariHesapla() {
    // Nothing is computed without an open header with a current row.
    store::Dataset &b = *tur_.baslik;
    if (!b.isActive() || b.currentRow() < 0) return;
    shell::BeyannameVeriKumeleri &d = ds();
    // The guard lives for the whole computation, so every header write below skips the header
    // handler.
    Koruma koruma(kuralDerinligi_);
    try {
        // Reads a header amount and converts it to kuruş, naming the field so a failure can refer
        // to it.
        const auto h = [&](const char *alan) {
            return kurusOf(tutar(b, QString::fromLatin1(alan)), QString::fromLatin1(alan));
        };
        const QStringList vm = {VERGI, MATRAH};
        // Each call returns the kuruş column totals in the order of vm: index 0 is VERGI and index
        // 1 is MATRAH.
        const QVector<qint64> tevkifat = toplamlarKurus(d.IBDSKDV1_Tevkiyat, vm);
        const QVector<qint64> kismi = toplamlarKurus(d.IBDSKDV1_KismiTevkiyat, vm);
        const QVector<qint64> diger = toplamlarKurus(d.IBDSKDV1_DigerIslem, vm);
        const qint64 T = tevkifat[0], K = kismi[0], D = diger[0];
        const qint64 hesaplanan = K + T + D;
        const qint64 toplamKdv = h("ILAVEEDILECEKKDV") + hesaplanan;
        const qint64 toplamMatrah = tevkifat[1] + kismi[1] + diger[1];
        const qint64 I = toplamKurus(d.IBDSKDV1_Indirimler, VERGI);
        // Net position in kuruş. A positive X is payable; a positive Y (its negation) is an excess
        // of deductions. For example total VAT 1000.00 with deductions 300.00 gives X = 700.00 and
        // Y = −700.00.
        const qint64 X = toplamKdv - I;
        const qint64 ihracTecil = h("IHRAC_TECILEDKDV");
        // Deferred VAT is the export deferral if it fits in X, otherwise X, or 0 when X is not
        // positive. With X = 700.00 and a deferral of 200.00, tecil is 200.00 and odenecek is
        // 500.00. With X = −500.00 and the same deferral, tecil is 0.
        const qint64 tecil = ihracTecil <= X ? ihracTecil : (X > 0 ? X : 0);
        const qint64 odenecek = std::max<qint64>(X - tecil, 0);
        const qint64 Y = I - toplamKdv;
        const qint64 istisnaIade = h("ISTISNA_IADEKDV");
        // Refund is only possible when deductions exceed the VAT: the exemption refund, capped by
        // Y. What remains of Y carries forward. For example Y = 500.00 with a refund of 800.00
        // gives iade 500.00 and devreden 0.
        const qint64 iade = Y > 0 ? (istisnaIade <= Y ? istisnaIade : Y) : 0;
        const qint64 devreden = std::max<qint64>(Y - iade, 0);
        // This period's amount is the exemption service total plus the summed base plus the amount
        // outside the special base. The cumulative amount adds oncekiKumulatif_, which
        // oncekiDonemdenAl sets and a newly opened declaration resets to 0.
        const qint64 aylik = h("ISTISNA_HIZMETTUTARI") + toplamMatrah + h("SONUC_OLMAYANBEDEL");
        const qint64 kumulatif =
            aylik + kurusOf(oncekiKumulatif_, QStringLiteral("SONUC_KUMULATIF"));
        const QVector<qint64> ihrac = toplamlarKurus(
            d.IBDSKDV1_Ihrac, {QStringLiteral("HESAPLANANKDV"), QStringLiteral("YUKLENENKDV")});
        const qint64 H = ihrac[0], L = ihrac[1];
        // The export tax difference is loaded VAT over calculated VAT, never negative.
        // tecEdilmeyen is the part of the export deferral that did not fit in tecil, 200.00 in the
        // X = −500.00 case above.
        const qint64 vergiFarki = std::max<qint64>(L - H, 0);
        const qint64 tecEdilmeyen = std::max<qint64>(ihracTecil - tecil, 0);

        // Every amount is worked out before the first write, so a KuralHatasi from reading or
        // summing leaves all result fields as they were.
        const auto yaz = [&](const char *alan, qint64 k) {
            b.setValue(QString::fromLatin1(alan), kurustanTutar(k));
        };
        yaz("HESAPLANANKDV", hesaplanan);
        yaz("TOPLAMKDV", toplamKdv);
        yaz("TOPLAMMATRAH", toplamMatrah);
        yaz("SONUC_TECILEDILECEKKDV", tecil);
        yaz("SONUC_ODENMESIGKDV", odenecek);
        yaz("SONUC_IADEEDILMESIKDV", iade);
        yaz("SONUC_DEVREDENKDV", devreden);
        yaz("SONUC_AYLIK", aylik);
        yaz("SONUC_KUMULATIF", kumulatif);
        yaz("IHRAC_VERGIFARKI", vergiFarki);
        yaz("IHRAC_TECEDILMEYENKDV", tecEdilmeyen);
    } catch (const KuralHatasi &e) {
        // Failures are shown as a warning rather than passed to the caller, which may be a row
        // event.
        uyar(e.mesaj);
    }
}

// Refreshes the header's export deferral from the sum of calculated VAT in the export rows, then
// recomputes the results that read it.
void Kdv1Rules::ihracHesapla() {
    store::Dataset &b = *tur_.baslik;
    if (!b.isActive() || b.currentRow() < 0) return;
    try {
        const qint64 k = toplamKurus(ds().IBDSKDV1_Ihrac, QStringLiteral("HESAPLANANKDV"));
        // The guard ends with the try block, before sonuclariHesapla, which sets up its own.
        Koruma koruma(kuralDerinligi_);
        b.setValue(QStringLiteral("IHRAC_TECILEDKDV"), kurustanTutar(k));
    } catch (const KuralHatasi &e) {
        uyar(e.mesaj);
        // On a failure the results are not recomputed, so they keep the values from the last good
        // run.
        return;
    }
    sonuclariHesapla();
}

// Header exemption subtotals. The amount is the partial plus the full exemption service amounts.
// The refund is the full exemption's loaded VAT plus the other-transactions refundable VAT; the
// partial exemption's loaded VAT is not summed here.
void Kdv1Rules::istisnaHesapla() {
    store::Dataset &b = *tur_.baslik;
    if (!b.isActive() || b.currentRow() < 0) return;
    shell::BeyannameVeriKumeleri &d = ds();
    try {
        const QString hizmet = QStringLiteral("HIZMETTUTARI");
        const QString yuklenen = QStringLiteral("YUKLENENKDV");
        const QVector<qint64> tam = toplamlarKurus(d.IBDSKDV1_TamIst, {hizmet, yuklenen});
        const qint64 tutarlar = toplamKurus(d.IBDSKDV1_KismiIst, hizmet) + tam[0];
        const qint64 iade = tam[1] + toplamKurus(d.IBDSKDV1_DigerIst, QStringLiteral("IADEKDV"));
        {
            // Both subtotals are written under one guard. Nothing is written if either sum fails,
            // because the sums come before this block.
            Koruma koruma(kuralDerinligi_);
            b.setValue(QStringLiteral("ISTISNA_HIZMETTUTARI"), kurustanTutar(tutarlar));
            b.setValue(QStringLiteral("ISTISNA_IADEKDV"), kurustanTutar(iade));
        }
    } catch (const KuralHatasi &e) {
        uyar(e.mesaj);
        return;
    }
    sonuclariHesapla();
}

// ---------------------------------------------------------------------------------------------
// Distribution check

bool Kdv1Rules::dagilimKontrolu() {
    store::Dataset &ind = ds().IBDSKDV1_Indirimler;
    const QString metin = indirimTurleri().at(1).metin;
    const QVector<QVariant> turler = degerler(ind, QStringLiteral("INDIRIMTURU"));
    const QVector<QVariant> kodlar = degerler(ind, QStringLiteral("INDIRIMKODU"));
    const QVector<QVariant> vergiler = degerler(ind, VERGI);
    for (int i = 0; i < turler.size(); ++i) {
        if (!esit(turler[i], kBuDonemIndirilecek, metin, kodlar.value(i))) continue;
        const double dagilim = toplam(ds().IBDSKDV1_IndirimBD, QStringLiteral("KDVTUTARI"));
        // The comparison uses the 15-significant-digit text, so sums differing only by binary
        // noise pass. For example 100.1 and 100.10000000000001 both format as "100.1".
        if (genelBicim(vergiler.value(i).toDouble()) == genelBicim(dagilim)) return true;
        prompter_->warning(QStringLiteral(
            "Bu Döneme Ait İndirilecek KDV Tutarının Oranlara Göre Dağılımı Toplamı Birbirine "
            "Eşit Değil Lütfen Kontrol Ediniz. ..!"));
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Previous period

std::optional<Kdv1Rules::Donem> Kdv1Rules::oncekiDonem(const QString &tip, const QString &ay,
                                                       int yil) {
    // Month names that ayNumarasi does not know give 0 and no previous period.
    const int n = ayNumarasi(ay);
    if (n == 0) return std::nullopt;
    // For monthly declarations the previous period is the previous month, with the first month
    // going to the twelfth month of the year before.
    if (tip == u"Aylık") {
        if (n == 1) return Donem{ayAdi(12), yil - 1};
        return Donem{ayAdi(n - 1), yil};
    }
    // Any other type is treated as quarterly. Only the quarter-start months 1, 4, 7 and 10 have a
    // predecessor, each stepping back three months; any other month gives nullopt.
    switch (n) {
        case 1:
            return Donem{ayAdi(10), yil - 1};
        case 4:
            return Donem{ayAdi(1), yil};
        case 7:
            return Donem{ayAdi(4), yil};
        case 10:
            return Donem{ayAdi(7), yil};
        default:
            return std::nullopt;
    }
}

// On every open, new or existing, the previous cumulative amount is cleared, so one declaration's
// value never reaches the next until oncekiDonemdenAl runs again.
void Kdv1Rules::beyannameAcildi(bool yeni) {
    Q_UNUSED(yeni);
    oncekiKumulatif_ = 0;
}

// Appends one carried-forward deduction row with code, text and amount.
void Kdv1Rules::devredenSatiriEkle(double tutarDegeri) {
    store::Dataset &ind = ds().IBDSKDV1_Indirimler;
    const KodluMetin &devreden = indirimTurleri().at(0);
    ind.append();
    // The values are written with the header handler blocked. If any write throws, the half-filled
    // row is cancelled and the error passed on, so no stray appended row is left open.
    try {
        Koruma koruma(kuralDerinligi_);
        ind.setValue(QStringLiteral("INDIRIMKODU"), devreden.kod);
        ind.setValue(QStringLiteral("INDIRIMTURU"), devreden.metin);
        ind.setValue(VERGI, tutarDegeri);
    } catch (...) {
        ind.cancel();
        throw;
    }
    ind.post();
}

// Looks up the same taxpayer's declaration of the same type for the previous period. Its
// carried-forward VAT becomes a deduction row, and its cumulative amount is added to this
// period's.
void Kdv1Rules::oncekiDonemdenAl(const DevredenKdvSorusu &devredenSor) {
    store::Dataset &b = *tur_.baslik;
    if (!b.isActive() || b.currentRow() < 0) return;
    const QVariant mukellef = beyanname_->aktifMukellefId();
    const std::optional<Donem> onceki =
        oncekiDonem(b.text(QStringLiteral("TIP")), b.text(QStringLiteral("AY")),
                    b.integer(QStringLiteral("YIL")));

    bool bulundu = false;
    double devreden = 0, kumulatif = 0;
    if (onceki) {
        // The query is closed before new parameters are set and closed again after reading, so
        // each call starts from a fresh result.
        store::Dataset &q = ds().IBQKDV1_OncekiDonem;
        q.close();
        q.setParam(QStringLiteral("MUKELLEFID"), mukellef);
        q.setParam(QStringLiteral("TIP"), b.value(QStringLiteral("TIP")));
        q.setParam(QStringLiteral("AY"), onceki->ay);
        q.setParam(QStringLiteral("YIL"), onceki->yil);
        q.open();
        if (!q.isEmpty()) {
            bulundu = true;
            devreden = q.number(QStringLiteral("SONUC_DEVREDENKDV"));
            kumulatif = q.number(QStringLiteral("SONUC_KUMULATIF"));
        }
        q.close();
    }

    store::Dataset &ind = ds().IBDSKDV1_Indirimler;
    const KodluMetin &devredenTuru = indirimTurleri().at(0);
    // Recomputed at each call, so it sees rows added in between. A row matches by code or by text
    // through esit.
    const auto devredenSatiriVar = [&] {
        const QVector<QVariant> turler = degerler(ind, QStringLiteral("INDIRIMTURU"));
        const QVector<QVariant> kodlar = degerler(ind, QStringLiteral("INDIRIMKODU"));
        for (int i = 0; i < turler.size(); ++i)
            if (esit(turler[i], devredenTuru.kod, devredenTuru.metin, kodlar.value(i))) return true;
        return false;
    };

    if (!bulundu) {
        // A first declaration: the taxpayer has no other saved KDV1 declaration. A new one that
        // was never saved with "Kaydet" is stored with its first row; it does not count.
        const QVariant kendisi =
            beyanname_->yeniBeyannameMi() ? beyanname_->beyannameId() : QVariant();
        const QVariant kayitli = dm_.IBDBParametre.scalar(
            QStringLiteral("select count(*) from KDV1_GENEL where MUKELLEFID = ? and ID <> ?"),
            {mukellef.isNull() ? QVariant(0) : mukellef, kendisi.isNull() ? QVariant(0) : kendisi});
        // Any other saved KDV1 declaration of this taxpayer means this is not a first declaration,
        // so nothing is asked or added.
        if (kayitli.toLongLong() > 0) return;
        // Asked once: a carried-forward amount already entered is not asked for again.
        if (devredenSatiriVar()) return;
        prompter_->information(QStringLiteral(
            "Önceki Dönemden Devreden İndirilecek KDV Tutarı Bulunamadı..!Eğer Önceki Dönemden "
            "Devreden KDV Varsa Lütfen Devreden KDV Tutarını Giriniz..!"));
        // With no callback there is no amount, and the function stops after the notice.
        const std::optional<double> tutarDegeri = devredenSor ? devredenSor() : std::nullopt;
        // Written as !(x > 0) so that zero, negative amounts and NaN all stop here.
        if (!tutarDegeri || !(*tutarDegeri > 0)) return;
        // Checked before the row is added, so an amount beyond the 64-bit kuruş range never
        // reaches the deduction table.
        if (!yuvarlanabilir(*tutarDegeri)) {
            uyar(TutarAraligiDisinda(*tutarDegeri).mesaj(QStringLiteral("Devreden KDV Tutarı")));
            return;
        }
        devredenSatiriEkle(*tutarDegeri);
        return;
    }

    // An existing carried-forward row is kept as it is, even when its amount differs from the
    // previous period's. A missing one is added even when the amount found is 0.
    if (!devredenSatiriVar()) devredenSatiriEkle(devreden);

    // Kept so that later calls to sonuclariHesapla keep adding the previous cumulative amount.
    oncekiKumulatif_ = kumulatif;
    // The cumulative amount is this period's amount plus the previous cumulative one.
    try {
        // Both amounts are added in kuruş, so the stored sum is exact to the kuruş.
        const qint64 k =
            kurusOf(tutar(b, QStringLiteral("SONUC_AYLIK")), QStringLiteral("SONUC_AYLIK")) +
            kurusOf(kumulatif, QStringLiteral("SONUC_KUMULATIF"));
        {
            Koruma koruma(kuralDerinligi_);
            b.setValue(QStringLiteral("SONUC_KUMULATIF"), kurustanTutar(k));
        }
    } catch (const KuralHatasi &e) {
        uyar(e.mesaj);
    }
}

// ---------------------------------------------------------------------------------------------
// Codes chosen from code lists

void Kdv1Rules::koduSec(store::Dataset &satir, const QString &kodAlani, const QString &metinAlani,
                        const QString &kod, const QString &metin) {
    // The code text is trimmed and parsed. A non-numeric code stores a null value while the text
    // is still stored, and the row is posted.
    kural(satir, kodAlani, [&] {
        bool ok = false;
        const int k = kod.trimmed().toInt(&ok);
        satir.setValue(kodAlani, ok ? QVariant(k) : QVariant());
        satir.setValue(metinAlani, metin);
        postEt(satir);
    });
}

// ---------------------------------------------------------------------------------------------
// Business-ledger fill

std::optional<std::pair<QDate, QDate>> Kdv1Rules::isletmeTarihAraligi(const QString &tip,
                                                                      const QString &ay, int yil) {
    // Turns the period into its first and last day. A monthly period of month 2 spans from day 1
    // to the last day of that month in that year.
    const int n = ayNumarasi(ay);
    if (n == 0) return std::nullopt;
    if (tip == u"Aylık") {
        const QDate ilk(yil, n, 1);
        return std::make_pair(ilk, QDate(yil, n, ilk.daysInMonth()));
    }
    // A quarter must start on month 1, 4, 7 or 10 and ends on the last day of month n + 2. Month 4
    // runs to the last day of month 6.
    if (tip == u"3 Aylık" && (n == 1 || n == 4 || n == 7 || n == 10)) {
        const QDate son(yil, n + 2, 1);
        return std::make_pair(QDate(yil, n, 1), QDate(yil, n + 2, son.daysInMonth()));
    }
    // Any other type or a month that does not start a quarter gives no range.
    return std::nullopt;
}

void Kdv1Rules::isletmedenAl(const IsletmeToplamlari &t) {
    shell::BeyannameVeriKumeleri &d = ds();
    // One unit of work: a fill that fails half way leaves the declaration as it was.
    store::UnitOfWork work(dm_.IBDBParametre);
    // doldurma_ stays set during the fill. The Geri guard puts back the previous value on every
    // exit, including exceptions.
    const bool oncekiDoldurma = doldurma_;
    doldurma_ = true;
    struct Geri {
        bool &b, v;
        ~Geri() { b = v; }
    } geri{doldurma_, oncekiDoldurma};
    for (const IsletmeToplamlari::OranTutari &g : t.gelirler) {
        store::Dataset &s = d.IBDSKDV1_Tevkiyat;
        s.append();
        {
            Koruma koruma(kuralDerinligi_);
            // Rate and base are set without the header handler running. Rates below 1 get a zero
            // base.
            s.setValue(KDVORAN, static_cast<int>(g.oran));
            s.setValue(MATRAH, g.oran >= 1 ? g.matrah : 0.0);
        }
        // Row rule 1 computes the tax and posts.
        s.setValue(MATRAH, s.value(MATRAH));
        postEt(s);
    }
    // All expense totals go into one this-period deduction row. It is first posted with tax 0 so
    // it has an ID to return to.
    if (!t.giderler.isEmpty()) {
        store::Dataset &ind = d.IBDSKDV1_Indirimler;
        const KodluMetin &bu = indirimTurleri().at(1);
        ind.append();
        {
            Koruma koruma(kuralDerinligi_);
            ind.setValue(QStringLiteral("INDIRIMKODU"), bu.kod);
            ind.setValue(QStringLiteral("INDIRIMTURU"), bu.metin);
            ind.setValue(VERGI, 0.0);
        }
        ind.post();
        const QVariant indirimId = ind.value(QStringLiteral("ID"));
        double toplamKdv = 0;
        for (const IsletmeToplamlari::OranTutari &g : t.giderler) {
            store::Dataset &s = d.IBDSKDV1_IndirimBD;
            s.append();
            {
                Koruma koruma(kuralDerinligi_);
                s.setValue(QStringLiteral("KDVTUTARI"), g.kdv);
            }
            // The VAT amount is set under the guard and the rate outside it, so rule 5 runs once,
            // with both values present, and computes BEDEL.
            s.setValue(KDVORAN, static_cast<int>(g.oran));  // row rule 5 computes BEDEL
            postEt(s);
            toplamKdv += g.kdv;
            // Returns to the deduction row after each distribution row and stores the running sum,
            // so after the loop its VERGI equals the sum of every expense's VAT. The sum is kept
            // in double, not in kuruş.
            ind.locate(QStringLiteral("ID"), indirimId);
            {
                Koruma koruma(kuralDerinligi_);
                ind.setValue(VERGI, toplamKdv);
            }
            ind.post();
        }
    }
    store::Dataset &b = *tur_.baslik;
    // Credit-card base plus VAT; a sum that is not positive is stored as 0.
    const double kredi = t.krediKartiMatrah + t.krediKartiKdv;
    {
        Koruma koruma(kuralDerinligi_);
        b.setValue(QStringLiteral("SONUC_KREDIKARTI"), kredi > 0 ? kredi : 0.0);
    }
    b.post();
    // The commit comes after the header post. The success notice is shown only after the commit.
    work.commit();
    prompter_->information(QStringLiteral("İşletme Bilgileri Başarıyla Kaydedildi..!"));
}

bool Kdv1Rules::isletmeProgramindanAl(const BeyannameKomutlari &komutlar) {
    // Without a business-ledger command set the feature is reported as unavailable.
    if (!komutlar.isletme) {
        prompter_->warning(BeyannameKomutlari::kullanilamiyorMesaji());
        return false;
    }
    store::Dataset &b = *tur_.baslik;
    store::Dataset &m = dm_.registry.IBQMukellef;
    if (!b.isActive() || b.currentRow() < 0 || !m.isActive() || m.isEmpty()) return false;
    // The year comes from the taxpayer record's ISLETME_YIL, not from the header's YIL.
    const int yil = m.integer(QStringLiteral("ISLETME_YIL"));
    auto aralik =
        isletmeTarihAraligi(b.text(QStringLiteral("TIP")), b.text(QStringLiteral("AY")), yil);
    // A period without a range matches no entry.
    if (!aralik) aralik = std::make_pair(QDate(yil, 1, 2), QDate(yil, 1, 1));
    const std::optional<IsletmeToplamlari> t = komutlar.isletme->toplamlar(
        m.integer(QStringLiteral("ISLETME_KARTID")), aralik->first, aralik->second, *prompter_);
    // No totals, as when the ledger returns nothing or the user stops it, ends here without
    // changing the declaration.
    if (!t) return false;
    // A row the failed fill left half typed goes with the rest of the fill.
    const auto birak = [this] {
        // Every child dataset still in edit mode is cancelled. An FbError from one cancel is
        // ignored so the others are still cancelled.
        for (const CocukTablo &c : tur_.cocuklar) {
            try {
                if (c.veriKumesi->isEditing()) c.veriKumesi->cancel();
            } catch (const store::FbError &) {
            }
        }
    };
    try {
        isletmedenAl(*t);
    } catch (const store::Abort &) {
        birak();
        return false;
    } catch (const store::FbError &e) {
        birak();
        prompter_->error(e.userText());
        return false;
    }
    return true;
}

}  // namespace declarations
