/*
 * Shows a prepared report page by page in a modal dialog, with printing and file export. The
 * dialog owns the PreparedReport; SayfaGorunumu only points at one of its pages and is resized to
 * it inside a scroll area. Every navigation, zoom and resize change ends in guncelle. It
 * recomputes any fit zoom, hands the page to the view, and brings the page box, zoom list and
 * status line back in step. page_ is a 0-based index, while the box and the status show 1-based
 * numbers.
 */
#include "reports/ui/TFrmOnizleme.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "base/Prompter.h"
#include "reports/PageRenderer.h"
#include "reports/TextExports.h"
#include "widgets/Simgeler.h"

namespace reports::ui {

// Draws the current page at the preview's zoom, on a grey desk with a shadow.
class SayfaGorunumu : public QWidget {
public:
    explicit SayfaGorunumu(QWidget *parent = nullptr) : QWidget(parent) {
        setObjectName(QStringLiteral("SayfaGorunumu"));
        setAutoFillBackground(false);
    }
    // The fixed size is the scaled page plus kMargin on each side, which is what the scroll area
    // scrolls over. E.g. 794 x 1123 at zoom 0.5 gives 397 x 562, then 421 x 586. A null page
    // leaves only the margins.
    void setPage(const PreparedPage *page, double zoom) {
        page_ = page;
        zoom_ = zoom;
        const QSizeF s = page ? page->sizePx() * zoom : QSizeF(0, 0);
        setFixedSize(qRound(s.width()) + 2 * kMargin, qRound(s.height()) + 2 * kMargin);
        update();
    }
    static constexpr int kMargin = 12;

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(128, 128, 128));
        if (!page_) return;
        const QSizeF s = page_->sizePx() * zoom_;
        const QRectF paper(kMargin, kMargin, s.width(), s.height());
        // The shadow is the same rectangle, offset 4 pixels down and right and painted first, so
        // only its edge shows past the paper.
        p.fillRect(paper.translated(4, 4), QColor(80, 80, 80));
        p.fillRect(paper, Qt::white);
        // After translating and scaling, paintPage draws in unscaled page coordinates, the same
        // ones yazdir uses.
        p.translate(paper.topLeft());
        p.scale(zoom_, zoom_);
        paintPage(p, *page_);
    }

private:
    const PreparedPage *page_ = nullptr;
    double zoom_ = 1;
};

namespace {

// In the zoom list these follow the two fit entries, so item i holds kZooms[i - 2] as its data.
const double kZooms[] = {0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0};

}  // namespace

