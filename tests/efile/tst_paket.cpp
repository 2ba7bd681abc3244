// Upload packages: the archive's entries and manifest bytes, the package name's folder, a
// leftover work folder, files of the same name, refused names, and builds that fail half-way.

#include <zip.h>

#include <unistd.h>
#include <QtTest>

#include "Kdv2Ornekleri.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "YazmaKilidi.h"
#include "codelists/CodeList.h"
#include "efile/PaketListesi.h"
#include "efile/PaketOlusturucu.h"
#include "efile/VergiDaireleri.h"
#include "store/Dataset.h"

using namespace efile;
using namespace efiletest;

namespace {

// One archive entry: its uncompressed bytes and its compression method. yontem stays -1 unless
// libzip's stat fills it.
struct Giris {
    QByteArray icerik;
    int yontem = -1;  // compression method
};

// The entries of a zip archive, read back with libzip; sira gets their names in order.
QMap<QString, Giris> arsivOku(const QString &yol, QStringList *sira = nullptr) {
    QMap<QString, Giris> sonuc;
    int hata = 0;
    // ZIP_CHECKCONS makes libzip check the archive's consistency when opening it. An archive it
    // rejects yields an empty map, and the tests then see every entry as missing.
    zip_t *z = zip_open(QFile::encodeName(yol).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &hata);
    if (!z) return sonuc;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        zip_stat_t st;
        // st.size is the uncompressed size, so icerik is sized to hold the whole entry and is
        // filled by a single zip_fread.
        zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st);
        Giris g;
        g.yontem = st.comp_method;
        g.icerik.resize(static_cast<qsizetype>(st.size));
        zip_file_t *f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
        zip_fread(f, g.icerik.data(), st.size);
        zip_fclose(f);
        // QMap keeps entries sorted by name. That is why tests that pass no sira expect the xml
        // name, which starts with a digit, before "beyanname-inf/beyanname.mf".
        sonuc.insert(QString::fromUtf8(st.name), g);
        if (sira) sira->append(QString::fromUtf8(st.name));
    }
    zip_close(z);
    return sonuc;
}

QString ll(const char *s) {
    return QString::fromUtf8(s);
}

// Builds a package row for return id: taxpayer 1, March 2011, monthly. tur defaults to KDV1, and
// it is the kind the builder picks a writer by, as the "MUH" and "XYZ" rows show.
PaketSatiri satir(int id, const QString &tur = QStringLiteral("KDV1")) {
    PaketSatiri s;
    s.beyId = id;
    s.mukellefId = 1;
    s.beyannameTuru = tur;
    s.tip = ll("Aylık");
    s.ay = ll("Mart");
    s.yil = 2011;
    return s;
}

QByteArray oku(const QString &yol) {
    QFile f(yol);
    // Gives an empty array when the file cannot be opened, so a vanished file shows up as a byte
    // mismatch.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// Registers PaketSatiri with Qt's meta-type system so it can be a data-driven column, here inside
// QVector.
Q_DECLARE_METATYPE(efile::PaketSatiri)

class TstPaket : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void paketOlusur();
    void karisikPaket();
    void zipUzantili();
    void yarimKalanCalismaKlasoru();
    void ayniDosyaAdi();
    void reddedilenAdlar_data();
    void reddedilenAdlar();
    void yarimdaKalanPaket_data();
    void yarimdaKalanPaket();
    void yazilamayanKlasor();
    void yarimdaYazilamayanKlasor();
    void paketListesi();

private:
    // Only the package under its name may stay in the packages folder.
    void yalnizca(const QStringList &adlar);

    std::unique_ptr<testsupport::TestDatabase> tdb_;
    std::unique_ptr<store::Database> db_;
    std::unique_ptr<codelists::CodeList> vd_;
    // A fresh temporary folder for each test function, made in init(). No test therefore starts
    // with a packages folder already present.
    std::unique_ptr<QTemporaryDir> dir_;
    // Path of the packages folder inside dir_. The builder creates it, so tests can check that it
    // is absent after a refused build.
    QString paketler_;
    // Ids of two KDV1 returns made once in initTestCase: March with one withholding row, and
    // April.
    int mart_ = 0, nisan_ = 0;
};

