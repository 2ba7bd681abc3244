// The main window: menus, tool bar, navigation bar and status bar with their captions, the
// first showing (login, taxpayer selection, schema upgrade), the exit question.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolBox>
#include <QToolButton>
#include <QtTest>

#include "ShellFixture.h"
#include "data/ParameterDatabase.h"
#include "data/TDMBS.h"
#include "decldesk/SmsBaglantisi.h"
#include "shell/AnaFormPanelleri.h"
#include "shell/TFrmMain.h"
#include "shell/Tfrmlogin.h"

using shell::TDMBS;
using shell::TFrmMain;
using Answer = shell::Prompter::Answer;

namespace {
// Joins the captions of a click path into one string; paths are split on it again, so no caption
// may contain this sequence.
const QString kAyrac = QStringLiteral(" › ");

// Returns the first non-separator action whose text, with every '&' mnemonic marker removed,
// equals the caption, or null.
QAction *adimla(const QList<QAction *> &actions, const QString &caption) {
    for (QAction *a : actions)
        if (!a->isSeparator() && a->text().remove(u'&') == caption) return a;
    return nullptr;
}

// The entry a user reaches by clicking through `path` from the menu bar, or null.
QAction *menudenBul(const TFrmMain &w, const QString &path) {
    // Starts at the menu bar and descends one menu per step. After an entry without a submenu the
    // next level is empty, so any further step makes the search fail. Example: "Raporlar ›
    // Mükellef Raporlar › Vergi Levhası" takes three levels.
    QList<QAction *> level = w.menuBar()->actions();
    QAction *found = nullptr;
    for (const QString &step : path.split(kAyrac)) {
        found = adimla(level, step);
        if (!found) return nullptr;
        level = found->menu() ? found->menu()->actions() : QList<QAction *>{};
    }
    return found;
}

// The same through the tool bar: a button, and the menu that a drop-down button opens.
QAction *aracCubugundanBul(const TFrmMain &w, const QString &path) {
    // The first step is compared with a tool button's text as is, without stripping '&'; the
    // remaining steps go through that button's drop-down menu. A button without a menu matches
    // only a one-step path.
    auto *tb = w.findChild<QToolBar *>(QStringLiteral("AracCubugu"));
    // split always yields at least one element, so takeFirst has something to take even for an
    // empty path.
    QStringList steps = path.split(kAyrac);
    const QString first = steps.takeFirst();
    for (QAction *a : tb->actions()) {
        if (a->isSeparator()) continue;
        auto *b = qobject_cast<QToolButton *>(tb->widgetForAction(a));
        // Only the first button whose text matches is tried; if its menu lacks a later step the
        // result is null without looking at other buttons.
        if (!b || b->text() != first) continue;
        if (!b->menu()) return steps.isEmpty() ? a : nullptr;
        QList<QAction *> level = b->menu()->actions();
        QAction *found = nullptr;
        for (const QString &step : steps) {
            found = adimla(level, step);
            if (!found) return nullptr;
            level = found->menu() ? found->menu()->actions() : QList<QAction *>{};
        }
        return found;
    }
    return nullptr;
}

// The same through the navigation bar: a group, then one of its entries.
QAction *gezintidenBul(const TFrmMain &w, const QString &path) {
    // value() gives an empty string for a missing step, so a path with only a group name can match
    // only a button with empty text.
    const QStringList steps = path.split(kAyrac);
    QToolBox *nav = w.navigasyon();
    for (int i = 0; i < nav->count(); ++i) {
        if (nav->itemText(i) != steps.value(0)) continue;
        nav->setCurrentIndex(i);  // a group's entries are made when it is opened
        // Buttons are searched recursively in the group's page and the first with the caption
        // wins; its default action is what the tests trigger.
        for (auto *b : nav->widget(i)->findChildren<QToolButton *>())
            if (b->text() == steps.value(1)) return b->defaultAction();
    }
    return nullptr;
}

// Runs fn on the login window once it is the active modal window.
void whenLoginShows(std::function<void(shell::Tfrmlogin *)> fn) {
    // The login is modal and blocks the code that shows it, so a timer polls every 20 ms for it.
    // The timer has no parent and deletes itself once the login appears; it stops before fn runs
    // so that nested event loops inside fn cannot fire it again. If no login ever appears, it
    // keeps polling.
    auto *timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [timer, fn] {
        if (auto *login = qobject_cast<shell::Tfrmlogin *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            fn(login);
        }
    });
    timer->start(20);
}
}  // namespace

