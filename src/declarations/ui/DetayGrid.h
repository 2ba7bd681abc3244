#pragma once

#include <QGroupBox>
#include <QHash>
#include <QPair>
#include <QPointer>
#include <functional>

class QAbstractItemDelegate;
class QPushButton;
class QTableView;
class QVBoxLayout;

namespace shell {
class Prompter;
}
namespace store {
class Dataset;
}
namespace widgets {
class DbGrid;
}

namespace declarations {

class Beyanname;

// A strip under a grid that writes texts under chosen columns, following their widths, their
// order and the grid's horizontal scrolling (sums and counts of a grid's footer).
class GridAltBilgisi : public QWidget {
    Q_OBJECT
public:
    explicit GridAltBilgisi(QTableView *grid, QWidget *parent = nullptr);
    // A column takes one text on its right (a sum) and one on its left (a caption or count).
    void setMetin(int sutun, const QString &metin, Qt::Alignment hiza = Qt::AlignRight);
    // The sum under a column, or else its caption.
    QString metin(int sutun) const { return sag_.value(sutun, sol_.value(sutun)); }
    QString solMetin(int sutun) const { return sol_.value(sutun); }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTableView *grid_;
    QHash<int, QString> sol_, sag_;
};

// One detail grid of an entry form: its caption, the grid over the child dataset, the footer
// with sums and a row count, and beside it the buttons "Yeni Satır Ekle", "Satır Sil" and
// "Kaydet" (and, where the form has them, "XML'den Veri Al" and "Muhasebeden Veri Al").
class DetayGrid : public QGroupBox {
    Q_OBJECT
public:
    DetayGrid(const QString &baslik, store::Dataset &ds, Beyanname &model,
              shell::Prompter &prompter, QWidget *parent = nullptr);

    store::Dataset &dataset() const { return ds_; }
    widgets::DbGrid *grid() const { return grid_; }

    // The columns shown, in order, with their captions.
    void setSutunlar(const QList<QPair<QString, QString>> &sutunlar);
    // Amount columns: typed in the Turkish format, shown ",0.00;-,0.00".
    void setTutarSutunlari(const QStringList &alanlar);
    // Whole-number columns typed as digits (counts).
    void setTamsayiSutunlari(const QStringList &alanlar);
    // Text columns of digits only (identity and tax numbers).
    void setRakamSutunlari(const QStringList &alanlar);
    // Columns the user cannot type into (computed by the rules).
    void setSaltOkunur(const QStringList &alanlar, bool saltOkunur = true);
    // The cell editor of a column; the grid owns it.
    void setHucreEditoru(const QString &alan, QAbstractItemDelegate *editor);
    // Footer: the sum of each of these columns under it ("#,##0.00").
    void setToplamlar(const QStringList &alanlar);
    // Footer: a text under the first column; "%1" in it is the number of rows ("%1 Adet İşlem"),
    // a text without it is written as it is ("Vergi Toplamı").
    void setSayac(const QString &bicim);
    // Footer: a caption under a column without a sum, on its right ("Toplam :" before the sums).
    void setAltBaslik(const QString &alan, const QString &metin);
    // The footer's text under a column (empty when none).
    QString altBilgi(const QString &alan);
    QString sayac();

    // "XML'den Veri Al" and "Muhasebeden Veri Al" beside the grid.
    void setIceAktarma(std::function<void()> xmlden, std::function<void()> muhasebeden);
    // Whether "Satır Sil" reports a failed delete (it does by default).
    void setSilmeHatasiGosterilir(bool goster) { silmeHatasi_ = goster; }

    // The buttons, by their captions.
    QPushButton *dugme(const QString &baslik) const;
    QList<QPushButton *> dugmeler() const { return dugmeler_; }

    // The row commands.
    void yeniSatir();
    void satirSil();
    void satirKaydet();
    // Puts the cursor on a cell of the current row and the focus in the grid.
    void hucreyeGit(const QString &alan);

Q_SIGNALS:
    // A row command changed the rows (after a delete).
    void satirlarDegisti();

private:
    QPushButton *dugmeEkle(const QString &baslik, std::function<void()> is);
    void altBilgiyiGuncelle();
    int ilkSutun() const;

    store::Dataset &ds_;
    Beyanname &model_;
    shell::Prompter &prompter_;
    widgets::DbGrid *grid_;
    GridAltBilgisi *alt_;
    QVBoxLayout *dugmeKolonu_;
    QList<QPushButton *> dugmeler_;
    QStringList toplamlar_;
    QHash<QString, QString> altBasliklar_;
    QString sayac_;
    bool silmeHatasi_ = true;
    bool altBilgiEskidi_ = false;
};

}  // namespace declarations