// Runs once. The returns added here, like those added by later tests, stay in the shared database
// for every following test.
void TstPaket::initTestCase() {
    tdb_ = std::make_unique<testsupport::TestDatabase>();
    db_ = tdb_->attach();
    vd_ = vergiDaireleriniOku(testsupport::sourceDir() + QStringLiteral("/data/XML"));
    mart_ = kdv1Baslik(*db_);
    kdv1Satir(*db_, "KDV1_TEVKIFAT", mart_,
              {{"MATRAH", 1000.0}, {"KDVORAN", 18}, {"VERGI", 180.0}});
    // Clearing MUKELLEF_TCKIMLIK makes April's file name use the tax number 1234567890, while
    // March's uses the personal number 12345678901.
    nisan_ = kdv1Baslik(*db_, {{"AY", ll("Nisan")}, {"MUKELLEF_TCKIMLIK", ""}});
}

// Qt Test calls init before each test function. Replacing dir_ destroys the previous
// QTemporaryDir, which removes its folder.
void TstPaket::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    paketler_ = dir_->filePath(QStringLiteral("Paketler"));  // made by the first build
}

void TstPaket::yalnizca(const QStringList &adlar) {
    // Hidden entries are listed too, so a leftover dot-named file or work folder fails the
    // comparison. entryList sorts by name by default.
    QCOMPARE(QDir(paketler_).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             adlar);
}

void TstPaket::paketOlusur() {
    XmlYazici yazici(*db_, *vd_);
    PaketOlusturucu p(yazici, paketler_);
    QVector<std::pair<int, int>> ilerleme;
    // The callback receives (done, all) counts each time the builder reports progress.
    const QString yol =
        p.olustur(ll("Paket Adı"), {satir(mart_), satir(nisan_)}, [&](int d, int a) {
            ilerleme.append({d, a});
        });
    // The package keeps the given name exactly, space included, with no extension added.
    QCOMPARE(yol, QDir(paketler_).filePath(ll("Paket Adı")));
    yalnizca({ll("Paket Adı")});

    const QString a1 = QStringLiteral("034272_12345678901_KDV1_10_01032011-31032011.xml");
    const QString a2 = QStringLiteral("034272_1234567890_KDV1_10_01042011-30042011.xml");
    QStringList sira;
    const QMap<QString, Giris> arsiv = arsivOku(yol, &sira);
    // In the stored order, the manifest comes first, then the declaration files in the order of
    // the rows passed in.
    QCOMPARE(sira, (QStringList{QStringLiteral("beyanname-inf/beyanname.mf"), a1, a2}));
    QCOMPARE(arsiv[QStringLiteral("beyanname-inf/beyanname.mf")].icerik,
             QByteArray("Beyanname-Manifest-Version: 1.0\r\n"));
    // Each entry must equal byte for byte what the writer produces for that return on its own.
    QCOMPARE(arsiv[a1].icerik, yazici.olustur({BeyannameTuru::KDV1, mart_}).icerik);
    QCOMPARE(arsiv[a2].icerik, yazici.olustur({BeyannameTuru::KDV1, nisan_}).icerik);
    // Every entry, the manifest included, is stored with deflate.
    for (const Giris &g : arsiv)
        QCOMPARE(g.yontem, ZIP_CM_DEFLATE);

    // The bar moves once per declaration, then with the compression, and ends full.
    QVERIFY(ilerleme.size() >= 4);
    // With two returns the total is 4, and each declaration moves the count by one. ilerleme[0] is
    // left unchecked, so the builder may report a starting value first.
    QCOMPARE(ilerleme[1], (std::pair{1, 4}));
    QCOMPARE(ilerleme[2], (std::pair{2, 4}));
    QCOMPARE(ilerleme.last(), (std::pair{4, 4}));
    for (int i = 1; i < ilerleme.size(); ++i)
        QVERIFY(ilerleme[i].first >= ilerleme[i - 1].first);

    // A second build under the same name replaces the package.
    const QString yol2 = p.olustur(ll("Paket Adı"), {satir(nisan_)});
    // Only the April entry remains (keys come in QMap order), so the old archive was replaced
    // rather than added to.
    QCOMPARE(arsivOku(yol2).keys(),
             (QStringList{a2, QStringLiteral("beyanname-inf/beyanname.mf")}));
    yalnizca({ll("Paket Adı")});
}

