#pragma once

// The frame that every e-declaration XML file shares: the seven kinds and their fixed texts, the
// rows read from the database, the value rules, the line list with its post-processing and
// encoding, the <genel> block, the period token, the file name, and the writer that runs a
// kind's body and saves the file in single-file or package mode.

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace codelists {
class CodeList;
}
namespace store {
class Database;
class Transaction;
}  // namespace store

namespace efile {

// A write that cannot be done; the message is the Turkish text shown to the user.
class XmlHatasi : public std::runtime_error {
public:
    explicit XmlHatasi(const QString &mesaj);
    const QString &mesaj() const { return mesaj_; }

private:
    QString mesaj_;
};

// The declaration asked for is not in the database (or belongs to another taxpayer).
class BeyannameYok : public XmlHatasi {
public:
    BeyannameYok(const QString &mesaj, int id) : XmlHatasi(mesaj), id_(id) {}
    int id() const { return id_; }

private:
    int id_;
};

enum class BeyannameTuru { KDV1, KDV2, FormBa, FormBs, Muhtasar, Gecici, KGecici };

// The fixed texts and rules of one kind.
struct TurTanimi {
    BeyannameTuru tur;
    QString kod;           // BEYANNAMETURU: "KDV1", "KDV2", "FORMBA", "FORMBS", "MUH", …
    QString baslik;        // writer caption
    QString kodVer;        // root attribute kodVer
    QString sema;          // schema file
    QString prolog;        // first line, exactly
    QString altKlasor;     // sub-folder of the taxpayer's XML folder
    QString dosyaEtiketi;  // kind tag of the file name
    QString baslikTablosu;
    // Which party elements are written even when empty ("A") rather than only when filled.
    bool mukellefAdiHep, mukellefTicSicilHep, hsvAdiHep, hsvTicSicilHep, duzenleyenAdiHep,
        duzenleyenTicSicilHep;
    bool gonderenVeYmm;  // <gonderen> and <ymm> blocks
    bool geciciDonem;    // provisional period (DONEM) rather than month
    bool beyanimYok;     // BILGI = 1 replaces the body with <beyanimYok />
    // <hsv> opening: the capacity that means the taxpayer himself, the second capacity and its
    // attribute value; KDV2 writes the "kendisi" tag without blanks around "=".
    QString kendisiSifati, ikinciSifat, ikinciSifatDegeri;
    bool kendisiBosluksuz;
};

const TurTanimi &tanim(BeyannameTuru tur);
// The kind of a kind code ("KDV1", …); none for anything else.
std::optional<BeyannameTuru> turBul(const QString &kod);
QStringList turKodlari();

// One row read from the database, by upper-case column name. Rows of one result share their
// column index.
class Kayit {
public:
    using Sutunlar = QSharedPointer<const QHash<QString, int>>;
    Kayit() = default;
    Kayit(Sutunlar sutunlar, QVector<QVariant> degerler)
        : sutunlar_(std::move(sutunlar)), degerler_(std::move(degerler)) {}

    // Sets a column's value, adding the column when the row lacks it.
    void ekle(const QString &sutun, const QVariant &deger);
    QVariant deger(const QString &sutun) const {
        const int i = sira(sutun);
        return i < 0 ? QVariant() : degerler_[i];
    }
    bool var(const QString &sutun) const { return sira(sutun) >= 0; }
    // Text as stored (null: empty).
    QString metin(const QString &sutun) const { return deger(sutun).toString(); }
    // Number as stored (null: 0).
    double sayi(const QString &sutun) const { return deger(sutun).toDouble(); }
    qint64 tamsayi(const QString &sutun) const { return deger(sutun).toLongLong(); }
    bool bos(const QString &sutun) const { return metin(sutun).isEmpty(); }

private:
    int sira(const QString &sutun) const { return sutunlar_ ? sutunlar_->value(sutun, -1) : -1; }

