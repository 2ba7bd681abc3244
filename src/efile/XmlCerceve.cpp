/*
 * Turns declaration rows from the database into e-declaration XML encoded as ISO-8859-9. A fixed
 * table describes each declaration kind. From it, cerceveBasi writes the common head (prolog, root
 * element, administrative block, period and party blocks), and a kind-specific GovdeYazici writes
 * the body. XmlYazici loads rows through those body writers inside a snapshot transaction, then
 * looks up the tax-office code in a cached name-to-code map. belge assembles one file from these
 * parts, and the callers write it to a taxpayer folder or a package folder. The kural helpers
 * format values: escaped text, kuruş-exact amounts, integers and ddMMyyyy dates.
 */
#include "efile/XmlCerceve.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "codelists/CodeList.h"
#include "efile/Kdv1Xml.h"
#include "efile/Kdv2Xml.h"
#include "store/Database.h"
#include "store/Statement.h"

namespace efile {

XmlHatasi::XmlHatasi(const QString &mesaj)
    : std::runtime_error(mesaj.toStdString()), mesaj_(mesaj) {}

namespace {

// Three prologs that differ only in spacing around "?>". Each kind's row picks one, and those
// exact characters open its file.
const QString kProlog = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-9\" ?>");
const QString kPrologBitisik = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-9\"?> ");
const QString kPrologBoslukla = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-9\" ?> ");
const QString kMukellef = QStringLiteral("Mükellef");
const QString kVergiSorumlusu = QStringLiteral("Vergi Sorumlusu");
const QString kMirasci = QStringLiteral("Mirasçısı");
const QString kTemsilci = QStringLiteral("Kanuni Temsilcisi (Veli, Vasi, Kayyum)");

//                                 adı   ticSic  hsv adı ticSic  düz adı ticSic
const QVector<TurTanimi> &tanimlar() {
    // Rows must stay in the order of BeyannameTuru's values, because tanim() indexes this vector
    // by the enum's integer value.
    static const QVector<TurTanimi> hepsi = {
        {BeyannameTuru::KDV1,
         QStringLiteral("KDV1"),
         QStringLiteral("KDV 1 XML"),
         QStringLiteral("KDV1_10"),
         QStringLiteral("KDV1_10.xsd"),
         kProlog,
         QStringLiteral("KDV1"),
         QStringLiteral("_KDV1_10_"),
         QStringLiteral("KDV1_GENEL"),  //
         false,
         true,
         false,
         false,
         true,
         false,  //
         false,
         false,
         true,
         kMukellef,
         kMirasci,
         QStringLiteral("mirasci"),
         false},
        {BeyannameTuru::KDV2,
         QStringLiteral("KDV2"),
         QStringLiteral("KDV 2 XML"),
         QStringLiteral("KDV2_3"),
         QStringLiteral("KDV2_3.xsd"),
         kPrologBitisik,
         QStringLiteral("KDV2"),
         QStringLiteral("_KDV2_2_"),
         QStringLiteral("KDV2_GENEL"),  //
         false,
         true,
         false,
         false,
         true,
         true,  //
         false,
         false,
         true,
         kVergiSorumlusu,
         kMirasci,
         QStringLiteral("mirasci"),
         true},
        {BeyannameTuru::FormBa,
         QStringLiteral("FORMBA"),
         QStringLiteral("FORM BA XML"),
         QStringLiteral("FORMBA_4"),
         QStringLiteral("FORMBA_4.xsd"),
         kPrologBoslukla,
         QStringLiteral("FORMBA"),
         QStringLiteral("_FORMBA_4_"),
         QStringLiteral("BABS_GENEL"),  //
         false,
         true,
         true,
         true,
         false,
         false,  //
         true,
         false,
         true,
         kMukellef,
         kMirasci,
         QStringLiteral("mirasci"),
         false},
        {BeyannameTuru::FormBs,
         QStringLiteral("FORMBS"),
         QStringLiteral("FORM BS XML"),
         QStringLiteral("FORMBS_4"),
         QStringLiteral("FORMBS_4.xsd"),
         kPrologBoslukla,
         QStringLiteral("FORMBS"),
         QStringLiteral("_FORMBS_4_"),
         QStringLiteral("BABS_GENEL"),  //
         false,
         true,
         false,
         true,
         false,
         false,  //
         true,
         false,
         true,
         kMukellef,
         kMirasci,
         QStringLiteral("mirasci"),
         false},
        {BeyannameTuru::Muhtasar,
         QStringLiteral("MUH"),
         QStringLiteral("MUHTASAR XML"),
         QStringLiteral("MUH_15"),
         QStringLiteral("MUH_15.xsd"),
         kPrologBoslukla,
         QStringLiteral("MUHTASAR"),
         QStringLiteral("_MUH_15_"),
         QStringLiteral("MUHTASAR_GENEL"),  //
         false,
         false,
         false,
         false,
         true,
         false,  //
         false,
         false,
         false,
         kVergiSorumlusu,
         QStringLiteral("Diğer"),
         QStringLiteral("diger"),
         false},
        {BeyannameTuru::Gecici,
         QStringLiteral("GECICI"),
         QStringLiteral("GECICI XML"),
         QStringLiteral("GGECICI_7"),
         QStringLiteral("GGECICI_7.xsd"),
         kPrologBoslukla,
         QStringLiteral("GECICI"),
         QStringLiteral("_GGECICI_7_"),
         QStringLiteral("GECICI_GENEL"),  //
         false,
         true,
         false,
         true,
         true,
         false,  //
         true,
         true,
         false,
         kMukellef,
         kMirasci,
         QStringLiteral("mirasci"),
         false},
        {BeyannameTuru::KGecici,
         QStringLiteral("KGECICI"),
         QStringLiteral("KGECICI XML"),
         QStringLiteral("KGECICI_13"),
         QStringLiteral("KGECICI_13.xsd"),
         kPrologBitisik,
         QStringLiteral("KGECICI"),
         QStringLiteral("_KGECICI_13_"),
         QStringLiteral("KGECICI_GENEL"),  //
         false,
         true,
         false,
         true,
         true,
         false,  //
         true,
         true,
         false,
         kMukellef,
         kMirasci,
         QStringLiteral("mirasci"),
         false},
    };
    return hepsi;
}

