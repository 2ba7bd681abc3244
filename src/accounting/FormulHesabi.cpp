/*
 * Turns a period type and month into month numbers, sums an account's debits and credits over
 * those months by value kind, and adds up the formula rows of a link read from MUHFORMUL.
 * MuhTutarHesapla chains these steps: donemAylari gives the months, formulSatirlari gives the
 * rows, and formulTutari looks each row's account up in the chart and adds its hesapKatkisi.
 * HesapTutarHesapla does the same for a single account under narrower period and kind rules.
 * HesapKoduMaskele formats a raw account number for display.
 */
#include "accounting/FormulHesabi.h"

#include "accounting/HesapTablosu.h"
#include "declarations/common/BeyannameTuru.h"
#include "store/Statement.h"

namespace accounting {

namespace {

// Inclusive range, so araligi(4, 6) gives 4, 5, 6; ilk greater than son gives an empty vector.
QVector<int> araligi(int ilk, int son) {
    QVector<int> v;
    for (int m = ilk; m <= son; ++m)
        v.append(m);
    return v;
}

// The quarter that starts with the month: its first month, or 0.
int ceyrekBasi(int ay) {
    return (ay == 1 || ay == 4 || ay == 7 || ay == 10) ? ay : 0;
}

}  // namespace

QVector<int> donemAylari(const QString &tip, const QString &ay) {
    const int n = declarations::ayNumarasi(ay);
    if (n == 0) return {};
    // A month that ayNumarasi cannot place gave 0 above and has already returned empty, so "Aylık"
    // here always holds one month from 1 to 12.
    if (tip == u"Aylık") return {n};
    if (tip == u"3 Aylık") {
        const int b = ceyrekBasi(n);
        // Only a quarter's first month is accepted: Nisan (4) gives 4, 5, 6, while Mayıs (5) gives
        // 0 and so no months.
        return b ? araligi(b, b + 2) : QVector<int>();
    }
    // Provisional-tax periods are cumulative from January.
    static const struct {
        const char16_t *donem;
        int ay;
    } donemler[] = {{u"1. Dönem", 1}, {u"2. Dönem", 4}, {u"3. Dönem", 7}, {u"4. Dönem", 10}};
    for (const auto &d : donemler)
        if (tip == QStringView(d.donem) && n == d.ay) return araligi(1, d.ay + 2);
    return {};
}

double hesapKatkisi(const Hesap &h, const QVector<int> &aylar, const QString &degerTuru) {
    // The months come only from donemAylari, so the indices stay within 1 to 12; the opening (0)
    // and closing (13) totals are never summed here.
    long double b = 0, a = 0;
    for (int m : aylar) {
        b += h.borc[m];
        a += h.alacak[m];
    }
    long double katki = 0;
    if (degerTuru == degerturu::borcToplami()) {
        if (b > 0) katki = b;
    } else if (degerTuru == degerturu::alacakToplami()) {
        if (a > 0) katki = a;
    } else if (degerTuru == degerturu::borcBakiyesi()) {
        if (b - a > 0) katki = b - a;
    } else if (degerTuru == degerturu::alacakBakiyesi()) {
        if (a - b > 0) katki = a - b;
    } else if (degerTuru == degerturu::bakiye()) {
        // For example, debits 100 and credits 40 give 60, and debits 40 and credits 100 also give
        // 60.
        katki = a - b > 0 ? a - b : b - a;
    }
    return static_cast<double>(katki);
}

double formulTutari(const HesapTablosu &plan, const QVector<FormulSatiri> &formul,
                    const QVector<int> &aylar) {
    double toplam = 0;
    // With no months, no row could add anything, so the formula is not walked.
    if (aylar.isEmpty()) return 0;
    for (const FormulSatiri &f : formul) {
        if (const Hesap *h = plan.bul(f.hesapNo)) toplam += hesapKatkisi(*h, aylar, f.degerTuru);
    }
    return toplam;
}

QVector<FormulSatiri> formulSatirlari(store::Database &db, int muhId) {
    QVector<FormulSatiri> v;
    // Link 0 stands for no link, so no query is run for it.
    if (muhId == 0) return v;
    store::Statement st(
        db,
        QStringLiteral("select HESAPNO, HESAPDEGERI from MUHFORMUL Where MUHID = ? ORDER BY ID"));
    st.setParam(0, muhId);
    st.open();
    while (st.next())
        v.append({st.value(0).toString(), st.value(1).toString()});
    return v;
}

double MuhTutarHesapla(store::Database &db, const HesapTablosu &plan, int muhId, const QString &ay,
                       const QString &tip) {
    if (muhId == 0) return 0;
    const QVector<int> aylar = donemAylari(tip, ay);
    if (aylar.isEmpty()) return 0;
    return formulTutari(plan, formulSatirlari(db, muhId), aylar);
}

double HesapTutarHesapla(const HesapTablosu &plan, const QString &hesapNo, const QString &degerTuru,
                         const QString &ay, const QString &tip) {
    // These checks come before the chart lookup; "Bakiye" is refused here even though hesapKatkisi
    // could compute it.
    if (tip != u"Aylık" && tip != u"3 Aylık") return 0;
    if (degerTuru == degerturu::bakiye()) return 0;
    const Hesap *h = plan.bul(hesapNo);
    if (!h) return 0;
    return hesapKatkisi(*h, donemAylari(tip, ay), degerTuru);
}

QString HesapKoduMaskele(const QString &maske, const QString &hesapNo) {
    QString sonuc;
    qsizetype p = 0;
    for (const QChar c : maske) {
        if (c == u' ' || c == u',' || c == u'-' || c == u'.' || c == u'/') {
            sonuc += u'.';
            continue;
        }
        // Trace: the mask "999.99" with "12345" gives "123.45". With "123", the check after '3'
        // stops the walk before the separator, so the result is "123" and not "123.". Raw
        // characters beyond the mask are dropped.
        if (p >= hesapNo.size()) break;
        sonuc += hesapNo[p++];
        if (p >= hesapNo.size()) break;
    }
    return sonuc;
}

}  // namespace accounting
