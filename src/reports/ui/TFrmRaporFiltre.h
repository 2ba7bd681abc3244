#pragma once

#include <QDialog>
#include <QString>
#include <array>

#include "registry/MukellefIslemleri.h"

class QComboBox;
class QLineEdit;
class QWidget;

namespace shell {
class Prompter;
}

namespace reports {
class TDMRapor;
}

namespace reports::ui {

// "Rapor Filitre Ekranı": the six From/To rows of the taxpayer lists and labels, the sort
// choice, "Yazdır" and "Çıkış". Printing fills the taxpayer-list query and shows the template
// in the preview; the window closes when the preview does.
class TFrmRaporFiltre : public QDialog {
    Q_OBJECT
public:
    TFrmRaporFiltre(TDMRapor &rapor, const QString &sablonAdi, const QString &baslik,
                    shell::Prompter &prompter, QWidget *parent = nullptr);

    // Row 0 "Mükellef Kodu", 1 "Ünvanı 1 (Soyadı)", 2 "Ünvanı 2 (Adı)", 3 "Mükellef Türü",
    // 4 "İl", 5 "Vergi Dairesi".
    QWidget *alan(int row, bool son) const;
    void setAralik(int row, const QString &bas, const QString &son);
    std::array<registry::Aralik, 6> araliklar() const;
    QComboBox *siralama() const { return siralama_; }

    // "Yazdır". False when the statement failed (told) or the template could not be read.
    bool yazdir();
    // The search of a row's field (F3 or its button).
    void ara(int row, bool son);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    TDMRapor &rapor_;
    QString sablon_, baslik_;
    shell::Prompter &prompter_;
    std::array<QWidget *, 6> bas_{}, son_{};
    QComboBox *siralama_ = nullptr;
};

}  // namespace reports::ui
