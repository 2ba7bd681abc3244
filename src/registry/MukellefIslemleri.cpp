/*
 * Helpers for the taxpayer register. A range filter becomes SQL text with named parameters,
 * address fields become one line, and an e-declaration file's <mukellef> element is read into a
 * MukellefKimligi. kKimlikAlanlari ties each identity member to its column, its caption and its
 * XML tag, and both mukellefKimligiSorunlari and mukellefKimliginiAktar go through that table. The
 * copy calls the checks itself and writes nothing when they report a problem.
 */
#include "registry/MukellefIslemleri.h"

#include <libxml/tree.h>

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "codelists/XmlFileReader.h"
#include "store/Cp1254.h"
#include "store/Dataset.h"
#include "store/FbError.h"
#include "store/Statement.h"

namespace registry {

void SqlKosul::bind(store::Dataset &ds) const {
    for (const auto &[name, value] : params)
        ds.setParam(name, value);
}

void SqlKosul::bind(store::Statement &st) const {
    for (const auto &[name, value] : params)
        st.setParam(name, value);
}

// Parameter names carry the column's position, so they never clash. For example, KODU from "100"
// to "200" and IL up to "ANKARA" give "KODU >= :F1BAS AND KODU <= :F1SON  AND (IL <= :F5SON or IL
// is null)" with F1BAS=100, F1SON=200 and F5SON=ANKARA.
SqlKosul mukellefAralikFiltresi(const std::array<Aralik, 6> &araliklar) {
    static const char *const kColumns[] = {"KODU", "UNVANI1", "UNVANI2",
                                           "TIP",  "IL",      "VERGIDAIRESI"};
    SqlKosul k;
    for (int i = 0; i < 6; ++i) {
        const QString col = QString::fromLatin1(kColumns[i]);
        const Aralik &a = araliklar[i];
        const QString from = QStringLiteral("F%1BAS").arg(i + 1),
                      to = QStringLiteral("F%1SON").arg(i + 1);
        if (!a.bas.isEmpty()) {
            if (!k.text.isEmpty()) k.text += QStringLiteral(" AND ");
            // Equal bounds are tested before an empty upper bound, so a from value equal to a
            // non-empty to value becomes an equality.
            if (a.bas == a.son) {
                k.text += col + QStringLiteral(" = :") + from + u' ';
                k.params.append({from, a.bas});
            } else if (!a.son.isEmpty()) {
                k.text += col + QStringLiteral(" >= :") + from + QStringLiteral(" AND ") + col +
                          QStringLiteral(" <= :") + to + u' ';
                k.params.append({from, a.bas});
                k.params.append({to, a.son});
            } else {
                k.text += col + QStringLiteral(" >= :") + from;
                k.params.append({from, a.bas});
            }
        } else if (!a.son.isEmpty()) {
            if (!k.text.isEmpty()) k.text += QStringLiteral(" AND ");
            // The parentheses keep the OR inside this column's condition when it is joined by AND
            // to the others.
            k.text += u'(' + col + QStringLiteral(" <= :") + to + QStringLiteral(" or ") + col +
                      QStringLiteral(" is null)");
            k.params.append({to, a.son});
        }
    }
    return k;
}

// Empty fields add neither text nor separators. For example, MAHALLE "Merkez", KAPI "5", DAIRE
// "3", ILCE "Çankaya" and IL "Ankara" give "Merkez 5 \3 Çankaya\Ankara ".
QString mukellefAdresSatiri(const std::function<QString(const QString &)> &alan) {
    struct Parca {
        const char *field;
        const char *before;
        const char *after;
    };
    static const Parca kParcalar[] = {
        {"MAHALLE", "", " "}, {"CADDE", "", " "},      {"SOKAK", "", " "}, {"KAPI", "", " "},
        {"DAIRE", "\\", " "}, {"POSTA_KODU", "", " "}, {"ILCE", "", "\\"}, {"IL", "", " "}};
    QString out;
    for (const Parca &p : kParcalar) {
        const QString v = alan(QString::fromLatin1(p.field));
        if (!v.isEmpty()) out += QString::fromLatin1(p.before) + v + QString::fromLatin1(p.after);
    }
    return out;
}

QString mukellefAdresSatiri(const store::Dataset &mukellef) {
    // Reads the dataset's current row; a null field converts to an empty string and is skipped.
    return mukellefAdresSatiri([&](const QString &f) { return mukellef.value(f).toString(); });
}

std::optional<MukellefKimligi> mukellefKimligiOku(const QString &path) {
    codelists::XmlDocument doc(nullptr);
    try {
        // Reader errors come back as FbError, so callers catch one exception type for both reading
        // and copying.
        doc = codelists::XmlFileReader(QStringLiteral("XML dosyası")).parse(path);
    } catch (const codelists::XmlFileError &e) {
        throw store::FbError(e.message());
    }
    xmlNode *m = codelists::XmlDocument::find(doc.root(), "mukellef");
    if (!m) return std::nullopt;
    auto text = [m](const char *name) {
        // Each value is trimmed, so blanks around the text in the file are neither counted against
        // column lengths nor stored.
        return codelists::XmlDocument::childText(m, name).trimmed();
    };
    MukellefKimligi k;
    k.vergiNo = text("vergiNo");
    k.soyadi = text("soyadi");
    k.adi = text("adi");
    k.tcKimlikNo = text("tcKimlikNo");
    k.ticSicilNo = text("ticSicilNo");
    k.eposta = text("eposta");
    k.alanKodu = text("alanKodu");
    k.telNo = text("telNo");
    return k;
}

namespace {

// One identity field: the column it fills, its caption and tag for messages, the MukellefKimligi
// member holding its value, and whether only the digits 0-9 are allowed.
struct KimlikAlani {
    const char *column;
    const char *caption;  // as the card names the field
    const char *tag;      // element of the e-declaration file
    QString MukellefKimligi::*value;
    bool digits;
};

const KimlikAlani kKimlikAlanlari[] = {
    {"VERGIKIMLIKNO", "Vergi Kimlik No", "vergiNo", &MukellefKimligi::vergiNo, true},
    {"UNVANI1", "Ünvanı 1 (Soyadı)", "soyadi", &MukellefKimligi::soyadi, false},
    {"UNVANI2", "Ünvanı 2 (Adı)", "adi", &MukellefKimligi::adi, false},
    {"TCKIMLIKNO", "TC Kimlik No", "tcKimlikNo", &MukellefKimligi::tcKimlikNo, true},
    {"TICARETSICILNO", "Ticari Sicil No", "ticSicilNo", &MukellefKimligi::ticSicilNo, true},
    {"EPOSTA", "E-Posta", "eposta", &MukellefKimligi::eposta, false},
    {"TELEFONKOD", "Telefon Alan Kodu", "alanKodu", &MukellefKimligi::alanKodu, true},
    {"TELEFON", "Telefon No", "telNo", &MukellefKimligi::telNo, true},
};

}  // namespace

QStringList mukellefKimligiSorunlari(const store::Dataset &m, const MukellefKimligi &k) {
    QStringList out;
    for (const KimlikAlani &a : kKimlikAlanlari) {
        const QString v = k.*a.value;
        const QString name =
            QStringLiteral("%1 (%2)").arg(QString::fromUtf8(a.caption), QString::fromUtf8(a.tag));
        // The length comes from the dataset column of the same name; a column not found, or one
        // with length 0, skips the length check.
        int size = 0;
        for (const store::Column &c : m.fields())
            if (c.name == QLatin1String(a.column)) size = c.length;
        // For example, an 11-character vergiNo against a 10-character column gives "Vergi Kimlik
        // No (vergiNo): 11 karakter; bu alana en çok 10 karakter yazılabilir".
        if (size > 0 && v.size() > size)
            out << QStringLiteral("%1: %2 karakter; bu alana en çok %3 karakter yazılabilir")
                       .arg(name)
                       .arg(v.size())
                       .arg(size);
        // An empty value passes the digit check, and one field can produce several lines because
        // the three checks are independent.
        if (a.digits && !v.isEmpty() &&
            !std::all_of(v.cbegin(), v.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            out << QStringLiteral("%1: sadece rakam olmalı (\"%2\")").arg(name, v);
        if (!store::fitsCp1254(v))
            out << QStringLiteral("%1: Türkçe kod sayfasında (1254) olmayan karakterler var: %2")
                       .arg(name, store::notInCp1254(v));
    }
    return out;
}

void mukellefKimliginiAktar(store::Dataset &m, const MukellefKimligi &k) {
    // Everything is checked before the first field changes: a file is taken whole or not at all.
    const QStringList problems = mukellefKimligiSorunlari(m, k);
    if (!problems.isEmpty())
        throw store::FbError(QStringLiteral("XML dosyasındaki bilgiler aktarılamadı:\n- %1\n"
                                            "Lütfen dosyayı kontrol ediniz..!")
                                 .arg(problems.join(QStringLiteral("\n- "))));
    // All eight columns are written, empty values included, so an empty element replaces the
    // stored text.
    m.edit();
    for (const KimlikAlani &a : kKimlikAlanlari)
        m.setValue(QString::fromLatin1(a.column), k.*a.value);
}

}  // namespace registry
