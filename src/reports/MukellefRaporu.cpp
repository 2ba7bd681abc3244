/*
 * Supplies the taxpayer report filter's sort choices and turns the chosen choice and the six range
 * rows into a select statement over MUKELLEF. It then opens a dataset with that statement and its
 * bound condition values, and lists the menu entries that print taxpayer lists and labels.
 * mukellefRaporSorgusu builds the statement from siralamaCumlesi and the range condition.
 * mukellefRaporunuAc must receive that same result, so the condition it binds matches the text in
 * the statement.
 */
#include "reports/MukellefRaporu.h"

#include "store/Dataset.h"

namespace reports {

const QStringList &siralamaSecenekleri() {
    // Built once on first call and returned by reference. Each caption's position is the index
    // siralamaCumlesi switches on, so reordering the list changes which clause each caption gets.
    static const QStringList list = {
        QStringLiteral("Mükellef Koduna Göre Sırala"),
        QStringLiteral("Mükellef Soyadına Göre Sırala"),
        QStringLiteral("Mükellef Adına Göre Sırala"),
        QStringLiteral("Mükellef Soyadı Adına Göre Sırala"),
        QStringLiteral("Mükellef Türüne Göre Sırala"),
        QStringLiteral("Vergi Dairesine Göre Sırala"),
        QStringLiteral("İle Göre Sırala"),
    };
    return list;
}

QString siralamaCumlesi(int secim) {
    // Any index outside 1..6 falls to the default and orders by KODU. That covers 0 for the first
    // caption and -1 when nothing is chosen.
    switch (secim) {
        // Left open by the original program (it named a column the table lacks): the surname
        // (first title) in Turkish alphabetical order, then the name.
        case 1:
            return QStringLiteral("order by UNVANI1 COLLATE PXW_TURK, UNVANI2 COLLATE PXW_TURK ");
        case 2:
            return QStringLiteral("order by UNVANI1 ");
        case 3:
            return QStringLiteral("order by UNVANI2, UNVANI1 ");
        case 4:
            return QStringLiteral("order by TIP ");
        case 5:
            return QStringLiteral("order by VERGIDAIRESI, UNVANI2, UNVANI1  ");
        case 6:
            return QStringLiteral("order by IL ");
        default:
            return QStringLiteral("order by KODU ");
    }
}

MukellefRaporSorgusu mukellefRaporSorgusu(const std::array<registry::Aralik, 6> &araliklar,
                                          int siralama) {
    MukellefRaporSorgusu s;
    s.kosul = registry::mukellefAralikFiltresi(araliklar);
    s.sql = QStringLiteral("select * from MUKELLEF ");
    // An empty condition adds no Where, giving e.g. "select * from MUKELLEF order by KODU ".
    // Otherwise the condition text sits between spaces before the order clause.
    if (!s.kosul.isEmpty()) s.sql += QStringLiteral(" Where ") + s.kosul.text + u' ';
    s.sql += siralamaCumlesi(siralama);
    return s;
}

void mukellefRaporunuAc(store::Dataset &q, const MukellefRaporSorgusu &sorgu) {
    // The statement is set before the condition binds its values, and the query opens last with
    // both in place.
    q.close();
    q.setSelectSql(sorgu.sql);
    sorgu.kosul.bind(q);
    q.open();
}

const QVector<MukellefRaporTuru> &mukellefRaporlari() {
    // Each entry holds command name, caption and template name. The template name can differ from
    // the command, e.g. "MukellefTelefonListesi" prints "MukellefTelListesi".
    static const QVector<MukellefRaporTuru> list = {
        {QStringLiteral("MukellefListesi"), QStringLiteral("Mükellef Listesi"),
         QStringLiteral("MukellefListesi")},
        {QStringLiteral("DetayliMukellefListesi"), QStringLiteral("Detaylı Mükellef Listesi"),
         QStringLiteral("DetaylıMukellefListesi")},
        {QStringLiteral("MukellefAdresListesi"), QStringLiteral("Mükellef Adres Listesi"),
         QStringLiteral("MukellefAdresListesi")},
        {QStringLiteral("MukellefTelefonListesi"), QStringLiteral("Mükellef Telefon Listesi"),
         QStringLiteral("MukellefTelListesi")},
        {QStringLiteral("Mukellef3luEtiket"), QStringLiteral("Mükellef 3'lü Etiket Listesi"),
         QStringLiteral("Etiket3lu")},
        {QStringLiteral("Mukellef2liEtiket"), QStringLiteral("Mükellef 2'li Etiket Listesi"),
         QStringLiteral("Etiket2li")},
    };
    return list;
}

}  // namespace reports
