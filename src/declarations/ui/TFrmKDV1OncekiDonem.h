#pragma once

#include <QDialog>
#include <optional>

class QLineEdit;
class QPushButton;

namespace declarations {

// "Devreden KDV Tutarı": the VAT carried forward into a taxpayer's first KDV1 declaration.
// "Tamam" takes the amount; Esc or the close box leaves without one.
class TFrmKDV1OncekiDonem : public QDialog {
    Q_OBJECT
public:
    explicit TFrmKDV1OncekiDonem(QWidget *parent = nullptr);

    QLineEdit *tutarAlani() const { return tutar_; }
    // The amount given with "Tamam" (std::nullopt when the window was left without it).
    std::optional<double> tutar() const { return sonuc_; }

    // Shows the window and returns what it gave.
    static std::optional<double> sor(QWidget *parent);

    void accept() override;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void bicimle();

    QLineEdit *tutar_;
    QPushButton *tamam_;
    std::optional<double> sonuc_;
};

}  // namespace declarations
