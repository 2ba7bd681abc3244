/*
 * Reads and writes query and script text files with a size limit, encoding detection and line-end
 * normalization.
 */
#include "dbmanager/MetinDosyasi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include "store/Cp1254.h"

namespace dbmanager {

QString metinDosyasiOku(const QString &path, bool *ok, QString *hata) {
    auto fail = [&](const QString &why) {
        if (ok) *ok = false;
        if (hata)
            *hata = QStringLiteral("%1 dosyası okunamadı: %2..!")
                        .arg(QDir::toNativeSeparators(path), why);
        return QString();
    };
    const QFileInfo info(path);
    if (!info.exists()) return fail(QStringLiteral("dosya bulunamadı"));
    // A device or a pipe (a link to /dev/zero) would be read without end.
    if (!info.isFile()) return fail(QStringLiteral("bir dosya değil"));
    if (info.size() > kEnBuyukMetinDosyasi)
        return fail(QStringLiteral("dosya çok büyük (en çok %1 MB)")
                        .arg(kEnBuyukMetinDosyasi / (1024 * 1024)));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return fail(f.errorString());
    // Reading one byte past the limit catches a file that grew after the size check.
    QByteArray bytes = f.read(kEnBuyukMetinDosyasi + 1);
    if (bytes.size() > kEnBuyukMetinDosyasi)
        return fail(QStringLiteral("dosya çok büyük (en çok %1 MB)")
                        .arg(kEnBuyukMetinDosyasi / (1024 * 1024)));
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    // A leading UTF-8 mark is dropped; if the bytes are not valid UTF-8, the whole file is decoded
    // again as code page 1254.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) text = store::fromCp1254(bytes);
    // Windows line ends become a single "\n".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (ok) *ok = true;
    return text;
}

// Writes UTF-8 without a byte-order mark, the form metinDosyasiOku tries first; QSaveFile keeps
// the old file unless commit succeeds.
bool metinDosyasiYaz(const QString &path, const QString &text) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(text.toUtf8());
    return f.commit();
}

}  // namespace dbmanager