// Month names as they are stored in the AY column. ayNumarasi returns the 1-based position of a
// name here.
const char *const kAylar[] = {"Ocak",   "Şubat",   "Mart",  "Nisan", "Mayıs", "Haziran",
                              "Temmuz", "Ağustos", "Eylül", "Ekim",  "Kasım", "Aralık"};
// Last day of each month in the period token; February always ends on the 28th.
const char *const kSonGun[] = {"31", "28", "31", "30", "31", "30",
                               "31", "31", "30", "31", "30", "31"};
// End of the quarters in the period token.
const char *const kCeyrekSonu[] = {"-3103", "-3006", "-3009", "-3112"};

// Pads to two digits, so 7 gives "07" and 12 stays "12".
QString ikiHane(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Characters outside ISO-8859-9's Latin-1 part and their bytes.
int turkceBayt(char32_t c) {
    switch (c) {
        case 0x011E:
            return 0xD0;  // Ğ
        case 0x0130:
            return 0xDD;  // İ
        case 0x015E:
            return 0xDE;  // Ş
        case 0x011F:
            return 0xF0;  // ğ
        case 0x0131:
            return 0xFD;  // ı
        case 0x015F:
            return 0xFE;  // ş
        default:
            return -1;
    }
}

// One party block: the element sequence of <mukellef>, <hsv>, <duzenleyen>, <gonderen>, <ymm>.
void tarafBlogu(XmlMetni &xml, const Kayit &b, const QString &onek, bool adiHep,
                const QString &ticSicilSutunu, bool ticSicilHep) {
    // Reads the column onek+sutun (e.g. "MUKELLEF" + "_VERGINO"). It writes the element when `hep`
    // is set or the value is non-empty, so optional parties leave out empty fields.
    auto yaz = [&](const char *etiket, const QString &sutun, bool hep) {
        const QString deger = b.metin(onek + sutun);
        if (hep || !deger.isEmpty()) xml.eleman(QString::fromLatin1(etiket), kural::metin(deger));
    };
    yaz("vergiNo", QStringLiteral("_VERGINO"), false);
    // soyadi, alanKodu and telNo are always written, even when empty, while adi and ticSicilNo
    // depend on the kind's flags.
    yaz("soyadi", QStringLiteral("_UNVAN1"), true);
    yaz("adi", QStringLiteral("_UNVAN2"), adiHep);
    yaz("tcKimlikNo", QStringLiteral("_TCKIMLIK"), false);
    yaz("ticSicilNo", ticSicilSutunu, ticSicilHep);
    yaz("eposta", QStringLiteral("_EPOSTA"), false);
    yaz("alanKodu", QStringLiteral("_TELKOD"), true);
    yaz("telNo", QStringLiteral("_TELEFON"), true);
}

QString hsvEtiketi(const TurTanimi &tur, const QString &sifat) {
    // The "kendisi" capacity's spacing inside the tag depends on the kind, as the table sets it.
    if (sifat == tur.kendisiSifati)
        return tur.kendisiBosluksuz ? QStringLiteral("<hsv sifat=\"kendisi\">")
                                    : QStringLiteral("<hsv sifat = \"kendisi\">");
    if (sifat == tur.ikinciSifat)
        return QStringLiteral("<hsv sifat = \"%1\">").arg(tur.ikinciSifatDegeri);
    if (sifat == kTemsilci) return QStringLiteral("<hsv sifat = \"temsilci\">");
    // A capacity the windows do not offer: the block stays well formed, without an attribute.
    return QStringLiteral("<hsv>");
}

void donemYaz(XmlMetni &xml, const TurTanimi &tur, const Kayit &b) {
    xml.satir(QStringLiteral("<donem>"));
    // An unknown month name gives 0, which becomes an empty <ay>.
    const int ay = ayNumarasi(b.metin(QStringLiteral("AY")));
    const QString ayMetni = ay ? QString::number(ay) : QString();
    const QString yil = kural::tamsayi(b.deger(QStringLiteral("YIL")));
    if (tur.geciciDonem) {
        const int donem = donemNumarasi(b.metin(QStringLiteral("DONEM")));
        // For a Normal temporary return, the quarter number is written as its last month. For
        // example, "2. Dönem" gives <ay>6</ay>. Any other type writes the month and the quarter as
        // <dilim>.
        if (b.metin(QStringLiteral("TIP")) == u"Normal") {
            xml.eleman(QStringLiteral("tip"), QStringLiteral("gecici"));
            xml.eleman(QStringLiteral("yil"), yil);
            xml.eleman(QStringLiteral("ay"), donem ? QString::number(donem * 3) : QString());
        } else {
            xml.eleman(QStringLiteral("tip"), QStringLiteral("geciciozel"));
            xml.eleman(QStringLiteral("yil"), yil);
            xml.eleman(QStringLiteral("ay"), ayMetni);
            xml.eleman(QStringLiteral("dilim"), donem ? QString::number(donem) : QString());
        }
    } else {
        // Any TIP other than "Aylık" is written as "3aylik".
        xml.eleman(QStringLiteral("tip"), b.metin(QStringLiteral("TIP")) == u"Aylık"
                                              ? QStringLiteral("aylik")
                                              : QStringLiteral("3aylik"));
        xml.eleman(QStringLiteral("yil"), yil);
        xml.eleman(QStringLiteral("ay"), ayMetni);
    }
    xml.satir(QStringLiteral("</donem>"));
}

// A file name part may not leave its folder nor hold what file systems refuse.
bool dosyaAdinaUygun(const QString &ad) {
    // Rejects control characters below 0x20 and the characters in the quoted set. Path separators
    // are among them, so the text cannot climb out of its folder.
    for (const QChar c : ad)
        if (c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c)) return false;
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

const TurTanimi &tanim(BeyannameTuru tur) {
    // Relies on the table rows standing in enum order; there is no lookup by kind field.
    return tanimlar()[static_cast<int>(tur)];
}

std::optional<BeyannameTuru> turBul(const QString &kod) {
    // Linear search over the seven rows, matching the short code such as "KDV1". An unknown code
    // gives nullopt.
    for (const TurTanimi &t : tanimlar())
        if (t.kod == kod) return t.tur;
    return std::nullopt;
}

QStringList turKodlari() {
    QStringList kodlar;
    for (const TurTanimi &t : tanimlar())
        kodlar << t.kod;
    return kodlar;
}

void Kayit::ekle(const QString &sutun, const QVariant &deger) {
    // An existing column is overwritten in place, so the row's column count stays the same.
    if (const int i = sira(sutun); i >= 0) {
        degerler_[i] = deger;
        return;
    }
    // The column index is shared between rows read in one query. Adding a column therefore clones
    // the index first, so other rows holding the old index keep their own column set.
    auto dizin = sutunlar_ ? QSharedPointer<QHash<QString, int>>::create(*sutunlar_)
                           : QSharedPointer<QHash<QString, int>>::create();
    dizin->insert(sutun, static_cast<int>(degerler_.size()));
    degerler_.append(deger);
    sutunlar_ = dizin;
}

namespace kural {

// Escapes only &, < and >, which is enough for element content. Quotes are left as they are.
QString metin(const QString &deger) {
    QString s;
    s.reserve(deger.size());
    for (const QChar c : deger) {
        if (c == u'&')
            s += QStringLiteral("&amp;");
        else if (c == u'<')
            s += QStringLiteral("&lt;");
        else if (c == u'>')
            s += QStringLiteral("&gt;");
        else
            s += c;
    }
    return s;
}

qint64 kurus(double deger) {
    // NaN, infinities and zero all give 0 kuruş.
    if (!std::isfinite(deger) || deger == 0) return 0;
    // Far from half a kuruş the binary value decides as its decimal text would.
    if (const double m = std::fabs(deger); m < 1e9) {
        const double x = m * 100;
        const double tam = std::floor(x);
        // Fast path, e.g. 2.5 gives x = 250 and tam = 250. The distance from the half is 0.5, so k
        // = 250. Values within 0.001 of a half kuruş fall through to the decimal route.
        if (std::fabs(x - tam - 0.5) > 1e-3) {
            const auto k = static_cast<qint64>(tam) + (x - tam > 0.5 ? 1 : 0);
            return deger < 0 ? -k : k;
        }
    }
    // 15 significant digits: d.dddddddddddddde±x
    char buf[48];
    // Decimal route. For 12.345 this prints "1.23450000000000e+01", so the digits are
    // "123450000000000" and us = 1. That gives tut = 4 and k = 1234, and because the fifth digit
    // is '5', the result rounds up to 1235.
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(deger));
    char rakam[15];
    rakam[0] = buf[0];
    std::memcpy(rakam + 1, buf + 2, 14);
    const int us = std::atoi(std::strchr(buf, 'e') + 1);
    const int tut = us + 3;  // digits up to the hundredths
    // Values below 0.001 have an exponent of -4 or less, so tut < 0 and the result is 0. At tut =
    // 0, as for 0.005, only the rounding digit counts, which gives 1 kuruş.
    if (tut < 0) return 0;
    qint64 k = 0;
    for (int i = 0; i < std::min(tut, 15); ++i)
        k = k * 10 + (rakam[i] - '0');
    // Exponents past the 15 printed digits pad with zeros, for example 1e15 gives tut = 18.
    for (int i = 15; i < tut; ++i)
        k *= 10;
    if (tut < 15 && rakam[tut] >= '5') ++k;
    return deger < 0 ? -k : k;
}

QString tutarSifirli(double deger) {
    // Magnitudes from 1e16 upward are printed by Qt directly and skip the kuruş count.
    if (std::isfinite(deger) && std::fabs(deger) >= 1e16)
        return QString::number(deger, 'f', 2);  // beyond a kuruş count; never a real amount
    const qint64 k = kurus(deger);
    const qint64 m = k < 0 ? -k : k;
    // Formats from the absolute kuruş count, then puts the sign in front. For example, -1.5 gives
    // k = -150, m = 150 and "-1.50".
    return (k < 0 ? QStringLiteral("-") : QString()) + QString::number(m / 100) + u'.' +
           ikiHane(static_cast<int>(m % 100));
}

QString tutar(double deger) {
    // A value that rounds to zero kuruş is written as a single space, not "0.00".
    if (kurus(deger) == 0 && !(std::isfinite(deger) && std::fabs(deger) >= 1e16))
        return QStringLiteral(" ");
    return tutarSifirli(deger);
}

QString korumali(double deger) {
    // Zero and negative values give "0.00" instead of the blank that tutar would give.
    return deger > 0 ? tutar(deger) : QStringLiteral("0.00");
}

std::optional<QString> istegeBagli(double deger) {
    // Non-positive values give no value at all, so the caller can leave the element out.
    if (deger > 0) return tutar(deger);
    return std::nullopt;
}

QString tamsayi(const QVariant &deger) {
    return QString::number(deger.toLongLong());  // an empty column counts as 0
}

QString tarih(const QVariant &deger) {
    // A null or invalid date gives an empty string. A valid one gives ddMMyyyy with the year
    // padded to four digits.
    if (deger.isNull()) return {};
    const QDate d = deger.toDate();
    if (!d.isValid()) return {};
    return ikiHane(d.day()) + ikiHane(d.month()) +
           QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
}

}  // namespace kural

