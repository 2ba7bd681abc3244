/*
 * Builds the bulk SMS statements and turns the opened list into recipients. Each query function
 * returns a statement text together with its parameters, listeyiAc binds that pair to the window's
 * dataset, and alicilar then reads the dataset's rows. The list must be opened before alicilar is
 * called; an inactive list gives no recipients.
 */
#include "organizer/TopluSms.h"

#include "store/Dataset.h"

namespace organizer::toplusms {

namespace {
const QString kSirala = QStringLiteral(" order by UNVANI2, UNVANI1 ");
constexpr int kGrup = 500;  // IDs per "in" list (the database takes at most 1500)
}  // namespace

QString acilisSorgusu() {
    return QStringLiteral("select * from MUKELLEF order by UNVANI1, UNVANI2");
}

registry::SqlKosul suzmeSorgusu(const std::array<registry::Aralik, 6> &araliklar) {
    registry::SqlKosul k = registry::mukellefAralikFiltresi(araliklar);
    QString sql = QStringLiteral("select * from MUKELLEF ");
    // When the range filter has no condition, no Where is added and every taxpayer is listed.
    if (!k.isEmpty()) sql += QStringLiteral(" Where ") + k.text + u' ';
    k.text = sql + kSirala;
    return k;
}

registry::SqlKosul secilenlerSorgusu(const QVector<qint64> &idler) {
    registry::SqlKosul k;
    QStringList groups;
    // IDs {7, 9} become "ID in (:SECILEN0 , :SECILEN1 )". 1200 IDs make three groups: 0–499,
    // 500–999 and 1000–1199. The groups are joined with " or ".
    for (int start = 0; start < idler.size(); start += kGrup) {
        QStringList names;
        for (int i = start; i < std::min<qint64>(idler.size(), start + kGrup); ++i) {
            // Each parameter name comes from the ID's place in the vector, so names stay unique
            // across groups.
            const QString name = QStringLiteral("SECILEN%1").arg(i);
            names << u':' + name;
            k.params.append({name, idler[i]});
        }
        groups << QStringLiteral("ID in (") + names.join(QStringLiteral(" , ")) +
                      QStringLiteral(" )");
    }
    // Nothing chosen: a condition that holds for no row.
    const QString where =
        groups.isEmpty() ? QStringLiteral("1 = 0") : groups.join(QStringLiteral(" or "));
    k.text =
        QStringLiteral("select * from MUKELLEF Where  (") + where + QStringLiteral(") ") + kSirala;
    return k;
}

void listeyiAc(store::Dataset &liste, const registry::SqlKosul &sorgu) {
    // The dataset is closed first so the new text and parameters take effect on open.
    liste.close();
    liste.setSelectSql(sorgu.text);
    sorgu.bind(liste);
    liste.open();
}

QVector<SmsAlici> alicilar(const store::Dataset &liste) {
    QVector<SmsAlici> out;
    if (!liste.isActive()) return out;
    // The column positions are looked up once, not for every row.
    const int kod = liste.fieldIndex(QStringLiteral("GSMKOD"));
    const int gsm = liste.fieldIndex(QStringLiteral("GSM"));
    const int u1 = liste.fieldIndex(QStringLiteral("UNVANI1"));
    const int u2 = liste.fieldIndex(QStringLiteral("UNVANI2"));
    out.reserve(liste.rowCount());
    // Only the number parts are trimmed, so the joined phone has no stray spaces. The titles are
    // kept as stored.
    for (int r = 0; r < liste.rowCount(); ++r)
        out << SmsAlici{liste.valueAt(r, kod).toString().trimmed(),
                        liste.valueAt(r, gsm).toString().trimmed(), liste.valueAt(r, u1).toString(),
                        liste.valueAt(r, u2).toString()};
    return out;
}

}  // namespace organizer::toplusms
