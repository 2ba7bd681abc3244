#pragma once

#include <QString>

namespace shell {

class Prompter;
class TDMBS;

// The rules of program users: the login check, and what the user maintenance window may do.
// Only the user named exactly "Admin" adds and deletes users and sets passwords; the Admin row
// keeps its name and cannot be deleted. Passwords are kept as Argon2id hashes; a row that still
// holds a clear password gets its hash at its first successful login.
class KullaniciKurallari {
public:
    KullaniciKurallari(TDMBS &dm, Prompter &prompter) : dm_(dm), prompter_(prompter) {}

    static QString admin() { return QStringLiteral("Admin"); }

    // Attaches the checks that every post of a user row passes, once, where the data module is
    // made (a second call does nothing): a name is required and unique, and the Admin row keeps
    // its name. A refused post shows why through this prompter and stops with store::Abort.
    static void bagla(TDMBS &dm, Prompter &prompter);

    // Checks the typed name (exact, case-sensitive) and password against USERS. On success the
    // logged-in user's query and today's agenda are reopened and true is returned; otherwise
    // "Yanlış Kullanıcı Adı veya Parola" is shown.
    bool girisYap(const QString &userName, const QString &password);

    // "Yeni Kullanıcı": appends a user row when the logged-in user is Admin.
    bool yeniKullanici(const QString &loggedIn);
    // "Kaydet": checks the name, posts the current user row and confirms.
    bool kaydet();
    // "Kullanıcı Sil": deletes the current user after asking, for Admin only.
    bool sil(const QString &loggedIn);
    static bool sifreDegistirebilir(const QString &loggedIn) { return loggedIn == admin(); }
    // Stores the hash of a newly typed password in the current user row (edit state). An empty
    // password is refused for Admin with a warning (false): the stored one stays.
    bool sifreBelirle(const QString &password);
    // The close question of the maintenance window; false keeps the window open.
    bool kapatilabilir();

private:
    static bool adKontrolu(TDMBS &dm, Prompter &prompter);

    TDMBS &dm_;
    Prompter &prompter_;
};

}  // namespace shell
