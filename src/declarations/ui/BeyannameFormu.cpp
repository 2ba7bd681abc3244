/*
 * Implements the common declaration entry window on top of KartPenceresi. The constructor
 * registers the tool bar commands with their keys, the fill and approval drop-downs, and a tab
 * widget that each kind fills through sekmeEkle and detayGrid. Commands that read or write the
 * declaration first call girdileriTeslimEt, so a value still in the focused edit or an open grid
 * cell editor reaches its dataset. They then hand the work to the Beyanname model or to the
 * environment's komutlar, passing its prompter. The lock, the rules' refocus signal and the close
 * check consult only grids in gridler_, and onayKilidiniUygula switches every data control found
 * under the tabs.
 */
#include "declarations/ui/BeyannameFormu.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/Prompter.h"
#include "declarations/common/Beyanname.h"
#include "declarations/common/BeyannameKurallari.h"
#include "declarations/ui/BeyannameOrtami.h"
#include "declarations/ui/DetayGrid.h"
#include "store/Dataset.h"
#include "store/FbError.h"
#include "widgets/DbControls.h"
#include "widgets/DbGrid.h"

namespace declarations {

BeyannameFormu::BeyannameFormu(Beyanname &model, const BeyannameOrtami &ortam, QWidget *parent)
    : KartPenceresi(model.formBasligi(), parent), model_(model), ortam_(ortam) {
    addCommand(QStringLiteral("Kaydet"), Qt::Key_F2, [this] { kaydet(); });
    addCommand(QStringLiteral("Sil"), Qt::Key_F7, [this] { sil(); });
    veriAl_ = new QMenu(this);
    toolBar()->addWidget(acilirDugme(QStringLiteral("Veri Al"), veriAl_));
    // The model's record check must pass before the XML is produced; if it fails, the command
    // stops there.
    addCommand(QStringLiteral("XML Oluştur"), Qt::Key_F4, [this] {
        girdileriTeslimEt();
        if (!model_.kayitKontrolu(*ortam_.prompter)) return;
        ortam_.komutlar.xmlOlustur(model_.tur(), model_.beyannameId(), *ortam_.prompter);
    });
    addCommand(QStringLiteral("Yazdır"), Qt::Key_F9, [this] {
        girdileriTeslimEt();
        ortam_.komutlar.yazdir(model_.tur(), model_.beyannameId(), *ortam_.prompter);
    });
    addCommand(QStringLiteral("Alarm Kur"), Qt::Key_F8,
               [this] { ortam_.komutlar.alarmKur(model_.alarmNotu(false), *ortam_.prompter); });
    addCommand(QStringLiteral("Hesap Planı"), Qt::Key_F5,
               [this] { ortam_.komutlar.hesapPlaniAc(3, *ortam_.prompter); });
    onayMenusu_ = new QMenu(this);
    // Each approval action's object name is its caption, so komut("Onayla") can find it with
    // findChild.
    for (const auto &[baslik, onay] : {std::pair{QStringLiteral("Onayla"), true},
                                       std::pair{QStringLiteral("Onayı Kaldır"), false}}) {
        QAction *a = onayMenusu_->addAction(baslik);
        a->setObjectName(baslik);
        connect(a, &QAction::triggered, this,
                [this, onay = onay] { widgets::runCommand([&] { onayla(onay); }); });
    }
    toolBar()->addWidget(acilirDugme(QStringLiteral("Beyanname Onayı"), onayMenusu_));
    // SMS has no key. Without an sms handler in the environment it only warns.
    addCommand(QStringLiteral("SMS"), {}, [this] {
        if (ortam_.sms) {
            ortam_.sms(this);
        } else {
            ortam_.prompter->warning(BeyannameKomutlari::kullanilamiyorMesaji());
        }
    });
    addCommand(QStringLiteral("Çıkış"), QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { reject(); });
    setKeyHints({QStringLiteral("Kısayol Tuşları"), QStringLiteral("(F2) Kaydet"),
                 QStringLiteral("(F7) Sil"), QStringLiteral("(F4) XML Oluştur"),
                 QStringLiteral("(F9) Yazdır"), QStringLiteral("(F8) Alarm Kur"),
                 QStringLiteral("(F5) Hesap Planı"), QStringLiteral("(Esc) Çıkış")});

    sekmeler_ = new QTabWidget;
    sekmeler_->setObjectName(QStringLiteral("Sekmeler"));
    body()->addWidget(sekmeler_, 1);
    // kapanabilir is virtual, so a kind's override decides whether the window may close.
    setCloseQuery([this] { return kapanabilir(); });

    // A rule that refused a value brings the user back to that cell, once the key that caused
    // it has done its work.
    if (BeyannameKurallari *k = model_.tur().kurallar)
        connect(
            k, &BeyannameKurallari::hucreyeOdaklan, this,
            [this](store::Dataset *ds, const QString &alan) {
                if (DetayGrid *g = ds ? grid(*ds) : nullptr) g->hucreyeGit(alan);
            },
            Qt::QueuedConnection);
}

// InstantPopup opens the menu on the first click instead of waiting for the arrow part.
QToolButton *BeyannameFormu::acilirDugme(const QString &baslik, QMenu *menu) {
    auto *b = new QToolButton;
    b->setObjectName(baslik);
    b->setText(baslik);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setPopupMode(QToolButton::InstantPopup);
    b->setMenu(menu);
    return b;
}

// widgetResizable stretches the content to fill the tab while still scrolling when the tab is
// smaller than the content's minimum size. The scroll area is returned, not the content.
QWidget *BeyannameFormu::sekmeEkle(QWidget *icerik, const QString &baslik) {
    auto *alan = new QScrollArea;
    alan->setObjectName(baslik);
    alan->setWidgetResizable(true);
    alan->setFrameShape(QFrame::NoFrame);
    alan->setWidget(icerik);
    sekmeler_->addTab(alan, baslik);
    return alan;
}

QAction *BeyannameFormu::veriAlKomutu(const QString &baslik, std::function<void()> is) {
    QAction *a = veriAl_->addAction(baslik);
    a->setObjectName(baslik);
    // The action's object name is its caption, so komut can trigger it by name.
    connect(a, &QAction::triggered, this, [is = std::move(is)] { widgets::runCommand(is); });
    return a;
}

void BeyannameFormu::gridEkle(DetayGrid *grid) {
    gridler_ << grid;
}

DetayGrid *BeyannameFormu::detayGrid(const QString &baslik, store::Dataset &ds, int xmlBolumu,
                                     int muhasebeBolumu) {
    auto *g = new DetayGrid(baslik, ds, model_, *ortam_.prompter);
    // Both import commands are attached once either section number is non-zero, each calling with
    // its own number.
    if (xmlBolumu != 0 || muhasebeBolumu != 0) {
        g->setIceAktarma(
            [this, xmlBolumu] {
                ortam_.komutlar.xmldenAl(model_.tur(), xmlBolumu, *ortam_.prompter);
            },
            [this, muhasebeBolumu] {
                ortam_.komutlar.muhasebedenBolumAl(model_.tur(), muhasebeBolumu, *ortam_.prompter);
            });
    }
    // Registering the grid here puts it in the lock, the refocus and the close check.
    gridEkle(g);
    return g;
}

void BeyannameFormu::ekranaSigdir(QSize boyut) {
    if (const QScreen *s = screen()) {
        const QRect a = s->availableGeometry();
        // 16 px of width and 40 px of height are kept free. Example: a 1400×800 request on a
        // 1366×728 free area becomes 1350×688. Without a screen, the requested size is used as is.
        boyut = boyut.boundedTo(QSize(a.width() - 16, a.height() - 40));
    }
    resize(boyut);
}

DetayGrid *BeyannameFormu::grid(const store::Dataset &ds) const {
    for (DetayGrid *g : gridler_)
        if (&g->dataset() == &ds) return g;
    return nullptr;
}

void BeyannameFormu::komut(const QString &baslik) {
    if (QAction *a = findChild<QAction *>(baslik)) a->trigger();
}

QList<QWidget *> BeyannameFormu::veriKontrolleri() const {
    QList<QWidget *> out;
    // findChildren searches recursively, so controls nested in group boxes, scroll areas and grids
    // are all found.
    const auto hepsi = sekmeler_->findChildren<QWidget *>();
    for (QWidget *w : hepsi) {
        const bool veri = qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) ||
                          qobject_cast<QAbstractButton *>(w) ||
                          qobject_cast<QAbstractItemView *>(w);
        if (!veri) continue;
        // Parts of another control (a drop-down's list, a grid's cell editor, the tab bar's
        // scroll buttons) follow their owner.
        bool parca = false;
        // Walks up only as far as the tab widget; any combo box, item view, tab bar or spin box on
        // the way marks w as part of another control.
        for (QWidget *a = w->parentWidget(); a && a != sekmeler_; a = a->parentWidget()) {
            if (qobject_cast<QComboBox *>(a) || qobject_cast<QAbstractItemView *>(a) ||
                qobject_cast<QTabBar *>(a) || qobject_cast<QAbstractSpinBox *>(a)) {
                parca = true;
                break;
            }
        }
        if (!parca && !qobject_cast<QTabBar *>(w->parentWidget())) out << w;
    }
    return out;
}

