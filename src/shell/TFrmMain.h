#pragma once

#include <QHash>
#include <QMainWindow>
#include <QMultiHash>
#include <QPointer>
#include <functional>
#include <memory>

#include "base/ProgramAdresleri.h"
#include "data/TVeritabaniAyarlari.h"
#include "shell/MasaustuUyarisi.h"

class QAction;
class QLabel;
class QMenu;
class QSplitter;
class QTimer;
class QToolBox;

namespace shell {

class ArkaPlan;
class DuyuruKontrolu;
class KlavyeDurumu;
class Prompter;
class TDMBS;
class VergiTakvimiPaneli;
class YardimciPanel;

// The main window: menu bar, tool bar, navigation bar, the tax-calendar and helper panels and
// the status bar. Every command opens its window modally; a command whose window is not part
// of the program yet stays in place, disabled. Other parts of the program bind their windows
// with setKomut().
class TFrmMain : public QMainWindow {
    Q_OBJECT
public:
    TFrmMain(TDMBS &dm, Prompter &prompter, QWidget *parent = nullptr);
    ~TFrmMain() override;

    static QString versiyon() { return QStringLiteral("2.17"); }
    static QString anaBaslik() { return QStringLiteral("Zelko Yazılım Deklaro"); }

    // Command names. The declaration commands are <kind code>.<command>, the kind codes being
    // KDV1, KDV2, MUH, GECICI, KGECICI, FORMBA, FORMBS.
    static QStringList beyannameTurleri();
    static QString yeniBeyanname(const QString &tur) {
        return tur + QStringLiteral(".YeniBeyanname");
    }
    static QString kayitliBeyannameler(const QString &tur) {
        return tur + QStringLiteral(".KayitliBeyannameler");
    }
    static QString paketleme(const QString &tur) { return tur + QStringLiteral(".Paketleme"); }

    // Binds a command to its handler and enables every entry of it (menu, tool bar, navigation).
    void setKomut(const QString &name, std::function<void()> handler);
    QList<QAction *> komutlar(const QString &name) const { return actions_.values(name); }
    QAction *komut(const QString &name) const { return actions_.value(name); }
    QStringList komutAdlari() const { return actions_.uniqueKeys(); }

    // The taxpayer selection; at start-up it runs in start-up mode (true), where giving up ends
    // the program. Binding it enables "Mükellef Değiştirme".
    void setMukellefSecimi(std::function<void(bool baslangic)> secim);
    // The editor of the connection settings (the settings dialog by default).
    void setAyarEditoru(TVeritabaniAyarlari::Editor editor) { editor_ = std::move(editor); }

    // What is done once the window has been painted the first time, before the show handler's
    // steps (the program opens its start-up datasets and code lists there).
    void setIlkBoyamaSonrasi(std::function<void()> fn) { ilkBoyamaSonrasi_ = std::move(fn); }
    // The show handler's steps: login, taxpayer selection, schema upgrade, tax calendar. Runs
    // by itself after the first painting unless turned off.
    void setIlkGosterimOtomatik(bool on) { autoFirstShow_ = on; }
    void ilkGosterim();
    // Asks for a user; false when the program is ending instead.
    bool kullaniciGirisi();
    // A user logged in: status bar, today's agenda and its alarm timer.
    void kullaniciGirdi(const QString &userName);
    // A taxpayer became active: status bar and caption.
    void setAktifMukellef(const QString &kodu, const QString &unvan1, const QString &unvan2);
    // The exit question; true when the program may end.
    bool cikisOnayi();

    // Small actions of the main window itself.
    void ofdexAc();
    void kullanimKilavuzu();
    void urunGuncellemeMerkezi();
    void veriTabaniAyarlari();
    void kullaniciTanimlama();

    QLabel *durumPaneli(int index) const;
    KlavyeDurumu *klavyeDurumu() const { return klavye_; }
    DuyuruKontrolu *duyuruKontrolu() const { return duyuru_; }
    MasaustuUyarisi *sonUyari() const { return alert_; }
    VergiTakvimiPaneli *vergiTakvimi() const { return takvim_; }
    YardimciPanel *yardimciPanel() const { return yardimci_; }
    QToolBox *navigasyon() const { return nav_; }
    QTimer *alarmZamanlayici() const { return alarmTimer_; }
    const ProgramAdresleri &adresler() const { return adresler_; }
    void setAdresler(const ProgramAdresleri &a);
    // The user who logged in (empty before the login).
    QString kullanici() const { return kullanici_; }

Q_SIGNALS:
    // The window has been painted the first time (before what follows that is done).
    void ilkKezBoyandi();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    QAction *eylem(const QString &name, const QString &text, const QKeySequence &key = {});
    void menuleriKur();
    void aracCubugunuKur();
    void navigasyonuKur();
    void gezintiGrubunuDoldur(int index);
    void durumCubugunuKur();
    void duyuruGoster(const QString &header, const QString &message);
    void boyandi();

    TDMBS &dm_;
    Prompter &prompter_;
    TVeritabaniAyarlari::Editor editor_;
    ProgramAdresleri adresler_;
    QMultiHash<QString, QAction *> actions_;
    QHash<QString, std::function<void()>> handlers_;
    std::function<void(bool)> mukellefSecimi_;
    QMenu *beyannameMenu_ = nullptr, *raporMenu_ = nullptr;
    QToolBox *nav_ = nullptr;
    QHash<QWidget *, QList<QAction *>> gezintiGirisleri_;  // of the groups not opened yet
    QSplitter *splitter_ = nullptr;
    ArkaPlan *arkaPlan_ = nullptr;
    VergiTakvimiPaneli *takvim_ = nullptr;
    YardimciPanel *yardimci_ = nullptr;
    QList<QLabel *> panels_;
    KlavyeDurumu *klavye_ = nullptr;
    QTimer *alarmTimer_ = nullptr;
    DuyuruKontrolu *duyuru_ = nullptr;
    QPointer<MasaustuUyarisi> alert_;
    QString kullanici_;
    std::function<void()> ilkBoyamaSonrasi_;
    bool autoFirstShow_ = true;
    bool shownOnce_ = false;
    bool boyandi_ = false;
    bool ending_ = false;
};

}  // namespace shell
