#pragma once

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

#include "dbmanager/BaglantiYoneticisi.h"
#include "dbmanager/ui/CalismaPenceresi.h"

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTreeView;

namespace dbmanager {

class HataIsleyici;
class TFrmSorguEkrani;
class TFrmTabloGorunum;

// The main window "Veritabanı Yöneticisi (FB)": the connection tree and the table list of the
// current connection beside the work windows, which are children of one MDI area.
class TFrmAnaForm : public QMainWindow, public TablomatOrtami {
    Q_OBJECT
public:
    // Without a prompter the window talks through message boxes.
    explicit TFrmAnaForm(shell::Prompter *prompter = nullptr, QWidget *parent = nullptr);
    ~TFrmAnaForm() override;

    BaglantiYoneticisi &yonetici() { return *yonetici_; }
    QTreeView *baglantiAgaci() const { return baglantiAgaci_; }
    QTreeView *tabloAgaci() const { return tabloAgaci_; }
    QLabel *tabloBasligi() const { return tabloBasligi_; }
    QMdiArea *mdi() const { return mdi_; }
    QAction *eylem(const QString &name) const;

    void setAdminKontrol(BaglantiYoneticisi::AdminKontrolFn fn) { adminKontrol_ = std::move(fn); }
    void setTekrarDene(std::function<bool(const QString &, const QString &)> fn) {
        tekrarDene_ = std::move(fn);
    }
    void setSonlandir(std::function<void(int)> fn) { sonlandir_ = std::move(fn); }

    // Opens a closed node or closes an open one (double click, "Veritabanı Aç/Kapat").
    void dugumAcKapat(BaglantiDugumu *node);
    // Focuses a node in the tree (its connection becomes current).
    void dugumSec(BaglantiDugumu *node);
    TFrmTabloGorunum *tabloAc(const QString &table);
    TFrmSorguEkrani *sorguCalistir();
    TFrmScript *paketCalistir();
    void genelParametreler();
    void veritabaniDuzenleme();
    // Captions "İşlemler" for the focused node and the current connection.
    void islemlerMenusunuGuncelle();

    QList<CalismaPenceresi *> pencereler() const;
    // The captions the windows registered under "Pencere Listesi".
    QStringList pencereListesi() const;

    shell::Prompter &prompter() override { return *prompter_; }
    void hataYakala(std::exception_ptr error) override;
    QList<TFrmScript *> scriptPencereleri(TDMBaglanti *connection) override;
    void tablolarDegisti(TDMBaglanti *connection) override;
    // "Basamakla": the windows step down from the top-left corner, each keeping its size.
    void basamakla();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void menuleriKur();
    void pencereEkle(CalismaPenceresi *window);
    void baglantiKapaniyor(TDMBaglanti *connection);
    void aktifDegisti(TDMBaglanti *connection);
    BaglantiDugumu *odakDugumu() const;
    void pencereListesiMenusu();
    void doseme(Qt::Orientation orientation);
    // Size and place of a new work window inside the area.
    void yerlestir(QMdiSubWindow *sub);
    // The dock's width and the connection tree's column widths, kept between runs.
    void yerlesimiOku();
    void yerlesimiYaz();
    void duzen(const char *command);

    std::unique_ptr<shell::Prompter> ownPrompter_;
    shell::Prompter *prompter_;
    BaglantiYoneticisi *yonetici_;
    std::unique_ptr<HataIsleyici> hataIsleyici_;
    BaglantiYoneticisi::AdminKontrolFn adminKontrol_;
    std::function<bool(const QString &, const QString &)> tekrarDene_;
    std::function<void(int)> sonlandir_;
    QTreeView *baglantiAgaci_, *tabloAgaci_;
    QLabel *tabloBasligi_;
    QMdiArea *mdi_;
    QMenu *islemler_, *pencereListesiMenu_;
    QAction *veritabaniAc_, *sorguCalistir_, *paketCalistir_, *tabloAc_;
    QList<QPointer<CalismaPenceresi>> kayitli_;
    bool kapaniyor_ = false;
};

}  // namespace dbmanager
