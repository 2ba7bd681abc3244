#pragma once

#include <QDialog>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QToolBar;

namespace widgets {
class DbEdit;
class DbGrid;
}  // namespace widgets

namespace shell {

class KullaniciKurallari;
class Prompter;
class TDMBS;

// User maintenance ("Kullanıcı Tanımlama İşlemleri"): the users dataset's fields, picture and
// grid. Everybody may edit names and save; only Admin adds and deletes users and sets
// passwords.
class TFrmKullaniciTanimlama : public QDialog {
    Q_OBJECT
public:
    TFrmKullaniciTanimlama(TDMBS &dm, Prompter &prompter, const QString &loggedIn,
                           QWidget *parent = nullptr);
    ~TFrmKullaniciTanimlama() override;

    // The commands of the tool bar.
    void yeniKullanici();
    bool kaydet();
    void kullaniciSil();
    void sifreDegistir();

    widgets::DbEdit *adi() const { return adi_; }
    widgets::DbEdit *soyadi() const { return soyadi_; }
    widgets::DbEdit *kullaniciAdi() const { return kullaniciAdi_; }
    QLineEdit *sifre() const { return sifre_; }
    QLabel *resim() const { return resim_; }
    QLabel *baslik() const { return baslik_; }
    QLabel *altBilgi() const { return altBilgi_; }
    widgets::DbGrid *grid() const { return grid_; }
    QMenu *resimMenusu() const { return resimMenu_; }
    QAction *komut(const QString &name) const;

    // Picture commands (the picture's context menu).
    void resmiAyarla(const QImage &image);
    void resmiSil();
    QImage mevcutResim() const;

public Q_SLOTS:
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void alanlariGuncelle();
    void sifreyiYaz();
    void dosyadanResimAl();
    void resmiFarkliKaydet();

    TDMBS &dm_;
    Prompter &prompter_;
    QString loggedIn_;
    KullaniciKurallari *rules_;
    QToolBar *toolbar_;
    QLabel *baslik_, *resim_, *altBilgi_;
    widgets::DbEdit *adi_, *soyadi_, *kullaniciAdi_;
    QLineEdit *sifre_;
    widgets::DbGrid *grid_;
    QMenu *resimMenu_;
    bool sifreDegisti_ = false;
};

}  // namespace shell
