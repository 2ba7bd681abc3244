// Paradox tables written by pxlib and read back by the program's reader: every field kind,
// texts in the Turkish and Western code pages, and the files a reader must refuse (truncated,
// damaged, empty, missing, in a code page it does not know) without reading part of them.

#include <QtTest>

#include "accounting/HesapTablosu.h"
#include "accounting/MuhasebeTablolariWriter.h"
#include "accounting/ParadoxReader.h"
#include "accounting/ParadoxWriter.h"

using namespace accounting;

// The tests share one temporary folder. tamTablo writes tam.DB into it once, and the damage tests
// copy that file and change the copy.
class TstParadox : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void alanTurleri_data();
    void alanTurleri();
    void bozukDosyalar_data();
    void bozukDosyalar();
    void bozukBaslik_data();
    void bozukBaslik();
    void bilinmeyenKodSayfasi();
    void tabloDosyasiBuyukKucukHarf();
    void hesapTablosu();

private:
    QString yol(const QString &ad) const { return dir_.filePath(ad); }
    // The bytes of a sound table of 400 records ("Kayıt i", i * 1.5), written once per run.
    QByteArray tamTablo() const;
    QTemporaryDir dir_;
};

namespace {

using T = ParadoxAlanTuru;

// The eight fields cover one of each kind, with a 40-wide text field. Their order matches the
// value lists in alanTurleri_data.
const QVector<ParadoxWriter::Alan> kAlanlar = {
    {QStringLiteral("Adi"), T::Metin, 40},     {QStringLiteral("Tutar"), T::Sayi, 0},
    {QStringLiteral("Para"), T::Para, 0},      {QStringLiteral("Kisa"), T::Kisa, 0},
    {QStringLiteral("Uzun"), T::Uzun, 0},      {QStringLiteral("Tarih"), T::Tarih, 0},
    {QStringLiteral("Iade"), T::Mantiksal, 0}, {QStringLiteral("Ulas"), T::Otomatik, 0}};

}  // namespace

void TstParadox::alanTurleri_data() {
    QTest::addColumn<int>("kodSayfasi");
    QTest::addColumn<QVariantList>("kayit");
    const QString turkce = QStringLiteral("İĞDE ŞİŞLİ ÇÖÜ ığşçöü");
    // Each row pairs a code page with values that include Turkish letters, fractions, negatives, a
    // leap day and year 1. The last row sets every field to null.
    QTest::newRow("1254, positive values")
        << 1254 << QVariantList{turkce, 1234.56, 0.01, 7, 123456789, QDate(2008, 2, 29), true, 42};
    QTest::newRow("857, negative values")
        << 857
        << QVariantList{turkce, -98765.4321, -0.5, -3, -40000, QDate(1999, 12, 31), false, 1};
    QTest::newRow("1252 without Turkish letters")
        << 1252
        << QVariantList{QStringLiteral("Café Zürich"), 1e12, 0.0, 0, 0, QDate(1, 1, 1), true, 7};
    QTest::newRow("nulls") << 1254 << QVariantList{QVariant(), QVariant(), QVariant(), QVariant(),
                                                   QVariant(), QVariant(), QVariant(), QVariant()};
}

void TstParadox::alanTurleri() {
    QFETCH(int, kodSayfasi);
    QFETCH(QVariantList, kayit);
    // The file is named after the data tag, so each row reads back its own file.
    const QString dosya =
        yol(QStringLiteral("Tur %1.DB").arg(QString::fromUtf8(QTest::currentDataTag())));
    {
        ParadoxWriter w(dosya, kAlanlar, kodSayfasi);
        w.ekle(QVector<QVariant>(kayit.begin(), kayit.end()));
        // The second record sets only the first field, so every other field must read back as
        // empty.
        w.ekle({QStringLiteral("ikinci")});
        w.kapat();
    }
    ParadoxReader r(dosya);
    QCOMPARE(r.kodSayfasi(), kodSayfasi);
    QCOMPARE(r.kayitSayisi(), 2);
    QVERIFY(r.sonraki());
    // The comparison follows the expected type. Doubles are compared exactly, and ints are widened
    // to 64 bits so the long field matches.
    for (int i = 0; i < kayit.size(); ++i) {
        const QVariant beklenen = kayit[i];
        const QVariant okunan = r.deger(i);
        if (beklenen.isNull()) {
            QVERIFY2(okunan.isNull(), qPrintable(kAlanlar[i].ad));
            continue;
        }
        if (beklenen.typeId() == QMetaType::Double)
            QCOMPARE(okunan.toDouble(), beklenen.toDouble());
        else if (beklenen.typeId() == QMetaType::QDate)
            QCOMPARE(okunan.toDate(), beklenen.toDate());
        else if (beklenen.typeId() == QMetaType::Bool)
            QCOMPARE(okunan.toBool(), beklenen.toBool());
        else if (beklenen.typeId() == QMetaType::Int)
            QCOMPARE(okunan.toLongLong(), beklenen.toLongLong());
        else
            QCOMPARE(okunan.toString(), beklenen.toString());
    }
    QVERIFY(r.sonraki());
    QCOMPARE(r.metin(0), QStringLiteral("ikinci"));
    // The second record's Tutar was never set.
    QVERIFY(r.bosMu(1));
    QVERIFY(!r.sonraki());
}

