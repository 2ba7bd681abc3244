/*
 * Builds the detail grids of an entry form and the footer strip drawn under them. DetayGrid puts a
 * DbGrid over a child dataset, a GridAltBilgisi under it and a button column beside it, and the
 * kind then sets columns, editors, sums and captions through the setters. Changes in the dataset's
 * model mark the footer stale and queue one recomputation, which writes sums, captions and the row
 * count into GridAltBilgisi by column index. GridAltBilgisi repaints them lined up with the grid's
 * header sections. Row commands go through the dataset's append, cancel, edit and post, and
 * deletes of saved rows go through Beyanname::satirSil.
 */
#include "declarations/ui/DetayGrid.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "base/Prompter.h"
#include "declarations/common/Beyanname.h"
#include "declarations/ui/HucreEditorleri.h"
#include "store/Dataset.h"
#include "store/DatasetModel.h"
#include "widgets/DbGrid.h"
#include "widgets/KartPenceresi.h"

namespace declarations {

// Any change of section width, section order, header geometry or horizontal scroll moves the
// columns, so each one triggers a repaint that keeps the texts under their columns.
GridAltBilgisi::GridAltBilgisi(QTableView *grid, QWidget *parent) : QWidget(parent), grid_(grid) {
    auto yenile = [this] { update(); };
    connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, yenile);
    connect(grid->horizontalHeader(), &QHeaderView::sectionMoved, this, yenile);
    connect(grid->horizontalHeader(), &QHeaderView::geometriesChanged, this, yenile);
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, yenile);
    // Fixed vertically, so the strip keeps the one-line height of sizeHint while stretching
    // across.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Any alignment that includes AlignLeft goes to the left map, and everything else goes to the
// right map. A second text for the same column and side replaces the first.
void GridAltBilgisi::setMetin(int sutun, const QString &metin, Qt::Alignment hiza) {
    (hiza & Qt::AlignLeft ? sol_ : sag_).insert(sutun, metin);
    update();
}

// One text line plus 8 pixels of padding; the width is only a nominal minimum, since the layout
// stretches the strip.
QSize GridAltBilgisi::sizeHint() const {
    return {100, fontMetrics().height() + 8};
}

// Draws a framed strip, then each stored text in bold at its column's current viewport position,
// left texts first and right texts after them.
void GridAltBilgisi::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    p.setPen(palette().mid().color());
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(palette().windowText().color());
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    const QHeaderView *h = grid_->horizontalHeader();
    // The grid's cells start after its frame.
    const int x0 = grid_->viewport()->mapToGlobal(QPoint(0, 0)).x() - mapToGlobal(QPoint(0, 0)).x();
    const int sag = x0 + grid_->viewport()->width();
    // Clipping to the viewport's span stops texts of columns scrolled out of view from being drawn
    // over the frame area.
    p.setClipRect(QRect(x0, 0, grid_->viewport()->width(), height()));
    for (const auto &[metinler, hiza] :
         {std::pair{&sol_, Qt::AlignLeft}, std::pair{&sag_, Qt::AlignRight}}) {
        for (auto it = metinler->cbegin(); it != metinler->cend(); ++it) {
            const int c = it.key();
            // Skips keys that are no longer columns of the header, and columns that are hidden.
            if (c < 0 || c >= h->count() || h->isSectionHidden(c)) continue;
            // sectionViewportPosition already accounts for horizontal scrolling, so a column
            // scrolled left gets a smaller or negative x. The 4 is the inset from the column's
            // left edge.
            const int x = x0 + h->sectionViewportPosition(c) + 4;
            // A sum stays under its column; a caption may run on to the right.
            const int genislik = hiza == Qt::AlignRight ? h->sectionSize(c) - 8 : sag - x;
            // Example: a right-aligned sum in a 130-pixel column gets a 122-pixel box starting 4
            // pixels in, so it ends 4 pixels before the column's right edge.
            p.drawText(QRect(x, 0, genislik, height()), int(hiza | Qt::AlignVCenter), it.value());
        }
    }
}

// ---------------------------------------------------------------------------------------------