// One package holds KDV1 and KDV2 returns, each written by its kind's writer.
void TstPaket::karisikPaket() {
    // A new KDV2 return with one withholding row, added next to the shared KDV1 returns and left
    // in the database afterwards.
    const int kdv2 = kdv2Baslik(*db_, {{"KDVMATRAHI", 1000.0}, {"TEVKIFKDV", 180.0}});
    kdv2Satir(*db_, "KDV2_TEVKIYAT", kdv2, {{"MATRAH", 1000.0}, {"ORAN", 18}, {"VERGI", 180.0}});
    XmlYazici yazici(*db_, *vd_);
    PaketOlusturucu p(yazici, paketler_);
    const QString yol =
        p.olustur(QStringLiteral("Karisik"), {satir(mart_), satir(kdv2, QStringLiteral("KDV2"))});
    const QString a1 = QStringLiteral("034272_12345678901_KDV1_10_01032011-31032011.xml");
    const QString a2 = QStringLiteral("034272_4560012345_KDV2_2_01032011-31032011.xml");
    QStringList sira;
    const QMap<QString, Giris> arsiv = arsivOku(yol, &sira);
    QCOMPARE(sira, (QStringList{QStringLiteral("beyanname-inf/beyanname.mf"), a1, a2}));
    QCOMPARE(arsiv[a1].icerik, yazici.olustur({BeyannameTuru::KDV1, mart_}).icerik);
    QCOMPARE(arsiv[a2].icerik, yazici.olustur({BeyannameTuru::KDV2, kdv2}).icerik);
    QVERIFY(arsiv[a2].icerik.contains("kodVer=\"KDV2_3\""));
    // The KDV2 entry's lines end in CR LF, and a withholding row appears under
    // tevkifatUygulanmayan with its whole-number matrah.
    QVERIFY(arsiv[a2].icerik.contains("<tevkifatUygulanmayan>\r\n<matrah>1000</matrah>"));
}

void TstPaket::zipUzantili() {
    XmlYazici yazici(*db_, *vd_);
    const QString yol =
        PaketOlusturucu(yazici, paketler_).olustur(QStringLiteral("mart.zip"), {satir(mart_)});
    // A name already ending in ".zip" is used as given, with no second extension added.
    QVERIFY(yol.endsWith(QStringLiteral("/mart.zip")));
    yalnizca({QStringLiteral("mart.zip")});
    // The archive holds the manifest plus the one declaration.
    QCOMPARE(arsivOku(yol).size(), 2);
}

// A folder under the package's name (left by an interrupted build) is gone afterwards, and
// nothing of it reaches the archive.
void TstPaket::yarimKalanCalismaKlasoru() {
    // Fakes a work folder left by an interrupted build. It has the package's name, a beyanname-inf
    // subfolder and a stray xml file inside.
    QDir().mkpath(paketler_ + QStringLiteral("/Mart/beyanname-inf"));
    QFile eski(paketler_ + QStringLiteral("/Mart/eski.xml"));
    QVERIFY(eski.open(QIODevice::WriteOnly));
    eski.write("<eski/>");
    eski.close();
    XmlYazici yazici(*db_, *vd_);
    const QString yol =
        PaketOlusturucu(yazici, paketler_).olustur(QStringLiteral("Mart"), {satir(mart_)});
    // The package is now a regular file at that same path, so the fake folder had to be removed
    // before the archive was written.
    QVERIFY(QFileInfo(yol).isFile());
    QCOMPARE(arsivOku(yol).keys(),
             (QStringList{QStringLiteral("034272_12345678901_KDV1_10_01032011-31032011.xml"),
                          QStringLiteral("beyanname-inf/beyanname.mf")}));
    // The eski.xml folder is gone, leaving only the package.
    yalnizca({QStringLiteral("Mart")});
}