void BeyannameFormu::onayKilidiniUygula() {
    // Re-read from the model on every call, so the same call both locks and unlocks.
    kilitli_ = model_.onayliMi();
    for (QWidget *w : veriKontrolleri())
        w->setEnabled(!kilitli_);
    setWindowTitle(model_.formBasligi());
}

void BeyannameFormu::girdileriTeslimEt() {
    QWidget *f = QApplication::focusWidget();
    // Nothing is committed when the focus lies outside this window.
    if (!f || !isAncestorOf(f)) return;
    if (auto *e = qobject_cast<widgets::DbEdit *>(f)) {
        e->commit();
        return;
    }
    for (DetayGrid *g : gridler_) {
        widgets::DbGrid *v = g->grid();
        // An open cell editor is a child of the grid's viewport.
        if (!v->viewport()->isAncestorOf(f)) continue;
        QWidget *editor = f;
        // Climbs from the focused widget to the viewport's direct child, which is the cell editor
        // itself, even when the focus sits in one of the editor's inner widgets.
        while (editor && editor->parentWidget() != v->viewport())
            editor = editor->parentWidget();
        if (!editor) continue;
        // commitData and closeEditor are protected slots of QAbstractItemView, so they are reached
        // by name through the meta-object. NoHint closes the editor without moving to another
        // cell.
        QMetaObject::invokeMethod(v, "commitData", Q_ARG(QWidget *, editor));
        QMetaObject::invokeMethod(
            v, "closeEditor", Q_ARG(QWidget *, editor),
            Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
    }
}

void BeyannameFormu::kaydet() {
    girdileriTeslimEt();
    // The kind's kaydedildi hook runs only after the model reports a successful save.
    if (model_.kaydet(*ortam_.prompter)) kaydedildi();
}

void BeyannameFormu::sil() {
    girdileriTeslimEt();
    // Deleted: the form closes without the close query (nothing of it is left to save).
    if (model_.sil(*ortam_.prompter)) QDialog::done(QDialog::Accepted);
}

void BeyannameFormu::onayla(bool onay) {
    girdileriTeslimEt();
    model_.onayla(onay, *ortam_.prompter);
    // The lock is reapplied whatever onayla returned, since the model's state alone decides it.
    onayKilidiniUygula();
}

bool BeyannameFormu::kapanabilir() {
    shell::Prompter &p = *ortam_.prompter;
    girdileriTeslimEt();
    // Rows are saved as they change: a row still being typed is saved now, a new row left
    // blank goes.
    for (DetayGrid *g : gridler_) {
        store::Dataset &ds = g->dataset();
        // Only grids whose dataset is open and in an edit state have a row to post.
        if (!ds.isActive() || !ds.isEditing()) continue;
        try {
            g->satirKaydet();
        } catch (const store::FbError &e) {
            // A database error is shown and keeps the window open. An Abort keeps it open without
            // a message.
            p.error(e.userText());
            return false;
        } catch (const store::Abort &) {
            return false;
        }
    }
    // The model's close query has the last word, and only Kapat lets the window close.
    return model_.kapatmaSorgusu(p) == Beyanname::Kapanis::Kapat;
}

}  // namespace declarations
