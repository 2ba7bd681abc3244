#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "accounting/AliasTablosu.h"

namespace store {
class Database;
}
namespace shell {
class TDMBS;
}

namespace accounting::demo {

struct Sonuc {
    AliasTablosu aliaslar;  // the folders of the four data sources, for the settings
    QStringList satirlar;   // a line for each kind of thing made
};

// The demo's bookkeeping and business-ledger data, written with pxlib under the folder:
//   Defterler/Muh           the bookkeeping root: FIRMA.DB with one firm, AGIDA
//   Defterler/Muh/AGIDA     its parameters (paramalt, the mask 999.99.999) and one folder per
//                           year (last year and this one) with a chart of accounts (Hesap.DB,
//                           twelve months of figures) and an address book (HesapAdres)
//   Defterler/Muh/001       SAYACLAR.db (the folder of the data source ZLKMUH001)
//   Defterler/Isl, Isl/001  the business ledger: its years, one card and a year of income and
//                           expense entries
// Taxpayer 100 (balance-sheet books) is bound to the firm for this year, with the template's
// links and formulas on its KDV1 fields and a custom exemption field; taxpayer 102 (business
// ledger) to the ledger card. Throws ParadoxHatasi or store::FbError.
Sonuc yukle(store::Database &db, const QString &klasor, const QDate &bugun);

// A step of the demo returns that the rules refused, with the message they gave.
struct DemoHatasi {
    QString mesaj;
};

// Taxpayer 100's returns for the month before bugun, made through the declarations' rules as a
// user makes them: a KDV1 return filled from the demo firm's chart ("Muhasebe Programından
// Al"), and a KDV2 return with one full-withholding row and its seller (the firm of the demo
// address book), consistent with each other. dm is attached to the database that yukle and the
// registry demo filled; the folders are yukle's. Returns a line for each return; throws
// DemoHatasi, ParadoxHatasi or store::FbError.
QStringList beyannameler(shell::TDMBS &dm, const AliasTablosu &aliaslar, const QDate &bugun);

}  // namespace accounting::demo
