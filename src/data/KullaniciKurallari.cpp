/*
 * Rules for the users dataset of the data module: login, adding, saving, removing, password
 * setting and the check before closing. bagla hooks adKontrolu into beforePost once, so every post
 * of that dataset, whether from kaydet, from the post that append makes first, or from the
 * password rehash at login, passes the name checks. A failed check throws store::Abort, which the
 * callers catch and report as false. Admin is protected by the name stored in USERS, read through
 * IBDBParametre, rather than by the value being edited in the row.
 */
#include "data/KullaniciKurallari.h"

#include "base/Prompter.h"
#include "data/TDMBS.h"
#include "store/FbError.h"
#include "store/PasswordHash.h"

namespace shell {

namespace {
const QString kUserName = QStringLiteral("USERNAME");
const QString kPassw = QStringLiteral("PASSW");
const QString kId = QStringLiteral("ID");
}  // namespace

// The dataset must already be open; locate positions it on the user's row, and an Abort raised
// there counts as a failed login.
bool KullaniciKurallari::girisYap(const QString &userName, const QString &password) {
    store::Dataset &users = dm_.users.IBDSUsers;
    bool found = false;
    try {
        found = users.isActive() && users.locate(kUserName, userName);
    } catch (const store::Abort &) {
        return false;
    }
    // The located row must carry exactly the given name, and its stored password, hashed or still
    // clear, must match.
    if (!found || users.text(kUserName) != userName ||
        !store::password::matches(password, users.text(kPassw))) {
        prompter_.error(QStringLiteral("Yanlış Kullanıcı Adı veya Parola"),
                        Prompter::defaultCaption());
        return false;
    }
    if (!store::password::isHash(users.text(kPassw))) {
        // A clear password from an older database: keep only its hash from now on. When the row
        // is held elsewhere the login still succeeds and the next one tries again.
        try {
            users.edit();
            users.setValue(kPassw, store::password::hash(password));
            users.post();
        } catch (const store::FbError &) {
            users.cancel();
        }
    }
    // The data module opens the user's session only after every check has passed.
    dm_.kullaniciyiAc(userName);
    return true;
}

bool KullaniciKurallari::yeniKullanici(const QString &loggedIn) {
    if (loggedIn != admin()) {
        prompter_.warning(QStringLiteral("Sadece Admin Kullanıcısı Yeni Kullanıcı Ekliyebilir..!"));
        return false;
    }
    try {
        // The new row is left in insert state; it is kept only when kaydet posts it.
        dm_.users.IBDSUsers.append();  // posts a pending change first, through its checks
    } catch (const store::Abort &) {
        return false;
    }
    return true;
}

void KullaniciKurallari::bagla(TDMBS &dm, Prompter &prompter) {
    store::Dataset &users = dm.users.IBDSUsers;
    // A flag on the dataset keeps a second call from adding the handler twice.
    if (users.property("kullaniciKurallari").toBool()) return;
    users.setProperty("kullaniciKurallari", true);
    // Attached once, where the data module is made, for as long as the dataset lives.
    users.events().beforePost.add(&users, [&dm, &prompter](store::Dataset &) {
        if (!adKontrolu(dm, prompter)) throw store::Abort{};
    });
}

bool KullaniciKurallari::adKontrolu(TDMBS &dm, Prompter &prompter) {
    store::Dataset &users = dm.users.IBDSUsers;
    const QString name = users.text(kUserName);
    if (name.trimmed().isEmpty()) {
        prompter.warning(
            QStringLiteral("Kullanıcı Adını Boş Bırakarak Kayıt Yapamazsınız..! Lütfen Kullanıcı "
                           "Adını Giriniz..!"));
        return false;
    }
    // The row's ID selects its stored name; it is also left out of the duplicate count below.
    const QVariant id = users.value(kId);
    const QVariant stored =
        dm.IBDBParametre.scalar(QStringLiteral("SELECT USERNAME FROM USERS WHERE ID = ?"), {id});
    // Renaming Admin is refused, judged by the stored name, not by the typed one.
    if (stored.toString() == admin() && name != admin()) {
        prompter.warning(QStringLiteral("Admin Kullanıcısının Adı Değiştirilemez..!"));
        return false;
    }
    // Example: renaming user 5 to "Ayşe" while user 7 holds that name counts 1 and is refused.
    const QVariant others = dm.IBDBParametre.scalar(
        QStringLiteral("SELECT COUNT(*) FROM USERS WHERE USERNAME = ? AND ID <> ?"), {name, id});
    if (others.toInt() > 0) {
        prompter.warning(
            QStringLiteral("Bu Kullanıcı Adı Başka Bir Kullanıcıya Ait..! Lütfen "
                           "Farklı Bir Kullanıcı Adı Giriniz..!"));
        return false;
    }
    return true;
}

bool KullaniciKurallari::kaydet() {
    store::Dataset &users = dm_.users.IBDSUsers;
    try {
        // Entering edit first lets a save with no changes still post and run the checks.
        if (!users.isEditing()) users.edit();
        users.post();
    } catch (const store::Abort &) {
        return false;
    } catch (const store::FbError &e) {
        prompter_.error(e.userText());
        return false;
    }
    prompter_.information(QStringLiteral("Kullanıcı Bilgileri Kaydedildi..!"));
    return true;
}

bool KullaniciKurallari::sil(const QString &loggedIn) {
    store::Dataset &users = dm_.users.IBDSUsers;
    if (loggedIn != admin()) {
        prompter_.warning(QStringLiteral("Sadece Admin Kullanıcısı Kullanıcı Silebilir..!"));
        return false;
    }
    if (users.isEmpty()) return false;
    // An unsaved new row is dropped without asking and counts as removed.
    if (users.state() == store::Dataset::State::Insert) {
        users.cancel();
        return true;
    }
    // The stored name decides, not a name typed into the row but not saved.
    const QVariant stored = dm_.IBDBParametre.scalar(
        QStringLiteral("SELECT USERNAME FROM USERS WHERE ID = ?"), {users.value(kId)});
    if (stored.toString() == admin()) {
        prompter_.warning(QStringLiteral("Admin Kullanıcısını Silemezsiniz..!"));
        return false;
    }
    if (!prompter_.question(QStringLiteral("Bu Kullancı Silinsin mi?"), Prompter::defaultCaption(),
                            false))
        return false;
    try {
        users.remove();
    } catch (const store::FbError &e) {
        prompter_.error(e.userText());
        return false;
    }
    return true;
}

bool KullaniciKurallari::sifreBelirle(const QString &password) {
    store::Dataset &users = dm_.users.IBDSUsers;
    if (password.isEmpty()) {
        // Admin's row by its stored name, and a row being typed under that name.
        const QVariant stored = dm_.IBDBParametre.scalar(
            QStringLiteral("SELECT USERNAME FROM USERS WHERE ID = ?"), {users.value(kId)});
        if (stored.toString() == admin() || users.text(kUserName) == admin()) {
            prompter_.warning(QStringLiteral(
                "Admin Kullanıcısının Şifresi Boş Bırakılamaz..! Şifre değiştirilmedi..!"));
            return false;
        }
    }
    // Only sets the field; nothing is posted here. For users other than Admin an empty password is
    // stored as the hash of an empty string.
    users.setValue(kPassw, store::password::hash(password));
    return true;
}

bool KullaniciKurallari::kapatilabilir() {
    store::Dataset &users = dm_.users.IBDSUsers;
    if (!users.isActive() || !users.isEditing()) return true;
    switch (prompter_.questionYesNoCancel(
        QStringLiteral("Kullanıcı bilgileri değişti..! Çıkmadan önce en son bilgileri keydetmek "
                       "istiyor musunuz ?"),
        QStringLiteral("Onay"))) {
        case Prompter::Answer::Yes:
            // A failed save returns false, so the window stays open.
            return kaydet();
        case Prompter::Answer::No:
            users.cancel();
            return true;
        case Prompter::Answer::Cancel:
            return false;
    }
    // Reached only for an answer outside the three cases; closing is then refused.
    return false;
}

}  // namespace shell
