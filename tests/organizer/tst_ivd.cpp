// The internet tax office window in the embedded browser, against a small web server of the
// test's own on 127.0.0.1: the start page's "B3" opens the login page in the window, the login
// form gets the accountant's values and its checkForm() sends them; a page at another address
// gets nothing; "Güvenli Çıkış" runs the page's logout and closes the window, also on a page
// without one; a start page or a login page that cannot be reached is told.

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>
#include <QtTest>

#include "organizer/ui/IInternetVergiDairesi.h"
#include "organizer/ui/IvdEklentisi.h"

using organizer::ui::IInternetVergiDairesi;
namespace ivd = organizer::ivd;

namespace {

// Serves fixed pages and records every request ("GET /path" or "POST /path body").
class WebSunucusu : public QObject {
public:
    QStringList istekler;
    QHash<QString, QByteArray> sayfalar;

    WebSunucusu() {
        server_.listen(QHostAddress::LocalHost);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = server_.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, this, [this, s] { oku(s); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QString adres(const QString &path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
    }

private:
    void oku(QTcpSocket *s) {
        QByteArray &buf = buffers_[s];
        buf += s->readAll();
        const qsizetype end = buf.indexOf("\r\n\r\n");
        if (end < 0) return;
        const QList<QByteArray> lines = buf.left(end).split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        qsizetype length = 0;
        for (const QByteArray &l : lines)
            if (l.toLower().startsWith("content-length:"))
                length = l.mid(15).trimmed().toLongLong();
        if (buf.size() < end + 4 + length) return;
        const QByteArray body = buf.mid(end + 4, length);
        buffers_.remove(s);
        const QString method = QString::fromLatin1(first.value(0));
        const QString target = QString::fromLatin1(first.value(1));
        istekler << (method == u"POST" ? method + u' ' + target + u' ' + QString::fromLatin1(body)
                                       : method + u' ' + target);
        const QString path = target.section(u'?', 0, 0);
        QByteArray reply;
        if (sayfalar.contains(path)) {
            const QByteArray page = sayfalar.value(path);
            reply =
                "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                QByteArray::number(page.size()) + "\r\nConnection: close\r\n\r\n" + page;
        } else {
            reply = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        }
        s->write(reply);
        s->disconnectFromHost();
    }
    QTcpServer server_;
    QHash<QTcpSocket *, QByteArray> buffers_;
};

QByteArray baslangic(const char *hedef) {
    return QByteArray("<html><body><h1>Zelko</h1><a id=\"B3\" href=\"") + hedef +
           "\" target=\"_blank\">İnternet Vergi Dairesi</a></body></html>";
}

const char kCikisBetigi[] =
    "<script>function ajaxLogout(k){var x=new XMLHttpRequest();x.open('GET','/cikis?'+k,false);"
    "x.send();}</script>";

QByteArray girisSayfasi(bool cikis) {
    QByteArray page =
        "<html><head><title>Giriş</title><script>"
        "function checkForm(){document.getElementById('f').submit();}</script>";
    if (cikis) page += kCikisBetigi;
    page +=
        "</script></head><body><form id=\"f\" method=\"post\" action=\"/login\">"
        "<input id=\"username\" name=\"username\"><input id=\"password2\" name=\"password2\" "
        "type=\"password\"><input id=\"password1\" name=\"password1\" type=\"password\">"
        "<input id=\"eyekscommand\" name=\"eyekscommand\" type=\"hidden\">"
        "<input id=\"redirectionpath\" name=\"redirectionpath\" type=\"hidden\"></form>"
        "</body></html>";
    return page;
}

}  // namespace

class TstIvd : public QObject {
    Q_OBJECT

    IInternetVergiDairesi *ivd_ = nullptr;
    WebSunucusu web_;
    QStringList hatalar_;
    QString neden_;
    std::optional<ivd::Kimlik> kimlik_;

