#include "CodeFileReader.h"

#include <libxml/parser.h>
#include <libxml/xpath.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace codelists {

CodeFileError::CodeFileError(const QString &message)
    : std::runtime_error(message.toStdString()), message_(message) {}

CodeFileReader::~CodeFileReader() {
    for (void *doc : std::as_const(docs_)) xmlFreeDoc(static_cast<xmlDocPtr>(doc));
}

namespace {

QString native(const QString &path) { return QDir::toNativeSeparators(path); }

QString text(const xmlChar *s) {
    return s ? QString::fromUtf8(reinterpret_cast<const char *>(s)) : QString();
}

// Text of the first child element with the given name, trimmed.
QString childText(xmlNodePtr node, const QByteArray &name) {
    for (xmlNodePtr c = node->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE) continue;
        if (xmlStrcmp(c->name, reinterpret_cast<const xmlChar *>(name.constData())) != 0) continue;
        xmlChar *content = xmlNodeGetContent(c);
        const QString value = text(content).trimmed();
        xmlFree(content);
        return value;
    }
    return QString();
}

}  // namespace

void *CodeFileReader::document(const QString &file) {
    if (void *doc = docs_.value(file)) return doc;
    const QFileInfo info(file);
    if (!info.exists())
        throw CodeFileError(QStringLiteral("Kod dosyası bulunamadı: %1").arg(native(file)));
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw CodeFileError(QStringLiteral("Kod dosyası okunamadı: %1\n%2")
                                .arg(native(file), f.errorString()));
    const QByteArray bytes = f.readAll();
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt) throw CodeFileError(QStringLiteral("XML okuyucu başlatılamadı."));
    xmlDocPtr doc = xmlCtxtReadMemory(ctxt, bytes.constData(), static_cast<int>(bytes.size()),
                                      QFile::encodeName(file).constData(), nullptr,
                                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) {
        const xmlError *e = xmlCtxtGetLastError(ctxt);
        const QString why = e && e->message ? text(reinterpret_cast<const xmlChar *>(e->message)).trimmed()
                                            : QStringLiteral("bilinmeyen hata");
        const int line = e ? e->line : 0;
        xmlFreeParserCtxt(ctxt);
        throw CodeFileError(QStringLiteral("Kod dosyası okunamadı: %1\nSatır %2: %3")
                                .arg(native(file))
                                .arg(line)
                                .arg(why));
    }
    xmlFreeParserCtxt(ctxt);
    docs_.insert(file, doc);
    return doc;
}

QVector<QStringList> CodeFileReader::read(const QString &file, const ListLayout &layout) {
    auto *doc = static_cast<xmlDocPtr>(document(file));
    QVector<QByteArray> names;
    for (const Field &f : layout.fields) names << f.name.toUtf8();
    const int unique = [&] {
        for (int i = 0; i < layout.fields.size(); ++i)
            if (layout.fields[i].name == layout.uniqueField) return i;
        return -1;
    }();

    QVector<QStringList> rows;
    QSet<QString> seen;
    xmlXPathContextPtr xpath = xmlXPathNewContext(doc);
    for (const QString &path : layout.rowPaths) {
        const QByteArray p = path.toUtf8();
        xmlXPathObjectPtr found =
            xmlXPathEvalExpression(reinterpret_cast<const xmlChar *>(p.constData()), xpath);
        if (found && found->nodesetval) {
            for (int i = 0; i < found->nodesetval->nodeNr; ++i) {
                xmlNodePtr node = found->nodesetval->nodeTab[i];
                QStringList row;
                row.reserve(names.size());
                for (const QByteArray &n : names) row << childText(node, n);
                if (unique >= 0) {
                    if (seen.contains(row[unique])) continue;
                    seen.insert(row[unique]);
                }
                rows << row;
            }
        }
        xmlXPathFreeObject(found);
    }
    xmlXPathFreeContext(xpath);
    if (rows.isEmpty())
        throw CodeFileError(QStringLiteral("Kod dosyasında beklenen liste yok: %1\n(%2)")
                                .arg(native(file), layout.rowPaths.join(QStringLiteral(", "))));
    return rows;
}

}  // namespace codelists
