/*
 * Prepares a saved declaration for printing and loads its print template. The steps in
 * beyannameyiBaskiyaAc run in a fixed order: the taxpayer becomes active, the saved declarations
 * are reopened, the header is positioned on the ID, and then the child datasets open.
 */
#include "reports/BeyannameBaskisi.h"

#include "data/TDMBS.h"
#include "declarations/common/Beyanname.h"
#include "reports/TDMRapor.h"
#include "store/Dataset.h"

namespace reports {

bool beyannameyiBaskiyaAc(declarations::Beyanname &beyanname, const QVariant &id) {
    shell::TDMBS &dm = beyanname.dm();
    const QString table = beyanname.tur().baslikTablosu;
    const QVariant mukellef = dm.IBDBParametre.scalar(
        QStringLiteral("select MUKELLEFID from %1 where ID = ?").arg(table), {id});
    // No header row for the ID gives false before the active taxpayer is changed.
    if (mukellef.isNull()) return false;
    dm.aktifMukellefiAc(mukellef);
    beyanname.kayitliBeyannameleriAc();
    if (!beyanname.baslik().locate(QStringLiteral("ID"), id)) return false;
    beyanname.cocuklariAc();
    return true;
}

bool beyannameSablonunuYukle(TDMRapor &rapor, const declarations::Beyanname &beyanname,
                             QString *error) {
    return rapor.sablonYukle(beyanname.yazdirmaSablonu(rapor.raporKlasoru()), error);
}

}  // namespace reports
