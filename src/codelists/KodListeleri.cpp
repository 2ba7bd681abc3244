/*
 * Describes the thirteen code lists the program loads, each bound to a file, row paths and fields,
 * and reads them in as few passes as possible. CodeFiles reads each file once for all of its lists
 * among the first listCount definitions, and keeps per file either the rows or the error it met.
 * openAll then hands the rows to CodeList objects in definition order and stops at the first
 * failure. readInBackground does the reading on another thread; loadAll does both steps on the
 * calling thread.
 */
#include "codelists/KodListeleri.h"

#include <libxml/parser.h>

#include <QDir>

namespace codelists {

namespace {

const QString kKodlar = QStringLiteral("Kodlar.xml");
const QString kKdv1 = QStringLiteral("KDV1_7_Kodlar.xml");
const QString kMuh = QStringLiteral("MUH_9_Kodlar.xml");
const QString kGecici = QStringLiteral("GGECICI_Kodlar.xml");
const QString kKGecici = QStringLiteral("KGECICI_10_Kodlar.xml");

// Builds a Definition from its number, data-set name, file and layout; the data-set name is taken
// as Latin-1 text.
Definition def(int number, const char *dataset, const QString &file, QStringList paths,
               QVector<Field> fields, const QString &unique = {}) {
    return Definition{number, QString::fromLatin1(dataset), file,
                      ListLayout{std::move(paths), std::move(fields), unique}};
}

// The three-field shape shared by the KDV1 lists; only the description size varies.
QVector<Field> kodMaddeAciklama(int aciklama) {
    return {{QStringLiteral("kod"), 3},
            {QStringLiteral("madde"), 11},
            {QStringLiteral("aciklama"), aciklama}};
}

}  // namespace

// The position in this vector is what CodeFiles and openAll use: the list at index i gets
// definition i, whose number is i + 1. The static is initialised once on first call, and C++11
// guarantees this even when threads call it together.
const QVector<Definition> &definitions() {
    static const QVector<Definition> all = {
        def(1, "ClientDataDigerIadeler", kKdv1,
            {QStringLiteral("/kodlar/digerIadeHakkiDoguranIslemler/islem")}, kodMaddeAciklama(116)),
        def(2, "ClientDataUlke", kKodlar, {QStringLiteral("/kodlar/ulkekodlari/ulke")},
            {{QStringLiteral("kod"), 3}, {QStringLiteral("ad"), 20}}),
        def(3, "CDMuhOde", kMuh, {QStringLiteral("/kodlar/odemeTurleri/odemeTuru")},
            {{QStringLiteral("turkodu"), 3},
             {QStringLiteral("grup"), 88},
             {QStringLiteral("aciklama"), 257}}),
        def(4, "ClientDataKismiIstisna", kKdv1, {QStringLiteral("/kodlar/kismiIstisnalar/istisna")},
            kodMaddeAciklama(114)),
        def(5, "ClientDataIadeHakki", kKdv1,
            {QStringLiteral("/kodlar/iadeHakkiDoguranIslemler/islem")}, kodMaddeAciklama(114)),
        def(6, "ClientDataTamIstisna", kKdv1, {QStringLiteral("/kodlar/tamIstisnalar/istisna")},
            kodMaddeAciklama(114)),
        // Every tax office of the file: those with automation first, then the rest; an office
        // listed in both sections is taken once.
        def(7, "ClientDataVergi", kKodlar,
            {QStringLiteral("/kodlar/otomasyonluvergidaireleri/vergidairesi"),
             QStringLiteral("/kodlar/vergidaireleri/vergidairesi")},
            {{QStringLiteral("vdad"), 41},
             {QStringLiteral("vdil"), 13},
             {QStringLiteral("vdkod"), 6}},
            QStringLiteral("vdkod")),
        def(8, "CDGecici_Ind", kGecici, {QStringLiteral("/kodlar/indirimTurleri/indirim")},
            {{QStringLiteral("kod"), 3}, {QStringLiteral("aciklama"), 44}}),
        def(9, "CDKGecici_Ind", kKGecici, {QStringLiteral("/kodlar/indirimTurleri/indirim")},
            {{QStringLiteral("kod"), 3}, {QStringLiteral("aciklama"), 44}}),
        def(10, "CDSerbestBolge", kMuh, {QStringLiteral("/kodlar/serbestBolgeler/serbestBolge")},
            {{QStringLiteral("kod"), 5}, {QStringLiteral("aciklama"), 249}}),
        def(11, "CDIlce", kKodlar, {QStringLiteral("/kodlar/ililceler/ililce")},
            {{QStringLiteral("ad"), 20}, {QStringLiteral("kod"), 10}}),
        def(12, "CDMuh_ILler", kMuh, {QStringLiteral("/kodlar/tesvikIller/il")},
            {{QStringLiteral("ad"), 18}, {QStringLiteral("kod"), 5}}),
        def(13, "CDTekDuzen", kKGecici, {QStringLiteral("/kodlar/gelirTablosu/hesap")},
            {{QStringLiteral("kod"), 7},
             {QStringLiteral("sign"), 1},
             {QStringLiteral("aciklama"), 100}}),
    };
    return all;
}

CodeFiles::CodeFiles(int listCount, const QString &xmlFolder) : folder_(xmlFolder) {
    const QVector<Definition> &defs = definitions();
    CodeFileReader reader;
    // Each file is handled at its first list: with all 13 lists, Kodlar.xml is read once for
    // indexes 1, 6 and 10, and fr.lists records those indexes in the order of their rows.
    for (int i = 0; i < listCount; ++i) {
        const QString &name = defs.at(i).dataFile;
        if (files_.contains(name)) continue;
        FileRead fr;
        QVector<ListLayout> layouts;
        for (int k = i; k < listCount; ++k) {
            if (defs.at(k).dataFile != name) continue;
            fr.lists << k;
            layouts << defs.at(k).layout;
        }
        try {
            fr.rows = reader.read(xmlFolder + QDir::separator() + name, layouts);
        } catch (const CodeFileError &e) {
            fr.error = e;
        }
        files_.insert(name, std::move(fr));
    }
}

std::future<CodeFiles> CodeFiles::readInBackground(int listCount, const QString &xmlFolder) {
    // The parser's global state is set up here, on the calling thread, before another one uses
    // it.
    xmlInitParser();
    // The lambda copies the count and folder for the worker thread; the CodeFiles is built there
    // and handed back through the future.
    return std::async(std::launch::async,
                      [listCount, xmlFolder] { return CodeFiles(listCount, xmlFolder); });
}

void CodeFiles::openAll(const QVector<CodeList *> &lists) {
    const QVector<Definition> &defs = definitions();
    for (int i = 0; i < lists.size(); ++i) {
        const QString &name = defs.at(i).dataFile;
        // Each list is closed before it is filled, so a failure leaves it and every later list
        // closed while earlier lists keep their new rows.
        lists[i]->close();
        const auto fr = files_.find(name);
        if (fr != files_.end() && fr->error) {
            for (int k = i; k < lists.size(); ++k)
                lists[k]->close();
            throw *fr->error;
        }
        // at is -1 when the file or this list was not among those read; an empty list is reported
        // as missing, as in the one-layout read.
        const qsizetype at = fr == files_.end() ? -1 : fr->lists.indexOf(i);
        if (at < 0 || fr->rows[at].isEmpty()) {
            for (int k = i; k < lists.size(); ++k)
                lists[k]->close();
            throw CodeFileReader::listeYok(folder_ + QDir::separator() + name, defs.at(i).layout);
        }
        // The rows are moved into the list, so they are handed over once.
        lists[i]->open(std::move(fr->rows[at]));
    }
}

void loadAll(const QVector<CodeList *> &lists, const QString &xmlFolder) {
    // Reads exactly as many definitions as there are lists, on the calling thread, and then opens
    // them.
    CodeFiles(static_cast<int>(lists.size()), xmlFolder).openAll(lists);
}

}  // namespace codelists
