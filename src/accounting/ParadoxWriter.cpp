/*
 * Keeps the values of a Paradox table in memory and writes the table in one go when it is closed.
 * The constructor sets each field's offset inside a fixed-size record, ekle encodes one row into
 * that layout and stores it, and kapat hands the stored rows to pxlib on a memory stream. Nothing
 * reaches the disk until kapat, which writes the bytes under a temporary name and then renames the
 * file.
 */
#include "accounting/ParadoxWriter.h"

// pxlib's header declares C functions without a C++ guard.
extern "C" {
#include <paradox.h>
}

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdlib>
#include <cstring>

namespace accounting {

namespace {

// Diger has no pxlib type of its own and is written as an alpha field.
char pxTuru(ParadoxAlanTuru t) {
    switch (t) {
        case ParadoxAlanTuru::Metin:
            return pxfAlpha;
        case ParadoxAlanTuru::Tarih:
            return pxfDate;
        case ParadoxAlanTuru::Kisa:
            return pxfShort;
        case ParadoxAlanTuru::Uzun:
            return pxfLong;
        case ParadoxAlanTuru::Para:
            return pxfCurrency;
        case ParadoxAlanTuru::Sayi:
            return pxfNumber;
        case ParadoxAlanTuru::Mantiksal:
            return pxfLogical;
        case ParadoxAlanTuru::Otomatik:
            return pxfAutoInc;
        case ParadoxAlanTuru::Diger:
            break;
    }
    return pxfAlpha;
}

// Bytes a field takes in the record; Para, Sayi and Diger get the 8-byte default.
int boyu(const ParadoxWriter::Alan &a) {
    switch (a.tur) {
        case ParadoxAlanTuru::Metin:
            return a.uzunluk;
        case ParadoxAlanTuru::Kisa:
            return 2;
        case ParadoxAlanTuru::Mantiksal:
            return 1;
        case ParadoxAlanTuru::Tarih:
        case ParadoxAlanTuru::Uzun:
        case ParadoxAlanTuru::Otomatik:
            return 4;
        default:
            return 8;
    }
}

// Any code page not listed here gets the windows-1254 encoder.
const char *kodlayiciAdi(int kodSayfasi) {
    switch (kodSayfasi) {
        case 857:
            return "IBM857";
        case 437:
            return "IBM437";
        case 850:
            return "IBM850";
        case 1252:
            return "windows-1252";
        case 1251:
            return "windows-1251";
        default:
            return "windows-1254";
    }
}

// Errors are not reported through this handler; kapat checks the return values of the library
// calls instead.
void sessiz(pxdoc_t *, int, const char *, void *) {}

}  // namespace

ParadoxWriter::ParadoxWriter(const QString &dosya, const QVector<Alan> &alanlar, int kodSayfasi)
    : dosya_(dosya),
      alanlar_(alanlar),
      kodlayici_(kodlayiciAdi(kodSayfasi)),
      kodSayfasi_(kodSayfasi) {
    // The records are encoded as they come and the table is written whole when it is closed:
    // the library reads back every block before it puts a record, which on a file is one
    // system call after another.
    px_ = PX_new3(sessiz, nullptr, nullptr, nullptr, nullptr);
    if (!px_) yazilamadi();
    // Offsets are running sums of the field sizes. For Metin 25, Kisa and Para the offsets are 0,
    // 25 and 27, and the record is 35 bytes.
    int konum = 0;
    for (const Alan &a : alanlar_) {
        konumlar_.append(konum);
        konum += boyu(a);
    }
    kayit_ = QByteArray(konum, '\0');
}

ParadoxWriter::~ParadoxWriter() {
    if (px_) PX_delete(px_);
}

void ParadoxWriter::yazilamadi() const {
    throw ParadoxHatasi(
        QStringLiteral("Muhasebe tablosu yazılamadı: %1").arg(QDir::toNativeSeparators(dosya_)));
}

void ParadoxWriter::ekle(const QVector<QVariant> &degerler) {
    // Each record starts all zero, so a value that is skipped leaves its bytes zero.
    kayit_.fill('\0');
    char *r = kayit_.data();
    // Values past the last field are ignored, and fields past the last value stay zero.
    for (int i = 0; i < alanlar_.size() && i < degerler.size(); ++i) {
        const QVariant &v = degerler[i];
        if (v.isNull() || !v.isValid()) continue;
        char *p = r + konumlar_[i];
        const Alan &a = alanlar_[i];
        switch (a.tur) {
            case ParadoxAlanTuru::Metin: {
                QByteArray b = kodlayici_.encode(v.toString());
                // The encoded text is cut to uzunluk bytes, not characters, so it never runs into
                // the next field.
                b.truncate(a.uzunluk);
                std::memcpy(p, b.constData(), b.size());
                break;
            }
            case ParadoxAlanTuru::Tarih:
                // Dates are stored as their Julian day less a fixed offset.
                PX_put_data_long(px_, p, 4, static_cast<int>(v.toDate().toJulianDay() - 1721425));
                break;
            case ParadoxAlanTuru::Kisa:
                PX_put_data_short(px_, p, 2, static_cast<short>(v.toInt()));
                break;
            case ParadoxAlanTuru::Uzun:
            case ParadoxAlanTuru::Otomatik:
                PX_put_data_long(px_, p, 4, v.toInt());
                break;
            case ParadoxAlanTuru::Para:
            case ParadoxAlanTuru::Sayi:
                PX_put_data_double(px_, p, 8, v.toDouble());
                break;
            case ParadoxAlanTuru::Mantiksal:
                *p = static_cast<char>(v.toBool() ? 0x81 : 0x80);  // a set logical, true or false
                break;
            case ParadoxAlanTuru::Diger:
                break;
        }
    }
    kayitlar_.append(kayit_);
}

void ParadoxWriter::kapat() {
    if (!px_ || kapandi_) return;
    // Set first, so a second call does nothing, even after an earlier call threw.
    kapandi_ = true;
    // Room for the header and every block, each at most half wasted.
    const qsizetype kapasite = 256 * 1024 + 2 * (kayitlar_.size() + 1) * (kayit_.size() + 8);
    QByteArray bellek(kapasite, '\0');
    FILE *akis = fmemopen(bellek.data(), static_cast<size_t>(bellek.size()), "w+");
    if (!akis) yazilamadi();
    // The library takes the field array and frees it (and the names) with the document.
    auto *f = static_cast<pxfield_t *>(std::calloc(alanlar_.size(), sizeof(pxfield_t)));
    for (int i = 0; i < alanlar_.size(); ++i) {
        // Names are converted to Latin-1, and strdup gives the library its own copies to free.
        f[i].px_fname = strdup(alanlar_[i].ad.toLatin1().constData());
        f[i].px_ftype = pxTuru(alanlar_[i].tur);
        f[i].px_flen = boyu(alanlar_[i]);
        f[i].px_fdc = 0;
    }
    bool tamam =
        PX_create_fp(px_, f, static_cast<int>(alanlar_.size()), akis, pxfFileTypNonIndexDB) >= 0;
    if (tamam) {
        PX_set_value(px_, "codepage", static_cast<float>(kodSayfasi_));
        // Example: for "Hesap.DB" the table is named "Hesap".
        PX_set_tablename(px_, QFileInfo(dosya_).completeBaseName().toLatin1().constData());
        for (int i = 0; tamam && i < kayitlar_.size(); ++i)
            tamam = PX_put_recordn(px_, kayitlar_[i].data(), i) >= 0;
        PX_close(px_);
    }
    PX_delete(px_);
    px_ = nullptr;
    std::fflush(akis);
    std::fseek(akis, 0, SEEK_END);
    const long boy = std::ftell(akis);
    std::fclose(akis);
    // A size that reaches the capacity means the stream may have been cut short, so the table is
    // refused rather than written in part.
    if (!tamam || boy <= 0 || boy >= kapasite) yazilamadi();
    // Written under a temporary name and renamed when whole.
    const QString gecici = dosya_ + QStringLiteral(".yaziliyor");
    QFile o(gecici);
    if (!o.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        o.write(bellek.constData(), boy) != boy || !o.flush()) {
        o.close();
        QFile::remove(gecici);
        yazilamadi();
    }
    o.close();
    // The old file is removed first because QFile::rename does not replace an existing file. If
    // the rename then fails, the old table is already gone.
    QFile::remove(dosya_);
    if (!QFile::rename(gecici, dosya_)) {
        QFile::remove(gecici);
        yazilamadi();
    }
}

}  // namespace accounting
