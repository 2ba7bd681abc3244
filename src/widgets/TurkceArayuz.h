#pragma once

class QCoreApplication;

namespace widgets {

// Qt's own texts (Yes/No/Cancel buttons, file and print dialogs, context menus) in Turkish, and
// Turkish as the default locale (month and day names of Qt's own widgets). Called once at start
// by each program. False when Qt's Turkish translation (qt6-translations-l10n) is not installed:
// the program then runs with Qt's English texts.
bool turkceArayuz(QCoreApplication &app);

}  // namespace widgets
