/*
 * Reads XML files from disk under a size limit and an entity budget, either as a stream of SAX
 * callbacks or as a libxml2 tree. readBytes accepts only an existing regular file within
 * maxFileBytes_ that holds more than whitespace, and both stream and parse start from those bytes
 * in an in-memory parser context. FreeContext releases that context together with any tree still
 * on it, so every throw after parsing cleans up. parse hangs a Guard on the context's _private
 * pointer, and the entity callbacks charge each general entity's expanded size against it or stop
 * the parser, keeping the first reason. Every failure leaves as an XmlFileError built by fail.
 */
#include "codelists/XmlFileReader.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <cstring>
#include <new>

namespace codelists {

XmlFileError::XmlFileError(const QString &message)
    : std::runtime_error(message.toStdString()), message_(message) {}

XmlDocument::XmlDocument(xmlDoc *doc) : doc_(doc) {}

// Deleter of doc_, so the tree is freed exactly when the XmlDocument that owns it is destroyed.
void XmlDocument::Free::operator()(xmlDoc *doc) const {
    xmlFreeDoc(doc);
}

// An empty XmlDocument gives null instead of handing a null tree to libxml2.
xmlNode *XmlDocument::root() const {
    return doc_ ? xmlDocGetRootElement(doc_.get()) : nullptr;
}

// Depth first: an element that does not match is searched through its children before the next
// sibling is tried, and text or comment nodes are skipped without descending.
xmlNode *XmlDocument::find(xmlNode *from, const char *name) {
    for (xmlNode *n = from; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        if (xmlStrcmp(n->name, BAD_CAST name) == 0) return n;
        if (xmlNode *found = find(n->children, name)) return found;
    }
    return nullptr;
}

// A null parent gives a null string, the same as a missing child.
QString XmlDocument::childText(xmlNode *parent, const char *name) {
    if (!parent) return {};
    for (xmlNode *c = parent->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE || xmlStrcmp(c->name, BAD_CAST name) != 0) continue;
        // xmlNodeGetContent joins the text of all descendants into a new buffer, so it is copied
        // into the QString and freed at once.
        xmlChar *content = xmlNodeGetContent(c);
        QString text = QString::fromUtf8(reinterpret_cast<const char *>(content));
        xmlFree(content);
        // An element with no text is turned into an empty, non-null string so callers can tell
        // "present but empty" from "missing" (null).
        return text.isNull() ? QStringLiteral("") : text;
    }
    return {};
}

namespace {

// What the tree parser needs beside libxml2's own context: the entity budget and why it
// stopped.
struct Guard {
    // The most characters that all entity references of one file may expand to, together.
    qint64 budget = 0;
    // Sum already charged by guardedEntity; every reference adds the full expanded size of its
    // entity.
    qint64 used = 0;
    // First reason the parse was stopped; while it is empty the parse is still allowed to go on.
    QString why;
    QHash<QByteArray, qint64> sizes;  // expanded size of each entity, once computed

