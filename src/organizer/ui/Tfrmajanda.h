#pragma once

#include <functional>

#include "widgets/KartPenceresi.h"

class QCalendarWidget;
class QSplitter;

namespace shell {
class Prompter;
class TDMBS;
}  // namespace shell
namespace widgets {
class DbGrid;
class DbMemo;
}  // namespace widgets

namespace organizer {
class AjandaKurallari;
}

namespace organizer::ui {

// "Ajandam": the logged-in user's notes. " Notlar" shows the current note's text and a calendar;
// " Yapılacaklar" the notes with their done state, date, time and alarm, edited in place.
// "Yeni Not" (F4), "Kaydet" (F2), "Not Sil" (F7), "Hesap Makinesi" (Ctrl+H), "Çıkış" (Esc).
// Leaving with a note being edited asks whether to save it.
class Tfrmajanda : public widgets::KartPenceresi {
    Q_OBJECT
public:
    Tfrmajanda(shell::TDMBS &dm, AjandaKurallari &ajanda, shell::Prompter &prompter,
               std::function<void(QWidget *)> hesapMakinesi = {}, QWidget *parent = nullptr);

    widgets::DbGrid *grid() const { return grid_; }
    widgets::DbMemo *notAlani() const { return note_; }
    QCalendarWidget *takvim() const { return calendar_; }

    void yeniNot();
    bool kaydet();
    void notSil();

private:
    bool kapatmaSorusu();
    void durumuGuncelle();

    shell::TDMBS &dm_;
    AjandaKurallari &ajanda_;
    shell::Prompter &prompter_;
    widgets::DbGrid *grid_;
    widgets::DbMemo *note_;
    QCalendarWidget *calendar_;
};

}  // namespace organizer::ui
