#pragma once

class QApplication;

namespace widgets {

// What each program sets up once at start, before its first window: Qt's font database filled on
// the font set-up's thread (YaziTipiHazirligi, where main made one), the program's style
// (ProgramStili), Qt's own texts in Turkish (turkceArayuz), and every window kept on the
// screen's free area (the screen less its task bar) with its title bar: a window that would
// reach past it is moved in, and one larger than the area is made smaller. (Qt centres a
// dialog without knowing the window manager's frame, so a tall dialog could open with its
// title bar above the screen.)
void arayuzuHazirla(QApplication &app);

}  // namespace widgets
