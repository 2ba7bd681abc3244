/*
 * Builds the KDV1 declaration form as a row of tabs, each holding detail grids and labelled amount
 * rows bound to the datasets that Kdv1Rules owns. The constructor registers the data-import
 * commands, builds every tab, shows or hides commands by the taxpayer's book type, and applies the
 * approval lock. Grids are set up through DetayGrid with column captions, amount and read-only
 * columns, totals and cell editors. Code-list cells hand the chosen code to Kdv1Rules::koduSec.
 * Leaving the "İndirimler" tab runs Kdv1Rules::dagilimKontrolu, and if the check fails the user is
 * sent back to that tab.
 */
#include "declarations/ui/TFrmKDV1.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QVBoxLayout>

#include "base/Prompter.h"
#include "codelists/CodeList.h"
#include "data/TDMBS.h"
#include "declarations/common/Beyanname.h"
#include "declarations/kdv1/Kdv1Rules.h"
#include "declarations/ui/BaslikAlanlari.h"
#include "declarations/ui/BeyannameOrtami.h"
#include "declarations/ui/DetayGrid.h"
#include "declarations/ui/HucreEditorleri.h"
#include "declarations/ui/TFrmKDV1OncekiDonem.h"
#include "store/Dataset.h"
#include "store/DatasetModel.h"
#include "widgets/DbControls.h"
#include "widgets/DbGrid.h"

