#pragma once

#include <functional>

#include "widgets/KartPenceresi.h"

namespace store {
class Dataset;
}
namespace widgets {
class DbGrid;
}

namespace accounting::ui {

// "Formül Tanımlama": the formula rows of one accounting link. The account of a row is chosen in
// the account picker (F3, the cell's button or a click on "Hesap Kodu" or "Hesap Adı"); its
// value kind from the five kinds. F4 adds a row, F7 deletes one, F2 saves, Esc closes (asking
// about a row being edited).
class TFrmFormulTanim : public widgets::KartPenceresi {
    Q_OBJECT
public:
    // link: the link row (kind, section, field shown in the header); formul: its formula rows.
    // hesapSec: the account picker in formula mode for the current formula row.
    TFrmFormulTanim(store::Dataset &link, store::Dataset &formul,
                    std::function<void(QWidget *pencere)> hesapSec, QWidget *parent = nullptr);

    widgets::DbGrid *grid() const { return grid_; }
    void ekle();
    void sil();
    void kaydet();
    void hesapSec();
    bool kapanabilir();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool hesapSutunu(int sutun) const;

    store::Dataset &formul_;
    std::function<void(QWidget *)> hesapSec_;
    widgets::DbGrid *grid_;
};

}  // namespace accounting::ui