void TstParadox::bozukDosyalar_data() {
    QTest::addColumn<int>("kes");  // bytes kept of a table of 400 records; -1: garbage; -2: none
    QTest::newRow("cut inside the header") << 100;
    QTest::newRow("cut after the first block") << 2048 + 4096;
    // Dropping a single byte leaves the last block one byte short of its full size.
    QTest::newRow("last block missing") << -3;
    QTest::newRow("empty file") << 0;
    QTest::newRow("not a table") << -1;
    QTest::newRow("missing file") << -2;
}

QByteArray TstParadox::tamTablo() const {
    const QString tam = yol(QStringLiteral("tam.DB"));
    // The table is written only if it does not already exist, so every caller in a run gets the
    // same bytes.
    if (!QFile::exists(tam)) {
        ParadoxWriter w(tam, kAlanlar);
        for (int i = 0; i < 400; ++i)
            w.ekle({QStringLiteral("Kayıt %1").arg(i), i * 1.5});
        w.kapat();
    }
    QFile f(tam);
    // An unreadable file gives an empty array, which callers reject with QVERIFY.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void TstParadox::bozukDosyalar() {
    QFETCH(int, kes);
    QByteArray b = tamTablo();
    QVERIFY(!b.isEmpty());
    const QString dosya = yol(QStringLiteral("bozuk.DB"));
    // A file left by the previous row is removed, so the "missing file" row really finds none.
    QFile::remove(dosya);
    if (kes != -2) {
        if (kes == -1)
            b = QByteArray("Bu bir Paradox tablosu değil, yalnızca metin.").repeated(80);
        else if (kes == -3)
            b.chop(1);
        else
            b.truncate(kes);
        QFile o(dosya);
        QVERIFY(o.open(QIODevice::WriteOnly));
        o.write(b);
    }
    // The whole table or nothing: a reader that opens must then read every record.
    try {
        ParadoxReader r(dosya);
        while (r.sonraki()) {
        }
        QFAIL("a damaged table was read");
    } catch (const ParadoxHatasi &e) {
        QVERIFY2(e.mesaj().contains(QDir::toNativeSeparators(dosya)), qPrintable(e.mesaj()));
    }
}

void TstParadox::bozukBaslik_data() {
    // A little-endian 16-bit value written over the file at an offset; a negative offset counts
    // from the start of the first block (after the header).
    QTest::addColumn<int>("konum");
    QTest::addColumn<int>("deger");
    QTest::newRow("record size smaller than its fields") << 0x00 << 4;
    QTest::newRow("header size beyond the file") << 0x02 << 0xF000;
    QTest::newRow("more fields than the header holds") << 0x21 << 200;
    QTest::newRow("first block beyond the file") << 0x0E << 0x7FFF;
    QTest::newRow("a block pointing to itself") << -1 << 1;
    QTest::newRow("a block claiming more records than it holds") << -5 << 0x7FF0;
    QTest::newRow("a block with a negative record count") << -5 << 0x8000;
}

// A file of the right size whose header or block chain is damaged: refused, or read whole and
// right; never a crash or a part of the rows.
void TstParadox::bozukBaslik() {
    QFETCH(int, konum);
    QFETCH(int, deger);
    QByteArray b = tamTablo();
    QVERIFY(!b.isEmpty());
    const auto *u = reinterpret_cast<const uchar *>(b.constData());
    // The header size is read little-endian from bytes 2 and 3. Offset −1 then maps to the first
    // byte of the first block, and −5 to its fifth byte.
    const int baslik = u[2] | (u[3] << 8);
    const int k = konum >= 0 ? konum : baslik + (-konum - 1);
    // Both bytes of the 16-bit value must fall inside the file.
    QVERIFY(k + 1 < b.size());
    b[k] = static_cast<char>(deger & 0xFF);
    b[k + 1] = static_cast<char>((deger >> 8) & 0xFF);
    const QString dosya = yol(QStringLiteral("bozukbaslik.DB"));
    {
        QFile o(dosya);
        QVERIFY(o.open(QIODevice::WriteOnly | QIODevice::Truncate));
        o.write(b);
    }
    try {
        ParadoxReader r(dosya);
        const int ad = r.gerekliAlan(u"Adi"), tutar = r.gerekliAlan(u"Tutar");
        int n = 0;
        // Every row read must match the rows written. Stopping before 400 rows, or running past
        // them, fails the test.
        while (r.sonraki()) {
            QCOMPARE(r.metin(ad), QStringLiteral("Kayıt %1").arg(n));
            QCOMPARE(r.sayi(tutar), n * 1.5);
            ++n;
        }
        QCOMPARE(n, 400);
    } catch (const ParadoxHatasi &e) {
        QVERIFY2(e.mesaj().contains(QDir::toNativeSeparators(dosya)), qPrintable(e.mesaj()));
    }
}

