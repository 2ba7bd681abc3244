#pragma once

#include <QDate>
#include <QString>
#include <QVector>
#include <functional>

#include "accounting/AliasTablosu.h"
#include "base/Prompter.h"
#include "declarations/common/BeyannameKomutlari.h"

namespace accounting {

// A year of the business-ledger program (YILTOP.DB).
struct IsletmeYili {
    QString yil;
    QString aciklama;
    bool aktif = false;
    QString aktifFirma;
};

// A card of the business-ledger program (Kart.DB): one taxpayer's ledger.
struct IsletmeKarti {
    int ulas = 0;  // the card's identity (MUKELLEF.ISLETME_KARTID)
    QString firmaKodu, soyAdi, adi, vergiNo, tcKimlikNo, dogumYeri, email;
    QDate dogumTarihi;
    QString isTelKodu, isTel, isFaxKodu, isFax, evTelKodu, cepKod, cepTel;
    QString isMahalle, isCadde, isSokak, isKapiNo, isDaireNo, isPkodu, isIlce, isIl;
};

// The business-ledger program's tables: its years, its cards and the sums of the income and
// expense lists (Gelir, Gider) for a card and a date range, by our own scan and grouping: both
// date bounds included, returns left out, an entry whose return flag was never set counted as
// no return; the groups come in ascending rate order.
class IsletmeDefteriReader : public declarations::IsletmeDefteri {
public:
    explicit IsletmeDefteriReader(std::function<AliasTablosu()> aliaslar);

    // Each throws ParadoxHatasi when its table cannot be read.
    QVector<IsletmeYili> yillar() const;
    QVector<IsletmeKarti> kartlar() const;
    declarations::IsletmeToplamlari topla(int kartId, const QDate &ilk, const QDate &son) const;

    // declarations::IsletmeDefteri: the sums, or the reason told to the user (a table that
    // cannot be read, or no card: kartId 0).
    std::optional<declarations::IsletmeToplamlari> toplamlar(int kartId, const QDate &ilk,
                                                             const QDate &son,
                                                             shell::Prompter &prompter) override;

private:
    std::function<AliasTablosu()> aliaslar_;
};

}  // namespace accounting
