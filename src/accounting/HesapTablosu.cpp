/*
 * Builds an in-memory chart of accounts from a Paradox table. Column numbers are resolved once by
 * name, each record becomes a Hesap, the list is put in account-number order, and the list is then
 * indexed by number. The file's modification time and size are taken before reading, so guncelMi
 * can later compare them. Hesap_No and the twelve monthly debit and credit columns are required;
 * every other column is filled only when the table has it.
 */
#include "accounting/HesapTablosu.h"

#include <QFileInfo>
#include <algorithm>

#include "accounting/ParadoxReader.h"

namespace accounting {

std::shared_ptr<const HesapTablosu> HesapTablosu::oku(const QString &dosya) {
    auto t = std::make_shared<HesapTablosu>();
    t->dosya_ = dosya;
    const QFileInfo fi(dosya);
    t->degisme_ = fi.lastModified();
    t->boyut_ = fi.size();

    ParadoxReader r(dosya);
    // gerekliAlan is used for columns the chart cannot do without; alanNo gives a negative number
    // for an absent column, which the record loop tests before reading.
    const int no = r.gerekliAlan(u"Hesap_No");
    const int root = r.alanNo(u"Root_Hesap");
    const int ad = r.alanNo(u"Hesap_Adi");
    const int duzey = r.alanNo(u"Duzey");
    // Column numbers by month index, 0 to 13; the opening and closing columns may be missing and
    // then leave that month at 0 in every account.
    std::array<int, 14> b{}, a{};
    for (int m = 0; m < 14; ++m) {
        // The months are what a figure sums: a chart without them is not a chart.
        const bool gerekli = m >= 1 && m <= 12;
        const QString bAdi = QStringLiteral("AyB%1").arg(m);
        const QString aAdi = QStringLiteral("AyA%1").arg(m);
        b[m] = gerekli ? r.gerekliAlan(bAdi) : r.alanNo(bAdi);
        a[m] = gerekli ? r.gerekliAlan(aAdi) : r.alanNo(aAdi);
    }
    const int tb = r.alanNo(u"ToplamBorc");
    const int ta = r.alanNo(u"ToplamAlacak");

    // kayitSayisi only sizes the reservation; the loop itself runs until sonraki reports no more
    // records.
    t->hesaplar_.reserve(r.kayitSayisi());
    while (r.sonraki()) {
        Hesap h;
        h.no = r.metin(no);
        if (root >= 0) h.rootNo = r.metin(root);
        if (ad >= 0) h.ad = r.metin(ad);
        if (duzey >= 0) h.duzey = static_cast<int>(r.tamSayi(duzey));
        for (int m = 0; m < 14; ++m) {
            if (b[m] >= 0) h.borc[m] = r.sayi(b[m]);
            if (a[m] >= 0) h.alacak[m] = r.sayi(a[m]);
        }
        if (tb >= 0) h.toplamBorc = r.sayi(tb);
        if (ta >= 0) h.toplamAlacak = r.sayi(ta);
        t->hesaplar_.append(std::move(h));
    }
    // The chart is kept in account-number order (the table's key); a keyed table already is.
    if (!std::is_sorted(t->hesaplar_.begin(), t->hesaplar_.end(),
                        [](const Hesap &x, const Hesap &y) { return x.no < y.no; }))
        std::stable_sort(t->hesaplar_.begin(), t->hesaplar_.end(),
                         [](const Hesap &x, const Hesap &y) { return x.no < y.no; });
    t->indeks_.reserve(t->hesaplar_.size());
    for (int i = 0; i < t->hesaplar_.size(); ++i) {
        // A repeated number: the first one.
        if (!t->indeks_.contains(t->hesaplar_[i].no)) t->indeks_.insert(t->hesaplar_[i].no, i);
    }
    return t;
}

const Hesap *HesapTablosu::bul(const QString &no) const {
    const int i = indeks(no);
    return i < 0 ? nullptr : &hesaplar_[i];
}

bool HesapTablosu::guncelMi() const {
    const QFileInfo fi(dosya_);
    // All three must hold, so a deleted file, a new timestamp or a new size each mark the chart as
    // stale.
    return fi.exists() && fi.lastModified() == degisme_ && fi.size() == boyut_;
}

}  // namespace accounting
