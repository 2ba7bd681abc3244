/*
 * Collects one account, a value kind and a target field, then hands them to the caller's
 * callbacks. hesapSec opens the picker, hesapKodu masks the number for display, and aktar computes
 * and writes the figure. The visible number and name boxes are read-only. The raw number in ham_,
 * which is what aktar receives, is set only by hesabiKoy. Four value kinds are offered, and the
 * target is Matrah or Vergi.
 */
#include "accounting/ui/TFrmMuhAktar.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "accounting/FormulHesabi.h"
#include "accounting/HesapTablosu.h"
#include "accounting/MuhasebeAktarimi.h"
#include "base/Prompter.h"
#include "widgets/DbWidgets.h"
#include "widgets/KartPenceresi.h"

namespace accounting::ui {

TFrmMuhAktar::TFrmMuhAktar(Islemler islemler, QWidget *parent)
    : QDialog(parent), islemler_(std::move(islemler)) {
    setWindowTitle(QStringLiteral("Muhasebe'den Hesap Seçme İşlemi"));
    auto *l = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    // Wraps a read-only box with a "..." button; the buttons beside both account boxes open the
    // same picker.
    const auto secimli = [this](QLineEdit *e) {
        e->setReadOnly(true);
        auto *w = new QWidget;
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        auto *b = new QToolButton;
        b->setText(QStringLiteral("..."));
        b->setFocusPolicy(Qt::NoFocus);
        h->addWidget(e, 1);
        h->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this] { hesapSec(); });
        return w;
    };
    no_ = new QLineEdit;
    no_->setObjectName(QStringLiteral("HesapNo"));
    ad_ = new QLineEdit;
    ad_->setObjectName(QStringLiteral("HesapAdi"));
    f->addRow(QStringLiteral("Hesap No :"), secimli(no_));
    f->addRow(QStringLiteral("Hesap Adı :"), secimli(ad_));
    deger_ = new QComboBox;
    deger_->addItems({degerturu::borcToplami(), degerturu::alacakToplami(),
                      degerturu::borcBakiyesi(), degerturu::alacakBakiyesi()});
    alan_ = new QComboBox;
    alan_->addItems({MuhasebeAktarimi::matrah(), MuhasebeAktarimi::vergi()});
    f->addRow(QStringLiteral("Hesap Değeri :"), deger_);
    f->addRow(QStringLiteral("Alan :"), alan_);
    l->addLayout(f);
    auto *d = new QHBoxLayout;
    auto *aktarB = new QPushButton(QStringLiteral("Aktar"));
    aktarB->setObjectName(QStringLiteral("Aktar"));
    auto *cikis = new QPushButton(QStringLiteral("Çıkış"));
    for (QPushButton *b : {aktarB, cikis})
        b->setAutoDefault(false);
    d->addStretch();
    d->addWidget(aktarB);
    d->addWidget(cikis);
    l->addLayout(d);
    connect(aktarB, &QPushButton::clicked, this, [this] { aktar(); });
    connect(cikis, &QPushButton::clicked, this, &QDialog::reject);
    // F3 in the account boxes opens the picker too.
    for (QLineEdit *e : {no_, ad_}) {
        auto *a = new QAction(e);
        a->setShortcut(Qt::Key_F3);
        // WidgetShortcut limits F3 to the box that has focus.
        a->setShortcutContext(Qt::WidgetShortcut);
        e->addAction(a);
        connect(a, &QAction::triggered, this, [this] { hesapSec(); });
    }
    widgets::installEntryNavigation(this);
    resize(520, 200);
}

// Does nothing without a picker callback. The current raw number is passed along with this window;
// a null result leaves the boxes and ham_ unchanged.
void TFrmMuhAktar::hesapSec() {
    if (!islemler_.hesapSec) return;
    if (const Hesap *h = islemler_.hesapSec(this, ham_)) hesabiKoy(*h);
}

// Without a hesapKodu callback the raw number is shown unmasked; ham_ always keeps the raw one.
void TFrmMuhAktar::hesabiKoy(const Hesap &h) {
    ad_->setText(h.ad);
    no_->setText(islemler_.hesapKodu ? islemler_.hesapKodu(h.no) : h.no);
    ham_ = h.no;
}

void TFrmMuhAktar::aktar() {
    if (ham_.isEmpty()) {
        // Nothing would be written but a zero over what the row holds.
        widgets::prompter().warning(QStringLiteral("Lütfen Aktarılacak Hesabı Seçiniz..!"));
        return;
    }
    // The window stays open when the callback is missing or returns false, or when runCommand
    // never reaches the assignment. Only a true result accepts.
    bool tamam = false;
    widgets::runCommand([&] {
        tamam =
            islemler_.aktar && islemler_.aktar(ham_, deger_->currentText(), alan_->currentText());
    });
    if (tamam) accept();
}

}  // namespace accounting::ui
