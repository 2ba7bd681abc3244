// The organizer's rules without windows or database: the calendar's day arithmetic and dates as
// typed, the desk calculator, the alarm clock's timing, and the internet tax office's address
// check and login script, the about box's links.

#include <QJsonDocument>
#include <QRegularExpression>
#include <QtTest>

#include "organizer/AlarmSaati.h"
#include "organizer/HesapMakinesi.h"
#include "organizer/Iletisim.h"
#include "organizer/IvdGirisi.h"
#include "organizer/TakvimHesabi.h"

using organizer::AlarmNotu;
using organizer::AlarmSaati;
using organizer::HesapMakinesi;
namespace takvim = organizer::takvim;
namespace ivd = organizer::ivd;

// Each slot with a _data twin runs once per row added by QTest::newRow. The fetched columns must
// match the addColumn names and types exactly, or QFETCH fails at run time.
class TstOrganizer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row gives two dates and the expected a − b in days, so the result is negative when a is
    // the earlier date. The leap-day row counts 28.02.2012 → 29.02 → 01.03 as 2 days.
    void gunHesabi_data() {
        QTest::addColumn<QDate>("a");
        QTest::addColumn<QDate>("b");
        QTest::addColumn<qint64>("fark");
        QTest::newRow("10.03.2011 - 01.03.2011") << QDate(2011, 3, 10) << QDate(2011, 3, 1) << 9LL;
        QTest::newRow("earlier date first") << QDate(2011, 3, 1) << QDate(2011, 3, 10) << -9LL;
        QTest::newRow("over a leap day") << QDate(2012, 3, 1) << QDate(2012, 2, 28) << 2LL;
        QTest::newRow("same day") << QDate(2011, 3, 1) << QDate(2011, 3, 1) << 0LL;
    }
    // Checks both directions on every row: gunFarki(a, b) must give fark, and gunEkle(b, fark)
    // must lead back to a. For example, gunEkle(10.03.2011, −9) gives 01.03.2011.
    void gunHesabi() {
        QFETCH(QDate, a);
        QFETCH(QDate, b);
        QFETCH(qint64, fark);
        QCOMPARE(takvim::gunFarki(a, b), fark);
        QCOMPARE(takvim::gunEkle(b, fark), a);
    }

    // Adding 30 to 1 March lands on the 31st of the same month. The text form pads day and month
    // to two digits. Adding −1 crosses into February of a non-leap year and gives the 28th.
    void tarihEkle() {
        QCOMPARE(takvim::gunEkle(QDate(2011, 3, 1), 30), QDate(2011, 3, 31));
        QCOMPARE(takvim::tarihMetni(takvim::gunEkle(QDate(2011, 3, 1), 30)),
                 QStringLiteral("31.03.2011"));
        QCOMPARE(takvim::gunEkle(QDate(2011, 3, 1), -1), QDate(2011, 2, 28));
    }

    // Rows whose expected date is an invalid QDate are texts that tarihOku must refuse. A
    // two-digit year "11" is read as 2011. Dots, slashes and surrounding blanks are all accepted.
    // A day, month or 29 February that does not exist is refused.
    void tarihOku_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");  // invalid: refused
        QTest::newRow("dd.MM.yyyy") << "10.03.2011" << QDate(2011, 3, 10);
        QTest::newRow("d.M.yyyy") << "1.3.2011" << QDate(2011, 3, 1);
        QTest::newRow("slashes, blanks") << " 01/03/2011 " << QDate(2011, 3, 1);
        QTest::newRow("two-digit year") << "01.03.11" << QDate(2011, 3, 1);
        QTest::newRow("29 February of a leap year") << "29.02.2012" << QDate(2012, 2, 29);
        QTest::newRow("29 February otherwise") << "29.02.2011" << QDate();
        QTest::newRow("day 32") << "32.01.2011" << QDate();
        QTest::newRow("month 13") << "12.13.2011" << QDate();
        QTest::newRow("letters") << "1 Mart 2011" << QDate();
        QTest::newRow("empty mask") << "  .  .    " << QDate();
        QTest::newRow("nothing") << "" << QDate();
    }
    // tarihOku returns an optional. Its presence must match the validity of the expected date, and
    // the value is compared only when a date was read.
    void tarihOku() {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        const auto d = takvim::tarihOku(text);
        QCOMPARE(d.has_value(), date.isValid());
        if (d) QCOMPARE(*d, date);
    }

    // A dot is taken as a thousands separator, so "1.000" is 1000. A comma decimal is refused, and
    // so is an eleven-digit count, which would lead past the dates the calendar can hold.
    void gunSayisi_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("n");
        QTest::newRow("30") << "30" << true << 30LL;
        QTest::newRow("-7") << "-7" << true << -7LL;
        QTest::newRow("grouped") << "1.000" << true << 1000LL;
        QTest::newRow("decimal") << "1,5" << false << 0LL;
        QTest::newRow("letters") << "otuz" << false << 0LL;
        QTest::newRow("empty") << "" << false << 0LL;
        QTest::newRow("beyond the calendar") << "99999999999" << false << 0LL;
    }
    void gunSayisi() {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(qint64, n);
        const auto v = takvim::gunSayisiOku(text);
        QCOMPARE(v.has_value(), ok);
        if (ok) QCOMPARE(*v, n);
    }

    // Keys as typed; "C" clears, "±" negates, "√" square root, "P" and "R" add to the memory
    // and recall it.
    void hesapMakinesi_data() {
        // Operators apply left to right. In "2+3*4", pressing * first works out 2+3=5, then =
        // gives 5*4=20. The display uses a decimal comma and dot grouping. "5+2===" repeats +2: 7,
        // 9, 11. In "8+-3" the minus replaces the plus, so the result is 8−3=5. "200+10%" adds 10%
        // of 200 (220), and "200*10%" multiplies by 0.10 (20). In "12PC3+R=", C leaves the memory
        // alone, so R recalls 12 and 3+12=15. Of 19 typed digits only the first 15 are kept.
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("display");
        QTest::newRow("left to right") << "2+3*4="
                                       << "20";
        QTest::newRow("decimals without float noise") << "0,1+0,2="
                                                      << "0,3";
        QTest::newRow("grouping") << "1234567*1000="
                                  << "1.234.567.000";
        QTest::newRow("typed comma shows") << "12,"
                                           << "12,";
        QTest::newRow("= repeats the last operation") << "5+2==="
                                                      << "11";
        QTest::newRow("operation changed before a number") << "8+-3="
                                                           << "5";
        QTest::newRow("a + b%") << "200+10%="
                                << "220";
        QTest::newRow("a x b%") << "200*10%="
                                << "20";
        QTest::newRow("division by zero") << "5/0="
                                          << "Sıfıra bölünemez";
        QTest::newRow("after an error a digit starts again") << "5/0=7"
                                                             << "7";
        QTest::newRow("negate") << "5±*3="
                                << "-15";
        QTest::newRow("square root") << "144√"
                                     << "12";
        QTest::newRow("memory") << "12PC3+R="
                                << "15";
        QTest::newRow("new number after result") << "2+2=7+1="
                                                 << "8";
        QTest::newRow("fifteen digits at most") << "1234567890123456789"
                                                << "123.456.789.012.345";
    }
    // A fresh calculator is used per row. Letters and signs with their own method are routed to
    // it, and every other key goes to tus, which must accept it. QVERIFY2 names the key that was
    // refused.
    void hesapMakinesi() {
        QFETCH(QString, keys);
        QFETCH(QString, display);
        HesapMakinesi c;
        for (QChar k : keys) {
            if (k == u'C')
                c.temizle();
            else if (k == u'±')
                c.isaretDegistir();
            else if (k == u'√')
                c.karekok();
            else if (k == u'P')
                c.bellegeEkle();
            else if (k == u'R')
                c.bellekOku();
            else
                QVERIFY2(c.tus(k), qPrintable(QString(k)));
        }
        // ekran is compared as text, so grouping dots, the decimal comma and the error message all
        // count.
        QCOMPARE(c.ekran(), display);
    }

    // The clock, driven by an injected time. Notes at 10:00:00 today; the clock is switched on
    // at 09:59:58.
    void alarmSaati_data() {
        // Each note is "id time alarm". A "-" time makes QTime::fromString return an invalid time,
        // which gives a note without a time. Only "Var" turns the alarm on.
        QTest::addColumn<QStringList>("notes");  // "id saat alarm"
        QTest::addColumn<QStringList>("ticks");  // times of the checks, in order
        QTest::addColumn<QStringList>("rings");  // per tick: the ids reminded, "" for none
        // The rings list has one entry per tick. Here the note reminds at exactly 10:00:00 and at
        // no other tick.
        QTest::newRow("exact second")
            << QStringList{"1 10:00:00 Var"} << QStringList{"09:59:59", "10:00:00", "10:00:01"}
            << QStringList{"", "1", ""};
        // No check happens at 10:00:00 itself. The note is already due by 10:00:07 and reminds
        // then, but not again one second later.
        QTest::newRow("missed second reminds once")
            << QStringList{"1 10:00:00 Var"} << QStringList{"09:59:59", "10:00:07", "10:00:08"}
            << QStringList{"", "1", ""};
        // A first check an hour late still reminds of the note due in between, once.
        QTest::newRow("machine asleep for an hour")
            << QStringList{"1 10:00:00 Var"} << QStringList{"11:00:00", "11:00:01"}
            << QStringList{"1", ""};
        QTest::newRow("Yok never reminds")
            << QStringList{"1 10:00:00 Yok"} << QStringList{"10:00:00", "10:00:05"}
            << QStringList{"", ""};
        QTest::newRow("two notes at one time both remind")
            << QStringList{"1 10:00:00 Var", "2 10:00:00 Var"}
            << QStringList{"10:00:00", "10:00:01"} << QStringList{"1,2", ""};
        QTest::newRow("second of two at one time without alarm")
            << QStringList{"1 10:00:00 Yok", "2 10:00:00 Var"} << QStringList{"10:00:00"}
            << QStringList{"2"};
        // After reminding at 10:00:02, the clock goes back to 09:59:00 and then passes 10:00
        // again. The note is not repeated.
        QTest::newRow("clock set back does not remind twice")
            << QStringList{"1 10:00:00 Var"} << QStringList{"10:00:02", "09:59:00", "10:00:03"}
            << QStringList{"1", "", ""};
        QTest::newRow("note without time")
            << QStringList{"1 - Var"} << QStringList{"10:00:00", "23:59:59"} << QStringList{"", ""};
        // A note due at 09:00, before the 09:59:58 start, is never reminded.
        QTest::newRow("due before the clock was on")
            << QStringList{"1 09:00:00 Var"} << QStringList{"10:00:00"} << QStringList{""};
    }
    // The clock reads time only through the lambda. It captures now by reference, so each
    // assignment to now moves the clock before the next kontrolEt.
    void alarmSaati() {
        QFETCH(QStringList, notes);
        QFETCH(QStringList, ticks);
        QFETCH(QStringList, rings);
        const QDate today(2011, 3, 10);
        QDateTime now(today, QTime(9, 59, 58));
        AlarmSaati clock([&now] { return now; });
        QVector<AlarmNotu> list;
        for (const QString &n : notes) {
            const QStringList p = n.split(u' ');
            list << AlarmNotu{p[0].toLongLong(), today,
                              QTime::fromString(p[1], QStringLiteral("HH:mm:ss")), p[2] == u"Var"};
        }
        clock.setNotlar(list);
        // calismali is expected true for every row, including rows whose only note has no alarm or
        // no time. Only the empty list at the end turns it false.
        QVERIFY(clock.calismali());
        for (int i = 0; i < ticks.size(); ++i) {
            now = QDateTime(today, QTime::fromString(ticks[i], QStringLiteral("HH:mm:ss")));
            QStringList ids;
            // kontrolEt returns the notes that are due at this tick. Their ids are joined with
            // commas in the order returned, e.g. "1,2".
            for (const AlarmNotu &n : clock.kontrolEt())
                ids << QString::number(n.id);
            QCOMPARE(ids.join(u','), rings[i]);
        }
        // A refresh of today's list keeps what has reminded: nothing comes twice in one run.
        clock.setNotlar(list);
        // Five seconds after the last tick of the row.
        now = now.addSecs(5);
        QVERIFY(clock.kontrolEt().isEmpty());
        clock.setNotlar({});
        QVERIFY(!clock.calismali());
    }

    void girisSayfasi_data() {
        QTest::addColumn<QString>("configured");
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("login");
        const QString g = QStringLiteral("https://ivd.example.gov.tr/giris/index.jsp");
        QTest::newRow("the page") << g << g << true;
        QTest::newRow("with a query") << g << g + "?lang=tr" << true;
        QTest::newRow("host in capitals")
            << g << "https://IVD.example.gov.tr/giris/index.jsp" << true;
        QTest::newRow("another path") << g << "https://ivd.example.gov.tr/baska.jsp" << false;
        QTest::newRow("another host")
            << g << "https://ivd.example.gov.tr.evil.example/giris/index.jsp" << false;
        QTest::newRow("plain http") << g << "http://ivd.example.gov.tr/giris/index.jsp" << false;
        QTest::newRow("another port")
            << g << "https://ivd.example.gov.tr:8443/giris/index.jsp" << false;
        QTest::newRow("user info") << g << "https://x@ivd.example.gov.tr/giris/index.jsp" << false;
        QTest::newRow("http configured for a remote host")
            << "http://ivd.example.gov.tr/giris/index.jsp"
            << "http://ivd.example.gov.tr/giris/index.jsp" << false;
        QTest::newRow("http on this machine") << "http://127.0.0.1:8080/giris.htm"
                                              << "http://127.0.0.1:8080/giris.htm" << true;
        QTest::newRow("this machine, another port") << "http://127.0.0.1:8080/giris.htm"
                                                    << "http://127.0.0.1:8081/giris.htm" << false;
        QTest::newRow("nothing configured") << "" << g << false;
    }
    void girisSayfasi() {
        QFETCH(QString, configured);
        QFETCH(QString, page);
        QFETCH(bool, login);
        // An empty configured string gives an empty QUrl, which the last row expects never to
        // match.
        QCOMPARE(ivd::girisSayfasiMi(QUrl(page), QUrl(configured)), login);
    }

    // Every value reaches the page as a string literal: quotes, backslashes and a closing
    // script tag cannot change the script.
    void girisBetigi() {
        // The three values hold a double quote, a single quote with a semicolon and comment marks,
        // and a backslash before a closing script tag.
        const ivd::Kimlik k{QStringLiteral("a\"b"), QStringLiteral("x');alert(1);//"),
                            QStringLiteral("\\</script>")};
        const QString js = ivd::girisBetigi(k, QUrl(QStringLiteral("https://h.example/g.jsp")));
        // The script must end in a call "})(" followed by two JSON objects and one closing
        // character. For example, "...})({\"u\":1},{\"h\":2})" gives args "{\"u\":1},{\"h\":2}".
        // The first object runs up to the first "},{" plus one character. It parses as JSON only
        // if every value was written as a proper string literal.
        const qsizetype open = js.lastIndexOf(QStringLiteral("})("));
        QVERIFY(open > 0);
        const QString args = js.mid(open + 3, js.size() - open - 4);
        const QJsonDocument values =
            QJsonDocument::fromJson(args.left(args.indexOf(QStringLiteral("},{")) + 1).toUtf8());
        QVERIFY(values.isObject());
        // The mapping is fixed: username holds kullanici, password2 holds parola, and password1
        // holds sifre.
        QCOMPARE(values[QStringLiteral("username")].toString(), k.kullanici);
        QCOMPARE(values[QStringLiteral("password2")].toString(), k.parola);
        QCOMPARE(values[QStringLiteral("password1")].toString(), k.sifre);
        QCOMPARE(values[QStringLiteral("eyekscommand")].toString(), QStringLiteral("ajaxlogin"));
        QCOMPARE(values[QStringLiteral("redirectionpath")].toString(), QStringLiteral("context1"));
        // The second object carries the target URL's host under "h" and its path under "y".
        QVERIFY(js.contains(QStringLiteral("\"h\":\"h.example\"")));
        QVERIFY(js.contains(QStringLiteral("\"y\":\"/g.jsp\"")));
    }

    // The about box opens web pages only: a settings value naming a file, a script or another
    // scheme opens nothing.
    void webSayfasi_data() {
        QTest::addColumn<QString>("ayar");
        QTest::addColumn<QString>("adres");
        QTest::newRow("bare host") << "www.ornek.example"
                                   << "http://www.ornek.example";
        QTest::newRow("https page") << "https://ornek.example/bordro"
                                    << "https://ornek.example/bordro";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("file") << "file:///etc/passwd"
                              << "";
        QTest::newRow("local path") << "/usr/bin/xterm"
                                    << "";
        QTest::newRow("script") << "javascript:alert(1)"
                                << "";
        QTest::newRow("other scheme") << "smb://sunucu/paylasim"
                                      << "";
    }
    void webSayfasi() {
        QFETCH(QString, ayar);
        QFETCH(QString, adres);
        QCOMPARE(organizer::Iletisim::webSayfasi(ayar).toString(), adres);
    }
};

QTEST_GUILESS_MAIN(TstOrganizer)
#include "tst_organizer.moc"
