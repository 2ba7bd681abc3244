// decldesk-cli write-xml and build-package: what they write, and bad input answered with a
// message on standard error, a non-zero exit and no file left behind.

#include <QtTest>

#include "Kdv2Ornekleri.h"
#include "TestDatabase.h"
#include "YazmaKilidi.h"

using namespace efiletest;

namespace {

// One command-line run: the exit code, standard output and standard error; calistir sets kod to -1
// when the run times out.
struct Sonuc {
    int kod;
    QString cikti, hata;
};

// Turns UTF-8 literals with Turkish letters into QString.
QString ll(const char *s) {
    return QString::fromUtf8(s);
}

}  // namespace

class TstEfileCli : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void xmlYazar_data();
    void xmlYazar();
    void paketOlusturur();
    void hataliGirdi_data();
    void hataliGirdi();
    void yazilamayanKlasor();
    void kodDosyasiYok();

private:
    Sonuc calistir(const QStringList &args);
    QStringList yerlestir(QStringList args) const;

    // The database and the config folder live for the whole test case; cikti_ is replaced before
    // each test, which also removes the previous test's output folder.
    std::unique_ptr<testsupport::TestDatabase> tdb_;
    QTemporaryDir ayarlar_;
    std::unique_ptr<QTemporaryDir> cikti_;
    // Header IDs: a KDV1 return, a KDV1 return with a tax office not in the list, and the same two
    // for KDV2.
    int id_ = 0, yabanci_ = 0, kdv2_ = 0, kdv2Yabanci_ = 0;
};

void TstEfileCli::initTestCase() {
    tdb_ = std::make_unique<testsupport::TestDatabase>();
    {
        auto db = tdb_->attach();
        id_ = kdv1Baslik(*db);
        yabanci_ = kdv1Baslik(*db, {{"VERGIDAIRESI", ll("OLMAYAN VERGİ DAİRESİ")}});
        kdv2_ = kdv2Baslik(*db);
        kdv2Yabanci_ = kdv2Baslik(*db, {{"VERGIDAIRESI", ll("OLMAYAN VERGİ DAİRESİ")}});
    }  // detached: the command line attaches the file with its own engine
    QDir().mkpath(tdb_->dataFolder() + QStringLiteral("/XML"));
    QVERIFY(QFile::copy(testsupport::sourceDir() + QStringLiteral("/data/XML/Kodlar.xml"),
                        tdb_->dataFolder() + QStringLiteral("/XML/Kodlar.xml")));
}

void TstEfileCli::init() {
    cikti_ = std::make_unique<QTemporaryDir>();
}

// Runs the binary at the build-time DECLDESK_CLI path. The config directory is pointed at this
// test's temporary folder. The run waits up to 60 seconds.
Sonuc TstEfileCli::calistir(const QStringList &args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DECLDESK_CONFIG_DIR"), ayarlar_.path());
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(DECLDESK_CLI), args);
    if (!p.waitForFinished(60000)) return {-1, {}, QStringLiteral("timeout")};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// {DATA}, {OUT}, {ID}, {YABANCI}, {KDV2}, {KDV2YABANCI} in the arguments.
QStringList TstEfileCli::yerlestir(QStringList args) const {
    for (QString &a : args) {
        a.replace(QStringLiteral("{DATA}"), tdb_->dataFolder());
        a.replace(QStringLiteral("{OUT}"), cikti_->path());
        a.replace(QStringLiteral("{ID}"), QString::number(id_));
        a.replace(QStringLiteral("{YABANCI}"), QString::number(yabanci_));
        a.replace(QStringLiteral("{KDV2YABANCI}"), QString::number(kdv2Yabanci_));
        a.replace(QStringLiteral("{KDV2}"), QString::number(kdv2_));
    }
    return args;
}

void TstEfileCli::xmlYazar_data() {
    QTest::addColumn<QString>("tur");
    QTest::addColumn<QString>("no");
    QTest::addColumn<QString>("ad");
    QTest::addColumn<QString>("altin");
    QTest::newRow("KDV1") << "KDV1"
                          << "{ID}"
                          << "034272_12345678901_KDV1_10_01032011-31032011.xml"
                          << "bos.xml";
    // The kind is given in lower case here and must still succeed. The expected file name is
    // printed on standard output, and the written bytes must equal the golden file.
    QTest::newRow("KDV2") << "kdv2"
                          << "{KDV2}"
                          << "034272_4560012345_KDV2_2_01032011-31032011.xml"
                          << "kdv2_bos.xml";
}

