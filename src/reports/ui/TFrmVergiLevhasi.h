#pragma once

#include <QDialog>
#include <array>

#include "reports/VergiLevhasi.h"

class QLineEdit;

namespace shell {
class Prompter;
}

namespace reports {
class TDMRapor;
}

namespace reports::ui {

// "Vergi Levhası": the active taxpayer's tax plate as it is printed. "Kaydet" stores the three
// year rows on the taxpayer; "Yazdır" prints what the window shows, unsaved changes included.
class TFrmVergiLevhasi : public QDialog {
    Q_OBJECT
public:
    TFrmVergiLevhasi(TDMRapor &rapor, shell::Prompter &prompter, QWidget *parent = nullptr);
    ~TFrmVergiLevhasi() override;

    VergiLevhasi levha() const;
    void setLevha(const VergiLevhasi &l);
    QLineEdit *alan(const QString &name) const;

    // "Kaydet": true when stored ("Bilgiler Başarıyla Kaydedildi..!").
    bool kaydet();
    // "Yazdır": report mode 2, the window's texts as report variables, the preview.
    void yazdir();

protected:
    void done(int result) override;

private:
    QLineEdit *yeniAlan(const QString &name, bool rakam, bool tutar = false);

    TDMRapor &rapor_;
    shell::Prompter &prompter_;
    QLineEdit *adiSoyadi_, *ticaretUnvani_, *adres_, *vkn_, *vergiDairesi_, *vergiTuru_;
    std::array<QLineEdit *, 3> yil_{}, matrah_{}, vergi_{}, onay_{};
    QLineEdit *muhasebeci_, *sicil_;
};

}  // namespace reports::ui