namespace {

// A new row the user has typed nothing into: every shown cell empty or zero.
bool bosYeniSatir(const store::Dataset &ds, const widgets::DbGrid &grid) {
    // Only a row in Insert state can count as blank; a posted row is never treated as blank,
    // however empty it is.
    if (!ds.isActive() || ds.state() != store::Dataset::State::Insert) return false;
    // Only shown columns are checked, so values held in hidden columns do not make a row
    // non-blank.
    for (int c : grid.visibleColumns()) {
        const QVariant v = ds.value(c);
        // Null or invalid values, whitespace-only strings and numeric zeros all count as empty, so
        // a row whose amounts start at 0 still counts as untyped. Any other value makes the row
        // non-blank.
        if (v.isNull() || !v.isValid()) continue;
        if (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()) continue;
        if (ds.fields()[c].isNumeric() && v.toDouble() == 0) continue;
        return false;
    }
    return true;
}

}  // namespace

DetayGrid::DetayGrid(const QString &baslik, store::Dataset &ds, Beyanname &model,
                     shell::Prompter &prompter, QWidget *parent)
    : QGroupBox(baslik, parent), ds_(ds), model_(model), prompter_(prompter) {
    // The dataset's name becomes the object name, so the group box can be looked up by the dataset
    // it shows.
    setObjectName(ds.name());
    auto *ana = new QHBoxLayout(this);
    ana->setContentsMargins(6, 4, 6, 6);
    auto *sol = new QVBoxLayout;
    sol->setSpacing(0);
    grid_ = new widgets::DbGrid(&ds);
    grid_->setEditable(true);
    grid_->setMinimumHeight(90);
    sol->addWidget(grid_, 1);
    alt_ = new GridAltBilgisi(grid_);
    sol->addWidget(alt_);
    ana->addLayout(sol, 1);
    dugmeKolonu_ = new QVBoxLayout;
    dugmeKolonu_->setSpacing(4);
    ana->addLayout(dugmeKolonu_);
    // The three row buttons go in first; the stretch added after them keeps them at the top of the
    // column.
    dugmeEkle(QStringLiteral("Yeni Satır Ekle"), [this] { yeniSatir(); });
    dugmeEkle(QStringLiteral("Satır Sil"), [this] { satirSil(); });
    dugmeEkle(QStringLiteral("Kaydet"), [this] { satirKaydet(); });
    dugmeKolonu_->addStretch(1);

    // A new row left blank goes when the user moves on to another part of the window.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *eski, QWidget *yeni) {
        // Not while a message box has the focus, nor while the window closes.
        if (!eski || !yeni || yeni->window() != window() || !isAncestorOf(eski) ||
            isAncestorOf(yeni))
            return;
        // Cancelling drops the blank insert row, so leaving the grid never leaves an empty row
        // waiting to be posted. A row with anything typed is not cancelled.
        if (bosYeniSatir(ds_, *grid_)) ds_.cancel();
    });

    // The footer is recomputed once the change is complete (a row being appended is announced
    // before the dataset has moved to it), and once for a burst of changes.
    QAbstractItemModel *m = ds.model();
    // altBilgiEskidi_ collapses a burst of signals: the first one sets it and queues a single
    // update, and later ones return at once until altBilgiyiGuncelle clears it.
    auto guncelle = [this] {
        if (altBilgiEskidi_) return;
        altBilgiEskidi_ = true;
        QMetaObject::invokeMethod(
            this, [this] { altBilgiyiGuncelle(); }, Qt::QueuedConnection);
    };
    connect(m, &QAbstractItemModel::dataChanged, this, guncelle);
    connect(m, &QAbstractItemModel::rowsInserted, this, guncelle);
    connect(m, &QAbstractItemModel::rowsRemoved, this, guncelle);
    connect(m, &QAbstractItemModel::modelReset, this, guncelle);
}

// Inserting at the count of buttons already made puts each new button after the earlier ones and
// before the stretch.
QPushButton *DetayGrid::dugmeEkle(const QString &baslik, std::function<void()> is) {
    auto *b = new QPushButton(baslik);
    b->setObjectName(baslik);
    b->setAutoDefault(false);
    // Sets a minimum width from the caption "Muhasebeden Veri Al" plus 24 pixels, so the button
    // column is wide enough for that caption.
    b->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("Muhasebeden Veri Al")) + 24);
    // The lambda owns the moved action, and each click hands that action to widgets::runCommand.
    connect(b, &QPushButton::clicked, this, [is = std::move(is)] { widgets::runCommand(is); });
    dugmeKolonu_->insertWidget(static_cast<int>(dugmeler_.size()), b);
    dugmeler_ << b;
    return b;
}

// Matches by the shown text and returns the first match, or null when no button has that caption.
QPushButton *DetayGrid::dugme(const QString &baslik) const {
    for (QPushButton *b : dugmeler_)
        if (b->text() == baslik) return b;
    return nullptr;
}

