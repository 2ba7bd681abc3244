#pragma once

#include <memory>

#include "dbmanager/HataIsleyici.h"
#include "dbmanager/ui/CalismaPenceresi.h"

class QAction;
class QLabel;
class QPlainTextEdit;
class QTableView;

namespace dbmanager {

class HataListesiGorunumu;
class SonucModeli;
class SorguOturumu;

// The query window: free SQL in the window's own transaction, a grid rebuilt for every result,
// the statement history, pending changes applied or cancelled by hand, and the error list that
// receives the database errors of its statements.
class TFrmSorguEkrani : public CalismaPenceresi, public HataListesiSahibi {
    Q_OBJECT
public:
    TFrmSorguEkrani(TDMBaglanti &connection, TablomatOrtami &ortam, QWidget *parent = nullptr);
    ~TFrmSorguEkrani() override;

    QPlainTextEdit *editor() const { return editor_; }
    QTableView *grid() const { return grid_; }
    SonucModeli *sonuc() const { return sonuc_.get(); }
    HataListesiGorunumu *hatalar() const { return hatalar_; }
    SorguOturumu &oturum() { return *oturum_; }
    QAction *eylem(const QString &name) const;

    void calistir();
    void onceki();
    void sonraki();
    void uygula();
    void iptal();
    void tetikleyiciler();
    void ureticiler();
    void fonksiyonlar();
    void paketeEkle();
    bool dosyadanAc(const QString &path);
    bool dosyayaKaydet(const QString &path);
    void yazdir();

    void hataEkle(const QString &message) override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void sonucuGoster(std::unique_ptr<SonucModeli> model);
    void secimiYenile();
    void katalog(const QString &sql);
    void eylemleriGuncelle();
    void metniYukle(const QString &text);

    std::unique_ptr<SorguOturumu> oturum_;
    std::unique_ptr<SonucModeli> sonuc_;
    QPlainTextEdit *editor_;
    QTableView *grid_;
    QLabel *durum_;
    HataListesiGorunumu *hatalar_;
    QAction *calistir_, *onceki_, *sonraki_, *uygula_, *iptal_;
    QString sonSql_;
    QString gosterilenSecim_;  // the select whose rows the grid shows
    bool yukleniyor_ = false;
};

}  // namespace dbmanager
