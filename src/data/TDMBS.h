#pragma once

#include <QDate>
#include <QString>
#include <QVector>
#include <future>
#include <memory>

#include "codelists/CodeList.h"
#include "codelists/KodListeleri.h"
#include "data/BeyannameVeriKumeleri.h"
#include "data/MuhasebeVeriKumeleri.h"
#include "data/TVeritabaniAyarlari.h"
#include "store/Database.h"
#include "store/Dataset.h"

class QAbstractItemModel;

namespace shell {

class Prompter;

// The main data module: the program's one connection to the parameter database, the datasets
// and queries every window works on, and the code lists. It lives for the whole run and is handed
// to whoever needs it. It holds no transaction between commands (reads end with their cursors,
// each save is a unit of work) and no rules: each area attaches its own to the datasets' events.
class TDMBS {
public:
    TDMBS();
    ~TDMBS();
    TDMBS(const TDMBS &) = delete;
    TDMBS &operator=(const TDMBS &) = delete;

    enum class Sonuc {
        Hazir,        // connected; datasets open and code lists loaded
        BaglantiYok,  // the database could not be reached: the program must end
        Hata          // another error was shown; the remaining steps were skipped
    };

    // Start-up of the data module: reads the connection settings (asking for them when there
    // are none), connects, opens the datasets and loads the code
    // lists. Errors are told through the prompter. On BaglantiYok nothing was opened.
    Sonuc olustur(Prompter &prompter, const TVeritabaniAyarlari::Editor &editor);
    // The same in steps, so that the program can build and show its main window in between:
    // baglan reads the settings (asking for them when there are none) and connects; hazirla then
    // opens the datasets while the code files are read on a thread of their own, waits for that
    // reading and opens the code lists (after a baglan that returned Hazir). baglan is
    // itself baglanmayaBasla, which starts the attach on a thread of its own, and
    // baglantiSonucu, which waits for it and tells its failure; in between nothing may use
    // IBDBParametre.
    Sonuc baglan(Prompter &prompter, const TVeritabaniAyarlari::Editor &editor);
    void baglanmayaBasla(Prompter &prompter, const TVeritabaniAyarlari::Editor &editor);
    Sonuc baglantiSonucu(Prompter &prompter, const TVeritabaniAyarlari::Editor &editor);
    Sonuc hazirla(Prompter &prompter);

    // The connection settings read at start-up ("Veri Tabanı Ayarları" replaces them).
    TVeritabaniAyarlari &ayarlar() { return *VeritabaniAyarlari; }
    bool hasAyarlar() const { return VeritabaniAyarlari != nullptr; }
    void setAyarlar(std::unique_ptr<TVeritabaniAyarlari> a) { VeritabaniAyarlari = std::move(a); }

    // The code lists in the order of codelists::definitions(), fed from kodKlasoru().
    QVector<codelists::CodeList *> kodListeleri();
    // The data folder's XML folder, where the code files are.
    QString kodKlasoru() const;

    // Reopens the active-taxpayer query on the given taxpayer ID (0: none).
    void aktifMukellefiAc(const QVariant &id);
    // Reopens the logged-in user's query and today's agenda for that user.
    void kullaniciyiAc(const QString &userName);
    // Today's agenda of the logged-in user (IBQGAjanda) for the given day.
    void bugunkuAjandayiAc(const QDate &bugun = QDate::currentDate());

    int GelirTablosuModu = 1;  // 1 normal work; 2 while income-statement lines are made in bulk
    int BaBsTuru = 1;          // 1 Form Ba, 2 Form Bs

    std::unique_ptr<TVeritabaniAyarlari> VeritabaniAyarlari;
    store::Database IBDBParametre;

    // The datasets, one group per area that works on them.