void DetayGrid::setSutunlar(const QList<QPair<QString, QString>> &sutunlar) {
    grid_->setColumns(sutunlar);
    // Texts keep to their column's size, dates are typed dd.MM.yyyy; the kind's own editors
    // (amounts, lists) replace these where it sets them.
    for (const auto &[alan, baslik] : sutunlar) {
        // Fields missing from the dataset are skipped. A date field gets TarihDelegate, and any
        // other field with a positive size gets a MetinDelegate limited to that size. Fields of
        // size 0 or less keep the grid's default editor.
        const int c = ds_.fieldIndex(alan);
        if (c < 0) continue;
        if (ds_.fields()[c].isDate()) {
            grid_->setFieldDelegate(alan, new TarihDelegate(grid_));
        } else if (const int n = ds_.fieldSize(alan); n > 0) {
            grid_->setFieldDelegate(alan, new MetinDelegate(n, false, grid_));
        }
    }
    // Recomputed at once because the first shown column, which holds the counter, may have
    // changed.
    altBilgiyiGuncelle();
}

void DetayGrid::setTutarSutunlari(const QStringList &alanlar) {
    for (const QString &a : alanlar) {
        // The model shows these columns with thousands grouping and two decimals.
        ds_.model()->setNumberFormat(a, QStringLiteral("#,##0.00"));
        grid_->setFieldDelegate(a, new TutarDelegate(grid_, true));
        // Room for amounts in the millions and their sums.
        const int c = ds_.fieldIndex(a);
        // Columns already 130 pixels wide or wider are left as they are; narrower ones are widened
        // to 130.
        if (c >= 0 && grid_->columnWidth(c) < 130) grid_->setColumnWidth(c, 130);
    }
}

// Uses the same amount editor without decimals, and changes neither the number format nor the
// width.
void DetayGrid::setTamsayiSutunlari(const QStringList &alanlar) {
    for (const QString &a : alanlar)
        grid_->setFieldDelegate(a, new TutarDelegate(grid_, false));
}

// Gives digit-only text editors limited to each field's size.
void DetayGrid::setRakamSutunlari(const QStringList &alanlar) {
    for (const QString &a : alanlar)
        grid_->setFieldDelegate(a, new MetinDelegate(ds_.fieldSize(a), true, grid_));
}

// The flag is set on the model, so it holds in every view of that model, not only in this grid.
void DetayGrid::setSaltOkunur(const QStringList &alanlar, bool saltOkunur) {
    for (const QString &a : alanlar)
        ds_.model()->setReadOnly(a, saltOkunur);
}

void DetayGrid::setHucreEditoru(const QString &alan, QAbstractItemDelegate *editor) {
    grid_->setFieldDelegate(alan, editor);
}

void DetayGrid::setToplamlar(const QStringList &alanlar) {
    // Replaces the earlier list of summed fields instead of adding to it.
    toplamlar_ = alanlar;
    altBilgiyiGuncelle();
}

void DetayGrid::setAltBaslik(const QString &alan, const QString &metin) {
    // A second caption for the same field replaces the first.
    altBasliklar_.insert(alan, metin);
    altBilgiyiGuncelle();
}

void DetayGrid::setSayac(const QString &bicim) {
    sayac_ = bicim;
    altBilgiyiGuncelle();
}

int DetayGrid::ilkSutun() const {
    const QList<int> cols = grid_->visibleColumns();
    // Returns -1 when no column is shown, and callers then write no counter.
    return cols.isEmpty() ? -1 : cols.first();
}

QString DetayGrid::altBilgi(const QString &alan) {
    // A pending queued update is run here first, so the text read matches the current rows even
    // before the queued call has been delivered.
    if (altBilgiEskidi_) altBilgiyiGuncelle();
    // metin prefers the right-hand text (the sum) over the left-hand one under the same column.
    return alt_->metin(ds_.model()->column(alan));
}

QString DetayGrid::sayac() {
    if (altBilgiEskidi_) altBilgiyiGuncelle();
    // The counter is the left text under the first shown column.
    return alt_->solMetin(ilkSutun());
}

