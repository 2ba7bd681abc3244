#pragma once

#include <QString>
#include <exception>
#include <functional>

namespace shell {
class Prompter;
}

namespace dbmanager {

// A window whose error list receives the database errors raised while it is the active window.
class HataListesiSahibi {
public:
    virtual ~HataListesiSahibi() = default;
    virtual void hataEkle(const QString &message) = 0;
};

// The program-wide handler of errors that reach the main window.
class HataIsleyici {
public:
    struct Baglam {
        shell::Prompter *prompter = nullptr;
        // The active window when it keeps an error list (the query window), else null.
        std::function<HataListesiSahibi *()> aktifHataListesi;
        // Asks with Retry / Cancel; true for Retry.
        std::function<bool(const QString &)> tekrarDenensinMi;
        // Attaches the open connections again; true when every one succeeded.
        std::function<bool()> yenidenBaglan;
        // Ends the program with an exit code.
        std::function<void(int)> sonlandir;
    };

    explicit HataIsleyici(Baglam baglam) : b_(std::move(baglam)) {}

    void isle(std::exception_ptr error);

    static QString dosyaYokMesaji();
    static QString dosyaKullanimdaMesaji();
    static QString baglantiKoptuSorusu();
    static QString kontrolEdinMesaji();
    static QString denemeBasarisizMesaji();

private:
    Baglam b_;
};

}  // namespace dbmanager
