// The reader of every XML file that comes from outside: real files on disk, hostile ones
// included (entities that blow up, entities that fetch other files, devices, empty files).

#include <libxml/tree.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "codelists/XmlFileReader.h"

using codelists::XmlDocument;
using codelists::XmlFileError;
using codelists::XmlFileReader;

namespace {

// An internal entity of 10,000 characters referenced 25,000 times: a file of about 250 KB that
// would expand to 250 million characters.
QByteArray quadraticBlowup() {
    QByteArray out = "<?xml version=\"1.0\"?>\n<!DOCTYPE beyanname [<!ENTITY x \"" +
                     QByteArray(10000, 'x') + "\">]>\n<beyanname><mukellef><soyadi>";
    for (int i = 0; i < 25000; ++i)
        out += "&x;";
    return out + "</soyadi></mukellef></beyanname>";
}

// Each of the entities l1 to l9 holds ten references to the level below it, so l9 expands to 10^9
// copies of l0's three characters, 3×10^9 characters in all, from a file of under a kilobyte.
QByteArray nestedLaughs() {
    QByteArray out = "<?xml version=\"1.0\"?>\n<!DOCTYPE l [<!ENTITY l0 \"lol\">";
    for (int i = 1; i <= 9; ++i) {
        out += "<!ENTITY l" + QByteArray::number(i) + " \"";
        for (int k = 0; k < 10; ++k)
            out += "&l" + QByteArray::number(i - 1) + ";";
        out += "\">";
    }
    return out + "]>\n<l>&l9;</l>";
}

}  // namespace

class TstXmlFileReader : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void refused_data();
    void refused();
    void readsDeclaredEncodingAndSmallEntities();
    void streamsWithCallersContext();

private:
    QTemporaryDir dir_;
};

// kind tells refused() what to put at the path, and why is a fragment that the error message must
// contain. "missing" creates nothing.
void TstXmlFileReader::refused_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("kind");  // "file", "zero", "fifo", "folder", "missing"
    QTest::addColumn<QString>("why");
    QTest::newRow("one entity referenced many times") << quadraticBlowup() << "file"
                                                      << "güvenlik nedeniyle okunmadı";
    QTest::newRow("nested entities") << nestedLaughs() << "file"
                                     << "güvenlik nedeniyle okunmadı";
    QTest::newRow("external entity")
        << QByteArray(
               "<?xml version=\"1.0\"?>\n<!DOCTYPE a [<!ENTITY e SYSTEM "
               "\"file:///etc/passwd\">]>\n<a>&e;</a>")
        << "file"
        << "güvenlik nedeniyle okunmadı";
    QTest::newRow("parameter entity")
        << QByteArray(
               "<?xml version=\"1.0\"?>\n<!DOCTYPE a [<!ENTITY % p SYSTEM "
               "\"file:///etc/passwd\"> %p;]>\n<a/>")
        << "file"
        << "güvenlik nedeniyle okunmadı";
    QTest::newRow("malformed") << QByteArray("<a>\n<b></a>") << "file"
                               << "satır 2";
    QTest::newRow("empty") << QByteArray() << "file"
                           << "dosya boş";
    // The 2000-character body is larger than the 1024-byte limit that refused() sets for this row
    // alone.
    QTest::newRow("too big") << QByteArray("<a>" + QByteArray(2000, 'x') + "</a>") << "file"
                             << "dosya çok büyük";
    QTest::newRow("link to a device") << QByteArray() << "zero"
                                      << "bu bir dosya değil";
    QTest::newRow("pipe") << QByteArray() << "fifo"
                          << "bu bir dosya değil";
    QTest::newRow("folder") << QByteArray() << "folder"
                            << "bu bir dosya değil";
    QTest::newRow("missing") << QByteArray() << "missing"
                             << "bulunamadı";
}

