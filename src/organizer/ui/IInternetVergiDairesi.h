#pragma once

#include <QString>
#include <QUrl>
#include <QtPlugin>
#include <functional>
#include <optional>

#include "organizer/IvdGirisi.h"

class QWidget;

namespace organizer::ui {

// The internet tax office window, built on the embedded web browser. It lives in a plugin library
// of its own (decldesk_ivd), loaded the first time the command is used, so that the program starts
// without the browser engine.
class IInternetVergiDairesi {
public:
    virtual ~IInternetVergiDairesi() = default;

    struct Istek {
        ivd::Adresler adresler;
        // The credentials of the active taxpayer's first accountant, asked for when the login
        // page is there; nothing (with the reason in *neden) when there is none.
        std::function<std::optional<ivd::Kimlik>(QString *neden)> kimlik;
        // Tells the user what went wrong before any window could show it.
        std::function<void(const QString &)> hata;
        QWidget *anaPencere = nullptr;
    };

    // The hidden browser loads the start page, clicks its "B3" and hands the new window it opens
    // to an "İnternet Vergi Dairesi Web Sayfası" window (without a start page: the window opens
    // the login page itself). A window already open is brought to the front instead.
    virtual void ac(const Istek &istek) = 0;
    // The open window, if any.
    virtual QWidget *pencere() const = 0;
    // Closes every window and frees the browser engine's session (at the program's end).
    virtual void kapat() = 0;
};

}  // namespace organizer::ui

#define IInternetVergiDairesi_iid "tr.com.zelko.decldesk.IInternetVergiDairesi/1.0"
Q_DECLARE_INTERFACE(organizer::ui::IInternetVergiDairesi, IInternetVergiDairesi_iid)
