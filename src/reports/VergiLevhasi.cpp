/*
 * Carries the active taxpayer's tax plate between the database, display texts and the report.
 * vergiLevhasiDoldur reads IBQMukellef into texts, with amounts formatted by levhaTutari.
 * vergiLevhasiKaydet parses those texts back with levhaTutariDegeri, writes them through the
 * IBDSMukellef cursor and reopens IBQMukellef. vergiLevhasiDegiskenleri quotes every text with
 * ifadeMetni for the template. Row fields are named by a stem plus the row number 1 to 3.
 */
#include "reports/VergiLevhasi.h"

#include <cmath>

#include "data/TDMBS.h"
#include "reports/DisplayFormats.h"
#include "store/Dataset.h"
#include "store/FbError.h"
#include "store/Statement.h"

namespace reports {

QString vergiLevhasiAdresi(const store::Dataset &m) {
    // A null field reads as an empty part, so its separators still appear: KAPI 5 with an empty
    // DAIRE puts "5/" in the middle.
    auto f = [&](const char *name) { return m.value(QString::fromLatin1(name)).toString(); };
    return f("MAHALLE") + u' ' + f("CADDE") + u' ' + f("SOKAK") + u' ' + f("KAPI") + u'/' +
           f("DAIRE") + u' ' + f("ILCE") + u'/' + f("IL");
}

QString levhaTutari(const QVariant &v) {
    if (!v.isValid() || v.isNull()) return {};
    return formatNumber(v.toDouble(), QStringLiteral(",0.00;-,0.00"));
}

QVariant levhaTutariDegeri(const QString &text, bool *ok) {
    QString t = text.trimmed();
    // Blanks are dropped everywhere, not only at the ends, so "1 234,56" parses too.
    t.remove(u' ');
    // An empty text is a valid null amount, so ok stays true for it.
    if (ok) *ok = true;
    if (t.isEmpty()) return {};
    // With a comma present the dots group thousands ("1.234,56"); otherwise a dot is the
    // decimal point, as on a numeric keypad.
    if (t.contains(u',')) {
        // E.g. "1.234,56" becomes "1234,56" and then reads as 1234.56; without a comma, "1.234"
        // reads as 1.234.
        t.remove(u'.');
        t.replace(u',', u'.');
    }
    bool good = false;
    const double v = t.toDouble(&good);
    // Infinite and NaN results are refused just like unparsable text.
    if (!good || !std::isfinite(v)) {
        if (ok) *ok = false;
        return {};
    }
    return v;
}

VergiLevhasi vergiLevhasiDoldur(shell::TDMBS &dm) {
    VergiLevhasi l;
    const store::Dataset &m = dm.registry.IBQMukellef;
    // Without an open, non-empty taxpayer query, every field of the plate stays empty.
    if (!m.isActive() || m.isEmpty()) return l;
    // The same joined title fills both the name and the trade-title fields; vergiTuru is not set
    // here.
    const QString unvan =
        m.text(QStringLiteral("UNVANI1")) + u' ' + m.text(QStringLiteral("UNVANI2"));
    l.adiSoyadi = unvan;
    l.ticaretUnvani = unvan;
    l.isyeriAdresi = vergiLevhasiAdresi(m);
    l.vergiNo = m.text(QStringLiteral("VERGIKIMLIKNO"));
    l.vergiDairesi = m.text(QStringLiteral("VERGIDAIRESI"));
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        VergiLevhasi::Satir &s = l.satirlar[static_cast<size_t>(i)];
        s.takvimYili = m.text(QStringLiteral("TAKVIMYILI") + n);
        s.matrah = levhaTutari(m.value(QStringLiteral("MATRAH") + n));
        s.vergi = levhaTutari(m.value(QStringLiteral("VERGI") + n));
        s.onay = m.text(QStringLiteral("ONAY") + n);
    }
    l.muhasebeci = m.text(QStringLiteral("MUSAVIR1ADI"));
    const QVariant musavir = m.value(QStringLiteral("MUSAVIR1ID"));
    // A null accountant ID, or an ID with no MUSAVIR row, leaves sicilNo empty.
    if (!musavir.isNull()) {
        store::Statement st(dm.IBDBParametre,
                            QStringLiteral("select TICARETSICILNO from MUSAVIR where ID = :ID"));
        st.setParam(QStringLiteral("ID"), musavir);
        st.open();
        if (st.next()) l.sicilNo = st.value(0).toString();
        st.close();
    }
    return l;
}

