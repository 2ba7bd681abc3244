#pragma once

#include <QList>
#include <QPointer>
#include <functional>

#include "widgets/KartPenceresi.h"

class QMenu;
class QScrollArea;
class QTabWidget;
class QToolButton;

namespace store {
class Dataset;
}

namespace declarations {

class Beyanname;
class DetayGrid;
struct BeyannameOrtami;

// The frame of every declaration entry form: the tool bar with its commands and keys ("Kaydet"
// F2, "Sil" F7, "Veri Al", "XML Oluştur" F4, "Yazdır" F9, "Alarm Kur" F8, "Hesap Planı" F5,
// "Beyanname Onayı", "SMS", "Çıkış" Ctrl+Q and Esc), the tab sheets of the body, the approval
// lock over every data control, and the close query. A kind's form adds its tabs, grids and
// fill commands.
class BeyannameFormu : public widgets::KartPenceresi {
    Q_OBJECT
public:
    BeyannameFormu(Beyanname &model, const BeyannameOrtami &ortam, QWidget *parent = nullptr);

    Beyanname &model() const { return model_; }
    const BeyannameOrtami &ortam() const { return ortam_; }
    QTabWidget *sekmeler() const { return sekmeler_; }

    // A tab sheet whose content scrolls when the window is smaller than it.
    QWidget *sekmeEkle(QWidget *icerik, const QString &baslik);
    // A fill command in the "Veri Al" drop-down.
    QAction *veriAlKomutu(const QString &baslik, std::function<void()> is);
    QMenu *veriAlMenusu() const { return veriAl_; }

    // A detail grid of the form: its row commands and its edits take part in the lock, the
    // close (pending rows posted, blank new rows dropped) and the rules' "back to this cell".
    void gridEkle(DetayGrid *grid);
    // A detail grid over a child dataset, joined to the form; with section numbers other than 0
    // it has "XML'den Veri Al" and "Muhasebeden Veri Al" for those sections.
    DetayGrid *detayGrid(const QString &baslik, store::Dataset &ds, int xmlBolumu = 0,
                         int muhasebeBolumu = 0);
    const QList<DetayGrid *> &gridler() const { return gridler_; }
    DetayGrid *grid(const store::Dataset &ds) const;

    // The approval lock: while the declaration is "Onaylı" every data control of the tab
    // sheets (edits, drop-downs, boxes, grids, row and import buttons) is disabled; the caption
    // ends in " {Onaylı}" or " {Onaysız}".
    void onayKilidiniUygula();
    bool kilitli() const { return kilitli_; }
    // The data controls the lock switches.
    QList<QWidget *> veriKontrolleri() const;

    // Writes what an open cell editor or edit holds into its field (before saving, printing,
    // closing).
    void girdileriTeslimEt();

    // The tool bar's commands ("Kaydet", "Onayla", …) run as a click would.
    void komut(const QString &baslik);

    // Sizes the form as the kind wants it, kept within the screen's free area (1366×768 with a
    // task bar); the tab sheets scroll below that.
    void ekranaSigdir(QSize boyut);

protected:
    // Kinds run their own steps after the common ones of each command.
    virtual void kaydedildi() {}
    // The close: pending child rows are posted (blank new ones dropped), then the close query
    // of the declaration. False keeps the form open.
    virtual bool kapanabilir();

private:
    QToolButton *acilirDugme(const QString &baslik, QMenu *menu);
    void kaydet();
    void sil();
    void onayla(bool onay);

    Beyanname &model_;
    const BeyannameOrtami &ortam_;
    QTabWidget *sekmeler_;
    QMenu *veriAl_;
    QMenu *onayMenusu_;
    QList<DetayGrid *> gridler_;
    bool kilitli_ = false;
};

}  // namespace declarations
