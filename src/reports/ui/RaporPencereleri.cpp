/*
 * Runs templates from the report data module into the modal preview, and gives the declaration
 * windows a print command that takes the same path.
 */
#include "reports/ui/RaporPencereleri.h"

#include <QApplication>
#include <QFileInfo>

#include "base/Prompter.h"
#include "declarations/common/BeyannameTuru.h"
#include "reports/TDMRapor.h"
#include "reports/ui/TFrmOnizleme.h"
#include "store/FbError.h"
#include "widgets/KartPenceresi.h"

namespace reports::ui {

std::function<void(TFrmOnizleme &)> onizlemeKancasi;

bool onizlemeGoster(TDMRapor &rapor, shell::Prompter &prompter, const QString &title,
                    QWidget *parent) {
    PreparedReport prepared;
    try {
        prepared = rapor.hazirla();
    } catch (const store::FbError &e) {
        prompter.error(e.userText());
        return false;
    }
    TFrmOnizleme preview(std::move(prepared), prompter, title, parent);
    // The hook sees the finished dialog just before exec.
    if (onizlemeKancasi) onizlemeKancasi(preview);
    preview.exec();
    return true;
}

bool sablonuGoster(TDMRapor &rapor, const QString &path, shell::Prompter &prompter,
                   const QString &title, QWidget *parent) {
    QString error;
    if (!rapor.sablonYukle(path, &error)) {
        prompter.warning(error);
        return false;
    }
    return onizlemeGoster(rapor, prompter, title, parent);
}

void RaporYazdirma::yazdir(const declarations::BeyannameTuru &tur, const QVariant &,
                           shell::Prompter &prompter) {
    // The declaration ID is unused: the kind alone picks the template, and the active window
    // parents the preview.
    widgets::runCommand([&] {
        sablonuGoster(rapor_, rapor_.sablonYolu(tur.yazdirmaSablonu), prompter, tur.formBasligi,
                      QApplication::activeWindow());
    });
}

// rapor_ is declared before yazdirma_, so it is built first and destroyed last, outliving the
// reference that yazdirma_ holds.
RaporModulu::RaporModulu(QObject *owner, shell::TDMBS &dm)
    : QObject(owner),
      rapor_(std::make_unique<TDMRapor>(dm)),
      yazdirma_(std::make_unique<RaporYazdirma>(*rapor_)) {}

RaporModulu::~RaporModulu() = default;

}  // namespace reports::ui
