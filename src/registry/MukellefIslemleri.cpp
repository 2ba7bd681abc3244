#include "MukellefIslemleri.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
            k.text += u'(' + col + QStringLiteral(" <= :") + to + QStringLiteral(" or ") + col +
                      QStringLiteral(" is null)");
            k.params.append({to, a.son});
        }
    }
    return k;
}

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
    return mukellefAdresSatiri([&](const QString &f) { return mukellef.value(f).toString(); });
}

namespace {

QString childText(xmlNode *parent, const char *name, int size) {
    for (xmlNode *c = parent->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE || xmlStrcmp(c->name, BAD_CAST name) != 0) continue;
        xmlChar *content = xmlNodeGetContent(c);
        const QString text = QString::fromUtf8(reinterpret_cast<const char *>(content)).trimmed();
        xmlFree(content);
        return text.left(size);
    }
    return QString();
}

xmlNode *findElement(xmlNode *node, const char *name) {
    for (xmlNode *n = node; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        if (xmlStrcmp(n->name, BAD_CAST name) == 0) return n;
        if (xmlNode *found = findElement(n->children, name)) return found;
    }
    return nullptr;
}

}  // namespace

std::optional<MukellefKimligi> mukellefKimligiOku(const QString &path) {
    const QString shown = QDir::toNativeSeparators(path);
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        throw store::FbError(QStringLiteral("XML dosyası açılamadı: %1").arg(shown));
    const QByteArray bytes = file.readAll();
    // The file names its own encoding (ISO-8859-9 for e-declarations); no network access.
    xmlDoc *doc = xmlReadMemory(bytes.constData(), static_cast<int>(bytes.size()), nullptr, nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) {
        const xmlError *e = xmlGetLastError();
        QString why = e && e->message ? QString::fromUtf8(e->message).trimmed() : QString();
        if (e) why = QStringLiteral("%1 (satır %2)").arg(why).arg(e->line);
        throw store::FbError(QStringLiteral("XML dosyası okunamadı: %1\n%2").arg(shown, why));
    }
    std::optional<MukellefKimligi> out;
    if (xmlNode *m = findElement(xmlDocGetRootElement(doc), "mukellef")) {
        MukellefKimligi k;
        k.vergiNo = childText(m, "vergiNo", 31);
        k.soyadi = childText(m, "soyadi", 30);
        k.adi = childText(m, "adi", 30);
        k.tcKimlikNo = childText(m, "tcKimlikNo", 31);
        k.ticSicilNo = childText(m, "ticSicilNo", 15);
        k.eposta = childText(m, "eposta", 60);
        k.alanKodu = childText(m, "alanKodu", 31);
        k.telNo = childText(m, "telNo", 31);
        out = k;
    }
    xmlFreeDoc(doc);
    return out;
}

void mukellefKimliginiAktar(store::Dataset &m, const MukellefKimligi &k) {
    m.edit();
    m.setValue(QStringLiteral("VERGIKIMLIKNO"), k.vergiNo);
    m.setValue(QStringLiteral("UNVANI1"), k.soyadi);
    m.setValue(QStringLiteral("UNVANI2"), k.adi);
    m.setValue(QStringLiteral("TCKIMLIKNO"), k.tcKimlikNo);
    m.setValue(QStringLiteral("TICARETSICILNO"), k.ticSicilNo);
    m.setValue(QStringLiteral("EPOSTA"), k.eposta);
    m.setValue(QStringLiteral("TELEFONKOD"), k.alanKodu);
    m.setValue(QStringLiteral("TELEFON"), k.telNo);
}

}  // namespace registry
