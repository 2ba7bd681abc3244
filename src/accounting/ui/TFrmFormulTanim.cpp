/*
 * Builds the formula-editing window for one link row and edits that link's formula rows directly
 * in the given dataset. A read-only header shows the link's declaration kind, section and field.
 * The grid edits the formula rows, but the two account columns are locked in the model, so an
 * account can only arrive through the caller's picker callback. That callback is reached by an
 * unmodified F3 (through the event filter) or by a click on either account column. Add, delete and
 * save act on the dataset's current row. The close query asks about an edit still in progress
 * before the window may go.
 */
#include "accounting/ui/TFrmFormulTanim.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "accounting/FormulHesabi.h"
#include "base/Prompter.h"
#include "store/Dataset.h"
#include "store/DatasetModel.h"
#include "widgets/ChoiceDelegate.h"
#include "widgets/DbGrid.h"
#include "widgets/DbWidgets.h"

namespace accounting::ui {

namespace {

// Makes a display-only box that is read-only and refuses focus, so neither Tab nor a click lands
// in the header fields.
QLineEdit *salt(const QString &metin) {
    auto *e = new QLineEdit(metin);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

}  // namespace

TFrmFormulTanim::TFrmFormulTanim(store::Dataset &link, store::Dataset &formul,
                                 std::function<void(QWidget *)> hesapSecici, QWidget *parent)
    : KartPenceresi(QStringLiteral("Formül Tanımlama"), parent),
      formul_(formul),
      hesapSec_(std::move(hesapSecici)) {
    addCommand(QStringLiteral("Ekle"), Qt::Key_F4, [this] { ekle(); });
    addCommand(QStringLiteral("Sil"), Qt::Key_F7, [this] { sil(); });
    addCommand(QStringLiteral("Kaydet"), Qt::Key_F2, [this] { kaydet(); });
    addCommand(QStringLiteral("Çıkış"), Qt::Key_Escape, [this] { reject(); });
    setKeyHints({QStringLiteral("Kısayol Tuşları"), QStringLiteral("(F4) Ekle"),
                 QStringLiteral("(F7) Sil"), QStringLiteral("(F2) Kaydet"),
                 QStringLiteral("(Esc) Çıkış")});
    // Closing is routed through kapanabilir, which may save the edit, discard it or keep the
    // window open.
    setCloseQuery([this] { return kapanabilir(); });

    auto *baslik = new QFormLayout;
    baslik->addRow(QStringLiteral("Beyanname Tipi :"),
                   salt(link.text(QStringLiteral("BEYANNAME_TUR"))));
    baslik->addRow(QStringLiteral("Beyanname Bölümü :"), salt(link.text(QStringLiteral("BOLUM"))));
    baslik->addRow(QStringLiteral("İlgili Alan :"), salt(link.text(QStringLiteral("ALAN"))));
    body()->addLayout(baslik);

    grid_ = new widgets::DbGrid(&formul_);
    grid_->setObjectName(QStringLiteral("Formul"));
    grid_->setColumns({{QStringLiteral("HESAPKODU"), QStringLiteral("Hesap Kodu")},
                       {QStringLiteral("HESAPADI"), QStringLiteral("Hesap Adı")},
                       {QStringLiteral("HESAPDEGERI"), QStringLiteral("Hesap Değeri")}});
    grid_->setEditable(true);
    // The account comes from the picker, never typed.
    formul_.model()->setReadOnly(QStringLiteral("HESAPKODU"), true);
    formul_.model()->setReadOnly(QStringLiteral("HESAPADI"), true);
    // The value kind is picked from the list degerturu::hepsi returns rather than typed.
    grid_->setFieldDelegate(QStringLiteral("HESAPDEGERI"),
                            new widgets::ChoiceDelegate(degerturu::hepsi(), grid_));
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setColumnWidth(formul_.fieldIndex(QStringLiteral("HESAPKODU")), 140);
    grid_->setColumnWidth(formul_.fieldIndex(QStringLiteral("HESAPADI")), 330);
    grid_->installEventFilter(this);
    // A click on either account column opens the picker the same way F3 does.
    connect(grid_, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) {
        if (hesapSutunu(i.column())) widgets::runCommand([this] { hesapSec(); });
    });
    body()->addWidget(grid_, 1);
    auto *alt = new QLabel;
    alt->setObjectName(QStringLiteral("FormulAltBilgisi"));
    grid_->setFooter(alt, QStringLiteral("Toplam %1 Adet Hesap"));
    body()->addWidget(alt);
    resize(720, 440);
}

// Compares a view column with the two account fields by their dataset index. A column of -1, as an
// invalid model index gives, is rejected before any comparison.
bool TFrmFormulTanim::hesapSutunu(int sutun) const {
    return sutun >= 0 && (sutun == formul_.fieldIndex(QStringLiteral("HESAPKODU")) ||
                          sutun == formul_.fieldIndex(QStringLiteral("HESAPADI")));
}

// Only F3 with no modifier is taken from the grid. It opens the picker and returns true, so the
// grid never handles that key itself; Shift+F3 and all other keys go on to the base filter.
bool TFrmFormulTanim::eventFilter(QObject *watched, QEvent *event) {
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_F3 && k->modifiers() == Qt::NoModifier) {
            widgets::runCommand([this] { hesapSec(); });
            return true;
        }
    }
    return KartPenceresi::eventFilter(watched, event);
}

// Focus returns to the grid so the new row can be filled at once.
void TFrmFormulTanim::ekle() {
    formul_.append();
    grid_->setFocus();
}

// Does nothing on an inactive or empty dataset. A row still in the Insert state is dropped with
// cancel, not remove; any other current row is removed.
void TFrmFormulTanim::sil() {
    if (!formul_.isActive() || formul_.isEmpty()) return;
    if (formul_.state() == store::Dataset::State::Insert) {
        formul_.cancel();
        return;
    }
    formul_.remove();
}

// Posts only when an edit is pending. The success message is shown even when there was nothing to
// post.
void TFrmFormulTanim::kaydet() {
    if (formul_.isEditing()) formul_.post();
    widgets::prompter().information(QStringLiteral("Bilgiler Başarıyla Kaydedildi..!"));
}

// On an empty dataset a row is appended first, so the chosen account always has a current row to
// go into. The callback gets this window as the picker's parent.
void TFrmFormulTanim::hesapSec() {
    if (!formul_.isActive()) return;
    if (formul_.isEmpty()) formul_.append();
    if (hesapSec_) hesapSec_(this);
}

// Returns true at once when the dataset is inactive or not being edited. On Yes, closing is
// allowed only if kaydet ran to its end inside runCommand; otherwise kaydedildi stays false and
// the window stays open. No cancels the edit and closes, and Cancel keeps the window.
bool TFrmFormulTanim::kapanabilir() {
    if (!formul_.isActive() || !formul_.isEditing()) return true;
    switch (widgets::prompter().questionYesNoCancel(
        QStringLiteral("Formül bilgileri değişti..! Çıkmadan önce en son bilgileri keydetmek "
                       "istiyor musunuz ?"),
        QStringLiteral("Onay"))) {
        case shell::Prompter::Answer::Yes: {
            bool kaydedildi = false;
            widgets::runCommand([&] {
                kaydet();
                kaydedildi = true;
            });
            return kaydedildi;
        }
        case shell::Prompter::Answer::No:
            formul_.cancel();
            return true;
        case shell::Prompter::Answer::Cancel:
            break;
    }
    return false;
}

}  // namespace accounting::ui
