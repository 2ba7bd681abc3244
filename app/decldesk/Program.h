#pragma once

namespace shell {
class Prompter;
class Uygulama;
}  // namespace shell

namespace decldesk {

// Binds the commands of the areas that come after the start-up step (reports, the organizer,
// the accounting integration, the declarations, packaging) to the main window of a program
// that has started; what they share lives as long as the main window.
void komutlariBagla(shell::Uygulama &program, shell::Prompter &prompter);

}  // namespace decldesk