void TstXmlFileReader::refused() {
    QFETCH(QByteArray, content);
    QFETCH(QString, kind);
    QFETCH(QString, why);
    // The file name comes from the row's data tag, so each row gets its own path inside the shared
    // temporary folder.
    const QString path =
        dir_.filePath(QString::fromUtf8(QTest::currentDataTag()) + QStringLiteral(".xml"));
    if (kind == u"zero") {
        // A link with an .xml name that leads to an endless device.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else if (kind == u"fifo") {
        // A FIFO with no writer, which an ordinary open for reading would wait on.
        QCOMPARE(::system(qPrintable(QStringLiteral("mkfifo '%1'").arg(path))), 0);
    } else if (kind == u"folder") {
        QVERIFY(QDir().mkdir(path));
    } else if (kind == u"file") {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // The size limit is lowered for the one row that tests it.
    const XmlFileReader reader(
        QStringLiteral("XML dosyası"),
        kind == u"file" && why.contains(u"büyük") ? 1024 : XmlFileReader::kMaxFileBytes);
    // Both parse and stream must refuse every case, and their messages must have the same shape.
    for (const bool tree : {true, false}) {
        QElapsedTimer t;
        t.start();
        try {
            if (tree) {
                reader.parse(path);
            } else {
                // A SAX2 handler with no callbacks. The stream is checked only for refusing the
                // file, not for any events.
                xmlSAXHandler none{};
                none.initialized = XML_SAX2_MAGIC;
                reader.stream(path, none, nullptr);
            }
            // Reaching this line means nothing was thrown. The text tells which mode accepted the
            // file.
            QFAIL(tree ? "parsed" : "streamed");
        } catch (const XmlFileError &e) {
            // The message starts with the name given to the reader, shows the path in native
            // separators and ends with "..!".
            QVERIFY2(e.message().startsWith(QStringLiteral("XML dosyası")),
                     qPrintable(e.message()));
            QVERIFY2(e.message().contains(QDir::toNativeSeparators(path)), qPrintable(e.message()));
            // A stream never expands entities: a reference is an undeclared entity to it.
            if (tree || !content.contains("ENTITY"))
                QVERIFY2(e.message().contains(why), qPrintable(e.message()));
            QVERIFY2(e.message().endsWith(QStringLiteral("..!")), qPrintable(e.message()));
        }
    }
}

// The bytes below are in the declared ISO-8859-9 encoding, and the internal entity is small. The
// reader must decode the bytes and still expand that entity, so its entity checks cannot refuse
// every entity.
void TstXmlFileReader::readsDeclaredEncodingAndSmallEntities() {
    const QString path = dir_.filePath(QStringLiteral("beyan.xml"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(
        "<?xml version=\"1.0\" encoding=\"ISO-8859-9\"?>\n"
        "<!DOCTYPE beyanname [<!ENTITY sirket \"Ltd. \xDEti.\">]>\n"
        "<beyanname><genel><mukellef><soyadi>\xD6ZT\xDCRK &sirket;</soyadi>"
        "<adi>&amp;&lt;</adi><bos/></mukellef></genel></beyanname>");
    f.close();
    const XmlDocument doc = XmlFileReader().parse(path);
    xmlNode *m = XmlDocument::find(doc.root(), "mukellef");
    QVERIFY(m);
    // childText gives the element's text with the entity already expanded and in Unicode.
    QCOMPARE(XmlDocument::childText(m, "soyadi"), QStringLiteral("ÖZTÜRK Ltd. Şti."));
    QCOMPARE(XmlDocument::childText(m, "adi"), QStringLiteral("&<"));
    // An empty element gives an empty string that is not null, while a missing child gives a null
    // string, so callers can tell an absent value from a blank one.
    QVERIFY(!XmlDocument::childText(m, "bos").isNull());
    QVERIFY(XmlDocument::childText(m, "yok").isNull());
}

namespace {
// This has the startElementNs signature. ctx is the pointer handed to stream, and here it points
// to an int counter.
void countElements(void *ctx, const xmlChar *, const xmlChar *, const xmlChar *, int,
                   const xmlChar **, int, int, const xmlChar **) {
    ++*static_cast<int *>(ctx);
}
}  // namespace

void TstXmlFileReader::streamsWithCallersContext() {
    const QString path = dir_.filePath(QStringLiteral("kodlar.xml"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("<?xml version=\"1.0\"?>\n<kodlar><a/><b><c/></b></kodlar>");
    f.close();
    xmlSAXHandler handler{};
    handler.initialized = XML_SAX2_MAGIC;
    handler.startElementNs = countElements;
    int elements = 0;
    XmlFileReader().stream(path, handler, &elements);
    // Four elements: kodlar, a, b and c. The root counts too, and so does the nested c.
    QCOMPARE(elements, 4);
}

QTEST_GUILESS_MAIN(TstXmlFileReader)
#include "tst_xmlfilereader.moc"
