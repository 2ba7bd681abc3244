#pragma once

#include <QString>
#include <QUrl>
#include <QVector>

namespace organizer {

// The maker's contact details and products shown by "Program Hakkında", from the program's
// settings (group GENEL of the program key: TELEFON, FAKS, WEB, EPOSTA, and the list URUNLER
// with AD and ADRES per product); each has a default.
struct Iletisim {
    struct Urun {
        QString ad;
        QUrl adres;
    };
    QString telefon, faks, web, eposta;
    QVector<Urun> urunler;

    static Iletisim oku(const QString &programKey);
    // The new mail of a double click on the e-mail address.
    QUrl postaAdresi() const;
    // The web site of a double click on the web address; empty unless it is a web page (http or
    // https), so a setting cannot make the box open a local file or another program.
    QUrl webAdresi() const;
    // A settings value as a web page's address: empty unless http or https with a host.
    static QUrl webSayfasi(const QString &text);
    static QString postaKonusu() { return QStringLiteral("Lütfen Buraya Konunuzu Yazınız."); }
};

}  // namespace organizer
