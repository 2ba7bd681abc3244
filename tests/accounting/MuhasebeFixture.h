#pragma once

// The bookkeeping and business-ledger programs' folders in a temporary folder, written with
// pxlib as those programs lay them out:
//   <tmp>/Veri/Muh/001          SAYACLAR.db (data source ZLKMUH001)
//   <tmp>/Veri/Muh              FIRMA.DB (ZLKMUHROOT; the root the "uh" rule finds)
//   <tmp>/Veri/Muh/F01          paramalt with the mask 999.99.999
//   <tmp>/Veri/Muh/F01/2008     Hesap.DB, HesapAdres
//   <tmp>/Veri/Isl, Isl/001     YILTOP.DB (ZLKISLROOT); Kart.DB, Gelir, Gider (ZLKISL001)

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "accounting/AliasTablosu.h"
#include "accounting/HesapTablosu.h"
#include "accounting/MuhasebeTablolariWriter.h"

namespace testsupport {

// An account with its debit and credit figures of some months (month → amount).
inline accounting::Hesap hesap(const QString &no, const QString &ad,
                               const QMap<int, double> &borc = {},
                               const QMap<int, double> &alacak = {}, int duzey = 1,
                               const QString &ust = QStringLiteral("-1")) {
    accounting::Hesap h;
    h.no = no;
    h.ad = ad;
    h.duzey = duzey;
    h.rootNo = ust;
    for (auto i = borc.begin(); i != borc.end(); ++i)
        h.borc[i.key()] = i.value();
    for (auto i = alacak.begin(); i != alacak.end(); ++i)
        h.alacak[i.key()] = i.value();
    for (int m = 0; m < 14; ++m) {
        h.toplamBorc += h.borc[m];
        h.toplamAlacak += h.alacak[m];
    }
    return h;
}

class MuhasebeKlasoru {
public:
    MuhasebeKlasoru() {
        // The root is cut at the first "uh" of the path: a temporary name holding one would
        // move it, so such a name is not used.
        while (QDir::cleanPath(dir_->path()).contains(QStringLiteral("uh")))
            dir_ = yeniKlasor();
        const QDir d(dir_->path());
        kok = d.filePath(QStringLiteral("Veri/Muh"));
        muh001 = kok + QStringLiteral("/001");
        firma = kok + QStringLiteral("/F01");
        yil = firma + QStringLiteral("/2008");
        islKok = d.filePath(QStringLiteral("Veri/Isl"));
        isl001 = islKok + QStringLiteral("/001");
        for (const QString &k : {muh001, yil, isl001})
            QDir().mkpath(k);
        namespace mt = accounting::muhasebetablolari;
        mt::sayaclarYaz(muh001 + QStringLiteral("/SAYACLAR.db"));
        accounting::MuhasebeFirmasi f;
        f.kod = QStringLiteral("F01");
        f.yillar = QStringLiteral("200720082009");
        f.unvan = QStringLiteral("DENEME GIDA");
        mt::firmaYaz(kok + QStringLiteral("/FIRMA.DB"), {f});
        mt::paramaltYaz(firma + QStringLiteral("/paramalt.DB"), QStringLiteral("999.99.999"));
        hesapPlaniYaz({});
    }

    QString path() const { return dir_->path(); }

    accounting::AliasTablosu aliaslar() const {
        accounting::AliasTablosu a;
        a.setKlasor(accounting::AliasTablosu::muh001(), muh001);
        a.setKlasor(accounting::AliasTablosu::muhRoot(), kok);
        a.setKlasor(accounting::AliasTablosu::islRoot(), islKok);
        a.setKlasor(accounting::AliasTablosu::isl001(), isl001);
        return a;
    }

    void hesapPlaniYaz(const QVector<accounting::Hesap> &hesaplar) {
        accounting::muhasebetablolari::hesapYaz(yil + QStringLiteral("/Hesap.DB"), hesaplar);
        // Time of the write a second on, so a rewrite within one second is still noticed.
        QFile f(yil + QStringLiteral("/Hesap.DB"));
        if (f.open(QIODevice::ReadWrite))
            f.setFileTime(QDateTime::currentDateTime().addSecs(++yazim_),
                          QFileDevice::FileModificationTime);
    }

    QString kok, muh001, firma, yil, islKok, isl001;

private:
    static std::unique_ptr<QTemporaryDir> yeniKlasor() {
        return std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/dd-XXXXXX"));
    }
    std::unique_ptr<QTemporaryDir> dir_ = yeniKlasor();
    int yazim_ = 0;
};

}  // namespace testsupport
