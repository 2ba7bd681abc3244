#include "shell/Uygulama.h"

#include "data/KullaniciKurallari.h"
#include "shell/TFrmMain.h"
#include "shell/TFrmVeritabaniAyarlari.h"
#include "widgets/MessageBoxPrompter.h"
#include "widgets/OnCizim.h"
#include "widgets/Simgeler.h"
#include "widgets/YaziTipleri.h"

namespace shell {

Uygulama::Uygulama(Prompter &prompter, Baglayici baglayici)
    : prompter_(prompter), baglayici_(std::move(baglayici)) {}

Uygulama::~Uygulama() {
    main_.reset();  // the windows go before the data module they show
    dm_.reset();
}

bool Uygulama::baslat(TVeritabaniAyarlari::Editor editor) {
    // The application title; window captions stay the windows' own texts.
    MessageBoxPrompter::setProgramTitle(QStringLiteral("Zelko Deklaro"));
    dm_ = std::make_unique<TDMBS>();
    const TVeritabaniAyarlari::Editor ayarEditoru =
        editor ? editor : [this](TVeritabaniAyarlari &s) {
            return TFrmVeritabaniAyarlari::run(s, prompter_, nullptr);
        };
    dm_->baglanmayaBasla(prompter_, ayarEditoru);
    // The main window is built while the database is attached; it is kept only when the
    // attach succeeded.
    auto main = std::make_unique<TFrmMain>(*dm_, prompter_);
    // The font set-up begun at the top of main is finished (the window waited for its
    // fontconfig part before measuring its first text).
    widgets::YaziTipiHazirligi::bekle();
    sonuc_ = dm_->baglantiSonucu(prompter_, ayarEditoru);
    if (sonuc_ == TDMBS::Sonuc::BaglantiYok) return false;
    main_ = std::move(main);
    if (editor) main_->setAyarEditoru(editor);
    main_->setIlkBoyamaSonrasi([this] { hazirla(); });
    KullaniciKurallari::bagla(*dm_, prompter_);
    if (baglayici_) baglayici_(*main_, *dm_, prompter_);
    return true;
}

void Uygulama::hazirla() {
    if (hazir_) return;
    hazir_ = true;
    // The window is painted: nothing more is drawn ahead.
    widgets::OnCizim::durdur();
    if (sonuc_ == TDMBS::Sonuc::Hazir) sonuc_ = dm_->hazirla(prompter_);
}

void Uygulama::goster() {
    // The bars' icons, in the states the commands now have, are drawn on the start-up's drawing
    // thread while the window is laid out.
    widgets::simgeleriOnceCiz(*main_);
    main_->showMaximized();
}

}  // namespace shell
