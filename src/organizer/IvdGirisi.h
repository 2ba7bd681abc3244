#pragma once

#include <QString>
#include <QUrl>
#include <QVariant>
#include <optional>

namespace store {
class Database;
}

namespace organizer {

// The internet tax office: where its pages are, whose e-declaration credentials log in, and the
// script that fills the login form.
namespace ivd {

// Addresses from the program's settings (group GENEL of the program key):
//   IVDBASLANGIC  the start page on the maker's web server (/zezizi/index.htm); its element
//                 "B3" opens the tax administration's login page in a new window
//   IVDGIRIS      the login page itself: the only address that is ever given the credentials
struct Adresler {
    QUrl baslangic;
    QUrl giris;
    static Adresler oku(const QString &programKey);
};

// Whether the configured login address may receive credentials at all: https, or plain http
// to this machine only (a local test page).
bool girisAdresiGuvenli(const QUrl &giris);
// Whether a page's address is the configured login page: the same scheme, host, port and path
// (the query and fragment may differ), and the configured address is a safe one.
bool girisSayfasiMi(const QUrl &sayfa, const QUrl &giris);

// The accountant's e-declaration credentials. Never logged, never shown.
struct Kimlik {
    QString kullanici;  // ZEZIZIKULLANICI
    QString parola;     // ZEZIZIPAROLA
    QString sifre;      // ZEZIZISIFRE
};
// The credentials of the accountant with this ID (the active taxpayer's MUSAVIR1ID); nothing
// when the ID is empty or zero or no accountant has it.
std::optional<Kimlik> musavirKimligi(store::Database &db, const QVariant &musavirId);

// The script that sets the login form's fields (found by id: "username", "password2",
// "password1", "eyekscommand", "redirectionpath") and runs the page's checkForm(). Values are
// written as script string literals, so no value can change the script. When one of the fields
// is missing the script changes nothing. The script itself checks that the document it runs in
// is still the login page (a navigation may come in between). It returns true when it
// submitted the form.
QString girisBetigi(const Kimlik &kimlik, const QUrl &giris);
// "Güvenli Çıkış": the page's ajaxLogout('eyeks'), when the page has it.
QString cikisBetigi();

}  // namespace ivd
}  // namespace organizer