    // Characters an entity turns into, nested entities included (saturating above the budget).
    qint64 expandedSize(xmlDocPtr doc, xmlEntityPtr e, int depth) {
        const QByteArray name(reinterpret_cast<const char *>(e->name));
        if (auto it = sizes.constFind(name); it != sizes.constEnd()) return *it;
        if (depth > 16) return budget + 1;  // nesting this deep is an attack or a loop
        // Placeholder written before recursing, so an entity that refers back to itself reads
        // budget + 1 on the second visit and ends the loop.
        sizes.insert(name, budget + 1);     // a loop back to this entity counts as too much
        const char *content = reinterpret_cast<const char *>(e->content);
        const qsizetype n = content ? qsizetype(std::strlen(content)) : 0;
        qint64 size = n;
        // The scan stops once size passes the budget, so a huge entity is never walked to its end.
        // Example: budget 100000, entity a = "&b;&b;" with b holding 10 plain characters gives 6 +
        // 10 + 10 = 26, the reference text itself included.
        for (qsizetype i = 0; i < n && size <= budget; ++i) {
            // A lone '&' at the end and character references such as "&#65;" count only as their
            // literal characters.
            if (content[i] != '&' || (i + 1 < n && content[i + 1] == '#')) continue;
            const char *end = std::strchr(content + i, ';');
            // An '&' with no ';' after it ends the scan; what was counted so far stands.
            if (!end) break;
            const QByteArray ref(content + i + 1, end - content - i - 1);
            if (xmlEntityPtr inner = xmlGetDocEntity(doc, BAD_CAST ref.constData()))
                size += expandedSize(doc, inner, depth + 1);
            // Jumps to the ';' so the loop's ++i resumes just past the reference; unknown names
            // add nothing beyond their literal length.
            i = end - content;
        }
        // Cached and returned values never exceed budget + 1, which keeps sums in guardedEntity
        // from growing without end.
        size = std::min(size, budget + 1);
        sizes.insert(name, size);
        return size;
    }
};

// Keeps only the first reason; xmlStopParser makes xmlParseDocument return soon after, with a
// failure code.
void stop(xmlParserCtxtPtr ctxt, Guard *g, const QString &why) {
    if (g->why.isEmpty()) g->why = why;
    xmlStopParser(ctxt);
}

// Replaces the SAX2 getEntity lookup during parse; predefined entities such as &amp; cost nothing.
xmlEntityPtr guardedEntity(void *ctx, const xmlChar *name) {
    auto *ctxt = static_cast<xmlParserCtxtPtr>(ctx);
    auto *g = static_cast<Guard *>(ctxt->_private);
    xmlEntityPtr e = xmlSAX2GetEntity(ctx, name);
    // Inside an entity's own text the reference that brought it here was counted already.
    if (!g || !e || e->etype == XML_INTERNAL_PREDEFINED_ENTITY) return e;
    // After a stop, further lookups find nothing so no more text is expanded.
    if (!g->why.isEmpty()) return nullptr;
    // Any entity other than an internal general one, such as one naming another file, stops the
    // parse.
    if (e->etype != XML_INTERNAL_GENERAL_ENTITY) {
        stop(ctxt, g,
             QStringLiteral("dosya başka bir dosyaya bağlanan bir varlık (%1) içeriyor; güvenlik "
                            "nedeniyle okunmadı")
                 .arg(QString::fromUtf8(reinterpret_cast<const char *>(name))));
        return nullptr;
    }
    // Charged again on each reference: ten references to a 20000-character entity use 200000 and
    // exceed the default budget of 100000.
    g->used += g->expandedSize(ctxt->myDoc, e, 0);
    if (g->used > g->budget) {
        stop(ctxt, g,
             QStringLiteral("dosyadaki DTD varlıkları izin verilenden çok metne açılıyor (en çok "
                            "%1 karakter); güvenlik nedeniyle okunmadı")
                 .arg(g->budget));
        return nullptr;
    }
    return e;
}

// Any parameter entity reference stops the parse, whatever its content.
xmlEntityPtr refusedParameterEntity(void *ctx, const xmlChar *name) {
    auto *ctxt = static_cast<xmlParserCtxtPtr>(ctx);
    auto *g = static_cast<Guard *>(ctxt->_private);
    if (!g) return nullptr;
    stop(ctxt, g,
         QStringLiteral("dosya DTD parametre varlığı (%%1) içeriyor; güvenlik nedeniyle okunmadı")
             .arg(QString::fromUtf8(reinterpret_cast<const char *>(name))));
    return nullptr;
}

// The parser's last recorded error with its line number, or a generic text when libxml2 recorded
// none.
QString parserError(xmlParserCtxtPtr ctxt) {
    const xmlError *e = xmlCtxtGetLastError(ctxt);
    if (!e || !e->message) return QStringLiteral("dosya biçimi bozuk");
    return QStringLiteral("satır %1: %2").arg(e->line).arg(QString::fromUtf8(e->message).trimmed());
}

// NONET keeps libxml2 off the network; NOERROR and NOWARNING silence its own printing, while
// errors are still recorded on the context for parserError.
constexpr int kOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

struct FreeContext {
    void operator()(xmlParserCtxtPtr ctxt) const {
        if (ctxt->myDoc) xmlFreeDoc(ctxt->myDoc);
        ctxt->myDoc = nullptr;
        xmlFreeParserCtxt(ctxt);
    }
};
using Context = std::unique_ptr<xmlParserCtxt, FreeContext>;

}  // namespace

XmlFileReader::XmlFileReader(QString kind, qint64 maxFileBytes, qint64 maxEntityChars)
    : kind_(std::move(kind)), maxFileBytes_(maxFileBytes), maxEntityChars_(maxEntityChars) {}

