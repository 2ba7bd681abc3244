#pragma once

#include "widgets/AramaPenceresi.h"

namespace store {
class Dataset;
}

namespace registry {

// "Müşavir Arama": picks an accountant on the shared accountant cursor. "Tamam" copies it into
// the target by the opener's mode (the cards window's mode 1 only moves the cursor).
class TFrmMusavirArama : public widgets::AramaPenceresi {
    Q_OBJECT
public:
    TFrmMusavirArama(store::Dataset &musavir, int mode, store::Dataset *target,
                     QWidget *parent = nullptr);
    void accept() override;

private:
    store::Dataset &musavir_;
    int mode_;
    store::Dataset *target_;
};

}  // namespace registry
