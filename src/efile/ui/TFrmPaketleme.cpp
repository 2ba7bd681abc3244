/*
 * Builds the "Beyanname Paketleme" dialog: two grids, one over the kind's header list and one over
 * the package list, arrow buttons between them, the package name, a progress bar and the action
 * row. Moves between the lists go through PaketListesi, which works on the package dataset.
 * "Paketle" hands the name and the list's rows to a PaketOlusturucu over a fresh XmlYazici, and
 * its progress is fed back to the bar. Every way of closing passes through done, which empties the
 * package list.
 */
#include "efile/ui/TFrmPaketleme.h"

#include <QDesktopServices>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "base/Prompter.h"
#include "efile/PaketListesi.h"
#include "efile/PaketOlusturucu.h"
#include "store/Dataset.h"
#include "store/FbError.h"
#include "widgets/DbGrid.h"
#include "widgets/DbWidgets.h"
#include "widgets/KartPenceresi.h"

namespace efile {

namespace {

// Column name and caption pairs, shared by both grids so the two lists show the same columns in
// the same order.
const QList<QPair<QString, QString>> kSutunlar = {
    {QStringLiteral("BEYANNAMETURU"), QStringLiteral("Beyanname Türü")},
    {QStringLiteral("TIP"), QStringLiteral("Dönem Tipi")},
    {QStringLiteral("YIL"), QStringLiteral("Yıl")},
    {QStringLiteral("AY"), QStringLiteral("Ay")}};

QLabel *baslikCubugu(const QString &metin) {
    auto *l = new QLabel(metin);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumHeight(24);
    return l;
}

widgets::DbGrid *liste(store::Dataset &ds, const QString &ad, QLabel *altBilgi) {
    auto *g = new widgets::DbGrid(&ds);
    g->setObjectName(ad);
    g->setColumns(kSutunlar);
    g->setFooter(altBilgi, QStringLiteral("Toplam %1 Adet"));
    g->horizontalHeader()->setStretchLastSection(true);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    return g;
}

QToolButton *okDugmesi(const QString &metin, const QString &ipucu, const QString &ad) {
    auto *b = new QToolButton;
    b->setText(metin);
    b->setToolTip(ipucu);
    b->setObjectName(ad);
    b->setMinimumSize(44, 32);
    return b;
}

}  // namespace

// k_ is declared before liste_, so it is moved in first and liste_ is built on the member's
// k_.paket rather than on the moved-from argument; reordering those members would break this.
TFrmPaketleme::TFrmPaketleme(Kaynaklar kaynaklar, QWidget *parent)
    : QDialog(parent),
      k_(std::move(kaynaklar)),
      liste_(std::make_unique<PaketListesi>(k_.paket, k_.prompter)) {
    setWindowTitle(QStringLiteral("Beyanname Paketleme"));
    auto *ana = new QVBoxLayout(this);

    auto *izgara = new QGridLayout;
    izgara->addWidget(baslikCubugu(QStringLiteral("Paketlenmeyi Bekleyen Beyannameler")), 0, 0);
    izgara->addWidget(baslikCubugu(QStringLiteral("Paketlenmek İçin Seçilen Beyannameler")), 0, 2);
    auto *solAlt = new QLabel, *sagAlt = new QLabel;
    // Each grid gets its own footer label, placed in row 2 under it.
    sol_ = liste(k_.basliklar, QStringLiteral("BekleyenBeyannameler"), solAlt);
    sag_ = liste(k_.paket, QStringLiteral("SecilenBeyannameler"), sagAlt);
    izgara->addWidget(sol_, 1, 0);
    izgara->addWidget(sag_, 1, 2);
    izgara->addWidget(solAlt, 2, 0);
    izgara->addWidget(sagAlt, 2, 2);

    auto *dugmeler = new QVBoxLayout;
    dugmeler->addStretch();
    auto *ekle = okDugmesi(QStringLiteral(">"), QStringLiteral("Ekle"), QStringLiteral("Ekle"));
    auto *tumunuEkle = okDugmesi(QStringLiteral(">>"), QStringLiteral("Tümünü Ekle"),
                                 QStringLiteral("TumunuEkle"));
    auto *sil = okDugmesi(QStringLiteral("<"), QStringLiteral("Sil"), QStringLiteral("Sil"));
    auto *tumunuSil =
        okDugmesi(QStringLiteral("<<"), QStringLiteral("Tümünü Sil"), QStringLiteral("TumunuSil"));
    for (QToolButton *b : {ekle, tumunuEkle, sil, tumunuSil})
        dugmeler->addWidget(b);
    dugmeler->addStretch();
    izgara->addLayout(dugmeler, 1, 1);
    // Only the two list columns take extra width, and they share it evenly, so the button column
    // keeps its natural width.
    izgara->setColumnStretch(0, 1);
    izgara->setColumnStretch(2, 1);
    ana->addLayout(izgara, 1);

    auto *adSatiri = new QHBoxLayout;
    adSatiri->addWidget(new QLabel(QStringLiteral("Dosya Adı :")));
    ad_ = new QLineEdit(QStringLiteral("Paket Adı"));
    ad_->setObjectName(QStringLiteral("PaketAdi"));
    adSatiri->addWidget(ad_, 1);
    ana->addLayout(adSatiri);
    ilerleme_ = new QProgressBar;
    ilerleme_->setObjectName(QStringLiteral("Ilerleme"));
    ilerleme_->setValue(0);
    ana->addWidget(ilerleme_);

    auto *alt = new QHBoxLayout;
    paketle_ = new QPushButton(QStringLiteral("Paketle"));
    klasor_ = new QPushButton(QStringLiteral("Paketleme Klasörünü Göster"));
    cikis_ = new QPushButton(QStringLiteral("Çıkış"));
    internet_ = new QPushButton(QStringLiteral("İnternet Vergi Dairesi"));
    paketle_->setObjectName(QStringLiteral("Paketle"));
    klasor_->setObjectName(QStringLiteral("KlasoruGoster"));
    cikis_->setObjectName(QStringLiteral("Cikis"));
    internet_->setObjectName(QStringLiteral("InternetVergiDairesi"));
    // No push button becomes the dialog's default, so Enter in the name field clicks none of them;
    // the entry navigation installed below decides where Enter goes.
    for (QPushButton *b : {paketle_, klasor_, cikis_, internet_})
        b->setAutoDefault(false);
    alt->addWidget(paketle_);
    alt->addWidget(klasor_);
    alt->addStretch();
    alt->addWidget(internet_);
    alt->addWidget(cikis_);
    ana->addLayout(alt);
    // The button is usable only when a handler was supplied, and the click lambda checks for it
    // again before running it.
    internet_->setEnabled(static_cast<bool>(k_.internetVergiDairesi));

    connect(ekle, &QToolButton::clicked, this, &TFrmPaketleme::ekle);
    connect(tumunuEkle, &QToolButton::clicked, this, &TFrmPaketleme::tumunuEkle);
    connect(sil, &QToolButton::clicked, this, &TFrmPaketleme::sil);
    connect(tumunuSil, &QToolButton::clicked, this, &TFrmPaketleme::tumunuSil);
    // Choosing a row in either grid moves it to the other side, the same as the > and < buttons
    // do.
    connect(sol_, &widgets::DbGrid::chosen, this, &TFrmPaketleme::ekle);
    connect(sag_, &widgets::DbGrid::chosen, this, &TFrmPaketleme::sil);
    connect(paketle_, &QPushButton::clicked, this, &TFrmPaketleme::paketle);
    connect(klasor_, &QPushButton::clicked, this, &TFrmPaketleme::klasoruGoster);
    connect(cikis_, &QPushButton::clicked, this, &TFrmPaketleme::reject);
    connect(internet_, &QPushButton::clicked, this, [this] {
        if (k_.internetVergiDairesi) widgets::runCommand(k_.internetVergiDairesi);
    });

    // Enter in the package name moves on to "Paketle", as in every entry window.
    widgets::installEntryNavigation(this);
    resize(900, 560);
    sol_->setFocus();
}

TFrmPaketleme::~TFrmPaketleme() = default;

TFrmKDV2Paketle::TFrmKDV2Paketle(Kaynaklar kaynaklar, QWidget *parent)
    : TFrmPaketleme(std::move(kaynaklar), parent) {
    setObjectName(QStringLiteral("TFrmKDV2Paketle"));
}

void TFrmPaketleme::ekle() {
    widgets::runCommand([this] { liste_->ekle(k_.basliklar); });
}

void TFrmPaketleme::tumunuEkle() {
    widgets::runCommand([this] { liste_->tumunuEkle(k_.basliklar); });
}

void TFrmPaketleme::sil() {
    liste_->sil();
}

void TFrmPaketleme::tumunuSil() {
    widgets::runCommand([this] { liste_->tumunuSil(); });
}

void TFrmPaketleme::paketle() {
    // paketle is public and may be called while the button is disabled; this check keeps a window
    // to at most one successful build.
    if (!paketle_->isEnabled()) return;
    widgets::runCommand([this] {
        XmlYazici yazici(k_.db, k_.vergiDaireleri);
        PaketOlusturucu olusturucu(yazici, k_.paketKlasoru);
        ilerleme_->setValue(0);
        try {
            // Each progress call may change the maximum, so the range is set before the value.
            // repaint draws the bar at once because the build runs synchronously, and the event
            // loop does not paint in between.
            olusturucu.olustur(ad_->text(), liste_->satirlar(), [this](int deger, int azami) {
                ilerleme_->setRange(0, azami);
                ilerleme_->setValue(deger);
                ilerleme_->repaint();
            });
        } catch (const XmlHatasi &e) {
            ilerleme_->setValue(0);
            k_.prompter.error(e.mesaj(), shell::Prompter::defaultCaption());
            return;
        }
        k_.prompter.information(PaketOlusturucu::basariMesaji());
        paketle_->setEnabled(false);
    });
}

void TFrmPaketleme::klasoruGoster() {
    // mkpath also succeeds when the folder already exists, so the folder can be opened even before
    // the first package is built.
    QDir().mkpath(k_.paketKlasoru);
    QDesktopServices::openUrl(QUrl::fromLocalFile(k_.paketKlasoru));
}

// Reached by accept, reject, "Çıkış" and Escape alike. A database error while emptying the list is
// shown, but the window still closes.
void TFrmPaketleme::done(int r) {
    // The package list is a scratch list of this window.
    try {
        liste_->tumunuSil();
    } catch (const store::FbError &e) {
        k_.prompter.error(e.userText());
    }
    QDialog::done(r);
}

}  // namespace efile