// ---------------------------------------------------------------------------------------------

void XmlMetni::eleman(const QString &etiket, const QString &icerik) {
    // Content is inserted verbatim, so callers pass it through kural::metin first where escaping
    // is needed.
    satirlar_.append(u'<' + etiket + u'>' + icerik + QStringLiteral("</") + etiket + u'>');
}

namespace {

// Appends one character in ISO-8859-9 for XML content.
inline void isoEkle(QByteArray &out, char32_t c) {
    // Tab, CR and LF are kept. Every other control character becomes a space.
    if (c < 0x20 && c != u'\t' && c != u'\r' && c != u'\n') {
        out += ' ';  // XML cannot hold this control character
    } else if (c < 0x100 && c != 0xD0 && c != 0xDD && c != 0xDE && c != 0xF0 && c != 0xFD &&
               c != 0xFE) {
        out += static_cast<char>(c);
    } else if (const int b = turkceBayt(c); b >= 0) {
        out += static_cast<char>(b);
    } else {
        // A character with no byte becomes a decimal character reference, e.g. U+20AC becomes
        // "&#8364;".
        out += "&#" + QByteArray::number(static_cast<quint32>(c)) + ';';
    }
}

// Appends a text in ISO-8859-9; with satirlar, every "," becomes "." and every line break
// (CR, LF or CR LF) becomes CR LF.
void isoEkle(QByteArray &out, const QString &metin, bool satirlar) {
    const qsizetype n = metin.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = metin[i].unicode();
        // Printable ASCII other than ',' is copied byte for byte.
        if (c < 0x80 && c != u'\r' && c != u'\n' && c != u',' && c >= 0x20) {
            out += static_cast<char>(c);  // the common case
        } else if (satirlar && (c == u'\r' || c == u'\n')) {
            // CR LF counts as one break, so it is not doubled.
            if (c == u'\r' && i + 1 < n && metin[i + 1] == u'\n') ++i;
            out += "\r\n";
        } else if (satirlar && c == u',') {
            out += '.';
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && metin[i + 1].isLowSurrogate()) {
            isoEkle(out, QChar::surrogateToUcs4(c, metin[i + 1].unicode()));
            ++i;
        } else if (QChar::isSurrogate(c)) {
            // A lone surrogate is written as '?'.
            out += '?';  // half of a pair: no character at all
        } else {
            isoEkle(out, static_cast<char32_t>(c));
        }
    }
}

}  // namespace

