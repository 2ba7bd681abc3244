#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace shell {

// The maker's announcement: fetched in the background from the announcement host whenever the
// main window becomes active. When it names a newer version than the program's, the main window
// shows a desktop alert. Nothing here ever reports an error or waits: a missing network, host
// or document simply means no alert.
class DuyuruKontrolu : public QObject {
    Q_OBJECT
public:
    struct Duyuru {
        QString surumNo, baslik, mesaj, tarih;
        // The alert's header: BASLIK + " (" + TARIH + ") ".
        QString alertBasligi() const {
            return baslik + QStringLiteral(" (") + tarih + QStringLiteral(") ");
        }
    };

    explicit DuyuruKontrolu(const QString &programVersion, QObject *parent = nullptr);

    // The host (optionally with scheme and port); empty turns the check off.
    void setHost(const QString &host) { host_ = host; }
    const QString &host() const { return host_; }
    void setTimeout(int ms) { timeoutMs_ = ms; }
    // The document's address on the host.
    QUrl adres() const;
    static QString yol() { return QStringLiteral("/zelkowin/zezizi/Beyanname.Xml"); }

    // Starts a check unless one is running or no host is set.
    void kontrolEt();
    bool calisiyor() const { return reply_ != nullptr; }

    // The first child element of the document element with its four texts trimmed; nothing when
    // the document or any element is missing.
    static std::optional<Duyuru> coz(const QByteArray &document);
    // Whether the announcement is about a newer version: the two version texts compared as
    // plain byte strings, so "10.0" sorts below "2.17".
    static bool yeniSurum(const QString &programVersion, const QString &surumNo);

Q_SIGNALS:
    // A newer version is announced.
    void duyuruVar(const QString &header, const QString &message);
    // A check ended (with or without an announcement).
    void bitti();

private:
    void tamamlandi();

    QString version_;
    QString host_;
    int timeoutMs_ = 5000;
    QNetworkAccessManager *network_ = nullptr;
    QPointer<QNetworkReply> reply_;
};

}  // namespace shell
