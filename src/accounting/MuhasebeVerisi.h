#pragma once

#include <QString>
#include <QVector>
#include <functional>
#include <memory>

#include "accounting/AliasTablosu.h"

namespace shell {
class Prompter;
}

namespace accounting {

class HesapTablosu;

// A firm of the bookkeeping program (FIRMA.DB) with the fields the program uses.
struct MuhasebeFirmasi {
    QString kod;     // Adi: the firm code, also the firm folder's name
    QString yillar;  // Yil: the firm's years, four characters each
    QString unvan, cadde, sokak, kapi, daire, ilce, sehir, ulke, postaKodu, vergiNo, sskNo,
        tcKimlik;
};
// The years of a firm's Yil text: one per four characters in stored order (the count is the
// length divided by four, rounded to the nearest, ties to even).
QStringList firmaYillari(const QString &yil);

// The bookkeeping data of the active taxpayer: where the firm's folders are, its chart of
// accounts and its account-code mask. Made once with the program and opened each time a
// taxpayer becomes active. The chart is read on opening and again whenever the bookkeeping
// program has written to it since, so figures are always today's.
class MuhasebeVerisi {
public:
    // aliaslar: reads the alias table (the program settings; a fixed table in tests).
    explicit MuhasebeVerisi(std::function<AliasTablosu()> aliaslar);
    ~MuhasebeVerisi();

    // "Lütfen Muhasebe Entegrasyonu Ayarlarınızı Kontrol Ediniz..!"
    static QString ayarHatasiMesaji();

    // A taxpayer became active with its bookkeeping firm code and year. Without a firm code
    // the tables are closed (no figure of another taxpayer can reach this one's declarations).
    // When a folder or table cannot be read the user is told (the message above, caption
    // "Uyarı !!!") and the tables stay closed; the activation goes on either way. Returns
    // whether the tables are open.
    bool ac(const QString &firma, const QString &yil, shell::Prompter &prompter);
    // As ac(), but throws ParadoxHatasi with the cause instead of telling the user.
    void acVeyaHata(const QString &firma, const QString &yil);
    void kapat();
    bool acikMi() const { return plan_ != nullptr; }

    const QString &firma() const { return firma_; }
    const QString &yil() const { return yil_; }
    const QString &kokKlasoru() const { return kok_; }
    QString firmaKlasoru() const;
    QString yilKlasoru() const;

    // The chart of accounts, read again first when its file changed. Throws ParadoxHatasi when
    // the tables are not open ("Lütfen Muhasebe…") or the chart can no longer be read.
    std::shared_ptr<const HesapTablosu> hesapPlani();
    // The chart as last read, without looking at the file (null when closed).
    std::shared_ptr<const HesapTablosu> sonHesapPlani() const { return plan_; }
    // The account-code mask (parameter row 61 of the firm) and a raw number shown through it;
    // without a mask row the raw number is shown as it is.
    const QString &maske() const { return maske_; }
    QString hesapKodu(const QString &hesapNo) const;

    // The firm list of the bookkeeping root (ZLKMUHROOT), ordered by firm code.
    QVector<MuhasebeFirmasi> firmalar() const;
    AliasTablosu aliaslar() const { return aliaslar_(); }

    // The account's address-book entry (HesapAdres of the year folder); empty when none.
    struct HesapAdresi {
        QString unvan, adres1, adres2, ilce, il, ulke, vergiNo, tcKimlikNo;
    };
    HesapAdresi hesapAdresi(const QString &hesapNo) const;

private:
    std::function<AliasTablosu()> aliaslar_;
    QString firma_, yil_, kok_, maske_;
    std::shared_ptr<const HesapTablosu> plan_;
};

}  // namespace accounting
