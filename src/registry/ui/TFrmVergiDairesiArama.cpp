/*
 * Tax office search window over the shared tax office list. The grid shows the list through a
 * proxy that renames the headings, and moving in the grid moves the list's current row. On accept,
 * the chosen office's name is recorded and, when there is a target, the name and code are applied
 * to it through vergiDairesiSecimiUygula.
 */
#include "registry/ui/TFrmVergiDairesiArama.h"

#include <QHeaderView>
#include <QIdentityProxyModel>

#include "codelists/CodeList.h"
#include "registry/Secimler.h"
#include "store/Dataset.h"
#include "widgets/KartPenceresi.h"
#include "widgets/ListeGrid.h"

namespace registry {

namespace {

// The list's own headings are its field names; the window shows the user's captions.
class Captions : public QIdentityProxyModel {
public:
    Captions(codelists::CodeList &list, QObject *parent)
        : QIdentityProxyModel(parent), list_(list) {}
    // Headings are chosen by the field name at that section. Other fields, and sections past the
    // field list (which get an empty name), keep the list's own heading.
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o == Qt::Horizontal && role == Qt::DisplayRole) {
            const QString f = list_.fields().value(section).name;
            if (f == u"vdad") return QStringLiteral("Vergi Dairesi");
            if (f == u"vdil") return QStringLiteral("İli");
            if (f == u"vdkod") return QStringLiteral("Kodu");
        }
        return QIdentityProxyModel::headerData(section, o, role);
    }

private:
    codelists::CodeList &list_;
};

}  // namespace

TFrmVergiDairesiArama::TFrmVergiDairesiArama(codelists::CodeList &vergi, VergiDairesiHedefi hedef,
                                             store::Dataset *target, QWidget *parent)
    : AramaPenceresi(QStringLiteral("Vergi Dairesi Arama"), parent),
      vergi_(vergi),
      hedef_(hedef),
      target_(target) {
    auto *grid = new widgets::ListeGrid;
    auto *proxy = new Captions(vergi, grid);
    proxy->setSourceModel(&vergi);
    grid->setModel(proxy);
    // An identity proxy keeps the source's columns, so the list's field index also locates the
    // name column in the grid.
    grid->horizontalHeader()->setSectionResizeMode(vergi.fieldIndex(QStringLiteral("vdad")),
                                                   QHeaderView::Stretch);
    grid->setIncrementalSearch(echo());
    // The grid starts on the list's current row, if there is one.
    if (vergi.currentRow() >= 0) grid->setCurrentIndex(proxy->index(vergi.currentRow(), 0));
    // The list's current row follows the grid, as the shared list does for every window.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &i) {
                if (i.isValid()) vergi_.moveTo(i.row());
            });
    connect(grid, &widgets::ListeGrid::chosen, this, &TFrmVergiDairesiArama::accept);
    setList(grid);
}

void TFrmVergiDairesiArama::accept() {
    // With no current row, chosenName_ is left unchanged and nothing is applied, but the window
    // still accepts.
    if (vergi_.currentRow() >= 0) {
        // The name is recorded even when there is no target.
        chosenName_ = vergi_.value(QStringLiteral("vdad"));
        if (target_) {
            const QString kod = vergi_.value(QStringLiteral("vdkod"));
            widgets::runCommand(
                [&] { vergiDairesiSecimiUygula(hedef_, chosenName_, kod, *target_); });
        }
    }
    AramaPenceresi::accept();
}

}  // namespace registry
