// The announcement check: version comparison, reading the document, the background request to
// a local HTTP server and the desktop alert it leads to.

#include <QLabel>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include "ShellFixture.h"
#include "data/TDMBS.h"
#include "shell/DuyuruKontrolu.h"
#include "shell/MasaustuUyarisi.h"
#include "shell/TFrmMain.h"

using shell::DuyuruKontrolu;

namespace {

// Builds a one-announcement document; the padded SURUMNO lets the reading test check that the
// version is trimmed.
QByteArray document(const QString &surum, const QString &baslik = QStringLiteral("Yeni Sürüm"),
                    const QString &mesaj = QStringLiteral("Deklaro 2.18 yayınlandı."),
                    const QString &tarih = QStringLiteral("01.03.2024")) {
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DUYURULAR>\n  <DUYURU>\n"
               "    <SURUMNO> %1 </SURUMNO>\n    <BASLIK>%2</BASLIK>\n"
               "    <MESAJ>%3</MESAJ>\n    <TARIH>%4</TARIH>\n  </DUYURU>\n</DUYURULAR>\n")
        .arg(surum, baslik, mesaj, tarih)
        .toUtf8();
}

// A one-document HTTP server on the loopback interface.
class DuyuruSunucusu : public QTcpServer {
public:
    // Served only for the announcement path; any other path gets a 404 with the body "yok".
    QByteArray body;
    // The request line of each request, up to its first CRLF, in arrival order.
    QList<QByteArray> requests;
    explicit DuyuruSunucusu(QByteArray b) : body(std::move(b)) {
        connect(this, &QTcpServer::newConnection, this, [this] {
            // Takes every pending connection, so simultaneous requests each get an answer.
            while (QTcpSocket *s = nextPendingConnection()) {
                // The socket is the context object, so this handler is dropped when the socket is
                // destroyed.
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    const QByteArray req = s->readAll();
                    requests << req.left(req.indexOf("\r\n"));
                    // The trailing space requires the exact path, so a longer path with the same
                    // start is answered with 404.
                    const bool found = req.startsWith("GET /zelkowin/zezizi/Beyanname.Xml ");
                    const QByteArray payload = found ? body : QByteArray("yok");
                    s->write(
                        (found ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n") +
                        QByteArray(
                            "Content-Type: text/xml\r\nConnection: close\r\nContent-Length: ") +
                        QByteArray::number(payload.size()) + "\r\n\r\n" + payload);
                    // With Connection: close and the disconnect, the client sees the end of the
                    // reply right after the body.
                    s->disconnectFromHost();
                });
            }
        });
        // listen with no port picks a free one, read back by host().
        listen(QHostAddress::LocalHost);
    }
    // Host and port without a scheme; DuyuruKontrolu also accepts a scheme and trailing slash.
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(serverPort()); }
};

}  // namespace

class TstDuyuru : public QObject {
    Q_OBJECT

    std::unique_ptr<shelltest::Ortam> ortam_;
    testsupport::ScriptedPrompter prompter_;
    std::unique_ptr<shell::TDMBS> dm_;

private Q_SLOTS:
    void initTestCase() {
        ortam_ = std::make_unique<shelltest::Ortam>();
        ortam_->veritabani();
        dm_ = std::make_unique<shell::TDMBS>();
        QCOMPARE(dm_->olustur(prompter_, {}), shell::TDMBS::Sonuc::Hazir);
    }
    void init() {
        // Both the recorded messages and the planned answers are cleared, so nothing carries over
        // between tests.
        prompter_.clear();
        prompter_.answers.clear();
        prompter_.plan(shell::Prompter::Answer::Yes);  // for the exit question of each window
    }
    void cleanupTestCase() { dm_.reset(); }

    void comparison_data() {
        QTest::addColumn<QString>("surum");
        QTest::addColumn<bool>("newer");
        QTest::newRow("same version") << "2.17" << false;
        QTest::newRow("older") << "2.16" << false;
        QTest::newRow("newer") << "2.18" << true;
        QTest::newRow("10.0 sorts lower by characters") << "10.0" << false;
        QTest::newRow("2.2 sorts higher by characters") << "2.2" << true;
        QTest::newRow("longer with the same start") << "2.170" << true;
        QTest::newRow("empty") << "" << false;
    }
    // The rows show the versions compared as text against the current version 2.17: "10.0" loses
    // at its first character ('1' < '2'), "2.2" wins at the third ('2' > '1'), "2.170" wins by
    // being longer with the same start, and an empty string is never newer.
    void comparison() {
        QFETCH(QString, surum);
        QFETCH(bool, newer);
        QCOMPARE(DuyuruKontrolu::yeniSurum(shell::TFrmMain::versiyon(), surum), newer);
    }

    void reading_data() {
        QTest::addColumn<QByteArray>("doc");
        QTest::addColumn<bool>("read");
        QTest::newRow("complete") << document(QStringLiteral("2.18")) << true;
        QTest::newRow("no MESAJ") << QByteArray(
                                         "<A><B><SURUMNO>2.18</SURUMNO><BASLIK>x</BASLIK>"
                                         "<TARIH>t</TARIH></B></A>")
                                  << false;
        QTest::newRow("no child") << QByteArray("<A/>") << false;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("not XML") << QByteArray("<html><body>Sayfa bulunamadı") << false;
    }
    void reading() {
        QFETCH(QByteArray, doc);
        QFETCH(bool, read);
        // coz returns an empty optional for a missing field, an empty body or a non-XML page,
        // rather than throwing.
        const auto d = DuyuruKontrolu::coz(doc);
        QCOMPARE(d.has_value(), read);
        if (!read) return;
        QCOMPARE(d->surumNo, QStringLiteral("2.18"));  // trimmed
        // The alert title is BASLIK, then TARIH in brackets, with a trailing space.
        QCOMPARE(d->alertBasligi(), QStringLiteral("Yeni Sürüm (01.03.2024) "));
        QCOMPARE(d->mesaj, QStringLiteral("Deklaro 2.18 yayınlandı."));
    }