// Plain conversion, without the comma and line-break rewriting of kodla.
QByteArray iso88599(const QString &metin) {
    QByteArray out;
    out.reserve(metin.size());
    isoEkle(out, metin, false);
    return out;
}

QByteArray XmlMetni::kodla() const {
    QByteArray out;
    qsizetype boyut = 0;
    for (const QString &s : satirlar_)
        boyut += s.size() + 2;
    // Sized for every line plus CR LF, with a sixteenth extra for characters that grow into
    // references.
    out.reserve(boyut + boyut / 16);
    // Joining the lines, turning every "," into "." and splitting the text again: a line break
    // inside a value becomes a line of its own.
    for (const QString &s : satirlar_) {
        // Every line ends in CR LF, including the last one.
        isoEkle(out, s, true);
        out += "\r\n";
    }
    return out;
}

int ayNumarasi(const QString &ay) {
    for (int i = 0; i < 12; ++i)
        if (ay == QString::fromUtf8(kAylar[i])) return i + 1;
    return 0;
}

int donemNumarasi(const QString &donem) {
    for (int i = 1; i <= 4; ++i)
        if (donem == QStringLiteral("%1. Dönem").arg(i)) return i;
    return 0;
}

QString donemEtiketi(const TurTanimi &tur, const Kayit &b) {
    const QVariant yilDegeri = b.deger(QStringLiteral("YIL"));
    // No year, an unknown month or quarter, or a quarterly month that does not start a quarter all
    // give an empty tag, so the file name simply has no period part.
    if (yilDegeri.isNull()) return {};
    const QString yil = QString::number(yilDegeri.toLongLong());
    QString bas, son;
    if (tur.geciciDonem) {
        const int donem = donemNumarasi(b.metin(QStringLiteral("DONEM")));
        if (!donem) return {};
        // For temporary returns, the period runs from the year's start to the quarter's end. With
        // year Y and quarter 2, the result is "0101" + Y + "-3006" + Y.
        bas = QStringLiteral("0101");
        son = QString::fromLatin1(kCeyrekSonu[donem - 1]);
    } else {
        const int ay = ayNumarasi(b.metin(QStringLiteral("AY")));
        const QString tip = b.metin(QStringLiteral("TIP"));
        if (!ay) return {};
        if (tip == u"Aylık") {
            // Monthly, e.g. Şubat with year Y gives "0102" + Y + "-2802" + Y.
            bas = QStringLiteral("01") + ikiHane(ay);
            son = u'-' + QString::fromLatin1(kSonGun[ay - 1]) + ikiHane(ay);
        } else if (tip == u"3 Aylık" && (ay - 1) % 3 == 0) {
            bas = QStringLiteral("01") + ikiHane(ay);
            son = QString::fromLatin1(kCeyrekSonu[(ay - 1) / 3]);
        } else {
            return {};
        }
    }
    return bas + yil + son + yil;
}

