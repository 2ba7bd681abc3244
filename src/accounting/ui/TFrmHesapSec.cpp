/*
 * Builds the account picker. The whole chart becomes a two-column tree in which each account hangs
 * under the account its rootNo names. Each code cell stores the account's position in the chart,
 * so a tree row maps back to its Hesap: gecerli reads that position from the current row, sec
 * keeps the result and accepts, and git finds a raw number's row by searching for its position.
 * The chart is held through a shared pointer, and F6 opens the status window over that same chart
 * at the current account.
 */
#include "accounting/ui/TFrmHesapSec.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

#include "accounting/HesapTablosu.h"
#include "accounting/MuhasebeVerisi.h"
#include "accounting/ui/TFrmHesapDurumu.h"

namespace accounting::ui {

namespace {

// Item role holding a row's position in the chart; only the code cell carries it.
constexpr int kIndeksRolu = Qt::UserRole + 1;

}  // namespace

TFrmHesapSec::TFrmHesapSec(const MuhasebeVerisi &veri, std::shared_ptr<const HesapTablosu> plan,
                           QWidget *parent)
    : QDialog(parent), veri_(veri), plan_(std::move(plan)) {
    setWindowTitle(QStringLiteral("Lütfen Hesap Kodu Seçiniz...!"));
    auto *l = new QVBoxLayout(this);
    agac_ = new QTreeView;
    agac_->setObjectName(QStringLiteral("HesapAgaci"));
    model_ = new QStandardItemModel(0, 2, this);
    model_->setHorizontalHeaderLabels({QStringLiteral("Hesap No"), QStringLiteral("Hesap Adı")});
    agac_->setModel(model_);
    agac_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    agac_->setSelectionBehavior(QAbstractItemView::SelectRows);
    agac_->setUniformRowHeights(true);
    agac_->header()->setStretchLastSection(true);
    l->addWidget(agac_, 1);
    connect(agac_, &QTreeView::doubleClicked, this, [this] { sec(); });

    auto *dugmeler = new QHBoxLayout;
    auto *durum = new QPushButton(QStringLiteral("Hesap Durumu (F6)"));
    auto *tamam = new QPushButton(QStringLiteral("Tamam"));
    for (QPushButton *b : {durum, tamam})
        b->setAutoDefault(false);
    dugmeler->addWidget(durum);
    dugmeler->addStretch();
    dugmeler->addWidget(tamam);
    l->addLayout(dugmeler);
    connect(durum, &QPushButton::clicked, this, [this] { hesapDurumu(); });
    connect(tamam, &QPushButton::clicked, this, [this] { sec(); });

    doldur();
    agac_->setColumnWidth(0, 180);
    resize(620, 640);
}

// All item rows are made first and linked to parents afterwards, because a child may come before
// its parent in chart order.
void TFrmHesapSec::doldur() {
    if (!plan_) return;
    const QVector<Hesap> &h = plan_->hesaplar();
    const int n = static_cast<int>(h.size());
    QVector<QList<QStandardItem *>> satirlar(n);
    const QColor kirmizi(255, 32, 32), mavi(85, 170, 255);
    for (int i = 0; i < n; ++i) {
        auto *kod = new QStandardItem(hesapKodu(h[i]));
        auto *ad = new QStandardItem(h[i].ad);
        kod->setData(i, kIndeksRolu);
        // Level 1 rows get red and bold on both cells and level 2 rows light blue; deeper levels
        // keep the default look.
        if (h[i].duzey == 1 || h[i].duzey == 2) {
            for (QStandardItem *it : {kod, ad}) {
                it->setBackground(h[i].duzey == 1 ? kirmizi : mavi);
                if (h[i].duzey == 1) {
                    QFont f = it->font();
                    f.setBold(true);
                    it->setFont(f);
                }
            }
        }
        satirlar[i] = {kod, ad};
    }
    // Each account under its parent; one whose parent is missing, itself or part of a loop
    // stands at the top.
    QVector<int> ust(n, -1);
    // An account that names itself as root is made top-level. So is one whose rootNo indeks cannot
    // find, since the negative result is kept as is.
    for (int i = 0; i < n; ++i) {
        const int p = plan_->indeks(h[i].rootNo);
        ust[i] = p == i ? -1 : p;
    }
    // Walks each account's parent chain and detaches the account to the top when the chain returns
    // to it or runs past n steps. Example: with A under B and B under A, the walk from A reaches A
    // on the second step, so A becomes top-level. B then finds the chain A, top and stays under A.
    for (int i = 0; i < n; ++i) {
        int adim = 0;
        for (int p = ust[i]; p >= 0 && ust[i] >= 0; p = ust[p]) {
            if (p == i || ++adim > n) {
                ust[i] = -1;
                break;
            }
        }
    }
    QStandardItem *kok = model_->invisibleRootItem();
    // Rows are appended in chart order, so siblings keep that order. A parent item may receive
    // children before it is itself added, and its subtree comes along when it is appended.
    for (int i = 0; i < n; ++i) {
        QStandardItem *p = ust[i] >= 0 ? satirlar[ust[i]].first() : kok;
        p->appendRow(satirlar[i]);
    }
    agac_->expandAll();
    // The cursor starts on the first top-level row, so Enter can choose without a click.
    if (model_->rowCount() > 0) agac_->setCurrentIndex(model_->index(0, 0));
}

QString TFrmHesapSec::hesapKodu(const Hesap &h) const {
    return veri_.hesapKodu(h.no);
}

// The current index may sit on the name column, so the position is read from column 0 of the same
// row. A row without that role gives null.
const Hesap *TFrmHesapSec::gecerli() const {
    const QModelIndex i = agac_->currentIndex();
    if (!i.isValid() || !plan_) return nullptr;
    const QVariant v = i.siblingAtColumn(0).data(kIndeksRolu);
    if (!v.isValid()) return nullptr;
    return &plan_->hesaplar().at(v.toInt());
}

// Searches the whole tree (MatchRecursive) for the item whose stored position equals the account's
// chart index. Returns false when the number is not in the chart or no row carries it.
bool TFrmHesapSec::git(const QString &hesapNo) {
    if (!plan_) return false;
    const int i = plan_->indeks(hesapNo);
    if (i < 0) return false;
    const QModelIndexList m = model_->match(model_->index(0, 0), kIndeksRolu, i, 1,
                                            Qt::MatchExactly | Qt::MatchRecursive);
    if (m.isEmpty()) return false;
    agac_->setCurrentIndex(m.first());
    agac_->scrollTo(m.first());
    return true;
}

// secilen_ is overwritten on every try, so a failed try clears an earlier choice. The dialog is
// accepted only when an account is current.
void TFrmHesapSec::sec() {
    secilen_ = gecerli();
    if (secilen_) accept();
}

// Opens the status window modally over the same chart at the current account. Walking there does
// not move the cursor here.
void TFrmHesapSec::hesapDurumu() {
    const Hesap *h = gecerli();
    if (!h || !plan_) return;
    TFrmHesapDurumu d(veri_, plan_, plan_->indeks(h->no), this);
    d.exec();
}

// Enter and Return are handled here, so they choose the current account instead of going to
// QDialog. F6 opens the status window, and Esc and all other keys go to QDialog.
void TFrmHesapSec::keyPressEvent(QKeyEvent *event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            sec();
            return;
        case Qt::Key_F6:
            hesapDurumu();
            return;
        default:
            QDialog::keyPressEvent(event);
    }
}

}  // namespace accounting::ui