    // Only the first announcement of the document counts.
    void firstChildOnly() {
        const QByteArray doc =
            "<A><B><SURUMNO>2.10</SURUMNO><BASLIK>a</BASLIK><MESAJ>m</MESAJ><TARIH>t</TARIH></B>"
            "<B><SURUMNO>9.9</SURUMNO><BASLIK>b</BASLIK><MESAJ>n</MESAJ><TARIH>u</TARIH></B></A>";
        // The second announcement's 9.9 is ignored.
        QCOMPARE(DuyuruKontrolu::coz(doc)->surumNo, QStringLiteral("2.10"));
    }

    void alert_data() {
        QTest::addColumn<QString>("surum");
        QTest::addColumn<bool>("shown");
        QTest::newRow("2.18 shows the alert") << "2.18" << true;
        QTest::newRow("2.17 shows nothing") << "2.17" << false;
        QTest::newRow("10.0 shows nothing") << "10.0" << false;
    }
    // The main window's activation asks the server in the background; a newer version brings
    // the desktop alert, whose message leads to the product-update page.
    void alert() {
        QFETCH(QString, surum);
        QFETCH(bool, shown);
        DuyuruSunucusu server(document(surum));
        QVERIFY(server.isListening());
        // Points the DUYURUSUNUCU setting at the local server before the window reads it.
        ortam_->genel(QStringLiteral("DUYURUSUNUCU"), server.host());
        shell::TFrmMain w(*dm_, prompter_);
        w.setIlkGosterimOtomatik(false);
        QSignalSpy done(w.duyuruKontrolu(), &DuyuruKontrolu::bitti);
        QEvent activate(QEvent::WindowActivate);
        // sendEvent delivers the activation at once, so the check is already running before any
        // reply arrives.
        QApplication::sendEvent(&w, &activate);
        QVERIFY(w.duyuruKontrolu()->calisiyor());
        // The wait runs the event loop for up to 10 s until bitti.
        QVERIFY(done.wait(10000));
        // Exactly one request, for the fixed announcement path.
        QCOMPARE(server.requests, QList<QByteArray>{"GET /zelkowin/zezizi/Beyanname.Xml HTTP/1.1"});
        QCOMPARE(bool(w.sonUyari()), shown);
        // The alert is a desktop window, not a prompter message, so nothing is recorded.
        QVERIFY(prompter_.messages.isEmpty());
        if (!shown) return;
        shell::MasaustuUyarisi *a = w.sonUyari();
        QVERIFY(a->isVisible());
        QCOMPARE(a->height(), 130);
        QCOMPARE(a->baslik(), QStringLiteral("Yeni Sürüm (01.03.2024) "));
        QCOMPARE(a->mesaj(), QStringLiteral("Deklaro 2.18 yayınlandı."));
        shelltest::resimCek(a, QStringLiteral("masaustu-uyarisi"));
        auto *message = a->findChild<QLabel *>(QStringLiteral("mesaj"));
        // The click goes to the label named "mesaj".
        QTest::mouseClick(message, Qt::LeftButton);
        // No update address is set: the click says so instead of doing nothing.
        QCOMPARE(prompter_.messages.size(), 1);
        QVERIFY(prompter_.messages[0].text.startsWith(
            QStringLiteral("Ürün güncelleme sayfasının adresi")));
        ortam_->genel(QStringLiteral("DUYURUSUNUCU"), QString());
    }

    // Without a server, without a host, or with a page that is not the document: no alert and
    // no message.
    void quietFailures() {
        // With no host set, kontrolEt starts no request, so there is no bitti to wait for.
        DuyuruKontrolu none(QStringLiteral("2.17"));
        none.kontrolEt();
        QVERIFY(!none.calisiyor());  // no host, no request

        // The probe releases the port when it leaves this block, so connecting to it is refused.
        quint16 freePort;
        {
            QTcpServer probe;
            probe.listen(QHostAddress::LocalHost);
            freePort = probe.serverPort();
        }
        DuyuruKontrolu down(QStringLiteral("2.17"));
        down.setHost(QStringLiteral("127.0.0.1:%1").arg(freePort));
        QSignalSpy announced(&down, &DuyuruKontrolu::duyuruVar);
        QSignalSpy done(&down, &DuyuruKontrolu::bitti);
        down.kontrolEt();
        // bitti is still emitted when the connection fails; only duyuruVar is left out.
        QVERIFY(done.wait(10000));
        QCOMPARE(announced.size(), 0);

        DuyuruSunucusu server(QByteArray("<html>bakım çalışması</html>"));
        DuyuruKontrolu page(QStringLiteral("2.17"));
        // A scheme and a trailing slash in the host still give a single path, as adres() shows.
        page.setHost(QStringLiteral("http://") + server.host() + QStringLiteral("/"));
        QCOMPARE(page.adres().toString(),
                 QStringLiteral("http://%1/zelkowin/zezizi/Beyanname.Xml").arg(server.host()));
        QSignalSpy announced2(&page, &DuyuruKontrolu::duyuruVar);
        QSignalSpy done2(&page, &DuyuruKontrolu::bitti);
        page.kontrolEt();
        QVERIFY(done2.wait(10000));
        // The HTML page does not read as an announcement, so no duyuruVar follows.
        QCOMPARE(announced2.size(), 0);
    }
};

QTEST_MAIN(TstDuyuru)
#include "tst_duyuru.moc"
