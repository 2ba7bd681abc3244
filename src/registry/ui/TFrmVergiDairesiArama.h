#pragma once

#include "widgets/AramaPenceresi.h"

namespace codelists {
class CodeList;
}
namespace store {
class Dataset;
}

namespace registry {

// "Vergi Dairesi Arama": picks a tax office from the tax-office code list. "Tamam" copies it
// into the target dataset by mode; the filter modes leave the choice in chosenName().
class TFrmVergiDairesiArama : public widgets::AramaPenceresi {
    Q_OBJECT
public:
    TFrmVergiDairesiArama(codelists::CodeList &vergi, int mode, store::Dataset *target,
                          QWidget *parent = nullptr);
    void accept() override;
    QString chosenName() const { return chosenName_; }

private:
    codelists::CodeList &vergi_;
    int mode_;
    store::Dataset *target_;
    QString chosenName_;
};

}  // namespace registry
