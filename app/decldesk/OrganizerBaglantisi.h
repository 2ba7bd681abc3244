#pragma once

namespace declarations {
class AlarmKurma;
}
namespace organizer::ui {
class OrganizerPencereleri;
}
namespace shell {
class Prompter;
class TDMBS;
class TFrmMain;
}  // namespace shell

namespace decldesk {

// Binds the organizer to the main window: "Takvim", "Hesap Makinesi", "Ajandam", "Toplu SMS(Kısa
// Mesaj)", "Program Hakkında" and "İnternet Vergi Dairesi"; today's list and the main window's
// alarm timer. Returns the declaration windows' "Alarm Kur". Everything lives as long as the
// main window. Bind before the packaging windows, which offer "İnternet Vergi Dairesi" too.
declarations::AlarmKurma &organizerBagla(shell::TFrmMain &main, shell::TDMBS &dm,
                                         shell::Prompter &prompter);

// The organizer bound to the main window (null before organizerBagla).
organizer::ui::OrganizerPencereleri *organizerPencereleri(const shell::TFrmMain &main);

}  // namespace decldesk
