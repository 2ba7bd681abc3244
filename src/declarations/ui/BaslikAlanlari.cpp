/*
 * Builds the header sections of a declaration entry form as Qt widgets, with each edit, drop-down
 * and check box bound to a column of the header dataset it is given. Local helpers lay widgets out
 * in rows, add a search button and F3 key handling to a field, and fill the common person rows
 * from a column prefix plus suffixes. The exported builders combine these into group boxes for the
 * tax office and period, the taxpayer, the declarant and the preparer. Searches come from the
 * form's environment through arama, which turns a missing search into an empty function, so that
 * field gets neither a button nor an F3 filter. Amount rows are laid out column by column in a
 * grid, and each column name decides whether its edit is typed into or only shown.
 */
#include "declarations/ui/BaslikAlanlari.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "declarations/common/AlanBicimi.h"
#include "declarations/common/TurKurallari.h"
#include "declarations/ui/BeyannameFormu.h"
#include "declarations/ui/BeyannameOrtami.h"
#include "widgets/DbControls.h"
#include "widgets/KartPenceresi.h"

namespace declarations {

namespace {

// F3 in a search field opens that field's search.
class F3Arama : public QObject {
public:
    // The filter is parented to the field, so it is destroyed with the field, and installing it
    // there lets eventFilter see every key event before the field does.
    F3Arama(QWidget *alan, std::function<void()> ara) : QObject(alan), ara_(std::move(ara)) {
        alan->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        // F3 arrives twice: first as ShortcutOverride, then as KeyPress. Every other event passes
        // through untouched.
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        auto *k = static_cast<QKeyEvent *>(event);
        // Only a bare F3 counts, so Shift+F3 or Ctrl+F3 fall through to the field's normal
        // handling.
        if (k->key() != Qt::Key_F3 || k->modifiers() != Qt::NoModifier) return false;
        if (event->type() == QEvent::ShortcutOverride) {
            // Accepting the override stops any window shortcut on F3 from taking the key, so the
            // field receives the KeyPress that follows.
            event->accept();
        } else {
            widgets::runCommand(ara_);
        }
        // Returning true for both events keeps the field itself from acting on F3.
        return true;
    }

private:
    std::function<void()> ara_;
};

// Lays the parts out in a margin-free row with a trailing stretch, so they keep their own widths
// at the left instead of spreading across the form row.
QWidget *yanyana(std::initializer_list<QWidget *> parcalar) {
    auto *w = new QWidget;
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    for (QWidget *p : parcalar)
        l->addWidget(p);
    l->addStretch(1);
    return w;
}

// Captions are right-aligned against their fields, and the fields grow to the full width of the
// box.
QFormLayout *formDuzeni(QGroupBox *kutu) {
    auto *f = new QFormLayout(kutu);
    f->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    f->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    return f;
}

// The rows of a person block: identity and tax numbers, titles, trade register, e-mail and
// telephone, under the header columns with this prefix and these suffixes.
struct KisiAlanlari {
    // Column suffixes only; kisiSatirlari prepends the prefix, so "MUKELLEF_" plus "TCKIMLIK"
    // gives the column MUKELLEF_TCKIMLIK.
    const char *tc, *vergi, *unvan1, *unvan2, *ticaret, *eposta, *telkod, *telefon;
};

// Adds seven rows in a fixed order. When aramaliVergiNo is given, it takes the tax-number row and
// a.vergi is not used. The two title captions are passed in because the preparer block uses
// different wording.
void kisiSatirlari(QFormLayout *f, store::Dataset &b, const QString &onEk, const KisiAlanlari &a,
                   QWidget *aramaliVergiNo, const QString &unvan1, const QString &unvan2) {
    // A width of 0 leaves the edit uncapped, because baslikAlani sets a maximum width only for
    // positive values.
    auto alan = [&](const char *ad, int genislik = 0) {
        return baslikAlani(b, onEk + QString::fromLatin1(ad), genislik);
    };
    f->addRow(QStringLiteral("T.C. Kimlik No :"), alan(a.tc, 140));
    f->addRow(QStringLiteral("Vergi Kimlik No :"),
              aramaliVergiNo ? aramaliVergiNo : alan(a.vergi, 140));
    f->addRow(unvan1, alan(a.unvan1));
    f->addRow(unvan2, alan(a.unvan2));
    f->addRow(QStringLiteral("Ticaret Sicil No :"), alan(a.ticaret, 160));
    widgets::DbEdit *eposta = alan(a.eposta);
    // E-mail addresses are forced to lower case as they are typed.
    eposta->setLowerCase(true);
    f->addRow(QStringLiteral("E-Posta Adresi :"), eposta);
    // The area code (50 px) and the number (100 px) share one form row.
    f->addRow(QStringLiteral("Telefon :"), yanyana({alan(a.telkod, 50), alan(a.telefon, 100)}));
}

QPushButton *aramaDugmesi(std::function<void()> ara) {
    auto *b = new QPushButton(QStringLiteral("..."));
    b->setAutoDefault(false);
    b->setFixedWidth(32);
    // The button is still built and connected when there is no search; it is only hidden.
    b->setHidden(!ara);  // no search bound: no button
    // The lambda holds its own copy of ara. Using b as the context object ends the connection when
    // the button is destroyed.
    QObject::connect(b, &QPushButton::clicked, b, [ara] { widgets::runCommand(ara); });
    return b;
}

QLabel *baslikEtiketi(const QString &metin, int punto, bool kalin) {
    auto *l = new QLabel(metin);
    QFont f = l->font();
    f.setPointSize(punto);
    f.setBold(kalin);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// The nothing-to-declare box: shows BILGI; ticking goes through the rules' question.
class BilgiKutusu : public QCheckBox {
public:
    // The FieldLink is parented to the box and reports changes to BILGI through refreshNeeded,
    // which re-reads the stored value.
    BilgiKutusu(TurKurallari &kurallar, store::Dataset &baslik)
        : QCheckBox(QStringLiteral("Beyannamede beyan edilecek bilgim bulunmamaktadır.")),
          kurallar_(kurallar) {
        setObjectName(QStringLiteral("BILGI"));
        link_ = new widgets::FieldLink(this, &baslik, QStringLiteral("BILGI"));
        connect(link_, &widgets::FieldLink::refreshNeeded, this, [this] { goster(); });
        // clicked fires only for user toggles, not for setChecked. The rules receive the requested
        // state, and goster then shows whatever BILGI actually holds, so a request the rules turn
        // down leaves the box as it was.
        connect(this, &QCheckBox::clicked, this, [this](bool isaretli) {
            widgets::runCommand([&] { kurallar_.bilgiIsaretle(isaretli); });
            goster();
        });
        goster();
    }

protected:
    // Enter and the down arrow go on to the next field, the up arrow back, as in the edits.
    void keyPressEvent(QKeyEvent *e) override {
        // Only unmodified keys are redirected; Space and every other key still reach QCheckBox and
        // toggle as usual.
        if (e->modifiers() == Qt::NoModifier) {
            if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter ||
                e->key() == Qt::Key_Down) {
                focusNextChild();
                return;
            }
            if (e->key() == Qt::Key_Up) {
                focusPreviousChild();
                return;
            }
        }
        QCheckBox::keyPressEvent(e);
    }

private:
    // The box is ticked only when the stored value converts to exactly 1; null, empty, 0 or any
    // other number leave it unticked.
    void goster() { setChecked(link_->value().toInt() == 1); }
    TurKurallari &kurallar_;
    widgets::FieldLink *link_;
};

// Returns an empty function when the environment has no search of this kind, which hides the
// button and skips F3. Otherwise the form and dataset are captured by reference and must outlive
// the widget, while the search and target are copied.
template <typename Hedef>
std::function<void()> arama(BeyannameFormu &form, const BeyannameOrtami::Arama<Hedef> &a,
                            store::Dataset &b, Hedef hedef) {
    if (!a) return {};
    return [&form, a, &b, hedef] { a(hedef, b, &form); };
}

}  // namespace

// The column's type from baslikAlanTuru decides whether the edit takes digits only. The width cap
// applies only when genislik is positive.
widgets::DbEdit *baslikAlani(store::Dataset &baslik, const QString &alan, int genislik) {
    auto *e = new widgets::DbEdit(&baslik, alan);
    if (baslikAlanTuru(alan) == AlanTuru::Rakam) e->setDigitsOnly(true);
    if (genislik > 0) e->setMaximumWidth(genislik);
    return e;
}

// Amounts are right-aligned and kept between 140 and 180 px wide.
widgets::DbEdit *girilenTutar(store::Dataset &baslik, const QString &alan) {
    auto *e = new widgets::DbEdit(&baslik, alan);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setMinimumWidth(140);
    e->setMaximumWidth(180);
    return e;
}

widgets::DbEdit *hesaplananTutar(store::Dataset &baslik, const QString &alan) {
    widgets::DbEdit *e = girilenTutar(baslik, alan);
    e->setFieldReadOnly(true);
    // ClickFocus drops the edit from the Tab/Enter chain, but a mouse click still focuses it, so
    // its text can be selected.
    e->setFocusPolicy(Qt::ClickFocus);  // Enter walks past it
    return e;
}

QWidget *aramaliAlan(QLineEdit *alan, const QString &ipucu, std::function<void()> ara) {
    // The F3 filter is installed only for a bound search, and it gets its own copy of ara before
    // ara is moved into the button.
    if (ara) new F3Arama(alan, ara);
    auto *ip = new QLabel(ipucu);
    // A disabled label is drawn greyed, so the hint reads as a caption, not as data.
    ip->setEnabled(false);
    auto *w = new QWidget;
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    // Only the field takes the stretch; the button and the hint keep their natural sizes.
    l->addWidget(alan, 1);
    l->addWidget(aramaDugmesi(std::move(ara)));
    l->addWidget(ip);
    return w;
}

QGroupBox *vergiDairesiVeDonem(BeyannameFormu &form, store::Dataset &b,
                               registry::VergiDairesiHedefi hedef, const QStringList &donemTipleri,
                               const QStringList &aylar) {
    auto *kutu = new QGroupBox(QStringLiteral(" Vergi Dairesi ve Dönem Bilgileri "));
    QFormLayout *f = formDuzeni(kutu);
    f->addRow(QStringLiteral("Vergi Dairesi :"),
              aramaliAlan(baslikAlani(b, QStringLiteral("VERGIDAIRESI"), 320),
                          QStringLiteral("{F3 Vergi Dairesi Arama}"),
                          arama(form, form.ortam().vergiDairesiAra, b, hedef)));
    // Both drop-downs offer the item lists passed in and store the choice in TIP and AY.
    auto *tip = new widgets::DbComboBox(&b, QStringLiteral("TIP"), donemTipleri);
    tip->setMinimumWidth(120);
    auto *ay = new widgets::DbComboBox(&b, QStringLiteral("AY"), aylar);
    ay->setMinimumWidth(120);
    auto *yil = baslikAlani(b, QStringLiteral("YIL"), 70);
    // Digits-only is set here directly, whatever type baslikAlanTuru gives YIL.
    yil->setDigitsOnly(true);
    f->addRow(QStringLiteral("Dönem Tipi :"), yanyana({tip}));
    f->addRow(QStringLiteral("Ay :"), yanyana({ay}));
    f->addRow(QStringLiteral("Yıl :"), yanyana({yil}));
    return kutu;
}

QGroupBox *mukellefBilgileri(store::Dataset &b) {
    auto *kutu = new QGroupBox(QStringLiteral(" Mükellef Bilgileri "));
    // The taxpayer block has no search, and its trade register column is TICARETSIC where the
    // other two blocks use TICNO.
    kisiSatirlari(
        formDuzeni(kutu), b, QStringLiteral("MUKELLEF_"),
        {"TCKIMLIK", "VERGINO", "UNVAN1", "UNVAN2", "TICARETSIC", "EPOSTA", "TELKOD", "TELEFON"},
        nullptr, QStringLiteral("Soyadı (Unvanı) :"), QStringLiteral("Adı (Unvanın Devamı) :"));
    return kutu;
}

QGroupBox *beyanEdenBilgileri(BeyannameFormu &form, store::Dataset &b, const QStringList &sifatlar,
                              registry::MukellefHedefi hedef) {
    auto *kutu = new QGroupBox(QStringLiteral(" Beyannamenin Hangi Sıfatla Verildiği "));
    QFormLayout *f = formDuzeni(kutu);
    auto *sifat = new widgets::DbComboBox(&b, QStringLiteral("DUZENLEME_TIP"), sifatlar);
    sifat->setMinimumWidth(280);
    f->addRow(QStringLiteral("Sıfatı :"), yanyana({sifat}));
    // The searchable DUZENLEME_VERGINO edit replaces the plain tax-number row in kisiSatirlari.
    QWidget *vergiNo = aramaliAlan(baslikAlani(b, QStringLiteral("DUZENLEME_VERGINO"), 140),
                                   QStringLiteral("{F3 Mükellef Arama}"),
                                   arama(form, form.ortam().mukellefAra, b, hedef));
    kisiSatirlari(
        f, b, QStringLiteral("DUZENLEME_"),
        {"TCKIMLIK", "VERGINO", "UNVAN1", "UNVAN2", "TICNO", "EPOSTA", "TELKOD", "TELEFON"},
        vergiNo, QStringLiteral("Soyadı (Unvanı) :"), QStringLiteral("Adı (Unvanın Devamı) :"));
    return kutu;
}

QGroupBox *hazirlayanBilgileri(BeyannameFormu &form, store::Dataset &b,
                               registry::MusavirHedefi hedef) {
    auto *kutu = new QGroupBox(QStringLiteral(" Beyannameyi Düzenleyen "));
    QFormLayout *f = formDuzeni(kutu);
    // The preparer's tax number gets the accountant search, built the same way as the declarant's.
    QWidget *vergiNo = aramaliAlan(baslikAlani(b, QStringLiteral("BEYDUZ_VERGINO"), 140),
                                   QStringLiteral("{F3 Müşavir Arama}"),
                                   arama(form, form.ortam().musavirAra, b, hedef));
    kisiSatirlari(
        f, b, QStringLiteral("BEYDUZ_"),
        {"TCKIMLIK", "VERGINO", "UNVAN1", "UNVAN2", "TICNO", "EPOSTA", "TELKOD", "TELEFON"},
        vergiNo, QStringLiteral("Soyadı :"), QStringLiteral("Adı :"));
    return kutu;
}

QWidget *duzenlemeBilgileri(BeyannameFormu &form, store::Dataset &b, const QStringList &sifatlar,
                            registry::MukellefHedefi beyanEden,
                            registry::MusavirHedefi hazirlayan) {
    auto *sayfa = new QWidget;
    auto *l = new QHBoxLayout(sayfa);
    auto *sol = new QVBoxLayout;
    sol->addWidget(beyanEdenBilgileri(form, b, sifatlar, beyanEden));
    // The stretch below each box keeps it at the top of its half.
    sol->addStretch(1);
    auto *sag = new QVBoxLayout;
    sag->addWidget(hazirlayanBilgileri(form, b, hazirlayan));
    sag->addStretch(1);
    // Both halves get stretch 1, so the page width is split evenly.
    l->addLayout(sol, 1);
    l->addLayout(sag, 1);
    return sayfa;
}

QWidget *formKimligi(const QString &baslik, const QString &altBaslik, const QString &formNo) {
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    // The title is 12 pt bold, the sub-title 9 pt regular and the form number 9 pt bold.
    l->addWidget(baslikEtiketi(baslik, 12, true));
    l->addWidget(baslikEtiketi(altBaslik, 9, false));
    l->addWidget(baslikEtiketi(formNo, 9, true));
    return w;
}

QCheckBox *bilgiKutusu(TurKurallari &kurallar, store::Dataset &baslik) {
    return new BilgiKutusu(kurallar, baslik);
}

QWidget *tutarSatirlari(store::Dataset &b, const QList<QPair<QString, QString>> &satirlar,
                        const QStringList &girilenler, int kolon) {
    auto *w = new QWidget;
    auto *g = new QGridLayout(w);
    g->setContentsMargins(4, 2, 4, 2);
    // The rows per column are rounded up, and items fill each column top to bottom before moving
    // to the next. Example: 5 items with kolon 2 give 3 rows, so items 0–2 take grid columns 0–1
    // and items 3–4 take columns 2–3 in rows 0–1. With no items the loop never runs, so the modulo
    // by 0 is not reached.
    const int satirSayisi = (static_cast<int>(satirlar.size()) + kolon - 1) / kolon;
    for (int i = 0; i < satirlar.size(); ++i) {
        const auto &[sutun, baslik] = satirlar[i];
        auto *etiket = new QLabel(baslik);
        etiket->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Each item uses two grid columns, caption then amount, so k is twice the item's column
        // number.
        const int satir = i % satirSayisi, k = (i / satirSayisi) * 2;
        g->addWidget(etiket, satir, k);
        g->addWidget(
            girilenler.contains(sutun) ? girilenTutar(b, sutun) : hesaplananTutar(b, sutun), satir,
            k + 1);
    }
    // Only the first caption column stretches; the right-aligned captions therefore stay next to
    // their amounts.
    g->setColumnStretch(0, 1);
    return w;
}

}  // namespace declarations
