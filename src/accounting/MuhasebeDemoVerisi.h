#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "accounting/AliasTablosu.h"

namespace store {
class Database;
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

}  // namespace accounting::demo