void TstEfileCli::xmlYazar() {
    QFETCH(QString, tur);
    QFETCH(QString, no);
    QFETCH(QString, ad);
    QFETCH(QString, altin);
    const Sonuc s = calistir(yerlestir({"write-xml", "{DATA}", tur, no, "{OUT}"}));
    QVERIFY2(s.kod == 0, qPrintable(s.hata));
    QCOMPARE(s.cikti, ad + u'\n');
    QFile yazilan(QDir(cikti_->path()).filePath(ad)),
        beklenen(testsupport::sourceDir() + QStringLiteral("/tests/efile/golden/") + altin);
    QVERIFY(yazilan.open(QIODevice::ReadOnly));
    QVERIFY(beklenen.open(QIODevice::ReadOnly));
    QCOMPARE(yazilan.readAll(), beklenen.readAll());
}

// The package must be the only entry in the output folder and named exactly as given, space
// included and with no extension. Its first four bytes must be the ZIP local-header signature.
void TstEfileCli::paketOlusturur() {
    const Sonuc s = calistir(yerlestir(
        {"build-package", "{DATA}", "{OUT}", ll("Mart Paketi"), "KDV1:{ID}", "KDV2:{KDV2}"}));
    QVERIFY2(s.kod == 0, qPrintable(s.hata));
    const QString yol = QDir(cikti_->path()).filePath(ll("Mart Paketi"));
    QCOMPARE(s.cikti, yol + u'\n');
    QCOMPARE(QDir(cikti_->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{ll("Mart Paketi")});
    QFile f(yol);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.read(4) == QByteArray("PK\x03\x04"));
}

// Each row gives the arguments and a text that standard error must contain; messages ending in ":
// " are followed by a path, which is not checked.
void TstEfileCli::hataliGirdi_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("mesaj");
    QTest::newRow("unknown id") << QStringList{"write-xml", "{DATA}", "KDV1", "987654", "{OUT}"}
                                << ll("KDV1 Beyannamesi Bulunamadı (No: 987654)");
    QTest::newRow("id not a number") << QStringList{"write-xml", "{DATA}", "KDV1", "x1", "{OUT}"}
                                     << ll("Geçersiz beyanname numarası: x1");
    QTest::newRow("unknown kind") << QStringList{"write-xml", "{DATA}", "KDV9", "{ID}", "{OUT}"}
                                  << ll("Bilinmeyen beyanname türü: KDV9 (türler: KDV1, KDV2, "
                                        "FORMBA, FORMBS, MUH, GECICI, KGECICI)");
    QTest::newRow("kind without a writer")
        << QStringList{"write-xml", "{DATA}", "MUH", "{ID}", "{OUT}"}
        << ll("MUH Beyannamesinin XML Dosyası Bu Sürümde Oluşturulamıyor..!");
    QTest::newRow("KDV2: tax office not in the list")
        << QStringList{"write-xml", "{DATA}", "KDV2", "{KDV2YABANCI}", "{OUT}"}
        << ll("\"OLMAYAN VERGİ DAİRESİ\" Vergi Dairesi, Vergi Daireleri Listesinde Bulunamadı..!");
    QTest::newRow("package: KDV2 with a tax office not in the list")
        << QStringList{"build-package", "{DATA}", "{OUT}", "P", "KDV1:{ID}", "KDV2:{KDV2YABANCI}"}
        << ll("\"OLMAYAN VERGİ DAİRESİ\"");
    QTest::newRow("missing out folder")
        << QStringList{"write-xml", "{DATA}", "KDV1", "{ID}", "{OUT}/yok"}
        << ll("Çıktı klasörü bulunamadı: ");
    QTest::newRow("data folder without a database")
        << QStringList{"write-xml", "{OUT}", "KDV1", "{ID}", "{OUT}"}
        << ll("Veritabanı dosyası bulunamadı: ");
    QTest::newRow("tax office not in the list")
        << QStringList{"write-xml", "{DATA}", "KDV1", "{YABANCI}", "{OUT}"}
        << ll("\"OLMAYAN VERGİ DAİRESİ\" Vergi Dairesi, Vergi Daireleri Listesinde Bulunamadı..!");
    QTest::newRow("package: unknown id")
        << QStringList{"build-package", "{DATA}", "{OUT}", "P", "KDV1:{ID}", "KDV1:987654"}
        << ll("Paketleme Listesindeki Beyanname Bulunamadı..! KDV1 No: 987654");
    QTest::newRow("package: tax office not in the list")
        << QStringList{"build-package", "{DATA}", "{OUT}", "P", "KDV1:{ID}", "KDV1:{YABANCI}"}
        << ll("\"OLMAYAN VERGİ DAİRESİ\"");
    // A name with "/" or "\" is refused, so "../P" cannot place the package outside the given
    // folder.
    QTest::newRow("package: name leaves the folder")
        << QStringList{"build-package", "{DATA}", "{OUT}", "../P", "KDV1:{ID}"}
        << ll("Paket Adı \"/\" veya \"\\\" İçeremez..!");
    QTest::newRow("package: empty name")
        << QStringList{"build-package", "{DATA}", "{OUT}", "", "KDV1:{ID}"}
        << ll("Paket Adı Boş Olamaz..!");
    QTest::newRow("package: declaration without kind")
        << QStringList{"build-package", "{DATA}", "{OUT}", "P", "{ID}"}
        << ll("Beyanname TUR:NO biçiminde verilmeli");
    QTest::newRow("package: missing folder")
        << QStringList{"build-package", "{DATA}", "{OUT}/yok", "P", "KDV1:{ID}"}
        << ll("Paket klasörü bulunamadı: ");
    QTest::newRow("too few arguments")
        << QStringList{"write-xml", "{DATA}", "KDV1"} << ll("Kullanım:");
}