    Sutunlar sutunlar_;
    QVector<QVariant> degerler_;
};

// The value rules every body refers to by name. Each returns the element content; amounts come
// out with "." (the post-processing would make it so anyway).
namespace kural {
QString metin(const QString &deger);               // text: &, <, > as entity references
QString tutar(double deger);                       // amount: zero is a single blank
QString tutarSifirli(double deger);                // amount, zero shown as "0.00"
QString korumali(double deger);                    // guarded: not above 0 gives "0.00"
std::optional<QString> istegeBagli(double deger);  // optional: written only above 0
QString tamsayi(const QVariant &deger);            // integer: digits; null is 0
QString tarih(const QVariant &deger);              // date: ddmmyyyy; null is empty
// The kuruş count of an amount rounded half away from zero at two decimals, on the amount's
// 15-digit decimal text (so 2.675 is 2.68 as the user sees it).
qint64 kurus(double deger);
}  // namespace kural

// The document as a list of lines, one element or one bare tag per line, no indentation.
class XmlMetni {
public:
    void satir(const QString &satir) { satirlar_.append(satir); }
    // <tag>content</tag>; the content is already shaped by a rule.
    void eleman(const QString &etiket, const QString &icerik);
    void elemanVarsa(const QString &etiket, const std::optional<QString> &icerik) {
        if (icerik) eleman(etiket, *icerik);
    }
    const QStringList &satirlar() const { return satirlar_; }
    // The saved bytes: the lines joined, every "," turned into ".", split into lines again, each
    // ending in CR LF, in ISO-8859-9 (characters beyond it as character references).
    QByteArray kodla() const;

private:
    QStringList satirlar_;
};

// Element writers over one row for a kind's body, each named after the value rule it applies.
struct Yaz {
    XmlMetni &xml;

    static QString s(const char *metin) { return QString::fromLatin1(metin); }
    void ac(const char *etiket) const { xml.satir(u'<' + s(etiket) + u'>'); }
    void kapa(const char *etiket) const { xml.satir(QStringLiteral("</") + s(etiket) + u'>'); }
    void metin(const char *etiket, const Kayit &k, const char *sutun) const {
        xml.eleman(s(etiket), kural::metin(k.metin(s(sutun))));
    }
    void doluysaMetin(const char *etiket, const Kayit &k, const char *sutun) const {
        if (!k.bos(s(sutun))) metin(etiket, k, sutun);
    }
    void tutar(const char *etiket, double deger) const {
        xml.eleman(s(etiket), kural::tutar(deger));
    }
    void tutar(const char *etiket, const Kayit &k, const char *sutun) const {
        tutar(etiket, k.sayi(s(sutun)));
    }
    void korumali(const char *etiket, double deger) const {
        xml.eleman(s(etiket), kural::korumali(deger));
    }
    void korumali(const char *etiket, const Kayit &k, const char *sutun) const {
        korumali(etiket, k.sayi(s(sutun)));
    }
    void istegeBagli(const char *etiket, const Kayit &k, const char *sutun) const {
        xml.elemanVarsa(s(etiket), kural::istegeBagli(k.sayi(s(sutun))));
    }
    void tamsayi(const char *etiket, const Kayit &k, const char *sutun) const {
        xml.eleman(s(etiket), kural::tamsayi(k.deger(s(sutun))));
    }
    void tarih(const char *etiket, const Kayit &k, const char *sutun) const {
        xml.eleman(s(etiket), kural::tarih(k.deger(s(sutun))));
    }
};

// Text in ISO-8859-9 for XML content: a character the code page lacks becomes a character
// reference; control characters XML cannot hold become blanks.
QByteArray iso88599(const QString &metin);

// Month number 1–12 of a Turkish month name; 0 for anything else.
int ayNumarasi(const QString &ay);
// Quarter 1–4 of "1. Dönem" … "4. Dönem"; 0 for anything else.
int donemNumarasi(const QString &donem);
// The period part of the file name (for example "01032011-31032011"); empty when the period
// matches none of the known ones.
QString donemEtiketi(const TurTanimi &tur, const Kayit &baslik);
// vdkod + "_" + identity + kind tag + period token + ".xml".
QString dosyaAdi(const TurTanimi &tur, const Kayit &baslik, const QString &vdKodu);

// Prolog, root start tag and <genel> … </genel>.
void cerceveBasi(XmlMetni &xml, const TurTanimi &tur, const Kayit &baslik, const QString &vdKodu);

// Every row of a table whose column holds one of the IDs, grouped by that ID, each group in the
// order the database returns the rows: the order they were stored in, or the order of
// `siralama` (columns of an "order by", as the kind's lists show the rows).
QHash<int, QVector<Kayit>> satirlariOku(store::Database &db, store::Transaction &tr,
                                        const QString &tablo, const QString &sutun,
                                        const QVector<int> &idler, const QString &siralama = {});
// Sum of a column over rows as the database sums it (nulls skipped; none gives 0), in the
// order given.
double toplam(const QVector<Kayit> &satirlar, const QString &sutun);

// A kind's reader and body: loads a batch of declarations with their lists, and writes the body
// of one of them.
class GovdeYazici {
public:
    virtual ~GovdeYazici() = default;
    virtual void yukle(store::Database &db, store::Transaction &tr, const QVector<int> &idler) = 0;
    // The header of a loaded declaration; null when it does not exist.
    virtual const Kayit *baslik(int id) const = 0;
    // <ozel> … </ozel> (or the kind's replacement), for a loaded declaration.
    virtual void govde(XmlMetni &xml, const Kayit &baslik, int id) const = 0;
};

// The reader and body of a kind; null for a kind whose writer is not there yet.
std::unique_ptr<GovdeYazici> govdeYazicisi(BeyannameTuru tur);

// One written declaration.
struct XmlDosyasi {
    int id = 0;
    QString dosyaAdi;
    QByteArray icerik;
};

// A declaration to write: its kind and header ID; with mukellefId set, the header must belong
// to that taxpayer (a package row's declaration).
struct BeyannameAnahtari {
    BeyannameAnahtari(BeyannameTuru t, int i, std::optional<int> m = std::nullopt)
        : tur(t), id(i), mukellefId(m) {}
    BeyannameTuru tur;
    int id;
    std::optional<int> mukellefId;
};

// The writer of every kind (TFrmXMLOlustur): reads declarations from the database (read only)
// and writes their files. Nothing is written when a declaration cannot be.
class XmlYazici {
public:
    XmlYazici(store::Database &db, const codelists::CodeList &vergiDaireleri);

