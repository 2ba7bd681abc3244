/*
 * Presents the registered connections as a tree for Qt item views. yukle builds one root node per
 * list entry and fills an empty server, user or password from the general parameters. Child nodes
 * are added and removed later through cocukEkle and cocuklariSil, which wrap each change in the
 * model's insert and remove notifications. Each node is owned by a unique_ptr in its parent's
 * cocuklar or in kokler_. Every model index carries the raw node pointer, so an index is only
 * usable while its node is still held there.
 */
#include "dbmanager/BaglantiAgaci.h"

#include <QFont>

#include "dbmanager/AyarlarIni.h"
#include "dbmanager/TDMBaglanti.h"
#include "dbmanager/TGenelParametreler.h"

namespace dbmanager {

BaglantiDugumu *BaglantiDugumu::cocuk(const QString &name) const {
    // The match is exact and case-sensitive; when names repeat, the first node wins.
    for (const auto &c : cocuklar)
        if (c->adi == name) return c.get();
    return nullptr;
}

BaglantiAgaci::BaglantiAgaci(QObject *parent) : QAbstractItemModel(parent) {}

BaglantiAgaci::~BaglantiAgaci() = default;

void BaglantiAgaci::yukle(const QVector<BaglantiKaydi> &kayitlar, const TGenelParametreler &genel) {
    // Every node is replaced, so a reset is signalled instead of row signals, and any earlier
    // index or node pointer becomes invalid.
    beginResetModel();
    kokler_.clear();
    for (const BaglantiKaydi &k : kayitlar) {
        auto n = std::make_unique<BaglantiDugumu>();
        n->adi = k.adi;
        n->aciklama = k.aciklama;
        n->secim = k.secim;
        // An empty server, user or password falls back to the general parameters here, while the
        // entry itself keeps its empty value.
        n->sunucu = k.sunucu.isEmpty() ? genel.sunucu : k.sunucu;
        n->veritabani = k.veritabani;
        n->tip = k.tip;
        n->kullanici = k.kullanici.isEmpty() ? genel.kullaniciAdi : k.kullanici;
        n->sifre = k.sifre.isEmpty() ? genel.sifre : k.sifre;
        kokler_.push_back(std::move(n));
    }
    endResetModel();
}

void BaglantiAgaci::temizle() {
    beginResetModel();
    kokler_.clear();
    endResetModel();
}

BaglantiDugumu *BaglantiAgaci::kok(const QString &name) const {
    for (const auto &n : kokler_)
        if (n->adi == name) return n.get();
    return nullptr;
}

int BaglantiAgaci::rowOf(const BaglantiDugumu *node) const {
    // Root nodes have no ust and are looked up in kokler_. The search is linear, so its cost grows
    // with the number of siblings.
    const auto &siblings = node->ust ? node->ust->cocuklar : kokler_;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == node) return static_cast<int>(i);
    return -1;
}

BaglantiDugumu *BaglantiAgaci::dugum(const QModelIndex &index) const {
    return index.isValid() ? static_cast<BaglantiDugumu *>(index.internalPointer()) : nullptr;
}

QModelIndex BaglantiAgaci::indexOf(const BaglantiDugumu *node, int column) const {
    if (!node) return {};
    const int row = rowOf(node);
    // A node that is not found among its siblings yields an invalid index rather than a wrong row.
    return row < 0 ? QModelIndex() : createIndex(row, column, const_cast<BaglantiDugumu *>(node));
}

BaglantiDugumu *BaglantiAgaci::cocukEkle(BaglantiDugumu *parent,
                                         std::unique_ptr<BaglantiDugumu> child) {
    // The child is appended at the end, so its row is the current count; a parent with 3 children
    // gives row 3.
    const int row = static_cast<int>(parent->cocuklar.size());
    beginInsertRows(indexOf(parent), row, row);
    // ust is set before the node joins the list so that parent() can resolve the new row while
    // views react to the insert.
    child->ust = parent;
    parent->cocuklar.push_back(std::move(child));
    endInsertRows();
    return parent->cocuklar.back().get();
}

void BaglantiAgaci::cocuklariSil(BaglantiDugumu *parent) {
    if (parent->cocuklar.empty()) return;
    // All children are removed as one range; 4 children give rows 0 through 3.
    beginRemoveRows(indexOf(parent), 0, static_cast<int>(parent->cocuklar.size()) - 1);
    parent->cocuklar.clear();
    endRemoveRows();
}

void BaglantiAgaci::guncellendi(const BaglantiDugumu *node) {
    // The signalled range spans every column of the node's row.
    Q_EMIT dataChanged(indexOf(node, 0), indexOf(node, SutunSayisi - 1));
}

QModelIndex BaglantiAgaci::index(int row, int column, const QModelIndex &parent) const {
    if (column < 0 || column >= SutunSayisi || row < 0) return {};
    // A valid parent lists its node's children, while an invalid one lists the roots.
    const auto &list = parent.isValid() ? dugum(parent)->cocuklar : kokler_;
    if (row >= static_cast<int>(list.size())) return {};
    return createIndex(row, column, list[row].get());
}

QModelIndex BaglantiAgaci::parent(const QModelIndex &child) const {
    const BaglantiDugumu *n = dugum(child);
    return n && n->ust ? indexOf(n->ust) : QModelIndex();
}

int BaglantiAgaci::rowCount(const QModelIndex &parent) const {
    // Only column 0 has children, as Qt tree models expect.
    if (parent.column() > 0) return 0;
    return parent.isValid() ? static_cast<int>(dugum(parent)->cocuklar.size())
                            : static_cast<int>(kokler_.size());
}

int BaglantiAgaci::columnCount(const QModelIndex &) const {
    return SutunSayisi;
}

QVariant BaglantiAgaci::data(const QModelIndex &index, int role) const {
    const BaglantiDugumu *n = dugum(index);
    if (!n) return {};
    // An open connection is shown in bold in every column.
    if (role == Qt::FontRole && n->acik) {
        QFont f;
        f.setBold(true);
        return f;
    }
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    switch (index.column()) {
        case Adi:
            return n->adi;
        case Aciklama:
            return n->aciklama;
        case Secim:
            return n->secim;
        case Sunucu:
            return n->sunucu;
        case Veritabani:
            return n->veritabani;
        case Tip:
            return n->tip;
        case Durum:
            // The state is reported as a number, 1 for open and 0 for closed.
            return n->acik ? 1 : 0;
        case Nesne:
            return n->nesne ? n->nesne->adi() : QString();
        case Kullanici:
            return n->kullanici;
        case Sifre:
            // The password itself is never shown; the fixed mask only tells whether one is set.
            return n->sifre.isEmpty() ? QString() : QStringLiteral("••••••");
        default:
            return {};
    }
}

QVariant BaglantiAgaci::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    static const QStringList titles = {QStringLiteral("Adı"),        QStringLiteral("Açıklama"),
                                       QStringLiteral("Seçim"),      QStringLiteral("Sunucu"),
                                       QStringLiteral("Veritabanı"), QStringLiteral("Tip"),
                                       QStringLiteral("Durum"),      QStringLiteral("Nesne"),
                                       QStringLiteral("Kullanıcı"),  QStringLiteral("Şifre")};
    // An out-of-range section gets an empty header from QStringList::value.
    return titles.value(section);
}

}  // namespace dbmanager
