// Code lists read from the tax administration's Kodlar.xml and the shipped code files.

#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include "ShellFixture.h"
#include "codelists/CodeList.h"
#include "codelists/KodListeleri.h"

using codelists::CodeList;

// Each test builds new CodeList objects with fresh() and loads them. The good tests load from
// dir_, a copy of the shipped code files made once in initTestCase. The failure tests copy into
// their own temporary directories, so dir_ stays complete for later tests.
class TstKodListesi : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Owns the lists that fresh() hands out as raw pointers, and list(n) reads from it. Those
    // pointers live only until the next fresh() call.
    std::vector<std::unique_ptr<CodeList>> lists_;

    // Builds one CodeList for each entry of codelists::definitions(), in the same order, from the
    // entry's dataset and layout fields. Clearing lists_ first destroys the lists of the previous
    // test.
    QVector<CodeList *> fresh() {
        lists_.clear();
        QVector<CodeList *> out;
        for (const auto &d : codelists::definitions()) {
            lists_.push_back(std::make_unique<CodeList>(d.dataset, d.layout.fields));
            out << lists_.back().get();
        }
        return out;
    }
    // Counts from one: list(7) is lists_[6]. at() throws std::out_of_range for 0 or for a number
    // past the thirteenth.
    CodeList &list(int number) { return *lists_.at(number - 1); }

