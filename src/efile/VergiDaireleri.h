#pragma once

#include <QString>
#include <memory>

#include "codelists/CodeList.h"

namespace efile {

// The tax-office list (vdad, vdil, vdkod) read from the code files of an XML folder, for work
// without the data module (the command line, batch work). Throws codelists::CodeFileError.
std::unique_ptr<codelists::CodeList> vergiDaireleriniOku(const QString &xmlKlasoru);

}  // namespace efile