void DetayGrid::altBilgiyiGuncelle() {
    // Cleared first, so any later model change queues a new recomputation.
    altBilgiEskidi_ = false;
    // An inactive dataset counts as zero rows, so every sum is 0 and the counter shows 0.
    const int n = ds_.isActive() ? ds_.rowCount() : 0;
    for (const QString &a : toplamlar_) {
        const int c = ds_.fieldIndex(a);
        if (c < 0) continue;
        double toplam = 0;
        for (int r = 0; r < n; ++r)
            toplam += ds_.valueAt(r, c).toDouble();
        alt_->setMetin(c, store::DatasetModel::formatNumber(toplam, 2));
    }
    // Captions go to the right side as well and are written after the sums, so a field in both
    // lists shows its caption.
    for (auto it = altBasliklar_.cbegin(); it != altBasliklar_.cend(); ++it)
        if (const int c = ds_.fieldIndex(it.key()); c >= 0) alt_->setMetin(c, it.value());
    const int ilk = ilkSutun();
    // With no counter set, or no column shown, nothing is written and the widening below is
    // skipped too.
    if (sayac_.isEmpty() || ilk < 0) return;
    // Example: "%1 Adet İşlem" with 3 rows gives "3 Adet İşlem".
    const QString metin = sayac_.contains(QStringLiteral("%1")) ? sayac_.arg(n) : sayac_;
    alt_->setMetin(ilk, metin, Qt::AlignLeft);
    // The first column is wide enough for its caption beside its sum.
    const QFontMetrics fm(alt_->font());
    const QString toplam =
        toplamlar_.contains(ds_.fields()[ilk].name) ? alt_->metin(ilk) : QString();
    // The width needed is the caption plus the first column's sum (when that column is summed)
    // plus 48 pixels. Texts 150 pixels wide need 198. The column only grows and never shrinks.
    const int gerekli = fm.horizontalAdvance(metin + toplam) + 48;
    if (grid_->columnWidth(ilk) < gerekli) grid_->setColumnWidth(ilk, gerekli);
}

void DetayGrid::setIceAktarma(std::function<void()> xmlden, std::function<void()> muhasebeden) {
    // The spacing and buttons go after the stretch, so the import buttons sit at the bottom of the
    // column, apart from the row buttons.
    dugmeKolonu_->addSpacing(8);
    auto ekle = [this](const QString &baslik, std::function<void()> is) {
        auto *b = new QPushButton(baslik);
        b->setObjectName(baslik);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [is = std::move(is)] { widgets::runCommand(is); });
        dugmeKolonu_->addWidget(b);
        dugmeler_ << b;
    };
    ekle(QStringLiteral("XML'den Veri Al"), std::move(xmlden));
    ekle(QStringLiteral("Muhasebeden Veri Al"), std::move(muhasebeden));
}

void DetayGrid::yeniSatir() {
    if (!ds_.isActive()) return;
    // A blank insert row that is already open is reused rather than appending another, so repeated
    // clicks leave a single empty row.
    if (!bosYeniSatir(ds_, *grid_)) ds_.append();
    const int c = ilkSutun();
    QAbstractItemModel *m = ds_.model();
    // The cursor goes to the first shown column the model lets the user edit. When none is
    // editable, it falls back to the first shown column.
    for (int col : grid_->visibleColumns()) {
        if (m->flags(m->index(ds_.currentRow(), col)) & Qt::ItemIsEditable) {
            grid_->setCurrentIndex(m->index(ds_.currentRow(), col));
            grid_->setFocus();
            return;
        }
    }
    if (c >= 0) grid_->setCurrentIndex(m->index(ds_.currentRow(), c));
    grid_->setFocus();
}

void DetayGrid::satirSil() {
    if (!ds_.isActive() || ds_.currentRow() < 0) return;
    if (ds_.state() == store::Dataset::State::Insert) {
        ds_.cancel();  // a row never posted is only dropped
    } else {
        // A saved row is deleted through the model, which is given the prompter and whether a
        // failure is reported.
        model_.satirSil(ds_, prompter_, silmeHatasi_);
    }
    // Emitted after either branch, whether or not a delete took place.
    Q_EMIT satirlarDegisti();
}

void DetayGrid::satirKaydet() {
    if (!ds_.isActive() || ds_.currentRow() < 0) return;
    if (bosYeniSatir(ds_, *grid_)) {
        ds_.cancel();  // nothing typed: nothing to save
        return;
    }
    // A row with anything typed is written by calling edit and then post, in that order, on the
    // current row.
    ds_.edit();
    ds_.post();
}

void DetayGrid::hucreyeGit(const QString &alan) {
    const int c = ds_.model()->column(alan);
    // Nothing happens when the field is not a model column or the dataset has no current row.
    if (c < 0 || ds_.currentRow() < 0) return;
    grid_->setCurrentIndex(ds_.model()->index(ds_.currentRow(), c));
    grid_->setFocus();
}

}  // namespace declarations