TFrmOnizleme::TFrmOnizleme(PreparedReport report, shell::Prompter &prompter, const QString &title,
                           QWidget *parent)
    : QDialog(parent), report_(std::move(report)), prompter_(prompter), title_(title) {
    setObjectName(QStringLiteral("FrmOnizleme"));
    setWindowTitle(title.isEmpty() ? QStringLiteral("Önizleme")
                                   : QStringLiteral("Önizleme - %1").arg(title));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *tb = new QToolBar;
    tb->setObjectName(QStringLiteral("OnizlemeAraclari"));
    tb->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    layout->addWidget(tb);
    using widgets::Simge;
    // Builds a toolbar action with an icon, an object name, an optional shortcut and a slot.
    // Ctrl+Home and Ctrl+End are set here, while plain Home and End are handled in keyPressEvent.
    auto add = [&](const QString &name, const QString &text, Simge icon, const QKeySequence &key,
                   auto slot) {
        QAction *a = tb->addAction(widgets::simge(icon), text);
        a->setObjectName(name);
        if (!key.isEmpty()) a->setShortcut(key);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    add(QStringLiteral("Yazdir"), QStringLiteral("Yazdır"), Simge::Yazdir,
        QKeySequence(Qt::CTRL | Qt::Key_P), [this] { yazdirSor(); });
    auto *exportButton = new QToolButton;
    exportButton->setObjectName(QStringLiteral("DisaAktar"));
    exportButton->setText(QStringLiteral("Dışa Aktar"));
    exportButton->setIcon(widgets::simge(Simge::DisaAktar));
    exportButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    exportButton->setPopupMode(QToolButton::InstantPopup);
    auto *exportMenu = new QMenu(exportButton);
    // One menu entry per format from bicimler, each passing its own format to disaAktarSor.
    for (Bicim b : bicimler()) {
        QAction *a = exportMenu->addAction(bicimAdi(b) + QStringLiteral(" Dosyası..."));
        a->setObjectName(QStringLiteral("DisaAktar") + bicimAdi(b));
        connect(a, &QAction::triggered, this, [this, b] { disaAktarSor(b); });
    }
    exportButton->setMenu(exportMenu);
    tb->addWidget(exportButton);
    tb->addSeparator();
    add(QStringLiteral("IlkSayfa"), QStringLiteral("İlk"), Simge::Ilk,
        QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { sayfayaGit(0); });
    add(QStringLiteral("OncekiSayfa"), QStringLiteral("Önceki"), Simge::SolOk,
        QKeySequence(Qt::Key_PageUp), [this] { sayfayaGit(page_ - 1); });
    pageBox_ = new QSpinBox;
    pageBox_->setObjectName(QStringLiteral("SayfaNo"));
    pageBox_->setRange(1, std::max(1, sayfaSayisi()));
    // Without keyboard tracking, a typed page number is taken only when editing ends, not at each
    // digit.
    pageBox_->setKeyboardTracking(false);
    tb->addWidget(pageBox_);
    pageCount_ = new QLabel;
    pageCount_->setContentsMargins(4, 0, 8, 0);
    tb->addWidget(pageCount_);
    // The box is 1-based and sayfayaGit is 0-based; guncelle sets the box under a signal blocker
    // so this does not fire back.
    connect(pageBox_, &QSpinBox::valueChanged, this, [this](int v) { sayfayaGit(v - 1); });
    add(QStringLiteral("SonrakiSayfa"), QStringLiteral("Sonraki"), Simge::SagOk,
        QKeySequence(Qt::Key_PageDown), [this] { sayfayaGit(page_ + 1); });
    add(QStringLiteral("SonSayfa"), QStringLiteral("Son"), Simge::Son,
        QKeySequence(Qt::CTRL | Qt::Key_End), [this] { sayfayaGit(sayfaSayisi() - 1); });
    tb->addSeparator();
    zoomBox_ = new QComboBox;
    zoomBox_->setObjectName(QStringLiteral("Yakinlik"));
    zoomBox_->addItem(QStringLiteral("Sayfa Genişliği"));
    zoomBox_->addItem(QStringLiteral("Tam Sayfa"));
    for (double z : kZooms)
        zoomBox_->addItem(QStringLiteral("%%1").arg(qRound(z * 100)), z);
    // activated is emitted only on a user's choice, so guncelle's own index changes do not call
    // back here. Entries 0 and 1 pick a fit mode, and the rest pick their stored zoom.
    connect(zoomBox_, &QComboBox::activated, this, [this](int i) {
        if (i == 0)
            sayfaGenisligi();
        else if (i == 1)
            tamSayfa();
        else
            setYakinlik(zoomBox_->itemData(i).toDouble());
    });
    tb->addWidget(zoomBox_);
    add(QStringLiteral("Yakinlastir"), QStringLiteral("Büyüt"), Simge::Buyut,
        QKeySequence(QKeySequence::ZoomIn), [this] { setYakinlik(zoom_ * 1.25); });
    add(QStringLiteral("Uzaklastir"), QStringLiteral("Küçült"), Simge::Kucult,
        QKeySequence(QKeySequence::ZoomOut), [this] { setYakinlik(zoom_ / 1.25); });
    tb->addSeparator();
    add(QStringLiteral("Kapat"), QStringLiteral("Kapat"), Simge::Cikis, {}, [this] { reject(); });

    scroll_ = new QScrollArea;
    scroll_->setObjectName(QStringLiteral("SayfaAlani"));
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    view_ = new SayfaGorunumu;
    scroll_->setWidget(view_);
    layout->addWidget(scroll_, 1);

    auto *bar = new QStatusBar;
    bar->setSizeGripEnabled(true);
    status_ = new QLabel;
    status_->setObjectName(QStringLiteral("Durum"));
    warning_ = new QLabel;
    warning_->setObjectName(QStringLiteral("Uyari"));
    warning_->setStyleSheet(QStringLiteral("color: #a00000"));
    bar->addWidget(status_);
    bar->addWidget(warning_, 1);
    layout->addWidget(bar);
    // Only the first warning is shown, with a count of the rest: three warnings show the first
    // plus "(ve 2 uyarı daha)". The tooltip lists them all.
    if (!report_.warnings.isEmpty()) {
        QString w = QStringLiteral("Uyarı: ") + report_.warnings.first();
        if (report_.warnings.size() > 1)
            w += QStringLiteral(" (ve %1 uyarı daha)").arg(report_.warnings.size() - 1);
        warning_->setText(w);
        warning_->setToolTip(report_.warnings.join(u'\n'));
    }
    resize(1000, 680);
    // Fills the view, page box, zoom list and status before the dialog is first shown.
    guncelle();
}

TFrmOnizleme::~TFrmOnizleme() = default;

QList<TFrmOnizleme::Bicim> TFrmOnizleme::bicimler() {
    QList<Bicim> out = {Bicim::Pdf, Bicim::Html, Bicim::Csv, Bicim::Metin,
                        Bicim::Png, Bicim::Jpeg, Bicim::Bmp};
    // TIFF is offered only when the image writers available at run time include it.
    if (QImageWriter::supportedImageFormats().contains("tiff")) out << Bicim::Tiff;
    return out;
}

QString TFrmOnizleme::bicimAdi(Bicim b) {
    switch (b) {
        case Bicim::Pdf:
            return QStringLiteral("PDF");
        case Bicim::Html:
            return QStringLiteral("HTML");
        case Bicim::Csv:
            return QStringLiteral("CSV");
        case Bicim::Metin:
            return QStringLiteral("Metin");
        case Bicim::Png:
            return QStringLiteral("PNG");
        case Bicim::Jpeg:
            return QStringLiteral("JPEG");
        case Bicim::Bmp:
            return QStringLiteral("BMP");
        case Bicim::Tiff:
            return QStringLiteral("TIFF");
    }
    return {};
}

QString TFrmOnizleme::dosyaFiltresi(Bicim b) {
    switch (b) {
        case Bicim::Pdf:
            return QStringLiteral("PDF Dosyaları (*.pdf)");
        case Bicim::Html:
            return QStringLiteral("HTML Dosyaları (*.html *.htm)");
        case Bicim::Csv:
            return QStringLiteral("CSV Dosyaları (*.csv)");
        case Bicim::Metin:
            return QStringLiteral("Metin Dosyaları (*.txt)");
        case Bicim::Png:
            return QStringLiteral("PNG Resimleri (*.png)");
        case Bicim::Jpeg:
            return QStringLiteral("JPEG Resimleri (*.jpg *.jpeg)");
        case Bicim::Bmp:
            return QStringLiteral("BMP Resimleri (*.bmp)");
        case Bicim::Tiff:
            return QStringLiteral("TIFF Resimleri (*.tif *.tiff)");
    }
    return {};
}

// PDF and the image formats go to their own writers, while HTML, CSV and text are built in memory
// and written through writeFileAtomically. Each writer gets the same error pointer.
bool TFrmOnizleme::disaAktar(const QString &path, Bicim b, QString *error) const {
    switch (b) {
        case Bicim::Pdf:
            return writePdf(report_, path, error, title_);
        case Bicim::Html:
            return writeFileAtomically(path, toHtml(report_, title_), error);
        case Bicim::Csv:
            return writeFileAtomically(path, toCsv(report_), error);
        case Bicim::Metin:
            return writeFileAtomically(path, toPlainText(report_), error);
        case Bicim::Png:
            return writeImages(report_, path, "png", 150, error);
        case Bicim::Jpeg:
            return writeImages(report_, path, "jpeg", 150, error);
        case Bicim::Bmp:
            return writeImages(report_, path, "bmp", 150, error);
        case Bicim::Tiff:
            return writeImages(report_, path, "tiff", 150, error);
    }
    return false;
}

void TFrmOnizleme::disaAktarSor(Bicim b) {
    // Indexed by the enum value of b, so the entries must stay in the order in which Bicim
    // declares its values.
    static const char *const suffix[] = {"pdf", "html", "csv", "txt", "png", "jpg", "bmp", "tif"};
    const QString base = title_.isEmpty() ? QStringLiteral("Rapor") : title_;
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("%1 Olarak Kaydet").arg(bicimAdi(b)),
        base + u'.' + QString::fromLatin1(suffix[static_cast<int>(b)]), dosyaFiltresi(b));
    // An empty path means the save dialog was cancelled, so nothing is written or reported.
    if (path.isEmpty()) return;
    QString error;
    if (!disaAktar(path, b, &error)) {
        prompter_.warning(error);
        return;
    }
    status_->setText(QStringLiteral("Dosya kaydedildi: %1").arg(QDir::toNativeSeparators(path)));
}

