#pragma once

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringDecoder>
#include <QVariant>
#include <QVector>
#include <cstdio>
#include <memory>
#include <stdexcept>

struct px_doc;

namespace accounting {

// A bookkeeping table that cannot be read: missing, damaged, or written in a code page the
// program does not know. The message is Turkish and names the file.
class ParadoxHatasi : public std::runtime_error {
public:
    explicit ParadoxHatasi(const QString &mesaj);
    const QString &mesaj() const { return mesaj_; }

private:
    QString mesaj_;
};

// The field kinds of a Paradox table that the bookkeeping programs use.
enum class ParadoxAlanTuru {
    Metin,      // alpha
    Tarih,      // date (day number)
    Kisa,       // short integer
    Uzun,       // long integer
    Para,       // currency (a double)
    Sayi,       // number (a double)
    Mantiksal,  // logical
    Otomatik,   // auto-increment (a long integer)
    Diger       // anything else: read as null
};

struct ParadoxAlani {
    QString ad;
    ParadoxAlanTuru tur = ParadoxAlanTuru::Diger;
    int uzunluk = 0;  // bytes in the record
    int konum = 0;    // offset in the record
};

// Reads a Paradox .DB file record by record, read only. The header is checked against the
// file's size, and the chain of data blocks against the header, before the library reads any
// block, so a truncated or damaged file is refused with ParadoxHatasi instead of yielding part
// of its rows. Texts are taken as the raw bytes of
// the record and converted from the table's own code page (the Turkish ones, 857 and 1254,
// and the Western 437, 850 and 1252); a table in another code page is refused.
//
//     ParadoxReader r(path);
//     const int no = r.alanNo(u"Hesap_No");
//     while (r.sonraki()) use(r.metin(no));
class ParadoxReader {
public:
    explicit ParadoxReader(const QString &dosya);
    ~ParadoxReader();
    ParadoxReader(const ParadoxReader &) = delete;
    ParadoxReader &operator=(const ParadoxReader &) = delete;

    const QString &dosya() const { return dosya_; }
    int kayitSayisi() const { return kayitSayisi_; }
    int kodSayfasi() const { return kodSayfasi_; }
    const QVector<ParadoxAlani> &alanlar() const { return alanlar_; }
    // The field's number by name, ignoring case; -1 when the table has no such field.
    int alanNo(QStringView ad) const;
    // As alanNo, but a missing field is a damaged table (ParadoxHatasi naming it).
    int gerekliAlan(QStringView ad) const;

    // Moves to the next record; false after the last. A record that cannot be read throws.
    bool sonraki();
    // Reads the record with that number (0-based) as the current one.
    void kayitOku(int no);

    // Values of the current record. Null fields read as empty text, 0, an invalid date or false.
    bool bosMu(int alan) const;
    QString metin(int alan) const;
    double sayi(int alan) const;  // any numeric field, and logical as 0/1
    qint64 tamSayi(int alan) const;
    QDate tarih(int alan) const;
    bool mantiksal(int alan) const;
    QVariant deger(int alan) const;  // null for a null field

    // The file of a table in a folder, matching the name without regard to case and adding
    // ".DB" when the name has no extension (the bookkeeping programs name their tables in
    // mixed case: "Hesap.DB", "paramalt", "Kart.DB"). Empty when there is none.
    static QString tabloDosyasi(const QString &klasor, const QString &tablo);
    // The decoder of a Paradox code page; an invalid decoder for a code page we do not read.
    static QStringDecoder kodSayfasiCozucu(int kodSayfasi);

private:
    const char *alanVerisi(int alan) const;
    void basligiDenetle();
    void ac();
    void birak();
    [[noreturn]] void bozuk(const QString &neden) const;

    QString dosya_;
    QByteArray veri_;  // the whole file
    FILE *akis_ = nullptr;
    px_doc *px_ = nullptr;
    int kayitSayisi_ = 0;
    int kayitBoyu_ = 0;
    int kodSayfasi_ = 0;
    int sira_ = -1;
    QVector<ParadoxAlani> alanlar_;
    QHash<QString, int> alanIndeksi_;  // upper-case name → number
    QByteArray kayit_;
    mutable QStringDecoder cozucu_;
    QString hata_;  // the last message of the library, for the exception
    friend void paradoxHataIsleyici(px_doc *, int, const char *, void *);
};

}  // namespace accounting
