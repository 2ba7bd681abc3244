#pragma once

#include <QDialog>
#include <QHash>

#include "accounting/AliasTablosu.h"

class QLabel;
class QLineEdit;

namespace accounting::ui {

// "Muhasebe Veri Klasörleri": the folders of the bookkeeping and business-ledger programs' four
// data sources, each typed or chosen with its "..." button, with the bookkeeping root they give.
// "Kaydet" returns the table; "Vazgeç" closes without changing anything.
class TFrmMuhasebeKlasorleri : public QDialog {
    Q_OBJECT
public:
    TFrmMuhasebeKlasorleri(const AliasTablosu &tablo, QWidget *parent = nullptr);

    AliasTablosu tablo() const;
    QLineEdit *klasor(const QString &alias) const { return kutular_.value(alias); }
    QLabel *kok() const { return kok_; }

private:
    void kokuGoster();

    QHash<QString, QLineEdit *> kutular_;
    QLabel *kok_;
};

}  // namespace accounting::ui