// Two declarations with the same file name leave one file: the later row's.
void TstPaket::ayniDosyaAdi() {
    // A second KDV1 return whose header differs only in TOPLAMMATRAH, so its file name is the same
    // as mart_'s.
    const int ikinci = kdv1Baslik(*db_, {{"TOPLAMMATRAH", 777.0}});
    XmlYazici yazici(*db_, *vd_);
    const QString yol = PaketOlusturucu(yazici, paketler_)
                            .olustur(QStringLiteral("P"), {satir(mart_), satir(ikinci)});
    const auto arsiv = arsivOku(yol);
    QCOMPARE(arsiv.size(), 2);
    // QMap puts the xml entry before the manifest, so first() is the declaration. The 777.00 total
    // shows it came from the later row.
    QVERIFY(arsiv.first().icerik.contains("<toplamMatrah>777.00</toplamMatrah>"));
}

// Each refused name comes with the exact message expected. Blanks count as empty, "..\\x" expects
// the separator message rather than the ".." one, and a line break gets the same message as ":".
void TstPaket::reddedilenAdlar_data() {
    QTest::addColumn<QString>("ad");
    QTest::addColumn<QString>("mesaj");
    const QString bos = ll("Paket Adı Boş Olamaz..! Lütfen Paket Adını Yazınız..!");
    const QString ayirici =
        ll("Paket Adı \"/\" veya \"\\\" İçeremez..! Lütfen Başka Bir Paket Adı Yazınız..!");
    const QString nokta = ll("Paket Adı \"..\" İçeremez..! Lütfen Başka Bir Paket Adı Yazınız..!");
    QTest::newRow("empty") << "" << bos;
    QTest::newRow("blanks") << "   " << bos;
    QTest::newRow("slash") << "a/b" << ayirici;
    QTest::newRow("absolute") << "/tmp/x" << ayirici;
    QTest::newRow("backslash") << "..\\x" << ayirici;
    QTest::newRow("parent") << ".." << nokta;
    QTest::newRow("dots inside") << "x..y" << nokta;
    QTest::newRow("dot") << "." << nokta;
    QTest::newRow("colon") << "KDV:Mart"
                           << ll("Paket Adında Dosya Adında Kullanılamayacak Bir Karakter Var (: * "
                                 "? \" < > |)..! Lütfen Başka Bir Paket Adı Yazınız..!");
    QTest::newRow("line break") << "a\nb"
                                << ll("Paket Adında Dosya Adında Kullanılamayacak Bir Karakter Var "
                                      "(: * ? \" < > |)..! Lütfen Başka Bir Paket Adı Yazınız..!");
}

void TstPaket::reddedilenAdlar() {
    QFETCH(QString, ad);
    QFETCH(QString, mesaj);
    XmlYazici yazici(*db_, *vd_);
    try {
        PaketOlusturucu(yazici, paketler_).olustur(ad, {satir(mart_)});
        QFAIL("built");
    } catch (const XmlHatasi &e) {
        QCOMPARE(e.mesaj(), mesaj);
    }
    // A refused name must not even create the packages folder.
    QVERIFY(!QFileInfo::exists(paketler_));
    // dir_/x is where a name like "..\\x" would land if it were resolved against the packages
    // folder, so nothing may appear there.
    QVERIFY(!QFileInfo::exists(dir_->filePath(QStringLiteral("x"))));
}

