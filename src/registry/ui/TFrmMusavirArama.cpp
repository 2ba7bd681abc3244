/*
 * Accountant search window. A grid over the accountant dataset is searched incrementally through
 * the base window's echo, and choosing a row accepts. On accept, the current accountant is applied
 * to the target by the given destination.
 */
#include "registry/ui/TFrmMusavirArama.h"

#include "registry/Secimler.h"
#include "store/Dataset.h"
#include "widgets/DbGrid.h"
#include "widgets/KartPenceresi.h"

namespace registry {

TFrmMusavirArama::TFrmMusavirArama(store::Dataset &musavir, MusavirHedefi hedef,
                                   store::Dataset *target, QWidget *parent)
    : AramaPenceresi(QStringLiteral("Müşavir Arama"), parent),
      musavir_(musavir),
      hedef_(hedef),
      target_(target) {
    auto *grid = new widgets::DbGrid(&musavir);
    grid->setColumns({{QStringLiteral("KODU"), QStringLiteral("Kodu")},
                      {QStringLiteral("ADI"), QStringLiteral("Adı")},
                      {QStringLiteral("SOYADI"), QStringLiteral("Soyadı")},
                      {QStringLiteral("TIPI"), QStringLiteral("Müşavir Türü")}});
    grid->setIncrementalSearch(echo());
    connect(grid, &widgets::DbGrid::chosen, this, &TFrmMusavirArama::accept);
    setList(grid);
}

void TFrmMusavirArama::accept() {
    // The selection is applied only when a target was given and the dataset has rows; otherwise
    // only the cursor has moved.
    if (target_ && !musavir_.isEmpty())
        widgets::runCommand([this] { musavirSecimiUygula(hedef_, musavir_, *target_); });
    AramaPenceresi::accept();
}

}  // namespace registry
