#pragma once

#include <QString>
#include <QStringList>
#include <array>

#include "registry/MukellefIslemleri.h"

namespace store {
class Dataset;
}

namespace reports {

// The taxpayer lists and labels of the report filter.

// "Sıralama Şekli :" choices in their order.
const QStringList &siralamaSecenekleri();
// The order clause of a choice (its index in the list above; -1: none chosen → by code).
// "Mükellef Soyadına Göre Sırala" orders by the first title (the surname of a person).
QString siralamaCumlesi(int secim);

// "select * from MUKELLEF " + (" Where " + condition + " ") + order clause, the condition
// built by the taxpayer range filter from the six rows, with its values as parameters.
struct MukellefRaporSorgusu {
    QString sql;
    registry::SqlKosul kosul;
};
MukellefRaporSorgusu mukellefRaporSorgusu(const std::array<registry::Aralik, 6> &araliklar,
                                          int siralama);
// Closes the query, gives it the statement and its parameters and opens it.
void mukellefRaporunuAc(store::Dataset &IBQMukellefRapor, const MukellefRaporSorgusu &sorgu);

// The templates of the "Raporlar" menu entries that print taxpayer lists and labels.
struct MukellefRaporTuru {
    QString komut;   // main-window command name
    QString baslik;  // menu caption
    QString sablon;  // template name in the report folder
};
const QVector<MukellefRaporTuru> &mukellefRaporlari();

}  // namespace reports
