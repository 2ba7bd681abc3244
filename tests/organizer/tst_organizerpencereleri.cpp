// The organizer's windows driven offscreen over a real parameter database: bulk SMS through the
// recording SMS component, the agenda and the alarm-setting window with what they append, the
// reminder from today's list, the calendar, the calculator and the about box.

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QTimer>
#include <QtTest>

#include "ScriptedPrompter.h"
#include "data/TDMBS.h"
#include "declarations/common/BeyannameKomutlari.h"
#include "declarations/ui/BeyannameFormu.h"
#include "decldesk/BeyannamePencereleri.h"
#include "decldesk/OrganizerBaglantisi.h"
#include "decldesk/SmsBaglantisi.h"
#include "organizer/AjandaKurallari.h"
#include "organizer/BugunkuAjanda.h"
#include "organizer/SmsBileseni.h"
#include "organizer/SmsKomutlari.h"
#include "organizer/ui/OrganizerPencereleri.h"
#include "organizer/ui/TFrmAlarm.h"
#include "organizer/ui/TFrmAlarmKur.h"
#include "organizer/ui/TFrmHesapMakinesi.h"
#include "organizer/ui/TFrmProgramHakkinda.h"
#include "organizer/ui/TFrmTakvim.h"
#include "organizer/ui/TFrmTplSMS.h"
#include "organizer/ui/Tfrmajanda.h"
#include "shell/ShellFixture.h"
#include "shell/TFrmMain.h"
#include "store/Statement.h"
#include "widgets/DbControls.h"
#include "widgets/DbGrid.h"
#include "widgets/DbWidgets.h"

using Answer = shell::Prompter::Answer;
using organizer::AjandaKurallari;
using namespace organizer::ui;

namespace {

// Runs f on the next modal window that opens (closing it is f's job).
void onNextModal(std::function<void(QWidget *)> f) {
    // Polls every 10 ms through the event loop, so the handler runs inside the modal window's own
    // event loop. It must therefore be armed before the call that opens the window. It re-arms
    // itself until a modal widget exists, and keeps polling if none ever opens.
    QTimer::singleShot(10, [f] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w) {
            onNextModal(f);
            return;
        }
        f(w);
    });
}

