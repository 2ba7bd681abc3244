/*
 * Reads the contact details from settings group GENEL, trimmed and defaulted, and turns the web
 * and mail settings into URLs that a double click can open.
 */
#include "organizer/Iletisim.h"

#include <QUrlQuery>

#include "base/ProgramSettings.h"

namespace organizer {

Iletisim Iletisim::oku(const QString &programKey) {
    auto s = shell::openProgramSettings(programKey);
    s->beginGroup(QStringLiteral("GENEL"));
    Iletisim i;
    // A missing setting falls back to its default; either way the value is trimmed.
    const auto text = [&](const char *key, const char *fallback) {
        return s->value(QString::fromLatin1(key), QString::fromUtf8(fallback)).toString().trimmed();
    };
    i.telefon = text("TELEFON", "0 (312) 000 00 00");
    i.faks = text("FAKS", "0 (312) 000 00 01");
    i.web = text("WEB", "www.zelko.example");
    i.eposta = text("EPOSTA", "destek@zelko.example");
    // Products with an empty AD are skipped; ADRES goes through webSayfasi, so a non-web address
    // leaves an empty URL.
    const int n = s->beginReadArray(QStringLiteral("URUNLER"));
    for (int k = 0; k < n; ++k) {
        s->setArrayIndex(k);
        const QString ad = s->value(QStringLiteral("AD")).toString().trimmed();
        const QString adres = s->value(QStringLiteral("ADRES")).toString().trimmed();
        if (!ad.isEmpty()) i.urunler.append({ad, webSayfasi(adres)});
    }
    s->endArray();
    // Only an absent list gets the default products, each a fixed path on the web site; without a
    // valid site their URLs stay empty.
    if (n == 0) {
        const QUrl site = i.webAdresi();
        const auto urun = [&](const char *ad, const char *yol) {
            QUrl u = site;
            if (!u.isEmpty()) u.setPath(QString::fromLatin1(yol));
            i.urunler.append({QString::fromUtf8(ad), u});
        };
        urun("Zelko Muhasebe", "/muhasebe");
        urun("Zelko İşletme Defteri", "/isletme");
        urun("Zelko Bordro", "/bordro");
        urun("Zelko Demirbaş", "/demirbas");
        urun("Tablomat", "/tablomat");
    }
    return i;
}

QUrl Iletisim::webSayfasi(const QString &text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return {};
    const QUrl u = QUrl::fromUserInput(t);
    if (!u.isValid() || u.host().isEmpty() || (u.scheme() != u"http" && u.scheme() != u"https"))
        return {};
    return u;
}

QUrl Iletisim::webAdresi() const {
    return webSayfasi(web);
}

QUrl Iletisim::postaAdresi() const {
    QUrl u;
    u.setScheme(QStringLiteral("mailto"));
    u.setPath(eposta);
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("subject"), postaKonusu());
    u.setQuery(q);
    return u;
}

}  // namespace organizer