// Only builds the error; each caller throws it. The message holds kind_, the path in native
// separators and the reason.
XmlFileError XmlFileReader::fail(const QString &path, const QString &why) const {
    return XmlFileError(
        QStringLiteral("%1 okunamadı: %2\n%3..!").arg(kind_, QDir::toNativeSeparators(path), why));
}

QByteArray XmlFileReader::readBytes(const QString &path) const {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        throw XmlFileError(
            QStringLiteral("%1 bulunamadı: %2..!").arg(kind_, QDir::toNativeSeparators(path)));
    // A device or a pipe (a link to /dev/zero) has no end; a folder is no file.
    if (!info.isFile()) throw fail(path, QStringLiteral("bu bir dosya değil"));
    // The limit is shown in whole megabytes, e.g. 64 for kMaxFileBytes.
    const QString tooBig = QStringLiteral("dosya çok büyük (en çok %1 MB)")
                               .arg(double(maxFileBytes_) / (1024 * 1024), 0, 'f', 0);
    if (info.size() > maxFileBytes_) throw fail(path, tooBig);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw fail(path, f.errorString());
    QByteArray bytes;
    try {
        // Reads at most one byte past the limit, so a file that grew after the size check is
        // caught without reading all of it.
        bytes = f.read(maxFileBytes_ + 1);
    } catch (const std::bad_alloc &) {
        throw fail(path, QStringLiteral("dosyayı okumaya bellek yetmedi"));
    }
    if (bytes.size() > maxFileBytes_) throw fail(path, tooBig);  // grew while read
    // A file of only whitespace counts as empty.
    if (bytes.trimmed().isEmpty()) throw fail(path, QStringLiteral("dosya boş"));
    return bytes;
}

void XmlFileReader::stream(const QString &path, const xmlSAXHandler &handler, void *user) const {
    const QByteArray bytes = readBytes(path);
    Context ctxt(xmlCreateMemoryParserCtxt(bytes.constData(), int(bytes.size())));
    if (!ctxt) throw fail(path, QStringLiteral("ayrıştırıcı başlatılamadı"));
    // The caller's callbacks receive its own context; entities are therefore never looked up.
    xmlSAXHandler sax = handler;
    // The caller's handler replaces the whole default SAX table, so only the callbacks it set are
    // called.
    std::memcpy(ctxt->sax, &sax, sizeof sax);
    // userData is what libxml2 passes as the first argument to each callback.
    ctxt->userData = user;
    xmlCtxtUseOptions(ctxt.get(), kOptions);
    int rc = 0;
    // A bad_alloc thrown from one of the caller's callbacks is turned into an XmlFileError.
    try {
        rc = xmlParseDocument(ctxt.get());
    } catch (const std::bad_alloc &) {
        throw fail(path, QStringLiteral("dosyayı okumaya bellek yetmedi"));
    }
    if (rc != 0 || !ctxt->wellFormed) throw fail(path, parserError(ctxt.get()));
}

XmlDocument XmlFileReader::parse(const QString &path) const {
    const QByteArray bytes = readBytes(path);
    Context ctxt(xmlCreateMemoryParserCtxt(bytes.constData(), int(bytes.size())));
    if (!ctxt) throw fail(path, QStringLiteral("ayrıştırıcı başlatılamadı"));
    Guard guard;
    guard.budget = maxEntityChars_;
    // The Guard lives on this stack frame and is reached through _private until xmlParseDocument
    // returns.
    ctxt->_private = &guard;
    // Only the two entity lookups are replaced; the rest of the default SAX2 tree building stays.
    ctxt->sax->getEntity = guardedEntity;
    ctxt->sax->getParameterEntity = refusedParameterEntity;
    // Entities are replaced while parsing, within the budget, so the tree holds no reference
    // that would expand later without a limit.
    xmlCtxtUseOptions(ctxt.get(), kOptions | XML_PARSE_NOENT);
    const int rc = xmlParseDocument(ctxt.get());
    // Checked before rc, since a stop also makes the parse fail and libxml2's own message would
    // hide the reason.
    if (!guard.why.isEmpty()) throw fail(path, guard.why);
    if (rc != 0 || !ctxt->wellFormed || !ctxt->myDoc) throw fail(path, parserError(ctxt.get()));
    XmlDocument doc(ctxt->myDoc);
    // Ownership moves to the XmlDocument; clearing myDoc keeps FreeContext from freeing the tree
    // handed out.
    ctxt->myDoc = nullptr;
    return doc;
}

}  // namespace codelists
