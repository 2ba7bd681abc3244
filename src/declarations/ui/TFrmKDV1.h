#pragma once

#include <QPair>

#include "declarations/ui/BeyannameFormu.h"

class QCheckBox;
class QTabWidget;
class QGridLayout;

namespace codelists {
class CodeList;
}
namespace shell {
class TDMBS;
}
namespace widgets {
class DbEdit;
}

namespace declarations {

class Kdv1Rules;

// "KDV 1 Beyannamesi": the KDV1 entry form over the data module's KDV1 datasets. Its tabs hold
// the header ("Genel Bilgiler", "Düzenleme Bilgileri"), the tax base, deductions, export and
// exemption grids with the totals the rules compute, the results, and the annex lists under
// "Ekler". Every computation is the rules'; the form binds and dispatches.
class TFrmKDV1 : public BeyannameFormu {
    Q_OBJECT
public:
    TFrmKDV1(Kdv1Rules &kurallar, shell::TDMBS &dm, const BeyannameOrtami &ortam,
             QWidget *parent = nullptr);

    // "Önceki Dönemden Al" (a new declaration runs it once before its form is shown); the
    // carried-forward amount of a first declaration is asked in "Devreden KDV Tutarı".
    void oncekiDonemdenAl();

    // The tab sheets by caption, the annex sub-tabs, the nothing-to-declare box.
    int sekme(const QString &baslik) const;
    QTabWidget *ekSekmeleri() const { return ekler_; }
    QCheckBox *bilgiKutusu() const { return bilgi_; }
    // The edit of a header column (totals and results included).
    widgets::DbEdit *alan(const QString &sutun) const;

private:
    QWidget *genelBilgiler();
    QWidget *matrah();
    QWidget *indirimler();
    QWidget *ihrac();
    QWidget *istisnalar();
    QWidget *sonuclar();
    QWidget *duzenlemeBilgileri();
    QWidget *ekSayfasi();

    DetayGrid *detay(const QString &baslik, store::Dataset &ds, bool iceAktarma);
    // Rows of "caption : amount" under the grids.
    QWidget *tutarlar(const QList<QPair<QString, QString>> &satirlar, int kolon = 1);
    DetayGrid *istisnaGridi(const QString &baslik, store::Dataset &ds, const QString &turBasligi,
                            const QString &tutar, const QString &kdv, const QString &kdvBasligi,
                            codelists::CodeList &liste);
    void sekmeDegisti(int yeni);
    void gorunurlukleriAyarla();

    Kdv1Rules &kurallar_;
    shell::TDMBS &dm_;
    QCheckBox *bilgi_ = nullptr;
    QTabWidget *ekler_ = nullptr;
    int indirimSekmesi_ = -1;
    int oncekiSekme_ = 0;
    bool sekmeDonuyor_ = false;
};

}  // namespace declarations
