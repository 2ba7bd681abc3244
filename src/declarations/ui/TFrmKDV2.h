#pragma once

#include "declarations/ui/BeyannameFormu.h"

class QCheckBox;

namespace shell {
class TDMBS;
}
namespace widgets {
class DbEdit;
}

namespace declarations {

class Kdv2Rules;

// "KDV 2 Beyannamesi": the KDV2 entry form over the data module's KDV2 datasets. Its tabs hold
// the header and the nothing-to-declare box ("Genel Bilgiler"), the sellers whose VAT was
// withheld ("Kesinti Yapılan Mükellefler"), the full and partial withholding grids with the
// totals the rules compute ("Vergi Bildirimi"), and the declarant and preparer ("Düzenleme
// Bilgileri"). Every computation and check is the rules'; the form binds and dispatches.
class TFrmKDV2 : public BeyannameFormu {
    Q_OBJECT
public:
    TFrmKDV2(Kdv2Rules &kurallar, shell::TDMBS &dm, const BeyannameOrtami &ortam,
             QWidget *parent = nullptr);

    // The tab sheets by caption, the nothing-to-declare box, the edit of a header column.
    int sekme(const QString &baslik) const;
    QCheckBox *bilgiKutusu() const { return bilgi_; }
    widgets::DbEdit *alan(const QString &sutun) const;

    // The taxpayer search of the sellers grid ("Soyadı (Ünvanı)", "Adı (Ünvanın Devamı)"): the
    // chosen taxpayer fills the current seller row (a new one when the grid has none).
    void saticiAra();

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    QWidget *genelBilgiler();
    QWidget *mukellefler();
    QWidget *vergiBildirimi();
    QWidget *duzenlemeBilgileri();

    Kdv2Rules &kurallar_;
    shell::TDMBS &dm_;
    QCheckBox *bilgi_ = nullptr;
    DetayGrid *saticilar_ = nullptr;
};

}  // namespace declarations
