#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <array>

namespace shell {
class TDMBS;
}
namespace store {
class Dataset;
}

namespace reports {

// The tax plate of the active taxpayer as its window shows it: every field a text as displayed.
struct VergiLevhasi {
    struct Satir {
        QString takvimYili;  // digits
        QString matrah;      // amount as displayed (",0.00;-,0.00")
        QString vergi;
        QString onay;
    };
    QString adiSoyadi, ticaretUnvani, isyeriAdresi, vergiNo, vergiDairesi, vergiTuru;
    std::array<Satir, 3> satirlar;
    QString muhasebeci;  // accountant's name
    QString sicilNo;     // accountant's register number
};

// MAHALLE + " " + CADDE + " " + SOKAK + " " + KAPI + "/" + DAIRE + " " + ILCE + "/" + IL, every
// part whether filled or not.
QString vergiLevhasiAdresi(const store::Dataset &mukellef);

// An amount as the plate shows it (",0.00;-,0.00"); empty for a null value.
QString levhaTutari(const QVariant &v);
// The value of a displayed amount: null for an empty text; false in ok for a text that is no
// amount.
QVariant levhaTutariDegeri(const QString &text, bool *ok);

// Fills the plate from the active taxpayer (IBQMukellef) and the register number of the
// accountant whose ID is the taxpayer's MUSAVIR1ID.
VergiLevhasi vergiLevhasiDoldur(shell::TDMBS &dm);

// "Kaydet": the three rows into the active taxpayer's TAKVIMYILI1…3, MATRAH1…3, VERGI1…3,
// ONAY1…3 (through the taxpayer cursor), posted; the active-taxpayer query reopened. Throws
// (store::FbError with a Turkish message) when a value does not fit or the post fails; then
// nothing is stored.
void vergiLevhasiKaydet(shell::TDMBS &dm, const VergiLevhasi &levha);

// The report variables of a tax plate print: each field's text as a quoted text of the
// template language.
QHash<QString, QString> vergiLevhasiDegiskenleri(const VergiLevhasi &levha);
// 'text' with quotes doubled.
QString ifadeMetni(const QString &text);

}  // namespace reports
