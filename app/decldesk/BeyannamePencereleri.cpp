/*
 * Connects the KDV1 and KDV2 declaration windows to the main window's commands. One Beyannameler
 * object, parented to the main window, holds both kinds' rules and the environment their windows
 * use: search callbacks that open modal tax office, taxpayer and accountant searches, and an SMS
 * callback. Each bound command passes the kind's rules, the data module, the shared environment
 * and the main window to that kind's new-declaration or saved-declarations entry point. The
 * command lambdas keep a raw pointer to the object, which stays valid because the main window owns
 * it.
 */
#include "decldesk/BeyannamePencereleri.h"

#include <QObject>

#include "data/TDMBS.h"
#include "declarations/kdv1/Kdv1Rules.h"
#include "declarations/kdv2/Kdv2Rules.h"
#include "declarations/ui/BeyannameOrtami.h"
#include "declarations/ui/BeyannameSms.h"
#include "declarations/ui/TFrmKDV1Save.h"
#include "declarations/ui/TFrmKDV2Save.h"
#include "decldesk/SmsBaglantisi.h"
#include "registry/ui/TFrmMukellefArama.h"
#include "registry/ui/TFrmMusavirArama.h"
#include "registry/ui/TFrmVergiDairesiArama.h"
#include "shell/TFrmMain.h"

namespace decldesk {

namespace {

// The declaration kinds' rules and what their windows use, owned by the main window.
class Beyannameler : public QObject {
public:
    // With the main window as QObject parent, the object is deleted with the main window. The
    // lambdas hold dm, main and prompter by reference, so these must live as long as the main
    // window does.
    Beyannameler(shell::TFrmMain &main, shell::TDMBS &dm, shell::Prompter &prompter)
        : QObject(&main), ortam(prompter), kdv1(dm, prompter), kdv2(dm, prompter) {
        ortam.vergiDairesiAra = [&dm](registry::VergiDairesiHedefi hedef, store::Dataset &baslik,
                                      QWidget *pencere) {
            registry::TFrmVergiDairesiArama arama(dm.ClientDataVergi, hedef, &baslik, pencere);
            arama.exec();
        };
        ortam.mukellefAra = [&dm](registry::MukellefHedefi hedef, store::Dataset &baslik,
                                  QWidget *pencere) {
            registry::TFrmMukellefArama arama(dm.registry.IBDSMukellef, hedef, &baslik, pencere);
            arama.exec();
        };
        ortam.musavirAra = [&dm](registry::MusavirHedefi hedef, store::Dataset &baslik,
                                 QWidget *pencere) {
            registry::TFrmMusavirArama arama(dm.registry.IBDSMusavir, hedef, &baslik, pencere);
            arama.exec();
        };
        // The widget argument is unused; the SMS goes through the main window's SMS object on
        // behalf of the current user.
        ortam.sms = [&main, &dm, &prompter](QWidget *) {
            declarations::beyannameSms(dm.registry.IBDSMukellef, smsNesnesi(main), main.kullanici(),
                                       prompter);
        };
    }

    declarations::BeyannameOrtami ortam;
    declarations::Kdv1Rules kdv1;
    declarations::Kdv2Rules kdv2;
};

}  // namespace

void beyannamePencereleriniBagla(shell::TFrmMain &main, shell::TDMBS &dm, shell::Prompter &prompter,
                                 const declarations::BeyannameKomutlari &komutlar) {
    // Never deleted here; the main window owns it through its QObject parent.
    auto *b = new Beyannameler(main, dm, prompter);
    // The other areas' commands are copied in after construction, so the declaration windows
    // opened from any command see them.
    b->ortam.komutlar = komutlar;
    const QString kdv1 = QStringLiteral("KDV1");
    main.setKomut(shell::TFrmMain::yeniBeyanname(kdv1), [b, &main, &dm] {
        declarations::kdv1YeniBeyanname(b->kdv1, dm, b->ortam, &main);
    });
    main.setKomut(shell::TFrmMain::kayitliBeyannameler(kdv1), [b, &main, &dm] {
        declarations::kdv1KayitliBeyannameler(b->kdv1, dm, b->ortam, &main);
    });
    const QString kdv2 = QStringLiteral("KDV2");
    main.setKomut(shell::TFrmMain::yeniBeyanname(kdv2), [b, &main, &dm] {
        declarations::kdv2YeniBeyanname(b->kdv2, dm, b->ortam, &main);
    });
    main.setKomut(shell::TFrmMain::kayitliBeyannameler(kdv2), [b, &main, &dm] {
        declarations::kdv2KayitliBeyannameler(b->kdv2, dm, b->ortam, &main);
    });
}

}  // namespace decldesk
