/*
 * Runs the font set-up on one background thread, ordered by three one-shot promises: configuration
 * read, whether the application object exists, database filled. The static calls reach the
 * instance through a file-level pointer the constructor sets.
 */
#include "widgets/YaziTipleri.h"

#include <QFontDatabase>
#include <QStringList>

#include "widgets/OnCizim.h"

#ifdef DECLDESK_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace widgets {

namespace {
YaziTipiHazirligi *etkin = nullptr;
}

YaziTipiHazirligi::YaziTipiHazirligi() {
    std::promise<void> yapilandirma, hazir;
    yapilandirma_ = yapilandirma.get_future().share();
    hazir_ = hazir.get_future().share();
    OnCizim::ac();
    thread_ =
        std::thread([uygulama = uygulama_.get_future(), yapilandirma = std::move(yapilandirma),
                     hazir = std::move(hazir)]() mutable {
#ifdef DECLDESK_FONTCONFIG
            // The configuration FcInit makes is the one the font database later finds in place.
            FcInit();
#endif
            yapilandirma.set_value();
            // Blocks until uygulamaHazir or bekle settles the promise; with false, neither the
            // database filling nor the drawing runs.
            const bool uygulamaVar = uygulama.get();
            if (uygulamaVar) QFontDatabase::families();
            hazir.set_value();
            // Then what the first window asks to have drawn ahead, until its first painting.
            if (uygulamaVar) OnCizim::calistir();
        });
    etkin = this;
}

YaziTipiHazirligi::~YaziTipiHazirligi() {
    // Settles the application promise if still open, so the thread cannot stay blocked on get()
    // and join returns.
    bekle();
    OnCizim::durdur();
    thread_.join();
    etkin = nullptr;
}

void YaziTipiHazirligi::uygulamaHazir() {
    // bildirildi_ keeps the promise set at most once, since a second set_value would throw.
    if (!etkin || etkin->bildirildi_) return;
    etkin->bildirildi_ = true;
    etkin->uygulama_.set_value(true);
}

void YaziTipiHazirligi::yapilandirmayiBekle() {
    if (etkin) etkin->yapilandirma_.wait();
}

void YaziTipiHazirligi::bekle() {
    if (!etkin) return;
    if (!etkin->bildirildi_) {
        etkin->bildirildi_ = true;
        etkin->uygulama_.set_value(false);
    }
    etkin->hazir_.wait();
}

}  // namespace widgets
