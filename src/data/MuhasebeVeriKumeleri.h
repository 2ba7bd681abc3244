#pragma once

#include "store/Dataset.h"

namespace store {
class Database;
}

namespace shell {

// The accounting links' datasets of the data module: the active taxpayer's link rows and the
// formula rows of one link.
struct MuhasebeVeriKumeleri {
    explicit MuhasebeVeriKumeleri(store::Database &db);
    // Cancels pending changes and closes both (end of the run).
    void kapat();

    // MUHASEBE rows of :MUKELLEFID, by kind.
    store::Dataset IBDSMuhasebe;
    // MUHFORMUL rows of :MUHID, in their order.
    store::Dataset IBDSMuhFormul;
};

}  // namespace shell
