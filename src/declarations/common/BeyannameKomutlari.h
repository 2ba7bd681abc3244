#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>

namespace shell {
class Prompter;
}

namespace declarations {

struct BeyannameTuru;

// The entry forms' and list windows' commands whose machinery lives in other areas (e-declaration
// files, accounting, reports, organizer). Each is one small interface; the program binds the
// implementations where it puts its windows together. A command without an implementation
// tells the user so and does nothing else.

// "XML Oluştur": writes the declaration's e-declaration file in single-file mode.
class XmlOlusturma {
public:
    virtual ~XmlOlusturma() = default;
    // True when the file was written (the implementation tells the user either way).
    virtual bool xmlOlustur(const BeyannameTuru &tur, const QVariant &beyannameId,
                            shell::Prompter &prompter) = 0;
};

// "Yazdır": the kind's print template over the open datasets, in a preview.
class Yazdirma {
public:
    virtual ~Yazdirma() = default;
    virtual void yazdir(const BeyannameTuru &tur, const QVariant &beyannameId,
                        shell::Prompter &prompter) = 0;
};

// "Alarm Kur": the current user's alarm window with its memo prefilled.
class AlarmKurma {
public:
    virtual ~AlarmKurma() = default;
    virtual void alarmKur(const QString &not_, shell::Prompter &prompter) = 0;
};

// "Hesap Planı": the account-plan chooser with a lookup target.
class HesapPlani {
public:
    virtual ~HesapPlani() = default;
    virtual void hesapPlaniAc(int hedef, shell::Prompter &prompter) = 0;
};

// "Muhasebe Programından Al" (the whole declaration) and "Muhasebeden Veri Al" beside a grid
// (one section, numbered as the kind's form says).
class MuhasebedenVeriAlma {
public:
    virtual ~MuhasebedenVeriAlma() = default;
    virtual void beyannameyiDoldur(const BeyannameTuru &tur, shell::Prompter &prompter) = 0;
    virtual void bolumuDoldur(const BeyannameTuru &tur, int bolum, shell::Prompter &prompter) = 0;
};

// "XML'den Al" (section 1: the whole declaration) and "XML'den Veri Al" beside a grid.
class XmldenVeriAlma {
public:
    virtual ~XmldenVeriAlma() = default;
    virtual void xmldenAl(const BeyannameTuru &tur, int bolum, shell::Prompter &prompter) = 0;
};

// The business-ledger program's sums for a date range (non-return entries of one ledger card).
struct IsletmeToplamlari {
    struct OranTutari {
        double oran = 0;    // VAT rate
        double matrah = 0;  // base (revenue: Matrah1 + Matrah2)
        double kdv = 0;
    };
    QVector<OranTutari> gelirler;  // revenue per VAT rate
    QVector<OranTutari> giderler;  // expenses per VAT rate (matrah unused)
    double krediKartiMatrah = 0;   // revenue collected by credit card
    double krediKartiKdv = 0;
};
class IsletmeDefteri {
public:
    virtual ~IsletmeDefteri() = default;
    // std::nullopt after telling the user why the ledger could not be read.
    virtual std::optional<IsletmeToplamlari> toplamlar(int kartId, const QDate &ilk,
                                                       const QDate &son,
                                                       shell::Prompter &prompter) = 0;
};

// The set of bound implementations the declaration windows call through. Any may be null.
struct BeyannameKomutlari {
    XmlOlusturma *xml = nullptr;
    Yazdirma *yazdirma = nullptr;
    AlarmKurma *alarm = nullptr;
    HesapPlani *hesapPlani = nullptr;
    MuhasebedenVeriAlma *muhasebe = nullptr;
    XmldenVeriAlma *xmlden = nullptr;
    IsletmeDefteri *isletme = nullptr;

    // Each runs the bound implementation, or tells the user that the command is not available
    // (false / nothing done).
    bool xmlOlustur(const BeyannameTuru &tur, const QVariant &id, shell::Prompter &p) const;
    bool yazdir(const BeyannameTuru &tur, const QVariant &id, shell::Prompter &p) const;
    bool alarmKur(const QString &not_, shell::Prompter &p) const;
    bool hesapPlaniAc(int hedef, shell::Prompter &p) const;
    bool muhasebedenAl(const BeyannameTuru &tur, shell::Prompter &p) const;
    bool muhasebedenBolumAl(const BeyannameTuru &tur, int bolum, shell::Prompter &p) const;
    bool xmldenAl(const BeyannameTuru &tur, int bolum, shell::Prompter &p) const;

    // "Bu İşlem Henüz Kullanılamıyor..!"
    static QString kullanilamiyorMesaji();
};

}  // namespace declarations
