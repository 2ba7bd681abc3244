#pragma once

#include <functional>
#include <memory>

#include "widgets/KartPenceresi.h"

class QMenu;

namespace widgets {
class DbGrid;
}

namespace declarations {

class Beyanname;
class BeyannameFormu;
class GridAltBilgisi;
struct BeyannameOrtami;

// The saved-declaration list of a kind ("Kayıtlı Beyannameler"): the active taxpayer's
// declarations of the kind, newest first, with their period, tax office, last change and
// approval ("Onaylı" light green, "Onaysız" light red), a footer counting them, and the
// commands that open, add, delete, export, print and approve them. The kind gives the two
// ways its entry form is opened.
class BeyannameListesi : public widgets::KartPenceresi {
    Q_OBJECT
public:
    struct Formlar {
        // Opens the entry form on the declaration the list stands on (its child rows are open).
        std::function<void(QWidget *parent)> goruntule;
        // "Yeni Beyanname Ekle" of the kind.
        std::function<void(QWidget *parent)> yeni;
    };

    BeyannameListesi(Beyanname &model, const BeyannameOrtami &ortam, Formlar formlar,
                     QWidget *parent = nullptr);

    widgets::DbGrid *grid() const { return grid_; }
    // The footer's text ("Toplam 3 Adet Beyanname").
    QString altBilgi() const;
    // The tool bar's commands run as a click would ("Sil", "Onayla", …).
    void komut(const QString &baslik);

private:
    bool secili() const;
    void goruntule();
    void sil();
    void altBilgiyiGuncelle();

    Beyanname &model_;
    const BeyannameOrtami &ortam_;
    Formlar formlar_;
    widgets::DbGrid *grid_;
    GridAltBilgisi *alt_;
};

// The commands of a kind's windows, the same for every kind: the kind gives how its entry form
// and its list window are made.
using FormYapici = std::function<std::unique_ptr<BeyannameFormu>(QWidget *parent)>;
using ListeYapici = std::function<std::unique_ptr<BeyannameListesi>(QWidget *parent)>;

// "Yeni Beyanname Ekle": a new declaration for the active taxpayer (the duplicate-period
// question first), the kind's opening step (acilis, may be empty), then the entry form.
void yeniBeyannameAc(Beyanname &model, const BeyannameOrtami &ortam, const FormYapici &formYap,
                     QWidget *parent, const std::function<void(BeyannameFormu &)> &acilis = {});
// "Beyannameyi Görüntüle": the declaration the header dataset stands on, with its rows, under
// the approval lock.
void beyannameyiGoruntule(Beyanname &model, const FormYapici &formYap, QWidget *parent);
// "Kayıtlı Beyannameler": the active taxpayer's declarations of the kind.
void kayitliBeyannameleriGoster(Beyanname &model, const BeyannameOrtami &ortam,
                                const ListeYapici &listeYap, QWidget *parent);

}  // namespace declarations