void TstParadox::bilinmeyenKodSayfasi() {
    const QString dosya = yol(QStringLiteral("kiril.DB"));
    {
        // The writer accepts code page 1251, but the reader must refuse it in its constructor.
        ParadoxWriter w(dosya, kAlanlar, 1251);
        w.ekle({QStringLiteral("Бухгалтерия")});
        w.kapat();
    }
    try {
        ParadoxReader r(dosya);
        QFAIL("a table in code page 1251 was opened");
    } catch (const ParadoxHatasi &e) {
        QVERIFY2(e.mesaj().contains(QStringLiteral("kod sayfası (1251)")), qPrintable(e.mesaj()));
    }
}

void TstParadox::tabloDosyasiBuyukKucukHarf() {
    QDir(dir_.path()).mkpath(QStringLiteral("kucuk"));
    const QString klasor = yol(QStringLiteral("kucuk"));
    {
        // The file name is uppercase with a lowercase extension. The lookup ignores case and adds
        // .DB when no extension is given, so "hesap" finds HESAP.db. A missing table or folder
        // gives an empty string.
        ParadoxWriter w(QDir(klasor).filePath(QStringLiteral("HESAP.db")), kAlanlar);
        w.kapat();
    }
    QCOMPARE(QFileInfo(ParadoxReader::tabloDosyasi(klasor, QStringLiteral("Hesap.DB"))).fileName(),
             QStringLiteral("HESAP.db"));
    QCOMPARE(QFileInfo(ParadoxReader::tabloDosyasi(klasor, QStringLiteral("hesap"))).fileName(),
             QStringLiteral("HESAP.db"));
    QVERIFY(ParadoxReader::tabloDosyasi(klasor, QStringLiteral("Kart.DB")).isEmpty());
    QVERIFY(ParadoxReader::tabloDosyasi(yol(QStringLiteral("yok")), QStringLiteral("Hesap.DB"))
                .isEmpty());
}

void TstParadox::hesapTablosu() {
    // Written out of order, with a repeated number: read back in number order, the first of a
    // repeated number found by the index, and a change on disk noticed.
    QVector<Hesap> v(3);
    v[0].no = QStringLiteral("600");
    v[0].ad = QStringLiteral("YURT İÇİ SATIŞLAR");
    v[0].duzey = 1;
    v[0].alacak[3] = 100;
    v[1].no = QStringLiteral("100");
    v[1].ad = QStringLiteral("KASA");
    v[1].borc[0] = 5;
    // Index 13 is the last month slot, and its value survives the round trip.
    v[1].borc[13] = 6;
    v[2] = v[0];
    v[2].ad = QStringLiteral("İKİNCİ");
    const QString dosya = yol(QStringLiteral("Hesap.DB"));
    muhasebetablolari::hesapYaz(dosya, v);
    const auto t = HesapTablosu::oku(dosya);
    QCOMPARE(t->sayi(), 3);
    QCOMPARE(t->hesaplar().first().no, QStringLiteral("100"));
    QCOMPARE(t->bul(QStringLiteral("100"))->borc[13], 6.0);
    QCOMPARE(t->bul(QStringLiteral("600"))->ad, QStringLiteral("YURT İÇİ SATIŞLAR"));
    QCOMPARE(t->bul(QStringLiteral("600"))->alacak[3], 100.0);
    QVERIFY(!t->bul(QStringLiteral("60")));
    QVERIFY(t->guncelMi());
    // Rewriting with two accounts changes the file. Its modification time is moved 10 seconds
    // ahead so the change cannot fall within the same second as the first write.
    muhasebetablolari::hesapYaz(dosya, v.mid(0, 2));
    QFile f(dosya);
    QVERIFY(f.open(QIODevice::ReadWrite));  // file times may be kept in whole seconds
    QVERIFY(
        f.setFileTime(QDateTime::currentDateTime().addSecs(10), QFileDevice::FileModificationTime));
    f.close();
    QVERIFY(!t->guncelMi());
}

QTEST_GUILESS_MAIN(TstParadox)
#include "tst_paradox.moc"
