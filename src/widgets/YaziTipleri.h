#pragma once

#include <thread>

namespace widgets {

// The system's font set-up (fontconfig reads its configuration files, several milliseconds),
// begun on a thread of its own before the application object is made, so that it is done by the
// time the first window measures its first text. Made once at the top of main, before
// QApplication; bekle() is called before the first window is built (a text measured while the
// set-up is still under way would start a second one beside it), and the end waits too. Where
// the system has no fontconfig this does nothing.
class YaziTipiHazirligi {
public:
    YaziTipiHazirligi();
    ~YaziTipiHazirligi();
    YaziTipiHazirligi(const YaziTipiHazirligi &) = delete;
    YaziTipiHazirligi &operator=(const YaziTipiHazirligi &) = delete;

    // Waits for the set-up begun by the program's one instance, if there is one.
    static void bekle();

private:
    std::thread thread_;
};

}  // namespace widgets
