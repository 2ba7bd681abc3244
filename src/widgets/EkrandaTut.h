#pragma once

class QApplication;

namespace widgets {

// Keeps every window that opens on its screen's free area (the screen less its task bar),
// title bar included: a window that would reach past it is moved in, and one larger than the
// area is made smaller. Qt centres a dialog on the screen without knowing the window manager's
// frame, so a tall dialog could open with its title bar above the screen. Called once at start
// by each program.
void pencereleriEkrandaTut(QApplication &app);

}  // namespace widgets
