#include "registry/ui/TFrmMukellefArama.h"

#include "registry/Secimler.h"
#include "store/Dataset.h"
#include "widgets/DbGrid.h"
#include "widgets/KartPenceresi.h"

namespace registry {

TFrmMukellefArama::TFrmMukellefArama(store::Dataset &mukellef, int mode, store::Dataset *target,
                                     QWidget *parent)
    : AramaPenceresi(QStringLiteral("Mükellef Arama"), parent),
      mukellef_(mukellef),
      mode_(mode),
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
    if (!mukellef_.isEmpty()) {
        filterValue_ = mukellefFiltreDegeri(mode_, mukellef_);
        if (target_)
            widgets::runCommand([this] { mukellefSecimiUygula(mode_, mukellef_, *target_); });
    }
    AramaPenceresi::accept();
}

}  // namespace registry