    IInternetVergiDairesi::Istek istek(const QString &baslangicYolu, const QString &girisYolu) {
        IInternetVergiDairesi::Istek i;
        if (!baslangicYolu.isEmpty()) i.adresler.baslangic = QUrl(web_.adres(baslangicYolu));
        i.adresler.giris = QUrl(web_.adres(girisYolu));
        i.kimlik = [this](QString *neden) {
            if (!kimlik_) *neden = neden_;
            return kimlik_;
        };
        i.hata = [this](const QString &text) { hatalar_ << text; };
        return i;
    }
    QStringList posts() const {
        QStringList out;
        for (const QString &r : web_.istekler)
            if (r.startsWith(QStringLiteral("POST"))) out << r;
        return out;
    }
    // Waits for the window and its automatic login to be over; false when it never was.
    bool girisBitti(QWidget **window, bool *sent) {
        QSignalSpy *spy = nullptr;
        for (int i = 0; i < 600 && !ivd_->pencere(); ++i)
            QTest::qWait(50);
        *window = ivd_->pencere();
        if (!*window) return false;
        spy = new QSignalSpy(*window, SIGNAL(girisDenendi(bool)));
        const bool ok = spy->wait(30000);
        if (ok) *sent = spy->at(0).at(0).toBool();
        delete spy;
        return ok;
    }
    void guvenliCikis(QWidget *window) {
        QPointer<QWidget> w(window);
        auto *exit = window->findChild<QPushButton *>(QStringLiteral("GuvenliCikis"));
        QVERIFY(exit);
        QTest::mouseClick(exit, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(w.isNull(), 15000);
        QVERIFY(!ivd_->pencere());
    }

private Q_SLOTS:
    void initTestCase() {
        QString why;
        ivd_ = organizer::ui::ivdEklentisi(&why);
        QVERIFY2(ivd_, qPrintable(why));
        web_.sayfalar.insert(QStringLiteral("/zezizi/index.htm"), baslangic("/giris.htm"));
        web_.sayfalar.insert(QStringLiteral("/zezizi/baska.htm"), baslangic("/baska.htm"));
        web_.sayfalar.insert(QStringLiteral("/zezizi/cikissiz.htm"), baslangic("/cikissiz.htm"));
        web_.sayfalar.insert(QStringLiteral("/giris.htm"), girisSayfasi(true));
        web_.sayfalar.insert(QStringLiteral("/baska.htm"), girisSayfasi(true));
        web_.sayfalar.insert(QStringLiteral("/cikissiz.htm"), girisSayfasi(false));
        web_.sayfalar.insert(
            QStringLiteral("/login"),
            QByteArray("<html><head>") + kCikisBetigi + "</head><body>Hoş geldiniz</body></html>");
        web_.sayfalar.insert(QStringLiteral("/cikis"), "");
    }
    void init() {
        web_.istekler.clear();
        hatalar_.clear();
        kimlik_ = ivd::Kimlik{QStringLiteral("12345678"), QStringLiteral("pa'r\"o&1"),
                              QStringLiteral("şifre6")};
        neden_.clear();
    }
    void cleanupTestCase() {
        if (ivd_) ivd_->kapat();
    }

    // The start page's "B3" opens the login page in the window; the form gets the accountant's
    // values and checkForm() sends them. "Güvenli Çıkış" runs the page's logout and closes.
    void otomatikGiris() {
        ivd_->ac(istek(QStringLiteral("/zezizi/index.htm"), QStringLiteral("/giris.htm")));
        QWidget *w = nullptr;
        bool sent = false;
        QVERIFY(girisBitti(&w, &sent));
        QVERIFY(sent);
        QCOMPARE(w->windowTitle(), QStringLiteral("İnternet Vergi Dairesi Web Sayfası"));
        QVERIFY(!(w->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(w->width() <= 1366 && w->height() <= 728);
        QTRY_COMPARE_WITH_TIMEOUT(posts().size(), 1, 20000);
        if (const QString dir = qEnvironmentVariable("DECLDESK_SCREENSHOTS"); !dir.isEmpty()) {
            QTest::qWait(500);
            w->grab().save(dir + QStringLiteral("/internet-vergi-dairesi.png"));
        }
        const QString body = posts().at(0).section(u' ', 2);
        QVERIFY(posts().at(0).startsWith(QStringLiteral("POST /login ")));
        QUrlQuery q(body);
        const auto v = [&](const char *key) {
            return q.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded)
                .replace(u'+', u' ');
        };
        QCOMPARE(v("username"), kimlik_->kullanici);
        QCOMPARE(v("password2"), kimlik_->parola);
        QCOMPARE(v("password1"), kimlik_->sifre);
        QCOMPARE(v("eyekscommand"), QStringLiteral("ajaxlogin"));
        QCOMPARE(v("redirectionpath"), QStringLiteral("context1"));
        QVERIFY(hatalar_.isEmpty());

        // Closing any other way is refused.
        QPointer<QWidget> kept(w);
        w->close();
        QVERIFY(kept && kept->isVisible());
        guvenliCikis(w);
        QVERIFY(web_.istekler.contains(QStringLiteral("GET /cikis?eyeks")));
    }

    // A page at another address than the configured login page gets nothing.
    void baskaSayfa() {
        ivd_->ac(istek(QStringLiteral("/zezizi/baska.htm"), QStringLiteral("/giris.htm")));
        QWidget *w = nullptr;
        bool sent = true;
        QVERIFY(girisBitti(&w, &sent));
        QVERIFY(!sent);
        QTest::qWait(500);
        QVERIFY(posts().isEmpty());
        auto *status = w->findChild<QLabel *>(QStringLiteral("Durum"));
        QVERIFY(status->text().contains(QStringLiteral("giriş sayfası değil")));
        guvenliCikis(w);
    }

    // No first accountant on the active taxpayer: the login page stays for a manual login and
    // the window says why.
    void musavirYok() {
        kimlik_.reset();
        neden_ = QStringLiteral("aktif mükellefin 1. müşaviri tanımlı değil.");
        ivd_->ac(istek(QStringLiteral("/zezizi/index.htm"), QStringLiteral("/giris.htm")));
        QWidget *w = nullptr;
        bool sent = true;
        QVERIFY(girisBitti(&w, &sent));
        QVERIFY(!sent);
        QVERIFY(posts().isEmpty());
        QVERIFY(w->findChild<QLabel *>(QStringLiteral("Durum"))->text().contains(neden_));
        guvenliCikis(w);
    }

    // "Güvenli Çıkış" closes the window also when the page has no logout script; without a
    // start page the window opens the login page itself.
    void cikissizSayfa() {
        kimlik_.reset();
        ivd_->ac(istek({}, QStringLiteral("/cikissiz.htm")));
        QWidget *w = nullptr;
        bool sent = true;
        QVERIFY(girisBitti(&w, &sent));
        QVERIFY(!sent);
        QCOMPARE(web_.istekler, QStringList{QStringLiteral("GET /cikissiz.htm")});
        guvenliCikis(w);
        QCOMPARE(web_.istekler, QStringList{QStringLiteral("GET /cikissiz.htm")});
    }

    // A login page that cannot be reached: the window shows the browser's own error, says which
    // page failed, tries no login and still closes with "Güvenli Çıkış".
    void girisSayfasiYok() {
        auto i = istek({}, QStringLiteral("/giris.htm"));
        i.adresler.giris = QUrl(QStringLiteral("http://127.0.0.1:1/giris.htm"));
        ivd_->ac(i);
        QWidget *w = nullptr;
        bool sent = true;
        QVERIFY(girisBitti(&w, &sent));
        QVERIFY(!sent);
        QVERIFY(w->findChild<QLabel *>(QStringLiteral("Durum"))
                    ->text()
                    .contains(QStringLiteral("Sayfa yüklenemedi")));
        QVERIFY(hatalar_.isEmpty());
        guvenliCikis(w);
    }

    // A start page that cannot be reached: the user is told, no window opens.
    void baslangicYok() {
        auto i = istek(QStringLiteral("/zezizi/index.htm"), QStringLiteral("/giris.htm"));
        i.adresler.baslangic = QUrl(QStringLiteral("http://127.0.0.1:1/zezizi/index.htm"));
        ivd_->ac(i);
        QTRY_COMPARE_WITH_TIMEOUT(hatalar_.size(), 1, 30000);
        QVERIFY(hatalar_[0].contains(QStringLiteral("açılamadı")));
        QVERIFY(!ivd_->pencere());
    }
};

int main(int argc, char *argv[]) {
    // The browser engine wants contexts shared before the application exists; it runs offscreen.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TstIvd t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_ivd.moc"