QString dosyaAdi(const TurTanimi &tur, const Kayit &b, const QString &vdKodu) {
    const QString tc = b.metin(QStringLiteral("MUKELLEF_TCKIMLIK"));
    // The personal ID number wins when present. Otherwise the tax number is used.
    const QString kimlik = tc.isEmpty() ? b.metin(QStringLiteral("MUKELLEF_VERGINO")) : tc;
    if (!dosyaAdinaUygun(kimlik) || !dosyaAdinaUygun(vdKodu))
        throw XmlHatasi(QStringLiteral(
            "Mükellefin Kimlik Numarasında Dosya Adında Kullanılamayacak Karakter Var..! "
            "Lütfen T.C. Kimlik / Vergi Kimlik Numarasını Kontrol Ediniz..!"));
    // The name is vdKodu_kimlik, then the kind's file tag, then the period tag (possibly empty),
    // then ".xml".
    return vdKodu + u'_' + kimlik + tur.dosyaEtiketi + donemEtiketi(tur, b) +
           QStringLiteral(".xml");
}

void cerceveBasi(XmlMetni &xml, const TurTanimi &tur, const Kayit &b, const QString &vdKodu) {
    // Element order follows the schema: prolog, root, <genel> holding <idari> (office code and
    // period), then the taxpayer, <hsv>, <duzenleyen>, and for some kinds <gonderen> and <ymm>.
    xml.satir(tur.prolog);
    xml.satir(QStringLiteral("<beyanname kodVer=\"%1\" "
                             "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                             "xsi:noNamespaceSchemaLocation=\"%2\">")
                  .arg(tur.kodVer, tur.sema));
    xml.satir(QStringLiteral("<genel>"));
    xml.satir(QStringLiteral("<idari>"));
    xml.eleman(QStringLiteral("vdKodu"), kural::metin(vdKodu));
    donemYaz(xml, tur, b);
    xml.satir(QStringLiteral("</idari>"));

    xml.satir(QStringLiteral("<mukellef>"));
    tarafBlogu(xml, b, QStringLiteral("MUKELLEF"), tur.mukellefAdiHep,
               QStringLiteral("_TICARETSIC"), tur.mukellefTicSicilHep);
    xml.satir(QStringLiteral("</mukellef>"));

    // DUZENLEME_TIP chooses the capacity attribute on the opening <hsv> tag.
    xml.satir(hsvEtiketi(tur, b.metin(QStringLiteral("DUZENLEME_TIP"))));
    tarafBlogu(xml, b, QStringLiteral("DUZENLEME"), tur.hsvAdiHep, QStringLiteral("_TICNO"),
               tur.hsvTicSicilHep);
    xml.satir(QStringLiteral("</hsv>"));

    xml.satir(QStringLiteral("<duzenleyen>"));
    tarafBlogu(xml, b, QStringLiteral("BEYDUZ"), tur.duzenleyenAdiHep, QStringLiteral("_TICNO"),
               tur.duzenleyenTicSicilHep);
    xml.satir(QStringLiteral("</duzenleyen>"));

    if (tur.gonderenVeYmm) {
        for (const auto &[onek, etiket] :
             {std::pair{QStringLiteral("BEYGON"), QStringLiteral("gonderen")},
              std::pair{QStringLiteral("YMMM"), QStringLiteral("ymm")}}) {
            // A party with neither a tax number nor an ID number is left out entirely.
            if (b.bos(onek + QStringLiteral("_VERGINO")) &&
                b.bos(onek + QStringLiteral("_TCKIMLIK")))
                continue;
            xml.satir(u'<' + etiket + u'>');
            // In these optional blocks, adi is always written and ticSicilNo only when present.
            tarafBlogu(xml, b, onek, true, QStringLiteral("_TICNO"), false);
            xml.satir(QStringLiteral("</") + etiket + u'>');
        }
    }
    xml.satir(QStringLiteral("</genel>"));
}

