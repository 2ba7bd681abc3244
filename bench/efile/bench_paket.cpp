// One upload package of 1,000 KDV1 returns of about 25 rows each, database reads included,
// beside "zip -q -r" of the same XML files in the same run.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "data/ParameterDatabase.h"
#include "efile/PaketOlusturucu.h"
#include "efile/VergiDaireleri.h"
#include "store/Database.h"
#include "store/Statement.h"

namespace {

// Number of returns written and packed; each return's ID, taxpayer ID and package row all take the
// same value from 1 to this count.
constexpr int kBeyanname = 1000;
// Each side is timed this many times, and only its fastest run is reported.
constexpr int kTekrar = 3;

// One list table of a return: every row written to it holds ID, BEY_ID and MUKELLEF_ID first, then
// the columns named here.
struct Tablo {
    const char *ad;
    QStringList sutunlar;
    int satir;  // rows per return
};

// Rows of every list of a return (26 in all), with plausible values.
const QVector<Tablo> &tablolar() {
    // Built once on first use, because doldur asks for it again for every return and every table.
    // The 14 tables give 3+2+2+3+3+2+2+2+2+1+1+1+1+1 = 26 rows per return.
    static const QVector<Tablo> t = {
        {"KDV1_TEVKIFAT", {"MATRAH", "KDVORAN", "VERGI"}, 3},
        {"KDV1_KISMITEVKIFAT", {"MATRAH", "KDVORAN", "TEVKIFATORAN", "VERGI"}, 2},
        {"KDV1_DIGERISLEMLER", {"ISLEMKODU", "ISLEMTURU", "MATRAH", "VERGI"}, 2},
        {"KDV1_INDIRIMLER", {"INDIRIMKODU", "INDIRIMTURU", "VERGI"}, 3},
        {"KDV1_INDIRILECEKKDV", {"KDVORAN", "BEDEL", "KDVTUTARI"}, 3},
        {"KDV1_IHRAC", {"TESLIMBEDEL", "ORAN", "HESAPLANANKDV", "YUKLENENKDV"}, 2},
        {"KDV1_KISMIISTISNA", {"KODU", "TURU", "HIZMETTUTARI", "YUKLENENKDV"}, 2},
        {"KDV1_TAMISTISNA", {"KODU", "TURU", "HIZMETTUTARI", "YUKLENENKDV"}, 2},
        {"KDV1_DIGERISTISNA", {"KODU", "TURU", "HIZMETTUTAR", "IADEKDV"}, 2},
        {"KDV1_EKSATIS",
         {"TESCILNO", "TARIH", "FATURANO", "ALICI", "ULKE", "CINSI", "MIKTAR", "DOVIZTUTAR"},
         1},
        {"KDV1_EKIADE",
         {"ISTISNAKODU", "TARIH", "FATURANO", "SOYADI", "ADI", "TCKIMLIK", "CINSI", "MIKTAR",
          "TUTAR", "KDV"},
         1},
        {"KDV1_EKINDIRILECEK",
         {"TARIH", "FATURANO", "SOYADI", "ADI", "VERGINO", "CINSI", "MIKTAR", "TUTAR", "KDV"},
         1},
        {"KDV1_EKKANUN",
         {"GUVENLIKKODU", "BELGETARIH", "BELGESAYI", "UNVAN", "VERGINO", "SIRANO", "CINSI",
          "BIRIMIKODU", "MIKTARI", "FATTARIH", "FATNO", "FATBEDEL"},
         1},
        {"KDV1_EK_HAVA", {"ADET", "PAY", "TOPLAM"}, 1},
    };
    return t;
}

// The first test that matches the column name decides the value, so order matters. FATTARIH gets a
// date before the NO rule is reached, and VERGINO gets its fixed number before the NO rule.
QVariant deger(const QString &sutun, int i) {
    // i % 28 keeps the day between 1 and 28, which is valid in March.
    if (sutun.contains(QStringLiteral("TARIH"))) return QDate(2011, 3, 1 + i % 28);
    // Cycles through the rates 1, 8 and 18.
    if (sutun == u"KDVORAN" || sutun == u"ORAN") return QVector<int>{1, 8, 18}[i % 3];
    // Covers ISLEMKODU, INDIRIMKODU, ISTISNAKODU, GUVENLIKKODU, BIRIMIKODU and KODU, giving 100 to
    // 499.
    if (sutun.endsWith(QStringLiteral("KODU")) || sutun == u"ADET") return 100 + i % 400;
    if (sutun == u"TEVKIFATORAN") return QStringLiteral("1/3");
    // The text carries Turkish letters and punctuation, so the XML side has to encode and escape
    // it.
    if (sutun.endsWith(QStringLiteral("TURU")) || sutun == u"CINSI" || sutun == u"UNVAN" ||
        sutun == u"ALICI" || sutun == u"SOYADI" || sutun == u"ADI")
        return QStringLiteral("ÇAĞDAŞ, GIDA & İNŞAAT %1").arg(i);
    if (sutun == u"ULKE") return QStringLiteral("249");
    if (sutun == u"TCKIMLIK" || sutun == u"VERGINO") return QStringLiteral("1234567890");
    // Catches TESCILNO, FATURANO, SIRANO, FATNO and BELGESAYI; for example i = 7 gives "A-7".
    if (sutun.endsWith(QStringLiteral("NO")) || sutun.endsWith(QStringLiteral("SAYI")))
        return QStringLiteral("A-%1").arg(i);
    // Amounts take the rest. For example, i = 5 gives 1000 + 185 / 100 = 1001.85, and i = 3000
    // gives 1000 + 11000 / 100 = 1110.
    return 1000.0 + (i * 37 % 100000) / 100.0;
}

// Writes one KDV1_GENEL header row per return, then that return's 26 list rows, all inside a
// single transaction committed at the end.
void doldur(store::Database &db) {
    store::Transaction tr(db);
    const QStringList baslikSutunlari = {"ID",
                                         "MUKELLEFID",
                                         "VERGIDAIRESI",
                                         "TIP",
                                         "AY",
                                         "YIL",
                                         "MUKELLEF_TCKIMLIK",
                                         "MUKELLEF_VERGINO",
                                         "MUKELLEF_UNVAN1",
                                         "MUKELLEF_UNVAN2",
                                         "BILGI",
                                         "DUZENLEME_TIP",
                                         "DUZENLEME_VERGINO",
                                         "DUZENLEME_UNVAN1",
                                         "BEYDUZ_VERGINO",
                                         "BEYDUZ_UNVAN1",
                                         "BEYANNAMETURU",
                                         "TOPLAMMATRAH",
                                         "HESAPLANANKDV",
                                         "TOPLAMKDV",
                                         "SONUC_ODENMESIGKDV"};
    // Prepares a parameterised insert with one "?" per column. Three columns A, B and C give
    // "insert into T (A,B,C) values (?,?,?)".
    auto ekle = [&](const QString &tablo, const QStringList &sutunlar) {
        QStringList isaret;
        for (qsizetype i = 0; i < sutunlar.size(); ++i)
            isaret << QStringLiteral("?");
        return std::make_unique<store::Statement>(
            db, tr,
            QStringLiteral("insert into %1 (%2) values (%3)")
                .arg(tablo, sutunlar.join(u','), isaret.join(u',')));
    };
    // Each statement is prepared once and reused for all returns. satirlar[t] belongs to
    // tablolar()[t], so both must keep the same order.
    auto baslik = ekle(QStringLiteral("KDV1_GENEL"), baslikSutunlari);
    std::vector<std::unique_ptr<store::Statement>> satirlar;
    for (const Tablo &t : tablolar())
        satirlar.push_back(ekle(QString::fromLatin1(t.ad),
                                QStringList{"ID", "BEY_ID", "MUKELLEF_ID"} + t.sutunlar));
    // UTF-8 month names, picked by b % 12: return 1 gets "Şubat" and return 12 gets "Ocak".
    const char *const aylar[] = {"Ocak",   "Şubat",   "Mart",  "Nisan", "Mayıs", "Haziran",
                                 "Temmuz", "Ağustos", "Eylül", "Ekim",  "Kasım", "Aralık"};
    // Shared by every list table, so row IDs never repeat across tables and run from 1 to 26,000.
    int satirId = 1;
    for (int b = 1; b <= kBeyanname; ++b) {
        // The values bind by position to baslikSutunlari, 21 against 21, so both lists must change
        // together. The year is 2000 + b / 12, so b = 11 gives 2000 and b = 12 gives 2001.
        const QVariantList d = {b,
                                b,
                                QStringLiteral("KADIKÖY VERGİ DAİRESİ"),
                                QStringLiteral("Aylık"),
                                QString::fromUtf8(aylar[b % 12]),
                                2000 + b / 12,
                                QStringLiteral("%1").arg(10000000000LL + b),
                                QStringLiteral("1234567890"),
                                QStringLiteral("MÜKELLEF %1").arg(b),
                                QStringLiteral("ŞİRKETİ"),
                                0,
                                QStringLiteral("Mükellef"),
                                QStringLiteral("1234567890"),
                                QStringLiteral("MÜKELLEF %1").arg(b),
                                QStringLiteral("9876543210"),
                                QStringLiteral("KAYA"),
                                QStringLiteral("KDV1"),
                                12345.67,
                                2222.22,
                                2222.22,
                                1111.11};
        for (int i = 0; i < d.size(); ++i)
            baslik->setParam(i, d[i]);
        baslik->execute();
        for (int t = 0; t < tablolar().size(); ++t) {
            const Tablo &tablo = tablolar()[t];
            for (int r = 0; r < tablo.satir; ++r) {
                // Parameters 0 to 2 are ID, BEY_ID and MUKELLEF_ID, so column c binds at c + 3.
                store::Statement &st = *satirlar[static_cast<size_t>(t)];
                st.setParam(0, satirId++);
                st.setParam(1, b);
                st.setParam(2, b);
                for (int c = 0; c < tablo.sutunlar.size(); ++c)
                    st.setParam(c + 3, deger(tablo.sutunlar[c], satirId + c));
                st.execute();
            }
        }
    }
    // The statements made on tr are destroyed before tr commits.
    satirlar.clear();
    baslik.reset();
    tr.commit();
}

}  // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    store::ConnectionParams p;
    p.user = QStringLiteral("SYSDBA");
    store::parametre::create(dir.path(), QStringLiteral("bench"), p);
    p.database = store::parametre::databasePath(dir.path());
    store::Database db;
    db.attach(p);
    doldur(db);
    // Reads the tax office list from the source tree's data/XML. It is dereferenced below, so this
    // read has to succeed.
    const auto vd = efile::vergiDaireleriniOku(QStringLiteral(DECLDESK_SOURCE_DIR "/data/XML"));

    QVector<efile::PaketSatiri> liste;
    // Each entry names a return already inserted, using the same beyId and mukellefId.
    for (int b = 1; b <= kBeyanname; ++b) {
        efile::PaketSatiri s;
        s.beyId = b;
        s.mukellefId = b;
        s.beyannameTuru = QStringLiteral("KDV1");
        liste.append(s);
    }

    efile::XmlYazici yazici(db, *vd);
    const QString paketler = dir.filePath(QStringLiteral("Paketler"));
    // Starts high so that the first run always replaces it; the minimum of the runs is kept.
    double paket = 1e9;
    for (int i = 0; i < kTekrar; ++i) {
        QElapsedTimer t;
        t.start();
        // A fresh packer each run, writing into the same Paketler folder.
        efile::PaketOlusturucu(yazici, paketler).olustur(QStringLiteral("Paket"), liste);
        paket = std::min(paket, t.nsecsElapsed() / 1e9);
    }

    // The same files on disk, then zip alone.
    const QString klasor = dir.filePath(QStringLiteral("dosyalar"));
    // The manifest goes under beyanname-inf just as in a package, so zip compresses the same set
    // of files.
    QDir().mkpath(klasor + QStringLiteral("/beyanname-inf"));
    efile::XmlYazici::dosyaYaz(klasor + QStringLiteral("/beyanname-inf/beyanname.mf"),
                               efile::PaketOlusturucu::manifest());
    qint64 bayt = 0;
    QVector<efile::BeyannameAnahtari> anahtarlar;
    for (const auto &s : liste)
        anahtarlar.append({efile::BeyannameTuru::KDV1, s.beyId});
    // Called once for each XML file: the file is written under klasor and its byte count is added
    // to bayt, which is printed in MB (÷ 1e6).
    yazici.olustur(anahtarlar, [&](const efile::XmlDosyasi &d) {
        efile::XmlYazici::dosyaYaz(QDir(klasor).filePath(d.dosyaAdi), d.icerik);
        bayt += d.icerik.size();
    });
    // Empty when zip is not on PATH; the loop then never runs and zip stays -1.
    const QString zipProgrami = QStandardPaths::findExecutable(QStringLiteral("zip"));
    double zip = -1;
    for (int i = 0; i < kTekrar && !zipProgrami.isEmpty(); ++i) {
        // Removed so that each run creates a new archive instead of updating the previous one.
        QFile::remove(dir.filePath(QStringLiteral("zip.zip")));
        QProcess z;
        z.setWorkingDirectory(klasor);
        QElapsedTimer t;
        t.start();
        z.start(zipProgrami, {QStringLiteral("-q"), QStringLiteral("-r"),
                              dir.filePath(QStringLiteral("zip.zip")), QStringLiteral(".")});
        // -1 waits with no timeout.
        z.waitForFinished(-1);
        const double s = t.nsecsElapsed() / 1e9;
        // Only runs that exit with 0 count. The timed span includes starting the zip process.
        if (z.exitCode() == 0) zip = zip < 0 ? s : std::min(zip, s);
    }

    std::printf(
        "package of %d KDV1 returns (26 rows each, %.1f MB of XML), database reads "
        "included: %.3f s\n",
        kBeyanname, bayt / 1e6, paket);
    // With no successful zip run there is no ratio, and the program exits with 1.
    if (zip < 0) {
        std::printf("zip -q -r of the same files: zip not found\n");
        return 1;
    }
    std::printf("zip -q -r of the same files: %.3f s\n", zip);
    // A ratio above 1 means building the package took longer than zipping the same files.
    std::printf("ratio: %.2fx (goal: 3x or less)\n", paket / zip);
    return 0;
}
