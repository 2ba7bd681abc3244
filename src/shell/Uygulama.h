#pragma once

#include <functional>
#include <memory>

#include "data/TDMBS.h"
#include "data/TVeritabaniAyarlari.h"

namespace shell {

class Prompter;
class TFrmMain;

// The program's start-up, in its binding order: the application title, the main data module's
// settings and connection, with the main window built while the database is attached (and the
// code files read on a thread of their own), the users' rules, the areas' windows bound to the
// main window's commands, then the main window shown maximised. Once it has been painted the
// first time, the start-up datasets and the code lists are opened (hazirla), and then its first
// showing asks for the user and the active taxpayer, upgrades the schema and loads the tax
// calendar. So the window is on the screen while what only its commands need is still opened.
class Uygulama {
public:
    // Binds the areas' windows and components to the main window's commands.
    using Baglayici = std::function<void(TFrmMain &, TDMBS &, Prompter &)>;

    explicit Uygulama(Prompter &prompter, Baglayici baglayici = {});
    ~Uygulama();

    // Everything before the main window is shown. False when the database could not be reached:
    // the program must then end without showing anything (no main window is kept). The editor
    // edits the connection settings (the settings dialog when none is given).
    bool baslat(TVeritabaniAyarlari::Editor editor = {});
    // Shows the main window maximised; after its first painting hazirla runs, then its show
    // handler.
    void goster();
    // Opens the start-up datasets and the code lists (once; errors are told and the program goes
    // on, as sonuc() then says). Called by the main window after its first painting, or directly
    // where no window is shown.
    void hazirla();
    bool hazir() const { return hazir_; }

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
    bool hazir_ = false;
};

}  // namespace shell
