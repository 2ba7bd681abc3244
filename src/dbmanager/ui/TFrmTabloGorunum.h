#pragma once

#include <memory>

#include "dbmanager/ui/CalismaPenceresi.h"

class QAction;
class QTableView;
class QTabWidget;

namespace dbmanager {

class SonucModeli;
class TabloVerisi;

// The table window: the rows of one table ("Veriler") and its indexes ("İndexler"). Read-only
// until "Düzenleme" is pressed; then every change waits in the window's transaction until
// "Düzenleme" is released (commit) or "İptal" is pressed (roll back).
class TFrmTabloGorunum : public CalismaPenceresi {
    Q_OBJECT
public:
    TFrmTabloGorunum(TDMBaglanti &connection, const QString &table, TablomatOrtami &ortam,
                     QWidget *parent = nullptr);
    ~TFrmTabloGorunum() override;

    const QString &tablo() const { return tablo_; }
    TabloVerisi *veri() const { return veri_; }
    QTableView *grid() const { return grid_; }
    QTableView *indeksGrid() const { return indeksGrid_; }
    QTabWidget *sekmeler() const { return tabs_; }
    QAction *duzenlemeEylemi() const { return duzenleme_; }
    QAction *iptalEylemi() const { return iptal_; }
    bool duzenlemede() const;

    void duzenlemeyiAc(bool on);
    void iptalEt();
    void tazele();
    int odakSatiri() const;
    void odakSatirinaGit(int row);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void veriyiAc(bool writable, int keepRow);
    void indeksleriOku();
    void eylemleriGuncelle();
    void satirDegisti(int row);
    void gezinti(int where);
    void ekle();
    void sil();
    void kaydet();
    void vazgec();

    QString tablo_;
    TabloVerisi *veri_;
    std::unique_ptr<SonucModeli> indeksler_;
    QTabWidget *tabs_;
    QTableView *grid_, *indeksGrid_;
    QAction *duzenleme_, *iptal_, *tazele_;
    QList<QAction *> gezinti_;
    QAction *ekle_, *sil_, *duzenle_, *kaydet_, *vazgec_;
    bool kapandi_ = false;
};

}  // namespace dbmanager
