#include "widgets/YaziTipleri.h"

#include <QFontDatabase>
#include <QStringList>

#ifdef DECLDESK_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace widgets {

namespace {
YaziTipiHazirligi *etkin = nullptr;
}

YaziTipiHazirligi::YaziTipiHazirligi() {
    std::promise<void> yapilandirma;
    yapilandirma_ = yapilandirma.get_future().share();
    thread_ = std::thread(
        [uygulama = uygulama_.get_future(), yapilandirma = std::move(yapilandirma)]() mutable {
#ifdef DECLDESK_FONTCONFIG
            // The configuration FcInit makes is the one the font database later finds in place.
            FcInit();
#endif
            yapilandirma.set_value();
            if (uygulama.get()) QFontDatabase::families();
        });
    etkin = this;
}

YaziTipiHazirligi::~YaziTipiHazirligi() {
    bekle();
    etkin = nullptr;
}

void YaziTipiHazirligi::uygulamaHazir() {
    if (!etkin || etkin->bildirildi_) return;
    etkin->bildirildi_ = true;
    etkin->uygulama_.set_value(true);
}

void YaziTipiHazirligi::yapilandirmayiBekle() {
    if (etkin) etkin->yapilandirma_.wait();
}

void YaziTipiHazirligi::bekle() {
    if (!etkin || !etkin->thread_.joinable()) return;
    if (!etkin->bildirildi_) {
        etkin->bildirildi_ = true;
        etkin->uygulama_.set_value(false);
    }
    etkin->thread_.join();
}

}  // namespace widgets
