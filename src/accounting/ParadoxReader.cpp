#include "accounting/ParadoxReader.h"

// pxlib's header declares C functions without a C++ guard.
extern "C" {
#include <paradox.h>
}

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <bit>
#include <cstdio>
#include <cstring>

namespace accounting {

ParadoxHatasi::ParadoxHatasi(const QString &mesaj)
    : std::runtime_error(mesaj.toStdString()), mesaj_(mesaj) {}

void paradoxHataIsleyici(px_doc *, int, const char *msg, void *data) {
    auto *r = static_cast<ParadoxReader *>(data);
    if (r && msg) r->hata_ = QString::fromLocal8Bit(msg).trimmed();
}

namespace {

quint16 le16(const uchar *p) {
    return static_cast<quint16>(p[0] | (p[1] << 8));
}
quint32 le32(const uchar *p) {
    return static_cast<quint32>(p[0]) | (static_cast<quint32>(p[1]) << 8) |
           (static_cast<quint32>(p[2]) << 16) | (static_cast<quint32>(p[3]) << 24);
}

ParadoxAlanTuru turu(char t) {
    switch (t) {
        case pxfAlpha:
            return ParadoxAlanTuru::Metin;
        case pxfDate:
            return ParadoxAlanTuru::Tarih;
        case pxfShort:
            return ParadoxAlanTuru::Kisa;
        case pxfLong:
            return ParadoxAlanTuru::Uzun;
        case pxfCurrency:
            return ParadoxAlanTuru::Para;
        case pxfNumber:
            return ParadoxAlanTuru::Sayi;
        case pxfLogical:
            return ParadoxAlanTuru::Mantiksal;
        case pxfAutoInc:
            return ParadoxAlanTuru::Otomatik;
        default:
            return ParadoxAlanTuru::Diger;
    }
}

bool sifirMi(const char *p, int n) {
    for (int i = 0; i < n; ++i)
        if (p[i] != 0) return false;
    return true;
}

// Paradox keeps numbers big-endian with the sign bit flipped so that their bytes sort like
// their values: a positive double has its sign bit set, a negative one has every bit inverted;
// integers carry their sign bit inverted. All-zero bytes are a null field.
double cozDouble(const char *p) {
    uchar b[8];
    std::memcpy(b, p, 8);
    if (b[0] & 0x80) {
        b[0] &= 0x7f;
    } else {
        for (uchar &c : b)
            c = static_cast<uchar>(~c);
    }
    quint64 bits = 0;
    for (uchar c : b)
        bits = (bits << 8) | c;
    return std::bit_cast<double>(bits);
}

qint64 cozTamSayi(const char *p, int n) {
    quint64 raw = 0;
    for (int i = 0; i < n; ++i)
        raw = (raw << 8) | static_cast<uchar>(p[i]);
    const quint64 isaret = quint64(1) << (8 * n - 1);
    raw ^= isaret;
    // Sign-extend the n-byte two's complement value.
    if (raw & isaret) return static_cast<qint64>(raw) - static_cast<qint64>(isaret << 1);
    return static_cast<qint64>(raw);
}

// Day number of 1 January of year 1 in the Julian day count (Paradox counts days from it).
constexpr qint64 kParadoxGunFarki = 1721425;

}  // namespace

QStringDecoder ParadoxReader::kodSayfasiCozucu(int kodSayfasi) {
    switch (kodSayfasi) {
        case 857:
            return QStringDecoder("IBM857");
        case 1254:
            return QStringDecoder("windows-1254");
        case 437:
            return QStringDecoder("IBM437");
        case 850:
            return QStringDecoder("IBM850");
        case 1252:
            return QStringDecoder("windows-1252");
        default:
            return QStringDecoder();
    }
}

ParadoxReader::ParadoxReader(const QString &dosya) : dosya_(dosya) {
    const QFileInfo fi(dosya);
    if (!fi.exists() || !fi.isFile())
        throw ParadoxHatasi(
            QStringLiteral("Muhasebe tablosu bulunamadı: %1").arg(QDir::toNativeSeparators(dosya)));
    // The whole file is read at once: a table the bookkeeping program writes meanwhile is seen
    // as it was, and the library, which seeks before every record, works on memory.
    QFile f(dosya);
    if (!f.open(QIODevice::ReadOnly))
        throw ParadoxHatasi(QStringLiteral("Muhasebe tablosu açılamadı: %1 (%2)")
                                .arg(QDir::toNativeSeparators(dosya), f.errorString()));
    veri_ = f.readAll();
    f.close();
    basligiDenetle();
    try {
        ac();
    } catch (...) {
        birak();
        throw;
    }
    kayit_ = QByteArray(kayitBoyu_, '\0');
}

void ParadoxReader::ac() {
    akis_ = fmemopen(veri_.data(), static_cast<size_t>(veri_.size()), "rb");
    if (!akis_) bozuk(QString());
    px_ = PX_new3(paradoxHataIsleyici, nullptr, nullptr, nullptr, this);
    if (!px_) bozuk(QString());
    if (PX_open_fp(px_, akis_) < 0) {
        // The library frees its block list when it cannot finish it but keeps the pointer.
        px_->px_indexdata = nullptr;
        PX_delete(px_);
        px_ = nullptr;
        bozuk(hata_);
    }
    kayitSayisi_ = PX_get_num_records(px_);
    kayitBoyu_ = PX_get_recordsize(px_);
    kodSayfasi_ = px_->px_head->px_doscodepage;
    cozucu_ = kodSayfasiCozucu(kodSayfasi_);
    if (!cozucu_.isValid())
        throw ParadoxHatasi(QStringLiteral("Muhasebe tablosunun kod sayfası (%1) tanınmıyor: %2")
                                .arg(kodSayfasi_)
                                .arg(QDir::toNativeSeparators(dosya_)));
    const int n = PX_get_num_fields(px_);
    const pxfield_t *alan = PX_get_fields(px_);
    int konum = 0;
    for (int i = 0; i < n; ++i) {
        ParadoxAlani a;
        const char *ad = alan[i].px_fname ? alan[i].px_fname : "";
        a.ad = cozucu_.decode(QByteArrayView(ad, qstrlen(ad)));
        a.tur = turu(alan[i].px_ftype);
        a.uzunluk = alan[i].px_flen;
        a.konum = konum;
        konum += a.uzunluk;
        alanIndeksi_.insert(a.ad.toUpper(), i);
        alanlar_.append(a);
    }
    if (konum > kayitBoyu_ || kayitBoyu_ <= 0) bozuk(QString());
}

void ParadoxReader::birak() {
    if (px_) {
        PX_close(px_);
        PX_delete(px_);
        px_ = nullptr;
    }
    if (akis_) {
        std::fclose(akis_);
        akis_ = nullptr;
    }
}

ParadoxReader::~ParadoxReader() {
    birak();
}

void ParadoxReader::bozuk(const QString &neden) const {
    QString m = QStringLiteral("Muhasebe tablosu okunamadı, dosya bozuk olabilir: %1")
                    .arg(QDir::toNativeSeparators(dosya_));
    if (!neden.isEmpty()) m += QStringLiteral(" (%1)").arg(neden);
    throw ParadoxHatasi(m);
}

void ParadoxReader::basligiDenetle() {
    // The fixed part of the header: record size, header size, file type, block size in KB,
    // record count, blocks in use and in the file.
    if (veri_.size() < 0x58) bozuk(QString());
    const auto *p = reinterpret_cast<const uchar *>(veri_.constData());
    const int kayitBoyu = le16(p);
    const qint64 baslikBoyu = le16(p + 2);
    const int dosyaTuru = p[4];
    const int blokKb = p[5];
    const qint64 kayitSayisi = le32(p + 6);
    const qint64 bloklar = le16(p + 0x0C);
    // Only data files (keyed or not) are tables; index files and the like are not.
    if (dosyaTuru != pxfFileTypIndexDB && dosyaTuru != pxfFileTypNonIndexDB) bozuk(QString());
    if (kayitBoyu <= 0 || baslikBoyu < 0x58 || blokKb < 1 || blokKb > 32) bozuk(QString());
    const qint64 blokBoyu = blokKb * 1024;
    if (veri_.size() < baslikBoyu + bloklar * blokBoyu) bozuk(QString());
    // Every record sits in a block after its six-byte block header.
    const qint64 blokKayit = (blokBoyu - 6) / kayitBoyu;
    if (kayitSayisi > bloklar * blokKayit) bozuk(QString());
    // The chain of data blocks from the first one: each block in the file and met once, each
    // holding whole records that fit in it, and as many records in all as the header counts.
    // The library trusts the chain and would otherwise read a record from the wrong place or
    // follow a loop forever.
    QVector<bool> gorulen(bloklar + 1, false);
    qint64 toplam = 0;
    for (qint64 blok = le16(p + 0x0E); blok > 0;) {
        if (blok > bloklar || gorulen[blok]) bozuk(QString());
        gorulen[blok] = true;
        const uchar *b = p + baslikBoyu + (blok - 1) * blokBoyu;
        const qint64 ekBoy = static_cast<qint16>(le16(b + 4));
        if (ekBoy < -kayitBoyu || ekBoy > blokBoyu - 6 - kayitBoyu || ekBoy % kayitBoyu != 0)
            bozuk(QString());
        toplam += ekBoy / kayitBoyu + 1;
        blok = le16(b);
    }
    if (toplam != kayitSayisi) bozuk(QString());
}

int ParadoxReader::alanNo(QStringView ad) const {
    return alanIndeksi_.value(ad.toString().toUpper(), -1);
}

int ParadoxReader::gerekliAlan(QStringView ad) const {
    const int n = alanNo(ad);
    if (n < 0)
        throw ParadoxHatasi(QStringLiteral("Muhasebe tablosunda %1 alanı yok: %2")
                                .arg(ad.toString(), QDir::toNativeSeparators(dosya_)));
    return n;
}

bool ParadoxReader::sonraki() {
    if (sira_ + 1 >= kayitSayisi_) return false;
    kayitOku(sira_ + 1);
    return true;
}

void ParadoxReader::kayitOku(int no) {
    if (no < 0 || no >= kayitSayisi_) bozuk(QString());
    hata_.clear();
    if (!PX_get_record(px_, no, kayit_.data())) bozuk(hata_);
    sira_ = no;
}

const char *ParadoxReader::alanVerisi(int alan) const {
    if (alan < 0 || alan >= alanlar_.size() || sira_ < 0) return nullptr;
    return kayit_.constData() + alanlar_[alan].konum;
}

bool ParadoxReader::bosMu(int alan) const {
    const char *p = alanVerisi(alan);
    if (!p) return true;
    const ParadoxAlani &a = alanlar_[alan];
    if (a.tur == ParadoxAlanTuru::Metin) return p[0] == 0;
    if (a.tur == ParadoxAlanTuru::Diger) return true;
    return sifirMi(p, a.uzunluk);
}

QString ParadoxReader::metin(int alan) const {
    const char *p = alanVerisi(alan);
    if (!p) return {};
    const ParadoxAlani &a = alanlar_[alan];
    if (a.tur != ParadoxAlanTuru::Metin) {
        const QVariant v = deger(alan);
        return v.isNull() ? QString() : v.toString();
    }
    int n = 0;
    while (n < a.uzunluk && p[n] != 0)
        ++n;
    return cozucu_.decode(QByteArrayView(p, n));
}

double ParadoxReader::sayi(int alan) const {
    const char *p = alanVerisi(alan);
    if (!p || bosMu(alan)) return 0;
    switch (alanlar_[alan].tur) {
        case ParadoxAlanTuru::Sayi:
        case ParadoxAlanTuru::Para:
            return alanlar_[alan].uzunluk == 8 ? cozDouble(p) : 0;
        case ParadoxAlanTuru::Kisa:
        case ParadoxAlanTuru::Uzun:
        case ParadoxAlanTuru::Otomatik:
            return static_cast<double>(cozTamSayi(p, alanlar_[alan].uzunluk));
        case ParadoxAlanTuru::Mantiksal:
            return (p[0] & 0x7f) ? 1 : 0;
        case ParadoxAlanTuru::Metin: {
            bool ok = false;
            const double d = metin(alan).trimmed().replace(u',', u'.').toDouble(&ok);
            return ok ? d : 0;
        }
        default:
            return 0;
    }
}

qint64 ParadoxReader::tamSayi(int alan) const {
    const char *p = alanVerisi(alan);
    if (!p || bosMu(alan)) return 0;
    switch (alanlar_[alan].tur) {
        case ParadoxAlanTuru::Kisa:
        case ParadoxAlanTuru::Uzun:
        case ParadoxAlanTuru::Otomatik:
        case ParadoxAlanTuru::Tarih:
            return cozTamSayi(p, alanlar_[alan].uzunluk);
        default:
            return static_cast<qint64>(sayi(alan));
    }
}

QDate ParadoxReader::tarih(int alan) const {
    if (alan < 0 || alan >= alanlar_.size() || alanlar_[alan].tur != ParadoxAlanTuru::Tarih ||
        bosMu(alan))
        return {};
    return QDate::fromJulianDay(tamSayi(alan) + kParadoxGunFarki);
}

bool ParadoxReader::mantiksal(int alan) const {
    const char *p = alanVerisi(alan);
    if (!p || bosMu(alan)) return false;
    if (alanlar_[alan].tur == ParadoxAlanTuru::Mantiksal) return (p[0] & 0x7f) != 0;
    if (alanlar_[alan].tur == ParadoxAlanTuru::Metin) {
        const QString t = metin(alan).trimmed().toLower();
        return t == u"true" || t == u"t" || t == u"1" || t == u"evet" || t == u"e";
    }
    return sayi(alan) != 0;
}

QVariant ParadoxReader::deger(int alan) const {
    if (bosMu(alan)) return {};
    switch (alanlar_[alan].tur) {
        case ParadoxAlanTuru::Metin:
            return metin(alan);
        case ParadoxAlanTuru::Tarih:
            return tarih(alan);
        case ParadoxAlanTuru::Kisa:
        case ParadoxAlanTuru::Uzun:
        case ParadoxAlanTuru::Otomatik:
            return tamSayi(alan);
        case ParadoxAlanTuru::Para:
        case ParadoxAlanTuru::Sayi:
            return sayi(alan);
        case ParadoxAlanTuru::Mantiksal:
            return mantiksal(alan);
        default:
            return {};
    }
}

QString ParadoxReader::tabloDosyasi(const QString &klasor, const QString &tablo) {
    if (klasor.isEmpty()) return {};
    const QDir dir(klasor);
    if (!dir.exists()) return {};
    const QString ad = QFileInfo(tablo).suffix().isEmpty() ? tablo + QStringLiteral(".DB") : tablo;
    if (QFileInfo(dir.filePath(ad)).isFile()) return dir.filePath(ad);
    const QStringList hepsi = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString &d : hepsi)
        if (d.compare(ad, Qt::CaseInsensitive) == 0) return dir.filePath(d);
    return {};
}

}  // namespace accounting
