// Login: the check against USERS, the login window, and clear passwords turned into hashes.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "ShellFixture.h"
#include "data/KullaniciKurallari.h"
#include "data/TDMBS.h"
#include "shell/Tfrmlogin.h"
#include "store/PasswordHash.h"

using shell::TDMBS;

namespace {
// The one message every failed login must show, whether the name is unknown, its case differs or
// the password is wrong. login() compares the recorded error text with it, so the tests cannot
// tell which part of the entry was wrong, and neither can the user.
const QString kYanlis = QStringLiteral("Yanlış Kullanıcı Adı veya Parola");
// Takes Admin's password from testsupport::TestDatabase and reads it as UTF-8, so no test writes
// the literal again.
QString adminPassword() {
    return QString::fromUtf8(testsupport::TestDatabase::kAdminPassword);
}
}  // namespace

// All slots share one environment, one scripted prompter and one TDMBS. Qt Test runs the slots in
// declaration order, so each test sees the USERS rows as the earlier tests left them.
class TstGiris : public QObject {
    Q_OBJECT

    std::unique_ptr<shelltest::Ortam> ortam_;
    // Records each message box the code under test shows. Tests clear it before they count
    // messages.
    testsupport::ScriptedPrompter prompter_;
    std::unique_ptr<TDMBS> dm_;

    // Reads PASSW straight through the parameter connection rather than through the login rules,
    // so a test sees exactly what is stored: clear text, a hash or nothing.
    QVariant storedPassw(const QString &name) {
        return dm_->IBDBParametre.scalar(
            QStringLiteral("SELECT PASSW FROM USERS WHERE USERNAME = ?"), {name});
    }

private Q_SLOTS:
    void initTestCase() {
        // One environment serves the whole class and is built before any user row is added.
        ortam_ = std::make_unique<shelltest::Ortam>();
        ortam_->veritabani(false);
        // The extra users are written through a separate attached connection, which is detached
        // before TDMBS is created, so TDMBS finds them next to Admin.
        auto db = ortam_->db().attach();
        // Three kinds of stored password follow: none (a null QVariant), clear text, and a hash
        // made by store::password::hash. The login rows test each kind.
        shelltest::kullaniciEkle(*db, QStringLiteral("Mehmet"), QVariant());
        shelltest::kullaniciEkle(*db, QStringLiteral("Eski"), QStringLiteral("Abc123"));
        shelltest::kullaniciEkle(*db, QStringLiteral("Ayşe"),
                                 store::password::hash(QStringLiteral("Gül-1")));
        db->detach();
        dm_ = std::make_unique<TDMBS>();
        // The code files are missing on purpose: the datasets are open, the lists are not.
        QCOMPARE(dm_->olustur(prompter_, {}), TDMBS::Sonuc::Hata);
        // Drops the messages olustur raised, so that no test counts them.
        prompter_.clear();
    }

    // TDMBS is released first, while the environment still exists; ortam_ lives until the test
    // object itself is destroyed.
    void cleanupTestCase() { dm_.reset(); }

