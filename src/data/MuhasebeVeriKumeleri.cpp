/*
 * Builds the two accounting datasets on the one database, each from a name, a select with a named
 * parameter, its table and its ID generator. kapat cancels a pending edit and closes each, and
 * ignores database errors so that one failing dataset still lets the other close.
 */
#include "data/MuhasebeVeriKumeleri.h"

#include "store/FbError.h"

namespace shell {

MuhasebeVeriKumeleri::MuhasebeVeriKumeleri(store::Database &db)
    : IBDSMuhasebe(db, QStringLiteral("IBDSMuhasebe"),
                   QStringLiteral("select * from MUHASEBE Where MUKELLEFID = :MUKELLEFID Order by "
                                  "BEYANNAME_TUR, ID, BOLUM, ALAN"),
                   QStringLiteral("MUHASEBE"), QStringLiteral("GEN_MUHASEBE_ID")),
      IBDSMuhFormul(db, QStringLiteral("IBDSMuhFormul"),
                    QStringLiteral("select * from MUHFORMUL Where MUHID = :MUHID ORDER BY ID"),
                    QStringLiteral("MUHFORMUL"), QStringLiteral("GEN_MUHFORMUL_ID")) {}

void MuhasebeVeriKumeleri::kapat() {
    // The formula rows, which are read by a link's ID, close before the link rows.
    for (store::Dataset *ds : {&IBDSMuhFormul, &IBDSMuhasebe}) {
        try {
            if (ds->isEditing()) ds->cancel();
            ds->close();
        } catch (const store::FbError &) {
        }
    }
}

}  // namespace shell
