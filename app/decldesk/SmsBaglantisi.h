#pragma once

namespace organizer {
class IKRSMSObject;
}  // namespace organizer

namespace shell {
class Prompter;
class TFrmMain;
}  // namespace shell

namespace decldesk {

// Loads the SMS component for the main window's lifetime and binds "SMS(Kısa Mesaj) Raporları".
// The component is optional: whatever goes wrong while loading it, the program runs on without
// one and the commands say so.
void smsBagla(shell::TFrmMain &main, shell::Prompter &prompter);

// The main window's SMS component (null when none was loaded).
organizer::IKRSMSObject *smsNesnesi(const shell::TFrmMain &main);

}  // namespace decldesk
