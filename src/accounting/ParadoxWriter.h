#pragma once

#include <QByteArray>
#include <QString>
#include <QStringEncoder>
#include <QVariant>
#include <QVector>

#include "accounting/ParadoxReader.h"

struct px_doc;

namespace accounting {

// Writes a Paradox .DB table with pxlib, the way the bookkeeping programs lay theirs out: the
// demo's bookkeeping data and the test and benchmark fixtures. Texts are encoded into the
// table's code page by us. The file is written under a temporary name and takes its own name
// when closed whole.
//
//     ParadoxWriter w(path, {{"Hesap_No", ParadoxAlanTuru::Metin, 25}, ...});
//     w.ekle({"100", ...});
//     w.kapat();
class ParadoxWriter {
public:
    struct Alan {
        QString ad;
        ParadoxAlanTuru tur;
        int uzunluk = 0;  // characters of a text field; ignored for the others
    };

    ParadoxWriter(const QString &dosya, const QVector<Alan> &alanlar, int kodSayfasi = 1254);
    ~ParadoxWriter();
    ParadoxWriter(const ParadoxWriter &) = delete;
    ParadoxWriter &operator=(const ParadoxWriter &) = delete;

    // One record, the values in field order (a missing or null value leaves the field null).
    void ekle(const QVector<QVariant> &degerler);
    // Writes the file and gives it its name; a writer destroyed unclosed leaves nothing.
    void kapat();
    int kayitSayisi() const { return static_cast<int>(kayitlar_.size()); }

private:
    [[noreturn]] void yazilamadi() const;

    QString dosya_;
    px_doc *px_ = nullptr;
    QVector<Alan> alanlar_;
    QVector<int> konumlar_;
    QByteArray kayit_;
    QVector<QByteArray> kayitlar_;
    QStringEncoder kodlayici_;
    int kodSayfasi_;
    bool kapandi_ = false;
};

}  // namespace accounting
