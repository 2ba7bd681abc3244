#pragma once

#include "registry/Secimler.h"
#include "widgets/AramaPenceresi.h"

namespace store {
class Dataset;
}

namespace registry {

// "Mükellef Arama": picks a taxpayer on the shared taxpayer cursor. "Tamam" copies into the
// target dataset by where it was opened from; the filter fields' targets leave the value in
// filterValue().
class TFrmMukellefArama : public widgets::AramaPenceresi {
    Q_OBJECT
public:
    TFrmMukellefArama(store::Dataset &mukellef, MukellefHedefi hedef, store::Dataset *target,
                      QWidget *parent = nullptr);
    void accept() override;
    QString filterValue() const { return filterValue_; }

private:
    store::Dataset &mukellef_;
    MukellefHedefi hedef_;
    store::Dataset *target_;
    QString filterValue_;
};

}  // namespace registry
