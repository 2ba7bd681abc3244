// The SMS component: loading it from its library, the calling order of the commands, and what
// the commands say when no component is installed.

#include <QtTest>

#include "ScriptedPrompter.h"
#include "organizer/SmsBileseni.h"
#include "organizer/SmsKomutlari.h"

using organizer::SmsAlici;
using organizer::SmsBileseni;
using organizer::SmsKimlik;
using organizer::SmsKomutlari;

// Tests the SMS commands against a component loaded from its plugin library, which logs each call
// as a string in its "calls" property and fails the operations listed in its "fail" property.
// initTestCase loads the component once for the whole run, and init resets both properties and the
// prompter before each test, so one test's log never shows up in the next. Each test builds an
// SmsKomutlari over the component and compares the logged call strings with the expected order:
// four identification calls, then the send. The tests without a component, or with a bad library,
// check return values and prompter messages instead.
class TstSms : public QObject {
    Q_OBJECT

    std::unique_ptr<SmsBileseni> sms_;
    testsupport::ScriptedPrompter prompter_;

    // Casts the component to QObject so its "calls" and "fail" properties can be reached through
    // Qt's property system.
    QObject *component() { return dynamic_cast<QObject *>(sms_->nesne()); }
    QStringList calls() { return component()->property("calls").toStringList(); }
    // An empty fail list makes every operation succeed.
    void reset(const QStringList &fail = {}) {
        component()->setProperty("calls", QStringList());
        component()->setProperty("fail", fail);
        prompter_.clear();
    }
    static SmsKimlik kimlik() { return {QStringLiteral("Ayşe"), QStringLiteral("ANADOLU GIDA")}; }
    static SmsAlici alici(const QString &u1, const QString &u2, const QString &gsm) {
        // The first field is the area code; the expected calls show it joined to the number, "532"
        // + "5550003" giving "5325550003".
        return {QStringLiteral("532"), gsm, u1, u2};
    }
    static QStringList identification() {
        return {QStringLiteral("SetProgramName(ZARORURI)"), QStringLiteral("SetUserName(Ayşe)"),
                QStringLiteral("SetCompanyName(ANADOLU GIDA)"),
                QStringLiteral("SetProgramNumber(2009)")};
    }

private Q_SLOTS:
    void initTestCase() {
        // Loads from one explicit candidate path; the checks stop the run here, because every
        // later test dereferences the component.
        sms_ = SmsBileseni::yukle({QStringLiteral(SMS_PLUGIN_DIR "/zozuvidor")});
        QVERIFY(sms_);
        QVERIFY(sms_->nesne());
    }
    void init() { reset(); }

    void sendToOne() {
        SmsKomutlari cmd(sms_->nesne(), prompter_);
        QVERIFY(cmd.tekAliciyaGonder(
            kimlik(),
            alici(QStringLiteral("ÇELİK"), QStringLiteral("MUSTAFA"), QStringLiteral("5550003"))));
        // The identification calls must come before SendToOne, and a successful send shows no
        // message.
        QCOMPARE(calls(), identification() << QStringLiteral(
                              "SendToOne(5325550003,1,12,ÇELİK,MUSTAFA,Konu,Kendisi)"));
        QVERIFY(prompter_.messages.isEmpty());
    }

    // A failure while identifying is ignored and the send goes on.
    void identificationFailureIgnored() {
        // Two of the four identification calls fail, yet 4 identification entries plus SendToOne
        // give 5 logged calls, with no message shown.
        reset({QStringLiteral("SetUserName"), QStringLiteral("SetProgramNumber")});
        SmsKomutlari cmd(sms_->nesne(), prompter_);
        QVERIFY(cmd.tekAliciyaGonder(
            kimlik(), alici(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("1"))));
        QCOMPARE(calls().size(), 5);
        QVERIFY(calls().last().startsWith(QStringLiteral("SendToOne(")));
        QVERIFY(prompter_.messages.isEmpty());
    }

    void sendFailureReported() {
        // A failing send makes tekAliciyaGonder return false and shows exactly one error that
        // names the operation.
        reset({QStringLiteral("SendToOne")});
        SmsKomutlari cmd(sms_->nesne(), prompter_);
        QVERIFY(!cmd.tekAliciyaGonder(
            kimlik(), alici(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("1"))));
        QCOMPARE(prompter_.messages.size(), 1);
        QCOMPARE(prompter_.messages[0].kind, QStringLiteral("error"));
        QVERIFY(prompter_.messages[0].text.contains(QStringLiteral("SendToOne")));
    }

