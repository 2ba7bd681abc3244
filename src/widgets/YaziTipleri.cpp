#include "widgets/YaziTipleri.h"

#ifdef DECLDESK_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace widgets {

namespace {
YaziTipiHazirligi *etkin = nullptr;
}

YaziTipiHazirligi::YaziTipiHazirligi() {
#ifdef DECLDESK_FONTCONFIG
    // The configuration FcInit makes is the one the font database later finds in place.
    thread_ = std::thread([] { FcInit(); });
#endif
    etkin = this;
}

YaziTipiHazirligi::~YaziTipiHazirligi() {
    bekle();
    etkin = nullptr;
}

void YaziTipiHazirligi::bekle() {
    if (etkin && etkin->thread_.joinable()) etkin->thread_.join();
}

}  // namespace widgets