private Q_SLOTS:
    void initTestCase() {
        // Without Kodlar.xml every loadAll below would stop at list 2, as missingKodlar shows.
        QVERIFY(QFile::exists(shelltest::Ortam::kodlarXml()));
        shelltest::Ortam::kodDosyalariniKopyala(dir_.path());
    }

    void thirteenListsOpenInOrder() {
        const auto lists = fresh();
        // loadAll opens the lists in their definition order.
        codelists::loadAll(lists, dir_.path());
        // There are thirteen definitions. The names below fix their order, and list(n) in every
        // other test depends on it.
        QCOMPARE(lists.size(), 13);
        const QStringList names{QStringLiteral("ClientDataDigerIadeler"),
                                QStringLiteral("ClientDataUlke"),
                                QStringLiteral("CDMuhOde"),
                                QStringLiteral("ClientDataKismiIstisna"),
                                QStringLiteral("ClientDataIadeHakki"),
                                QStringLiteral("ClientDataTamIstisna"),
                                QStringLiteral("ClientDataVergi"),
                                QStringLiteral("CDGecici_Ind"),
                                QStringLiteral("CDKGecici_Ind"),
                                QStringLiteral("CDSerbestBolge"),
                                QStringLiteral("CDIlce"),
                                QStringLiteral("CDMuh_ILler"),
                                QStringLiteral("CDTekDuzen")};
        for (int i = 0; i < 13; ++i) {
            QCOMPARE(lists[i]->name(), names[i]);
            // The list name goes into the failure text, so an empty or closed list is easy to
            // identify.
            QVERIFY2(lists[i]->isActive() && lists[i]->recordCount() > 0, qPrintable(names[i]));
            QCOMPARE(lists[i]->currentRow(), 0);  // positioned on the first row
        }
        QCOMPARE(list(7).fieldSize(QStringLiteral("vdkod")), 6);
        QCOMPARE(list(13).fieldSize(QStringLiteral("sign")), 1);
    }

    // Every tax office of the file: both sections, each code once.
    void everyTaxOffice() {
        const auto lists = fresh();
        codelists::loadAll(lists, dir_.path());
        QFile f(shelltest::Ortam::kodlarXml());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QSet<QString> codes;
        // Takes every vdkod element's digits from the raw XML text, ignoring spaces around them.
        // The pattern is static, so it is compiled only once.
        static const QRegularExpression code(QStringLiteral("<vdkod>\\s*(\\d+)\\s*</vdkod>"));
        for (auto m = code.globalMatch(QString::fromLatin1(f.readAll())); m.hasNext();)
            codes.insert(m.next().captured(1));
        // Collecting into a set counts a code that appears in both sections only once. More than a
        // thousand distinct codes shows the pattern really matched.
        QVERIFY(codes.size() > 1000);
        // List 7 must hold exactly one record for each distinct code. A duplicate, or a section
        // left unread, changes the count.
        QCOMPARE(list(7).recordCount(), codes.size());
    }

    // Each row gives a code with its office name and province. The row found only in the second
    // section fails if the loader reads only the first section.
    void taxOfficeByCode_data() {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("il");
        QTest::newRow("automated office") << "006257"
                                          << "ÇANKAYA VERGİ DAİRESİ"
                                          << "ANKARA";
        QTest::newRow("Turkish letters") << "034272"
                                         << "KADIKÖY VERGİ DAİRESİ"
                                         << "İSTANBUL";
        QTest::newRow("only in the second section") << "054106"
                                                    << "SAPANCA MAL MÜDÜRLÜĞÜ"
                                                    << "SAKARYA";
        QTest::newRow("long name") << "001250"
                                   << "ADANA İHTİSAS VERGİ DAİRESİ MÜDÜRLÜĞÜ"
                                   << "ADANA";
    }
    void taxOfficeByCode() {
        QFETCH(QString, kod);
        QFETCH(QString, ad);
        QFETCH(QString, il);
        const auto lists = fresh();
        codelists::loadAll(lists, dir_.path());
        CodeList &vergi = list(7);
        // locate moves to the matching record, and value then reads fields of that current record.
        QVERIFY(vergi.locate(QStringLiteral("vdkod"), kod));
        QCOMPARE(vergi.value(QStringLiteral("vdad")), ad);
        QCOMPARE(vergi.value(QStringLiteral("vdil")), il);
        // lookup works the other way: searching by the name gives back the code.
        QCOMPARE(vergi.lookup(QStringLiteral("vdad"), ad, QStringLiteral("vdkod")), kod);
        // The five-character prefix of a code must not match it, so only whole codes are found.
        QVERIFY(!vergi.locate(QStringLiteral("vdkod"), kod.left(5)));  // whole codes only
    }

    void countriesAndDistricts() {
        const auto lists = fresh();
        codelists::loadAll(lists, dir_.path());
        // lookup(field, value, result) searches one field and returns another field of the
        // matching row. Here it runs from code to name in the country list and from name to code
        // in the district list.
        QCOMPARE(list(2).lookup(QStringLiteral("kod"), QStringLiteral("052"), QStringLiteral("ad")),
                 QStringLiteral("TÜRKİYE"));
        QCOMPARE(list(11).lookup(QStringLiteral("ad"), QStringLiteral("ADANA-ALADAĞ"),
                                 QStringLiteral("kod")),
                 QStringLiteral("00114"));
    }

    // The income statement holds every line that the provisional returns compute or enter.
    void incomeStatementLines() {
        const auto lists = fresh();
        codelists::loadAll(lists, dir_.path());
        CodeList &gelir = list(13);
        // Every code from 5001 to 5053 inclusive, 53 lines in all. find returns an empty optional
        // when no row matches.
        for (int kod = 5001; kod <= 5053; ++kod)
            QVERIFY2(gelir.find(QStringLiteral("kod"), QString::number(kod)).has_value(),
                     qPrintable(QString::number(kod)));
        // valueAt reads row 0 whatever the current position is, so the list must start with 5001.
        QCOMPARE(gelir.valueAt(0, QStringLiteral("kod")), QStringLiteral("5001"));
        QCOMPARE(
            gelir.lookup(QStringLiteral("kod"), QStringLiteral("5006"), QStringLiteral("sign")),
            QStringLiteral("-"));
    }

    // Each row gives a list number (counted from one), that list's code field, a code and its
    // expected description. The payment-type list is keyed on turkodu, the others on kod.
    void shippedCodes_data() {
        QTest::addColumn<int>("liste");
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("aciklama");
        QTest::newRow("full exemption") << 6 << "kod"
                                        << "301"
                                        << "Mal İhracatı";
        QTest::newRow("partial exemption") << 4 << "kod"
                                           << "201"
                                           << "Kültür ve Eğitim Amacı Taşıyan İşlemler";
        QTest::newRow("other refunds")
            << 1 << "kod"
            << "701"
            << "İhraç Kayıtlı Teslimler (3065 Sayılı KDV Kanununun 11/1-c Maddesi)";
        QTest::newRow("payment type")
            << 3 << "turkodu"
            << "011"
            << "Hizmet erbabına ödenen ücretler ile ücret sayılan ödemeler (GVK 94/1)";
        QTest::newRow("deduction") << 8 << "kod"
                                   << "101"
                                   << "Geçmiş Yıl Zararları";
    }
    void shippedCodes() {
        QFETCH(int, liste);
        QFETCH(QString, alan);
        QFETCH(QString, kod);
        QFETCH(QString, aciklama);
        const auto lists = fresh();
        codelists::loadAll(lists, dir_.path());
        QCOMPARE(list(liste).lookup(alan, kod, QStringLiteral("aciklama")), aciklama);
    }

    // A missing Kodlar.xml stops the loading at list 2: list 1 stays open, 2 to 13 are closed.
    void missingKodlar() {
        QTemporaryDir other;
        shelltest::Ortam::kodDosyalariniKopyala(other.path());
        // Only Kodlar.xml is taken away; the other code files stay in place.
        QVERIFY(QFile::remove(other.filePath(QStringLiteral("Kodlar.xml"))));
        const auto lists = fresh();
        try {
            // loadAll reports the failure by throwing CodeFileError, not through a return value.
            // The message must begin with the not-found text and name the missing file.
            codelists::loadAll(lists, other.path());
            QFAIL("no error");
        } catch (const codelists::CodeFileError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("Kodlar.xml")), qPrintable(e.message()));
            QVERIFY(e.message().startsWith(QStringLiteral("Kod dosyası bulunamadı")));
        }
        // The list loaded before the failure stays open, and every later list stays closed.
        QVERIFY(list(1).isActive());
        for (int n = 2; n <= 13; ++n)
            QVERIFY2(!list(n).isActive(), qPrintable(QString::number(n)));
    }

    // A file that lacks one list's section stops the loading at that list only.
    void missingSection() {
        QTemporaryDir other;
        shelltest::Ortam::kodDosyalariniKopyala(other.path());
        // Replaces KDV1_7_Kodlar.xml with a file that holds list 1's section alone, in ISO-8859-9
        // bytes. The check below compares the decoded description.
        QFile f(other.filePath(QStringLiteral("KDV1_7_Kodlar.xml")));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(
            "<?xml version=\"1.0\" "
            "encoding=\"iso-8859-9\"?>\n<kodlar><digerIadeHakkiDoguranIslemler>"
            "<islem><kod>701</kod><madde>11/1-c</madde><aciklama>\xDDhra\xE7 "
            "Kay\xFDtl\xFD</aciklama>"
            "</islem></digerIadeHakkiDoguranIslemler></kodlar>");
        f.close();
        const auto lists = fresh();
        try {
            codelists::loadAll(lists, other.path());
            QFAIL("no error");
        } catch (const codelists::CodeFileError &e) {
            QVERIFY2(e.message().startsWith(QStringLiteral("Kod dosyasında beklenen liste yok")),
                     qPrintable(e.message()));
        }
        QCOMPARE(list(1).value(QStringLiteral("aciklama")), QStringLiteral("İhraç Kayıtlı"));
        // Lists 2 and 3 still load, so they need no section from this file. Loading stops at list
        // 4, the first list whose section is missing.
        QVERIFY(list(2).isActive() && list(3).isActive());
        for (int n = 4; n <= 13; ++n)
            QVERIFY(!list(n).isActive());
    }

    // A code file that cannot be read stops the loading at its lists, with a message that says
    // why; nothing is read without end.
    void badCodeFile_data() {
        // kind decides what stands in place of MUH_9_Kodlar.xml. why is the part of the message
        // that names the cause: a parse line, an empty file, or not a regular file.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("kind");  // "file", "zero" (a link to /dev/zero), "folder"
        QTest::addColumn<QString>("why");
        QTest::newRow("malformed") << QByteArray(
                                          "<?xml version=\"1.0\"?>\n<kodlar><odemeTurleri>"
                                          "<odemeTuru>")
                                   << "file"
                                   << "satır 2";
        // A file of zero bytes and a file of only blanks both count as empty.
        QTest::newRow("empty") << QByteArray() << "file"
                               << "dosya boş";
        QTest::newRow("blanks only") << QByteArray(" \n\t\n") << "file"
                                     << "dosya boş";
        // A link to /dev/zero, whose reading never ends, must be refused as not being a file
        // rather than read.
        QTest::newRow("link to a device") << QByteArray() << "zero"
                                          << "bu bir dosya değil";
        QTest::newRow("folder") << QByteArray() << "folder"
                                << "bu bir dosya değil";
        QTest::newRow("entity") << QByteArray(
                                       "<?xml version=\"1.0\"?>\n<!DOCTYPE kodlar [<!ENTITY "
                                       "a \"aaaaaaaaaa\">]>\n<kodlar><odemeTurleri>"
                                       "<odemeTuru><turkodu>&a;</turkodu></odemeTuru>"
                                       "</odemeTurleri></kodlar>")
                                << "file"
                                << "satır 3";
    }
    void badCodeFile() {
        QFETCH(QByteArray, content);
        QFETCH(QString, kind);
        QFETCH(QString, why);
        QTemporaryDir other;
        shelltest::Ortam::kodDosyalariniKopyala(other.path());
        const QString path = other.filePath(QStringLiteral("MUH_9_Kodlar.xml"));
        // The copied file is removed first, so the link, folder or new file can take its path.
        QVERIFY(QFile::remove(path));
        if (kind == u"zero") {
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        } else if (kind == u"folder") {
            QVERIFY(QDir().mkdir(path));
        } else {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        const auto lists = fresh();
        try {
            codelists::loadAll(lists, other.path());
            QFAIL("no error");
        } catch (const codelists::CodeFileError &e) {
            QVERIFY2(e.message().startsWith(QStringLiteral("Kod dosyası okunamadı")),
                     qPrintable(e.message()));
            QVERIFY(e.message().contains(QStringLiteral("MUH_9_Kodlar.xml")));
            QVERIFY2(e.message().contains(why), qPrintable(e.message()));
            // The cause must be named, so the message may not fall back on the generic wording.
            QVERIFY(!e.message().contains(QStringLiteral("bilinmeyen")));
        }
        // Lists 1 and 2 load before this file is reached. List 3 uses it and stays closed, along
        // with every list after it.
        QVERIFY(list(1).isActive() && list(2).isActive());
        QVERIFY(!list(3).isActive());
    }
};

// No widgets are used, so QTEST_GUILESS_MAIN runs the tests with a QCoreApplication.
QTEST_GUILESS_MAIN(TstKodListesi)
#include "tst_kodlistesi.moc"
