/*
 * A top-level window showing the tax office page in a web view, with a "Güvenli Çıkış" button
 * above it and a status line below. The page's loadStarted and loadFinished keep loading_ and
 * loadFailed_ current, and yuklenince holds callbacks until the next loadFinished. The first show
 * starts otomatikGiris after one second; it waits for the load, checks the configured address, the
 * current URL and the credentials, then runs the login script and reports through girisDenendi.
 * guvenliCikis runs the logout script once the page has loaded and then closes the window, and
 * closeEvent refuses every close that it did not start. Windows that the page opens are new
 * instances with the same profile and request, announced through yeniPencereAcildi.
 */
#include "TFrmInternetVergiDairesi.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineView>

#include "IvdSayfasi.h"

namespace organizer::web {

namespace {
constexpr int kGirisGecikmesi = 1000;  // ms after showing
constexpr int kCikisBekleme = 10000;   // ms the safe exit waits for a page still loading
}  // namespace

// The flags leave out Qt::WindowCloseButtonHint, so the title bar has no close box.
TFrmInternetVergiDairesi::TFrmInternetVergiDairesi(QWebEngineProfile *profile,
                                                   const ui::IInternetVergiDairesi::Istek &istek,
                                                   QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowMinimizeButtonHint),
      istek_(istek) {
    setObjectName(QStringLiteral("FrmInternetVergiDairesi"));
    setWindowTitle(QStringLiteral("İnternet Vergi Dairesi Web Sayfası"));
    // A close that closeEvent lets through deletes the window, so QPointer references to it become
    // null.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(6, 4, 6, 4);
    exit_ = new QPushButton(QStringLiteral("Güvenli Çıkış"));
    exit_->setObjectName(QStringLiteral("GuvenliCikis"));
    exit_->setAutoDefault(false);
    bar->addWidget(exit_);
    bar->addStretch();
    outer->addLayout(bar);

    view_ = new QWebEngineView;
    // Windows the tax office opens from here come up as windows of the same kind.
    page_ = new IvdSayfasi(
        profile,
        [this, profile]() -> QWebEnginePage * {
            // The new window gets this window's parent, not this window, so it is a sibling and
            // outlives this window's deletion.
            auto *w = new TFrmInternetVergiDairesi(profile, istek_, parentWidget());
            Q_EMIT yeniPencereAcildi(w);
            w->show();
            return w->sayfa();
        },
        view_);
    view_->setPage(page_);
    outer->addWidget(view_, 1);
    status_ = new QLabel;
    status_->setObjectName(QStringLiteral("Durum"));
    status_->setContentsMargins(6, 2, 6, 2);
    status_->setFrameShape(QFrame::StyledPanel);
    outer->addWidget(status_);

    connect(page_, &QWebEnginePage::loadStarted, this, [this] { loading_ = true; });
    // Every finished load, failed or not, clears loading_ and releases the callbacks waiting in
    // yuklenince.
    connect(page_, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        loading_ = false;
        loadFailed_ = !ok;
        if (!ok)
            durumYaz(
                QStringLiteral("Sayfa yüklenemedi..! (%1)").arg(page_->url().toDisplayString()));
        // The list is moved out and emptied before any callback runs, so each queued callback runs
        // exactly once, even if one of them queues another.
        const auto fns = std::exchange(waiting_, {});
        for (const auto &fn : fns)
            fn();
    });
    connect(exit_, &QPushButton::clicked, this, &TFrmInternetVergiDairesi::guvenliCikis);

    // Centred on the desktop, within a 1366×768 screen.
    QSize size(1100, 680);
    if (const QScreen *s = QGuiApplication::primaryScreen()) {
        const QRect area = s->availableGeometry();
        // For example, a 1366×768 screen with a 40-pixel taskbar has a 1366×728 area; the bound is
        // then 1346×668 and the window becomes 1100×668.
        size = size.boundedTo(area.size() - QSize(20, 60));
        resize(size);
        // Moving by the difference of the two centres puts the window's centre on the centre of
        // the available area.
        move(area.center() - rect().center());
    } else {
        resize(size);
    }
}

TFrmInternetVergiDairesi::~TFrmInternetVergiDairesi() {
    // The page goes before the view that shows it.
    delete page_;
}

QWebEnginePage *TFrmInternetVergiDairesi::sayfa() const {
    return page_;
}