// One environment, settings and data module are shared by all test functions; each function builds
// its own main window on top of them.
class TstAnaForm : public QObject {
    Q_OBJECT

    std::unique_ptr<shelltest::Ortam> ortam_;
    // Records every message and question and hands out the answers planned with plan().
    testsupport::ScriptedPrompter prompter_;
    std::unique_ptr<TDMBS> dm_;

private Q_SLOTS:
    // The data module must report Hazir here, since every window below is built on it and a
    // failure would leave the other tests without a database.
    void initTestCase() {
        ortam_ = std::make_unique<shelltest::Ortam>();
        ortam_->veritabani();
        dm_ = std::make_unique<TDMBS>();
        QCOMPARE(dm_->olustur(prompter_, {}), TDMBS::Sonuc::Hazir);
    }
    // Clears recorded messages and leftover planned answers so that no earlier test's answer is
    // consumed by the next one's question.
    void init() {
        prompter_.clear();
        prompter_.answers.clear();
    }
    // Releases the data module at the end of the run while the environment holding its database
    // still exists.
    void cleanupTestCase() { dm_.reset(); }

    // Every command is reached by the captions a user clicks through, and runs what is bound to
    // it; each kind of declaration has its three commands in the menu and in its navigation group.
    void paths_data() {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("command");
        // Names each row "place: path", so a failing row shows where and what was clicked.
        const auto row = [](const char *place, const QString &path, const char *command) {
            QTest::addRow("%s: %s", place, qPrintable(path))
                << QString::fromLatin1(place) << path << QString::fromLatin1(command);
        };
        // Joins UTF-8 captions with kAyrac into the path form the finders split.
        const auto p = [](std::initializer_list<const char *> steps) {
            QStringList out;
            for (const char *step : steps)
                out << QString::fromUtf8(step);
            return out.join(kAyrac);
        };
        row("menu", p({"Mükellef / SMMM İşlemleri", "Mükellef Değiştirme"}), "MukellefDegistirme");
        row("menu", p({"Mükellef / SMMM İşlemleri", "Kayıtlı Mükellefler"}), "KayitliMukellefler");
        row("menu", p({"Mükellef / SMMM İşlemleri", "Kayıtlı Müşavirler"}), "KayitliMusavirler");
        row("menu", p({"Raporlar", "Mükellef Raporlar", "Vergi Levhası"}), "VergiLevhasi");
        row("menu", p({"Raporlar", "Adres-Etiket Raporları", "Mükellef 2'li Etiket Listesi"}),
            "Mukellef2liEtiket");
        row("menu", p({"Raporlar", "Adres-Etiket Raporları", "SMS(Kısa Mesaj) Raporları"}),
            "SmsRaporlari");
        row("menu", p({"Paketleme İşlemleri", "Tüm Mükelleflerin Beyannamelerini Paketle"}),
            "TumMukelleflerPaketle");
        row("menu", p({"Paketleme İşlemleri", "İnternet Vergi Dairesi"}), "InternetVergiDairesi");
        row("menu", p({"Tanımlamalar", "Muhasebe Bağlantı Tanımları"}),
            "MuhasebeBaglantiTanimlari");
        row("menu", p({"Tanımlamalar", "Muhasebe Veri Klasörleri"}), "MuhasebeVeriKlasorleri");
        row("menu", p({"Tanımlamalar", "Rapor Tasarımı"}), "RaporTasarimi");
        row("menu", p({"Yardımcı Programlar", "Toplu SMS(Kısa Mesaj) İşlemleri"}), "TopluSms");
        row("menu", p({"Yardımcı Programlar", "Ajandam"}), "Ajandam");
        row("menu", p({"Yardım", "Program Hakkında"}), "ProgramHakkinda");
        row("menu", p({"Yardım", "Çıkış"}), "Cikis");
        // The menu caption and the navigation group caption of a kind differ in places, e.g. "KDV
        // 1 Beyannamesi" in the menu and "KDV1 Beyannamesi" in the navigation bar.
        const struct {
            const char *kod, *menu, *group;
        } kinds[] = {
            {"KDV1", "KDV 1 Beyannamesi", "KDV1 Beyannamesi"},
            {"KDV2", "KDV 2 Beyannamesi", "KDV2 Beyannamesi"},
            {"MUH", "Muhtasar Beyannamesi", "Muhtasar Beyannamesi"},
            {"GECICI", "Geçici Vergi Beyannamesi(Gelir Vergisi Mükellefi)",
             "Geçici Vergi Beyannamesi(Gelir)"},
            {"KGECICI", "Geçici Vergi Beyannamesi(Kurumlar)", "Geçici Vergi Beyannamesi(Kurumlar)"},
            {"FORMBA", "Form BA", "Form Ba"},
            {"FORMBS", "Form BS", "Form Bs"}};
        // Each kind yields three commands in three places, so the seven kinds add 63 rows; the
        // command names come from TFrmMain's builders rather than literals.
        for (const auto &k : kinds) {
            const QString kod = QString::fromLatin1(k.kod);
            const struct {
                const char *caption;
                QString command;
            } commands[] = {{"Yeni Beyanname Ekle", TFrmMain::yeniBeyanname(kod)},
                            {"Kayıtlı Beyannameler", TFrmMain::kayitliBeyannameler(kod)},
                            {"Paketleme", TFrmMain::paketleme(kod)}};
            for (const auto &c : commands) {
                // Kept in a local array so constData() stays valid for the row calls below.
                const QByteArray command = c.command.toLatin1();
                row("menu", p({"Beyannameler", k.menu, c.caption}), command.constData());
                row("tool bar", p({"Beyannameler", k.menu, c.caption}), command.constData());
                row("navigation", p({k.group, c.caption}), command.constData());
            }
        }
        row("tool bar", p({"Raporlar", "Mükellef Raporlar", "Mükellef Listesi"}),
            "MukellefListesi");
        row("tool bar", p({"Mükellef Değiştirme"}), "MukellefDegistirme");
        row("tool bar", p({"Kayıtlı Mükellefler"}), "KayitliMukellefler");
        row("tool bar", p({"Hesap Makinesi"}), "HesapMakinesi");
        row("tool bar", p({"Takvim"}), "Takvim");
        row("tool bar", p({"Ajandam"}), "Ajandam");
        row("tool bar", p({"Toplu SMS(Kısa Mesaj)"}), "TopluSms");
        row("tool bar", p({"Ofdex Programını Aç"}), "Ofdex");
        row("tool bar", p({"Çıkış"}), "Cikis");
        row("navigation", p({"Kısayollar", "Toplu Beyanname Paketle"}), "TumMukelleflerPaketle");
        row("navigation", p({"Kısayollar", "Mükellef Değiştirme"}), "MukellefDegistirme");
        row("navigation", p({"Kısayollar", "Ajandam"}), "Ajandam");
        row("navigation", p({"Kısayollar", "Çıkış"}), "Cikis");
    }
    void paths() {
        QFETCH(QString, place);
        QFETCH(QString, path);
        QFETCH(QString, command);
        // A new window for every row, so handlers bound in one row cannot affect another.
        TFrmMain w(*dm_, prompter_);
        QCOMPARE(w.windowTitle(), QStringLiteral("Zelko Yazılım Deklaro"));
        // Any place other than "menu" and "tool bar" is looked up in the navigation bar.
        QAction *a = place == QLatin1String("menu")       ? menudenBul(w, path)
                     : place == QLatin1String("tool bar") ? aracCubugundanBul(w, path)
                                                          : gezintidenBul(w, path);
        QVERIFY2(a, qPrintable(path));
        int runs = 0;
        // The handler is bound after the action was found, so binding must reach actions that
        // already exist; trigger must run it exactly once.
        w.setKomut(command, [&runs] { ++runs; });
        QVERIFY(a->isEnabled());
        a->trigger();
        QCOMPARE(runs, 1);
    }

