#pragma once

#include <QDialog>
#include <QVector>

#include "accounting/IsletmeDefteriReader.h"

class QComboBox;
class QTableWidget;

namespace accounting::ui {

// "İşletme Entegrasyonu İçin Kart Seçme": the business ledger's cards ("Firma Kodu", "Soyadı",
// "Adı") and its years in "Firma Çalışma Yılı :" (starting at the active year). "Tamam" or a
// double click choose; "İptal" closes.
class TFrmIsletmeSec : public QDialog {
    Q_OBJECT
public:
    TFrmIsletmeSec(QVector<IsletmeKarti> kartlar, const QVector<IsletmeYili> &yillar,
                   QWidget *parent = nullptr);

    QTableWidget *liste() const { return liste_; }
    QComboBox *yil() const { return yil_; }
    const IsletmeKarti *secilen() const;
    QString secilenYil() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QVector<IsletmeKarti> kartlar_;
    QTableWidget *liste_;
    QComboBox *yil_;
};

}  // namespace accounting::ui