// A build that fails after some files are written reports the failure, leaves no archive and no
// work folder, and keeps an older package of the same name as it was.
void TstPaket::yarimdaKalanPaket_data() {
    // Every list except the empty one starts with mart_, which writes without error, so the
    // failure comes after at least one file was written.
    QTest::addColumn<QVector<PaketSatiri>>("satirlar");
    QTest::addColumn<QString>("mesaj");
    // A return whose tax office is not in the code list. It is made in the data slot, so it exists
    // before the test runs.
    const int yabanci = kdv1Baslik(*db_, {{"VERGIDAIRESI", ll("OLMAYAN VERGİ DAİRESİ")}});
    PaketSatiri baskasinin = satir(nisan_);
    // April's return under taxpayer 2 is reported as not found: the lookup matches the taxpayer as
    // well as the id.
    baskasinin.mukellefId = 2;
    PaketSatiri silinmis = satir(999999);
    QTest::newRow("deleted declaration")
        << QVector<PaketSatiri>{satir(mart_), silinmis}
        << ll("Paketleme Listesindeki Beyanname Bulunamadı..! KDV1 Mart 2011 (Aylık) No: 999999");
    QTest::newRow("another taxpayer's declaration")
        << QVector<PaketSatiri>{satir(mart_), baskasinin}
        << ll("Paketleme Listesindeki Beyanname Bulunamadı..! KDV1 Mart 2011 (Aylık) No: %1")
               .arg(nisan_);
    QTest::newRow("tax office not in the list")
        << QVector<PaketSatiri>{satir(mart_), satir(yabanci)}
        << ll("\"OLMAYAN VERGİ DAİRESİ\" Vergi Dairesi, Vergi Daireleri Listesinde Bulunamadı..!");
    // MUH gets the "no writer" message while XYZ gets the unknown-kind message, so the builder
    // tells the two cases apart.
    QTest::newRow("kind without a writer")
        << QVector<PaketSatiri>{satir(mart_), satir(mart_, QStringLiteral("MUH"))}
        << ll("MUH Beyannamesinin XML Dosyası Bu Sürümde Oluşturulamıyor..!");
    QTest::newRow("unknown kind")
        << QVector<PaketSatiri>{satir(mart_), satir(mart_, QStringLiteral("XYZ"))}
        << ll("Paketleme Listesindeki Beyannamenin Türü Bilinmiyor..! XYZ Mart 2011 (Aylık) No: %1")
               .arg(mart_);
    // The empty list's message comes from the builder's own accessor rather than a literal.
    QTest::newRow("empty list") << QVector<PaketSatiri>{} << PaketOlusturucu::bosListeMesaji();
}

void TstPaket::yarimdaKalanPaket() {
    QFETCH(QVector<PaketSatiri>, satirlar);
    QFETCH(QString, mesaj);
    // An older package of the same name is put in place first. The failed build must leave it with
    // its bytes unchanged.
    QDir().mkpath(paketler_);
    QFile eski(QDir(paketler_).filePath(QStringLiteral("Paket")));
    QVERIFY(eski.open(QIODevice::WriteOnly));
    eski.write("older package");
    eski.close();
    XmlYazici yazici(*db_, *vd_);
    try {
        PaketOlusturucu(yazici, paketler_).olustur(QStringLiteral("Paket"), satirlar);
        QFAIL("built");
    } catch (const XmlHatasi &e) {
        // startsWith is used because the message may carry more text after the expected part.
        QVERIFY2(e.mesaj().startsWith(mesaj), qPrintable(e.mesaj()));
    }
    yalnizca({QStringLiteral("Paket")});
    QCOMPARE(oku(eski.fileName()), QByteArray("older package"));
}

