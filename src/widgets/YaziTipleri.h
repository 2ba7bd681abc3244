#pragma once

#include <future>
#include <thread>

namespace widgets {

// The system's font set-up, done on a thread of its own while the program starts: fontconfig
// reads its configuration files (begun before the application object is made), then, once the
// application object exists, Qt's font database is filled from it (the database may be used from
// any thread, and what it holds is shared by all). Both take milliseconds that the main thread
// would otherwise spend on the first text it measures.
//
// Made once at the top of main, before QApplication; arayuzuHazirla() tells it that the
// application object exists. yapilandirmayiBekle() is called before the first window measures
// its first text (a text measured while fontconfig is still reading would start a second reading
// beside it), so that the window's other parts are built meanwhile; the first window's texts
// then wait, where they must, for the database being filled; bekle(),
// called once the first window is built, waits for the whole set-up. Without fontconfig only the
// database is filled ahead. The thread then draws what the first window asks to have drawn ahead
// (OnCizim) until OnCizim::durdur(), at the latest when the application quits.
class YaziTipiHazirligi {
public:
    YaziTipiHazirligi();
    ~YaziTipiHazirligi();
    YaziTipiHazirligi(const YaziTipiHazirligi &) = delete;
    YaziTipiHazirligi &operator=(const YaziTipiHazirligi &) = delete;

    // The static calls act on the program's one instance and do nothing without one.
    static void uygulamaHazir();
    static void yapilandirmayiBekle();
    static void bekle();

private:
    std::promise<bool> uygulama_;  // true: the application object exists; false: it never will
    bool bildirildi_ = false;
    std::shared_future<void> yapilandirma_;
    std::shared_future<void> hazir_;
    std::thread thread_;
};

}  // namespace widgets
