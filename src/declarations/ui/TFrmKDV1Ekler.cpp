// The "Ekler" tab of the KDV1 entry form: the annex lists stored with the declaration.

#include <QTabWidget>
#include <QVBoxLayout>

#include "codelists/CodeList.h"
#include "data/TDMBS.h"
#include "declarations/common/Beyanname.h"
#include "declarations/kdv1/Kdv1Rules.h"
#include "declarations/ui/DetayGrid.h"
#include "declarations/ui/HucreEditorleri.h"
#include "declarations/ui/TFrmKDV1.h"
#include "store/Dataset.h"
#include "widgets/DbGrid.h"

namespace declarations {

namespace {

// A sub-tab of one list: the tab carries the list's caption.
QWidget *tekGrid(DetayGrid *g) {
    // The grid gets stretch factor 1, so it fills the whole height of its sub-tab. The wrapper
    // widget, not the grid, is what the tab receives.
    g->setFlat(true);
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->addWidget(g, 1);
    return w;
}

// The invoice columns the refund-right and deductible-VAT lists share.
QList<QPair<QString, QString>> faturaSutunlari(const QString &vergiNoAlani) {
    // Only the seller tax-number column name differs between the two callers: the refund-right
    // list passes VERGIKIMLIKNO and the deductible-VAT list passes VERGINO. The order and captions
    // of all ten columns are otherwise the same.
    return {{QStringLiteral("TARIH"), QStringLiteral("Alış Faturasının Tarihi")},
            {QStringLiteral("FATURANO"), QStringLiteral("Alış Faturasının No'su")},
            {QStringLiteral("SOYADI"), QStringLiteral("Satıcının Soyadı (Unvanı)")},
            {QStringLiteral("ADI"), QStringLiteral("Satıcının Adı (Unvanın Devamı)")},
            {QStringLiteral("TCKIMLIK"), QStringLiteral("Satıcının T.C. Kimlik Numarası")},
            {vergiNoAlani, QStringLiteral("Satıcının Vergi Kimlik Numarası")},
            {QStringLiteral("CINSI"), QStringLiteral("Alınan Mal ve/veya Hizmetin Cinsi")},
            {QStringLiteral("MIKTAR"), QStringLiteral("Alınan Mal ve/veya Hizmetin Miktarı")},
            {QStringLiteral("TUTAR"), QStringLiteral("Alınan Mal ve/veya Hizmetin Tutarı")},
            {QStringLiteral("KDV"), QStringLiteral("Hesaplanan KDV'si")}};
}

}  // namespace

// Builds the annex sub-tabs in a fixed order: export sales, refund right, deductible VAT, 13/f,
// then air-force contribution. The end of this method hides tabs by position and selects index 3,
// so inserting or reordering a tab changes which lists are hidden and which opens first.
QWidget *TFrmKDV1::ekSayfasi() {
    shell::BeyannameVeriKumeleri &d = kurallar_.ds();
    ekler_ = new QTabWidget;
    ekler_->setObjectName(QStringLiteral("Ekler"));
    ekler_->setDocumentMode(true);

    // Export customs declarations and sales invoices.
    store::Dataset &satis = d.IBDSKDV1_EkSatis;
    // Every annex list is created with iceAktarma false.
    DetayGrid *s = detay(QStringLiteral("İhracat İstisnası İle İlgili Gümrük Beyannamesi ve Satış "
                                        "Faturaları Listesi"),
                         satis, false);
    s->setSutunlar(
        {{QStringLiteral("TESCILNO"), QStringLiteral("Gümrük Beyannamesi  Tescil Numarası")},
         {QStringLiteral("TARIH"), QStringLiteral("Satış Faturalarının Tarihi")},
         {QStringLiteral("FATURANO"), QStringLiteral("Satış Faturalarının No'su")},
         {QStringLiteral("ALICI"), QStringLiteral("İhraç Edilen Malın Alıcısı")},
         {QStringLiteral("ULKE"), QStringLiteral("İhraç Edilen Malın Ülkesi")},
         {QStringLiteral("CINSI"), QStringLiteral("İhraç Edilen Malın Cinsi")},
         {QStringLiteral("MIKTAR"), QStringLiteral("Miktar")},
         {QStringLiteral("DOVIZTUTAR"), QStringLiteral("Döviz Tutarı (TL Karşılığı)")}});
    // The country list comes from the data module held by the form. The delegate below shows its
    // "kod" and "ad" columns when picking.
    codelists::CodeList &ulkeler = dm_.ClientDataUlke;
    auto *ulke =
        new KodListesiDelegate(ulkeler,
                               {{QStringLiteral("kod"), QStringLiteral("Kodu")},
                                {QStringLiteral("ad"), QStringLiteral("Ülke Adı")}},
                               QStringLiteral("kod"), QStringLiteral("ad"),
                               [&satis](const QModelIndex &, const QString &kod, const QString &) {
                                   // The picked code is written straight into ULKE of the export
                                   // dataset's current record. The displayed name plays no part in
                                   // what is stored.
                                   satis.setValue(QStringLiteral("ULKE"), kod);
                               });
    // The cell shows the country's name; the row stores its three-character code.
    ulke->setGosterim([&ulkeler](const QVariant &v) {
        // The stored code is looked up in the country list. When no entry matches, for example a
        // code typed that is not in the list, the raw stored value is shown instead of an empty
        // cell.
        const QString ad =
            ulkeler.lookup(QStringLiteral("kod"), v.toString(), QStringLiteral("ad"));
        return ad.isEmpty() ? v.toString() : ad;
    });
    s->setHucreEditoru(QStringLiteral("ULKE"), ulke);
    // Only this list takes a counter caption with a %1 placeholder and sets no column total.
    // MIKTAR and DOVIZTUTAR are formatted as amounts but not summed.
    s->setTutarSutunlari({QStringLiteral("MIKTAR"), QStringLiteral("DOVIZTUTAR")});
    s->setSayac(QStringLiteral("%1 Adet İşlem"));
    ekler_->addTab(tekGrid(s), s->title());

    // Purchase invoices behind refundable VAT.
    store::Dataset &iade = d.IBDSKDV1_EkIadeHakki;
    DetayGrid *i =
        detay(QStringLiteral("İade Hakkı Doğuran İşlemlerle İlgili Yüklenilen KDV"), iade, false);
    QList<QPair<QString, QString>> iadeSutunlari = {
        {QStringLiteral("ISTISNATURU"), QStringLiteral("İstisna Türü")}};
    // The exemption type comes first, followed by the ten shared invoice columns.
    iadeSutunlari << faturaSutunlari(QStringLiteral("VERGIKIMLIKNO"));
    i->setSutunlar(iadeSutunlari);
    i->setHucreEditoru(
        QStringLiteral("ISTISNATURU"),
        new KodListesiDelegate(
            dm_.ClientDataIadeHakki,
            {{QStringLiteral("kod"), QStringLiteral("Kodu")},
             {QStringLiteral("madde"), QStringLiteral("Madde")},
             {QStringLiteral("aciklama"), QStringLiteral("Açıklama")}},
            QStringLiteral("kod"), QStringLiteral("aciklama"),
            [this, &iade](const QModelIndex &, const QString &kod, const QString &metin) {
                // The rules' koduSec receives both the code column ISTISNAKODU and the text column
                // ISTISNATURU, with the picked code and its description. The grid itself lists
                // only ISTISNATURU.
                kurallar_.koduSec(iade, QStringLiteral("ISTISNAKODU"),
                                  QStringLiteral("ISTISNATURU"), kod, metin);
            }));
    i->setRakamSutunlari({QStringLiteral("TCKIMLIK"), QStringLiteral("VERGIKIMLIKNO")});
    i->setTutarSutunlari(
        {QStringLiteral("MIKTAR"), QStringLiteral("TUTAR"), QStringLiteral("KDV")});
    // Of the three amount columns, only KDV is totalled. MIKTAR and TUTAR are formatted but not
    // summed.
    i->setToplamlar({QStringLiteral("KDV")});
    i->setSayac(QStringLiteral("Toplam"));
    ekler_->addTab(tekGrid(i), i->title());

    // The list of deductible VAT.
    store::Dataset &ind = d.IBDSKDV1_EkIndirilecekKDV;
    DetayGrid *n = detay(QStringLiteral("İndirilecek KDV Listesi"), ind, false);
    // The same invoice columns as the refund-right list, without the exemption-type column in
    // front.
    n->setSutunlar(faturaSutunlari(QStringLiteral("VERGINO")));
    n->setRakamSutunlari({QStringLiteral("TCKIMLIK"), QStringLiteral("VERGINO")});
    n->setTutarSutunlari(
        {QStringLiteral("MIKTAR"), QStringLiteral("TUTAR"), QStringLiteral("KDV")});
    n->setToplamlar({QStringLiteral("KDV")});
    n->setSayac(QStringLiteral("Toplam"));
    ekler_->addTab(tekGrid(n), n->title());

    // Deliveries to contractors of national-security institutions (VAT law 13/f).
    store::Dataset &kanun = d.IBDSKDV1_EkKanun;
    DetayGrid *k = detay(QStringLiteral("Kdv Kanunun 13/f Maddesi Kapsamında Yüklenici Firmalara "
                                        "Yapılan Teslim ve Hizmetlere Ait Liste"),
                         kanun, false);
    k->setSutunlar(
        {{QStringLiteral("GEVENLIK"),
          QStringLiteral("İstisna Belgesini Düzenleyen Ulusal Güvenlik Kuruluşu")},
         {QStringLiteral("BELGETARIH"), QStringLiteral("İstisna Belgesinin Tarihi")},
         {QStringLiteral("BELGESAYI"), QStringLiteral("İstisna Belgesinin Sayısı")},
         {QStringLiteral("ONAYTARIH"), QStringLiteral("Belge Onayının Tarihi")},
         {QStringLiteral("ONAYSAYI"), QStringLiteral("Belge Onayının Sayısı")},
         {QStringLiteral("UNVAN"), QStringLiteral("Alıcı Firmanın Adı / Unvanı")},
         {QStringLiteral("VERGINO"), QStringLiteral("Alıcı Firmanın Vergi Kimlik Numarası")},
         {QStringLiteral("SIRANO"), QStringLiteral("Malın/Hizmetin Liste Sıra No")},
         {QStringLiteral("CINSI"), QStringLiteral("Malın/Hizmetin Cinsi")},
         {QStringLiteral("BIRIMI"), QStringLiteral("Malın/Hizmetin Ölçü Birimi")},
         {QStringLiteral("MIKTARI"), QStringLiteral("Malın/Hizmetin Miktarı")},
         {QStringLiteral("FATTARIH"), QStringLiteral("Fatura Tarihi")},
         {QStringLiteral("FATNO"), QStringLiteral("Fatura No")},
         {QStringLiteral("FATBEDEL"), QStringLiteral("Fatura Bedeli")}});
    // The drop-down offers the institutions' names, taken in the order
    // Kdv1Rules::guvenlikKuruluslari returns them.
    QStringList kuruluslar;
    for (const GuvenlikKurulusu &g : Kdv1Rules::guvenlikKuruluslari())
        kuruluslar << g.ad;
    k->setHucreEditoru(QStringLiteral("GEVENLIK"), new SecimDelegate(kuruluslar, true, false));
    k->setHucreEditoru(QStringLiteral("BIRIMI"),
                       new SecimDelegate(Kdv1Rules::olcuBirimleri(), false, false));
    k->setRakamSutunlari({QStringLiteral("VERGINO")});
    k->setTutarSutunlari({QStringLiteral("MIKTARI"), QStringLiteral("FATBEDEL")});
    k->setToplamlar({QStringLiteral("FATBEDEL")});
    k->setSayac(QStringLiteral("Toplam"));
    // The width is set through the dataset's field index of GEVENLIK. The call therefore depends
    // on the grid's column positions following the dataset's field positions.
    k->grid()->setColumnWidth(kanun.fieldIndex(QStringLiteral("GEVENLIK")), 300);
    ekler_->addTab(tekGrid(k), k->title());

    // The contribution collected for the air force on sold tickets.
    DetayGrid *h =
        detay(QStringLiteral("Türk Hava Kuvvetlerinin Güçlendirilmesine Katılma Payı Bildirimi"),
              d.IBDSKDV1_Ek_Hava, false);
    h->setSutunlar({{QStringLiteral("ADET"), QStringLiteral("Satılan Bilet Adedi")},
                    {QStringLiteral("PAY"), QStringLiteral("Bilet Başına Pay Tutarı (TL)")},
                    {QStringLiteral("TOPLAM"), QStringLiteral("Toplam Pay Tutarı (TL)")}});
    h->setTamsayiSutunlari({QStringLiteral("ADET")});
    h->setTutarSutunlari({QStringLiteral("PAY"), QStringLiteral("TOPLAM")});
    // PAY and TOPLAM are read-only here, so ADET (integers only) is the one column typed on this
    // list. TOPLAM is the column summed.
    h->setSaltOkunur({QStringLiteral("PAY"), QStringLiteral("TOPLAM")});
    h->setToplamlar({QStringLiteral("TOPLAM")});
    h->setSayac(QStringLiteral("Toplam"));
    ekler_->addTab(tekGrid(h), h->title());

    // The three lists the tax administration's own files fill stay with the declaration but
    // are not typed here.
    for (int t = 0; t < 3; ++t)
        ekler_->setTabVisible(t, false);
    // Index 3 is the 13/f list, the first visible tab. Without this call the tab widget would keep
    // its first tab, which is hidden, as current.
    ekler_->setCurrentIndex(3);
    return ekler_;
}

}  // namespace declarations
