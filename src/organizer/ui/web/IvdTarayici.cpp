// The internet tax office plugin (decldesk_ivd): the hidden browser that opens the start page
// and hands the login window it opens over to an "İnternet Vergi Dairesi Web Sayfası" window.

#include <QApplication>
#include <QObject>
#include <QPointer>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QtPlugin>

#include "IvdSayfasi.h"
#include "TFrmInternetVergiDairesi.h"
#include "organizer/ui/IInternetVergiDairesi.h"

namespace organizer::web {

class IvdTarayici : public QObject, public ui::IInternetVergiDairesi {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID IInternetVergiDairesi_iid)
    Q_INTERFACES(organizer::ui::IInternetVergiDairesi)

public:
    IvdTarayici() { connect(qApp, &QCoreApplication::aboutToQuit, this, &IvdTarayici::kapat); }
    ~IvdTarayici() override { kapat(); }

    void kapat() override {
        // Pages go before the profile they use.
        delete hidden_;
        hidden_ = nullptr;
        for (const QPointer<TFrmInternetVergiDairesi> &w : std::exchange(windows_, {}))
            delete w.data();
        delete profile_;
        profile_ = nullptr;
    }

    void ac(const Istek &istek) override {
        if (window_) {
            window_->showNormal();
            window_->raise();
            window_->activateWindow();
            return;
        }
        istek_ = istek;
        if (!profile_) {
            // Off the record: nothing of the session (cookies, forms) is written to disk.
            profile_ = new QWebEngineProfile;
            profile_->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
            profile_->settings()->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
        }
        if (istek.adresler.baslangic.isEmpty()) {
            // No start page: the window opens the login page itself.
            yeniPencere()->load(istek.adresler.giris);
            return;
        }
        delete hidden_;
        hidden_ = new IvdSayfasi(profile_, [this] { return yeniPencere(); });
        QPointer<IvdSayfasi> page(hidden_);
        connect(hidden_, &QWebEnginePage::loadFinished, hidden_, [this, page](bool ok) {
            if (!page) return;
            if (!ok) {
                hata(QStringLiteral("İnternet Vergi Dairesi başlangıç sayfası açılamadı..!\n%1")
                         .arg(page->url().toDisplayString()));
                return;
            }
            page->runJavaScript(QStringLiteral("(function(){var b=document.getElementById('B3');"
                                               "if(!b)return false;b.click();return true;})()"),
                                [this, page](const QVariant &clicked) {
                                    if (page && !clicked.toBool() && !window_)
                                        hata(QStringLiteral(
                                            "İnternet Vergi Dairesi başlangıç sayfasında giriş "
                                            "bağlantısı (B3) bulunamadı..!"));
                                });
        });
        hidden_->load(istek.adresler.baslangic);
    }

    QWidget *pencere() const override { return window_; }

private:
    QWebEnginePage *yeniPencere() {
        auto *w = new TFrmInternetVergiDairesi(profile_, istek_, istek_.anaPencere);
        connect(w, &TFrmInternetVergiDairesi::yeniPencereAcildi, this,
                [this](TFrmInternetVergiDairesi *other) { windows_ << other; });
        window_ = w;
        windows_ << w;
        w->show();
        return w->sayfa();
    }
    void hata(const QString &text) {
        if (istek_.hata) istek_.hata(text);
    }

    Istek istek_;
    QWebEngineProfile *profile_ = nullptr;
    IvdSayfasi *hidden_ = nullptr;
    QPointer<TFrmInternetVergiDairesi> window_;
    QList<QPointer<TFrmInternetVergiDairesi>> windows_;
};

}  // namespace organizer::web

#include "IvdTarayici.moc"
