#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

#include "declarations/common/Beyanname.h"
#include "declarations/common/BeyannameKurallari.h"
#include "declarations/common/BeyannameTuru.h"

namespace shell {
class Prompter;
class TDMBS;
struct BeyannameVeriKumeleri;
}  // namespace shell
namespace store {
class Dataset;
}

namespace declarations {

// What every kind's rules object is built on: the kind's description and its common model, the
// handlers every kind's rows share (the header is locked as soon as a row is changed, amounts
// are checked before a row or the header is saved), and the tools a kind's row rules use: a
// rule body that runs once per typed value and tells the user what it refuses, amounts read
// from a row naming the field, kuruş sums over the declaration's stored rows, the
// nothing-to-declare box.
//
// A kind derives from it, fills `tur_` with its description, calls `kur()` and attaches its own
// row rules; the handlers end with the object.
class TurKurallari : public BeyannameKurallari {
    Q_OBJECT
public:
    ~TurKurallari() override;

    const BeyannameTuru &tur() const { return tur_; }
    Beyanname &beyanname() { return *beyanname_; }
    shell::BeyannameVeriKumeleri &ds() const;
    void setPrompter(shell::Prompter &prompter) { prompter_ = &prompter; }

    // The nothing-to-declare box ("Beyannamede beyan edilecek bilgim bulunmamaktadır.") was
    // ticked or unticked: ticking asks and stores BILGI 1 on Yes, 0 on No; unticking stores 0.
    // Returns whether the box stays ticked.
    bool bilgiIsaretle(bool isaretli);

    // The VAT rates of the rate lists ("1", "8", "18") and the withholding ratios offered
    // ("1/3", "2/3", "1/2", "9/10", "1/6", "4/5").
    static const QStringList &kdvOranlari();
    static const QStringList &tevkifatOranlari();
    // Whether a typed VAT rate is on the rate list (empty and 0 pass: the rate is not yet given).
    static bool kdvOraniGecerli(const QVariant &oran);

    // Fills (accounting, business ledger) hold this while they set values the row rules must
    // not judge (the tax of a refund written without its amount, the tax of a base at the row's
    // rate): values set meanwhile run no row rule. Posts still recompute the results.
    class KuralsizYazim {
    public:
        explicit KuralsizYazim(TurKurallari &k) : k_(k) { ++k_.kuralDerinligi_; }
        ~KuralsizYazim() { --k_.kuralDerinligi_; }
        KuralsizYazim(const KuralsizYazim &) = delete;
        KuralsizYazim &operator=(const KuralsizYazim &) = delete;

    private:
        TurKurallari &k_;
    };

protected:
    TurKurallari(shell::TDMBS &dm, shell::Prompter &prompter, QObject *parent = nullptr);

    // Makes the common model over `tur_` (filled by the kind before) and attaches the handlers
    // every kind's rows share.
    void kur(Bugun bugun);

    // A value a rule cannot work with: told to the user, the row is not posted.
    struct KuralHatasi {
        QString mesaj;
    };

    // The caption of a column in the messages that name a field; the kind adds its own.
    virtual QString alanBasligi(const QString &alan) const;

    // Runs a rule body with re-entry from the values it sets switched off; a refused value
    // (KuralHatasi) is told and the user is taken back to the cell.
    void kural(store::Dataset &satir, const QString &alan, const std::function<void()> &govde);
    void postEt(store::Dataset &satir);
    void uyar(const QString &mesaj, store::Dataset *ds = nullptr, const QString &alan = {});

    // The amount in a field of the current row (null counts 0); letters or an amount beyond the
    // kuruş range throw KuralHatasi naming the field.
    double tutar(const store::Dataset &ds, const QString &alan) const;
    // Rounds a computed amount (Yuvarla), naming the field that would receive it when it is
    // beyond range.
    double yuvarla(double deger, const QString &alan) const;
    qint64 kurusOf(double deger, const QString &alan) const;
    // Before every post: every number of the row is a number within the kuruş range.
    void tutarlariDenetle(store::Dataset &satir);
    // A typed VAT rate off the rate list is cleared with a warning (not while a fill writes).
    void oranDenetle(store::Dataset &satir, const QString &alan);
    // The header takes its lock as soon as a row of the declaration is being changed.
    void basligiDuzenlemeyeAl();

    // The values of a column over the current declaration's stored rows, in stored order.
    QVector<QVariant> degerler(store::Dataset &cocuk, const QString &alan);
    // Kuruş sums of columns over the declaration's stored rows (each amount through Yuvarla's
    // count, so binary fractions never reach the results).
    QVector<qint64> toplamlarKurus(store::Dataset &cocuk, const QStringList &alanlar);
    qint64 toplamKurus(store::Dataset &cocuk, const QString &alan);
    double toplam(store::Dataset &cocuk, const QString &alan);

    struct Koruma {
        int &n;
        explicit Koruma(int &sayac) : n(sayac) { ++n; }
        ~Koruma() { --n; }
    };

    shell::TDMBS &dm_;
    shell::Prompter *prompter_;
    BeyannameTuru tur_;
    std::unique_ptr<Beyanname> beyanname_;
    int kuralDerinligi_ = 0;  // > 0 while a rule sets values: they run no rules themselves
    bool doldurma_ = false;   // a fill is appending rows
};

}  // namespace declarations
