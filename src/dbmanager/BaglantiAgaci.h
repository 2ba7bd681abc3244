#pragma once

#include <QAbstractItemModel>
#include <memory>
#include <vector>

namespace dbmanager {

struct BaglantiKaydi;
class TDMBaglanti;
class TGenelParametreler;

// One node of the connection tree: a registered connection, a firm of a program database or
// one year of a firm.
struct BaglantiDugumu {
    QString adi, aciklama;
    int secim = 0;
    QString sunucu, veritabani;
    int tip = 0;        // program kind; -1 for a general-ledger firm, which is no database
    bool acik = false;  // "Durum": 1 while connected
    TDMBaglanti *nesne = nullptr;
    QString kullanici, sifre;

    BaglantiDugumu *ust = nullptr;
    std::vector<std::unique_ptr<BaglantiDugumu>> cocuklar;

    int seviye() const { return ust ? ust->seviye() + 1 : 0; }
    BaglantiDugumu *cocuk(const QString &name) const;
};

// The connection tree ("TlProgram"): one row per node with the columns below; the view hides
// the columns that only the program reads. Open connections are shown bold.
class BaglantiAgaci : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Sutun {
        Adi,
        Aciklama,
        Secim,
        Sunucu,
        Veritabani,
        Tip,
        Durum,
        Nesne,
        Kullanici,
        Sifre,
        SutunSayisi
    };
    static QList<int> gizliSutunlar() {
        return {Secim, Sunucu, Tip, Durum, Nesne, Kullanici, Sifre};
    }

    explicit BaglantiAgaci(QObject *parent = nullptr);
    ~BaglantiAgaci() override;

    // One top-level node per registered connection; an empty server, user or password is
    // filled from the general parameters.
    void yukle(const QVector<BaglantiKaydi> &kayitlar, const TGenelParametreler &genel);
    void temizle();

    int kokSayisi() const { return static_cast<int>(kokler_.size()); }
    BaglantiDugumu *kok(int row) const { return kokler_.at(row).get(); }
    BaglantiDugumu *kok(const QString &name) const;
    BaglantiDugumu *dugum(const QModelIndex &index) const;
    QModelIndex indexOf(const BaglantiDugumu *node, int column = 0) const;

    BaglantiDugumu *cocukEkle(BaglantiDugumu *parent, std::unique_ptr<BaglantiDugumu> child);
    void cocuklariSil(BaglantiDugumu *parent);
    // Tells the views that a node's values changed (opened, closed).
    void guncellendi(const BaglantiDugumu *node);

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    int rowOf(const BaglantiDugumu *node) const;
    std::vector<std::unique_ptr<BaglantiDugumu>> kokler_;
};

}  // namespace dbmanager
