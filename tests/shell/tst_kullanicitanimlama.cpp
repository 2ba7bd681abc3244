// User maintenance: what Admin and the other users may do, the checks of a save, passwords
// stored as hashes, the picture and the close question.

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>

#include "ShellFixture.h"
#include "data/KullaniciKurallari.h"
#include "data/TDMBS.h"
#include "shell/TFrmKullaniciTanimlama.h"
#include "store/PasswordHash.h"
#include "widgets/DbControls.h"
#include "widgets/DbGrid.h"
#include "widgets/DbWidgets.h"

using shell::TDMBS;
using Answer = shell::Prompter::Answer;

// All slots share one TDMBS and one ScriptedPrompter. The prompter also serves the data-aware
// widgets through widgets::setPrompter, and the rules are bound once with bagla. The slots run in
// declaration order and build on each other: otherUsers renames a user to Memo, nameChecks and
// deleteUser then locate Memo, and the Yes row of deleteUser removes it.
class TstKullaniciTanimlama : public QObject {
    Q_OBJECT

    std::unique_ptr<shelltest::Ortam> ortam_;
    testsupport::ScriptedPrompter prompter_;
    std::unique_ptr<TDMBS> dm_;

    // %1 places the column name into the SQL text; only the user name is passed as a bound
    // parameter.
    QVariant stored(const QString &column, const QString &name) {
        return dm_->IBDBParametre.scalar(
            QStringLiteral("SELECT %1 FROM USERS WHERE USERNAME = ?").arg(column), {name});
    }
    int userCount() {
        return dm_->IBDBParametre.scalar(QStringLiteral("SELECT COUNT(*) FROM USERS")).toInt();
    }
    // Moves IBDSUsers to the named row. The window's fields and their enabled states follow the
    // current row, so tests call this before checking them.
    bool go(const QString &name) {
        return dm_->users.IBDSUsers.locate(QStringLiteral("USERNAME"), name);
    }
    // Selecting all first makes the typed text replace whatever the field held. keyClicks sends
    // real key events, so the row enters editing as it would for a user.
    static void type(QLineEdit *edit, const QString &ascii) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, ascii);
    }

