#pragma once

#include "registry/Secimler.h"
#include "widgets/AramaPenceresi.h"

namespace store {
class Dataset;
}

namespace registry {

// "Müşavir Arama": picks an accountant on the shared accountant cursor. "Tamam" copies it into
// the target by where it was opened from (the cards window's picker only moves the cursor).
class TFrmMusavirArama : public widgets::AramaPenceresi {
    Q_OBJECT
public:
    TFrmMusavirArama(store::Dataset &musavir, MusavirHedefi hedef, store::Dataset *target,
                     QWidget *parent = nullptr);
    void accept() override;

private:
    store::Dataset &musavir_;
    MusavirHedefi hedef_;
    store::Dataset *target_;
};

}  // namespace registry
