#pragma once

#include <QString>
#include <functional>

#include "declarations/common/BeyannameKomutlari.h"
#include "registry/Secimler.h"

class QWidget;

namespace shell {
class Prompter;
}
namespace store {
class Dataset;
}

namespace declarations {

// What the declaration windows use from the rest of the program, handed in where the program
// puts its windows together: the prompter, the commands of other areas, the searches of the
// header fields and the SMS command. A search or command left empty is not available: its
// button is disabled.
struct BeyannameOrtami {
    explicit BeyannameOrtami(shell::Prompter &p) : prompter(&p) {}

    shell::Prompter *prompter;
    BeyannameKomutlari komutlar;

    // A search that writes its choice into the header as its target says ("Vergi Dairesi
    // Arama", "Mükellef Arama" for the declarant, "Müşavir Arama" for the preparer).
    template <typename Hedef>
    using Arama = std::function<void(Hedef hedef, store::Dataset &baslik, QWidget *pencere)>;
    Arama<registry::VergiDairesiHedefi> vergiDairesiAra;
    Arama<registry::MukellefHedefi> mukellefAra;
    Arama<registry::MusavirHedefi> musavirAra;

    // "SMS": a message to the taxpayer the taxpayer cursor stands on.
    std::function<void(QWidget *pencere)> sms;
};

}  // namespace declarations
