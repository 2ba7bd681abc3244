#pragma once

namespace shell {
class Prompter;
class TDMBS;
class TFrmMain;
}  // namespace shell

namespace decldesk {

// The binder the program's start-up calls once the data module is open: the taxpayer and
// accountant windows and the SMS component. The other areas are bound in main().
void pencereleriBagla(shell::TFrmMain &main, shell::TDMBS &dm, shell::Prompter &prompter);

}  // namespace decldesk
