#pragma once

#include <QDate>
#include <QString>
#include <QVector>

#include "accounting/HesapTablosu.h"
#include "accounting/IsletmeDefteriReader.h"
#include "accounting/MuhasebeVerisi.h"
#include "accounting/ParadoxWriter.h"

namespace accounting {

// An entry of the business ledger's income (Gelir) or expense (Gider) list.
struct IsletmeKaydi {
    int kart = 0;
    QDate tarih;
    double matrah1 = 0, matrah2 = 0;  // income only
    double kdv = 0;
    double oran = 0;
    bool iade = false;
    QString odemeTipi;  // income only: "B" paid by credit card
};

// Writes the bookkeeping and business-ledger programs' tables in the layout they keep them,
// with pxlib: the demo's bookkeeping data and the fixtures of the tests and benchmarks.
namespace muhasebetablolari {

QVector<ParadoxWriter::Alan> hesapAlanlari();
void hesapYaz(const QString &dosya, const QVector<Hesap> &hesaplar, int kodSayfasi = 1254);
void firmaYaz(const QString &dosya, const QVector<MuhasebeFirmasi> &firmalar);
// paramalt with the account-code mask in row 61 (and a few other rows); no row 61 when the mask
// is empty.
void paramaltYaz(const QString &dosya, const QString &maske);
void sayaclarYaz(const QString &dosya);
void hesapAdresYaz(const QString &dosya, const QVector<MuhasebeVerisi::HesapAdresi> &adresler,
                   const QStringList &hesapNolari);
void yiltopYaz(const QString &dosya, const QVector<IsletmeYili> &yillar);
void kartYaz(const QString &dosya, const QVector<IsletmeKarti> &kartlar);
void gelirYaz(const QString &dosya, const QVector<IsletmeKaydi> &kayitlar);
void giderYaz(const QString &dosya, const QVector<IsletmeKaydi> &kayitlar);

}  // namespace muhasebetablolari

}  // namespace accounting
