#pragma once

#include <QString>
#include <exception>
#include <functional>

namespace shell {
class Prompter;
}
namespace store {
class FbError;
}

namespace dbmanager {

class BaglantiYoneticisi;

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
        // Asks with Retry / Cancel about the named connection; true for Retry.
        std::function<bool(const QString &question, const QString &connection)> tekrarDenensinMi;
        // The open connections; a lost one is retried or closed alone, its windows with it.
        BaglantiYoneticisi *yonetici = nullptr;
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
    void baglantiKoptu(const store::FbError &error);

    Baglam b_;
    bool kopmaIsleniyor_ = false;
};

}  // namespace dbmanager
