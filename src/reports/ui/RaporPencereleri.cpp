#include "RaporPencereleri.h"

#include <QApplication>
#include <QFileInfo>

#include "TFrmOnizleme.h"
#include "TFrmRaporFiltre.h"
#include "TFrmRaporTasarimi.h"
#include "TFrmVergiLevhasi.h"
#include "declarations/common/BeyannameTuru.h"
#include "reports/MukellefRaporu.h"
#include "reports/TDMRapor.h"
#include "shell/Prompter.h"
#include "shell/TFrmMain.h"
#include "store/FbError.h"
#include "widgets/KartPenceresi.h"

namespace reports::ui {

std::function<void(TFrmOnizleme &)> onizlemeKancasi;

void onizlemeGoster(TDMRapor &rapor, shell::Prompter &prompter, const QString &title,
                    QWidget *parent) {
    TFrmOnizleme preview(rapor.hazirla(), prompter, title, parent);
    if (onizlemeKancasi) onizlemeKancasi(preview);
    preview.exec();
}

bool sablonuGoster(TDMRapor &rapor, const QString &path, shell::Prompter &prompter,
                   const QString &title, QWidget *parent) {
    QString error;
    if (!rapor.sablonYukle(path, &error)) {
        prompter.warning(error);
        return false;
    }
    onizlemeGoster(rapor, prompter, title, parent);
    return true;
}

void RaporYazdirma::yazdir(const declarations::BeyannameTuru &tur, const QVariant &,
                           shell::Prompter &prompter) {
    widgets::runCommand([&] {
        sablonuGoster(rapor_, rapor_.sablonYolu(tur.yazdirmaSablonu), prompter, tur.formBasligi,
                      QApplication::activeWindow());
    });
}

RaporModulu::RaporModulu(QObject *owner, shell::TDMBS &dm)
    : QObject(owner),
      rapor_(std::make_unique<TDMRapor>(dm)),
      yazdirma_(std::make_unique<RaporYazdirma>(*rapor_)) {}

RaporModulu::~RaporModulu() = default;

RaporModulu &raporPencereleriniBagla(shell::TFrmMain &main, shell::TDMBS &dm,
                                     shell::Prompter &prompter) {
    auto *m = new RaporModulu(&main, dm);
    TDMRapor &rapor = m->rapor();
    for (const MukellefRaporTuru &t : mukellefRaporlari()) {
        main.setKomut(t.komut, [&main, &rapor, &prompter, t] {
            TFrmRaporFiltre filtre(rapor, t.sablon, t.baslik, prompter, &main);
            filtre.exec();
        });
    }
    main.setKomut(QStringLiteral("VergiLevhasi"), [&main, &rapor, &prompter] {
        widgets::runCommand([&] {
            TFrmVergiLevhasi levha(rapor, prompter, &main);
            levha.exec();
        });
    });
    main.setKomut(QStringLiteral("RaporTasarimi"), [&main, &rapor, &prompter] {
        widgets::runCommand([&] {
            TFrmRaporTasarimi tasarim(rapor, prompter, &main);
            tasarim.exec();
        });
    });
    return *m;
}

}  // namespace reports::ui
