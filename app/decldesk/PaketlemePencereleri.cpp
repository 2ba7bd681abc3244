/*
 * Gives the program's XML and package folders and binds the KDV1 and KDV2 packaging commands of
 * the main window. Each command goes through widgets::runCommand into paketlemeAc. paketlemeAc
 * reopens the kind's header dataset for the active taxpayer and the shared package dataset, then
 * shows the kind's window modally over them. The XML command made at the end asks for the active
 * taxpayer's code whenever it runs.
 */
#include "decldesk/PaketlemePencereleri.h"

#include <QAction>
#include <QDir>

#include "base/ProgramSettings.h"
#include "data/TDMBS.h"
#include "efile/ui/TFrmPaketleme.h"
#include "efile/ui/XmlOlusturmaKomutu.h"
#include "shell/TFrmMain.h"
#include "widgets/KartPenceresi.h"

namespace efile {

QString xmlKlasoru() {
    return QDir(shell::programHome()).filePath(QStringLiteral("XMLS"));
}

QString paketKlasoru() {
    return QDir(shell::programHome()).filePath(QStringLiteral("Paketler"));
}

namespace {

// This is the ID of the row current in IBQMukellef, or 0 when that query is closed or empty, so
// with no taxpayer the headers open for taxpayer 0.
QVariant aktifMukellef(shell::TDMBS &dm) {
    return dm.registry.IBQMukellef.isActive() && !dm.registry.IBQMukellef.isEmpty()
               ? dm.registry.IBQMukellef.value(QStringLiteral("ID"))
               : QVariant(0);
}

// Opens a kind's packaging window over the active taxpayer's headers of that kind.
template <typename Pencere>
void paketlemeAc(shell::TFrmMain &main, shell::TDMBS &dm, shell::Prompter &prompter,
                 store::Dataset &basliklar) {
    // The dataset is closed first so that the new MUKELLEFID takes effect when it opens again.
    basliklar.close();
    basliklar.setParam(QStringLiteral("MUKELLEFID"), aktifMukellef(dm));
    basliklar.open();
    dm.efile.IBDSPaket.close();
    dm.efile.IBDSPaket.open();
    // This stays empty when the main window has no enabled "InternetVergiDairesi" action. It is
    // looked up on every opening, so it follows the action's state at that moment.
    std::function<void()> internet;
    if (QAction *a = main.komut(QStringLiteral("InternetVergiDairesi")); a && a->isEnabled())
        internet = [a] { a->trigger(); };
    Pencere pencere({basliklar, dm.efile.IBDSPaket, dm.IBDBParametre, dm.ClientDataVergi,
                     paketKlasoru(), prompter, internet},
                    &main);
    pencere.exec();
}

}  // namespace

void paketlemePencereleriniBagla(shell::TFrmMain &main, shell::TDMBS &dm,
                                 shell::Prompter &prompter) {
    // The lambdas hold main, dm and prompter by reference, so all three must outlive the main
    // window's commands.
    main.setKomut(shell::TFrmMain::paketleme(QStringLiteral("KDV1")), [&main, &dm, &prompter] {
        widgets::runCommand([&] {
            paketlemeAc<TFrmPaketleme>(main, dm, prompter, dm.declarations().IBDSKDV1_Genel);
        });
    });
    main.setKomut(shell::TFrmMain::paketleme(QStringLiteral("KDV2")), [&main, &dm, &prompter] {
        widgets::runCommand([&] {
            paketlemeAc<TFrmKDV2Paketle>(main, dm, prompter, dm.declarations().IBDSKDV2_Genel);
        });
    });
}

std::unique_ptr<XmlOlusturmaKomutu> xmlOlusturmaKomutu(shell::TDMBS &dm) {
    return std::make_unique<XmlOlusturmaKomutu>(
        dm.IBDBParametre, dm.ClientDataVergi,
        [&dm] {
            // This is evaluated each time the command asks, so it gives the taxpayer active at
            // that moment, or an empty code when none is.
            return dm.registry.IBQMukellef.isActive() && !dm.registry.IBQMukellef.isEmpty()
                       ? dm.registry.IBQMukellef.text(QStringLiteral("KODU"))
                       : QString();
        },
        xmlKlasoru());
}

}  // namespace efile
