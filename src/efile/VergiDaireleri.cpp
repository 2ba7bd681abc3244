/*
 * Builds the tax-office code list from the code files in a given XML folder. It takes the one
 * definition whose dataset is "ClientDataVergi", reads that definition's data file with its layout
 * and returns the list already opened.
 */
#include "efile/VergiDaireleri.h"

#include <QDir>

#include "codelists/CodeFileReader.h"
#include "codelists/KodListeleri.h"

namespace efile {

std::unique_ptr<codelists::CodeList> vergiDaireleriniOku(const QString &xmlKlasoru) {
    for (const codelists::Definition &d : codelists::definitions()) {
        // Only the first matching definition is used, because the loop returns on it.
        if (d.dataset != u"ClientDataVergi") continue;
        auto liste = std::make_unique<codelists::CodeList>(d.dataset, d.layout.fields);
        liste->open(
            codelists::CodeFileReader().read(QDir(xmlKlasoru).filePath(d.dataFile), d.layout));
        return liste;
    }
    // Reached only when no definition names that dataset.
    throw codelists::CodeFileError(QStringLiteral("Vergi daireleri listesi tanımlı değil."));
}

}  // namespace efile
