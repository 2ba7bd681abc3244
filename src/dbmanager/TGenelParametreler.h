#pragma once

#include <QString>

namespace dbmanager {

class SifreDeposu;

// The general connection parameters that every connection without its own settings uses. Kept in
// the program settings under "TABLOMAT\GENELPARAM"; the password lives in the password file.
class TGenelParametreler {
public:
    enum BaglantiTuru { Yerel = 0, Sunucu = 1 };

    static QString varsayilanKullanici() { return QStringLiteral("SYSDBA"); }
    static QString varsayilanSifre() { return QStringLiteral("plumbrook"); }

    int baglantiTuru = Yerel;
    QString sunucu;
    QString kullaniciAdi = varsayilanKullanici();
    QString sifre = varsayilanSifre();

    // Reads the values; anything missing or unreadable keeps its default. A password found in
    // clear in the settings (older installations) is moved into the password file.
    void oku(SifreDeposu &sifreler);
    // Writes the four values; errors are ignored.
    void yaz(SifreDeposu &sifreler) const;
};

}  // namespace dbmanager