void TFrmInternetVergiDairesi::durumYaz(const QString &text) {
    status_->setText(text);
}

void TFrmInternetVergiDairesi::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // The flag keeps the login to the first show, so restoring a minimised window does not try
    // again.
    if (loginScheduled_) return;
    loginScheduled_ = true;
    QTimer::singleShot(kGirisGecikmesi, this, &TFrmInternetVergiDairesi::otomatikGiris);
}

void TFrmInternetVergiDairesi::yuklenince(std::function<void()> fn) {
    // loading_ is false until the first loadStarted, so a call made before any load runs at once.
    if (loading_)
        waiting_ << std::move(fn);
    else
        fn();
}

// The checks run in a fixed order and stop at the first failure, each writing its own status text
// and emitting girisDenendi(false): a failed load, a login address that fails girisAdresiGuvenli,
// a current URL that is not that login page, then missing credentials.
void TFrmInternetVergiDairesi::otomatikGiris() {
    yuklenince([this] {
        const QUrl url = page_->url();
        if (loadFailed_) {
            // The page's own error is on the screen and the status says which page failed.
            Q_EMIT girisDenendi(false);
            return;
        }
        if (!ivd::girisAdresiGuvenli(istek_.adresler.giris)) {
            durumYaz(
                QStringLiteral("Otomatik giriş yapılmadı: giriş sayfasının adresi ayarlarda "
                               "tanımlı değil ya da güvenli (https) değil (GENEL/IVDGIRIS)."));
            Q_EMIT girisDenendi(false);
            return;
        }
        if (!ivd::girisSayfasiMi(url, istek_.adresler.giris)) {
            durumYaz(
                QStringLiteral("Otomatik giriş yapılmadı: açılan sayfa ayarlardaki giriş "
                               "sayfası değil."));
            Q_EMIT girisDenendi(false);
            return;
        }
        // The kimlik callback may fill neden with its own reason, and that reason is shown in
        // place of the default text.
        QString neden;
        const std::optional<ivd::Kimlik> kimlik =
            istek_.kimlik ? istek_.kimlik(&neden) : std::nullopt;
        if (!kimlik) {
            durumYaz(QStringLiteral("Otomatik giriş yapılmadı: ") +
                     (neden.isEmpty() ? QStringLiteral("müşavir bilgisi bulunamadı.") : neden));
            Q_EMIT girisDenendi(false);
            return;
        }
        // The window can be deleted before the script answers, so the result callback checks the
        // QPointer before touching it.
        QPointer<TFrmInternetVergiDairesi> self(this);
        page_->runJavaScript(
            ivd::girisBetigi(*kimlik, istek_.adresler.giris), [self](const QVariant &result) {
                if (!self) return;
                const bool sent = result.toBool();
                self->durumYaz(sent ? QStringLiteral("Giriş bilgileri gönderildi.")
                                    : QStringLiteral("Otomatik giriş yapılamadı: giriş "
                                                     "formu bulunamadı; elle giriş "
                                                     "yapabilirsiniz."));
                Q_EMIT self->girisDenendi(sent);
            });
    });
}

void TFrmInternetVergiDairesi::guvenliCikis() {
    // The flag and the disabled button keep repeated clicks from starting more than one exit.
    if (closing_) return;
    exit_->setEnabled(false);
    QPointer<TFrmInternetVergiDairesi> self(this);
    // Both the timer and the script result call finish, and the closing_ check makes the window
    // close only once, whichever comes first.
    const auto finish = [self] {
        if (!self || self->closing_) return;
        self->closing_ = true;
        self->close();
    };
    // A page that never finishes loading, or a logout that never answers, does not keep the
    // window open.
    QTimer::singleShot(kCikisBekleme, this, finish);
    // The logout script runs only once the current load has finished; the script's result is
    // ignored and the window closes in any case.
    yuklenince([this, finish] {
        page_->runJavaScript(ivd::cikisBetigi(), [finish](const QVariant &) { finish(); });
    });
}

void TFrmInternetVergiDairesi::closeEvent(QCloseEvent *event) {
    // "Güvenli Çıkış" is the only way out.
    if (!closing_) {
        // Ignoring the event keeps the window open for Alt+F4 and for close() calls made before
        // finish has set closing_.
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

}  // namespace organizer::web
