#pragma once

#include <QDialog>
#include <functional>
#include <memory>

class QStandardItemModel;
class QTreeView;

namespace accounting {
class HesapTablosu;
class MuhasebeVerisi;
struct Hesap;
}  // namespace accounting

namespace accounting::ui {

// "Lütfen Hesap Kodu Seçiniz...!": the chart of accounts as a tree (parent by Root_Hesap), read
// only, searched as the user types. Top-level accounts show red and bold, second-level ones
// light blue. Enter, "Tamam" or a double click choose; Esc closes; F6 shows the account's
// status. The caller writes the chosen account where its mode says.
class TFrmHesapSec : public QDialog {
    Q_OBJECT
public:
    TFrmHesapSec(const MuhasebeVerisi &veri, std::shared_ptr<const HesapTablosu> plan,
                 QWidget *parent = nullptr);

    QTreeView *agac() const { return agac_; }
    // The account under the cursor (null when none).
    const Hesap *gecerli() const;
    // The chosen account after the window was accepted.
    const Hesap *secilen() const { return secilen_; }
    // The code shown for an account (through the firm's mask).
    QString hesapKodu(const Hesap &h) const;
    // Puts the cursor on an account by its raw number.
    bool git(const QString &hesapNo);
    void sec();
    void hesapDurumu();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void doldur();

    const MuhasebeVerisi &veri_;
    std::shared_ptr<const HesapTablosu> plan_;
    QTreeView *agac_;
    QStandardItemModel *model_;
    const Hesap *secilen_ = nullptr;
};

}  // namespace accounting::ui
