/*
 * The main window: it builds the dock with the connection tree and the table list, the MDI area of
 * work windows, and the menus, and it routes user actions to BaglantiYoneticisi, which supplies
 * both tree models and the active connection. Opening a node runs adminKontrol_ under an hourglass
 * cursor. Exceptions from node selection, opening and table refresh go through hataYakala to
 * HataIsleyici, whose context forwards to the replaceable tekrarDene_ and sonlandir_ members. Work
 * windows are registered in kayitli_ as QPointers that are pruned when a window is destroyed, and
 * table and query windows are reused per connection. The layout is read from program settings at
 * start and written back on close; kapaniyor_ marks shutdown so that a later close event is
 * accepted without a question.
 */
#include "dbmanager/ui/TFrmAnaForm.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include "base/ProgramSettings.h"
#include "dbmanager/AdminKontrol.h"
#include "dbmanager/AyarlarIni.h"
#include "dbmanager/BaglantiAgaci.h"
#include "dbmanager/HataIsleyici.h"
#include "dbmanager/TDMBaglanti.h"
#include "dbmanager/TabloListesi.h"
#include "dbmanager/ui/TFrmAdminKontrol.h"
#include "dbmanager/ui/TFrmGenelParametreler.h"
#include "dbmanager/ui/TFrmScript.h"
#include "dbmanager/ui/TFrmSorguEkrani.h"
#include "dbmanager/ui/TFrmTabloGorunum.h"
#include "dbmanager/ui/TFrmVeritabaniAyarlari.h"
#include "widgets/MessageBoxPrompter.h"
#include "widgets/TerminationCloser.h"

namespace dbmanager {

namespace {

// The hourglass while a connection is made; lifted while a dialog waits for the user.
class BeklemeImleci {
public:
    // The cursor is restored by scope, so it comes back even when opening a connection throws.
    // Override cursors stack, so an arrow pushed on top of it by adminKontrol_ pops back to the
    // hourglass.
    BeklemeImleci() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BeklemeImleci() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

TFrmAnaForm::TFrmAnaForm(shell::Prompter *prompter, QWidget *parent)
    : QMainWindow(parent), yonetici_(new BaglantiYoneticisi(this)) {
    // With no prompter passed in, the window creates and owns a MessageBoxPrompter through
    // ownPrompter_; otherwise prompter_ only borrows the caller's.
    if (!prompter) {
        ownPrompter_ = std::make_unique<shell::MessageBoxPrompter>(this);
        prompter = ownPrompter_.get();
    }
    prompter_ = prompter;
    setWindowTitle(QStringLiteral("Veritabanı Yöneticisi (FB)"));

    // The default admin check builds a fresh AdminKontrol for each attempt and returns true at
    // once when baslat reports Gecti. Otherwise it pushes an arrow cursor over the hourglass, so
    // the user can work with the dialog, and returns whether the dialog was accepted.
    // setAdminKontrol can replace this lambda.
    adminKontrol_ = [this](TDMBaglanti &c, const store::ConnectionParams &p) {
        AdminKontrol check(c, p);
        if (check.baslat() == AdminKontrol::Durum::Gecti) return true;
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        TFrmAdminKontrol dialog(check, *prompter_, this);
        const bool ok = dialog.exec() == QDialog::Accepted;
        QApplication::restoreOverrideCursor();
        return ok;
    };
    // This returns true only when the user picks Retry; closing the box counts as Cancel.
    tekrarDene_ = [this](const QString &question, const QString &connection) {
        // Captioned with the lost connection's name: several may be open.
        return QMessageBox::question(this, connection, question,
                                     QMessageBox::Retry | QMessageBox::Cancel) ==
               QMessageBox::Retry;
    };
    sonlandir_ = [](int code) { QCoreApplication::exit(code); };
    HataIsleyici::Baglam b;
    b.prompter = prompter_;
    // The error list belongs to the active work window, but only when that window is a
    // TFrmSorguEkrani; any other window, or no window at all, yields null. mdi_ is read only when
    // the lambda runs, after it has been created below.
    b.aktifHataListesi = [this]() -> HataListesiSahibi * {
        QMdiSubWindow *sub = mdi_->currentSubWindow();
        return sub ? dynamic_cast<TFrmSorguEkrani *>(sub->widget()) : nullptr;
    };
    // Both lambdas call through the members rather than copying them, so setTekrarDene and
    // setSonlandir still take effect for the error handler after construction.
    b.tekrarDenensinMi = [this](const QString &q, const QString &c) { return tekrarDene_(q, c); };
    b.yonetici = yonetici_;
    b.sonlandir = [this](int code) { sonlandir_(code); };
    hataIsleyici_ = std::make_unique<HataIsleyici>(b);

    mdi_ = new QMdiArea;
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdi_);