namespace declarations {

namespace {

// Keeps only the text of each entry and drops its code, so a SecimDelegate offers and stores the
// texts alone. An empty list gives an empty choice list.
QStringList metinler(const QVector<KodluMetin> &liste) {
    QStringList out;
    for (const KodluMetin &k : liste)
        out << k.metin;
    return out;
}

// Built once, on the first call, as a function-local static and shared by every exemption grid's
// code-list delegate. The drop-down shows the code, article and description columns in that order.
const QVector<KodListesiDelegate::Sutun> &kodSutunlari() {
    static const QVector<KodListesiDelegate::Sutun> s = {
        {QStringLiteral("kod"), QStringLiteral("Kodu")},
        {QStringLiteral("madde"), QStringLiteral("Madde")},
        {QStringLiteral("aciklama"), QStringLiteral("Açıklama")}};
    return s;
}

}  // namespace

// Commands are registered before the tabs are built. The tab switch handler is connected only
// after every tab exists, so it does not run while tabs are still being added.
TFrmKDV1::TFrmKDV1(Kdv1Rules &kurallar, shell::TDMBS &dm, const BeyannameOrtami &ortam,
                   QWidget *parent)
    : BeyannameFormu(kurallar.beyanname(), ortam, parent), kurallar_(kurallar), dm_(dm) {
    setObjectName(QStringLiteral("TFrmKDV1"));
    // gorunurlukleriAyarla looks these actions up by the same titles, so renaming a title here
    // needs the same change there.
    veriAlKomutu(QStringLiteral("Önceki Dönemden Al"), [this] { oncekiDonemdenAl(); });
    veriAlKomutu(QStringLiteral("XML'den Al"), [this] {
        this->ortam().komutlar.xmldenAl(model().tur(), 1, *this->ortam().prompter);
    });
    veriAlKomutu(QStringLiteral("Muhasebe Programından Al"), [this] {
        this->ortam().komutlar.muhasebedenAl(model().tur(), *this->ortam().prompter);
    });
    veriAlKomutu(QStringLiteral("İşletme Programından Al"),
                 [this] { kurallar_.isletmeProgramindanAl(this->ortam().komutlar); });

    // The tab order fixes the indexes that sekmeDegisti compares.
    sekmeEkle(genelBilgiler(), QStringLiteral("Genel Bilgiler"));
    sekmeEkle(matrah(), QStringLiteral("Matrah"));
    // Read before "İndirimler" is added, so it holds that tab's index: two tabs exist at this
    // point, which gives index 2.
    indirimSekmesi_ = sekmeler()->count();
    sekmeEkle(indirimler(), QStringLiteral("İndirimler"));
    sekmeEkle(ihrac(), QStringLiteral("İhraç Kaydıyla Teslimler"));
    sekmeEkle(istisnalar(), QStringLiteral("İstisnalar"));
    sekmeEkle(sonuclar(), QStringLiteral("Sonuç Hesapları"));
    sekmeEkle(duzenlemeBilgileri(), QStringLiteral("Düzenleme Bilgileri"));
    sekmeEkle(ekSayfasi(), QStringLiteral("Ekler"));
    connect(sekmeler(), &QTabWidget::currentChanged, this, &TFrmKDV1::sekmeDegisti);

    // Called after all tabs are built and before the visibility and lock steps.
    widgets::installEntryNavigation(this);
    gorunurlukleriAyarla();
    onayKilidiniUygula();

    ekranaSigdir(QSize(1290, 690));
}

// Compares tab captions in order and returns the first match, or -1 when no tab has that caption.
int TFrmKDV1::sekme(const QString &baslik) const {
    for (int i = 0; i < sekmeler()->count(); ++i)
        if (sekmeler()->tabText(i) == baslik) return i;
    return -1;
}

// Searches the form's children by object name. It returns nullptr when no DbEdit has that name,
// and the first one found when several share it.
widgets::DbEdit *TFrmKDV1::alan(const QString &sutun) const {
    return findChild<widgets::DbEdit *>(sutun);
}

// The taxpayer type is read only from an open, non-empty taxpayer dataset. Otherwise an empty type
// goes to isletmeDefteriTutar.
void TFrmKDV1::gorunurlukleriAyarla() {
    store::Dataset &m = dm_.registry.IBQMukellef;
    const QString tip = m.isActive() && !m.isEmpty() ? m.text(QStringLiteral("TIP")) : QString();
    const bool isletme = Kdv1Rules::isletmeDefteriTutar(tip);
    // Accounting-program import and "Hesap Planı" are shown only when isletmeDefteriTutar is
    // false, and the business-program import only when it is true. Any action that is not found is
    // skipped.
    if (QAction *a = findChild<QAction *>(QStringLiteral("Muhasebe Programından Al")))
        a->setVisible(!isletme);
    if (QAction *a = command(QStringLiteral("Hesap Planı"))) a->setVisible(!isletme);
    if (QAction *a = findChild<QAction *>(QStringLiteral("İşletme Programından Al")))
        a->setVisible(isletme);
}

// The rules decide when the previous-period dialog is needed and call this lambda to show it.
void TFrmKDV1::oncekiDonemdenAl() {
    widgets::runCommand(
        [this] { kurallar_.oncekiDonemdenAl([this] { return TFrmKDV1OncekiDonem::sor(this); }); });
}

// setCurrentIndex below emits currentChanged again at once. sekmeDonuyor_ stops that nested call
// from recording the move or running the check a second time.
void TFrmKDV1::sekmeDegisti(int yeni) {
    if (sekmeDonuyor_) return;
    const int onceki = oncekiSekme_;
    oncekiSekme_ = yeni;
    // Leaving "İndirimler": the deduction of this period must equal its distribution by rates.
    if (onceki != indirimSekmesi_ || yeni == indirimSekmesi_) return;
    // esit stays true unless dagilimKontrolu returns false, and then the tab change stands.
    bool esit = true;
    widgets::runCommand([&] { esit = kurallar_.dagilimKontrolu(); });
    if (esit) return;
    sekmeDonuyor_ = true;
    sekmeler()->setCurrentIndex(indirimSekmesi_);
    // The nested call returned early without recording anything, so the tab the user is sent back
    // to is stored here.
    oncekiSekme_ = indirimSekmesi_;
    sekmeDonuyor_ = false;
}

// ---------------------------------------------------------------------------------------------
// Tabs

QWidget *TFrmKDV1::genelBilgiler() {
    store::Dataset &b = model().baslik();
    auto *sayfa = new QWidget;
    auto *l = new QVBoxLayout(sayfa);
    l->addWidget(formKimligi(QStringLiteral("KATMA DEĞER VERGİSİ BEYANNAMESİ"),
                             QStringLiteral("(Gerçek Usulde Vergilendirilen Mükellefler İçin)"),
                             QStringLiteral("1015 A")));
    auto *yan = new QHBoxLayout;
    auto *sol = new QVBoxLayout;
    sol->addWidget(
        vergiDairesiVeDonem(*this, b, Kdv1Rules::kVergiDairesiHedefi, donemTipleri(), ayAdlari()));
    // bilgi_ is kept as a member as well as being placed in the group box.
    bilgi_ = declarations::bilgiKutusu(kurallar_, b);
    auto *bilgiKutusu = new QGroupBox;
    auto *bl = new QVBoxLayout(bilgiKutusu);
    bl->addWidget(bilgi_);
    sol->addWidget(bilgiKutusu);
    sol->addStretch(1);
    // The left column and the taxpayer block get equal stretch, so they share the width evenly.
    yan->addLayout(sol, 1);
    yan->addWidget(mukellefBilgileri(b), 1);
    l->addLayout(yan);
    l->addStretch(1);
    return sayfa;
}

// With iceAktarma, the grid also receives the XML and accounting sections that the rules assign to
// this dataset. Every call in this file passes true.
DetayGrid *TFrmKDV1::detay(const QString &baslik, store::Dataset &ds, bool iceAktarma) {
    return iceAktarma ? detayGrid(baslik, ds, kurallar_.xmlBolumu(ds), kurallar_.muhasebeBolumu(ds))
                      : detayGrid(baslik, ds);
}

// Every amount block on the form passes the same four header field names, together with the fields
// and labels of its rows.
QWidget *TFrmKDV1::tutarlar(const QList<QPair<QString, QString>> &satirlar, int kolon) {
    return tutarSatirlari(model().baslik(), satirlar,
                          {QStringLiteral("ILAVEEDILECEKKDV"), QStringLiteral("SONUC_OLMAYANBEDEL"),
                           QStringLiteral("SONUC_KUMULATIF"), QStringLiteral("SONUC_KREDIKARTI")},
                          kolon);
}

QWidget *TFrmKDV1::matrah() {
    shell::BeyannameVeriKumeleri &d = kurallar_.ds();
    auto *sayfa = new QWidget;
    auto *l = new QVBoxLayout(sayfa);

    // Vergi is read-only and totalled with Matrah. The counter shows the tax total.
    DetayGrid *t =
        detay(QStringLiteral("TEVKİFAT UYGULANMAYAN İŞLEMLER"), d.IBDSKDV1_Tevkiyat, true);
    t->setSutunlar({{QStringLiteral("MATRAH"), QStringLiteral("Matrah")},
                    {QStringLiteral("KDVORAN"), QStringLiteral("KDV Oranı")},
                    {QStringLiteral("VERGI"), QStringLiteral("Vergi")}});
    t->setTutarSutunlari({QStringLiteral("MATRAH"), QStringLiteral("VERGI")});
    // The rate list is open, so a rate that is not in the list may be typed, but only digits are
    // accepted.
    t->setHucreEditoru(QStringLiteral("KDVORAN"),
                       new SecimDelegate(Kdv1Rules::kdvOranlari(), true, true));
    t->setSaltOkunur({QStringLiteral("VERGI")});
    t->setToplamlar({QStringLiteral("MATRAH"), QStringLiteral("VERGI")});
    t->setSayac(QStringLiteral("Vergi Toplamı"));
    l->addWidget(t, 1);

    DetayGrid *k =
        detay(QStringLiteral("KISMİ TEVKİFAT UYGULANAN İŞLEMLER"), d.IBDSKDV1_KismiTevkiyat, true);
    k->setSutunlar({{QStringLiteral("MATRAH"), QStringLiteral("Matrah")},
                    {QStringLiteral("KDVORAN"), QStringLiteral("KDV Oranı")},
                    {QStringLiteral("TEVKIFATORAN"), QStringLiteral("Tevkifat Oranı")},
                    {QStringLiteral("VERGI"), QStringLiteral("Vergi")}});
    k->setTutarSutunlari({QStringLiteral("MATRAH"), QStringLiteral("VERGI")});
    k->setHucreEditoru(QStringLiteral("KDVORAN"),
                       new SecimDelegate(Kdv1Rules::kdvOranlari(), true, true));
    // The withholding-rate list accepts free text without the digits-only limit.
    k->setHucreEditoru(QStringLiteral("TEVKIFATORAN"),
                       new SecimDelegate(Kdv1Rules::tevkifatOranlari(), true, false));
    k->setSaltOkunur({QStringLiteral("VERGI")});
    k->setToplamlar({QStringLiteral("MATRAH"), QStringLiteral("VERGI")});
    k->setSayac(QStringLiteral("Vergi Toplamı"));
    l->addWidget(k, 1);

    DetayGrid *di = detay(QStringLiteral("DİĞER İŞLEMLER"), d.IBDSKDV1_DigerIslem, true);
    di->setSutunlar({{QStringLiteral("ISLEMTURU"), QStringLiteral("İşlem Türü")},
                     {QStringLiteral("MATRAH"), QStringLiteral("Matrah")},
                     {QStringLiteral("VERGI"), QStringLiteral("Vergi")}});
    // A closed list: only the operation-type texts can be chosen.
    di->setHucreEditoru(QStringLiteral("ISLEMTURU"),
                        new SecimDelegate(metinler(Kdv1Rules::islemTurleri()), false, false));
    di->setTutarSutunlari({QStringLiteral("MATRAH"), QStringLiteral("VERGI")});
    di->setToplamlar({QStringLiteral("MATRAH"), QStringLiteral("VERGI")});
    di->setSayac(QStringLiteral("Vergi Toplamı"));
    // The width is set on the grid column found by the dataset's field index, so this relies on
    // grid columns following the dataset's field order.
    di->grid()->setColumnWidth(d.IBDSKDV1_DigerIslem.fieldIndex(QStringLiteral("ISLEMTURU")), 460);
    l->addWidget(di, 1);

    // These rows are laid out with 2 as the column argument. The other amount blocks on this form
    // leave it out.
    l->addWidget(tutarlar(
        {{QStringLiteral("TOPLAMMATRAH"), QStringLiteral("Toplam Matrah :")},
         {QStringLiteral("ILAVEEDILECEKKDV"), QStringLiteral("İlave Edilecek KDV :")},
         {QStringLiteral("HESAPLANANKDV"), QStringLiteral("Hesaplanan Katma Değer Vergisi :")},
         {QStringLiteral("TOPLAMKDV"), QStringLiteral("Toplam Katma Değer Vergisi :")}},
        2));
    return sayfa;
}

QWidget *TFrmKDV1::indirimler() {
    shell::BeyannameVeriKumeleri &d = kurallar_.ds();
    auto *sayfa = new QWidget;
    auto *l = new QVBoxLayout(sayfa);

    // Both deduction grids can import data. When the user leaves this tab, the total deduction
    // must match the distribution by rates below it.
    DetayGrid *i = detay(QStringLiteral("İNDİRİMLER"), d.IBDSKDV1_Indirimler, true);
    i->setSutunlar({{QStringLiteral("INDIRIMTURU"), QStringLiteral("İndirim Türü")},
                    {QStringLiteral("VERGI"), QStringLiteral("Vergi")}});
    i->setHucreEditoru(QStringLiteral("INDIRIMTURU"),
                       new SecimDelegate(metinler(Kdv1Rules::indirimTurleri()), false, false));
    i->setTutarSutunlari({QStringLiteral("VERGI")});
    i->setToplamlar({QStringLiteral("VERGI")});
    i->setSayac(QStringLiteral("İndirimler Toplamı"));
    i->grid()->setColumnWidth(d.IBDSKDV1_Indirimler.fieldIndex(QStringLiteral("INDIRIMTURU")), 640);
    l->addWidget(i, 1);

    store::Dataset &bd = d.IBDSKDV1_IndirimBD;
    DetayGrid *dg = detay(
        QStringLiteral("BU DÖNEME AİT İNDİRİLECEK KDV TUTARININ ORANLARA GÖRE DAĞILIMI"), bd, true);
    dg->setSutunlar({{QStringLiteral("KDVORAN"), QStringLiteral("KDV Oranı")},
                     {QStringLiteral("BEDEL"), QStringLiteral("Alınan Mal ve Hizmete  Ait Bedel")},
                     {QStringLiteral("KDVTUTARI"), QStringLiteral("KDV Tutarı")}});
    dg->setHucreEditoru(QStringLiteral("KDVORAN"),
                        new SecimDelegate(Kdv1Rules::kdvOranlari(), true, true));
    dg->setTutarSutunlari({QStringLiteral("BEDEL"), QStringLiteral("KDVTUTARI")});
    dg->setToplamlar({QStringLiteral("BEDEL"), QStringLiteral("KDVTUTARI")});
    dg->setSayac(QStringLiteral("Toplam"));
    // The amount of goods and services is computed; a double click lets it be typed for as
    // long as the form is open.
    dg->setSaltOkunur({QStringLiteral("BEDEL")});
    // A double click on any cell of the grid unlocks the whole BEDEL column. Nothing locks it
    // again, and the connection ends with dg.
    connect(dg->grid(), &QAbstractItemView::doubleClicked, dg,
            [dg] { dg->setSaltOkunur({QStringLiteral("BEDEL")}, false); });
    l->addWidget(dg, 1);
    return sayfa;
}

QWidget *TFrmKDV1::ihrac() {
    shell::BeyannameVeriKumeleri &d = kurallar_.ds();
    auto *sayfa = new QWidget;
    auto *l = new QVBoxLayout(sayfa);
    DetayGrid *g =
        detay(QStringLiteral("İHRAÇ KAYDIYLA TESLİMLERE AİT BİLDİRİM"), d.IBDSKDV1_Ihrac, true);
    g->setSutunlar({{QStringLiteral("TESLIMBEDEL"), QStringLiteral("Teslim Bedeli")},
                    {QStringLiteral("ORAN"), QStringLiteral("KDV Oranı")},
                    {QStringLiteral("HESAPLANANKDV"), QStringLiteral("Hesaplanan KDV")},
                    {QStringLiteral("YUKLENENKDV"), QStringLiteral("Yüklenilen KDV")}});
    g->setTutarSutunlari({QStringLiteral("TESLIMBEDEL"), QStringLiteral("HESAPLANANKDV"),
                          QStringLiteral("YUKLENENKDV")});
    g->setHucreEditoru(QStringLiteral("ORAN"),
                       new SecimDelegate(Kdv1Rules::kdvOranlari(), true, true));
    // Hesaplanan KDV is read-only, while Yüklenilen KDV is typed in. All three amount columns are
    // totalled.
    g->setSaltOkunur({QStringLiteral("HESAPLANANKDV")});
    g->setToplamlar({QStringLiteral("TESLIMBEDEL"), QStringLiteral("HESAPLANANKDV"),
                     QStringLiteral("YUKLENENKDV")});
    g->setSayac(QStringLiteral("Toplam"));
    l->addWidget(g, 1);
    l->addWidget(tutarlar(
        {{QStringLiteral("IHRAC_TECILEDKDV"), QStringLiteral("Tecil Edilebilir KDV :")},
         {QStringLiteral("IHRAC_TECEDILMEYENKDV"),
          QStringLiteral("İhracatın Gerçekleştiği Dönemde İade Edilecek Tecil Edilmeyen KDV :")},
         {QStringLiteral("IHRAC_VERGIFARKI"),
          QStringLiteral("İndirimli Orana Tabi Malların İhraç Kaydıyla Teslimlerinde\n"
                         "İhracatın Gerçekleştiği Dönemde İade Edilecek Yüklenilen Vergi "
                         "Farkı :")}}));
    return sayfa;
}

// The amount and VAT column names come from the caller because the datasets name them differently.
// The code list gives the drop-down's rows.
DetayGrid *TFrmKDV1::istisnaGridi(const QString &baslik, store::Dataset &ds,
                                  const QString &turBasligi, const QString &tutar,
                                  const QString &kdv, const QString &kdvBasligi,
                                  codelists::CodeList &liste) {
    DetayGrid *g = detay(baslik, ds, true);
    g->setSutunlar({{QStringLiteral("TURU"), turBasligi},
                    {tutar, QStringLiteral("Teslim ve Hizmet Tutarı")},
                    {kdv, kdvBasligi}});
    g->setHucreEditoru(
        QStringLiteral("TURU"),
        new KodListesiDelegate(
            liste, kodSutunlari(), QStringLiteral("kod"), QStringLiteral("aciklama"),
            [this, &ds](const QModelIndex &, const QString &kod, const QString &metin) {
                kurallar_.koduSec(ds, QStringLiteral("KODU"), QStringLiteral("TURU"), kod, metin);
            }));
    g->setTutarSutunlari({tutar, kdv});
    g->setToplamlar({tutar, kdv});
    g->setSayac(QStringLiteral("Toplam"));
    // The wide TURU column leaves room for the description written by koduSec.
    g->grid()->setColumnWidth(ds.fieldIndex(QStringLiteral("TURU")), 560);
    return g;
}

QWidget *TFrmKDV1::istisnalar() {
    shell::BeyannameVeriKumeleri &d = kurallar_.ds();
    auto *sayfa = new QWidget;
    auto *l = new QVBoxLayout(sayfa);
    // Each of the three exemption grids is bound to its own dataset and code list.
    l->addWidget(istisnaGridi(QStringLiteral("KISMİ İSTİSNA KAPSAMINA GİREN İŞLEMLER"),
                              d.IBDSKDV1_KismiIst, QStringLiteral("İstisna Türü"),
                              QStringLiteral("HIZMETTUTARI"), QStringLiteral("YUKLENENKDV"),
                              QStringLiteral("Yüklenilen KDV"), dm_.ClientDataKismiIstisna),
                 1);
    l->addWidget(istisnaGridi(QStringLiteral("TAM İSTİSNA KAPSAMINA GİREN İŞLEMLER"),
                              d.IBDSKDV1_TamIst, QStringLiteral("İşlem Türü"),
                              QStringLiteral("HIZMETTUTARI"), QStringLiteral("YUKLENENKDV"),
                              QStringLiteral("Yüklenilen KDV"), dm_.ClientDataTamIstisna),
                 1);
    // This dataset uses the field names HIZMETTUTAR and IADEKDV, not the HIZMETTUTARI and
    // YUKLENENKDV of the two grids above.
    l->addWidget(istisnaGridi(QStringLiteral("DİĞER İADE HAKKI DOĞURAN İŞLEMLER"),
                              d.IBDSKDV1_DigerIst, QStringLiteral("İşlem Türü"),
                              QStringLiteral("HIZMETTUTAR"), QStringLiteral("IADEKDV"),
                              QStringLiteral("İadeye Konu Olan KDV"), dm_.ClientDataDigerIadeler),
                 1);
    l->addWidget(
        tutarlar({{QStringLiteral("ISTISNA_HIZMETTUTARI"),
                   QStringLiteral("İstisna Kapsamında Giren İşlemlere Ait Toplam Teslim "
                                  "ve Hizmet Tutarı :")},
                  {QStringLiteral("ISTISNA_IADEKDV"), QStringLiteral("İade Edilebilir KDV :")}}));
    return sayfa;
}

// The result amounts and the other figures are shown in two separate group boxes. The final
// stretch keeps them at the top of the tab.
QWidget *TFrmKDV1::sonuclar() {
    auto *sayfa = new QWidget;
    auto *l = new QVBoxLayout(sayfa);
    auto *sonuc = new QGroupBox(QStringLiteral(" SONUÇ HESAPLARI "));
    auto *sl = new QVBoxLayout(sonuc);
    sl->addWidget(tutarlar({{QStringLiteral("SONUC_TECILEDILECEKKDV"),
                             QStringLiteral("Tecil Edilecek Katma Değer Vergisi :")},
                            {QStringLiteral("SONUC_ODENMESIGKDV"),
                             QStringLiteral("Ödenmesi Gereken Katma Değer Vergisi :")},
                            {QStringLiteral("SONUC_IADEEDILMESIKDV"),
                             QStringLiteral("İade Gereken Katma Değer Vergisi :")},
                            {QStringLiteral("SONUC_DEVREDENKDV"),
                             QStringLiteral("Sonraki Dönem Devreden Katma Değer Vergisi :")}}));
    l->addWidget(sonuc);
    auto *diger = new QGroupBox(QStringLiteral(" DİĞER BİLGİLER "));
    auto *dl = new QVBoxLayout(diger);
    dl->addWidget(tutarlar(
        {{QStringLiteral("SONUC_OLMAYANBEDEL"),
          QStringLiteral("Özel Matrah Şekline Tabi İşlemlerde Matraha Dahil Olmayan Bedel :")},
         {QStringLiteral("SONUC_AYLIK"),
          QStringLiteral("Teslim ve Hizmetlerin Karşılığını Teşkil Eden Bedel (Aylık) :")},
         {QStringLiteral("SONUC_KUMULATIF"),
          QStringLiteral("Teslim ve Hizmetlerin Karşılığını Teşkil Eden Bedel (Kümülatif) :")},
         {QStringLiteral("SONUC_KREDIKARTI"),
          QStringLiteral("Kredi Kartı İleTahsil Edilen Teslim ve Hizmetlerin KDV Dahil "
                         "Karşılığını Teşkil Eden Bedel :")}}));
    l->addWidget(diger);
    l->addStretch(1);
    return sayfa;
}

// Builds the page from the header dataset, the declarant capacities and the declarant and preparer
// targets.
QWidget *TFrmKDV1::duzenlemeBilgileri() {
    return declarations::duzenlemeBilgileri(*this, model().baslik(), Kdv1Rules::beyanSifatlari(),
                                            Kdv1Rules::kBeyanedenHedefi,
                                            Kdv1Rules::kHazirlayanHedefi);
}

}  // namespace declarations
