#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace codelists {
class CodeList;
}
namespace shell {
class Prompter;
}
namespace store {
class Database;
class Dataset;
}  // namespace store
namespace widgets {
class DbGrid;
}

namespace efile {

class PaketListesi;

// "Beyanname Paketleme": the active taxpayer's declarations of one kind on the left, the package
// list on the right, and the build of an upload package from that list. Closing the window
// empties the package list.
class TFrmPaketleme : public QDialog {
    Q_OBJECT
public:
    struct Kaynaklar {
        store::Dataset &basliklar;  // the kind's header list (IBDSKDV1_Genel), already open
        store::Dataset &paket;      // the package list (IBDSPaket)
        store::Database &db;
        const codelists::CodeList &vergiDaireleri;
        QString paketKlasoru;
        shell::Prompter &prompter;
        // "İnternet Vergi Dairesi"; without it the button is disabled.
        std::function<void()> internetVergiDairesi;
    };
    explicit TFrmPaketleme(Kaynaklar kaynaklar, QWidget *parent = nullptr);
    ~TFrmPaketleme() override;

    void ekle();
    void tumunuEkle();
    void sil();
    void tumunuSil();
    // "Paketle": builds the package named in the name field; after a success the button stays
    // disabled for the rest of the window's life.
    void paketle();
    void klasoruGoster();

    QLineEdit *paketAdi() const { return ad_; }
    QProgressBar *ilerleme() const { return ilerleme_; }
    QPushButton *paketleDugmesi() const { return paketle_; }

protected:
    void done(int r) override;

private:
    Kaynaklar k_;
    std::unique_ptr<PaketListesi> liste_;
    widgets::DbGrid *sol_, *sag_;
    QLineEdit *ad_;
    QProgressBar *ilerleme_;
    QPushButton *paketle_, *klasor_, *cikis_, *internet_;
};

// "Beyanname Paketleme" of the KDV2 returns: the same window over the active taxpayer's KDV2
// headers (IBDSKDV2_Genel).
class TFrmKDV2Paketle : public TFrmPaketleme {
    Q_OBJECT
public:
    explicit TFrmKDV2Paketle(Kaynaklar kaynaklar, QWidget *parent = nullptr);
};

}  // namespace efile