    auto *dock = new QDockWidget(QStringLiteral("Bağlantılar"), this);
    dock->setObjectName(QStringLiteral("Baglantilar"));
    // Movable is the only feature set, so the dock cannot be closed or floated off.
    dock->setFeatures(QDockWidget::DockWidgetMovable);
    auto *split = new QSplitter(Qt::Vertical);
    baglantiAgaci_ = new QTreeView;
    baglantiAgaci_->setObjectName(QStringLiteral("TlProgram"));
    baglantiAgaci_->setModel(yonetici_->agac());
    baglantiAgaci_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A double click opens or closes the node; the tree must not fold it back on top of that.
    baglantiAgaci_->setExpandsOnDoubleClick(false);
    // Interactive sections with no stretching last section keep the widths restored or computed in
    // yerlesimiOku.
    baglantiAgaci_->header()->setSectionResizeMode(QHeaderView::Interactive);
    baglantiAgaci_->header()->setStretchLastSection(false);
    auto *tables = new QWidget;
    auto *tablesLayout = new QVBoxLayout(tables);
    tablesLayout->setContentsMargins(0, 0, 0, 0);
    tabloBasligi_ = new QLabel;
    tabloBasligi_->setStyleSheet(QStringLiteral("font-weight: bold; padding: 2px;"));
    tabloAgaci_ = new QTreeView;
    tabloAgaci_->setObjectName(QStringLiteral("TlTablolar"));
    tabloAgaci_->setModel(yonetici_->tablolar());
    tabloAgaci_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The table name column takes the spare width, and column 1 is sized to its contents.
    tabloAgaci_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    tabloAgaci_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    tabloAgaci_->header()->setStretchLastSection(false);
    tablesLayout->addWidget(tabloBasligi_);
    tablesLayout->addWidget(tabloAgaci_);
    split->addWidget(baglantiAgaci_);
    split->addWidget(tables);
    dock->setWidget(split);
    dock->setMinimumWidth(320);
    addDockWidget(Qt::LeftDockWidgetArea, dock);

    connect(baglantiAgaci_, &QTreeView::doubleClicked, this,
            [this](const QModelIndex &i) { dugumAcKapat(yonetici_->agac()->dugum(i)); });
    // A change of the current node makes its connection current in yonetici_. The exception is
    // caught here because it would otherwise escape a Qt slot.
    connect(baglantiAgaci_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &i) {
                try {
                    yonetici_->sec(yonetici_->agac()->dugum(i));
                } catch (...) {
                    hataYakala(std::current_exception());
                }
            });
    // Rows that yield no table name are ignored.
    connect(tabloAgaci_, &QTreeView::doubleClicked, this, [this](const QModelIndex &i) {
        const QString table = yonetici_->tablolar()->tablo(i);
        if (!table.isEmpty()) tabloAc(table);
    });
    // When a connection is about to close, every work window bound to it is closed first.
    connect(yonetici_, &BaglantiYoneticisi::baglantiKapaniyor, this,
            &TFrmAnaForm::baglantiKapaniyor);
    connect(yonetici_, &BaglantiYoneticisi::aktifDegisti, this, &TFrmAnaForm::aktifDegisti);
    // The table list is expanded again after every refill, because a model reset collapses it.
    connect(yonetici_->tablolar(), &QAbstractItemModel::modelReset, tabloAgaci_,
            &QTreeView::expandAll);

