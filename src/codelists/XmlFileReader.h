#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <stdexcept>

struct _xmlDoc;
struct _xmlNode;
struct _xmlSAXHandler;

namespace codelists {

// An XML file that could not be read. The message is the Turkish text shown to the user: what
// the file is, its path and why.
class XmlFileError : public std::runtime_error {
public:
    explicit XmlFileError(const QString &message);
    const QString &message() const { return message_; }

private:
    QString message_;
};

// A parsed XML file; frees its tree.
class XmlDocument {
public:
    explicit XmlDocument(_xmlDoc *doc);
    _xmlDoc *doc() const { return doc_.get(); }
    _xmlNode *root() const;

    // The first element with this local name at or below `from` and its following siblings
    // (depth first); null when there is none.
    static _xmlNode *find(_xmlNode *from, const char *name);
    // The text of the first child element with this name; a null string when there is none.
    static QString childText(_xmlNode *parent, const char *name);

private:
    struct Free {
        void operator()(_xmlDoc *doc) const;
    };
    std::unique_ptr<_xmlDoc, Free> doc_;
};

// The one way XML from outside the program is read: code files, taxpayer cards, declarations.
// Only a regular file is read (never a device, a pipe or a folder), no bigger than a limit; the
// parser fetches nothing from the network or from other files, and internal DTD entities may
// expand to a small amount of text at most (a file whose entities would blow up in memory is
// refused). Encodings are those the file declares (ISO-8859-9 for the administration's files).
// Every failure is an XmlFileError with a Turkish message.
class XmlFileReader {
public:
    static constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;
    static constexpr qint64 kMaxEntityChars = 100 * 1000;

    // `kind` names the file in messages ("XML dosyası", "Kod dosyası").
    explicit XmlFileReader(QString kind = QStringLiteral("XML dosyası"),
                           qint64 maxFileBytes = kMaxFileBytes,
                           qint64 maxEntityChars = kMaxEntityChars);

    // The file's bytes, checked as above.
    QByteArray readBytes(const QString &path) const;
    // Streams the file through SAX2 callbacks (initialised with XML_SAX2_MAGIC); `user` is the
    // callbacks' context. Entities other than the predefined ones are not expanded in this mode:
    // a reference to one is an error.
    void stream(const QString &path, const _xmlSAXHandler &handler, void *user) const;
    // The whole file as a tree, internal entities expanded within the limit.
    XmlDocument parse(const QString &path) const;

private:
    XmlFileError fail(const QString &path, const QString &why) const;

    QString kind_;
    qint64 maxFileBytes_;
    qint64 maxEntityChars_;
};

}  // namespace codelists
