#pragma once

#include <QImage>
#include <QString>
#include <functional>

namespace widgets {

// Images that a window draws once and keeps (icons at a size, the main window's watermark),
// drawn ahead on the start-up's second thread while the first window is being built.
//
// A window asks for an image when it is made (iste) and takes it when it paints (al). Whoever
// comes first draws it: the drawing thread, if it has begun the image, finishes it while the
// caller waits; an image nobody has begun is drawn by the caller itself. Each image is drawn
// once per key and kept for the rest of the run, so a key names what is drawn (what, at which
// size, in which font). The drawing runs on another thread: it paints on the QImage it makes
// and uses nothing but the values it was given.
//
// Only the start-up has a drawing thread (the font set-up's thread, from ac to durdur); without
// one, iste does nothing and al draws in the caller.
class OnCizim {
public:
    using Cizim = std::function<QImage()>;
    // An image's drawing and the key it is kept by, made together by one function for each kind
    // of image, so that a key always names the drawing it stands for.
    struct Istek {
        QString anahtar;
        Cizim cizim;
    };

    static void iste(Istek istek);
    static QImage al(const Istek &istek);

    // From now on what is asked for waits for a drawing thread, which runs calistir().
    static void ac();
    // Draws what is asked for, one image at a time, until durdur() is called.
    static void calistir();
    // The drawing thread takes nothing more; returns once it has finished the image it is on.
    // An image asked for and not begun is drawn by whoever takes it.
    static void durdur();
};

}  // namespace widgets
