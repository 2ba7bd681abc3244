#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <utility>

namespace dbmanager {

class SifreDeposu;

// A small INI file in the style of the Windows profile functions: sections in file order, keys
// compared without regard to case. Written as UTF-8; a file that is not valid UTF-8 (written by
// the office programs on Windows) is read as code page 1254.
class IniDosyasi {
public:
    struct Bolum {
        QString ad;
        QVector<std::pair<QString, QString>> degerler;
    };

    bool load(const QString &path);
    bool save(const QString &path) const;

    QStringList bolumler() const;
    bool hasValue(const QString &section, const QString &key) const;
    QString value(const QString &section, const QString &key, const QString &def = {}) const;
    void setValue(const QString &section, const QString &key, const QString &value);
    void removeValue(const QString &section, const QString &key);
    void eraseSection(const QString &section);

private:
    Bolum *bolum(const QString &section);
    const Bolum *bolum(const QString &section) const;
    QVector<Bolum> bolumler_;
};

// One registered connection, as the connection list keeps it.
struct BaglantiKaydi {
    enum Secim { GenelAyarlar = 0, YerelDosya = 1, SunucuUzerinde = 2 };
    QString adi;
    QString aciklama;
    int secim = GenelAyarlar;
    QString veritabani;
    int tip = 0;  // 0 none, 1 payroll, 2 general ledger, 3 fixed assets, 4 guarantee program
    QString sunucu, kullanici, sifre;
    bool operator==(const BaglantiKaydi &) const = default;
};

// The folder that holds "Ayarlar.Ini" and the password file: DECLDESK_CONFIG_DIR/ZELKO/Tablomat
// when that variable is set, else ZELKO/Tablomat in the user's configuration folder
// (~/.config/ZELKO/Tablomat on Linux).
QString ayarKlasoru();
QString ayarlarIniYolu();
QString sifreDosyasiYolu();

// Reads the connection list; passwords come from the password file. A password found in clear
// in the list (older installations) is moved into the password file and removed from the list.
QVector<BaglantiKaydi> baglantilariOku(const QString &iniPath, SifreDeposu &sifreler);
// Erases every section of the list, writes every connection back and keeps exactly their
// passwords in the password file. Returns false when a file could not be written.
bool baglantilariYaz(const QString &iniPath, const QVector<BaglantiKaydi> &kayitlar,
                     SifreDeposu &sifreler);

// A row of the connection editor: "HangiAyar" 0 general settings / 1 own settings and
// "BaglantiTipi" 0 local / 1 server instead of the list's single choice value.
struct AyarSatiri {
    QString adi, aciklama;
    int hangiAyar = 0;
    int baglantiTipi = 0;
    QString veritabani;
    int program = 0;
    QString sunucu, kullanici, sifre;

    static AyarSatiri fromKayit(const BaglantiKaydi &k);
    BaglantiKaydi toKayit() const;
};

// The message that keeps the rows from being saved, or an empty text when they can be.
QString ayarSatirlariniDogrula(const QVector<AyarSatiri> &satirlar);

// Program kinds of the connection list and the database each one keeps by default.
QStringList programTurleri();
QString standartVeritabaniYolu(int program);

}  // namespace dbmanager
