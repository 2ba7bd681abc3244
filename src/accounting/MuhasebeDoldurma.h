#pragma once

#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

#include "accounting/FormulHesabi.h"

namespace shell {
class Prompter;
class TDMBS;
}  // namespace shell
namespace declarations {
class Kdv1Rules;
class Kdv2Rules;
class TurKurallari;
}  // namespace declarations
namespace store {
class Dataset;
}

namespace accounting {

class HesapTablosu;
class MuhasebeVerisi;

// One accounting link of a taxpayer with its formula.
struct MuhasebeBaglantisi {
    int id = 0;
    QString bolum, alan, hesapAdi;
    QVector<FormulSatiri> formul;
};

// The fills of a declaration being edited from the active taxpayer's accounting links: each
// known field's link is looked up, its figure computed for the declaration's period, and a
// figure greater than 0 written into the field's row or header column through the kind's
// rules (so the results are recomputed as for typed rows). A fill is one unit of work: when
// anything fails half way the declaration is left as it was and the user is told why.
class MuhasebeDoldurma {
public:
    MuhasebeDoldurma(shell::TDMBS &dm, MuhasebeVerisi &veri);

    // "Muhasebe Programından Al" of the KDV1 return: the standard links (rate, kind and
    // header fields), then the custom exemption fields. Ends with "Muhasebe Bilgileri Başarıyla
    // Kaydedildi..!"; false after telling the user why nothing was written.
    bool kdv1Doldur(declarations::Kdv1Rules &kurallar, shell::Prompter &prompter);
    // "Muhasebe Programından Al" of the KDV2 return: the bases of the full and partial
    // withholding rows by rate, and the added VAT.
    bool kdv2Doldur(declarations::Kdv2Rules &kurallar, shell::Prompter &prompter);

    // The taxpayer's links of a kind, in ID order, each with its formula rows.
    QVector<MuhasebeBaglantisi> baglantilar(const QVariant &mukellefId, const QString &tur);

    // What a kind's fill works with: the figure of a standard link (the first of its section and
    // field), the taxpayer's links of the kind, the figure of any link.
    struct Rakamlar {
        std::function<double(const QString &bolum, const QString &alan)> standart;
        std::function<double(const MuhasebeBaglantisi &)> baglanti;
        QVector<MuhasebeBaglantisi> hepsi;
    };

private:
    // The frame every fill shares: the chart and the links read (told when they cannot be),
    // what was typed saved first, the kind's writes in one unit of work, and on failure the
    // declaration left as it was.
    bool doldur(declarations::TurKurallari &kurallar, const QString &tur,
                const std::function<void(const Rakamlar &)> &yaz, shell::Prompter &prompter);

    shell::TDMBS &dm_;
    MuhasebeVerisi &veri_;
};

}  // namespace accounting