    // Each row gives a name, a password and whether login must succeed. Names are compared with
    // case, so "admin" fails. Passwords are compared exactly against both hashed and clear stored
    // values. A user with nothing stored accepts only the empty password.
    void login_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("ok");
        QTest::newRow("Admin") << "Admin" << adminPassword() << true;
        QTest::newRow("Admin, wrong password") << "Admin"
                                               << "gizli" << false;
        QTest::newRow("admin in lower case") << "admin" << adminPassword() << false;
        QTest::newRow("unknown user") << "Yok"
                                      << "x" << false;
        QTest::newRow("empty name") << ""
                                    << "" << false;
        QTest::newRow("empty password, none stored") << "Mehmet"
                                                     << "" << true;
        QTest::newRow("a password where none is stored") << "Mehmet"
                                                         << "x" << false;
        QTest::newRow("Turkish name and password") << "Ayşe"
                                                   << "Gül-1" << true;
        QTest::newRow("password in another case") << "Ayşe"
                                                  << "GÜL-1" << false;
        // Eski is tried only with the wrong case here, so its clear password is still stored when
        // clearPasswordBecomesHash starts.
        QTest::newRow("clear password, other case") << "Eski"
                                                    << "abc123" << false;
    }
    void login() {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(bool, ok);
        // Cleared for each row, so the message count below covers only this attempt.
        prompter_.clear();
        // A fresh rules object for each row, working on the shared TDMBS, so a success leaves that
        // user loaded in IBQUsers.
        shell::KullaniciKurallari rules(*dm_, prompter_);
        QCOMPARE(rules.girisYap(name, password), ok);
        if (ok) {
            // On success no message appears, IBQUsers holds exactly the one row of the user who
            // logged in, and IBQGAjanda is open.
            QVERIFY(prompter_.messages.isEmpty());
            QCOMPARE(dm_->users.IBQUsers.rowCount(), 1);
            QCOMPARE(dm_->users.IBQUsers.text(QStringLiteral("USERNAME")), name);
            QVERIFY(dm_->organizer.IBQGAjanda.isActive());
        } else {
            // On failure there is exactly one error box, with the same text and caption whatever
            // the cause.
            QCOMPARE(prompter_.messages.size(), 1);
            QCOMPARE(prompter_.messages[0].kind, QStringLiteral("error"));
            QCOMPARE(prompter_.messages[0].text, kYanlis);
            QCOMPARE(prompter_.messages[0].caption, QStringLiteral("Uyarı !!!"));
        }
    }

    // A password kept in clear by an older database is replaced by its hash at the first
    // successful login; the same password works afterwards and a wrong one still fails.
    void clearPasswordBecomesHash() {
        // Precondition: login() left this clear password untouched, because only a wrongly cased
        // attempt was made against it.
        QCOMPARE(storedPassw(QStringLiteral("Eski")).toString(), QStringLiteral("Abc123"));
        shell::KullaniciKurallari rules(*dm_, prompter_);
        QVERIFY(rules.girisYap(QStringLiteral("Eski"), QStringLiteral("Abc123")));
        const QString stored = storedPassw(QStringLiteral("Eski")).toString();
        QVERIFY(store::password::isHash(stored));
        // The stored hash must not carry the password text inside it.
        QVERIFY(!stored.contains(QStringLiteral("Abc123")));
        // The second login now goes through the stored hash, and a password one character short is
        // still refused.
        QVERIFY(rules.girisYap(QStringLiteral("Eski"), QStringLiteral("Abc123")));
        QVERIFY(!rules.girisYap(QStringLiteral("Eski"), QStringLiteral("Abc12")));
        // The empty password of a row without one is kept as a hash of the empty text.
        QVERIFY(rules.girisYap(QStringLiteral("Mehmet"), QString()));
        // The user that had no stored password now holds a hash as well.
        QVERIFY(store::password::isHash(storedPassw(QStringLiteral("Mehmet")).toString()));
    }

    void loginWindow() {
        prompter_.clear();
        shell::Tfrmlogin w(*dm_, prompter_);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("Zelko Deklaro"));
        QStringList items;
        // Collects the entries of the name box in their display order.
        for (int i = 0; i < w.kullaniciKutusu()->count(); ++i)
            items << w.kullaniciKutusu()->itemText(i);
        // The expected order differs from the order initTestCase added the users in, so the box
        // lists the names sorted, with Admin first.
        QCOMPARE(items, (QStringList{QStringLiteral("Admin"), QStringLiteral("Ayşe"),
                                     QStringLiteral("Eski"), QStringLiteral("Mehmet")}));
        shelltest::resimCek(&w, QStringLiteral("giris"));

        // Enter in the name field moves to the password.
        w.kullaniciKutusu()->setFocus();
        w.kullaniciKutusu()->setCurrentText(QStringLiteral("Admin"));
        // The key goes to the combo box's line edit, because typed text and Return arrive there in
        // an editable box.
        QTest::keyClick(w.kullaniciKutusu()->lineEdit(), Qt::Key_Return);
        QVERIFY(w.sifreKutusu()->hasFocus());

        QTest::keyClicks(w.sifreKutusu(), QStringLiteral("yanlis"));
        // A wrong password keeps the window open and shows the shared error once. The password
        // stays selected, so typing again replaces it.
        QTest::mouseClick(w.girisDugmesi(), Qt::LeftButton);
        QVERIFY(w.isVisible());
        QCOMPARE(prompter_.texts(), QStringList{kYanlis});
        QCOMPARE(w.sifreKutusu()->selectedText(), QStringLiteral("yanlis"));  // a retry overwrites

        // Esc does not leave the login; "Çıkış" leaves only when the program may end.
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(w.isVisible());
        int asked = 0;
        // setCikis takes a callback that decides whether the program may end. Returning false must
        // keep the window open, and asked proves the callback ran once for the one click.
        w.setCikis([&asked] {
            ++asked;
            return false;
        });
        QTest::mouseClick(w.cikisDugmesi(), Qt::LeftButton);
        QCOMPARE(asked, 1);
        QVERIFY(w.isVisible());

        // The right password: Enter in the password field logs in.
        w.sifreKutusu()->setText(adminPassword());
        // Return in the password field accepts the dialog, and kullaniciAdi then reports the name
        // chosen in the box.
        QTest::keyClick(w.sifreKutusu(), Qt::Key_Return);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(w.kullaniciAdi(), QStringLiteral("Admin"));
    }

    // The window is never shown here. The field's echo mode alone turns the three characters of
    // "abc" into three stars.
    void passwordShownAsStars() {
        shell::Tfrmlogin w(*dm_, prompter_);
        w.sifreKutusu()->setText(QStringLiteral("abc"));
        QCOMPARE(w.sifreKutusu()->displayText(), QStringLiteral("***"));
    }
};

// QTEST_MAIN with widgets in use creates a QApplication, which the shown windows need.
QTEST_MAIN(TstGiris)
#include "tst_giris.moc"