bool TFrmOnizleme::yazdir(QPrinter &printer, int from, int to) const {
    if (report_.pages.empty()) return false;
    // A from below 1 becomes 1; a to of 0 or less means the last page, and a to past the end is
    // cut back to it. E.g. 0..0 of 5 pages prints 1..5.
    from = std::max(1, from);
    to = std::min(sayfaSayisi(), to <= 0 ? sayfaSayisi() : to);
    printer.setFullPage(true);
    // A page wider than it is high is given as a portrait size turned to landscape, e.g. 297 x 210
    // mm becomes 210 x 297 mm landscape, with zero margins. FuzzyMatch lets near-standard sizes
    // map to the named size.
    auto layoutOf = [](const PreparedPage &p) {
        const QSizeF mm = p.sizeMm;
        const bool landscape = mm.width() > mm.height();
        const QSizeF portrait = landscape ? mm.transposed() : mm;
        return QPageLayout(
            QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
            landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
    };
    // The first page's layout is set before begin, and later ones just before newPage, so each
    // sheet gets its own page's size.
    printer.setPageLayout(layoutOf(report_.pages[static_cast<size_t>(from - 1)]));
    QPainter p;
    if (!p.begin(&printer)) return false;
    for (int i = from; i <= to; ++i) {
        const PreparedPage &page = report_.pages[static_cast<size_t>(i - 1)];
        if (i > from) {
            printer.setPageLayout(layoutOf(page));
            printer.newPage();
        }
        p.save();
        // Page coordinates are taken as 96 per inch, so at a resolution of 1200 the painter scales
        // by 12.5. save and restore keep the scale from building up across pages.
        const double scale = printer.resolution() / 96.0;
        p.scale(scale, scale);
        paintPage(p, page);
        p.restore();
    }
    p.end();
    return true;
}

void TFrmOnizleme::yazdirSor() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title_);
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, std::max(1, sayfaSayisi()));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog.exec() != QDialog::Accepted) return;
    // All pages by default; a range comes from the dialog, and the current page turns the 0-based
    // page_ into its 1-based number.
    int from = 1, to = sayfaSayisi();
    if (printer.printRange() == QPrinter::PageRange) {
        from = printer.fromPage();
        to = printer.toPage();
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        from = to = page_ + 1;
    }
    if (!yazdir(printer, from, to)) prompter_.warning(QStringLiteral("Yazıcıya gönderilemedi..!"));
}

