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
    QUrl webAdresi() const;
    static QString postaKonusu() { return QStringLiteral("Lütfen Buraya Konunuzu Yazınız."); }
};

}  // namespace organizer
