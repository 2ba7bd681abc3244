/*
 * Taxpayer picker over the shared taxpayer cursor. A grid with incremental search moves the
 * cursor. Accepting reads the filter text and, when a target dataset was given, copies the
 * taxpayer into it through mukellefSecimiUygula, then closes the window.
 */
#include "registry/ui/TFrmMukellefArama.h"

#include "registry/Secimler.h"
#include "store/Dataset.h"
#include "widgets/DbGrid.h"
#include "widgets/KartPenceresi.h"

namespace registry {

TFrmMukellefArama::TFrmMukellefArama(store::Dataset &mukellef, MukellefHedefi hedef,
                                     store::Dataset *target, QWidget *parent)
    : AramaPenceresi(QStringLiteral("Mükellef Arama"), parent),
      mukellef_(mukellef),
      hedef_(hedef),
      target_(target) {
    auto *grid = new widgets::DbGrid(&mukellef);
    grid->setColumns({{QStringLiteral("KODU"), QStringLiteral("Kodu")},
                      {QStringLiteral("UNVANI1"), QStringLiteral("Ünvanı 1 (Soyadı)")},
                      {QStringLiteral("UNVANI2"), QStringLiteral("Ünvanı 2 (Adı)")},
                      {QStringLiteral("TIP"), QStringLiteral("Mükellef Türü")}});
    grid->setIncrementalSearch(echo());
    connect(grid, &widgets::DbGrid::chosen, this, &TFrmMukellefArama::accept);
    setList(grid);
}

void TFrmMukellefArama::accept() {
    // With no taxpayer rows, nothing is read or copied, and the window still closes as accepted.
    if (!mukellef_.isEmpty()) {
        filterValue_ = mukellefFiltreDegeri(hedef_, mukellef_);
        // The copy runs only with a target dataset. The card's own search passes none, so there
        // the cursor move is the whole result.
        if (target_)
            widgets::runCommand([this] { mukellefSecimiUygula(hedef_, mukellef_, *target_); });
    }
    AramaPenceresi::accept();
}

}  // namespace registry
