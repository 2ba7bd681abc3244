#pragma once

#include <QObject>
#include <QVariant>
#include <functional>
#include <memory>

#include "accounting/AliasTablosu.h"
#include "declarations/common/BeyannameKomutlari.h"

class QWidget;

namespace shell {
class Prompter;
class TDMBS;
}  // namespace shell
namespace store {
class Dataset;
}

namespace accounting {
class IsletmeDefteriReader;
class MuhasebeDoldurma;
class MuhasebeRules;
class MuhasebeVerisi;
struct Hesap;
}  // namespace accounting

namespace accounting::ui {

// The accounting integration of the program, made once with the main window: the active
// taxpayer's bookkeeping data, the business ledger, the link rules, and what the other windows
// call: the declaration windows' fills, single-account transfers and "Hesap Planı"; the taxpayer
// card's firm and card pickers; "Muhasebe Bağlantı Tanımları"; the data-source folders.
class MuhasebeModulu : public QObject,
                       public declarations::MuhasebedenVeriAlma,
                       public declarations::HesapPlani {
    Q_OBJECT
public:
    // programAnahtari: the settings key the alias table is kept under.
    MuhasebeModulu(shell::TDMBS &dm, shell::Prompter &prompter, const QString &programAnahtari,
                   QObject *parent = nullptr);
    ~MuhasebeModulu() override;

    MuhasebeVerisi &veri() { return *veri_; }
    IsletmeDefteriReader &isletme() { return *isletme_; }
    MuhasebeRules &kurallar() { return *kurallar_; }
    MuhasebeDoldurma &doldurma() { return *doldurma_; }
    AliasTablosu aliaslar() const;

    // The taxpayer search in copy mode ("Formül Kopyala"): the chosen taxpayer's ID or null.
    std::function<QVariant(QWidget *pencere)> mukellefSec;

    // A taxpayer became active (IBQMukellef holds it): its bookkeeping data are opened.
    void mukellefAktiflesti();
    // "Muhasebe Bağlantı Tanımları".
    void baglantiTanimlari(QWidget *pencere);
    // "Muhasebe Veri Klasörleri": the alias table edited and kept.
    void klasorleriDuzenle(QWidget *pencere);
    // The taxpayer card's pickers: bind (F3 in the integration fields) or copy ("Veri Al").
    void firmaSec(store::Dataset &mukellef, bool kopya, QWidget *pencere);
    void kartSec(store::Dataset &mukellef, bool kopya, QWidget *pencere);

    // declarations::MuhasebedenVeriAlma
    void beyannameyiDoldur(const declarations::BeyannameTuru &tur,
                           shell::Prompter &prompter) override;
    void bolumuDoldur(const declarations::BeyannameTuru &tur, int bolum,
                      shell::Prompter &prompter) override;
    // declarations::HesapPlani: the account picker in browse mode.
    void hesapPlaniAc(int hedef, shell::Prompter &prompter) override;

    // The account picker over the open chart; null when nothing was chosen (or the chart cannot
    // be read: the user is told).
    const Hesap *hesapSec(QWidget *pencere, const QString &hesapNo, shell::Prompter &prompter);

private:
    shell::TDMBS &dm_;
    shell::Prompter &prompter_;
    QString programAnahtari_;
    std::unique_ptr<MuhasebeVerisi> veri_;
    std::unique_ptr<IsletmeDefteriReader> isletme_;
    MuhasebeRules *kurallar_;
    std::unique_ptr<MuhasebeDoldurma> doldurma_;
    std::shared_ptr<const void> secimPlani_;  // keeps the chart of the last choice alive
};

}  // namespace accounting::ui