QHash<int, QVector<Kayit>> satirlariOku(store::Database &db, store::Transaction &tr,
                                        const QString &tablo, const QString &sutun,
                                        const QVector<int> &idler, const QString &siralama) {
    QHash<int, QVector<Kayit>> sonuc;
    // An empty ID list gives an empty map without touching the database.
    if (idler.isEmpty()) return sonuc;
    // One pass over the range of the IDs, keeping the rows of the IDs asked for: far cheaper
    // for the database than a long IN list, and the same order.
    const auto [enKucuk, enBuyuk] = std::minmax_element(idler.begin(), idler.end());
    const QSet<int> istenen(idler.begin(), idler.end());
    QString sql = QStringLiteral("select * from %1 where %2 between ? and ?").arg(tablo, sutun);
    if (!siralama.isEmpty()) sql += QStringLiteral(" order by ") + siralama;
    store::Statement st(db, tr, sql);
    st.setParam(0, *enKucuk);
    st.setParam(1, *enBuyuk);
    st.open();
    const auto &sutunlar = st.columns();
    const int n = static_cast<int>(sutunlar.size());
    auto dizin = QSharedPointer<QHash<QString, int>>::create();
    for (int i = 0; i < n; ++i)
        dizin->insert(sutunlar[i].name, i);
    // Every row of this query shares one column index, and Kayit::ekle clones it before changing
    // it.
    const Kayit::Sutunlar ortak = dizin;
    const int anahtar = st.columnIndex(sutun);
    while (st.next()) {
        const int id = st.value(anahtar).toInt();
        if (!istenen.contains(id)) continue;
        QVector<QVariant> degerler(n);
        for (int i = 0; i < n; ++i)
            degerler[i] = st.value(i);
        // The key column is read with toInt(). Duplicate IDs in the request do not duplicate rows,
        // since the set decides membership.
        sonuc[id].append(Kayit(ortak, std::move(degerler)));
    }
    st.close();
    return sonuc;
}

