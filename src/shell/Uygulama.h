#pragma once

#include <memory>

#include "TDMBS.h"
#include "TVeritabaniAyarlari.h"

namespace shell {

class Prompter;
class TFrmMain;

// The program's start-up, in its binding order: the application title, the main window (which
// loads the SMS component), the main data module (settings, connection, datasets, code lists),
// then the main window shown maximised, whose first showing asks for the user and the active
// taxpayer, upgrades the schema and loads the tax calendar.
class Uygulama {
public:
    explicit Uygulama(Prompter &prompter);
    ~Uygulama();

    // Everything before the main window is shown. False when the database could not be reached:
    // the program must then end without showing anything. The editor edits the connection
    // settings (the settings dialog when none is given).
    bool baslat(TVeritabaniAyarlari::Editor editor = {});
    // Shows the main window maximised; its show handler follows.
    void goster();

    TDMBS &dm() { return *dm_; }
    TFrmMain &anaForm() { return *main_; }
    TDMBS::Sonuc sonuc() const { return sonuc_; }

private:
    Prompter &prompter_;
    std::unique_ptr<TDMBS> dm_;
    std::unique_ptr<TFrmMain> main_;
    TDMBS::Sonuc sonuc_ = TDMBS::Sonuc::Hata;
};

// Binds the windows of the program's areas to the main window's commands.
void pencereleriBagla(TFrmMain &main, TDMBS &dm, Prompter &prompter);

}  // namespace shell