void TFrmOnizleme::sayfayaGit(int page) {
    // The target is clamped to the existing pages: -1 gives 0, and 9 with 5 pages gives 4. With no
    // pages it stays 0.
    const int p = std::clamp(page, 0, std::max(0, sayfaSayisi() - 1));
    // Staying on the same page only refreshes and keeps the scroll position; a real move scrolls
    // back to the top.
    if (p == page_ && view_->width() > 0) {
        guncelle();
        return;
    }
    page_ = p;
    guncelle();
    scroll_->verticalScrollBar()->setValue(0);
}

void TFrmOnizleme::setYakinlik(double zoom) {
    // An explicit zoom is clamped to 0.1–5.0 and ends fit mode; repeated Büyüt from 3.0 gives
    // 3.75, 4.6875 and then 5.0.
    zoom_ = std::clamp(zoom, 0.1, 5.0);
    fit_ = Sigdirma::Yok;
    guncelle();
}

void TFrmOnizleme::sayfaGenisligi() {
    fit_ = Sigdirma::Genislik;
    guncelle();
}

void TFrmOnizleme::tamSayfa() {
    fit_ = Sigdirma::TamSayfa;
    guncelle();
}

QString TFrmOnizleme::durumMetni() const {
    return status_->text();
}

void TFrmOnizleme::guncelle() {
    // With no pages the view gets null and shows only the grey desk.
    const PreparedPage *page =
        report_.pages.empty() ? nullptr : &report_.pages[static_cast<size_t>(page_)];
    if (page && fit_ != Sigdirma::Yok) {
        const QSizeF s = page->sizePx();
        // The fit width leaves room for both margins and a vertical scroll bar, even when none
        // shows. A 1000-pixel viewport, a 17-pixel bar and a 794-pixel page give (1000 - 24 - 17)
        // / 794, about 1.21.
        const double w = (scroll_->viewport()->width() - 2.0 * SayfaGorunumu::kMargin -
                          scroll_->verticalScrollBar()->sizeHint().width()) /
                         s.width();
        const double h =
            (scroll_->viewport()->height() - 2.0 * SayfaGorunumu::kMargin) / s.height();
        // Page width uses w alone, while full page takes the smaller of w and h so the whole sheet
        // fits. Both are clamped like a manual zoom.
        zoom_ = std::clamp(fit_ == Sigdirma::Genislik ? w : std::min(w, h), 0.1, 5.0);
    }
    view_->setPage(page, zoom_);
    {
        // The blocker keeps setRange and setValue from emitting valueChanged, which would call
        // sayfayaGit and recurse into guncelle.
        const QSignalBlocker block(pageBox_);
        pageBox_->setRange(1, std::max(1, sayfaSayisi()));
        pageBox_->setValue(page_ + 1);
    }
    pageCount_->setText(QStringLiteral("/ %1").arg(sayfaSayisi()));
    {
        const QSignalBlocker block(zoomBox_);
        if (fit_ == Sigdirma::Genislik)
            zoomBox_->setCurrentIndex(0);
        else if (fit_ == Sigdirma::TamSayfa)
            zoomBox_->setCurrentIndex(1);
        else
            zoomBox_->setEditText(QString());
        if (fit_ == Sigdirma::Yok) {
            // An existing entry within 0.001 is selected. Otherwise the zoom is added as a new
            // entry, e.g. 1.5625 as %156, so the list grows with each new zoom used.
            int found = -1;
            for (int i = 2; i < zoomBox_->count(); ++i)
                if (std::abs(zoomBox_->itemData(i).toDouble() - zoom_) < 0.001) found = i;
            if (found < 0) {
                zoomBox_->addItem(QStringLiteral("%%1").arg(qRound(zoom_ * 100)), zoom_);
                found = zoomBox_->count() - 1;
            }
            zoomBox_->setCurrentIndex(found);
        }
    }
    // With no pages the status reads page 0 of 0.
    status_->setText(QStringLiteral("Sayfa %1 / %2   %%3")
                         .arg(sayfaSayisi() ? page_ + 1 : 0)
                         .arg(sayfaSayisi())
                         .arg(qRound(zoom_ * 100)));
}

void TFrmOnizleme::keyPressEvent(QKeyEvent *event) {
    // Plain Home and End jump to the first and last page; every other key, Escape included, goes
    // to QDialog.
    if (event->key() == Qt::Key_Home && event->modifiers() == Qt::NoModifier) {
        sayfayaGit(0);
        return;
    }
    if (event->key() == Qt::Key_End && event->modifiers() == Qt::NoModifier) {
        sayfayaGit(sayfaSayisi() - 1);
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFrmOnizleme::resizeEvent(QResizeEvent *event) {
    QDialog::resizeEvent(event);
    // Only in a fit mode does the zoom depend on the viewport, so only then is it recomputed,
    // after the base class has resized the layout.
    if (fit_ != Sigdirma::Yok) guncelle();
}

}  // namespace reports::ui
