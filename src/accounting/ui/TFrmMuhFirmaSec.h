#pragma once

#include <QDialog>
#include <QVector>

#include "accounting/MuhasebeVerisi.h"

class QComboBox;
class QTableWidget;

namespace accounting::ui {

// "Muhasebe Entegrasyonu İçin Firma Seçme": the bookkeeping program's firms ("Firma Kodu",
// "Firma Adı") with the chosen firm's years in "Firma Çalışma Yılı :". "Tamam", Enter or a
// double click choose; "İptal" or Esc close without choosing.
class TFrmMuhFirmaSec : public QDialog {
    Q_OBJECT
public:
    TFrmMuhFirmaSec(QVector<MuhasebeFirmasi> firmalar, QWidget *parent = nullptr);

    QTableWidget *liste() const { return liste_; }
    QComboBox *yil() const { return yil_; }
    // The chosen firm (null when none) and year.
    const MuhasebeFirmasi *secilen() const;
    QString secilenYil() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void firmaDegisti();

    QVector<MuhasebeFirmasi> firmalar_;
    QTableWidget *liste_;
    QComboBox *yil_;
};

}  // namespace accounting::ui
