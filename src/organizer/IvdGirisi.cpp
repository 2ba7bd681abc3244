/*
 * Reads the two tax office addresses, decides which pages may receive credentials, loads an
 * accountant's credentials from MUSAVIR and builds the page scripts. girisAdresiGuvenli gates
 * girisSayfasiMi, so an unsafe configured address matches no page. The login script repeats the
 * page check inside the browser, against the same scheme, host and path.
 */
#include "organizer/IvdGirisi.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "base/ProgramSettings.h"
#include "store/Statement.h"

namespace organizer::ivd {

Adresler Adresler::oku(const QString &programKey) {
    auto s = shell::openProgramSettings(programKey);
    s->beginGroup(QStringLiteral("GENEL"));
    Adresler a;
    // An empty setting gives an empty URL; StrictMode leaves a malformed one invalid, and
    // girisAdresiGuvenli rejects both.
    const auto url = [&](const char *key) {
        const QString v = s->value(QString::fromLatin1(key)).toString().trimmed();
        return v.isEmpty() ? QUrl() : QUrl(v, QUrl::StrictMode);
    };
    a.baslangic = url("IVDBASLANGIC");
    a.giris = url("IVDGIRIS");
    return a;
}

bool girisAdresiGuvenli(const QUrl &giris) {
    if (!giris.isValid() || giris.host().isEmpty()) return false;
    if (giris.scheme() == u"https") return true;
    if (giris.scheme() != u"http") return false;
    // This machine: localhost, 127.x.x.x or ::1.
    static const QRegularExpression loopback(
        QStringLiteral("^(localhost|127\\.\\d{1,3}\\.\\d{1,3}\\.\\d{1,3}|::1)$"),
        QRegularExpression::CaseInsensitiveOption);
    return loopback.match(giris.host()).hasMatch();
}

bool girisSayfasiMi(const QUrl &sayfa, const QUrl &giris) {
    if (!girisAdresiGuvenli(giris) || !sayfa.isValid()) return false;
    const int port = giris.scheme() == u"https" ? 443 : 80;
    const auto path = [](const QUrl &u) {
        QString p = u.path(QUrl::FullyDecoded);
        return p.isEmpty() ? QStringLiteral("/") : p;
    };
    // A page whose address carries user info never counts as the login page.
    return sayfa.scheme() == giris.scheme() &&
           sayfa.host().compare(giris.host(), Qt::CaseInsensitive) == 0 &&
           sayfa.port(port) == giris.port(port) && path(sayfa) == path(giris) &&
           sayfa.userInfo().isEmpty();
}

std::optional<Kimlik> musavirKimligi(store::Database &db, const QVariant &musavirId) {
    // Null and zero both mean no accountant; a missing row also yields nothing.
    if (musavirId.isNull() || musavirId.toLongLong() == 0) return std::nullopt;
    store::Statement st(db, QStringLiteral("select ZEZIZIKULLANICI, ZEZIZIPAROLA, ZEZIZISIFRE "
                                           "from MUSAVIR where ID = ?"));
    st.setParam(0, musavirId);
    st.open();
    if (!st.next()) return std::nullopt;
    Kimlik k{st.value(0).toString(), st.value(1).toString(), st.value(2).toString()};
    st.close();
    return k;
}

QString girisBetigi(const Kimlik &kimlik, const QUrl &giris) {
    QJsonObject values;
    values.insert(QStringLiteral("username"), kimlik.kullanici);
    values.insert(QStringLiteral("password2"), kimlik.parola);
    values.insert(QStringLiteral("password1"), kimlik.sifre);
    values.insert(QStringLiteral("eyekscommand"), QStringLiteral("ajaxlogin"));
    values.insert(QStringLiteral("redirectionpath"), QStringLiteral("context1"));
    const QString json = QString::fromUtf8(QJsonDocument(values).toJson(QJsonDocument::Compact));
    QString host = giris.host(QUrl::FullyEncoded).toLower();
    const int defaultPort = giris.scheme() == u"https" ? 443 : 80;
    if (giris.port(defaultPort) != defaultPort) host += u':' + QString::number(giris.port());
    QString path = giris.path(QUrl::FullyEncoded);
    // location.pathname is never empty, so an empty path compares as "/"; p carries the colon that
    // location.protocol has.
    if (path.isEmpty()) path = QStringLiteral("/");
    const QJsonObject where{{QStringLiteral("p"), giris.scheme() + u':'},
                            {QStringLiteral("h"), host},
                            {QStringLiteral("y"), path}};
    const QString whereJson =
        QString::fromUtf8(QJsonDocument(where).toJson(QJsonDocument::Compact));
    // The field values arrive as v and the expected location as w; checkForm must exist before any
    // field is written.
    return QStringLiteral(
               "(function(v,w){"
               "if(location.protocol!==w.p||location.host!==w.h||location.pathname!==w.y)"
               "return false;"
               "var ids=Object.keys(v);"
               "for(var i=0;i<ids.length;++i){if(!document.getElementById(ids[i]))return false;}"
               "if(typeof checkForm!=='function')return false;"
               "for(var j=0;j<ids.length;++j){document.getElementById(ids[j]).value=v[ids[j]];}"
               "checkForm();return true;})(") +
           json + u',' + whereJson + u')';
}

// Returns false to the caller when the page has no ajaxLogout.
QString cikisBetigi() {
    return QStringLiteral(
        "(function(){if(typeof ajaxLogout==='function'){ajaxLogout('eyeks');return true;}"
        "return false;})()");
}

}  // namespace organizer::ivd
