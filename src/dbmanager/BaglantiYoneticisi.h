#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

#include "dbmanager/SifreDeposu.h"
#include "dbmanager/TGenelParametreler.h"
#include "store/Database.h"

namespace dbmanager {

class BaglantiAgaci;
struct BaglantiDugumu;
class TabloListesi;
class TDMBaglanti;

// What the main window does with the connection tree, without any window: the general
// parameters and the connection list, opening and closing nodes, the firm and year discovery of
// program databases, the open connections and the current one.
class BaglantiYoneticisi : public QObject {
    Q_OBJECT
public:
    // Runs the administrator check of a new top-level connection; false cancels the opening.
    using AdminKontrolFn = std::function<bool(TDMBaglanti &, const store::ConnectionParams &)>;

    explicit BaglantiYoneticisi(QObject *parent = nullptr);
    ~BaglantiYoneticisi() override;

    TGenelParametreler &genel() { return genel_; }
    SifreDeposu &sifreler() { return sifreler_; }
    BaglantiAgaci *agac() const { return agac_; }
    TabloListesi *tablolar() const { return tablolar_; }

    // Reads the general parameters and loads the tree from the connection list.
    void ayarlariOku();
    void agaciYukle();
    void genelParametreleriYaz();

    // Database name and parameters of a node by its choice value.
    static store::ConnectionParams parametreler(const BaglantiDugumu &node,
                                                const TGenelParametreler &genel);
    // The parameter lines as the connection is made with them.
    static QStringList parametreSatirlari(const store::ConnectionParams &params);

    // Opens a closed node. Returns false when the node is no database or the check was cancelled;
    // database errors are thrown after the half-made connection is cleaned up.
    bool ac(BaglantiDugumu *node, const AdminKontrolFn &adminKontrol);
    // Closes an open node (with every window on it and, for a top-level node, its children).
    void kapat(BaglantiDugumu *node);
    // The focused node changed: its connection becomes current and the table list follows.
    void sec(BaglantiDugumu *node);

    TDMBaglanti *aktif() const { return aktif_; }
    const std::vector<std::unique_ptr<TDMBaglanti>> &acikBaglantilar() const { return acik_; }
    bool acikBaglantiVar() const { return !acik_.empty(); }
    // Closes every open connection (program end).
    void hepsiniKapat();
    bool acikMi(const TDMBaglanti *connection) const;
    // The open connections that no longer answer.
    QList<TDMBaglanti *> kopukBaglantilar() const;
    // Attaches one connection again after its windows are closed; false when that fails.
    bool yenidenBaglan(TDMBaglanti *connection);

Q_SIGNALS:
    // Every window on this connection must close now (before it is detached).
    void baglantiKapaniyor(TDMBaglanti *connection);
    void aktifDegisti(TDMBaglanti *connection);

private:
    void firmalariBul(BaglantiDugumu *node);
    void baglantiyiBirak(BaglantiDugumu *node);
    void aktifYap(TDMBaglanti *connection);

    TGenelParametreler genel_;
    SifreDeposu sifreler_;
    BaglantiAgaci *agac_;
    TabloListesi *tablolar_;
    std::vector<std::unique_ptr<TDMBaglanti>> acik_;
    TDMBaglanti *aktif_ = nullptr;
};

}  // namespace dbmanager
