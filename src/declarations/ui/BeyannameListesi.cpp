/*
 * Lists the saved declarations of the active taxpayer in a grid over the model's header dataset.
 * Its tool bar commands act on the selected row and leave creating and viewing to the Formlar
 * callbacks. The selection is read from the model's beyannameId, so each command that needs a row
 * checks secili first. A footer under the VERGIDAIRESI column shows a row count, refreshed on
 * model row inserts, removals and resets, and after the view, new and delete commands. The free
 * functions at the end are entry points that run inside widgets::runCommand, check the active
 * taxpayer where needed, prepare the model, build the window through the given factory and run it
 * modally.
 */
#include "declarations/ui/BeyannameListesi.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/Prompter.h"
#include "declarations/common/Beyanname.h"
#include "declarations/common/BeyannameTuru.h"
#include "declarations/ui/BeyannameFormu.h"
#include "declarations/ui/BeyannameOrtami.h"
#include "declarations/ui/DetayGrid.h"
#include "declarations/ui/HucreEditorleri.h"
#include "store/Dataset.h"
#include "store/DatasetModel.h"
#include "widgets/DbGrid.h"

namespace declarations {

BeyannameListesi::BeyannameListesi(Beyanname &model, const BeyannameOrtami &ortam, Formlar formlar,
                                   QWidget *parent)
    : KartPenceresi(QStringLiteral("Kayıtlı Beyannameler"), parent),
      model_(model),
      ortam_(ortam),
      formlar_(std::move(formlar)) {
    const BeyannameTuru &tur = model_.tur();
    addCommand(QStringLiteral("Beyannameyi Görüntüle"), Qt::Key_F3, [this] { goruntule(); });
    // The new-form callback is optional; the footer is refreshed afterwards in any case.
    addCommand(QStringLiteral("Yeni Beyanname Ekle"), {}, [this] {
        if (formlar_.yeni) formlar_.yeni(this);
        altBilgiyiGuncelle();
    });
    addCommand(QStringLiteral("Sil"), Qt::Key_F7, [this] { sil(); });
    addCommand(QStringLiteral("Xml Oluştur"), Qt::Key_F4, [this] {
        if (!secili()) return;
        // The model's child data is opened for the selected declaration before XML, and again
        // before printing.
        model_.cocuklariAc();
        ortam_.komutlar.xmlOlustur(model_.tur(), model_.beyannameId(), *ortam_.prompter);
    });
    addCommand(QStringLiteral("Alarm Kur"), Qt::Key_F8, [this] {
        if (!secili()) return;
        ortam_.komutlar.alarmKur(model_.alarmNotu(true), *ortam_.prompter);
    });
    addCommand(QStringLiteral("Yazdır"), Qt::Key_F9, [this] {
        if (!secili()) return;
        model_.cocuklariAc();
        ortam_.komutlar.yazdir(model_.tur(), model_.beyannameId(), *ortam_.prompter);
    });
    auto *onay = new QToolButton;
    onay->setObjectName(QStringLiteral("Beyanname Onayı"));
    onay->setText(QStringLiteral("Beyanname Onayı"));
    onay->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(onay);
    // These actions are named after their captions so komut can trigger them.
    for (const auto &[baslik, deger] : {std::pair{QStringLiteral("Onayla"), true},
                                        std::pair{QStringLiteral("Onayı Kaldır"), false}}) {
        QAction *a = menu->addAction(baslik);
        a->setObjectName(baslik);
        connect(a, &QAction::triggered, this, [this, deger = deger] {
            // Unlike the entry form, no lock is reapplied here; only the model's approval changes.
            if (secili()) model_.onayla(deger, *ortam_.prompter);
        });
    }
    onay->setMenu(menu);
    toolBar()->addWidget(onay);
    addCommand(QStringLiteral("Çıkış"), Qt::Key_Escape, [this] { reject(); });
    setKeyHints({QStringLiteral("Kısayol Tuşları"), QStringLiteral("(F3) Beyannameyi Görüntüle"),
                 QStringLiteral("(F7) Sil"), QStringLiteral("(F4) Xml Oluştur"),
                 QStringLiteral("(F8) Alarm Kur"), QStringLiteral("(F9) Yazdır"),
                 QStringLiteral("(Esc) Çıkış")});

    store::Dataset &b = model_.baslik();
    grid_ = new widgets::DbGrid(&b);
    grid_->setObjectName(QStringLiteral("Beyannameler"));
    QList<QPair<QString, QString>> sutunlar;
    // The kind decides the listed columns and their captions.
    for (const ListeSutunu &s : listeSutunlari(tur))
        sutunlar << qMakePair(s.alan, s.baslik);
    grid_->setColumns(sutunlar);
    grid_->setFieldDelegate(QStringLiteral("ONAY"), new OnayRengiDelegate(grid_));
    const int vd = b.fieldIndex(QStringLiteral("VERGIDAIRESI"));
    // fieldIndex returns a negative value when VERGIDAIRESI is absent, in which case no width is
    // set. Otherwise the column is widened to at least 220 px.
    if (vd >= 0) grid_->setColumnWidth(vd, std::max(grid_->columnWidth(vd), 220));
    grid_->horizontalHeader()->setStretchLastSection(true);
    // Choosing a row in the grid opens it, just as F3 does.
    connect(grid_, &widgets::ListeGrid::chosen, this,
            [this] { widgets::runCommand([this] { goruntule(); }); });
    body()->setSpacing(0);
    body()->addWidget(grid_, 1);
    alt_ = new GridAltBilgisi(grid_);
    body()->addWidget(alt_);
    QAbstractItemModel *m = b.model();
    // One refresh serves all three model signals, so the footer follows rows appearing, going or
    // being reloaded.
    auto guncelle = [this] { altBilgiyiGuncelle(); };
    connect(m, &QAbstractItemModel::rowsInserted, this, guncelle);
    connect(m, &QAbstractItemModel::rowsRemoved, this, guncelle);
    connect(m, &QAbstractItemModel::modelReset, this, guncelle);
    altBilgiyiGuncelle();
    resize(900, 520);
}

void BeyannameListesi::altBilgiyiGuncelle() {
    store::Dataset &b = model_.baslik();
    // Only saved declarations are listed; a new one being typed is not counted until saved.
    int n = b.isActive() ? b.rowCount() : 0;
    // Example: 4 rows while a new row is in Insert state gives a count of 3.
    if (b.state() == store::Dataset::State::Insert) --n;
    alt_->setMetin(b.model()->column(QStringLiteral("VERGIDAIRESI")), listeAltBilgisi(n),
                   Qt::AlignLeft);
}

QString BeyannameListesi::altBilgi() const {
    // Returns the footer text under the VERGIDAIRESI column, as set by altBilgiyiGuncelle.
    return alt_->metin(model_.baslik().model()->column(QStringLiteral("VERGIDAIRESI")));
}

void BeyannameListesi::komut(const QString &baslik) {
    if (QAction *a = findChild<QAction *>(baslik)) a->trigger();
}

bool BeyannameListesi::secili() const {
    // A null id means no row is selected.
    return !model_.beyannameId().isNull();
}

void BeyannameListesi::goruntule() {
    // Without a selection or a view callback, nothing happens and the footer is not refreshed.
    if (!secili() || !formlar_.goruntule) return;
    formlar_.goruntule(this);
    altBilgiyiGuncelle();
}

void BeyannameListesi::sil() {
    if (!secili()) return;
    const bool silindi = model_.sil(*ortam_.prompter);
    // The footer is refreshed whether or not the delete went through.
    altBilgiyiGuncelle();
    // The list closes as accepted only after a successful delete, and only for kinds whose flag
    // does not keep it open.
    if (silindi && !model_.tur().silindiktenSonraListeAcikKalir) QDialog::done(QDialog::Accepted);
}

namespace {

// Every declaration belongs to the active taxpayer: without one there is nothing to open, and
// one deleted meanwhile at another workstation has nothing left to show.
bool aktifMukellefVar(const Beyanname &model, shell::Prompter &p) {
    // The missing-taxpayer check comes first, so the deleted-taxpayer check runs only for an id
    // that is set.
    if (model.aktifMukellefId().isNull()) {
        p.warning(QStringLiteral("Lütfen Önce Aktif Mükellefi Seçiniz..!"));
        return false;
    }
    if (model.aktifMukellefSilinmis()) {
        p.warning(Beyanname::silinmisMukellefMesaji());
        return false;
    }
    return true;
}

}  // namespace

void yeniBeyannameAc(Beyanname &model, const BeyannameOrtami &ortam, const FormYapici &formYap,
                     QWidget *parent, const std::function<void(BeyannameFormu &)> &acilis) {
    widgets::runCommand([&] {
        if (!aktifMukellefVar(model, *ortam.prompter)) return;
        // A form is built only when the model could start a new declaration. The optional acilis
        // callback runs before exec, and the unique_ptr destroys the form once exec returns.
        if (!model.yeniBeyanname(*ortam.prompter)) return;
        const std::unique_ptr<BeyannameFormu> form = formYap(parent);
        if (acilis) acilis(*form);
        form->exec();
    });
}

void beyannameyiGoruntule(Beyanname &model, const FormYapici &formYap, QWidget *parent) {
    widgets::runCommand([&] {
        // A null id opens nothing; otherwise the model opens the declaration before the form is
        // built.
        if (model.beyannameId().isNull()) return;
        model.beyannameyiAc();
        const std::unique_ptr<BeyannameFormu> form = formYap(parent);  // applies the lock
        form->exec();
    });
}

void kayitliBeyannameleriGoster(Beyanname &model, const BeyannameOrtami &ortam,
                                const ListeYapici &listeYap, QWidget *parent) {
    widgets::runCommand([&] {
        if (!aktifMukellefVar(model, *ortam.prompter)) return;
        // The saved declarations are loaded before the list is built, so the list's footer counts
        // them from the start.
        model.kayitliBeyannameleriAc();
        const std::unique_ptr<BeyannameListesi> liste = listeYap(parent);
        liste->exec();
    });
}

}  // namespace declarations