    void sendToList() {
        SmsKomutlari cmd(sms_->nesne(), prompter_);
        QVERIFY(cmd.listeyeGonder(
            kimlik(),
            {alici(QStringLiteral("ANADOLU GIDA"), QStringLiteral("A.Ş."),
                   QStringLiteral("5550001")),
             alici(QStringLiteral("ŞAHİN"), QStringLiteral("ZEYNEP"), QStringLiteral("5550004"))}));
        // Recipients are numbered from 1, and the display field joins the two title parts with
        // ";".
        QCOMPARE(
            calls(),
            identification()
                << QStringLiteral("BeginRecipientList")
                << QStringLiteral("SetRecipientCaption(UNVAN 1; UNVAN2)")
                << QStringLiteral(
                       "AddRecipient(1,ANADOLU GIDA,A.Ş.,kendisi,5325550001,ANADOLU GIDA;A.Ş.)")
                << QStringLiteral("AddRecipient(2,ŞAHİN,ZEYNEP,kendisi,5325550004,ŞAHİN;ZEYNEP)")
                << QStringLiteral("EndRecipientList") << QStringLiteral("SendToList"));
        // A failing recipient stops the list: nothing is sent.
        reset({QStringLiteral("AddRecipient")});
        // The failing AddRecipient makes listeyeGonder return false with one message, and
        // SendToList is never called.
        QVERIFY(!cmd.listeyeGonder(
            kimlik(), {alici(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("1"))}));
        QVERIFY(!calls().contains(QStringLiteral("SendToList")));
        QCOMPARE(prompter_.messages.size(), 1);
    }

    void reportsAlone() {
        SmsKomutlari cmd(sms_->nesne(), prompter_);
        // Reports are shown without the identification calls first.
        QVERIFY(cmd.raporlariGoster(nullptr));
        QCOMPARE(calls(), QStringList{QStringLiteral("ShowReports")});
    }

    void withoutComponent() {
        // With a null component each of the three commands returns false and shows the
        // not-installed message, so exactly three identical texts are expected.
        SmsKomutlari cmd(nullptr, prompter_);
        QVERIFY(!cmd.varMi());
        QVERIFY(!cmd.tekAliciyaGonder(
            kimlik(), alici(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("1"))));
        QVERIFY(!cmd.listeyeGonder(kimlik(), {}));
        QVERIFY(!cmd.raporlariGoster(nullptr));
        QCOMPARE(prompter_.texts(), QStringList(3, SmsKomutlari::bilesenYokMesaji()));
    }

    // A library that is there but is not the component: the commands say why it is missing.
    void loading_data() {
        QTest::addColumn<QString>("candidate");
        QTest::addColumn<bool>("reason");
        // The "reason" column tells whether the message must mention that loading failed: only the
        // damaged library does.
        QTest::newRow("missing file") << "/yok/zozuvidor" << false;
        QTest::newRow("a library that is not the component") << "libz.so.1" << false;
        QTest::newRow("a damaged library") << "bozuk" << true;
    }
    void loading() {
        QFETCH(QString, candidate);
        QFETCH(bool, reason);
        QTemporaryDir dir;
        // A text file with a library name is found but cannot be loaded, which is the damaged
        // case.
        if (candidate == u"bozuk") {
            QFile f(dir.filePath(QStringLiteral("zozuvidor.so")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a library");
            f.close();
            candidate = dir.filePath(QStringLiteral("zozuvidor.so"));
        }
        QVERIFY(!SmsBileseni::yukle({candidate}));
        // The check relies on the static message reflecting the yukle call just made.
        QCOMPARE(SmsKomutlari::bilesenYokMesaji().contains(QStringLiteral("Bileşen yüklenemedi")),
                 reason);
    }

    void environmentFirst() {
        // The variable's path must be the first candidate; it is unset at once so it does not
        // change candidate lists elsewhere in the process.
        qputenv("DECLDESK_SMS_COMPONENT", SMS_PLUGIN_DIR "/zozuvidor");
        QCOMPARE(SmsBileseni::adaylar().value(0), QStringLiteral(SMS_PLUGIN_DIR "/zozuvidor"));
        qunsetenv("DECLDESK_SMS_COMPONENT");
    }
};

QTEST_GUILESS_MAIN(TstSms)
#include "tst_sms.moc"
