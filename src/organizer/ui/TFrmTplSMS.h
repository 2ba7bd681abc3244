#pragma once

#include <QVector>
#include <array>
#include <memory>

#include "registry/MukellefIslemleri.h"
#include "widgets/KartPenceresi.h"

class QLabel;
class QPushButton;

namespace shell {
class Prompter;
class TDMBS;
}  // namespace shell
namespace store {
class Dataset;
}
namespace widgets {
class DbGrid;
}

namespace organizer {
class IKRSMSObject;
}

namespace organizer::ui {

// "Toplu SMS Gönderme İşlemleri": taxpayers filtered by six From/To pairs (" Filitre Bölümü "),
// chosen from the list ("Kayıt Seçme Bölümü": Ctrl and Shift with the mouse, "Seçtiklerimi
// Listele", "Tümünü Seç"), and one message to all of them through the SMS component ("Hepsine
// Gönder"). "Süz" lists the filtered taxpayers, "SMS Raporları" (F9) shows the component's
// reports, "Çıkış" (Ctrl+Q, Esc) closes.
class TFrmTplSMS : public widgets::KartPenceresi {
    Q_OBJECT
public:
    TFrmTplSMS(shell::TDMBS &dm, IKRSMSObject *sms, const QString &kullanici,
               shell::Prompter &prompter, QWidget *parent = nullptr);
    ~TFrmTplSMS() override;

    // Row 0 "Mükellef Kodu", 1 "Ünvanı 1 (Soyadı)", 2 "Ünvanı 2 (Adı)", 3 "Mükellef Türü",
    // 4 "İl", 5 "Vergi Dairesi".
    QWidget *alan(int row, bool son) const;
    void setAralik(int row, const QString &bas, const QString &son);
    std::array<registry::Aralik, 6> araliklar() const;

    store::Dataset &liste() { return *liste_; }
    widgets::DbGrid *grid() const { return grid_; }
    QLabel *altBilgi() const { return footer_; }
    QPushButton *seciliListeleDugmesi() const { return listSelected_; }
    QPushButton *tumunuSecDugmesi() const { return selectAll_; }

    void suz();
    void tumunuSec();
    void secilenleriListele();
    bool hepsineGonder();
    void smsRaporlari();
    // The search of a filter field (F3 or its button).
    void ara(int row, bool son);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool listele(const registry::SqlKosul &sorgu);

    shell::TDMBS &dm_;
    IKRSMSObject *sms_;
    QString kullanici_;
    shell::Prompter &prompter_;
    std::unique_ptr<store::Dataset> liste_;
    std::array<QWidget *, 6> bas_{}, son_{};
    widgets::DbGrid *grid_;
    QLabel *footer_;
    QPushButton *listSelected_, *selectAll_;
};

}  // namespace organizer::ui