double toplam(const QVector<Kayit> &satirlar, const QString &sutun) {
    double t = 0;
    for (const Kayit &k : satirlar) {
        const QVariant v = k.deger(sutun);
        // Null cells are skipped, so an empty list or an all-null column sums to 0.
        if (!v.isNull()) t += v.toDouble();
    }
    return t;
}

std::unique_ptr<GovdeYazici> govdeYazicisi(BeyannameTuru tur) {
    // Only KDV1 and KDV2 have body writers. Every other kind gives nullptr, which yaziciGerekli
    // turns into an error.
    switch (tur) {
        case BeyannameTuru::KDV1:
            return std::make_unique<Kdv1Xml>();
        case BeyannameTuru::KDV2:
            return std::make_unique<Kdv2Xml>();
        default:
            return nullptr;
    }
}

// ---------------------------------------------------------------------------------------------

XmlYazici::XmlYazici(store::Database &db, const codelists::CodeList &vergiDaireleri)
    : db_(db), vergiDaireleri_(vergiDaireleri) {}

// Maps the header's VERGIDAIRESI name to its code. It throws when the name is empty, the list is
// not open, or the name is unknown.
QString XmlYazici::vdKodu(const Kayit &b) const {
    const QString ad = b.metin(QStringLiteral("VERGIDAIRESI"));
    if (ad.isEmpty())
        throw XmlHatasi(
            QStringLiteral("Beyannamenin Vergi Dairesi Boş..! Lütfen Vergi Dairesini Seçiniz..!"));
    if (!vergiDaireleri_.isActive())
        throw XmlHatasi(QStringLiteral(
            "Vergi Daireleri Listesi Yüklenemedi..! Vergi Dairesi Kodu Bulunamadığı İçin XML "
            "Dosyası Oluşturulmadı..!"));
    // Filled once from the bottom row up, so for a repeated name the top-most row's code is kept.
    // The cache is not refreshed later.
    if (vdKodlari_.isEmpty())  // the first row of each name, as a search from the top finds it
        for (int i = vergiDaireleri_.recordCount() - 1; i >= 0; --i)
            vdKodlari_.insert(vergiDaireleri_.valueAt(i, QStringLiteral("vdad")),
                              vergiDaireleri_.valueAt(i, QStringLiteral("vdkod")));
    const auto satir = vdKodlari_.constFind(ad);
    if (satir == vdKodlari_.constEnd())
        throw XmlHatasi(QStringLiteral("\"%1\" Vergi Dairesi, Vergi Daireleri Listesinde "
                                       "Bulunamadı..! Lütfen Beyannamenin Vergi Dairesini "
                                       "Kontrol Ediniz..!")
                            .arg(ad));
    return satir.value();
}

XmlDosyasi XmlYazici::belge(const TurTanimi &tur, const GovdeYazici &govde, const Kayit &b,
                            int id) {
    // The office code and the file name are computed first, so their errors arrive before any XML
    // is built.
    const QString vd = vdKodu(b);
    const QString ad = dosyaAdi(tur, b, vd);
    XmlMetni xml;
    cerceveBasi(xml, tur, b, vd);
    // For kinds that allow it, BILGI = 1 replaces the whole body with <beyanimYok />.
    if (tur.beyanimYok && b.tamsayi(QStringLiteral("BILGI")) == 1)
        xml.satir(QStringLiteral("<beyanimYok />"));
    else
        govde.govde(xml, b, id);
    xml.satir(QStringLiteral("</beyanname>"));
    return {id, ad, xml.kodla()};
}

namespace {

std::unique_ptr<GovdeYazici> yaziciGerekli(BeyannameTuru tur) {
    auto y = govdeYazicisi(tur);
    if (!y)
        throw XmlHatasi(QStringLiteral("%1 Beyannamesinin XML Dosyası Bu Sürümde "
                                       "Oluşturulamıyor..!")
                            .arg(tanim(tur).kod));
    return y;
}

[[noreturn]] void yok(const BeyannameAnahtari &a) {
    throw BeyannameYok(QStringLiteral("%1 Beyannamesi Bulunamadı (No: %2)..! Beyanname "
                                      "Silinmiş Olabilir..!")
                           .arg(tanim(a.tur).kod)
                           .arg(a.id),
                       a.id);
}

}  // namespace

