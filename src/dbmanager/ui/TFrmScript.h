#pragma once

#include <memory>

#include "dbmanager/ui/CalismaPenceresi.h"

class QLabel;
class QPlainTextEdit;

namespace store {
class Transaction;
}

namespace dbmanager {

class HataListesiGorunumu;

// The script window: a batch of statements run one after another in the window's own
// transaction; each failing statement is listed and the rest still run.
class TFrmScript : public CalismaPenceresi {
    Q_OBJECT
public:
    TFrmScript(TDMBaglanti &connection, TablomatOrtami &ortam, QWidget *parent = nullptr);
    ~TFrmScript() override;

    QPlainTextEdit *editor() const { return editor_; }
    HataListesiGorunumu *hatalar() const { return hatalar_; }
    QLabel *durum() const { return durum_; }

    void calistir();
    // Appends a line to the script (a statement sent from a query window).
    void ekle(const QString &line);
    bool dosyadanAc(const QString &path);
    bool dosyayaKaydet(const QString &path);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    std::unique_ptr<store::Transaction> tr_;
    QPlainTextEdit *editor_;
    QLabel *durum_;
    HataListesiGorunumu *hatalar_;
};

}  // namespace dbmanager
