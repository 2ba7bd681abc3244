#pragma once

// KDV2 returns written straight into a test database, the way the entry window stores them.

#include "Kdv1Ornekleri.h"

namespace efiletest {

// A saved monthly KDV2 header of March 2011 for taxpayer 1 at KADIKÖY, filed by the taxpayer
// as the withholding agent and prepared by an accountant; `degisen` replaces or adds columns.
inline int kdv2Baslik(store::Database &db, const Alanlar &degisen = {}) {
    Alanlar a = {
        {QStringLiteral("MUKELLEFID"), 1},
        {QStringLiteral("VERGIDAIRESI"), QStringLiteral("KADIKÖY VERGİ DAİRESİ")},
        {QStringLiteral("TIP"), QStringLiteral("Aylık")},
        {QStringLiteral("AY"), QStringLiteral("Mart")},
        {QStringLiteral("YIL"), 2011},
        {QStringLiteral("MUKELLEF_VERGINO"), QStringLiteral("4560012345")},
        {QStringLiteral("MUKELLEF_UNVAN1"), QStringLiteral("DENİZ GIDA SANAYİ A.Ş.")},
        {QStringLiteral("MUKELLEF_TICARETSIC"), QStringLiteral("998877")},
        {QStringLiteral("MUKELLEF_EPOSTA"), QStringLiteral("muhasebe@denizgida.com.tr")},
        {QStringLiteral("MUKELLEF_TELKOD"), QStringLiteral("216")},
        {QStringLiteral("MUKELLEF_TELEFON"), QStringLiteral("4445566")},
        {QStringLiteral("BILGI"), 0},
        {QStringLiteral("DUZENLEME_MUKELLEFID"), 1},
        {QStringLiteral("DUZENLEME_TIP"), QStringLiteral("Vergi Sorumlusu")},
        {QStringLiteral("DUZENLEME_VERGINO"), QStringLiteral("4560012345")},
        {QStringLiteral("DUZENLEME_UNVAN1"), QStringLiteral("DENİZ GIDA SANAYİ A.Ş.")},
        {QStringLiteral("DUZENLEME_TELKOD"), QStringLiteral("216")},
        {QStringLiteral("DUZENLEME_TELEFON"), QStringLiteral("4445566")},
        {QStringLiteral("BEYDUZ_SMMMID"), 1},
        {QStringLiteral("BEYDUZ_TCKIMLIK"), QStringLiteral("11111111110")},
        {QStringLiteral("BEYDUZ_VERGINO"), QStringLiteral("9876543210")},
        {QStringLiteral("BEYDUZ_UNVAN1"), QStringLiteral("KAYA")},
        {QStringLiteral("BEYDUZ_UNVAN2"), QStringLiteral("SELİN")},
        {QStringLiteral("BEYDUZ_TELKOD"), QStringLiteral("216")},
        {QStringLiteral("BEYDUZ_TELEFON"), QStringLiteral("3334455")},
        {QStringLiteral("DEGISIKLIKTAR"), QDate(2011, 4, 10)},
        {QStringLiteral("DEGISIKLIKKULLANICI"), QStringLiteral("Admin")},
        {QStringLiteral("BEYANNAMETURU"), QStringLiteral("KDV2")},
        {QStringLiteral("ONAY"), QStringLiteral("Onaysız")},
        {QStringLiteral("KDVMATRAHI"), 0.0},
        {QStringLiteral("TEVKIFKDV"), 0.0},
        {QStringLiteral("ILAVEKDV"), 0.0},
        {QStringLiteral("ODENMESIKDV"), 0.0},
    };
    for (const auto &d : degisen) {
        bool bulundu = false;
        for (auto &x : a)
            if (x.first == d.first) {
                x.second = d.second;
                bulundu = true;
            }
        if (!bulundu) a.append(d);
    }
    return satirEkle(db, QStringLiteral("KDV2_GENEL"), a);
}

// A detail row of a KDV2 return: BEY_ID and MUKELLEF_ID, then the given columns.
inline void kdv2Satir(store::Database &db, const QString &tablo, int beyId, Alanlar alanlar) {
    kdv1Satir(db, tablo, beyId, std::move(alanlar));
}

}  // namespace efiletest