    // This order matters: aktifDegisti calls islemlerMenusunuGuncelle, which uses the actions
    // created by menuleriKur. yerlesimiOku comes last because resizeColumnToContents measures
    // whatever rows the tree holds at that point.
    menuleriKur();
    yonetici_->ayarlariOku();
    aktifDegisti(nullptr);
    resize(1100, 680);
    yerlesimiOku();
}

namespace {
const QString kDurum = QStringLiteral("PENCERE/AnaForm");
const QString kSutunlar = QStringLiteral("PENCERE/BaglantiSutunlari");
}  // namespace

void TFrmAnaForm::yerlesimiOku() {
    auto settings = shell::openProgramSettings(QStringLiteral("TABLOMAT"));
    const QByteArray state = settings->value(kDurum).toByteArray();
    const QByteArray columns = settings->value(kSutunlar).toByteArray();
    // When no state is stored, or the stored state is rejected, the dock falls back to 400 pixels
    // wide.
    if (state.isEmpty() || !restoreState(state)) {
        if (auto *dock = findChild<QDockWidget *>(QStringLiteral("Baglantilar")))
            resizeDocks({dock}, {400}, Qt::Horizontal);
    }
    if (columns.isEmpty() || !baglantiAgaci_->header()->restoreState(columns)) {
        // First run: the name and description as wide as they read, the path after them.
        baglantiAgaci_->resizeColumnToContents(BaglantiAgaci::Adi);
        // The name column is sized to its contents but never narrower than 110 pixels.
        baglantiAgaci_->setColumnWidth(
            BaglantiAgaci::Adi, std::max(baglantiAgaci_->columnWidth(BaglantiAgaci::Adi), 110));
        baglantiAgaci_->setColumnWidth(BaglantiAgaci::Aciklama, 140);
        baglantiAgaci_->resizeColumnToContents(BaglantiAgaci::Veritabani);
        // The database column is sized to its contents and then clamped: 700 becomes 600, and 150
        // becomes 240.
        baglantiAgaci_->setColumnWidth(
            BaglantiAgaci::Veritabani,
            std::clamp(baglantiAgaci_->columnWidth(BaglantiAgaci::Veritabani), 240, 600));
    }
    // Shown and hidden again: sections hidden before the columns got their widths would keep
    // a place in the header and leave a gap before the database column.
    for (int c : BaglantiAgaci::gizliSutunlar()) {
        baglantiAgaci_->setColumnHidden(c, false);
        baglantiAgaci_->setColumnHidden(c, true);
    }
}

// This is called only from closeEvent, so the dock and column layout is saved on an ordinary
// close.
void TFrmAnaForm::yerlesimiYaz() {
    auto settings = shell::openProgramSettings(QStringLiteral("TABLOMAT"));
    settings->setValue(kDurum, saveState());
    settings->setValue(kSutunlar, baglantiAgaci_->header()->saveState());
}

TFrmAnaForm::~TFrmAnaForm() {
    // Work windows give their transactions back before the connections go.
    kapaniyor_ = true;
    for (QMdiSubWindow *sub : mdi_->subWindowList())
        delete sub;
    yonetici_->hepsiniKapat();
}

void TFrmAnaForm::menuleriKur() {
    // The four actions kept in members have their captions and enabled state rewritten by
    // islemlerMenusunuGuncelle each time this menu opens.
    islemler_ = menuBar()->addMenu(QStringLiteral("İşlemler"));
    sorguCalistir_ =
        islemler_->addAction(QStringLiteral("Sorgu Çalıştır"), this, [this] { sorguCalistir(); });
    paketCalistir_ =
        islemler_->addAction(QStringLiteral("Paket Çalıştır"), this, [this] { paketCalistir(); });
    islemler_->addSeparator();
    veritabaniAc_ = islemler_->addAction(QStringLiteral("Veritabanı Aç"), this,
                                         [this] { dugumAcKapat(odakDugumu()); });
    tabloAc_ = islemler_->addAction(QStringLiteral("Tablo Aç"), this, [this] {
        const QString table = yonetici_->tablolar()->tablo(tabloAgaci_->currentIndex());
        if (!table.isEmpty()) tabloAc(table);
    });
    islemler_->addSeparator();
    // Closing the window goes through closeEvent, which asks for confirmation.
    islemler_->addAction(QStringLiteral("Programdan Çıkış"), this, &QWidget::close);
    // These object names are what eylem looks up; the toolbar actions below get none.
    sorguCalistir_->setObjectName(QStringLiteral("SorguCalistir"));
    paketCalistir_->setObjectName(QStringLiteral("PaketCalistir"));
    veritabaniAc_->setObjectName(QStringLiteral("VeritabaniAc"));
    tabloAc_->setObjectName(QStringLiteral("TabloAc"));
    sorguCalistir_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    paketCalistir_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(islemler_, &QMenu::aboutToShow, this, &TFrmAnaForm::islemlerMenusunuGuncelle);

    QMenu *edit = menuBar()->addMenu(QStringLiteral("Düzen"));
    // Each item passes a slot name that duzen invokes on whichever widget has focus.
    edit->addAction(QStringLiteral("Kes"), QKeySequence::Cut, this, [this] { duzen("cut"); });
    edit->addAction(QStringLiteral("Kopyala"), QKeySequence::Copy, this, [this] { duzen("copy"); });
    edit->addAction(QStringLiteral("Yapıştır"), QKeySequence::Paste, this,
                    [this] { duzen("paste"); });
    edit->addSeparator();
    edit->addAction(QStringLiteral("Geri Al"), QKeySequence::Undo, this, [this] { duzen("undo"); });
    edit->addAction(QStringLiteral("Yinele"), QKeySequence::Redo, this, [this] { duzen("redo"); });
    edit->addSeparator();
    edit->addAction(QStringLiteral("Tümünü Seç"), QKeySequence::SelectAll, this,
                    [this] { duzen("selectAll"); });
    edit->addAction(QStringLiteral("Temizle"), this, [this] { duzen("clear"); });

    QMenu *window = menuBar()->addMenu(QStringLiteral("Pencere"));
    window->addAction(QStringLiteral("Kapat"), mdi_, &QMdiArea::closeActiveSubWindow);
    window->addAction(QStringLiteral("Yatay Döşe"), this, [this] { doseme(Qt::Horizontal); });
    window->addAction(QStringLiteral("Dikey Döşe"), this, [this] { doseme(Qt::Vertical); });
    window->addAction(QStringLiteral("Düzenle"), mdi_, &QMdiArea::tileSubWindows);
    // This uses the window's own cascade in basamakla rather than QMdiArea's, so each window keeps
    // its size.
    window->addAction(QStringLiteral("Basamakla"), this, &TFrmAnaForm::basamakla);
    window->addAction(QStringLiteral("Tümünü Küçült"), this, [this] {
        for (QMdiSubWindow *sub : mdi_->subWindowList())
            sub->showMinimized();
    });
    window->addSeparator();
    pencereListesiMenu_ = window->addMenu(QStringLiteral("Pencere Listesi"));
    connect(pencereListesiMenu_, &QMenu::aboutToShow, this, &TFrmAnaForm::pencereListesiMenusu);

    QMenu *params = menuBar()->addMenu(QStringLiteral("Parametreler"));
    params->addAction(QStringLiteral("Genel Parametreler"), this, &TFrmAnaForm::genelParametreler);
    params->addAction(QStringLiteral("Veritabanı Düzenleme"), this,
                      &TFrmAnaForm::veritabaniDuzenleme);

    QMenu *help = menuBar()->addMenu(QStringLiteral("Yardım"));
    help->addAction(QStringLiteral("Hakkında"), this, [this] {
        // The version shown is whatever the application set through
        // QCoreApplication::applicationVersion.
        prompter_->information(QStringLiteral("Tablomat\nFirebird veritabanı yöneticisi\nSürüm %1")
                                   .arg(QCoreApplication::applicationVersion()),
                               QStringLiteral("Hakkında"));
    });

    QToolBar *bar = addToolBar(QStringLiteral("İşlemler"));
    bar->setObjectName(QStringLiteral("IslemlerCubugu"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Short captions of their own: the menu's captions carry the connection's name.
    bar->addAction(QStringLiteral("Aç / Kapat"), this, [this] { dugumAcKapat(odakDugumu()); });
    bar->addAction(QStringLiteral("Tablo Aç"), this, [this] {
        const QString table = yonetici_->tablolar()->tablo(tabloAgaci_->currentIndex());
        if (!table.isEmpty()) tabloAc(table);
    });
    // These toolbar actions are never disabled. sorguCalistir, paketCalistir and tabloAc do
    // nothing without an active connection, and dugumAcKapat ignores a null node.
    bar->addAction(QStringLiteral("Sorgu"), this, [this] { sorguCalistir(); });
    bar->addAction(QStringLiteral("Paket"), this, [this] { paketCalistir(); });
}

// This searches every child QAction by object name and returns the first match, or null when none
// matches.
QAction *TFrmAnaForm::eylem(const QString &name) const {
    return findChild<QAction *>(name);
}

// Null when the tree has no current index or the index maps to no node.
BaglantiDugumu *TFrmAnaForm::odakDugumu() const {
    return yonetici_->agac()->dugum(baglantiAgaci_->currentIndex());
}

void TFrmAnaForm::islemlerMenusunuGuncelle() {
    BaglantiDugumu *node = odakDugumu();
    // With no roots or no focused node, the item reverts to its plain caption and is disabled.
    if (yonetici_->agac()->kokSayisi() == 0 || !node) {
        veritabaniAc_->setText(QStringLiteral("Veritabanı Aç"));
        veritabaniAc_->setEnabled(false);
    } else {
        // The caption follows the focused node, for example "Veritabanı Kapat (Ana)" for an open
        // node named Ana. A node whose tip is -1 keeps its caption but is disabled.
        veritabaniAc_->setText((node->acik ? QStringLiteral("Veritabanı Kapat (")
                                           : QStringLiteral("Veritabanı Aç (")) +
                               node->adi + u')');
        veritabaniAc_->setEnabled(node->tip != -1);
    }
    TDMBaglanti *conn = yonetici_->aktif();
    // The suffix names the active connection, for example " (Ana)", and stays empty when there is
    // none.
    const QString suffix = conn ? QStringLiteral(" (") + conn->adi() + u')' : QString();
    sorguCalistir_->setText(QStringLiteral("Sorgu Çalıştır") + suffix);
    paketCalistir_->setText(QStringLiteral("Paket Çalıştır") + suffix);
    sorguCalistir_->setEnabled(conn);
    paketCalistir_->setEnabled(conn);
    // Opening a table also needs the current row of the table list to yield a table name.
    tabloAc_->setEnabled(conn &&
                         !yonetici_->tablolar()->tablo(tabloAgaci_->currentIndex()).isEmpty());
}

void TFrmAnaForm::dugumSec(BaglantiDugumu *node) {
    // Setting the current index fires currentChanged, and that handler selects the node in
    // yonetici_.
    baglantiAgaci_->setCurrentIndex(yonetici_->agac()->indexOf(node));
}

void TFrmAnaForm::dugumAcKapat(BaglantiDugumu *node) {
    if (!node) return;
    try {
        if (node->acik) {
            yonetici_->kapat(node);
        } else {
            // The hourglass covers only the opening; the node is expanded only when ac reports
            // success.
            BeklemeImleci wait;
            if (yonetici_->ac(node, adminKontrol_))
                baglantiAgaci_->expand(yonetici_->agac()->indexOf(node));
        }
    } catch (...) {
        hataYakala(std::current_exception());
    }
    // This runs after a failure too, so the caption matches the node's open state whether or not
    // the toggle succeeded.
    islemlerMenusunuGuncelle();
}

void TFrmAnaForm::aktifDegisti(TDMBaglanti *connection) {
    // The heading comes from the table model while a connection is current, and is the plain
    // "Tablolar" when none is.
    tabloBasligi_->setText(connection ? yonetici_->tablolar()->baslik()
                                      : QStringLiteral("Tablolar"));
    statusBar()->showMessage(connection ? connection->adi() + QStringLiteral(" : ") +
                                              connection->veritabaniAdi()
                                        : QString());
    islemlerMenusunuGuncelle();
}

void TFrmAnaForm::pencereEkle(CalismaPenceresi *window) {
    QMdiSubWindow *sub = mdi_->addSubWindow(window);
    // With WA_DeleteOnClose, closing the frame frees the work window, and its destroyed signal
    // then prunes kayitli_.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // yerlestir runs after addSubWindow, so the list it counts already includes this window, and
    // count - 1 is the window's zero-based position.
    yerlestir(sub);
    kayitli_ << window;
    connect(window, &QObject::destroyed, this, [this] {
        // This removes every entry whose QPointer has gone null.
        kayitli_.removeIf([](const QPointer<CalismaPenceresi> &p) { return p.isNull(); });
    });
    sub->show();
    mdi_->setActiveSubWindow(sub);
}

QList<CalismaPenceresi *> TFrmAnaForm::pencereler() const {
    QList<CalismaPenceresi *> out;
    // Entries already null are skipped, so callers see only live windows.
    for (const auto &p : kayitli_)
        if (p) out << p.data();
    return out;
}

QStringList TFrmAnaForm::pencereListesi() const {
    QStringList out;
    for (CalismaPenceresi *w : pencereler())
        out << w->windowTitle();
    return out;
}

void TFrmAnaForm::pencereListesiMenusu() {
    // The list is rebuilt each time the menu opens. Each action holds a QPointer, so choosing a
    // window closed in the meantime does nothing.
    pencereListesiMenu_->clear();
    for (CalismaPenceresi *w : pencereler()) {
        pencereListesiMenu_->addAction(w->windowTitle(), this,
                                       [this, p = QPointer<CalismaPenceresi>(w)] {
                                           if (!p) return;
                                           for (QMdiSubWindow *sub : mdi_->subWindowList())
                                               if (sub->widget() == p) {
                                                   sub->showNormal();
                                                   mdi_->setActiveSubWindow(sub);
                                               }
                                       });
    }
    // A disabled placeholder keeps the submenu from opening empty.
    if (pencereListesiMenu_->isEmpty())
        pencereListesiMenu_->addAction(QStringLiteral("(Açık pencere yok)"))->setEnabled(false);
}

void TFrmAnaForm::yerlestir(QMdiSubWindow *sub) {
    // Three quarters of the area but never less than the window needs (its tool bar whole) nor
    // more than the area; each new window a step below and right of the last, inside the area.
    const QRect area = mdi_->viewport()->rect();
    const QSize need = sub->minimumSizeHint();
    // For an 800x600 area and a 300x200 minimum, the size is 600x450. With a 22-pixel title bar,
    // step is 26 and room is min(200/26, 150/26) = 5, so windows cycle through six positions and
    // the seventh (n = 6) lands back at the corner.
    const QSize size(std::min(area.width(), std::max(area.width() * 3 / 4, need.width())),
                     std::min(area.height(), std::max(area.height() * 3 / 4, need.height())));
    const int step = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub) + 4;
    const int room =
        std::min((area.width() - size.width()) / step, (area.height() - size.height()) / step);
    const int n = int(mdi_->subWindowList().size()) - 1;
    // When no offset fits (room is 0 or less), every window opens at the top-left corner.
    const int k = room > 0 ? n % (room + 1) : 0;
    sub->setGeometry(QRect(QPoint(k * step, k * step), size));
}

void TFrmAnaForm::basamakla() {
    // Windows keep their size (bounded by the area) and step down from the top-left corner.
    const QRect area = mdi_->viewport()->rect();
    int k = 0;
    // Stacking order runs from bottom to top, so the topmost window ends furthest down and right.
    // Minimized and hidden windows keep their place.
    for (QMdiSubWindow *sub : mdi_->subWindowList(QMdiArea::StackingOrder)) {
        if (sub->isMinimized() || sub->isHidden()) continue;
        // Restoring first means a maximized window contributes its normal size, not the whole
        // area.
        sub->showNormal();
        const int step = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub) + 4;
        const QSize size(
            std::min(area.width(), std::max(sub->width(), sub->minimumSizeHint().width())),
            std::min(area.height(), std::max(sub->height(), sub->minimumSizeHint().height())));
        QPoint at(k * step, k * step);
        // When the next offset would push the window past the area, the cascade starts again at
        // the corner.
        if (at.x() + size.width() > area.width() || at.y() + size.height() > area.height()) {
            k = 0;
            at = {0, 0};
        }
        sub->setGeometry(QRect(at, size));
        ++k;
    }
}

void TFrmAnaForm::doseme(Qt::Orientation orientation) {
    QList<QMdiSubWindow *> subs;
    // Tiling only rearranges windows that are not minimized; with none left, nothing happens.
    for (QMdiSubWindow *sub : mdi_->subWindowList())
        if (!sub->isMinimized()) subs << sub;
    if (subs.isEmpty()) return;
    const QRect area = mdi_->viewport()->rect();
    const int n = int(subs.size());
    for (int i = 0; i < n; ++i) {
        subs[i]->showNormal();
        if (orientation == Qt::Horizontal) {
            // Horizontal tiling stacks full-width rows. Integer division drops the remainder: with
            // a height of 601 and three windows, each row is 200 and the last ends at 600.
            const int h = area.height() / n;
            subs[i]->setGeometry(0, i * h, area.width(), h);
        } else {
            const int w = area.width() / n;
            subs[i]->setGeometry(i * w, 0, w, area.height());
        }
    }
}

void TFrmAnaForm::duzen(const char *command) {
    QWidget *w = QApplication::focusWidget();
    if (!w) return;
    const QByteArray cmd(command);
    // "clear" is not a slot name. A line edit deletes its selection or the character after the
    // cursor, a plain text edit drops its selection, and any other focused widget is left alone.
    if (cmd == "clear") {
        if (auto *line = qobject_cast<QLineEdit *>(w)) line->del();
        if (auto *text = qobject_cast<QPlainTextEdit *>(w)) text->textCursor().removeSelectedText();
        return;
    }
    // The command is called by slot name on the focused widget. invokeMethod returns false for a
    // widget without such a slot, and the command is then dropped.
    QMetaObject::invokeMethod(w, command);
}

TFrmTabloGorunum *TFrmAnaForm::tabloAc(const QString &table) {
    TDMBaglanti *conn = yonetici_->aktif();
    // Each pair of connection and table gets one window. An existing window is restored, activated
    // and returned instead of opening a second one.
    if (!conn || table.isEmpty()) return nullptr;
    for (CalismaPenceresi *w : pencereler()) {
        auto *t = qobject_cast<TFrmTabloGorunum *>(w);
        if (t && t->baglanti() == conn && t->tablo() == table) {
            for (QMdiSubWindow *sub : mdi_->subWindowList())
                if (sub->widget() == t) {
                    sub->showNormal();
                    mdi_->setActiveSubWindow(sub);
                }
            return t;
        }
    }
    auto *window = new TFrmTabloGorunum(*conn, table, *this);
    pencereEkle(window);
    return window;
}

// Each connection gets one query window; a second request activates the existing one.
TFrmSorguEkrani *TFrmAnaForm::sorguCalistir() {
    TDMBaglanti *conn = yonetici_->aktif();
    if (!conn) return nullptr;
    for (CalismaPenceresi *w : pencereler()) {
        auto *q = qobject_cast<TFrmSorguEkrani *>(w);
        if (q && q->baglanti() == conn) {
            for (QMdiSubWindow *sub : mdi_->subWindowList())
                if (sub->widget() == q) {
                    sub->showNormal();
                    mdi_->setActiveSubWindow(sub);
                }
            return q;
        }
    }
    auto *window = new TFrmSorguEkrani(*conn, *this);
    pencereEkle(window);
    window->editor()->setFocus();
    return window;
}

// Script windows are not reused: every call opens another one for the active connection.
TFrmScript *TFrmAnaForm::paketCalistir() {
    TDMBaglanti *conn = yonetici_->aktif();
    if (!conn) return nullptr;
    auto *window = new TFrmScript(*conn, *this);
    pencereEkle(window);
    window->editor()->setFocus();
    return window;
}

// These are the script windows bound to the given connection; a null connection matches none of
// them.
QList<TFrmScript *> TFrmAnaForm::scriptPencereleri(TDMBaglanti *connection) {
    QList<TFrmScript *> out;
    for (CalismaPenceresi *w : pencereler())
        if (auto *s = qobject_cast<TFrmScript *>(w); s && s->baglanti() == connection) out << s;
    return out;
}

void TFrmAnaForm::tablolarDegisti(TDMBaglanti *connection) {
    // The table list shows only the active connection, so a change on any other connection is
    // ignored here.
    if (!connection || connection != yonetici_->aktif()) return;
    try {
        yonetici_->tablolar()->doldur(connection);
    } catch (...) {
        hataYakala(std::current_exception());
    }
}

void TFrmAnaForm::baglantiKapaniyor(TDMBaglanti *connection) {
    // The windows are closed, not deleted outright, so each one's close handling runs before
    // WA_DeleteOnClose frees it.
    for (QMdiSubWindow *sub : mdi_->subWindowList()) {
        auto *w = qobject_cast<CalismaPenceresi *>(sub->widget());
        if (w && w->baglanti() == connection) sub->close();
    }
}

void TFrmAnaForm::genelParametreler() {
    TFrmGenelParametreler dialog(yonetici_->genel(), this);
    // The dialog's values are copied back and written only when it is accepted; cancelling leaves
    // the general parameters unchanged.
    if (dialog.exec() != QDialog::Accepted) return;
    dialog.aktar(yonetici_->genel());
    yonetici_->genelParametreleriYaz();
}

void TFrmAnaForm::veritabaniDuzenleme() {
    QVector<AyarSatiri> rows;
    // The dialog edits rows built from the connection file on disk, not from the tree in memory.
    for (const BaglantiKaydi &k : baglantilariOku(ayarlarIniYolu(), yonetici_->sifreler()))
        rows << AyarSatiri::fromKayit(k);
    TFrmVeritabaniAyarlari dialog(rows, yonetici_->genel(), *prompter_, this);
    if (dialog.exec() != QDialog::Accepted) return;
    QVector<BaglantiKaydi> list;
    for (const AyarSatiri &s : dialog.satirlar())
        list << s.toKayit();
    // When the file cannot be written, an error is shown and the tree is left as it was.
    if (!baglantilariYaz(ayarlarIniYolu(), list, yonetici_->sifreler())) {
        prompter_->error(
            QStringLiteral("Bağlantı listesi kaydedilemedi: %1").arg(ayarlarIniYolu()));
        return;
    }
    // The tree is reloaded only while no connection is open; otherwise the new list takes effect
    // after a restart, and the user is told so.
    if (!yonetici_->acikBaglantiVar())
        yonetici_->agaciYukle();
    else
        prompter_->information(
            QStringLiteral("Ayarların geçerli olması için programı yeniden başlatmalısızın!"));
    islemlerMenusunuGuncelle();
}

void TFrmAnaForm::hataYakala(std::exception_ptr error) {
    hataIsleyici_->isle(error);
}

void TFrmAnaForm::showEvent(QShowEvent *event) {
    QMainWindow::showEvent(event);
    baglantiAgaci_->setFocus();
    // The first root becomes current when nothing is, so the keyboard works at once and
    // currentChanged selects that node's connection.
    if (!baglantiAgaci_->currentIndex().isValid() && yonetici_->agac()->kokSayisi() > 0)
        baglantiAgaci_->setCurrentIndex(yonetici_->agac()->index(0, 0));
}

void TFrmAnaForm::closeEvent(QCloseEvent *event) {
    // Once shutdown has begun, from here or from the destructor, a close event is accepted without
    // asking again.
    if (kapaniyor_) {
        event->accept();
        return;
    }
    // Ended from outside (SIGTERM, SIGINT): no question; each window asks about its changes.
    if (!widgets::TerminationCloser::inProgress() &&
        !prompter_->question(QStringLiteral("Programdan çıkmak istediğinize emin misiniz?"),
                             QStringLiteral("Onay"))) {
        event->ignore();
        return;
    }
    // The layout is saved before anything closes. Work windows are closed before the connections,
    // matching the destructor's order.
    kapaniyor_ = true;
    yerlesimiYaz();
    mdi_->closeAllSubWindows();
    yonetici_->hepsiniKapat();
    event->accept();
}

}  // namespace dbmanager