    void keys_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QKeySequence>("key");
        QTest::newRow("taxpayer selection") << "MukellefDegistirme" << QKeySequence(Qt::Key_F3);
        QTest::newRow("calculator") << "HesapMakinesi" << QKeySequence(Qt::CTRL | Qt::Key_H);
        QTest::newRow("calendar") << "Takvim" << QKeySequence(Qt::CTRL | Qt::Key_T);
        QTest::newRow("exit") << "Cikis" << QKeySequence(Qt::Key_Escape);
    }
    void keys() {
        QFETCH(QString, command);
        QFETCH(QKeySequence, key);
        TFrmMain w(*dm_, prompter_);
        QCOMPARE(w.komut(command)->shortcut(), key);
    }

    // Every entry of the tool bar and the navigation bar carries an icon of its bar's one size;
    // a navigation group makes its entries when it is first opened, and they show.
    void icons() {
        TFrmMain w(*dm_, prompter_);
        // Switched off so that show() does not start the login sequence that firstShow drives.
        w.setIlkGosterimOtomatik(false);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto *tb = w.findChild<QToolBar *>(QStringLiteral("AracCubugu"));
        QToolBox *nav = w.navigasyon();
        for (QAction *a : tb->actions()) {
            if (a->isSeparator()) continue;
            auto *b = qobject_cast<QToolButton *>(tb->widgetForAction(a));
            QVERIFY2(b && !b->icon().isNull(), qPrintable(a->text()));
            QCOMPARE(b->iconSize(), tb->iconSize());
        }
        for (int i = 0; i < nav->count(); ++i) {
            nav->setCurrentIndex(i);
            QVERIFY(!nav->widget(i)->findChildren<QToolButton *>().isEmpty());
            // Lets the entries a group just made be laid out and shown before their visibility is
            // checked.
            QCoreApplication::processEvents();
            for (auto *b : nav->widget(i)->findChildren<QToolButton *>()) {
                QVERIFY2(b->isVisible(), qPrintable(b->text()));
                QVERIFY2(!b->icon().isNull(), qPrintable(b->text()));
                QCOMPARE(b->iconSize(), QSize(20, 20));
            }
        }
    }

    // Commands whose windows are not part of the program yet stay disabled in every place; a
    // bound command is enabled everywhere and runs its handler.
    void disabledUntilBound() {
        // Every place that carries one of these commands must keep it disabled while no handler is
        // bound.
        TFrmMain w(*dm_, prompter_);
        for (const QString &name :
             {QStringLiteral("KayitliMukellefler"), QStringLiteral("KDV1.YeniBeyanname"),
              QStringLiteral("TumMukelleflerPaketle"), QStringLiteral("HesapMakinesi"),
              QStringLiteral("ProgramHakkinda"), QStringLiteral("MukellefDegistirme"),
              QStringLiteral("SmsRaporlari")})
            for (QAction *a : w.komutlar(name))
                QVERIFY2(!a->isEnabled(), qPrintable(name));
        // These commands are enabled with no handler bound by the test.
        for (const QString &name :
             {QStringLiteral("KullaniciTanimlama"), QStringLiteral("VeriTabaniAyarlari"),
              QStringLiteral("UrunGuncellemeMerkezi"), QStringLiteral("Ofdex"),
              QStringLiteral("KullanimKilavuzu"), QStringLiteral("Cikis")})
            QVERIFY2(w.komut(name)->isEnabled(), qPrintable(name));
        int runs = 0;
        w.setKomut(QStringLiteral("TumMukelleflerPaketle"), [&runs] { ++runs; });
        // komutlar returns every action carrying a command; binding once enables both and both
        // triggers reach the one handler, hence two runs.
        const auto both = w.komutlar(QStringLiteral("TumMukelleflerPaketle"));
        QCOMPARE(both.size(), 2);  // the menu entry and the navigation shortcut
        for (QAction *a : both) {
            QVERIFY(a->isEnabled());
            a->trigger();
        }
        QCOMPARE(runs, 2);
    }

    void statusBar() {
        TFrmMain w(*dm_, prompter_);
        const QStringList texts{
            QStringLiteral("Zelko Deklaro"), QStringLiteral("Aktif Kullanıcı :"),
            QStringLiteral("Aktif Mükellef :"), QStringLiteral("Versiyon : 2.18")};
        // Fixed pixel widths of the four status panels, in the same order as the texts.
        const QList<int> widths{250, 175, 350, 100};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(w.durumPaneli(i)->text(), texts[i]);
            QCOMPARE(w.durumPaneli(i)->width(), widths[i]);
        }
        QCOMPARE(w.klavyeDurumu()->metin(), QStringLiteral("CAPS NUM SCRL INS"));
        w.kullaniciGirdi(QStringLiteral("Ayşe"));
        QCOMPARE(w.durumPaneli(1)->text(), QStringLiteral("Kullanıcı Adı : Ayşe"));
        w.setAktifMukellef(QStringLiteral("100"), QStringLiteral("ANADOLU GIDA"),
                           QStringLiteral("A.Ş."));
        QCOMPARE(w.durumPaneli(2)->text(),
                 QStringLiteral("Aktif Mükellef : 100 ANADOLU GIDA A.Ş."));
        QCOMPARE(w.windowTitle(),
                 QStringLiteral("Zelko Yazılım Deklaro {Aktif Mükellef : 100 ANADOLU GIDA A.Ş.}"));
        // An empty register: only the fixed texts and the separating blanks.
        w.setAktifMukellef({}, {}, {});
        // Each of the three parts is preceded by a blank, as in "Aktif Mükellef : 100 ANADOLU GIDA
        // A.Ş." above; with all three empty, three trailing blanks remain.
        QCOMPARE(w.durumPaneli(2)->text(), QStringLiteral("Aktif Mükellef :   "));
        // A double click on the taxpayer panel opens the selection once it is bound.
        int selections = 0;
        // A double click is not start-up mode, so the handler must get false.
        w.setMukellefSecimi([&selections](bool baslangic) {
            QVERIFY(!baslangic);
            ++selections;
        });
        QTest::mouseDClick(w.durumPaneli(2), Qt::LeftButton);
        QCOMPARE(selections, 1);
        // Insert switches the last indicator from INS to OVR and turns the insert mode off.
        QTest::keyClick(w.durumPaneli(1), Qt::Key_Insert);
        QCOMPARE(w.klavyeDurumu()->metin(), QStringLiteral("CAPS NUM SCRL OVR"));
        QVERIFY(!w.klavyeDurumu()->eklemeModu());
    }

    // The first showing: the login, then the taxpayer selection in start-up mode; the status bar
    // shows the user and today's agenda starts the alarm timer.
    void firstShow() {
        // An agenda entry for Admin dated today with an alarm is written before the window exists;
        // the connection is detached before the window is built.
        auto db = ortam_->db().attach();
        db->execute(
            QStringLiteral("INSERT INTO AJANDA (ID, USERSID, TARIH, SAAT, DENETIM, NOTU, ALARM) "
                           "VALUES (GEN_ID(GEN_AJANDA_ID, 1), (SELECT ID FROM USERS WHERE "
                           "USERNAME = 'Admin'), CURRENT_DATE, '09:30:00', '(-) Yapılmadı', "
                           "'Vergi dairesine uğra', 'Var')"));
        db->detach();
        TFrmMain w(*dm_, prompter_);
        QList<bool> selections;
        // The selection sets an active taxpayer so that the title can be checked afterwards.
        w.setMukellefSecimi([&](bool baslangic) {
            selections << baslangic;
            w.setAktifMukellef(QStringLiteral("100"), QStringLiteral("ANADOLU"),
                               QStringLiteral("GIDA"));
        });
        bool loginSeen = false;
        // Registered before show(), because showing the window is what brings up the login.
        whenLoginShows([&](shell::Tfrmlogin *login) {
            loginSeen = true;
            shelltest::resimCek(login, QStringLiteral("giris-ana"));
            login->kullaniciKutusu()->setCurrentText(QStringLiteral("Admin"));
            login->sifreKutusu()->setText(
                QString::fromUtf8(testsupport::TestDatabase::kAdminPassword));
            QTest::mouseClick(login->girisDugmesi(), Qt::LeftButton);
        });
        w.show();
        QTRY_VERIFY(loginSeen);
        // Start-up selection happens exactly once after the login, with true.
        QTRY_COMPARE(selections, QList<bool>{true});
        QCOMPARE(w.durumPaneli(1)->text(), QStringLiteral("Kullanıcı Adı : Admin"));
        QCOMPARE(w.kullanici(), QStringLiteral("Admin"));
        QVERIFY(w.windowTitle().endsWith(QStringLiteral("{Aktif Mükellef : 100 ANADOLU GIDA}")));
        QVERIFY(w.alarmZamanlayici()->isActive());
        QCOMPARE(w.alarmZamanlayici()->interval(), 1000);
        // The agenda loaded for the logged-in user holds the one row inserted above.
        QCOMPARE(dm_->organizer.IBQGAjanda.rowCount(), 1);
        QVERIFY(prompter_.messages.isEmpty());
        w.resize(1280, 800);
        QTest::qWait(50);
        shelltest::resimCek(&w, QStringLiteral("ana-form"));
        // Planned so that a question asked while the window closes is answered Yes.
        prompter_.plan(Answer::Yes);
        w.close();
    }

    // "Çıkış" in the login asks to end the program: No keeps the login open, Yes ends it.
    void exitFromLogin() {
        TFrmMain w(*dm_, prompter_);
        bool selected = false;
        w.setMukellefSecimi([&](bool) { selected = true; });
        int step = 0;
        whenLoginShows([&](shell::Tfrmlogin *login) {
            // The first click is answered No: both the login and the main window must stay
            // visible.
            prompter_.plan(Answer::No);
            QTest::mouseClick(login->cikisDugmesi(), Qt::LeftButton);
            QVERIFY(login->isVisible());
            QVERIFY(w.isVisible());
            step = 1;
            prompter_.plan(Answer::Yes);
            QTest::mouseClick(login->cikisDugmesi(), Qt::LeftButton);
            step = 2;
        });
        w.show();
        // Waits until the second click has returned, then until the Yes answer has hidden the main
        // window.
        QTRY_COMPARE(step, 2);
        QTRY_VERIFY(!w.isVisible());
        // Exiting from the login never reaches the taxpayer selection.
        QVERIFY(!selected);
        // One question per click, both with the same text and caption.
        QCOMPARE(prompter_.messages.size(), 2);
        for (const auto &m : prompter_.messages) {
            QCOMPARE(m.kind, QStringLiteral("question"));
            QCOMPARE(m.text, QStringLiteral("Programdan Çıkmak İstiyor musunuz ?"));
            QCOMPARE(m.caption, QStringLiteral("Zelko Yazılım Deklaro"));
        }
    }

    void exitQuestion() {
        TFrmMain w(*dm_, prompter_);
        w.setIlkGosterimOtomatik(false);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Escape asks the exit question; No keeps the window, then the Cikis command with Yes
        // hides it.
        prompter_.plan(Answer::No);
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(w.isVisible());
        QCOMPARE(prompter_.texts(),
                 QStringList{QStringLiteral("Programdan Çıkmak İstiyor musunuz ?")});
        prompter_.plan(Answer::Yes);
        w.komut(QStringLiteral("Cikis"))->trigger();
        QVERIFY(!w.isVisible());
    }

    // "Veri Tabanı Ayarları" reads the settings afresh and edits them; the new folders are the
    // data module's from then on, the open connection stays as it is.
    void databaseSettings() {
        TFrmMain w(*dm_, prompter_);
        // The folder in use before the edit; the open connection must keep pointing at its
        // database.
        const QString before = dm_->ayarlar().dataFolder();
        const QString other = ortam_->configDir() + QStringLiteral("/BaskaVeri");
        int edits = 0;
        w.setAyarEditoru([&](shell::TVeritabaniAyarlari &s) {
            ++edits;
            s.setDataFolder(other);
            return true;
        });
        w.komut(QStringLiteral("VeriTabaniAyarlari"))->trigger();
        QCOMPARE(edits, 1);
        QCOMPARE(dm_->ayarlar().dataFolder(), other);
        QVERIFY(dm_->IBDBParametre.isAttached());
        // The new settings do not reconnect: the database path is still the one derived from the
        // old folder.
        QCOMPARE(dm_->IBDBParametre.params().database, store::parametre::databasePath(before));
        // Saves the old folder to disk first and then reloads it, so both the stored settings and
        // the data module point at the test database again.
        shelltest::Ortam::ayarla(before);  // back to the test database for the next tests
        dm_->ayarlar().load();
    }

    // "Kullanıcı Tanımlama" opens the user maintenance for the logged-in user.
    void userMaintenanceFromMenu() {
        TFrmMain w(*dm_, prompter_);
        w.kullaniciGirdi(QStringLiteral("Admin"));
        QString title;
        QTimer poll;
        // trigger() blocks while the modal window runs, so a timer reads the title of whatever
        // modal window appears and closes it to let trigger return.
        connect(&poll, &QTimer::timeout, this, [&] {
            QWidget *m = QApplication::activeModalWidget();
            if (!m) return;
            poll.stop();
            title = m->windowTitle();
            m->close();
        });
        poll.start(20);
        w.komut(QStringLiteral("KullaniciTanimlama"))->trigger();
        QCOMPARE(title, QStringLiteral("Kullanıcı Tanımlama İşlemleri"));
    }

    void smsReportsWithoutComponent() {
        TFrmMain w(*dm_, prompter_);
        // Connects the SMS handling to the window; no SMS object is present, so the reports
        // command can only report that with a single message.
        decldesk::smsBagla(w, prompter_);
        QVERIFY(!decldesk::smsNesnesi(w));
        w.komut(QStringLiteral("SmsRaporlari"))->trigger();
        QCOMPARE(prompter_.messages.size(), 1);
        QVERIFY(prompter_.messages[0].text.startsWith(
            QStringLiteral("Bu bilgisayarda SMS (Kısa Mesaj) bileşeni kurulu değil..!")));
    }

    // Ofdex and the user manual: when the file is missing nothing visible happens.
    void missingOutsideFiles() {
        TFrmMain w(*dm_, prompter_);
        shell::ProgramAdresleri a = w.adresler();
        // Both addresses point into a folder that does not exist.
        a.ofdex = ortam_->configDir() + QStringLiteral("/yok/ofdex.sh");
        a.kullanimKilavuzu = ortam_->configDir() + QStringLiteral("/yok/YardimKlvz.pdf");
        w.setAdresler(a);
        w.komut(QStringLiteral("Ofdex"))->trigger();
        w.komut(QStringLiteral("KullanimKilavuzu"))->trigger();
        QVERIFY(prompter_.messages.isEmpty());
    }

    // The side calendar opens on today; the keys move the selected day and turn the month; a
    // click picks a day, one of the next month's days turns to that month; the buttons turn it.
    void sideCalendar() {
        TFrmMain w(*dm_, prompter_);
        shell::AyTakvimi *t = w.yardimciPanel()->takvim();
        t->resize(t->sizeHint());
        const QDate bugun = QDate::currentDate();
        QCOMPARE(t->secili(), bugun);
        QCOMPARE(t->gosterilenAy(), QDate(bugun.year(), bugun.month(), 1));
        QSignalSpy secim(t, &shell::AyTakvimi::seciliDegisti);
        // Right moves one day and Down one week, so the selection ends eight days after today.
        QTest::keyClick(t, Qt::Key_Right);
        QTest::keyClick(t, Qt::Key_Down);
        QCOMPARE(t->secili(), bugun.addDays(8));
        // PageDown moves the selection one month and the shown month follows it.
        QTest::keyClick(t, Qt::Key_PageDown);
        QCOMPARE(t->secili(), bugun.addDays(8).addMonths(1));
        QCOMPARE(t->gosterilenAy(), QDate(t->secili().year(), t->secili().month(), 1));
        QTest::keyClick(t, Qt::Key_Home);
        QCOMPARE(t->secili(), bugun);
        // Each of the four key presses changed the selection and emitted the signal once.
        QCOMPARE(secim.count(), 4);

        t->setSecili(QDate(2026, 2, 10));  // February 2026 starts on a Sunday
        // Weeks begin on Monday, so February's first row runs from 26 January to 1 February and 26
        // January sits exactly one row above 2 February; 25 January is not shown, so its area is
        // empty.
        QCOMPARE(t->gunAlani(QDate(2026, 1, 26)).topLeft(),
                 t->gunAlani(QDate(2026, 2, 2)).topLeft() -
                     QPoint(0, t->gunAlani(QDate(2026, 2, 2)).height()));
        QVERIFY(t->gunAlani(QDate(2026, 1, 25)).isEmpty());
        QTest::mouseClick(t, Qt::LeftButton, {}, t->gunAlani(QDate(2026, 2, 17)).center());
        QCOMPARE(t->secili(), QDate(2026, 2, 17));
        // 2 March appears in February's grid; clicking it selects it and turns the shown month to
        // March.
        QTest::mouseClick(t, Qt::LeftButton, {}, t->gunAlani(QDate(2026, 3, 2)).center());
        QCOMPARE(t->secili(), QDate(2026, 3, 2));
        QCOMPARE(t->gosterilenAy(), QDate(2026, 3, 1));
        // Two clicks on the previous button turn March to February, then to January.
        QTest::mouseClick(t, Qt::LeftButton, {}, t->oncekiAyDugmesi().center());
        QTest::mouseClick(t, Qt::LeftButton, {}, t->oncekiAyDugmesi().center());
        QCOMPARE(t->gosterilenAy(), QDate(2026, 1, 1));
        QCOMPARE(t->secili(), QDate(2026, 3, 2));  // turning the month keeps the selection
        // One click on the next button turns January back to February.
        QTest::mouseClick(t, Qt::LeftButton, {}, t->sonrakiAyDugmesi().center());
        QCOMPARE(t->gosterilenAy(), QDate(2026, 2, 1));
        QVERIFY(!t->grab().isNull());
    }

    // The tax calendar folds to its header by a click on it and opens again by its button; a
    // drag by the header moves it without folding; folded, no sliver of the page shows.
    void taxCalendarPanel() {
        TFrmMain w(*dm_, prompter_);
        shell::VergiTakvimiPaneli *p = w.vergiTakvimi();
        QCOMPARE(p->baslik()->text(), QStringLiteral("      Vergi Takvimi"));
        w.setIlkGosterimOtomatik(false);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Height while open, used to check that unfolding and dragging restore and keep it.
        const int open = p->height();
        QVERIFY(p->sayfa()->isVisible());
        QVERIFY(p->sayfa()->height() > 4 * p->baslik()->height());
        QTest::mouseClick(p->baslik(), Qt::LeftButton);
        QVERIFY(!p->sayfa()->isVisible());
        QCoreApplication::processEvents();
        // Folded, the header's bar fills the whole contents rectangle, so no strip of the page is
        // left visible.
        const QWidget *bar = p->baslik()->parentWidget();
        QCOMPARE(bar->geometry(), p->contentsRect());
        QVERIFY(bar->height() >= bar->sizeHint().height());
        p->findChild<QPushButton *>()->click();
        QVERIFY(p->sayfa()->isVisible());
        QCOMPARE(p->height(), open);
        const QPoint start = p->pos();
        // Press at (10, 10) and release at (50, 40) move the panel by (40, 30).
        QTest::mousePress(p->baslik(), Qt::LeftButton, {}, QPoint(10, 10));
        // Built by hand so that the move event carries the held left button in its buttons.
        QMouseEvent move(QEvent::MouseMove, QPointF(50, 40),
                         p->baslik()->mapToGlobal(QPointF(50, 40)), Qt::NoButton, Qt::LeftButton,
                         {});
        QApplication::sendEvent(p->baslik(), &move);
        QTest::mouseRelease(p->baslik(), Qt::LeftButton, {}, QPoint(50, 40));
        QCOMPARE(p->pos(), start + QPoint(40, 30));
        QCOMPARE(p->height(), open);  // a drag does not fold
        QVERIFY(p->sayfa()->isVisible());
        // An empty path leaves the page with a text saying the calendar is not defined.
        p->yukle(QString());
        QVERIFY(p->sayfa()->toPlainText().contains(QStringLiteral("tanımlı değil")));
        prompter_.plan(Answer::Yes);
    }
};

QTEST_MAIN(TstAnaForm)
#include "tst_anaform.moc"