// Every bad input must give a non-zero exit, the message on standard error, nothing on standard
// output, and an empty output folder, so no partial file is left.
void TstEfileCli::hataliGirdi() {
    QFETCH(QStringList, args);
    QFETCH(QString, mesaj);
    const Sonuc s = calistir(yerlestir(args));
    QVERIFY(s.kod != 0);
    QVERIFY2(s.hata.contains(mesaj), qPrintable(s.hata));
    QVERIFY(s.cikti.isEmpty());
    QCOMPARE(QDir(cikti_->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

// A plain file passed as the output folder is reported as a missing folder. Then a folder locked
// against writing must fail both commands and stay empty. The lock is released when kilit goes out
// of scope.
void TstEfileCli::yazilamayanKlasor() {
    // A file given as the output folder.
    QFile dosya(QDir(cikti_->path()).filePath(QStringLiteral("dosya")));
    QVERIFY(dosya.open(QIODevice::WriteOnly));
    dosya.close();
    Sonuc s = calistir(yerlestir({"write-xml", "{DATA}", "KDV1", "{ID}", dosya.fileName()}));
    QVERIFY(s.kod != 0);
    QVERIFY2(s.hata.contains(ll("Çıktı klasörü bulunamadı")), qPrintable(s.hata));
    const QString kilitli = QDir(cikti_->path()).filePath(QStringLiteral("kilitli"));
    QDir().mkpath(kilitli);
    YazmaKilidi kilit(kilitli);
    // The skip comes after the file-as-folder checks have already run, so they still count where
    // locking is impossible.
    if (!kilit.kapat()) QSKIP("the folder cannot be made unwritable here");
    s = calistir(yerlestir({"write-xml", "{DATA}", "KDV1", "{ID}", kilitli}));
    QVERIFY(s.kod != 0);
    QVERIFY2(s.hata.contains(ll("Dosya Yazılamadı..!")), qPrintable(s.hata));
    QVERIFY(s.cikti.isEmpty());
    QVERIFY(QDir(kilitli).isEmpty());
    s = calistir(yerlestir({"build-package", "{DATA}", kilitli, "P", "KDV1:{ID}"}));
    QVERIFY(s.kod != 0);
    QVERIFY2(s.hata.contains(ll("Paketleme Klasörüne Yazılamıyor..!")), qPrintable(s.hata));
    QVERIFY(s.cikti.isEmpty());
    QVERIFY(QDir(kilitli).isEmpty());
}

// Hides Kodlar.xml by renaming the XML folder. It is renamed back before any check on the result,
// so a failing check cannot leave it missing for later tests.
void TstEfileCli::kodDosyasiYok() {
    const QString xml = tdb_->dataFolder() + QStringLiteral("/XML");
    QVERIFY(QDir().rename(xml, xml + QStringLiteral("-yok")));
    const Sonuc s = calistir(yerlestir({"write-xml", "{DATA}", "KDV1", "{ID}", "{OUT}"}));
    QVERIFY(QDir().rename(xml + QStringLiteral("-yok"), xml));
    QVERIFY(s.kod != 0);
    QVERIFY2(s.hata.contains(QStringLiteral("Kodlar.xml")), qPrintable(s.hata));
    QVERIFY(QDir(cikti_->path()).isEmpty());
}

QTEST_GUILESS_MAIN(TstEfileCli)
#include "tst_efile_cli.moc"
