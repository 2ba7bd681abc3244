#pragma once

#include <QVariant>
#include <functional>

#include "widgets/KartPenceresi.h"

class QStandardItemModel;
class QTreeView;

namespace accounting {
class MuhasebeRules;
}

namespace accounting::ui {

// "Muhasebe Entegrasyonu Ayarları": the active taxpayer's accounting links, grouped by
// declaration kind, read only, with "Yeni Alan Ekle", "Formül Tanımla" (also a double click),
// "Şablondan Getir", "Formül Kopyala" and "Çıkış".
class TFrmMuhasebeEnt : public widgets::KartPenceresi {
    Q_OBJECT
public:
    struct Islemler {
        // "Formül Tanımlama" for the current link (the formula editor).
        std::function<void(QWidget *pencere)> formulTanimla;
        // "Yeni Alan Ekleme".
        std::function<void(QWidget *pencere)> alanEkle;
        // The taxpayer search in copy mode: the chosen taxpayer's ID, null when none was chosen.
        std::function<QVariant(QWidget *pencere)> mukellefSec;
    };
    TFrmMuhasebeEnt(MuhasebeRules &kurallar, Islemler islemler, QWidget *parent = nullptr);

    QTreeView *agac() const { return agac_; }
    void formulTanimla();
    void alanEkle();
    void sablondanGetir();
    void formulKopyala();

private:
    void doldur();
    void gecerliyiGoster();
    void satiraGit(const QModelIndex &index);

    MuhasebeRules &kurallar_;
    Islemler islemler_;
    QTreeView *agac_;
    QStandardItemModel *model_;
    bool senkron_ = false;
};

}  // namespace accounting::ui
