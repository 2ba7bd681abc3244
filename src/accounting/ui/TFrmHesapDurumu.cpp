/*
 * Shows one account of a shared chart as a fixed table: opening, the twelve months, closing and
 * total. Each row has its debit, its credit and one net balance. hesapDurumuSatirlari turns an
 * account into those rows, and goster writes them together with the account's masked code and
 * name. onceki and sonraki move the index within the chart and redraw. The dialog holds the chart
 * through a shared pointer, so the chart outlives any caller that drops it while the window is
 * open.
 */
#include "accounting/ui/TFrmHesapDurumu.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "accounting/HesapTablosu.h"
#include "accounting/MuhasebeVerisi.h"
#include "declarations/common/BeyannameTuru.h"
#include "store/DatasetModel.h"

namespace accounting::ui {

// Index 0 of borc and alacak is the opening, 1 to 12 are the months and 13 is the closing. The
// total row takes toplamBorc and toplamAlacak rather than summing here. Each row nets only its own
// pair: debit 500 and credit 200 give borcBakiyesi 300 and alacakBakiyesi 0, and equal figures
// leave both at 0.
QVector<HesapDurumuSatiri> hesapDurumuSatirlari(const Hesap &h) {
    QVector<HesapDurumuSatiri> v;
    const auto ekle = [&v](const QString &baslik, double b, double a) {
        HesapDurumuSatiri s{baslik, b, a, 0, 0};
        if (b > a) s.borcBakiyesi = b - a;
        if (a > b) s.alacakBakiyesi = a - b;
        v.append(s);
    };
    ekle(QStringLiteral("Açılış"), h.borc[0], h.alacak[0]);
    for (int m = 1; m <= 12; ++m)
        ekle(declarations::ayAdi(m), h.borc[m], h.alacak[m]);
    ekle(QStringLiteral("Kapanış"), h.borc[13], h.alacak[13]);
    ekle(QStringLiteral("Toplam"), h.toplamBorc, h.toplamAlacak);
    return v;
}

TFrmHesapDurumu::TFrmHesapDurumu(const MuhasebeVerisi &veri,
                                 std::shared_ptr<const HesapTablosu> plan, int indeks,
                                 QWidget *parent)
    : QDialog(parent), veri_(veri), plan_(std::move(plan)), indeks_(indeks) {
    setWindowTitle(QStringLiteral("Hesap Durumu"));
    auto *l = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    no_ = new QLineEdit;
    ad_ = new QLineEdit;
    for (QLineEdit *e : {no_, ad_}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    f->addRow(QStringLiteral("Hesap No :"), no_);
    f->addRow(QStringLiteral("Hesap Adı :"), ad_);
    l->addLayout(f);
    // The 15 rows match the 15 rows hesapDurumuSatirlari returns: opening, twelve months, closing
    // and total.
    tablo_ = new QTableWidget(15, 4);
    tablo_->setObjectName(QStringLiteral("HesapDurumu"));
    tablo_->setHorizontalHeaderLabels({QStringLiteral("Borç"), QStringLiteral("Alacak"),
                                       QStringLiteral("Borç Bakiyesi"),
                                       QStringLiteral("Alacak Bakiyesi")});
    tablo_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tablo_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    tablo_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    l->addWidget(tablo_, 1);
    auto *d = new QHBoxLayout;
    auto *onceki = new QPushButton(QStringLiteral("Önceki Hesap"));
    auto *sonraki = new QPushButton(QStringLiteral("Sonraki Hesap"));
    auto *cikis = new QPushButton(QStringLiteral("Çıkış"));
    for (QPushButton *b : {onceki, sonraki, cikis}) {
        b->setAutoDefault(false);
        d->addWidget(b);
    }
    // The stretch inserted at position 2 pushes Çıkış to the right, apart from the two navigation
    // buttons.
    d->insertStretch(2);
    l->addLayout(d);
    connect(onceki, &QPushButton::clicked, this, &TFrmHesapDurumu::onceki);
    connect(sonraki, &QPushButton::clicked, this, &TFrmHesapDurumu::sonraki);
    connect(cikis, &QPushButton::clicked, this, &QDialog::reject);
    goster();
    resize(640, 560);
}

// Stops at the first account; nothing is redrawn when already there.
void TFrmHesapDurumu::onceki() {
    if (indeks_ > 0) {
        --indeks_;
        goster();
    }
}

// Stops at the last account of the chart; without a chart the index never moves.
void TFrmHesapDurumu::sonraki() {
    if (plan_ && indeks_ + 1 < plan_->sayi()) {
        ++indeks_;
        goster();
    }
}

// With no chart, or an index outside it, the fields and table are left as they are, so a bad
// starting index shows empty cells. Otherwise every cell and row header is replaced with a new
// item, which the table takes over.
void TFrmHesapDurumu::goster() {
    if (!plan_ || indeks_ < 0 || indeks_ >= plan_->sayi()) return;
    const Hesap &h = plan_->hesaplar().at(indeks_);
    no_->setText(veri_.hesapKodu(h.no));
    ad_->setText(h.ad);
    const QVector<HesapDurumuSatiri> satirlar = hesapDurumuSatirlari(h);
    // Amounts are shown with two decimals through the dataset model's number formatter.
    const auto tutar = [](double v) { return store::DatasetModel::formatNumber(v, 2); };
    for (int r = 0; r < satirlar.size(); ++r) {
        const HesapDurumuSatiri &s = satirlar[r];
        tablo_->setVerticalHeaderItem(r, new QTableWidgetItem(s.baslik));
        const QString hucre[] = {tutar(s.borc), tutar(s.alacak), tutar(s.borcBakiyesi),
                                 tutar(s.alacakBakiyesi)};
        for (int c = 0; c < 4; ++c) {
            auto *it = new QTableWidgetItem(hucre[c]);
            it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            tablo_->setItem(r, c, it);
        }
    }
}

}  // namespace accounting::ui
