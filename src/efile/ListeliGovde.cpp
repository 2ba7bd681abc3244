/*
 * Loads the header and list rows of a batch of declaration IDs and serves them by ID; yukle must
 * run before baslik or satirlar return anything.
 */
#include "efile/ListeliGovde.h"

namespace efile {

ListeliGovde::ListeliGovde(const char *baslikTablosu, QVector<ListeTanimi> listeler)
    : baslikTablosu_(baslikTablosu), listeler_(std::move(listeler)) {}

void ListeliGovde::yukle(store::Database &db, store::Transaction &tr, const QVector<int> &idler) {
    basliklar_.clear();
    const auto basliklar =
        satirlariOku(db, tr, Yaz::s(baslikTablosu_), QStringLiteral("ID"), idler);
    // Only the first header row of each ID is kept. An ID without a row stays absent, so baslik
    // returns nullptr for it.
    for (auto it = basliklar.begin(); it != basliklar.end(); ++it)
        if (!it.value().isEmpty()) basliklar_.insert(it.key(), it.value().first());
    satirlar_.clear();
    // Appending one hash per list, in definition order, makes satirlar_'s index the kind's list
    // index.
    for (const ListeTanimi &l : listeler_)
        satirlar_.append(satirlariOku(db, tr, Yaz::s(l.tablo), QStringLiteral("BEY_ID"), idler,
                                      l.siralama ? Yaz::s(l.siralama) : QString()));
}

const Kayit *ListeliGovde::baslik(int id) const {
    const auto it = basliklar_.constFind(id);
    return it == basliklar_.constEnd() ? nullptr : &it.value();
}

const QVector<Kayit> &ListeliGovde::satirlar(int liste, int id) const {
    static const QVector<Kayit> bos;
    // An out-of-range index or an unloaded ID gives a shared empty vector. The references returned
    // stay valid only until the next yukle clears the hashes.
    if (liste < 0 || liste >= satirlar_.size()) return bos;
    const auto it = satirlar_[liste].constFind(id);
    return it == satirlar_[liste].constEnd() ? bos : it.value();
}

}  // namespace efile
