/*
 * Fetches an XML announcement over HTTP in the background and turns it into an alert signal.
 * kontrolEt builds the address from the host, starts a single GET and keeps the reply in reply_.
 * When the reply finishes, tamamlandi parses its body with coz and emits duyuruVar only when
 * yeniSurum ranks the announced version above the program's. It then emits bitti, whatever the
 * outcome. Network errors, bad documents and missing elements end quietly with just bitti.
 */
#include "shell/DuyuruKontrolu.h"

#include <libxml/parser.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace shell {

DuyuruKontrolu::DuyuruKontrolu(const QString &programVersion, QObject *parent)
    : QObject(parent), version_(programVersion) {}

QUrl DuyuruKontrolu::adres() const {
    QString base = host_.trimmed();
    if (base.isEmpty()) return {};
    if (!base.contains(QStringLiteral("://"))) base = QStringLiteral("http://") + base;
    while (base.endsWith(u'/'))
        base.chop(1);
    return QUrl(base + yol());
}

void DuyuruKontrolu::kontrolEt() {
    // Only one request runs at a time; a call while a reply is pending does nothing.
    if (reply_) return;
    const QUrl url = adres();
    if (!url.isValid() || url.isEmpty()) return;
    // The manager is created on the first real check and is owned by this object.
    if (!network_) network_ = new QNetworkAccessManager(this);
    QNetworkRequest request(url);
    // A transfer that stalls longer than timeoutMs_ (5000 ms unless set) is aborted and finishes
    // with an error, so it never blocks later checks.
    request.setTransferTimeout(timeoutMs_);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    reply_ = network_->get(request);
    connect(reply_, &QNetworkReply::finished, this, &DuyuruKontrolu::tamamlandi);
}

void DuyuruKontrolu::tamamlandi() {
    // reply_ is cleared first so calisiyor() turns false and a new check may start. If the
    // QPointer already went null because the reply was destroyed, no bitti is emitted.
    QNetworkReply *reply = reply_;
    reply_ = nullptr;
    if (!reply) return;
    // deleteLater is used rather than delete because this runs inside the reply's own finished
    // signal.
    reply->deleteLater();
    if (reply->error() == QNetworkReply::NoError) {
        const auto duyuru = coz(reply->readAll());
        if (duyuru && yeniSurum(version_, duyuru->surumNo))
            Q_EMIT duyuruVar(duyuru->alertBasligi(), duyuru->mesaj);
    }
    Q_EMIT bitti();
}

namespace {

// xmlNodeGetContent returns a newly allocated copy of all descendant text, which must be released
// with xmlFree once it has been copied into the QString.
QString text(xmlNodePtr node) {
    xmlChar *content = xmlNodeGetContent(node);
    const QString s = QString::fromUtf8(reinterpret_cast<const char *>(content)).trimmed();
    xmlFree(content);
    return s;
}

// Searches direct children only and returns the first element with that name; a null parent yields
// null.
xmlNodePtr childElement(xmlNodePtr parent, const char *name) {
    for (xmlNodePtr c = parent ? parent->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE &&
            xmlStrcmp(c->name, reinterpret_cast<const xmlChar *>(name)) == 0)
            return c;
    return nullptr;
}

}  // namespace

std::optional<DuyuruKontrolu::Duyuru> DuyuruKontrolu::coz(const QByteArray &document) {
    if (document.isEmpty()) return std::nullopt;
    // XML_PARSE_NONET keeps the parser from fetching anything over the network, NOERROR and
    // NOWARNING keep libxml from printing, and NOBLANKS drops whitespace-only text nodes.
    xmlDocPtr doc = xmlReadMemory(
        document.constData(), static_cast<int>(document.size()), "Beyanname.Xml", nullptr,
        XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOBLANKS);
    if (!doc) return std::nullopt;
    std::optional<Duyuru> out;
    xmlNodePtr root = xmlDocGetRootElement(doc);
    xmlNodePtr first = nullptr;
    // Takes the first element child of the root, skipping text and comment nodes. If there is
    // none, first stays null and every childElement lookup returns null.
    for (xmlNodePtr c = root ? root->children : nullptr; c && !first; c = c->next)
        if (c->type == XML_ELEMENT_NODE) first = c;
    xmlNodePtr surum = childElement(first, "SURUMNO");
    xmlNodePtr baslik = childElement(first, "BASLIK");
    xmlNodePtr mesaj = childElement(first, "MESAJ");
    xmlNodePtr tarih = childElement(first, "TARIH");
    // All four elements must be present; otherwise no announcement is produced.
    if (surum && baslik && mesaj && tarih)
        out = Duyuru{text(surum), text(baslik), text(mesaj), text(tarih)};
    // The document is freed only after the texts have been copied out.
    xmlFreeDoc(doc);
    return out;
}

bool DuyuruKontrolu::yeniSurum(const QString &programVersion, const QString &surumNo) {
    return programVersion.toUtf8() < surumNo.toUtf8();
}

}  // namespace shell
