#pragma once

#include <QIcon>

class QWidget;

namespace widgets {

// The program's one icon set: plain line drawings in one colour and one stroke, drawn at
// whatever size a bar asks for, so that every entry of a bar matches the others. A disabled
// entry shows the same drawing in grey.
enum class Simge {
    MukellefDegistir,     // a person with a swap arrow
    MukellefKartlari,     // an address card
    Beyanname,            // a page with lines
    YeniBeyanname,        // a page with a plus
    KayitliBeyannameler,  // two pages
    Rapor,                // a page with a bar chart
    Paket,                // a box
    TopluPaket,           // a box with a page going in
    HesapMakinesi,
    Takvim,
    Ajanda,         // a ring-bound notebook
    Sms,            // a speech bubble
    Program,        // a window with an arrow leaving it (an outside program)
    Cikis,          // a door with an arrow going out
    YeniKullanici,  // a person with a plus
    Kaydet,         // a diskette
    Sil,            // a waste bin
    Anahtar,        // a key (passwords)
    SolOk,          // the calendar's month buttons
    SagOk,
    Devami,     // "»": commands that do not fit a bar
    Yazdir,     // a printer
    DisaAktar,  // a page with an arrow leaving it
    Ilk,        // first / last page: an arrow against a bar
    Son,
    Buyut,  // a magnifier with a plus / a minus
    Kucult,
    Onizleme,  // a magnifier over a page
    Metin,     // a letter T
    Cizgi,     // a slanting line
    Kutu,      // a frame
    Bant,      // a band across a page
};

QIcon simge(Simge s);

// Asks the start-up's drawing thread (OnCizim) for the icons of the tool buttons under kok, at
// their sizes and in their states, so that the first painting finds them drawn.
void simgeleriOnceCiz(const QWidget &kok);

}  // namespace widgets
