/*
 * Provides the base that each kind's rules build on. kur makes the common model and attaches the
 * shared handlers to the child datasets and the header. When a child row is edited or inserted,
 * the header is put in edit state. Before any post, the row's numbers are checked, and a bad one
 * aborts the post. kural runs a row-rule body once per typed value and turns a KuralHatasi into a
 * warning plus a focus request. The amount helpers read, round and sum values as kuruş, reading
 * the current header's stored rows straight from the child tables through IBDBParametre.
 */
#include "declarations/common/TurKurallari.h"

#include <QLocale>
#include <cmath>
#include <limits>

#include "base/Prompter.h"
#include "data/TDMBS.h"
#include "declarations/common/Yuvarla.h"
#include "store/Dataset.h"
#include "store/FbError.h"
#include "store/Statement.h"

namespace declarations {

TurKurallari::TurKurallari(shell::TDMBS &dm, shell::Prompter &prompter, QObject *parent)
    : BeyannameKurallari(parent), dm_(dm), prompter_(&prompter) {}

TurKurallari::~TurKurallari() = default;

shell::BeyannameVeriKumeleri &TurKurallari::ds() const {
    return dm_.declarations();
}

void TurKurallari::kur(Bugun bugun) {
    // This is set before the model is made, so the description the model receives already names
    // this object as the kind's rules.
    tur_.kurallar = this;
    beyanname_ = std::make_unique<Beyanname>(dm_, tur_, std::move(bugun), this);
    using store::Dataset;
    for (const CocukTablo &c : tur_.cocuklar) {
        Dataset *cocuk = c.veriKumesi;
        // Editing a stored row puts the header in edit state before the first change to the row.
        cocuk->events().beforeEdit.add(this, [this](Dataset &) { basligiDuzenlemeyeAl(); });
        cocuk->events().afterInsert.add(this, [this](Dataset &satir) {
            // If putting the header in edit state throws, the new row is cancelled before the
            // exception travels on, so no half-made row stays in insert state.
            try {
                basligiDuzenlemeyeAl();
            } catch (...) {
                satir.cancel();
                throw;
            }
        });
        // Every child row's numbers must pass the check before the row is posted.
        cocuk->events().beforePost.add(this, [this](Dataset &satir) { tutarlariDenetle(satir); });
    }
    // The header is checked too, so totals that a kind writes into it face the same range check.
    tur_.baslik->events().beforePost.add(this, [this](Dataset &s) { tutarlariDenetle(s); });
}

// ---------------------------------------------------------------------------------------------
// Fixed lists

const QStringList &TurKurallari::kdvOranlari() {
    static const QStringList l = {QStringLiteral("1"), QStringLiteral("8"), QStringLiteral("18")};
    return l;
}

const QStringList &TurKurallari::tevkifatOranlari() {
    static const QStringList l = {QStringLiteral("1/3"), QStringLiteral("2/3"),
                                  QStringLiteral("1/2"), QStringLiteral("9/10"),
                                  QStringLiteral("1/6"), QStringLiteral("4/5")};
    return l;
}

bool TurKurallari::kdvOraniGecerli(const QVariant &oran) {
    // Null, empty or blank text passes as "not yet given". Text that does not parse as a number
    // fails.
    if (oran.isNull() || oran.toString().trimmed().isEmpty()) return true;
    bool ok = false;
    const double d = oran.toDouble(&ok);
    if (!ok) return false;
    // This is an exact comparison: "8" and "8.0" pass, while "7" and "8.5" fail. 0 passes even
    // though it is not offered on the list.
    return d == 0 || d == 1 || d == 8 || d == 18;
}

// ---------------------------------------------------------------------------------------------
// Rule plumbing

QString TurKurallari::alanBasligi(const QString &alan) const {
    static const QHash<QString, QString> basliklar = {
        {QStringLiteral("MATRAH"), QStringLiteral("Matrah")},
        {QStringLiteral("KDVORAN"), QStringLiteral("KDV Oranı")},
        {QStringLiteral("ORAN"), QStringLiteral("KDV Oranı")},
        {QStringLiteral("VERGI"), QStringLiteral("Vergi")},
        {QStringLiteral("TUTAR"), QStringLiteral("Tutar")},
    };
    // An unknown field falls back to its own column name in messages. A kind overrides this method
    // to add its own captions.
    return basliklar.value(alan, alan);
}

void TurKurallari::uyar(const QString &mesaj, store::Dataset *veri, const QString &alan) {
    prompter_->warning(mesaj);
    if (veri) Q_EMIT hucreyeOdaklan(veri, alan);
}

void TurKurallari::kural(store::Dataset &satir, const QString &alan,
                         const std::function<void()> &govde) {
    // A setValue made inside govde fires that field's rule again, and that call returns here. A
    // KuralsizYazim held by a fill makes every rule return here the same way.
    if (kuralDerinligi_ > 0) return;  // a value set by a rule runs no rule of its own
    try {
        // Koruma lowers the counter again even when govde throws, so one refused value does not
        // switch off every later rule.
        Koruma koruma(kuralDerinligi_);
        govde();
    } catch (const KuralHatasi &h) {
        // Only KuralHatasi is caught here. Any other exception goes on to the caller without a
        // warning.
        uyar(h.mesaj, &satir, alan);
    }
}

void TurKurallari::postEt(store::Dataset &satir) {
    if (satir.isEditing()) satir.post();
}

double TurKurallari::tutar(const store::Dataset &ds, const QString &alan) const {
    const QVariant v = ds.value(alan);
    if (v.isNull()) return 0;
    bool ok = false;
    // Strings are parsed with the C locale, so "1234.5" reads as 1234.5, while "1.234,5" fails and
    // is refused. Other types go through QVariant.
    const double d = v.typeId() == QMetaType::QString ? QLocale::c().toDouble(v.toString(), &ok)
                                                      : v.toDouble(&ok);
    // NaN and infinity are refused with the same "numbers only" message as letters.
    if (!ok || !std::isfinite(d))
        throw KuralHatasi{
            QStringLiteral("%1 Alanına Sadece Sayı Girilebilir..!").arg(alanBasligi(alan))};
    // A finite number that Yuvarla cannot turn into kuruş is refused with the range message.
    if (!yuvarlanabilir(d)) throw KuralHatasi{TutarAraligiDisinda(d).mesaj(alanBasligi(alan))};
    return d;
}

double TurKurallari::yuvarla(double deger, const QString &alan) const {
    // The result is rebuilt from a whole kuruş count, so any amount that reaches a field is a
    // whole number of kuruş.
    return kurustanTutar(kurusOf(deger, alan));
}

qint64 TurKurallari::kurusOf(double deger, const QString &alan) const {
    const std::optional<qint64> k = kurus(deger);
    if (!k) throw KuralHatasi{TutarAraligiDisinda(deger).mesaj(alanBasligi(alan))};
    return *k;
}

void TurKurallari::tutarlariDenetle(store::Dataset &satir) {
    // Only numeric columns are checked. The first bad one warns, focuses its cell and aborts the
    // post with store::Abort, and later columns are not examined.
    for (const store::Column &c : satir.fields()) {
        if (!c.isNumeric()) continue;
        try {
            tutar(satir, c.name);
        } catch (const KuralHatasi &h) {
            uyar(h.mesaj, &satir, c.name);
            throw store::Abort{};
        }
    }
}

void TurKurallari::oranDenetle(store::Dataset &s, const QString &alan) {
    // Fills bring the rates of the programs they read; only typed rates are held to the list.
    if (doldurma_ || kdvOraniGecerli(s.value(alan))) return;
    // The off-list rate is cleared before the warning, so the row keeps no off-list rate.
    s.setValue(alan, QVariant());
    uyar(QStringLiteral("KDV Oranı Listede Yok..! Geçerli Oranlar: %1")
             .arg(kdvOranlari().join(QStringLiteral(", "))),
         &s, alan);
}

void TurKurallari::basligiDuzenlemeyeAl() {
    // The header takes its lock as soon as a row of the declaration is being changed, so a
    // second workstation on the same declaration is told before anything is typed.
    store::Dataset &b = *tur_.baslik;
    // edit is called only on an open header with a current row that is in browse state. A header
    // already in edit or insert state is left as it is, so every row change after the first does
    // nothing here.
    if (b.isActive() && b.currentRow() >= 0 && b.state() == store::Dataset::State::Browse) b.edit();
}

QVector<QVariant> TurKurallari::degerler(store::Dataset &cocuk, const QString &alan) {
    // Read from the table, not from the dataset: another workstation may have added rows to the
    // declaration since the dataset was opened, and the header (locked now) must total them all.
    QVector<QVariant> sonuc;
    const QVariant id = beyanname_->beyannameId();
    // When the current header has no ID, the result is empty, as it is for a dataset that is not
    // among the kind's child tables.
    if (id.isNull()) return sonuc;
    const CocukTablo *c = tur_.cocuk(cocuk);
    if (!c) return sonuc;
    store::Statement st(
        dm_.IBDBParametre,
        QStringLiteral("select %1 from %2 where BEY_ID = ? order by ID").arg(alan, c->tablo));
    st.setParam(0, id);
    st.open();
    while (st.next())
        sonuc.append(st.value(0));
    return sonuc;
}

QVector<qint64> TurKurallari::toplamlarKurus(store::Dataset &cocuk, const QStringList &alanlar) {
    // Sums build up in 128-bit integers, so many large rows cannot wrap before the qint64 check
    // below.
    QVector<__int128> t(alanlar.size(), 0);
    const QVariant id = beyanname_->beyannameId();
    const CocukTablo *c = tur_.cocuk(cocuk);
    if (!id.isNull() && c) {
        store::Statement st(
            dm_.IBDBParametre,
            QStringLiteral("select %1 from %2 where BEY_ID = ?").arg(alanlar.join(u','), c->tablo));
        st.setParam(0, id);
        st.open();
        while (st.next()) {
            for (int i = 0; i < alanlar.size(); ++i) {
                const QVariant v = st.value(i);
                // Each stored value is converted to kuruş first, and nulls are skipped. For
                // example, 0.1 and 0.2 add up as 10 + 20 = 30 kuruş. A value beyond the range
                // throws, naming its column.
                if (!v.isNull()) t[i] += kurusOf(v.toDouble(), alanlar[i]);
            }
        }
    }
    QVector<qint64> sonuc;
    for (int i = 0; i < alanlar.size(); ++i) {
        // A total that does not fit in qint64 is refused, and the message shows its value in lira
        // (kuruş / 100).
        if (t[i] > std::numeric_limits<qint64>::max() || t[i] < std::numeric_limits<qint64>::min())
            throw KuralHatasi{TutarAraligiDisinda(static_cast<double>(t[i]) / 100)
                                  .mesaj(alanBasligi(alanlar[i]))};
        sonuc.append(static_cast<qint64>(t[i]));
    }
    return sonuc;
}

qint64 TurKurallari::toplamKurus(store::Dataset &cocuk, const QString &alan) {
    // This is the one-column form of toplamlarKurus, so the list it gets back always has exactly
    // one entry.
    return toplamlarKurus(cocuk, {alan}).at(0);
}

double TurKurallari::toplam(store::Dataset &cocuk, const QString &alan) {
    // Unlike toplamKurus, this is a plain double sum with no kuruş conversion and no range check.
    // Nulls add 0.
    double t = 0;
    for (const QVariant &v : degerler(cocuk, alan))
        t += v.toDouble();
    return t;
}

// ---------------------------------------------------------------------------------------------
// Nothing to declare

bool TurKurallari::bilgiIsaretle(bool isaretli) {
    store::Dataset &b = *tur_.baslik;
    bool evet = false;
    // Unticking asks nothing, so evet stays false and BILGI becomes 0. Only ticking asks the
    // question, and a No answer also stores 0.
    if (isaretli) {
        evet = prompter_->question(
            QStringLiteral("Beyan Edilecek Bilgim Bulunmamaktadır İşaretini Seçtiğiniz Durumda "
                           "Beyannamenin Geri Kalan Alanlarına Girdiğiniz Bilgiler Dikkate "
                           "Alınmayacak ve Kaydedilmeyecektir. Bu Şekilde Devam Etmek "
                           "İstediğinizden Emin misiniz ?"),
            shell::Prompter::defaultCaption(), false);
    }
    // With no open header or no current row, nothing is stored, but the answer is still returned.
    if (b.isActive() && b.currentRow() >= 0) b.setValue(QStringLiteral("BILGI"), evet ? 1 : 0);
    return evet;
}

}  // namespace declarations