void vergiLevhasiKaydet(shell::TDMBS &dm, const VergiLevhasi &levha) {
    store::Dataset &cursor = dm.registry.IBDSMukellef;
    const QVariant id = dm.registry.IBQMukellef.isActive() && !dm.registry.IBQMukellef.isEmpty()
                            ? dm.registry.IBQMukellef.value(QStringLiteral("ID"))
                            : QVariant();
    // Both failures throw before any edit, so the cursor is left untouched.
    if (id.isNull()) throw store::FbError(QStringLiteral("Aktif mükellef seçilmemiş..!"));
    if (!cursor.isActive()) cursor.open();
    if (!cursor.locate(QStringLiteral("ID"), id))
        throw store::FbError(QStringLiteral("Aktif mükellef kayıtlarda bulunamadı..!"));
    // Every value is checked before the row is touched.
    QVariantList values;
    // values holds four entries per row (year, base, tax, approval), so row i sits at i*4 to i*4+3
    // for the write loop.
    for (int i = 0; i < 3; ++i) {
        const VergiLevhasi::Satir &s = levha.satirlar[static_cast<size_t>(i)];
        const QString n = QString::number(i + 1);
        QVariant yil;
        // An empty year is stored as null; a filled one must trim to a non-negative integer, so "
        // 12 " gives 12 while "12a" or "-1" throws.
        if (!s.takvimYili.trimmed().isEmpty()) {
            bool ok = false;
            const int y = s.takvimYili.trimmed().toInt(&ok);
            if (!ok || y < 0)
                throw store::FbError(
                    QStringLiteral("Takvim Yılı %1 geçerli bir yıl değil..!").arg(n));
            yil = y;
        }
        bool ok1 = false, ok2 = false;
        const QVariant matrah = levhaTutariDegeri(s.matrah, &ok1);
        const QVariant vergi = levhaTutariDegeri(s.vergi, &ok2);
        if (!ok1)
            throw store::FbError(QStringLiteral("Matrah %1 geçerli bir tutar değil..!").arg(n));
        if (!ok2)
            throw store::FbError(QStringLiteral("Vergi %1 geçerli bir tutar değil..!").arg(n));
        // An empty approval is stored as null, not as an empty string.
        values << yil << matrah << vergi << (s.onay.isEmpty() ? QVariant() : QVariant(s.onay));
    }
    cursor.edit();
    // If any setValue or the post throws, the edit is cancelled so the cursor leaves edit mode,
    // and the same error is rethrown.
    try {
        for (int i = 0; i < 3; ++i) {
            const QString n = QString::number(i + 1);
            cursor.setValue(QStringLiteral("TAKVIMYILI") + n, values[i * 4]);
            cursor.setValue(QStringLiteral("MATRAH") + n, values[i * 4 + 1]);
            cursor.setValue(QStringLiteral("VERGI") + n, values[i * 4 + 2]);
            cursor.setValue(QStringLiteral("ONAY") + n, values[i * 4 + 3]);
        }
        cursor.post();
    } catch (...) {
        if (cursor.isEditing()) cursor.cancel();
        throw;
    }
    // Reached only after a successful post, so the query is read again only when something was
    // stored.
    dm.registry.IBQMukellef.reopen();
}

QString ifadeMetni(const QString &text) {
    QString t = text;
    // E.g. a'b becomes 'a''b', and an empty text becomes ''.
    t.replace(u'\'', QLatin1String("''"));
    return u'\'' + t + u'\'';
}

QHash<QString, QString> vergiLevhasiDegiskenleri(const VergiLevhasi &l) {
    QHash<QString, QString> v;
    v.insert(QStringLiteral("ADISOYADI"), ifadeMetni(l.adiSoyadi));
    v.insert(QStringLiteral("TICARETUNVANI"), ifadeMetni(l.ticaretUnvani));
    v.insert(QStringLiteral("ISYERIADRESI"), ifadeMetni(l.isyeriAdresi));
    v.insert(QStringLiteral("VERGINO"), ifadeMetni(l.vergiNo));
    v.insert(QStringLiteral("VERGIDAIRESI"), ifadeMetni(l.vergiDairesi));
    v.insert(QStringLiteral("VERGITURU"), ifadeMetni(l.vergiTuru));
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        const VergiLevhasi::Satir &s = l.satirlar[static_cast<size_t>(i)];
        // The year variable is TAKVIM plus the row number, not TAKVIMYILI as in the database.
        v.insert(QStringLiteral("TAKVIM") + n, ifadeMetni(s.takvimYili));
        v.insert(QStringLiteral("MATRAH") + n, ifadeMetni(s.matrah));
        v.insert(QStringLiteral("VERGI") + n, ifadeMetni(s.vergi));
        v.insert(QStringLiteral("ONAY") + n, ifadeMetni(s.onay));
    }
    // MUHASEBE1 holds the accountant's name and MUHASEBE2 the register number read from MUSAVIR.
    v.insert(QStringLiteral("MUHASEBE1"), ifadeMetni(l.muhasebeci));
    v.insert(QStringLiteral("MUHASEBE2"), ifadeMetni(l.sicilNo));
    return v;
}

}  // namespace reports