private Q_SLOTS:
    void initTestCase() {
        ortam_ = std::make_unique<shelltest::Ortam>();
        ortam_->veritabani(false);
        auto db = ortam_->db().attach();
        shelltest::kullaniciEkle(*db, QStringLiteral("Ayşe"),
                                 store::password::hash(QStringLiteral("a")), QStringLiteral("Ayşe"),
                                 QStringLiteral("Yılmaz"));
        shelltest::kullaniciEkle(*db, QStringLiteral("Mehmet"),
                                 store::password::hash(QStringLiteral("m")),
                                 QStringLiteral("Mehmet"), QStringLiteral("Kaya"));
        db->detach();
        dm_ = std::make_unique<TDMBS>();
        // Its result is not checked here; only the USERS data is used below.
        dm_->olustur(prompter_, {});
        // Messages from the data-aware widgets go to the same prompter and are counted with the
        // others. cleanupTestCase sets this back to nullptr before dm_ is released.
        widgets::setPrompter(&prompter_);
        shell::KullaniciKurallari::bagla(*dm_, prompter_);
    }
    // Runs before every test function. It clears both the recorded messages and any answers a
    // previous test planned but did not use.
    void init() {
        prompter_.clear();
        prompter_.answers.clear();
    }
    void cleanupTestCase() {
        widgets::setPrompter(nullptr);
        dm_.reset();
    }

    void adminAddsUser() {
        shell::TFrmKullaniciTanimlama w(*dm_, prompter_, QStringLiteral("Admin"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("Kullanıcı Tanımlama İşlemleri"));
        // Three users: Admin plus the two that initTestCase added.
        QCOMPARE(w.altBilgi()->text(), QStringLiteral("3 Adet Kullanıcı"));
        // The password field stays disabled while the row is only browsed.
        QVERIFY(!w.sifre()->isEnabled());
        const int before = userCount();

        // F4 starts a new row in Insert state and enables the password field.
        QTest::keyClick(&w, Qt::Key_F4);
        QCOMPARE(dm_->users.IBDSUsers.state(), store::Dataset::State::Insert);
        QVERIFY(w.sifre()->isEnabled());
        type(w.adi(), QStringLiteral("Deniz"));
        type(w.soyadi(), QStringLiteral("Acar"));
        type(w.kullaniciAdi(), QStringLiteral("deniz"));
        type(w.sifre(), QStringLiteral("Yeni-Sifre9"));
        // Leaving the password field ends the entry: the field is disabled and emptied, and the
        // saved row still gets the hash of the typed text.
        w.adi()->setFocus();  // leaving the password field ends the entry
        QVERIFY(!w.sifre()->isEnabled());
        QVERIFY(w.sifre()->text().isEmpty());
        shelltest::resimCek(&w, QStringLiteral("kullanici-tanimlama"));
        // F2 saves the row. One confirmation appears, the row count rises by one, and PASSW holds
        // a hash that matches the typed password.
        QTest::keyClick(&w, Qt::Key_F2);
        QCOMPARE(prompter_.texts(),
                 QStringList{QStringLiteral("Kullanıcı Bilgileri Kaydedildi..!")});
        QCOMPARE(userCount(), before + 1);
        QCOMPARE(stored(QStringLiteral("ADI"), QStringLiteral("deniz")).toString(),
                 QStringLiteral("Deniz"));
        const QString hash = stored(QStringLiteral("PASSW"), QStringLiteral("deniz")).toString();
        QVERIFY(store::password::isHash(hash));
        QVERIFY(store::password::matches(QStringLiteral("Yeni-Sifre9"), hash));
        QCOMPARE(w.altBilgi()->text(), QStringLiteral("4 Adet Kullanıcı"));

        // Admin sets another password for her.
        QVERIFY(go(QStringLiteral("deniz")));
        // The SifreDegistir command puts focus in the password field. kaydet returns true when the
        // save went through.
        w.komut(QStringLiteral("SifreDegistir"))->trigger();
        QVERIFY(w.sifre()->hasFocus());
        QTest::keyClicks(w.sifre(), QStringLiteral("Ikinci-2"));
        QVERIFY(w.kaydet());
        QVERIFY(store::password::matches(
            QStringLiteral("Ikinci-2"),
            stored(QStringLiteral("PASSW"), QStringLiteral("deniz")).toString()));
        w.hide();
        // The password Admin set then passes the same login rules the login window uses.
        shell::KullaniciKurallari rules(*dm_, prompter_);
        QVERIFY(rules.girisYap(QStringLiteral("deniz"), QStringLiteral("Ikinci-2")));
    }

    // Others may edit names and save, but may not add, delete or set passwords.
    void otherUsers() {
        // Opened as a user other than Admin.
        shell::TFrmKullaniciTanimlama w(*dm_, prompter_, QStringLiteral("Ayşe"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const int before = userCount();
        // Adding is refused with one message, and the dataset stays in Browse.
        w.yeniKullanici();
        QCOMPARE(
            prompter_.texts(),
            QStringList{QStringLiteral("Sadece Admin Kullanıcısı Yeni Kullanıcı Ekliyebilir..!")});
        QCOMPARE(dm_->users.IBDSUsers.state(), store::Dataset::State::Browse);
        prompter_.clear();
        QVERIFY(go(QStringLiteral("Mehmet")));
        w.kullaniciSil();
        QCOMPARE(prompter_.texts(),
                 QStringList{QStringLiteral("Sadece Admin Kullanıcısı Kullanıcı Silebilir..!")});
        prompter_.clear();
        // A password change is refused without any message: the field simply stays disabled.
        w.sifreDegistir();
        QVERIFY(!w.sifre()->isEnabled());
        QVERIFY(prompter_.messages.isEmpty());

        // Renaming the user and changing the first name are allowed. The row count stays the same
        // and the old password hash is kept.
        type(w.kullaniciAdi(), QStringLiteral("Memo"));
        type(w.adi(), QStringLiteral("Mehmet Ali"));
        QVERIFY(w.kaydet());
        QCOMPARE(userCount(), before);
        QCOMPARE(stored(QStringLiteral("ADI"), QStringLiteral("Memo")).toString(),
                 QStringLiteral("Mehmet Ali"));
        QVERIFY(store::password::matches(
            QStringLiteral("m"),
            stored(QStringLiteral("PASSW"), QStringLiteral("Memo")).toString()));
    }

    void adminRow() {
        shell::TFrmKullaniciTanimlama w(*dm_, prompter_, QStringLiteral("Admin"));
        QVERIFY(go(QStringLiteral("Admin")));
        // On the Admin row the user name field is disabled and the heading shows Admin.
        QVERIFY(!w.kullaniciAdi()->isEnabled());
        QCOMPARE(w.baslik()->text(), QStringLiteral("Admin"));
        // Even Admin cannot delete the Admin row.
        w.kullaniciSil();
        QCOMPARE(prompter_.texts(),
                 QStringList{QStringLiteral("Admin Kullanıcısını Silemezsiniz..!")});
        prompter_.clear();

        // Admin's password cannot be emptied: the stored one stays.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QString before = stored(QStringLiteral("PASSW"), QStringLiteral("Admin")).toString();
        // Emptying the password and leaving the field shows one message. The save below then keeps
        // the stored hash unchanged.
        w.sifreDegistir();
        QTest::keyClicks(w.sifre(), QStringLiteral("x"));
        QTest::keyClick(w.sifre(), Qt::Key_Backspace);
        QVERIFY(w.sifre()->text().isEmpty());
        w.adi()->setFocus();
        QCOMPARE(prompter_.texts(),
                 QStringList{QStringLiteral(
                     "Admin Kullanıcısının Şifresi Boş Bırakılamaz..! Şifre değiştirilmedi..!")});
        QVERIFY(w.kaydet());
        QCOMPARE(stored(QStringLiteral("PASSW"), QStringLiteral("Admin")).toString(), before);
        w.hide();

        // Moving to another row enables the name field again.
        QVERIFY(go(QStringLiteral("Ayşe")));
        QVERIFY(w.kullaniciAdi()->isEnabled());
    }

    void nameChecks_data() {
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << ""
                               << "Kullanıcı Adını Boş Bırakarak Kayıt Yapamazsınız..! Lütfen "
                                  "Kullanıcı Adını Giriniz..!";
        QTest::newRow("another user's name") << "Admin"
                                             << "Bu Kullanıcı Adı Başka Bir Kullanıcıya Ait..! "
                                                "Lütfen Farklı Bir Kullanıcı Adı Giriniz..!";
    }
    // A save that would leave a user without a name, or give a user another user's name (Admin's
    // above all), is refused and the row stays in edit state.
    void nameChecks() {
        QFETCH(QString, newName);
        QFETCH(QString, message);
        shell::KullaniciKurallari rules(*dm_, prompter_);
        QVERIFY(go(QStringLiteral("Memo")));
        // The value is set on the dataset directly, past the window, so only the rules' kaydet
        // stands between it and the database.
        dm_->users.IBDSUsers.setValue(QStringLiteral("USERNAME"), newName);
        QVERIFY(!rules.kaydet());
        QCOMPARE(prompter_.texts(), QStringList{message});
        // A refused save leaves the row in editing; cancel restores it, and Memo is still stored.
        QVERIFY(dm_->users.IBDSUsers.isEditing());
        dm_->users.IBDSUsers.cancel();
        QVERIFY(stored(QStringLiteral("ID"), QStringLiteral("Memo")).isValid());
        // The Admin row keeps its name even when a rule is bypassed in the window.
        prompter_.clear();
        QVERIFY(go(QStringLiteral("Admin")));
        // Even a direct change of the Admin row's name is refused with its own message.
        dm_->users.IBDSUsers.setValue(QStringLiteral("USERNAME"), QStringLiteral("Yonetici"));
        QVERIFY(!rules.kaydet());
        QCOMPARE(prompter_.texts(),
                 QStringList{QStringLiteral("Admin Kullanıcısının Adı Değiştirilemez..!")});
        dm_->users.IBDSUsers.cancel();
    }

    void deleteUser_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("No keeps the user") << false;
        QTest::newRow("Yes deletes") << true;
    }
    void deleteUser() {
        QFETCH(bool, yes);
        shell::TFrmKullaniciTanimlama w(*dm_, prompter_, QStringLiteral("Admin"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const int before = userCount();
        QVERIFY(go(QStringLiteral("Memo")));
        // Queues the answer for the next question. The No row runs first, so Memo still exists
        // when the Yes row runs.
        prompter_.plan(yes ? Answer::Yes : Answer::No);
        // F7 asks exactly one question with the Uyarı caption. Only Yes deletes, and a deleted row
        // can no longer be located.
        QTest::keyClick(&w, Qt::Key_F7);
        QCOMPARE(prompter_.messages.size(), 1);
        QCOMPARE(prompter_.messages[0].kind, QStringLiteral("question"));
        QCOMPARE(prompter_.messages[0].text, QStringLiteral("Bu Kullancı Silinsin mi?"));
        QCOMPARE(prompter_.messages[0].caption, QStringLiteral("Uyarı !!!"));
        QCOMPARE(userCount(), yes ? before - 1 : before);
        QCOMPARE(dm_->users.IBDSUsers.locate(QStringLiteral("USERNAME"), QStringLiteral("Memo")),
                 !yes);
    }

    void picture() {
        shell::TFrmKullaniciTanimlama w(*dm_, prompter_, QStringLiteral("Admin"));
        QVERIFY(go(QStringLiteral("Ayşe")));
        // A 40 by 50 solid image. After the save, mevcutResim must still report that size.
        QImage img(40, 50, QImage::Format_RGB32);
        img.fill(QColor(200, 40, 40));
        w.resmiAyarla(img);
        QVERIFY(w.kaydet());
        const QByteArray bytes =
            stored(QStringLiteral("RESIM"), QStringLiteral("Ayşe")).toByteArray();
        QVERIFY(bytes.startsWith("\xff\xd8"));  // stored as a JPEG image
        QVERIFY(!w.resim()->pixmap().isNull());
        QCOMPARE(w.mevcutResim().size(), QSize(40, 50));
        // Gathers the picture menu's texts, skipping separators, so both the entries and their
        // order are checked.
        const QStringList menu = [&] {
            QStringList t;
            for (QAction *a : w.resimMenusu()->actions())
                if (!a->isSeparator()) t << a->text();
            return t;
        }();
        QCOMPARE(menu, (QStringList{QStringLiteral("Kes"), QStringLiteral("Kopyala"),
                                    QStringLiteral("Yapıştır"), QStringLiteral("Resmi Sil"),
                                    QStringLiteral("Dosyadan Resmi Al"),
                                    QStringLiteral("Resmi Farklı Kaydet")}));
        // Removing the picture and saving leaves RESIM NULL.
        w.resmiSil();
        QVERIFY(w.kaydet());
        QVERIFY(stored(QStringLiteral("RESIM"), QStringLiteral("Ayşe")).isNull());
    }

    void closeQuestion() {
        shell::TFrmKullaniciTanimlama w(*dm_, prompter_, QStringLiteral("Admin"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(go(QStringLiteral("Ayşe")));
        // Typing in the surname field puts the row into editing with an unsaved change.
        type(w.soyadi(), QStringLiteral("Demir"));
        // Esc with unsaved changes asks one question under the Onay caption. The planned Cancel
        // keeps the window open.
        prompter_.plan(Answer::Cancel);
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(w.isVisible());
        QCOMPARE(prompter_.messages.size(), 1);
        QCOMPARE(prompter_.messages[0].text,
                 QStringLiteral("Kullanıcı bilgileri değişti..! Çıkmadan önce en son bilgileri "
                                "keydetmek istiyor musunuz ?"));
        QCOMPARE(prompter_.messages[0].caption, QStringLiteral("Onay"));
        prompter_.plan(Answer::No);
        // With No planned, reject closes the window and ends the editing without a save, so the
        // stored surname is still the original one.
        w.reject();
        QVERIFY(!w.isVisible());
        QVERIFY(!dm_->users.IBDSUsers.isEditing());
        QCOMPARE(stored(QStringLiteral("SOYADI"), QStringLiteral("Ayşe")).toString(),
                 QStringLiteral("Yılmaz"));
    }
};

// QTEST_MAIN creates the QApplication that the shown windows need.
QTEST_MAIN(TstKullaniciTanimlama)
#include "tst_kullanicitanimlama.moc"
