#pragma once

#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <functional>

#include "organizer/ui/IInternetVergiDairesi.h"

class QLabel;
class QPushButton;
class QWebEnginePage;
class QWebEngineProfile;
class QWebEngineView;

namespace organizer::web {

class IvdSayfasi;

// "İnternet Vergi Dairesi Web Sayfası": the tax administration's internet tax office in an
// embedded browser. One second after it is shown, once its page has loaded, it logs the active
// taxpayer's first accountant in: only when the page is the configured login page, and only
// there, the form gets the accountant's credentials and the page's checkForm() runs. The window
// has no close box: "Güvenli Çıkış" runs the page's logout (when it has one) and closes it. Its
// status line says why no automatic login was made.
class TFrmInternetVergiDairesi : public QWidget {
    Q_OBJECT
public:
    TFrmInternetVergiDairesi(QWebEngineProfile *profile,
                             const ui::IInternetVergiDairesi::Istek &istek,
                             QWidget *parent = nullptr);
    ~TFrmInternetVergiDairesi() override;

    QWebEnginePage *sayfa() const;
    QWebEngineView *tarayici() const { return view_; }
    QLabel *durum() const { return status_; }
    QPushButton *guvenliCikisDugmesi() const { return exit_; }

    // "Güvenli Çıkış".
    void guvenliCikis();
    // The automatic login (runs by itself one second after the window is shown).
    void otomatikGiris();

Q_SIGNALS:
    // The automatic login is over: true when the form was filled and submitted.
    void girisDenendi(bool gonderildi);
    // A page of this window opened another window.
    void yeniPencereAcildi(TFrmInternetVergiDairesi *pencere);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Runs fn once the page has loaded completely (at once when it has).
    void yuklenince(std::function<void()> fn);
    void durumYaz(const QString &text);

    ui::IInternetVergiDairesi::Istek istek_;
    QWebEngineView *view_;
    IvdSayfasi *page_;
    QLabel *status_;
    QPushButton *exit_;
    bool loading_ = false;
    bool loadFailed_ = false;  // the last load ended in an error (the browser shows its page)
    bool loginScheduled_ = false;
    bool closing_ = false;
    QList<std::function<void()>> waiting_;
};

}  // namespace organizer::web
