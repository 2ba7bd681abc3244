#pragma once

#include <functional>
#include <memory>

#include "data/TDMBS.h"
#include "data/TVeritabaniAyarlari.h"

namespace shell {

class Prompter;
class TFrmMain;

// The program's start-up, in its binding order: the application title, the main data module
// (settings, connection, datasets), the main window, the users' rules, the areas' windows bound
// to the main window's commands (by the binder the program gives), the code lists (their files
// are read meanwhile), then the main window shown maximised, whose first
// showing asks for the user and the active taxpayer, upgrades the schema and loads the tax
// calendar.
class Uygulama {
public:
    // Binds the areas' windows and components to the main window's commands.
    using Baglayici = std::function<void(TFrmMain &, TDMBS &, Prompter &)>;

    explicit Uygulama(Prompter &prompter, Baglayici baglayici = {});
    ~Uygulama();

    // Everything before the main window is shown. False when the database could not be reached:
    // the program must then end without showing anything (no main window is made). The editor
    // edits the connection settings (the settings dialog when none is given).
    bool baslat(TVeritabaniAyarlari::Editor editor = {});
    // Shows the main window maximised; its show handler follows.
    void goster();

    TDMBS &dm() { return *dm_; }
    TFrmMain &anaForm() { return *main_; }
    bool anaFormVar() const { return main_ != nullptr; }
    TDMBS::Sonuc sonuc() const { return sonuc_; }

private:
    Prompter &prompter_;
    Baglayici baglayici_;
    std::unique_ptr<TDMBS> dm_;
    std::unique_ptr<TFrmMain> main_;
    TDMBS::Sonuc sonuc_ = TDMBS::Sonuc::Hata;
};

}  // namespace shell