// Types text with key events that carry it (keyClicks cannot send Turkish letters).
void yaz(QWidget *w, const QString &text) {
    // Key code 0 with the character as event text, so the widget takes the letter from the text
    // alone.
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

// A missing or unreadable file gives an empty list. Empty lines are skipped, so a trailing newline
// adds no entry.
QStringList satirlar(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// A window fits a 1366×768 screen with a task bar.
void sigarMi(QWidget *w) {
    // The window is shown and exposed first so frameGeometry includes the frame. 728 is 768 less
    // 40 kept for a task bar.
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QSize s = w->frameGeometry().size();
    QVERIFY2(s.width() <= 1366 && s.height() <= 728,
             qPrintable(
                 QStringLiteral("%1: %2x%3").arg(w->objectName()).arg(s.width()).arg(s.height())));
}

}  // namespace

// One database, one SMS component and one recording file are shared by every test. Tests that
// touch the agenda start with ajandaTemizle, and tests that read the recording start with
// kayitTemizle, so earlier tests leave no trace.
class TstOrganizerPencereleri : public QObject {
    Q_OBJECT

    std::unique_ptr<shelltest::Ortam> ortam_;
    // Records every message shown and returns the answers planned with plan(). init() empties both
    // before each test.
    testsupport::ScriptedPrompter prompter_;
    std::unique_ptr<shell::TDMBS> dm_;
    std::unique_ptr<organizer::SmsBileseni> sms_;
    QTemporaryDir tmp_;
    // The file the SMS component appends each call to, one per line. Its path reaches the
    // component through an environment variable set before loading.
    QString kayit_;
    QVector<qint64> bes_;  // the five taxpayers of the bulk-SMS cases, by second title
    // ID of the Admin user, read once in initTestCase. It is compared with AJANDA.USERSID.
    qint64 admin_ = 0;

    // The component as a QObject. Its "fail" and "raise" properties take lists of call names to
    // fail or to throw from.
    QObject *bilesen() { return dynamic_cast<QObject *>(sms_->nesne()); }
    QStringList kayitlar() { return satirlar(kayit_); }
    // Removes the recording and empties both failure lists, so neither output nor failures carry
    // over from an earlier case.
    void kayitTemizle() {
        QFile::remove(kayit_);
        bilesen()->setProperty("fail", QStringList());
        bilesen()->setProperty("raise", QStringList());
    }
    // IDs in the dataset's row order, so comparisons also check the sort.
    QVector<qint64> listeIdleri(store::Dataset &ds) {
        QVector<qint64> out;
        for (int r = 0; r < ds.rowCount(); ++r)
            out << ds.valueAt(r, ds.fieldIndex(QStringLiteral("ID"))).toLongLong();
        return out;
    }
    void ajandaTemizle() { dm_->IBDBParametre.execute(QStringLiteral("DELETE FROM AJANDA")); }
    // Counts the stored notes directly in the database, independent of any open dataset.
    int ajandaSayisi() {
        return dm_->IBDBParametre.scalar(QStringLiteral("SELECT COUNT(*) FROM AJANDA")).toInt();
    }

private Q_SLOTS:
    // Order matters here. The prompter is installed before any widget, and the environment and
    // database exist before TDMBS::olustur, which must report Hazir. Admin is then opened so the
    // user's ID can be read.
    void initTestCase() {
        widgets::setPrompter(&prompter_);
        ortam_ = std::make_unique<shelltest::Ortam>();
        ortam_->veritabani();
        dm_ = std::make_unique<shell::TDMBS>();
        QCOMPARE(dm_->olustur(prompter_, {}), shell::TDMBS::Sonuc::Hazir);
        dm_->kullaniciyiAc(QStringLiteral("Admin"));
        admin_ = dm_->users.IBQUsers.value(QStringLiteral("ID")).toLongLong();
        QVERIFY(admin_ > 0);

        // Five taxpayers; the second and the fourth (by second title) have no GSM.
        struct M {
            // A nullptr GSM field is stored as NULL, while "" stays an empty string. 202 has a
            // code but no number, and 204 has no code and an empty number.
            const char *kodu, *u1, *u2, *gsmKod, *gsm;
        };
        const M ms[] = {{"201", "YILMAZ", "AHMET", "532", "1110001"},
                        {"202", "KAYA", "BERNA", "533", nullptr},
                        {"203", "ÇELİK", "CEMİL", "534", "1110003"},
                        {"204", "DEMİR", "DUYGU", nullptr, ""},
                        {"205", "ŞAHİN", "ERKAN", "535", "1110005"}};
        // TIP and IL are set only on these five. suzme filters on them to leave out the row with
        // code 900.
        for (const M &m : ms)
            dm_->IBDBParametre.execute(
                QStringLiteral(
                    "INSERT INTO MUKELLEF (ID, KODU, UNVANI1, UNVANI2, GSMKOD, GSM, TIP, "
                    "IL) VALUES (GEN_ID(GEN_MUKELLEF_ID, 1), ?, ?, ?, ?, ?, "
                    "'İşletme Hesabı', 'ANKARA')"),
                {QString::fromUtf8(m.kodu), QString::fromUtf8(m.u1), QString::fromUtf8(m.u2),
                 m.gsmKod ? QVariant(QString::fromUtf8(m.gsmKod)) : QVariant(),
                 m.gsm ? QVariant(QString::fromUtf8(m.gsm)) : QVariant()});
        // Others that the code filter leaves out.
        dm_->IBDBParametre.execute(
            QStringLiteral("INSERT INTO MUKELLEF (ID, KODU, UNVANI1, UNVANI2, GSMKOD, GSM) VALUES "
                           "(GEN_ID(GEN_MUKELLEF_ID, 1), '900', 'ANADOLU GIDA', 'A.Ş.', '536', "
                           "'9990000')"));
        // By second title the order is AHMET, BERNA, CEMİL, DUYGU, ERKAN, which is also code order
        // 201…205.
        store::Statement st(dm_->IBDBParametre,
                            QStringLiteral("SELECT ID FROM MUKELLEF WHERE KODU BETWEEN '201' AND "
                                           "'205' ORDER BY UNVANI2"));
        st.open();
        while (st.next())
            bes_ << st.value(0).toLongLong();
        QCOMPARE(bes_.size(), 5);
        // The dataset is reopened to see the new rows. Its cursor is then left on code 900. The
        // expected SetCompanyName in hepsineGonder matches that row's first title.
        dm_->registry.IBDSMukellef.reopen();
        QVERIFY(dm_->registry.IBDSMukellef.locate(QStringLiteral("KODU"), QStringLiteral("900")));

        // The component is loaded after ZOZUVIDOR_KAYIT is set, so it records into kayit_.
        kayit_ = tmp_.filePath(QStringLiteral("sms.txt"));
        qputenv("ZOZUVIDOR_KAYIT", kayit_.toUtf8());
        sms_ = organizer::SmsBileseni::yukle({QStringLiteral(ZOZUVIDOR)});
        QVERIFY(sms_);
    }
    void init() {
        prompter_.clear();
        prompter_.answers.clear();
    }
    void cleanupTestCase() {
        // The component is released before the database.
        sms_.reset();
        dm_.reset();
    }

    // "Süz" over the five, "Hepsine Gönder": the component gets the identification, then the
    // three taxpayers with a GSM numbered by their place in the list (1, 3, 5), each phone GSMKOD
    // followed by GSM.
    void hepsineGonder() {
        // Filter row 0 is the code range. Rows 2 and 4 have no GSM and are skipped, so the
        // recipients keep their list places 1, 3 and 5. Each phone is GSMKOD followed by GSM, e.g.
        // "532" + "1110001".
        kayitTemizle();
        TFrmTplSMS w(*dm_, sms_->nesne(), QStringLiteral("Admin"), prompter_);
        w.setAralik(0, QStringLiteral("201"), QStringLiteral("205"));
        w.trigger(QStringLiteral("Süz"));
        QCOMPARE(listeIdleri(w.liste()), bes_);
        QCOMPARE(w.altBilgi()->text(), QStringLiteral("5 Adet Kayıt"));
        w.trigger(QStringLiteral("Hepsine Gönder"));
        QCOMPARE(
            kayitlar(),
            (QStringList{
                QStringLiteral("SetProgramName(ZARORURI)"), QStringLiteral("SetUserName(Admin)"),
                QStringLiteral("SetCompanyName(ANADOLU GIDA)"),
                QStringLiteral("SetProgramNumber(2009)"), QStringLiteral("BeginRecipientList"),
                QStringLiteral("SetRecipientCaption(UNVAN 1; UNVAN2)"),
                QStringLiteral("AddRecipient(1,YILMAZ,AHMET,kendisi,5321110001,"
                               "YILMAZ;AHMET)"),
                QStringLiteral("AddRecipient(3,ÇELİK,CEMİL,kendisi,5341110003,"
                               "ÇELİK;CEMİL)"),
                QStringLiteral("AddRecipient(5,ŞAHİN,ERKAN,kendisi,5351110005,"
                               "ŞAHİN;ERKAN)"),
                QStringLiteral("EndRecipientList"), QStringLiteral("SendToList")}));
        // A send that succeeds shows no message at all.
        QVERIFY(prompter_.messages.isEmpty());
        w.trigger(QStringLiteral("SMS Raporları"));
        // The reports command adds exactly one more call, ShowReports.
        QCOMPARE(kayitlar().constLast(), QStringLiteral("ShowReports"));
        shelltest::resimCek(&w, QStringLiteral("toplu-sms"));
        sigarMi(&w);
    }

    // The list on opening holds every taxpayer; "Süz" with every filter field empty lists them
    // all by second title, then first title; a quote in a filter value is a value like any other.
    void suzme() {
        TFrmTplSMS w(*dm_, sms_->nesne(), QStringLiteral("Admin"), prompter_);
        // The count includes the code-900 row and any rows the database held before.
        const int all =
            dm_->IBDBParametre.scalar(QStringLiteral("SELECT COUNT(*) FROM MUKELLEF")).toInt();
        QCOMPARE(w.liste().rowCount(), all);
        // The selected-list button stays disabled until a filter has run.
        QVERIFY(!w.seciliListeleDugmesi()->isEnabled());
        w.trigger(QStringLiteral("Süz"));
        QVERIFY(w.seciliListeleDugmesi()->isEnabled());
        QVector<qint64> expected;
        store::Statement st(dm_->IBDBParametre,
                            QStringLiteral("SELECT ID FROM MUKELLEF ORDER BY UNVANI2, UNVANI1"));
        st.open();
        while (st.next())
            expected << st.value(0).toLongLong();
        QCOMPARE(listeIdleri(w.liste()), expected);

        // If the quoted text were taken as SQL, the count would change or an error message would
        // appear. Neither may happen.
        w.setAralik(1, QStringLiteral("O'Brien'); DELETE FROM MUKELLEF; --"), {});
        w.trigger(QStringLiteral("Süz"));
        QVERIFY(prompter_.messages.isEmpty());
        QCOMPARE(dm_->IBDBParametre.scalar(QStringLiteral("SELECT COUNT(*) FROM MUKELLEF")).toInt(),
                 all);
        w.setAralik(1, {}, {});
        // Filter rows 3 and 4 take values that only the five carry, so the result is the five
        // again, in bes_ order.
        w.setAralik(3, QStringLiteral("İşletme Hesabı"), QStringLiteral("İşletme Hesabı"));
        w.setAralik(4, QStringLiteral("ANKARA"), {});
        w.trigger(QStringLiteral("Süz"));
        QCOMPARE(listeIdleri(w.liste()), bes_);
    }

    // Three rows chosen with Ctrl: "Seçtiklerimi Listele" leaves exactly those three; with none
    // chosen it says so and the list stays as it was.
    void secilenler() {
        TFrmTplSMS w(*dm_, sms_->nesne(), QStringLiteral("Admin"), prompter_);
        // Shown and exposed because the row-header clicks below need real geometry.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.setAralik(0, QStringLiteral("201"), QStringLiteral("205"));
        w.trigger(QStringLiteral("Süz"));
        // With nothing selected the button shows one warning and leaves all five rows.
        w.grid()->clearSelection();
        QTest::mouseClick(w.seciliListeleDugmesi(), Qt::LeftButton);
        QCOMPARE(prompter_.messages.size(), 1);
        QCOMPARE(prompter_.messages[0].kind, QStringLiteral("warning"));
        QCOMPARE(listeIdleri(w.liste()), bes_);

        QHeaderView *rows = w.grid()->verticalHeader();
        // A plain click on row 0, then Ctrl-clicks on rows 2 and 4, selects codes 201, 203 and
        // 205.
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(5, rows->sectionViewportPosition(0) + 5));
        for (int r : {2, 4})
            QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::ControlModifier,
                              QPoint(5, rows->sectionViewportPosition(r) + 5));
        QCOMPARE(w.grid()->selectionModel()->selectedRows().size(), 3);
        QTest::mouseClick(w.seciliListeleDugmesi(), Qt::LeftButton);
        QCOMPARE(listeIdleri(w.liste()), (QVector<qint64>{bes_[0], bes_[2], bes_[4]}));

        // After the list shrinks to three, select-all covers exactly those three.
        QTest::mouseClick(w.tumunuSecDugmesi(), Qt::LeftButton);
        QCOMPARE(w.grid()->selectionModel()->selectedRows().size(), 3);
    }

    // Bad answers of the component, an empty list, no component: a clear message each time and
    // nothing sent.
    void smsHatalari_data() {
        // fail names a call that reports failure, and raise names a call that throws. kodu is the
        // code filtered on: 999 matches no taxpayer, and 202 matches only the one without a GSM.
        // kurulu false builds the window with no component. message is a part the single shown
        // message must contain.
        QTest::addColumn<QString>("fail");
        QTest::addColumn<QString>("raise");
        QTest::addColumn<QString>("kodu");
        QTest::addColumn<bool>("kurulu");
        QTest::addColumn<QString>("message");
        QTest::newRow("failure status") << "AddRecipient"
                                        << ""
                                        << "201" << true << "AddRecipient";
        QTest::newRow("exception") << ""
                                   << "BeginRecipientList"
                                   << "201" << true << "BeginRecipientList";
        QTest::newRow("nobody in the list") << ""
                                            << ""
                                            << "999" << true << "Kayıtlı GSM Numarası Bulunamadı";
        QTest::newRow("nobody with a GSM") << ""
                                           << ""
                                           << "202" << true << "Kayıtlı GSM Numarası Bulunamadı";
        QTest::newRow("no component") << ""
                                      << ""
                                      << "201" << false << "SMS (Kısa Mesaj) bileşeni";
    }
    void smsHatalari() {
        QFETCH(QString, fail);
        QFETCH(QString, raise);
        QFETCH(QString, kodu);
        QFETCH(bool, kurulu);
        QFETCH(QString, message);
        kayitTemizle();
        bilesen()->setProperty("fail", fail.isEmpty() ? QStringList() : QStringList{fail});
        bilesen()->setProperty("raise", raise.isEmpty() ? QStringList() : QStringList{raise});
        // With kurulu false the window is given nullptr instead of the component.
        TFrmTplSMS w(*dm_, kurulu ? sms_->nesne() : nullptr, QStringLiteral("Admin"), prompter_);
        w.setAralik(0, kodu, kodu);
        w.trigger(QStringLiteral("Süz"));
        w.trigger(QStringLiteral("Hepsine Gönder"));
        QCOMPARE(prompter_.messages.size(), 1);
        QVERIFY2(prompter_.messages[0].text.contains(message),
                 qPrintable(prompter_.messages[0].text));
        // Whatever went wrong, SendToList must never appear in the recording.
        QVERIFY(!kayitlar().contains(QStringLiteral("SendToList")));
        kayitTemizle();
    }

    // "Yeni Not" and "Kaydet": the note belongs to the user, is dated today, open, without an
    // alarm. A note without text is refused with a message, and stays in the window as typed.
    void ajandaYeniNot() {
        // The keys as this test drives them: F4 starts a new note, F2 saves, F7 deletes and Escape
        // leaves. Saving an empty note leaves the dataset in Insert state, so the typed text stays
        // editable.
        ajandaTemizle();
        AjandaKurallari rules(*dm_, prompter_);
        rules.ajandayiAc();
        Tfrmajanda w(*dm_, rules, prompter_);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(!w.notAlani()->isEnabled());  // an empty agenda: no note to write in
        QTest::keyClick(&w, Qt::Key_F4);
        QVERIFY(w.notAlani()->isEnabled());
        QTest::keyClick(&w, Qt::Key_F2);
        QCOMPARE(prompter_.texts(), QStringList{AjandaKurallari::bosNotMesaji()});
        QCOMPARE(ajandaSayisi(), 0);
        QVERIFY(dm_->organizer.IBDAjanda.state() == store::Dataset::State::Insert);

        prompter_.clear();
        w.notAlani()->setFocus();
        yaz(w.notAlani(), QStringLiteral("Muhtasar için bordroları iste"));
        QTest::keyClick(&w, Qt::Key_F2);
        QCOMPARE(prompter_.texts(), QStringList{QStringLiteral("Notlar Kaydedildi..!")});
        store::Statement st(dm_->IBDBParametre,
                            QStringLiteral("SELECT USERSID, TARIH, SAAT, DENETIM, ALARM, NOTU "
                                           "FROM AJANDA"));
        st.open();
        QVERIFY(st.next());
        QCOMPARE(st.value(0).toLongLong(), admin_);
        // Dated today with no time. DENETIM starts as not done, and ALARM as Yok.
        QCOMPARE(st.value(1).toDate(), QDate::currentDate());
        QVERIFY(st.value(2).isNull());
        QCOMPARE(st.value(3).toString(), QStringLiteral("(-) Yapılmadı"));
        QCOMPARE(st.value(4).toString(), QStringLiteral("Yok"));
        QCOMPARE(st.value(5).toString(), QStringLiteral("Muhtasar için bordroları iste"));
        QVERIFY(!st.next());
        st.close();
        shelltest::resimCek(&w, QStringLiteral("ajanda"));
        sigarMi(&w);

        // "Not Sil": No keeps it, Yes deletes it.
        prompter_.clear();
        // Each plan() answers the next question asked, here the delete confirmation.
        prompter_.plan(Answer::No);
        QTest::keyClick(&w, Qt::Key_F7);
        QCOMPARE(prompter_.texts(), QStringList{QStringLiteral("Bu Not Silinsin mi?")});
        QCOMPARE(ajandaSayisi(), 1);
        prompter_.plan(Answer::Yes);
        QTest::keyClick(&w, Qt::Key_F7);
        QCOMPARE(ajandaSayisi(), 0);

        // Leaving with a note being written asks; Cancel stays, No leaves without it.
        prompter_.clear();
        // F4 opens an unsaved note, so Escape has to ask. Cancel keeps the window open, No closes
        // it, and no row is stored.
        QTest::keyClick(&w, Qt::Key_F4);
        prompter_.plan(Answer::Cancel);
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(w.isVisible());
        prompter_.plan(Answer::No);
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        QCOMPARE(ajandaSayisi(), 0);
    }

    // A note written for today in "Ajandam" is in today's list once the window closes, and the
    // alarm clock is on.
    void ajandaKapaninca() {
        // The timer is the alarm clock's. With no note today, yenile leaves it stopped. ajandam
        // runs modally, so the handler that writes and saves the note is armed first.
        ajandaTemizle();
        QTimer timer;
        timer.setInterval(1000);
        OrganizerPencereleri org(*dm_, prompter_, timer);
        org.bugun().yenile();
        QVERIFY(!timer.isActive());
        onNextModal([&](QWidget *w) {
            auto *f = qobject_cast<Tfrmajanda *>(w);
            QVERIFY(f);
            f->trigger(QStringLiteral("Yeni Not"));
            f->notAlani()->setFocus();
            yaz(f->notAlani(), QStringLiteral("Kira stopajını hatırlat"));
            f->trigger(QStringLiteral("Kaydet"));
            f->trigger(QStringLiteral("Çıkış"));
        });
        org.ajandam(nullptr);
        QCOMPARE(prompter_.texts(), QStringList{QStringLiteral("Notlar Kaydedildi..!")});
        // IBQGAjanda is today's list. It holds the new note once the window has closed, and the
        // timer has been started.
        QCOMPARE(dm_->organizer.IBQGAjanda.rowCount(), 1);
        QCOMPARE(dm_->organizer.IBQGAjanda.text(QStringLiteral("NOTU")),
                 QStringLiteral("Kira stopajını hatırlat"));
        QVERIFY(timer.isActive());
    }

    // "Alarm Kur" of a declaration: the window starts today at the current minute with the note
    // filled in; "Kaydet" adds it with its alarm on. With no notes today the alarm clock is off;
    // the alarm set for today switches it on when the window closes.
    void alarmKur() {
        // The window is modal, so every check on it runs inside the handler armed before
        // org.alarmKur.
        ajandaTemizle();
        QTimer timer;
        timer.setInterval(1000);
        OrganizerPencereleri org(*dm_, prompter_, timer);
        org.bugun().yenile();
        QVERIFY(!timer.isActive());

        const QString not_ =
            QStringLiteral("YILMAZ AHMET Mart Ayı KATMA DEĞER VERGİSİ BEYANNAMESİ 1");
        QTime saat;
        onNextModal([&](QWidget *w) {
            auto *f = qobject_cast<TFrmAlarmKur *>(w);
            QVERIFY(f);
            QCOMPARE(f->notAlani()->toPlainText(), not_);
            QCOMPARE(f->tarih()->date(), QDate::currentDate());
            shelltest::resimCek(f, QStringLiteral("alarm-kur"));
            // An empty text is refused and the window stays.
            const QString typed = f->notAlani()->toPlainText();
            f->notAlani()->clear();
            QTest::mouseClick(f->kaydetDugmesi(), Qt::LeftButton);
            QVERIFY(f->isVisible());
            QCOMPARE(prompter_.texts(), QStringList{AjandaKurallari::bosNotMesaji()});
            f->notAlani()->setPlainText(typed);
            // The alarm is set one hour ahead. QTime::addSecs wraps at midnight, so 23:30 + 1 h
            // gives 00:30, which is earlier than now. Then 23:59 keeps the alarm today. Seconds
            // are dropped because the stored time is compared with QTime(h, m).
            saat = QTime::currentTime().addSecs(3600);
            if (saat < QTime::currentTime()) saat = QTime(23, 59);  // late in the day
            f->saat()->setTime(QTime(saat.hour(), saat.minute()));
            QTest::mouseClick(f->kaydetDugmesi(), Qt::LeftButton);
        });
        org.alarmKur(not_, nullptr);
        store::Statement st(dm_->IBDBParametre,
                            QStringLiteral("SELECT USERSID, TARIH, SAAT, DENETIM, ALARM, NOTU "
                                           "FROM AJANDA"));
        st.open();
        QVERIFY(st.next());
        QCOMPARE(st.value(0).toLongLong(), admin_);
        QCOMPARE(st.value(1).toDate(), QDate::currentDate());
        QCOMPARE(st.value(2).toTime(), QTime(saat.hour(), saat.minute()));
        QCOMPARE(st.value(3).toString(), QStringLiteral("(-) Yapılmadı"));
        QCOMPARE(st.value(4).toString(), QStringLiteral("Var"));
        QCOMPARE(st.value(5).toString(), not_);
        QVERIFY(!st.next());
        st.close();
        QCOMPARE(dm_->organizer.IBQGAjanda.rowCount(), 1);
        QVERIFY(timer.isActive());

        // "İptal" saves nothing.
        onNextModal([](QWidget *w) {
            QTest::mouseClick(qobject_cast<TFrmAlarmKur *>(w)->iptalDugmesi(), Qt::LeftButton);
        });
        org.alarmKur(not_, nullptr);
        QCOMPARE(ajandaSayisi(), 1);
    }

    // Today's list with a clock of the test's own: at 10:00:07 (the exact second missed), both
    // notes of 10:00 with an alarm remind, one after the other, each once; the one without an
    // alarm does not.
    void hatirlatma() {
        // Three notes at 10:00 today, and the second has no alarm. section 0 is the note text and
        // section 1 is its flag. The clock starts at 09:59:50, and yenile switches the timer on
        // because notes exist.
        ajandaTemizle();
        for (const char *n : {"birinci Var", "ikinci Yok", "üçüncü Var"}) {
            const QString s = QString::fromUtf8(n);
            dm_->IBDBParametre.execute(
                QStringLiteral(
                    "INSERT INTO AJANDA (ID, USERSID, TARIH, SAAT, DENETIM, NOTU, ALARM) "
                    "VALUES (GEN_ID(GEN_AJANDA_ID, 1), ?, ?, '10:00:00', '(-) "
                    "Yapılmadı', ?, ?)"),
                {admin_, QDate::currentDate(), s.section(u' ', 0, 0), s.section(u' ', 1)});
        }
        QDateTime now(QDate::currentDate(), QTime(9, 59, 50));
        QTimer timer;
        OrganizerPencereleri org(*dm_, prompter_, timer, [&now] { return now; });
        // This file does not exist in the temporary folder, so every reminder reports its sound
        // state as "yok".
        org.setSesDosyasi(tmp_.filePath(QStringLiteral("yok.wav")));
        org.bugun().yenile();
        QVERIFY(timer.isActive());
        QStringList shown;
        // Records each reminder's title and text, then closes it. It re-arms itself until two
        // reminders have been seen.
        std::function<void(QWidget *)> close = [&](QWidget *w) {
            auto *a = qobject_cast<TFrmAlarm *>(w);
            QVERIFY(a);
            shown << a->baslik()->text() + u'|' + a->notAlani()->toPlainText();
            QCOMPARE(a->sesDurumu(), QStringLiteral("yok"));
            // A tick while the reminder is open does nothing.
            org.bugun().kontrolEt();
            QTest::mouseClick(a->kapat(), Qt::LeftButton);
            if (shown.size() < 2) onNextModal(close);
        };
        onNextModal(close);
        now = QDateTime(QDate::currentDate(), QTime(10, 0, 7));
        org.bugun().kontrolEt();
        QCOMPARE(shown, (QStringList{QStringLiteral(" Hatırlatma - 10:00:00|birinci"),
                                     QStringLiteral(" Hatırlatma - 10:00:00|üçüncü")}));
        // At 10:00:08, a refresh, and again at 10:00:09, nothing more is shown.
        now = now.addSecs(1);
        org.bugun().kontrolEt();
        org.bugun().yenile();
        now = now.addSecs(1);
        org.bugun().kontrolEt();
        QCOMPARE(shown.size(), 2);
        // The alarm flags stay as they were.
        QCOMPARE(dm_->IBDBParametre
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM AJANDA WHERE ALARM = 'Var'"))
                     .toInt(),
                 2);
    }

    // Today's list refreshed (an agenda or alarm window closing) in the very second a note falls
    // due, before the clock's tick: the note still reminds, once.
    void yenilemeAnindaDolanNot() {
        // The first refresh and check at 09:59:59.600 find nothing due. The refresh at
        // 10:00:00.300 falls inside the due second, before any tick. The tick at 10:00:00.700, in
        // the same second, must remind.
        ajandaTemizle();
        dm_->IBDBParametre.execute(
            QStringLiteral("INSERT INTO AJANDA (ID, USERSID, TARIH, SAAT, DENETIM, NOTU, ALARM) "
                           "VALUES (GEN_ID(GEN_AJANDA_ID, 1), ?, ?, '10:00:00', '(-) "
                           "Yapılmadı', 'beyanname', 'Var')"),
            {admin_, QDate::currentDate()});
        QDateTime now(QDate::currentDate(), QTime(9, 59, 59, 600));
        QTimer timer;
        OrganizerPencereleri org(*dm_, prompter_, timer, [&now] { return now; });
        org.setSesDosyasi(tmp_.filePath(QStringLiteral("yok.wav")));
        int shown = 0;
        std::function<void(QWidget *)> close = [&](QWidget *w) {
            auto *a = qobject_cast<TFrmAlarm *>(w);
            QVERIFY(a);
            ++shown;
            QTest::mouseClick(a->kapat(), Qt::LeftButton);
        };
        org.bugun().yenile();
        org.bugun().kontrolEt();
        now = QDateTime(QDate::currentDate(), QTime(10, 0, 0, 300));
        org.bugun().yenile();
        QVERIFY(timer.isActive());
        // Armed only after the refreshes: a refresh alone must not open a reminder.
        onNextModal(close);
        now = now.addMSecs(400);
        org.bugun().kontrolEt();
        QCOMPARE(shown, 1);
        // One second later a refresh and a tick remind of nothing more.
        now = now.addSecs(1);
        org.bugun().yenile();
        org.bugun().kontrolEt();
        QCOMPARE(shown, 1);
    }

    void hatirlatmaPenceresi() {
        // The time is shown with seconds, so 14:30 appears as 14:30:00 after a leading space.
        TFrmAlarm w(QTime(14, 30), QStringLiteral("Vergi dairesine uğra"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.baslik()->text(), QStringLiteral(" Hatırlatma - 14:30:00"));
        QCOMPARE(w.notAlani()->toPlainText(), QStringLiteral("Vergi dairesine uğra"));
        shelltest::resimCek(&w, QStringLiteral("hatirlatma"));
        sigarMi(&w);
        // The shipped sound is played from the program's folder.
        TFrmAlarm ses(QTime(14, 30), {});
        // ALARM_WAV is a path set at build time. With a real file the sound state is anything but
        // "yok".
        ses.setSesDosyasi(QStringLiteral(ALARM_WAV));
        ses.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ses));
        QVERIFY(ses.sesDurumu() != u"yok");
    }

    // "Takvim": 10.03.2011 − 01.03.2011 = 9, 01.03.2011 + 30 = 31.03.2011; a wrong date is
    // refused with a message and kept for correcting.
    void takvim() {
        // 31.02.2011 does not exist. One warning appears, the earlier result 9 stays, and the text
        // stays in the field, which gets the focus back.
        TFrmTakvim w(prompter_);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.takvim()->selectedDate(), QDate::currentDate());
        QCOMPARE(w.takvim()->verticalHeaderFormat(), QCalendarWidget::ISOWeekNumbers);
        w.tarihA()->setText(QStringLiteral("10.03.2011"));
        w.tarihB()->setText(QStringLiteral("01.03.2011"));
        QTest::mouseClick(w.farkDugmesi(), Qt::LeftButton);
        QCOMPARE(w.farkSonucu()->text(), QStringLiteral("9"));
        w.tarihC()->setText(QStringLiteral("01.03.2011"));
        w.gunSayisi()->setText(QStringLiteral("30"));
        QTest::mouseClick(w.toplamDugmesi(), Qt::LeftButton);
        QCOMPARE(w.tarihSonucu()->text(), QStringLiteral("31.03.2011"));
        QVERIFY(prompter_.messages.isEmpty());

        w.tarihB()->setText(QStringLiteral("31.02.2011"));
        QTest::mouseClick(w.farkDugmesi(), Qt::LeftButton);
        QCOMPARE(prompter_.messages.size(), 1);
        QCOMPARE(prompter_.messages[0].kind, QStringLiteral("warning"));
        QCOMPARE(w.farkSonucu()->text(), QStringLiteral("9"));
        QCOMPARE(w.tarihB()->text(), QStringLiteral("31.02.2011"));
        QVERIFY(w.tarihB()->hasFocus());
        shelltest::resimCek(&w, QStringLiteral("takvim"));
        sigarMi(&w);
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
    }

    // Keys "1250,5*2": after * the display shows the new operand 2. Return gives 1250.5 × 2 =
    // 2501, shown as "2.501". Then ÷ 4 gives 625.25, shown as "625,25".
    void hesapMakinesi() {
        TFrmHesapMakinesi w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        for (const char *k : {"1", "2", "5", "0", ",", "5", "*", "2"})
            QTest::keyClick(&w, k[0]);
        QCOMPARE(w.ekran(), QStringLiteral("2"));
        QTest::keyClick(&w, Qt::Key_Return);
        QCOMPARE(w.ekran(), QStringLiteral("2.501"));
        QTest::mouseClick(w.tus(QStringLiteral("÷")), Qt::LeftButton);
        QTest::mouseClick(w.tus(QStringLiteral("4")), Qt::LeftButton);
        QTest::mouseClick(w.tus(QStringLiteral("=")), Qt::LeftButton);
        QCOMPARE(w.ekran(), QStringLiteral("625,25"));
        shelltest::resimCek(&w, QStringLiteral("hesap-makinesi"));
        sigarMi(&w);
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
    }

    // "Program Hakkında": name, version and contact details from the settings; double clicks
    // open the web site and a new mail with its subject; Esc closes.
    void programHakkinda() {
        // The opener lambda collects URLs instead of launching anything. The first product gives a
        // web page. The second gives a file URL and must open nothing.
        ortam_->genel(QStringLiteral("TELEFON"), QStringLiteral("0 (312) 111 22 33"));
        ortam_->genel(QStringLiteral("WEB"), QStringLiteral("www.ornek.example"));
        ortam_->genel(QStringLiteral("EPOSTA"), QStringLiteral("destek@ornek.example"));
        // The products and their pages; an address that is not a web page opens nothing.
        ortam_->genel(QStringLiteral("URUNLER/size"), QStringLiteral("2"));
        ortam_->genel(QStringLiteral("URUNLER/1/AD"), QStringLiteral("Zelko Bordro"));
        ortam_->genel(QStringLiteral("URUNLER/1/ADRES"),
                      QStringLiteral("https://www.ornek.example/bordro"));
        ortam_->genel(QStringLiteral("URUNLER/2/AD"), QStringLiteral("Yerel Dosya"));
        ortam_->genel(QStringLiteral("URUNLER/2/ADRES"), QStringLiteral("file:///etc/passwd"));
        QList<QUrl> opened;
        TFrmProgramHakkinda w(organizer::Iletisim::oku(QStringLiteral("KRV_ZEZIZI")),
                              [&](const QUrl &u) { opened << u; });
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QStringList texts;
        for (QLabel *l : w.findChildren<QLabel *>())
            texts << l->text();
        for (const char *t : {"Zelko Deklaro", "Versiyon : 2.18", "0 (312) 111 22 33",
                              "www.ornek.example", "destek@ornek.example"})
            QVERIFY2(texts.contains(QString::fromUtf8(t)), t);
        QCOMPARE(w.urunler()->count(), 2);
        QCOMPARE(w.urunler()->item(0)->text(), QStringLiteral("Zelko Bordro"));
        // A double click as the mouse makes it: the press, then the second click.
        for (int i = 0; i < 2; ++i) {
            QListWidget *list = w.urunler();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                              list->visualItemRect(list->item(i)).center());
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                               list->visualItemRect(list->item(i)).center());
        }
        QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("https://www.ornek.example/bordro"))});
        opened.clear();
        // The web label opens the host as a web address. The mail label opens a mailto URL whose
        // subject query carries the fixed text.
        QTest::mouseDClick(w.webEtiketi(), Qt::LeftButton);
        QTest::mouseDClick(w.postaEtiketi(), Qt::LeftButton);
        QCOMPARE(opened.size(), 2);
        QCOMPARE(opened[0].host(), QStringLiteral("www.ornek.example"));
        QCOMPARE(opened[1].scheme(), QStringLiteral("mailto"));
        QCOMPARE(opened[1].path(), QStringLiteral("destek@ornek.example"));
        QCOMPARE(QUrlQuery(opened[1]).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
                 QStringLiteral("Lütfen Buraya Konunuzu Yazınız."));
        shelltest::resimCek(&w, QStringLiteral("program-hakkinda"));
        sigarMi(&w);
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
    }

    // The main window's commands of the organizer, and "Alarm Kur" of the declaration windows.
    void anaFormKomutlari() {
        // organizerBagla returns the target that BeyannameKomutlari::alarm points to. Every
        // organizer command must be enabled after binding.
        shell::TFrmMain main(*dm_, prompter_);
        main.setIlkGosterimOtomatik(false);
        declarations::BeyannameKomutlari komutlar;
        komutlar.alarm = &decldesk::organizerBagla(main, *dm_, prompter_);
        for (const char *name : {"Takvim", "HesapMakinesi", "Ajandam", "TopluSms",
                                 "ProgramHakkinda", "InternetVergiDairesi"})
            for (QAction *a : main.komutlar(QString::fromLatin1(name)))
                QVERIFY2(a->isEnabled(), name);
        QVERIFY(decldesk::organizerPencereleri(main));

        // Arms a handler that records the modal's object name and closes it. Alarm windows close
        // through İptal so nothing is saved. It then runs the command, or alarmKur directly when
        // command is null.
        const auto opens = [&](const char *command, const char *window) {
            QString seen;
            onNextModal([&](QWidget *w) {
                seen = w->objectName();
                if (auto *f = qobject_cast<TFrmAlarmKur *>(w))
                    QTest::mouseClick(f->iptalDugmesi(), Qt::LeftButton);
                else
                    w->close();
            });
            if (command)
                main.komut(QString::fromLatin1(command))->trigger();
            else
                QVERIFY(komutlar.alarmKur(QStringLiteral("not"), prompter_));
            QCOMPARE(seen, QString::fromLatin1(window));
        };
        opens("Takvim", "FrmTakvim");
        opens("HesapMakinesi", "FrmHesapMakinesi");
        opens("Ajandam", "frmajanda");
        opens("TopluSms", "FrmTplSMS");
        opens("ProgramHakkinda", "FrmProgramHakkinda");
        opens(nullptr, "FrmAlarmKur");
        // "SMS(Kısa Mesaj) Raporları": the component's own reports.
        kayitTemizle();
        // smsBagla reads the component path from this variable. The variable is unset again
        // afterwards so later tests bind nothing by accident.
        qputenv("DECLDESK_SMS_COMPONENT", ZOZUVIDOR);
        decldesk::smsBagla(main, prompter_);
        QVERIFY(main.komut(QStringLiteral("SmsRaporlari"))->isEnabled());
        main.komut(QStringLiteral("SmsRaporlari"))->trigger();
        QCOMPARE(kayitlar(), QStringList{QStringLiteral("ShowReports")});
        qunsetenv("DECLDESK_SMS_COMPONENT");
        // Without the tax office's addresses the command says where they are set.
        prompter_.clear();
        // With no IVDGIRIS setting, the command shows one message naming it.
        main.komut(QStringLiteral("InternetVergiDairesi"))->trigger();
        QCOMPARE(prompter_.messages.size(), 1);
        QVERIFY(prompter_.messages[0].text.contains(QStringLiteral("IVDGIRIS")));
    }

    // "SMS" and "Alarm Kur" of every declaration kind's window as the program binds them: the
    // component gets the taxpayer cursor's phone (GSMKOD followed by GSM) and titles; the alarm
    // window opens with the active taxpayer's titles, the month and the kind's text.
    void beyannamePencereleri_data() {
        // ek is how the alarm note must end. The KDV2 text ends with a space.
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("ek");
        QTest::newRow("KDV1") << "KDV1"
                              << " Ayı KATMA DEĞER VERGİSİ BEYANNAMESİ 1";
        QTest::newRow("KDV2") << "KDV2"
                              << " Ayı KATMA DEĞER VERGİSİ BEYANNAMESİ 2 ";
    }
    void beyannamePencereleri() {
        QFETCH(QString, tur);
        QFETCH(QString, ek);
        ajandaTemizle();
        kayitTemizle();
        qputenv("DECLDESK_SMS_COMPONENT", ZOZUVIDOR);
        // The cursor is placed on code 201, which is also made the active taxpayer. Its phone and
        // titles are what the form's SMS and alarm must use.
        store::Dataset &m = dm_->registry.IBDSMukellef;
        QVERIFY(m.locate(QStringLiteral("KODU"), QStringLiteral("201")));
        dm_->aktifMukellefiAc(m.value(QStringLiteral("ID")));
        {
            shell::TFrmMain main(*dm_, prompter_);
            main.setIlkGosterimOtomatik(false);
            main.kullaniciGirdi(QStringLiteral("Admin"));
            decldesk::smsBagla(main, prompter_);
            declarations::BeyannameKomutlari komutlar;
            komutlar.alarm = &decldesk::organizerBagla(main, *dm_, prompter_);
            decldesk::beyannamePencereleriniBagla(main, *dm_, prompter_, komutlar);

            QString form, alarmNotu;
            std::function<void(QWidget *)> handle = [&](QWidget *w) {
                auto *f = qobject_cast<declarations::BeyannameFormu *>(w);
                // Anything that is not the form is taken as KDV1's opening dialog. It is rejected
                // and the handler waits for the form.
                if (!f) {  // the KDV1's opening step: no VAT carried forward
                    qobject_cast<QDialog *>(w)->reject();
                    onNextModal(handle);
                    return;
                }
                form = QString::fromLatin1(f->metaObject()->className());
                f->trigger(QStringLiteral("SMS"));
                onNextModal([&](QWidget *a) {
                    auto *k = qobject_cast<TFrmAlarmKur *>(a);
                    QVERIFY(k);
                    alarmNotu = k->notAlani()->toPlainText();
                    QTest::mouseClick(k->iptalDugmesi(), Qt::LeftButton);
                });
                f->trigger(QStringLiteral("Alarm Kur"));
                // No is planned before Çıkış, so the unsaved new declaration is dropped.
                prompter_.plan(Answer::No);  // leaving the new declaration: nothing kept
                f->trigger(QStringLiteral("Çıkış"));
            };
            onNextModal(handle);
            main.komut(shell::TFrmMain::yeniBeyanname(tur))->trigger();
            QVERIFY(form.endsWith(QStringLiteral("TFrm") + tur));
            // A single SendToOne with phone 532 + 1110001. The company name here comes from the
            // cursor's first title.
            QCOMPARE(kayitlar(),
                     (QStringList{QStringLiteral("SetProgramName(ZARORURI)"),
                                  QStringLiteral("SetUserName(Admin)"),
                                  QStringLiteral("SetCompanyName(YILMAZ)"),
                                  QStringLiteral("SetProgramNumber(2009)"),
                                  QStringLiteral("SendToOne(5321110001,1,12,YILMAZ,AHMET,Konu,"
                                                 "Kendisi)")}));
            // 13 is the length of "YILMAZ AHMET " (6+1+5+1). Requiring more than 13 + ek.size()
            // characters means the month text stands between the titles and ek.
            QVERIFY2(alarmNotu.startsWith(QStringLiteral("YILMAZ AHMET ")) &&
                         alarmNotu.endsWith(ek) && alarmNotu.size() > 13 + ek.size(),
                     qPrintable(alarmNotu));
            // The alarm window was cancelled, so nothing is stored.
            QCOMPARE(ajandaSayisi(), 0);
        }
        qunsetenv("DECLDESK_SMS_COMPONENT");
        // The cursor is returned to code 900, as initTestCase left it, for the tests that follow.
        QVERIFY(m.locate(QStringLiteral("KODU"), QStringLiteral("900")));
    }
};

QTEST_MAIN(TstOrganizerPencereleri)
#include "tst_organizerpencereleri.moc"