void TstPaket::yazilamayanKlasor() {
    XmlYazici yazici(*db_, *vd_);
    // A packages folder that cannot be made (a file stands in its way).
    QFile engel(dir_->filePath(QStringLiteral("dosya")));
    QVERIFY(engel.open(QIODevice::WriteOnly));
    engel.close();
    try {
        // A regular file named "dosya" makes "dosya/Paketler" impossible to create, which gives
        // the first failure.
        PaketOlusturucu(yazici, engel.fileName() + QStringLiteral("/Paketler"))
            .olustur(QStringLiteral("P"), {satir(mart_)});
        QFAIL("built");
    } catch (const XmlHatasi &e) {
        QVERIFY2(e.mesaj().startsWith(ll("Paketleme Klasörü Oluşturulamadı..!")),
                 qPrintable(e.mesaj()));
    }
    QDir().mkpath(paketler_);
    {
        // kapat reports whether the folder could be made unwritable. If it could not, the second
        // case is skipped rather than failed.
        YazmaKilidi kilit(paketler_);
        if (!kilit.kapat()) QSKIP("the packages folder cannot be made unwritable here");
        try {
            PaketOlusturucu(yazici, paketler_).olustur(QStringLiteral("P"), {satir(mart_)});
            QFAIL("built");
        } catch (const XmlHatasi &e) {
            QVERIFY2(e.mesaj().startsWith(ll("Paketleme Klasörüne Yazılamıyor..!")),
                     qPrintable(e.mesaj()));
        }
    }
    // Neither failure left anything in the packages folder.
    yalnizca({});
}

