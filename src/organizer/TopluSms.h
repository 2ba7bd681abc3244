#pragma once

#include <QString>
#include <QVector>
#include <array>

#include "organizer/SmsKomutlari.h"
#include "registry/MukellefIslemleri.h"

namespace store {
class Dataset;
}

namespace organizer {

// The statements and the recipient list of the bulk SMS window ("Toplu SMS Gönderme
// İşlemleri"). Every value a user typed, and every chosen ID, reaches the statement as a
// parameter.
namespace toplusms {

// The list as the window opens: every taxpayer, by first then second title.
QString acilisSorgusu();
// "Süz": the taxpayer range filter over the six From/To pairs (code, title 1, title 2, type,
// province, tax office), ordered by second then first title.
registry::SqlKosul suzmeSorgusu(const std::array<registry::Aralik, 6> &araliklar);
// "Seçtiklerimi Listele": exactly the taxpayers with these IDs, ordered as "Süz" orders them.
// The IDs go in groups small enough for the database's lists.
registry::SqlKosul secilenlerSorgusu(const QVector<qint64> &idler);
// Binds a statement text and its parameters to the window's list.
void listeyiAc(store::Dataset &liste, const registry::SqlKosul &sorgu);

// Every row of the list in its order, as the SMS component takes recipients (the phone is
// GSMKOD followed by GSM without a separator; rows without GSM stay in, for the numbering).
QVector<SmsAlici> alicilar(const store::Dataset &liste);

}  // namespace toplusms
}  // namespace organizer
