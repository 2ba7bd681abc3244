/*
 * A table window: TabloVerisi supplies the editable data grid, and the table's indexes are read
 * once from rdb$indices into a read-only grid. The checkable "Düzenleme" action drives a two-mode
 * cycle. Switching it on tells the connection editing began and reopens the data writable.
 * Switching it off commits, tells the connection editing ended and reopens the data read-only.
 * "İptal" rolls back instead. TabloVerisi's row state, Gozat or not, decides whether Kaydet and
 * Vazgeç are active, and leaving an edited row saves it. The connection hears tabloAcildi at
 * construction and tabloKapandi once, from closeEvent or else the destructor, with kapandi_
 * choosing which.
 */
#include "dbmanager/ui/TFrmTabloGorunum.h"

#include <QAction>
#include <QCloseEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "base/Prompter.h"
#include "dbmanager/SonucModeli.h"
#include "dbmanager/TDMBaglanti.h"
#include "dbmanager/TabloVerisi.h"
#include "store/FbError.h"
#include "store/Statement.h"

namespace dbmanager {

namespace {
// The order matches the index of each label in the moves list, which the toolbar lambdas pass
// straight to gezinti.
enum Gezinti { Ilk, Onceki, Sonraki, Son };
}

TFrmTabloGorunum::TFrmTabloGorunum(TDMBaglanti &connection, const QString &table,
                                   TablomatOrtami &ortam, QWidget *parent)
    : CalismaPenceresi(connection, ortam, parent),
      tablo_(table),
      veri_(new TabloVerisi(connection.db(), table, this)) {
    setWindowTitle(connection.adi() + u' ' + table + QStringLiteral(" Tablosu"));
    auto *top = new QVBoxLayout(this);
    top->setContentsMargins(2, 2, 2, 2);
    auto *bar = new QToolBar;
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    duzenleme_ = bar->addAction(QStringLiteral("Düzenleme"));
    duzenleme_->setCheckable(true);
    iptal_ = bar->addAction(QStringLiteral("İptal"));
    tazele_ = bar->addAction(QStringLiteral("Tazele"));
    bar->addSeparator();
    const QStringList moves = {QStringLiteral("İlk Kayıt"), QStringLiteral("Önceki Kayıt"),
                               QStringLiteral("Sonraki Kayıt"), QStringLiteral("Son Kayıt")};
    for (int i = 0; i < moves.size(); ++i) {
        QAction *a = bar->addAction(moves[i]);
        // i is captured by value, so each of the four actions sends its own Gezinti value, 0 to 3.
        connect(a, &QAction::triggered, this, [this, i] { gezinti(i); });
        gezinti_ << a;
    }
    bar->addSeparator();
    ekle_ = bar->addAction(QStringLiteral("Ekle"));
    sil_ = bar->addAction(QStringLiteral("Sil"));
    duzenle_ = bar->addAction(QStringLiteral("Düzenle"));
    kaydet_ = bar->addAction(QStringLiteral("Kaydet"));
    vazgec_ = bar->addAction(QStringLiteral("Vazgeç"));
    top->addWidget(bar);

    tabs_ = new QTabWidget;
    grid_ = new QTableView;
    grid_->setModel(veri_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    grid_->horizontalHeader()->setDefaultSectionSize(120);
    indeksGrid_ = new QTableView;
    indeksGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    indeksGrid_->horizontalHeader()->setStretchLastSection(true);
    tabs_->addTab(grid_, QStringLiteral("Veriler"));
    tabs_->addTab(indeksGrid_, QStringLiteral("İndexler"));
    top->addWidget(tabs_);

    connect(duzenleme_, &QAction::toggled, this, &TFrmTabloGorunum::duzenlemeyiAc);
    connect(iptal_, &QAction::triggered, this, &TFrmTabloGorunum::iptalEt);
    connect(tazele_, &QAction::triggered, this, &TFrmTabloGorunum::tazele);
    connect(ekle_, &QAction::triggered, this, &TFrmTabloGorunum::ekle);
    connect(sil_, &QAction::triggered, this, &TFrmTabloGorunum::sil);
    connect(duzenle_, &QAction::triggered, this, [this] {
        if (grid_->currentIndex().isValid()) grid_->edit(grid_->currentIndex());
    });
    connect(kaydet_, &QAction::triggered, this, &TFrmTabloGorunum::kaydet);
    connect(vazgec_, &QAction::triggered, this, &TFrmTabloGorunum::vazgec);
    // Every state change of the data model refreshes which toolbar actions are enabled.
    connect(veri_, &TabloVerisi::durumDegisti, this, &TFrmTabloGorunum::eylemleriGuncelle);
    connect(veri_, &TabloVerisi::hataOlustu, this,
            [this](const QString &m) { ortam_.prompter().error(m); });
    // Moving the current row is what posts a pending row edit, through satirDegisti.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { satirDegisti(current.row()); });

    // The connection is told the table is open before anything is read; closeEvent or the
    // destructor sends the matching tabloKapandi.
    connection.tabloAcildi(table);
    // A failure while loading rows or indexes is reported, and the window is still built and
    // shown.
    try {
        veriyiAc(false, 0);
        sutunlariSigdir(grid_);
        indeksleriOku();
        sutunlariSigdir(indeksGrid_);
    } catch (...) {
        ortam_.hataYakala(std::current_exception());
    }
    eylemleriGuncelle();
    aracCubuguSigsin(bar);
    resize(720, 420);
}

TFrmTabloGorunum::~TFrmTabloGorunum() {
    // kapandi_ false means closeEvent never ran, so the destructor sends tabloKapandi instead,
    // only when baglanti_ is set.
    if (!kapandi_ && baglanti_) baglanti_->tabloKapandi(tablo_);
}

bool TFrmTabloGorunum::duzenlemede() const {
    return duzenleme_->isChecked();
}

int TFrmTabloGorunum::odakSatiri() const {
    return grid_->currentIndex().row();
}

void TFrmTabloGorunum::odakSatirinaGit(int row) {
    // An empty table leaves focus as it is. Otherwise the row is clamped: -1 becomes 0, and 10
    // with five rows becomes 4. The current column is kept, or column 0 is used when there is
    // none.
    if (veri_->rowCount() == 0) return;
    row = std::clamp(row, 0, veri_->rowCount() - 1);
    const int column = std::max(0, grid_->currentIndex().column());
    grid_->setCurrentIndex(veri_->index(row, column));
}

void TFrmTabloGorunum::veriyiAc(bool writable, int keepRow) {
    // Reopening resets the model's rows, so focus is put back on the requested row, clamped to the
    // new row count.
    veri_->ac(writable);
    odakSatirinaGit(keepRow);
}

void TFrmTabloGorunum::indeksleriOku() {
    store::Database &db = baglanti_->db();
    {
        // The statement lives only in this block, so it is destroyed as soon as its rows are
        // copied into the model; the table name is bound as the parameter.
        store::Statement st(
            db, QStringLiteral(
                    "select RDB$Index_name as \"İndex Adı\",RDB$Index_id as \"İndex Sırası\",\n"
                    "case RDB$Unique_Flag when 1 then 'Uniq İndex' else '' end as \"Uniq\"\n"
                    "from rdb$indices where rdb$relation_name=?"));
        st.setParam(0, tablo_);
        st.open();
        indeksler_ = SonucModeli::oku(st);
    }
    indeksGrid_->setModel(indeksler_.get());
}

void TFrmTabloGorunum::eylemleriGuncelle() {
    // Adding and deleting require both edit mode and a writable model. Kaydet and Vazgeç also
    // require a row in progress (state other than Gozat). Navigation needs at least one row.
    const bool editing = duzenlemede() && veri_->yazilabilir();
    const bool rowEditing = veri_->durum() != TabloVerisi::Durum::Gozat;
    iptal_->setEnabled(duzenlemede());
    ekle_->setEnabled(editing);
    sil_->setEnabled(editing && veri_->rowCount() > 0);
    duzenle_->setEnabled(editing && veri_->rowCount() > 0);
    kaydet_->setEnabled(editing && rowEditing);
    vazgec_->setEnabled(editing && rowEditing);
    for (QAction *a : gezinti_)
        a->setEnabled(veri_->rowCount() > 0);
}

void TFrmTabloGorunum::duzenlemeyiAc(bool on) {
    // The focused row is taken before the model is reopened, so the same row number is focused
    // afterwards.
    const int row = odakSatiri();
    try {
        if (on) {
            baglanti_->duzenlemeBasladi(tablo_);
            veriyiAc(true, row);  // a new transaction for the changes
        } else {
            veri_->onayla();
            baglanti_->duzenlemeBitti(tablo_);
            veriyiAc(false, row);
        }
    } catch (...) {
        // A failure restores the toggle's previous position. QSignalBlocker stops setChecked from
        // emitting toggled and calling this method again.
        if (on) {
            // Could not start editing: back to read-only.
            baglanti_->duzenlemeBitti(tablo_);
            QSignalBlocker block(duzenleme_);
            duzenleme_->setChecked(false);
        } else {
            // The commit was refused: the changes stay pending and editing goes on.
            QSignalBlocker block(duzenleme_);
            duzenleme_->setChecked(true);
        }
        ortam_.hataYakala(std::current_exception());
    }
    eylemleriGuncelle();
}

void TFrmTabloGorunum::iptalEt() {
    // Outside edit mode there is nothing to roll back.
    if (!duzenlemede()) return;
    const int row = odakSatiri();
    try {
        // A failed rollback is reported, yet the window still leaves edit mode: the toggle is
        // cleared, the data is reopened read-only and duzenlemeBitti is sent.
        veri_->geriAl();
    } catch (...) {
        ortam_.hataYakala(std::current_exception());
    }
    {
        QSignalBlocker block(duzenleme_);
        duzenleme_->setChecked(false);
    }
    try {
        veriyiAc(false, row);
    } catch (...) {
        ortam_.hataYakala(std::current_exception());
    }
    baglanti_->duzenlemeBitti(tablo_);
    eylemleriGuncelle();
}

void TFrmTabloGorunum::tazele() {
    const int row = odakSatiri();
    try {
        veri_->yenile();
        odakSatirinaGit(row);
    } catch (...) {
        ortam_.hataYakala(std::current_exception());
    }
    eylemleriGuncelle();
}

void TFrmTabloGorunum::satirDegisti(int row) {
    // Leaving a row posts it, as in every grid of the program.
    if (veri_->durum() == TabloVerisi::Durum::Gozat || row == veri_->duzenlenenSatir()) return;
    const int editedRow = veri_->duzenlenenSatir();
    try {
        veri_->kaydet();
    } catch (...) {
        // When the save fails, focus is moved back to the edited row after the current selection
        // change finishes. The queued call avoids changing the selection from inside its own
        // signal.
        QMetaObject::invokeMethod(
            this, [this, editedRow] { odakSatirinaGit(editedRow); }, Qt::QueuedConnection);
        ortam_.hataYakala(std::current_exception());
    }
}

void TFrmTabloGorunum::gezinti(int where) {
    // last is -1 for an empty table; odakSatirinaGit then returns without moving.
    const int last = veri_->rowCount() - 1;
    const int row = odakSatiri();
    switch (where) {
        case Ilk:
            odakSatirinaGit(0);
            break;
        case Onceki:
            odakSatirinaGit(row - 1);
            break;
        case Sonraki:
            odakSatirinaGit(row + 1);
            break;
        // The default branch handles Son, the only remaining value.
        default:
            odakSatirinaGit(last);
            break;
    }
}

void TFrmTabloGorunum::ekle() {
    try {
        // satirEkle returns the new row's index. Focus goes to its first column, and an editor
        // opens there.
        const int row = veri_->satirEkle();
        grid_->setCurrentIndex(veri_->index(row, 0));
        grid_->edit(grid_->currentIndex());
    } catch (...) {
        ortam_.hataYakala(std::current_exception());
    }
}

void TFrmTabloGorunum::sil() {
    const int row = odakSatiri();
    // With no current row there is nothing to delete and no question is asked.
    if (row < 0) return;
    if (!ortam_.prompter().question(QStringLiteral("Kaydı silmek istediğinize emin misiniz?"),
                                    QStringLiteral("Onay")))
        return;
    try {
        veri_->sil(row);
        // Focus stays on the same row number, which clamps to the new last row when the last row
        // was deleted.
        odakSatirinaGit(row);
    } catch (...) {
        ortam_.hataYakala(std::current_exception());
    }
    eylemleriGuncelle();
}

void TFrmTabloGorunum::kaydet() {
    try {
        veri_->kaydet();
    } catch (...) {
        ortam_.hataYakala(std::current_exception());
    }
}

void TFrmTabloGorunum::vazgec() {
    veri_->vazgec();
}

void TFrmTabloGorunum::closeEvent(QCloseEvent *event) {
    // kapandi_ ensures tabloKapandi is sent once, even if close runs again or the destructor
    // follows.
    if (!kapandi_) {
        kapandi_ = true;
        baglanti_->tabloKapandi(tablo_);
        // In edit mode the user chooses between commit and rollback. A failure is reported but
        // does not stop the close, and duzenlemeBitti is sent either way.
        if (duzenlemede()) {
            const bool save = ortam_.prompter().question(
                QStringLiteral("Değişiklikleri Kaydetmet İstiyormusunuz?"), QStringLiteral("Onay"),
                true);
            try {
                if (save)
                    veri_->onayla();
                else
                    veri_->geriAl();
            } catch (...) {
                ortam_.hataYakala(std::current_exception());
            }
            baglanti_->duzenlemeBitti(tablo_);
        }
        // Nothing of this window stays in the database after it is closed.
        try {
            // The model is closed last; only store::FbError from it is ignored.
            veri_->kapat();
        } catch (const store::FbError &) {
        }
    }
    event->accept();
}

}  // namespace dbmanager
