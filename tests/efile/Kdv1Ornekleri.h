/*
 * Helpers that write KDV1 rows straight into a test database. Each row is a list of column and
 * value pairs. satirEkle turns that list into one parameterised insert, takes the ID from the
 * table's generator, and commits in its own transaction before returning the ID. kdv1Baslik fills
 * a complete header and merges the caller's overrides into it. kdv1Satir adds the BEY_ID and
 * MUKELLEF_ID link columns in front of a detail row's columns, so callers pass the header ID they
 * got back.
 */
#pragma once

// KDV1 returns written straight into a test database, the way the entry window stores them.

#include <QDate>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <utility>

#include "store/Database.h"
#include "store/Statement.h"

namespace efiletest {

using Alanlar = QVector<std::pair<QString, QVariant>>;

// Inserts one row (its ID from the table's generator) and commits; returns the ID.
inline int satirEkle(store::Database &db, const QString &tablo, const Alanlar &alanlar) {
    // The generator name comes from the table name: KDV1_GENEL uses GEN_KDV1_GENEL_ID. The value
    // is taken before the transaction opens.
    const int id = static_cast<int>(db.nextGeneratorValue(QStringLiteral("GEN_%1_ID").arg(tablo)));
    // The column and placeholder lists grow together, so their counts always match, and ID is
    // first, so parameter 0 is the ID.
    QStringList sutunlar{QStringLiteral("ID")}, isaretler{QStringLiteral("?")};
    for (const auto &a : alanlar) {
        sutunlar << a.first;
        isaretler << QStringLiteral("?");
    }
    // The statement lives in its own block, so it is destroyed before commit runs.
    store::Transaction tr(db);
    {
        store::Statement st(db, tr,
                            QStringLiteral("insert into %1 (%2) values (%3)")
                                .arg(tablo, sutunlar.join(u','), isaretler.join(u',')));
        st.setParam(0, id);
        for (int i = 0; i < alanlar.size(); ++i)
            st.setParam(i + 1, alanlar[i].second);
        st.execute();
    }
    tr.commit();
    return id;
}

// A saved monthly KDV1 header of March 2011 for taxpayer 1 at KADIKÖY, filed by the taxpayer
// himself and prepared by an accountant; `degisen` replaces or adds columns.
inline int kdv1Baslik(store::Database &db, const Alanlar &degisen = {}) {
    Alanlar a = {
        {QStringLiteral("MUKELLEFID"), 1},
        {QStringLiteral("VERGIDAIRESI"), QStringLiteral("KADIKÖY VERGİ DAİRESİ")},
        {QStringLiteral("TIP"), QStringLiteral("Aylık")},
        {QStringLiteral("AY"), QStringLiteral("Mart")},
        {QStringLiteral("YIL"), 2011},
        {QStringLiteral("MUKELLEF_TCKIMLIK"), QStringLiteral("12345678901")},
        {QStringLiteral("MUKELLEF_VERGINO"), QStringLiteral("1234567890")},
        {QStringLiteral("MUKELLEF_UNVAN1"), QStringLiteral("YILMAZ")},
        {QStringLiteral("MUKELLEF_UNVAN2"), QStringLiteral("AHMET")},
        {QStringLiteral("MUKELLEF_TELKOD"), QStringLiteral("216")},
        {QStringLiteral("MUKELLEF_TELEFON"), QStringLiteral("3334455")},
        {QStringLiteral("BILGI"), 0},
        {QStringLiteral("DUZENLEME_MUKELLEFID"), 1},
        {QStringLiteral("DUZENLEME_TIP"), QStringLiteral("Mükellef")},
        {QStringLiteral("DUZENLEME_TCKIMLIK"), QStringLiteral("12345678901")},
        {QStringLiteral("DUZENLEME_VERGINO"), QStringLiteral("1234567890")},
        {QStringLiteral("DUZENLEME_UNVAN1"), QStringLiteral("YILMAZ")},
        {QStringLiteral("DUZENLEME_UNVAN2"), QStringLiteral("AHMET")},
        {QStringLiteral("DUZENLEME_TELKOD"), QStringLiteral("216")},
        {QStringLiteral("DUZENLEME_TELEFON"), QStringLiteral("3334455")},
        {QStringLiteral("BEYDUZ_SMMMID"), 1},
        {QStringLiteral("BEYDUZ_VERGINO"), QStringLiteral("9876543210")},
        {QStringLiteral("BEYDUZ_UNVAN1"), QStringLiteral("KAYA")},
        {QStringLiteral("BEYDUZ_TICNO"), QStringLiteral("12345")},
        {QStringLiteral("BEYDUZ_EPOSTA"), QStringLiteral("smmm@ornek.com.tr")},
        {QStringLiteral("DEGISIKLIKTAR"), QDate(2011, 4, 10)},
        {QStringLiteral("DEGISIKLIKKULLANICI"), QStringLiteral("Admin")},
        {QStringLiteral("BEYANNAMETURU"), QStringLiteral("KDV1")},
        {QStringLiteral("ONAY"), QStringLiteral("Onaylı")},
    };
    // An override replaces the value of every column with the same name in place; a name not found
    // is appended after the defaults. For example, a VERGIDAIRESI override swaps the tax office
    // and keeps the other columns.
    for (const auto &d : degisen) {
        bool bulundu = false;
        for (auto &x : a)
            if (x.first == d.first) {
                x.second = d.second;
                bulundu = true;
            }
        if (!bulundu) a.append(d);
    }
    return satirEkle(db, QStringLiteral("KDV1_GENEL"), a);
}

// A detail row of a return: BEY_ID and MUKELLEF_ID, then the given columns.
inline void kdv1Satir(store::Database &db, const QString &tablo, int beyId, Alanlar alanlar) {
    // Prepending MUKELLEF_ID and then BEY_ID leaves BEY_ID first. The list is a by-value copy, so
    // the caller's vector is unchanged.
    alanlar.prepend({QStringLiteral("MUKELLEF_ID"), 1});
    alanlar.prepend({QStringLiteral("BEY_ID"), beyId});
    satirEkle(db, tablo, alanlar);
}

}  // namespace efiletest