    // Users: the login, "Kullanıcı Tanımlama" and the users' rules.
    struct KullaniciVeriKumeleri {
        explicit KullaniciVeriKumeleri(store::Database &db);
        store::Dataset IBDSUsers;
        store::Dataset IBQUsers;  // the logged-in user
    };
    // Taxpayers and accountants: cards, pickers, the active taxpayer.
    struct KayitVeriKumeleri {
        explicit KayitVeriKumeleri(store::Database &db);
        store::Dataset IBDSMukellef;
        store::Dataset IBQMukellef;  // the active taxpayer
        store::Dataset IBDSMusavir;
        store::Dataset IBDSMukellefBeyan;  // the card's taxpayer's declaration registry
        store::Dataset IBDSFaturaBil;      // the card's taxpayer's invoice-information rows
    };
    // Reports: the report catalogue (RAPOR).
    struct RaporVeriKumeleri {
        explicit RaporVeriKumeleri(store::Database &db);
        store::Dataset IBDRapor;
    };
    // Organizer: today's agenda of the logged-in user and the user's whole agenda (Ajandam).
    struct AjandaVeriKumeleri {
        explicit AjandaVeriKumeleri(store::Database &db);
        store::Dataset IBQGAjanda;
        store::Dataset IBDAjanda;
    };
    // E-declarations: the packaging windows' package list (PAKETLEME).
    struct PaketVeriKumeleri {
        explicit PaketVeriKumeleri(store::Database &db);
        store::Dataset IBDSPaket;
    };

    KullaniciVeriKumeleri users{IBDBParametre};
    KayitVeriKumeleri registry{IBDBParametre};
    RaporVeriKumeleri reports{IBDBParametre};
    AjandaVeriKumeleri organizer{IBDBParametre};
    PaketVeriKumeleri efile{IBDBParametre};
    // Accounting: the active taxpayer's accounting links and one link's formula rows.
    MuhasebeVeriKumeleri accounting{IBDBParametre};

    // The declarations' datasets (one group per kind's tables).
    BeyannameVeriKumeleri &declarations() { return beyannameler_; }

    codelists::CodeList ClientDataDigerIadeler;
    codelists::CodeList ClientDataUlke;
    codelists::CodeList CDMuhOde;
    codelists::CodeList ClientDataKismiIstisna;
    codelists::CodeList ClientDataIadeHakki;
    codelists::CodeList ClientDataTamIstisna;
    codelists::CodeList ClientDataVergi;
    codelists::CodeList CDGecici_Ind;
    codelists::CodeList CDKGecici_Ind;
    codelists::CodeList CDSerbestBolge;
    codelists::CodeList CDIlce;
    codelists::CodeList CDMuh_ILler;
    codelists::CodeList CDTekDuzen;

    // Lookup sources of the lists that lookup controls show.
    QAbstractItemModel *DSDigerIade() { return &ClientDataDigerIadeler; }
    QAbstractItemModel *DSUlke() { return &ClientDataUlke; }
    QAbstractItemModel *DSMuhOde() { return &CDMuhOde; }
    QAbstractItemModel *DSKismiIstina() { return &ClientDataKismiIstisna; }
    QAbstractItemModel *DSIadeHakki() { return &ClientDataIadeHakki; }
    QAbstractItemModel *DSTamIstisna() { return &ClientDataTamIstisna; }
    QAbstractItemModel *DSGeciciInd() { return &CDGecici_Ind; }
    QAbstractItemModel *DSKKGecici_Ind() { return &CDKGecici_Ind; }
    QAbstractItemModel *DSSerbestBolge() { return &CDSerbestBolge; }
    QAbstractItemModel *DSIlce() { return &CDIlce; }
    QAbstractItemModel *DSMuh_Iller() { return &CDMuh_ILler; }

    // The program key under which the connection settings are kept.
    static QString programKey() { return QStringLiteral("KRV_ZEZIZI"); }

private:
    void acilisVeriKumeleri();

    std::future<codelists::CodeFiles> kodDosyalari_;
    std::future<void> baglanti_;

    BeyannameVeriKumeleri beyannameler_{IBDBParametre};
};

// The message of a failed connection at start-up, with the cause when it helps the user.
QString baglantiHatasiMetni(const QString &cause, bool fileInUse);

}  // namespace shell