void XmlYazici::olustur(const QVector<BeyannameAnahtari> &beyannameler,
                        const std::function<void(const XmlDosyasi &)> &cagri) {
    // Batches keep memory bounded and the number of statements small.
    constexpr int kParti = 500;
    // One snapshot transaction covers every batch, so all files see the same data.
    store::Transaction tr(db_, store::Transaction::Mode::Snapshot);
    std::map<BeyannameTuru, std::unique_ptr<GovdeYazici>> yazicilar;
    for (qsizetype bas = 0; bas < beyannameler.size(); bas += kParti) {
        const auto parti = beyannameler.mid(bas, kParti);
        std::map<BeyannameTuru, QVector<int>> idler;
        for (const BeyannameAnahtari &a : parti) {
            // One body writer per kind is created on first need and reused across batches.
            if (!yazicilar.count(a.tur)) yazicilar[a.tur] = yaziciGerekli(a.tur);
            idler[a.tur].append(a.id);
        }
        for (auto &[tur, liste] : idler)
            yazicilar[tur]->yukle(db_, tr, liste);
        for (const BeyannameAnahtari &a : parti) {
            const GovdeYazici &y = *yazicilar[a.tur];
            const Kayit *b = y.baslik(a.id);
            // A missing header, or one whose MUKELLEFID differs from the requested taxpayer,
            // throws BeyannameYok. This stops the remaining declarations.
            if (!b || (a.mukellefId && b->tamsayi(QStringLiteral("MUKELLEFID")) != *a.mukellefId))
                yok(a);
            // Files are handed to the callback one by one, in the order of the input list.
            cagri(belge(tanim(a.tur), y, *b, a.id));
        }
    }
    tr.commit();
}

XmlDosyasi XmlYazici::olustur(const BeyannameAnahtari &a, const Kayit *gosterilenBaslik) {
    auto y = yaziciGerekli(a.tur);
    store::Transaction tr(db_, store::Transaction::Mode::Snapshot);
    // The transaction is committed right after loading. The file is built afterwards from the
    // writer's loaded data.
    y->yukle(db_, tr, {a.id});
    tr.commit();
    // A header passed in by the caller replaces the loaded one for the head part and the file
    // name. The body still comes from the loaded data.
    const Kayit *b = gosterilenBaslik ? gosterilenBaslik : y->baslik(a.id);
    if (!b || (a.mukellefId && b->tamsayi(QStringLiteral("MUKELLEFID")) != *a.mukellefId)) yok(a);
    return belge(tanim(a.tur), *y, *b, a.id);
}

void XmlYazici::dosyaYaz(const QString &yol, const QByteArray &icerik) {
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any earlier file untouched.
    QSaveFile f(yol);
    if (!f.open(QIODevice::WriteOnly) || f.write(icerik) != icerik.size() || !f.commit())
        throw XmlHatasi(QStringLiteral("Dosya Yazılamadı..! %1\n%2")
                            .arg(QDir::toNativeSeparators(yol), f.errorString()));
}

QString XmlYazici::tekDosyaYaz(const BeyannameAnahtari &a, const QString &xmlKlasoru,
                               const QString &mukellefKodu, const Kayit *gosterilenBaslik) {
    // Without a taxpayer's code the file would land in the XML folder itself.
    if (mukellefKodu.trimmed().isEmpty())
        throw XmlHatasi(QStringLiteral("Lütfen Önce Aktif Mükellefi Seçiniz..!"));
    // Rejects separators, "." and "..", and every character dosyaAdinaUygun refuses. The code then
    // serves as a single folder level.
    if (mukellefKodu.contains(u'/') || mukellefKodu.contains(u'\\') || mukellefKodu == u"." ||
        mukellefKodu == u".." || !dosyaAdinaUygun(mukellefKodu))
        throw XmlHatasi(QStringLiteral("Mükellef Kodu (%1) Klasör Adı Olarak Kullanılamaz..! "
                                       "Lütfen Mükellef Kodunu Değiştiriniz..!")
                            .arg(mukellefKodu));
    // The XML is built before any folder is made, so a failure here creates nothing.
    const XmlDosyasi dosya = olustur(a, gosterilenBaslik);
    // Each level by itself; a level that cannot be made shows up when the file is written.
    QDir().mkpath(xmlKlasoru);
    QDir kok(xmlKlasoru);
    kok.mkdir(mukellefKodu);
    QDir mukellef(kok.filePath(mukellefKodu));
    mukellef.mkdir(tanim(a.tur).altKlasor);
    // The resulting path is xmlKlasoru/mukellefKodu/altKlasor/dosyaAdi.
    const QString yol = QDir(mukellef.filePath(tanim(a.tur).altKlasor)).filePath(dosya.dosyaAdi);
    dosyaYaz(yol, dosya.icerik);
    return yol;
}

QString XmlYazici::paketeYaz(const BeyannameAnahtari &a, const QString &hedefKlasor) {
    // No taxpayer check is made here. The file goes straight into the target folder and replaces a
    // file of the same name.
    const XmlDosyasi dosya = olustur(a);
    const QString yol = QDir(hedefKlasor).filePath(dosya.dosyaAdi);
    dosyaYaz(yol, dosya.icerik);
    return yol;
}

}  // namespace efile
