/*
 * The KDV2 entry form. The constructor registers the XML and accounting-program import commands,
 * builds the four tabs in caption order, and then adds entry navigation, the approval lock and
 * window sizing. The sellers grid reaches the taxpayer search in two ways: F3 in its name columns,
 * caught by eventFilter, and the search button of the name cell editors. Both go through
 * widgets::runCommand into saticiAra, which does nothing while the form is locked or the seller
 * dataset is inactive. Totals and checks are left to Kdv2Rules.
 */
#include "declarations/ui/TFrmKDV2.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "base/Prompter.h"
#include "data/TDMBS.h"
#include "declarations/common/Beyanname.h"
#include "declarations/kdv2/Kdv2Rules.h"
#include "declarations/ui/BaslikAlanlari.h"
#include "declarations/ui/BeyannameOrtami.h"
#include "declarations/ui/DetayGrid.h"
#include "declarations/ui/HucreEditorleri.h"
#include "store/Dataset.h"
#include "store/DatasetModel.h"
#include "widgets/DbControls.h"
#include "widgets/DbGrid.h"

namespace declarations {

namespace {

// Column names used by both the full and the partial withholding grids.
const QString MATRAH = QStringLiteral("MATRAH");
const QString VERGI = QStringLiteral("VERGI");

}  // namespace

TFrmKDV2::TFrmKDV2(Kdv2Rules &kurallar, shell::TDMBS &dm, const BeyannameOrtami &ortam,
                   QWidget *parent)
    : BeyannameFormu(kurallar.beyanname(), ortam, parent), kurallar_(kurallar), dm_(dm) {
    setObjectName(QStringLiteral("TFrmKDV2"));
    veriAlKomutu(QStringLiteral("XML'den Al"), [this] {
        this->ortam().komutlar.xmldenAl(model().tur(), 11, *this->ortam().prompter);
    });
    veriAlKomutu(QStringLiteral("Muhasebe Programından Al"), [this] {
        this->ortam().komutlar.muhasebedenAl(model().tur(), *this->ortam().prompter);
    });

    sekmeEkle(genelBilgiler(), QStringLiteral("Genel Bilgiler"));
    sekmeEkle(mukellefler(), QStringLiteral("Kesinti Yapılan Mükellefler"));
    sekmeEkle(vergiBildirimi(), QStringLiteral("Vergi Bildirimi"));
    sekmeEkle(duzenlemeBilgileri(), QStringLiteral("Düzenleme Bilgileri"));

    widgets::installEntryNavigation(this);
    // The approval lock is applied only after all four tabs and their controls have been created.
    onayKilidiniUygula();
    ekranaSigdir(QSize(1290, 690));
}

int TFrmKDV2::sekme(const QString &baslik) const {
    // The search is linear over tab captions: the first exact match wins, and -1 means no tab has
    // that caption.
    for (int i = 0; i < sekmeler()->count(); ++i)
        if (sekmeler()->tabText(i) == baslik) return i;
    return -1;
}

widgets::DbEdit *TFrmKDV2::alan(const QString &sutun) const {
    // The search is by object name, so it only finds header edits named after their column. It
    // returns nullptr when none is.
    return findChild<widgets::DbEdit *>(sutun);
}

void TFrmKDV2::saticiAra() {
    // Without a search in the environment, or while the form is locked, the call returns without
    // effect.
    if (!ortam().mukellefAra || kilitli()) return;
    store::Dataset &s = kurallar_.ds().IBDSKDV2_Mukellef;
    if (!s.isActive()) return;
    ortam().mukellefAra(Kdv2Rules::kSaticiHedefi, s, this);
    // After the search, focus goes back to the sellers grid when it exists.
    if (saticilar_) saticilar_->grid()->setFocus();
}

bool TFrmKDV2::eventFilter(QObject *nesne, QEvent *olay) {
    // F3 in the sellers' name columns opens the taxpayer search.
    if (saticilar_ && nesne == saticilar_->grid() &&
        (olay->type() == QEvent::ShortcutOverride || olay->type() == QEvent::KeyPress)) {
        auto *k = static_cast<QKeyEvent *>(olay);
        const int sutun = saticilar_->grid()->currentIndex().column();
        const store::Dataset &s = kurallar_.ds().IBDSKDV2_Mukellef;
        const bool adSutunu = sutun == s.fieldIndex(QStringLiteral("SOYADI")) ||
                              sutun == s.fieldIndex(QStringLiteral("ADI"));
        if (k->key() == Qt::Key_F3 && k->modifiers() == Qt::NoModifier && adSutunu) {
            // Accepting the ShortcutOverride keeps any F3 shortcut elsewhere in the window from
            // taking the key. The KeyPress that follows then runs the search. Only plain F3 in the
            // SOYADI or ADI column is consumed here.
            if (olay->type() == QEvent::ShortcutOverride) {
                olay->accept();
            } else {
                widgets::runCommand([this] { saticiAra(); });
            }
            return true;
        }
    }
    return BeyannameFormu::eventFilter(nesne, olay);
}

// ---------------------------------------------------------------------------------------------
// Tabs

QWidget *TFrmKDV2::genelBilgiler() {
    store::Dataset &b = model().baslik();
    auto *sayfa = new QWidget;
    auto *l = new QVBoxLayout(sayfa);
    l->addWidget(formKimligi(QStringLiteral("KATMA DEĞER VERGİSİ BEYANNAMESİ"),
                             QStringLiteral("(Vergi Sorumluları İçin)"), QStringLiteral("1015 B")));
    auto *yan = new QHBoxLayout;
    auto *sol = new QVBoxLayout;
    sol->addWidget(
        vergiDairesiVeDonem(*this, b, Kdv2Rules::kVergiDairesiHedefi, donemTipleri(), ayAdlari()));
    // The namespace qualification is needed because the member bilgiKutusu() hides the free
    // function of the same name.
    bilgi_ = declarations::bilgiKutusu(kurallar_, b);
    auto *kutu = new QGroupBox;
    auto *bl = new QVBoxLayout(kutu);
    bl->addWidget(bilgi_);
    sol->addWidget(kutu);
    sol->addStretch(1);
    yan->addLayout(sol, 1);
    yan->addWidget(mukellefBilgileri(b), 1);
    l->addLayout(yan);
    l->addStretch(1);
    return sayfa;
}

QWidget *TFrmKDV2::mukellefler() {
    store::Dataset &ds = kurallar_.ds().IBDSKDV2_Mukellef;
    auto *sayfa = new QWidget;
    auto *l = new QVBoxLayout(sayfa);
    // The grid is kept in saticilar_ so eventFilter and saticiAra can reach it later.
    saticilar_ =
        detayGrid(QStringLiteral("KATMA DEĞER VERGİSİ KESİNTİSİ YAPILAN MÜKELLEFLERE AİT BİLDİRİM"),
                  ds, kurallar_.xmlBolumu(ds), kurallar_.muhasebeBolumu(ds));
    DetayGrid *g = saticilar_;
    g->setSutunlar({{QStringLiteral("SOYADI"), QStringLiteral("Soyadı (Ünvanı)")},
                    {QStringLiteral("ADI"), QStringLiteral("Adı (Ünvanın Devamı)")},
                    {QStringLiteral("ADRESI"), QStringLiteral("Adresi")},
                    {QStringLiteral("TCKIMLIK"), QStringLiteral("T.C. Kimlik Numarası")},
                    {QStringLiteral("VERGIKIMLIK"), QStringLiteral("Vergi Kimlik Numarası")},
                    {QStringLiteral("VRGTABIMATRAH"), QStringLiteral("Vergiye Tabi Matrah")},
                    {QStringLiteral("TUTAR"), QStringLiteral("Vergi Tevkifatına Esas Tutar")}});
    for (const QString &a : {QStringLiteral("SOYADI"), QStringLiteral("ADI")})
        g->setHucreEditoru(a,
                           new AramaliMetinDelegate(ds.fieldSize(a), [this](const QModelIndex &) {
                               widgets::runCommand([this] { saticiAra(); });
                           }));
    g->setRakamSutunlari({QStringLiteral("TCKIMLIK"), QStringLiteral("VERGIKIMLIK")});
    g->setTutarSutunlari({QStringLiteral("VRGTABIMATRAH"), QStringLiteral("TUTAR")});
    g->setToplamlar({QStringLiteral("VRGTABIMATRAH"), QStringLiteral("TUTAR")});
    g->setAltBaslik(QStringLiteral("VERGIKIMLIK"), QStringLiteral("Toplam :"));
    g->setSayac(QStringLiteral("Toplam %1 Adet Kayıt"));
    widgets::DbGrid *grid = g->grid();
    for (const auto &[alan, genislik] :
         {std::pair{"SOYADI", 180}, std::pair{"ADI", 150}, std::pair{"ADRESI", 190},
          std::pair{"TCKIMLIK", 135}, std::pair{"VERGIKIMLIK", 135}})
        grid->setColumnWidth(ds.fieldIndex(QString::fromLatin1(alan)), genislik);
    // Without this filter, F3 on the grid would never reach TFrmKDV2::eventFilter.
    grid->installEventFilter(this);
    l->addWidget(g, 1);
    return sayfa;
}

QWidget *TFrmKDV2::vergiBildirimi() {
    shell::BeyannameVeriKumeleri &d = kurallar_.ds();
    auto *sayfa = new QWidget;
    auto *l = new QVBoxLayout(sayfa);

    store::Dataset &tam = d.IBDSKDV2_Tevkiyat;
    DetayGrid *t = detayGrid(QStringLiteral("TAM TEVKİFAT UYGULANAN İŞLEMLERE AİT BİLDİRİM"), tam,
                             kurallar_.xmlBolumu(tam), kurallar_.muhasebeBolumu(tam));
    t->setSutunlar({{MATRAH, QStringLiteral("Matrah")},
                    {QStringLiteral("ORAN"), QStringLiteral("KDV Oranı")},
                    {VERGI, QStringLiteral("Vergi")}});
    t->setTutarSutunlari({MATRAH, VERGI});
    t->setHucreEditoru(QStringLiteral("ORAN"),
                       new SecimDelegate(Kdv2Rules::kdvOranlari(), true, true));
    // VERGI is read-only and is the only column totalled. The user types MATRAH and picks ORAN
    // from Kdv2Rules::kdvOranlari.
    t->setSaltOkunur({VERGI});
    t->setToplamlar({VERGI});
    t->setSayac(QStringLiteral("Vergi Toplamı"));
    l->addWidget(t, 1);

    store::Dataset &kismi = d.IBDSKDV2_KismiTevkiyat;
    DetayGrid *k = detayGrid(QStringLiteral("KISMİ TEVKİFAT UYGULANAN İŞLEMLERE AİT BİLDİRİM"),
                             kismi, kurallar_.xmlBolumu(kismi), kurallar_.muhasebeBolumu(kismi));
    k->setSutunlar({{MATRAH, QStringLiteral("Matrah")},
                    {QStringLiteral("KDVORAN"), QStringLiteral("KDV Oranı")},
                    {QStringLiteral("TEVKIYATORAN"), QStringLiteral("Tevkifat Oranı")},
                    {VERGI, QStringLiteral("Vergi")}});
    k->setTutarSutunlari({MATRAH, VERGI});
    k->setHucreEditoru(QStringLiteral("KDVORAN"),
                       new SecimDelegate(Kdv2Rules::kdvOranlari(), true, true));
    k->setHucreEditoru(QStringLiteral("TEVKIYATORAN"),
                       new SecimDelegate(Kdv2Rules::tevkifatOranlari(), true, false));
    // As in the full grid, VERGI cannot be typed. The user enters MATRAH and picks both rates from
    // the rules' lists.
    k->setSaltOkunur({VERGI});
    k->setToplamlar({VERGI});
    k->setSayac(QStringLiteral("Vergi Toplamı"));
    l->addWidget(k, 1);

    auto *toplamlar = new QGroupBox;
    auto *tl = new QVBoxLayout(toplamlar);
    // The four header totals sit under both grids and are bound to the header dataset, not to the
    // grid rows.
    tl->addWidget(tutarSatirlari(
        model().baslik(),
        {{QStringLiteral("KDVMATRAHI"), QStringLiteral("Katma Değer Vergisi Matrah :")},
         {QStringLiteral("TEVKIFKDV"), QStringLiteral("Tevkif Katma Değer Vergisi :")},
         {QStringLiteral("ILAVEKDV"), QStringLiteral("İlave Edilecek KDV :")},
         {QStringLiteral("ODENMESIKDV"), QStringLiteral("Ödenmesi Gereken Katma Değer Vergisi :")}},
        {QStringLiteral("ILAVEKDV")}, 2));
    l->addWidget(toplamlar);
    return sayfa;
}

QWidget *TFrmKDV2::duzenlemeBilgileri() {
    // The namespace qualification is needed because this member hides the shared builder of the
    // same name. KDV2 passes its own declarant capacities and search targets.
    return declarations::duzenlemeBilgileri(*this, model().baslik(), Kdv2Rules::beyanSifatlari(),
                                            Kdv2Rules::kBeyanedenHedefi,
                                            Kdv2Rules::kHazirlayanHedefi);
}

}  // namespace declarations
