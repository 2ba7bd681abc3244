#include "widgets/OnCizim.h"

#include <QHash>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace widgets {

namespace {

enum class Durum { Bekliyor, Ciziliyor, Hazir };

struct Is {
    OnCizim::Cizim cizim;
    Durum durum = Durum::Bekliyor;
    QImage sonuc;
};

struct Depo {
    std::mutex kilit;
    std::condition_variable degisti;
    QHash<QString, Is> isler;
    // Asked for, for the drawing thread, which takes the last first: a window paints what it
    // asked for in about the order it asked, so the two meet in the middle.
    std::deque<QString> sira;
    bool calisiyor = false;  // a drawing thread takes from the queue (or will)
    bool ciziyor = false;    // it is drawing one now
};

Depo &depo() {
    static Depo d;
    return d;
}

}  // namespace

void OnCizim::iste(Istek istek) {
    Depo &d = depo();
    {
        std::lock_guard l(d.kilit);
        if (!d.calisiyor || d.isler.contains(istek.anahtar)) return;
        d.isler.insert(istek.anahtar, Is{std::move(istek.cizim), Durum::Bekliyor, {}});
        d.sira.push_back(istek.anahtar);
    }
    d.degisti.notify_all();
}

QImage OnCizim::al(const Istek &istek) {
    const QString &anahtar = istek.anahtar;
    Depo &d = depo();
    std::unique_lock l(d.kilit);
    auto it = d.isler.find(anahtar);
    if (it == d.isler.end()) {
        it = d.isler.insert(anahtar, Is{{}, Durum::Ciziliyor, {}});
    } else if (it->durum == Durum::Bekliyor) {
        it->durum = Durum::Ciziliyor;
        it->cizim = {};
    } else {
        // Being drawn on the other thread, or drawn.
        d.degisti.wait(l, [&] { return d.isler.find(anahtar)->durum == Durum::Hazir; });
        return d.isler.find(anahtar)->sonuc;
    }
    l.unlock();
    QImage sonuc = istek.cizim();
    l.lock();
    it = d.isler.find(anahtar);
    it->sonuc = sonuc;
    it->durum = Durum::Hazir;
    l.unlock();
    d.degisti.notify_all();
    return sonuc;
}

void OnCizim::ac() {
    std::lock_guard l(depo().kilit);
    depo().calisiyor = true;
}

void OnCizim::calistir() {
    Depo &d = depo();
    std::unique_lock l(d.kilit);
    for (;;) {
        d.degisti.wait(l, [&] { return !d.calisiyor || !d.sira.empty(); });
        if (!d.calisiyor) break;
        const QString anahtar = d.sira.back();
        d.sira.pop_back();
        auto it = d.isler.find(anahtar);
        if (it == d.isler.end() || it->durum != Durum::Bekliyor) continue;  // taken meanwhile
        it->durum = Durum::Ciziliyor;
        const Cizim cizim = std::move(it->cizim);
        it->cizim = {};
        d.ciziyor = true;
        l.unlock();
        QImage sonuc = cizim();
        l.lock();
        it = d.isler.find(anahtar);
        it->sonuc = std::move(sonuc);
        it->durum = Durum::Hazir;
        d.ciziyor = false;
        d.degisti.notify_all();
    }
}

void OnCizim::durdur() {
    Depo &d = depo();
    std::unique_lock l(d.kilit);
    d.calisiyor = false;
    d.sira.clear();
    d.degisti.notify_all();
    d.degisti.wait(l, [&] { return !d.ciziyor; });
}

}  // namespace widgets
