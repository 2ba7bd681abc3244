/*
 * Builds a package archive from the package list's rows. olustur checks the list and the name,
 * maps each row to a declaration key, has yazici_ produce the XML files, and keeps one entry per
 * file name after a manifest. The files are zipped with libzip into a temporary folder beside the
 * target, flushed to disk and renamed into place. Progress runs over 2n steps: the first n as XML
 * files arrive, the last n during zipping.
 */
#include "efile/PaketOlusturucu.h"

#include <zip.h>

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <cmath>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace efile {

namespace {

QString satirAdi(const PaketSatiri &s) {
    QStringList donem;
    if (!s.ay.isEmpty()) donem << s.ay;
    if (!s.yil.isNull()) donem << s.yil.toString();
    if (!s.tip.isEmpty()) donem << QStringLiteral("(%1)").arg(s.tip);
    // Empty period parts are left out and simplified collapses the blanks they would leave.
    // Example: kind "KDV2", no month, year or type, ID 5 gives "KDV2 No: 5".
    return QStringLiteral("%1 %2 No: %3")
        .arg(s.beyannameTuru, donem.join(u' '))
        .arg(s.beyId)
        .simplified();
}

[[noreturn]] void hata(const QString &mesaj) {
    throw XmlHatasi(mesaj);
}

// Flushes the finished archive to the disk before it takes the package's name.
void diskeYaz(const QString &yol) {
#ifdef Q_OS_UNIX
    QFile f(yol);
    // fsync runs only if the file opens; a failure to open is ignored. On other platforms nothing
    // is flushed.
    if (f.open(QIODevice::ReadWrite)) ::fsync(f.handle());
#else
    Q_UNUSED(yol);
#endif
}

struct ZipIlerleme {
    const PaketOlusturucu::Ilerleme *ilerleme;
    // taban is the step the zipping starts from and adim is the number of steps it spans.
    int taban, adim;
};

void zipIlerlemesi(zip_t *, double oran, void *veri) {
    const auto *z = static_cast<ZipIlerleme *>(veri);
    (*z->ilerleme)(z->taban + static_cast<int>(std::lround(oran * z->adim)), z->taban + z->adim);
}

// Zips the files (name in the archive, content) in their order with deflate.
void arsivle(const QString &arsiv, const QVector<std::pair<QString, QByteArray>> &dosyalar,
             const PaketOlusturucu::Ilerleme &ilerleme, int taban, int adim) {
    int kod = 0;
    // ZIP_TRUNCATE starts an existing file at that path from empty.
    zip_t *z = zip_open(QFile::encodeName(arsiv).constData(), ZIP_CREATE | ZIP_TRUNCATE, &kod);
    if (!z) {
        zip_error_t e;
        zip_error_init_with_code(&e, kod);
        const QString neden = QString::fromLocal8Bit(zip_error_strerror(&e));
        // When zip_open fails it returns no archive, only a code, so the message is built from
        // that code.
        zip_error_fini(&e);
        hata(QStringLiteral("Paket Dosyası Oluşturulamadı..! %1\n%2")
                 .arg(QDir::toNativeSeparators(arsiv), neden));
    }
    ZipIlerleme durum{&ilerleme, taban, adim};
    if (ilerleme)
        zip_register_progress_callback_with_state(z, 0.001, zipIlerlemesi, nullptr, &durum);
    auto zipHatasi = [&](const QString &ne) {
        const QString neden = QString::fromLocal8Bit(zip_strerror(z));
        zip_discard(z);
        hata(QStringLiteral("Paket Dosyası Oluşturulamadı..! %1\n%2").arg(ne, neden));
    };
    for (const auto &[ad, icerik] : dosyalar) {
        // The contents stay alive until the archive is closed.
        zip_source_t *kaynak =
            zip_source_buffer(z, icerik.constData(), static_cast<zip_uint64_t>(icerik.size()), 0);
        if (!kaynak) zipHatasi(ad);
        const zip_int64_t i = zip_file_add(z, ad.toUtf8().constData(), kaynak, ZIP_FL_ENC_UTF_8);
        if (i < 0) {
            // A source that failed to be added is still ours and is freed here before the archive
            // is discarded.
            zip_source_free(kaynak);
            zipHatasi(ad);
        }
        // A compression level of 0 selects libzip's default deflate level.
        if (zip_set_file_compression(z, static_cast<zip_uint64_t>(i), ZIP_CM_DEFLATE, 0) < 0)
            zipHatasi(ad);
    }
    // zip_close is where the data is actually compressed and written, so most progress callbacks
    // fire here.
    if (zip_close(z) < 0) zipHatasi(QDir::toNativeSeparators(arsiv));
}

}  // namespace

PaketOlusturucu::PaketOlusturucu(XmlYazici &yazici, const QString &paketKlasoru)
    : yazici_(yazici), paketKlasoru_(paketKlasoru) {}

std::optional<QString> PaketOlusturucu::adHatasi(const QString &ad) {
    if (ad.trimmed().isEmpty())
        return QStringLiteral("Paket Adı Boş Olamaz..! Lütfen Paket Adını Yazınız..!");
    // Path separators would put the package outside the package folder.
    if (ad.contains(u'/') || ad.contains(u'\\'))
        return QStringLiteral(
            "Paket Adı \"/\" veya \"\\\" İçeremez..! Lütfen Başka Bir Paket "
            "Adı Yazınız..!");
    // A lone "." or any ".." is refused; checks run in order and the first failing check's message
    // is returned.
    if (ad.contains(QStringLiteral("..")) || ad == u".")
        return QStringLiteral(
            "Paket Adı \"..\" İçeremez..! Lütfen Başka Bir Paket Adı "
            "Yazınız..!");
    // Control characters below 0x20 and the listed reserved characters are refused.
    for (const QChar c : ad)
        if (c.unicode() < 0x20 || QStringLiteral(":*?\"<>|").contains(c))
            return QStringLiteral(
                "Paket Adında Dosya Adında Kullanılamayacak Bir Karakter Var "
                "(: * ? \" < > |)..! Lütfen Başka Bir Paket Adı Yazınız..!");
    return std::nullopt;
}

QString PaketOlusturucu::olustur(const QString &ad, const QVector<PaketSatiri> &satirlar,
                                 const Ilerleme &ilerleme) {
    // Both checks come before anything on disk is touched.
    if (satirlar.isEmpty()) hata(bosListeMesaji());
    if (const auto mesaj = adHatasi(ad)) hata(*mesaj);

    QVector<BeyannameAnahtari> anahtarlar;
    for (const PaketSatiri &s : satirlar) {
        const std::optional<BeyannameTuru> tur = turBul(s.beyannameTuru);
        // An unknown kind stops the build before any folder is created.
        if (!tur)
            hata(QStringLiteral("Paketleme Listesindeki Beyannamenin Türü Bilinmiyor..! %1")
                     .arg(satirAdi(s)));
        anahtarlar.append({*tur, s.beyId, s.mukellefId});
    }

    if (!QDir().mkpath(paketKlasoru_))
        hata(QStringLiteral("Paketleme Klasörü Oluşturulamadı..! %1")
                 .arg(QDir::toNativeSeparators(paketKlasoru_)));
    // The archive is written in a work folder beside the package, so that the finished archive
    // is only renamed.
    QTemporaryDir is(QDir(paketKlasoru_).filePath(QStringLiteral(".paketleme-XXXXXX")));
    if (!is.isValid())
        hata(QStringLiteral("Paketleme Klasörüne Yazılamıyor..! %1\n%2")
                 .arg(QDir::toNativeSeparators(paketKlasoru_), is.errorString()));
    // The package's files: the manifest first, then the declarations in the list's order; a
    // later declaration's file replaces an earlier one of the same name.
    QVector<std::pair<QString, QByteArray>> dosyalar{{manifestYolu(), manifest()}};
    // sira maps a file name to its index in dosyalar. A repeated name replaces the content in
    // place and keeps the first position.
    QHash<QString, qsizetype> sira;

    const int n = static_cast<int>(anahtarlar.size());
    int yazilan = 0;
    // 2n steps in all: XML writing covers 0..n and zipping n..2n.
    if (ilerleme) ilerleme(0, 2 * n);
    try {
        yazici_.olustur(anahtarlar, [&](const XmlDosyasi &d) {
            if (const auto it = sira.constFind(d.dosyaAdi); it != sira.constEnd()) {
                dosyalar[it.value()].second = d.icerik;
            } else {
                sira.insert(d.dosyaAdi, dosyalar.size());
                dosyalar.append({d.dosyaAdi, d.icerik});
            }
            ++yazilan;
            if (ilerleme) ilerleme(yazilan, 2 * n);
        });
    } catch (const BeyannameYok &) {
        hata(QStringLiteral("Paketleme Listesindeki Beyanname Bulunamadı..! %1\nBeyanname "
                            "Silinmiş Olabilir; Lütfen Listeden Çıkarıp Tekrar Deneyiniz..!")
                 .arg(satirAdi(satirlar[yazilan])));
    }

    const QString arsiv = is.filePath(QStringLiteral("paket.zip"));
    // taban n and adim n give zipping the second half of the progress range.
    arsivle(arsiv, dosyalar, ilerleme, n, n);
    diskeYaz(arsiv);

    // Only a complete archive takes the package's name. A folder under that name is the work
    // folder of an interrupted earlier build.
    const QString hedef = QDir(paketKlasoru_).filePath(ad);
    // Only a real directory is removed; a symbolic link under that name is left alone.
    if (QFileInfo(hedef).isDir() && !QFileInfo(hedef).isSymLink()) QDir(hedef).removeRecursively();
    std::error_code ec;
    // The error_code overload reports failure through ec instead of throwing, and the message is
    // built below.
    std::filesystem::rename(QFile::encodeName(arsiv).toStdString(),
                            QFile::encodeName(hedef).toStdString(), ec);
    if (ec)
        hata(QStringLiteral("Paket Dosyası Oluşturulamadı..! %1\n%2")
                 .arg(QDir::toNativeSeparators(hedef), QString::fromLocal8Bit(ec.message())));
    // The final step is reported only after the rename has succeeded.
    if (ilerleme) ilerleme(2 * n, 2 * n);
    return hedef;
}

}  // namespace efile
