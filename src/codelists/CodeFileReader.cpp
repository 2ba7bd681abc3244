/*
 * Streams an XML code file through SAX callbacks and collects the rows of several list layouts in
 * one pass. read() flattens the row paths of every layout into one table and installs the
 * callbacks with a Reader as their context; XmlFileReader then drives the parse. startElement
 * opens a row or a field, characters gathers field text, and endElement stores it. Afterwards the
 * rows are grouped back by layout in row-path order, and repeats of a unique field are dropped.
 */
#include "codelists/CodeFileReader.h"

#include "codelists/XmlFileReader.h"

#include <libxml/parser.h>

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <cstring>

namespace codelists {

// The message is kept twice: as the UTF-8 what() text and as the QString that message() returns.
CodeFileError::CodeFileError(const QString &message)
    : std::runtime_error(message.toStdString()), message_(message) {}

namespace {

QString native(const QString &path) {
    return QDir::toNativeSeparators(path);
}

// The state of one streamed read: the path of open elements, the row being filled and the
// rows found for each row path.
struct Reader {
    QVector<QByteArray> rowPaths;         // "/kodlar/ulkekodlari/ulke", of every layout
    QVector<int> layoutOf;                // the layout of each row path
    QVector<QVector<QByteArray>> fields;  // per layout
    QByteArray path;
    int rowPath = -1;  // which row path the open row belongs to
    int rowDepth = 0;  // depth of the open row element
    int field = -1;    // field being read
    int depth = 0;
    QStringList row;
    QByteArray text;
    QVector<QVector<QStringList>> rows;  // per row path

    // The field names of the open row's layout; only valid while rowPath >= 0.
    const QVector<QByteArray> &rowFields() const { return fields[layoutOf[rowPath]]; }
};

void startElement(void *ctx, const xmlChar *localname, const xmlChar *, const xmlChar *, int,
                  const xmlChar **, int, int, const xmlChar **) {
    auto *r = static_cast<Reader *>(ctx);
    ++r->depth;
    const char *name = reinterpret_cast<const char *>(localname);
    r->path.append('/').append(name);
    // A row starts only when no row is open, at an element whose full path equals a row path at
    // any depth: <kodlar><ulkekodlari><ulke> gives "/kodlar/ulkekodlari/ulke". The row is
    // pre-filled with one empty text per field, so absent children stay empty.
    if (r->rowPath < 0) {
        for (int i = 0; i < r->rowPaths.size(); ++i) {
            if (r->rowPaths[i] == r->path) {
                r->rowPath = i;
                r->rowDepth = r->depth;
                r->row = QStringList();
                for (int k = 0; k < r->rowFields().size(); ++k)
                    r->row << QString();
                break;
            }
        }
    } else if (r->depth == r->rowDepth + 1 && r->field < 0) {
        const QVector<QByteArray> &fields = r->rowFields();
        for (int k = 0; k < fields.size(); ++k) {
            // A child is matched to the first field of its name that is still empty, so a repeated
            // child element is ignored once its field has text.
            if (fields[k] == name && r->row[k].isEmpty()) {
                r->field = k;
                r->text.clear();
                break;
            }
        }
    }
}

void endElement(void *ctx, const xmlChar *, const xmlChar *, const xmlChar *) {
    auto *r = static_cast<Reader *>(ctx);
    // Closing the field element stores its trimmed text; elements nested inside a field have
    // already added their text through characters().
    if (r->field >= 0 && r->depth == r->rowDepth + 1) {
        r->row[r->field] = QString::fromUtf8(r->text).trimmed();
        r->field = -1;
    } else if (r->rowPath >= 0 && r->depth == r->rowDepth) {
        r->rows[r->rowPath] << r->row;
        r->rowPath = -1;
    }
    // Drops the last name from the path, undoing the append in startElement.
    r->path.truncate(r->path.lastIndexOf('/'));
    --r->depth;
}

void characters(void *ctx, const xmlChar *ch, int len) {
    auto *r = static_cast<Reader *>(ctx);
    // Text outside an open field is ignored; CDATA sections come through this same callback.
    if (r->field >= 0) r->text.append(reinterpret_cast<const char *>(ch), len);
}

}  // namespace

QVector<QStringList> CodeFileReader::read(const QString &file, const ListLayout &layout) {
    // The one-layout form wraps the layout in a vector and takes its only result; an empty list
    // becomes an error here, unlike in the several-layout form.
    QVector<QStringList> rows = read(file, QVector<ListLayout>{layout}).constFirst();
    if (rows.isEmpty()) throw listeYok(file, layout);
    return rows;
}

CodeFileError CodeFileReader::listeYok(const QString &file, const ListLayout &layout) {
    return CodeFileError(QStringLiteral("Kod dosyasında beklenen liste yok: %1\n(%2)")
                             .arg(native(file), layout.rowPaths.join(QStringLiteral(", "))));
}

QVector<QVector<QStringList>> CodeFileReader::read(const QString &file,
                                                   const QVector<ListLayout> &layouts) {
    Reader r;
    // The row paths of all layouts go into one flat list, with layoutOf recording the owning
    // layout, so the element callbacks only compare paths.
    for (int l = 0; l < layouts.size(); ++l) {
        for (const QString &p : layouts[l].rowPaths) {
            r.rowPaths << p.toUtf8();
            r.layoutOf << l;
        }
        QVector<QByteArray> names;
        for (const Field &field : layouts[l].fields)
            names << field.name.toUtf8();
        r.fields << names;
    }
    r.rows.resize(r.rowPaths.size());

    xmlSAXHandler handler;
    // Zeroing leaves every callback not set below null, and libxml calls no null callback;
    // XML_SAX2_MAGIC selects the namespace-aware ...Ns callbacks.
    std::memset(&handler, 0, sizeof handler);
    handler.initialized = XML_SAX2_MAGIC;
    handler.startElementNs = startElement;
    handler.endElementNs = endElement;
    handler.characters = characters;
    handler.cdataBlock = characters;
    try {
        XmlFileReader(QStringLiteral("Kod dosyası")).stream(file, handler, &r);
    } catch (const XmlFileError &e) {
        throw CodeFileError(e.message());
    }

    QVector<QVector<QStringList>> out(layouts.size());
    for (int l = 0; l < layouts.size(); ++l) {
        const ListLayout &layout = layouts[l];
        // The position of the unique field among the layout's fields, or -1 when the layout names
        // none, which turns off duplicate removal.
        const int unique = [&] {
            for (int i = 0; i < layout.fields.size(); ++i)
                if (layout.fields[i].name == layout.uniqueField) return i;
            return -1;
        }();
        QSet<QString> seen;
        // Row paths are visited in flattened order, which keeps each layout's own path order: rows
        // of its first path come before those of its second, and a unique value found in both is
        // kept from the first.
        for (int p = 0; p < r.rowPaths.size(); ++p) {
            if (r.layoutOf[p] != l) continue;
            for (const QStringList &row : std::as_const(r.rows[p])) {
                if (unique >= 0) {
                    if (seen.contains(row[unique])) continue;
                    seen.insert(row[unique]);
                }
                out[l] << row;
            }
        }
    }
    return out;
}

}  // namespace codelists