    // Builds the files of several declarations in their order, loading each kind's rows in
    // batches; cagri receives every file as soon as it is built. Throws XmlHatasi naming the
    // first declaration that is missing or cannot be written.
    void olustur(const QVector<BeyannameAnahtari> &beyannameler,
                 const std::function<void(const XmlDosyasi &)> &cagri);
    // One declaration in memory. gosterilenBaslik: the header as a window holds it (unsaved
    // changes included), used instead of the stored one.
    XmlDosyasi olustur(const BeyannameAnahtari &beyanname, const Kayit *gosterilenBaslik = nullptr);

    // Single-file mode: writes into xmlKlasoru/mukellefKodu/<kind sub-folder>, replacing a file
    // of the same name; returns the file's path.
    QString tekDosyaYaz(const BeyannameAnahtari &beyanname, const QString &xmlKlasoru,
                        const QString &mukellefKodu, const Kayit *gosterilenBaslik = nullptr);
    // Package mode: writes into the given folder; returns the file's path.
    QString paketeYaz(const BeyannameAnahtari &beyanname, const QString &hedefKlasor);

    // Writes bytes to a file as a whole or not at all.
    static void dosyaYaz(const QString &yol, const QByteArray &icerik);

    static QString basariMesaji() { return QStringLiteral("XML dosyası Başarıyla Oluşturuldu..!"); }

private:
    XmlDosyasi belge(const TurTanimi &tur, const GovdeYazici &govde, const Kayit &baslik, int id);
    QString vdKodu(const Kayit &baslik) const;

    store::Database &db_;
    const codelists::CodeList &vergiDaireleri_;
    mutable QHash<QString, QString> vdKodlari_;  // vdad → vdkod
};

}  // namespace efile
