#pragma once

#include "registry/Secimler.h"
#include "widgets/AramaPenceresi.h"

namespace codelists {
class CodeList;
}
namespace store {
class Dataset;
}

namespace registry {

// "Vergi Dairesi Arama": picks a tax office from the tax-office code list. "Tamam" copies it
// into the target dataset by where it was opened from; the filter fields' targets leave the choice
// in chosenName().
class TFrmVergiDairesiArama : public widgets::AramaPenceresi {
    Q_OBJECT
public:
    TFrmVergiDairesiArama(codelists::CodeList &vergi, VergiDairesiHedefi hedef,
                          store::Dataset *target, QWidget *parent = nullptr);
    void accept() override;
    QString chosenName() const { return chosenName_; }

private:
    codelists::CodeList &vergi_;
    VergiDairesiHedefi hedef_;
    store::Dataset *target_;
    QString chosenName_;
};

}  // namespace registry