// The packages folder turns unwritable while the declarations are being written: the build
// reports the failure, the older package of that name stays as it was, and no archive is left.
void TstPaket::yarimdaYazilamayanKlasor() {
    QDir().mkpath(paketler_);
    QFile eski(QDir(paketler_).filePath(QStringLiteral("P")));
    QVERIFY(eski.open(QIODevice::WriteOnly));
    eski.write("older package");
    eski.close();
    XmlYazici yazici(*db_, *vd_);
    {
        YazmaKilidi kilit(paketler_);
        bool kilitli = false;
        try {
            PaketOlusturucu(yazici, paketler_)
                .olustur(QStringLiteral("P"), {satir(mart_), satir(nisan_)}, [&](int d, int) {
                    if (d == 1) kilitli = kilit.kapat();
                });
            // If the lock could not be taken, the build succeeds and the test is skipped instead
            // of failed.
            if (!kilitli) QSKIP("the packages folder cannot be made unwritable here");
            QFAIL("built");
        } catch (const XmlHatasi &e) {
            // The failure must come only after the lock was actually taken mid-build.
            QVERIFY(kilitli);
            QVERIFY2(e.mesaj().startsWith(ll("Paket Dosyası Oluşturulamadı..!")),
                     qPrintable(e.mesaj()));
        }
    }
    QCOMPARE(oku(eski.fileName()), QByteArray("older package"));
    // The only file is the older package (a work folder that could not be removed while the
    // folder was locked stays empty).
    QStringList dosyalar;
    // Only files are listed, hidden ones included, so an empty leftover folder passes but any
    // written file does not.
    for (QDirIterator it(paketler_, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         it.hasNext();)
        dosyalar << QDir(paketler_).relativeFilePath(it.next());
    QCOMPARE(dosyalar, QStringList{QStringLiteral("P")});
}

// The package list as the packaging window works on it.
void TstPaket::paketListesi() {
    // A KDV1 return of taxpayer 2. The header dataset filters on MUKELLEFID 1, so this return must
    // never reach the list.
    const int diger = kdv1Baslik(*db_, {{"MUKELLEFID", 2}});
    // Header dataset as the window opens it: newest year first, then highest ID first. After open,
    // the current row is the newest return.
    store::Dataset baslik(*db_, QStringLiteral("IBDSKDV1_Genel"),
                          QStringLiteral("select * from KDV1_GENEL where MUKELLEFID = :MUKELLEFID "
                                         "order by YIL desc, ID desc"),
                          QStringLiteral("KDV1_GENEL"), QStringLiteral("GEN_KDV1_GENEL_ID"));
    baslik.setParam(QStringLiteral("MUKELLEFID"), 1);
    baslik.open();
    // Package dataset over PAKETLEME, using the list's own select.
    store::Dataset paket(*db_, QStringLiteral("IBDSPaket"), PaketListesi::secim(),
                         QStringLiteral("PAKETLEME"), QStringLiteral("GEN_PAKETLEME_ID"));
    paket.open();
    testsupport::ScriptedPrompter prompter;
    PaketListesi liste(paket, prompter);
    // Starts from an empty list, whatever PAKETLEME already holds from earlier tests.
    liste.tumunuSil();
    // idler gives the declaration ids of the package list in its current order.
    auto idler = [&] {
        QVector<int> v;
        for (const PaketSatiri &s : liste.satirlar())
            v << s.beyId;
        return v;
    };

    // "Ekle" walks down the header list; the same declaration twice is refused.
    const int ilk = baslik.value(QStringLiteral("ID")).toInt();
    // ekle adds the current header row and moves the header on to the next row.
    liste.ekle(baslik);
    QCOMPARE(baslik.currentRow(), 1);
    baslik.first();
    liste.ekle(baslik);
    QCOMPARE(prompter.texts(), QStringList{PaketListesi::zatenEklenmisMesaji()});
    // The refused duplicate also moves the header on, to row 1, and shows the already-added
    // message once.
    QCOMPARE(baslik.currentRow(), 1);
    QCOMPARE(idler(), QVector<int>{ilk});
    const PaketSatiri s = liste.satirlar().first();
    QCOMPARE(s.beyannameTuru, QStringLiteral("KDV1"));
    QCOMPARE(s.mukellefId, std::optional<int>(1));
    QCOMPARE(s.tip, ll("Aylık"));
    // The package row copies the tax office of the header row it was added from.
    QCOMPARE(paket.value(QStringLiteral("VERGIDAIRESI")),
             baslik.valueAt(0, baslik.fieldIndex(QStringLiteral("VERGIDAIRESI"))));

    // The same header ID of another kind is another declaration.
    efiletest::satirEkle(*db_, QStringLiteral("PAKETLEME"),
                         {{"MUKELLEFID", 1},
                          {"BEY_ID", baslik.value(QStringLiteral("ID"))},
                          {"BEYANNAMETURU", "KDV2"}});
    // A KDV2 row with the same BEY_ID is already stored, yet adding this header as KDV1 raises no
    // new message: kind and id together identify a declaration.
    liste.ekle(baslik);
    QCOMPARE(prompter.messages.size(), 1);

    // "Tümünü Ekle" after some additions: every declaration of the header list, once.
    liste.tumunuEkle(baslik);
    QVector<int> hepsi;
    for (int i = 0; i < baslik.rowCount(); ++i)
        hepsi << baslik.valueAt(i, baslik.fieldIndex(QStringLiteral("ID"))).toInt();
    std::sort(hepsi.begin(), hepsi.end());
    // idler() is compared with the sorted header ids, so each id must appear once and in ascending
    // order.
    QCOMPARE(idler(), hepsi);
    QVERIFY(!idler().contains(diger));

    // "Sil" removes the current row, "Tümünü Sil" the rest.
    paket.first();
    liste.sil();
    QCOMPARE(idler(), hepsi.mid(1));
    liste.tumunuSil();
    QVERIFY(liste.satirlar().isEmpty());
    // The removals reach the PAKETLEME table, not just the list in memory.
    QCOMPARE(db_->scalar(QStringLiteral("select count(*) from PAKETLEME")).toInt(), 0);
}

// QTEST_GUILESS_MAIN supplies main() with a QCoreApplication. The moc include is needed because
// the QObject class is declared in this .cpp.
QTEST_GUILESS_MAIN(TstPaket)
#include "tst_paket.moc"
