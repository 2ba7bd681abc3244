/*
 * Converts user pictures between their stored bytes and Qt images. Reading accepts any format Qt
 * recognises, while writing always produces RGB32 JPEG at quality 90.
 */
#include "shell/KullaniciResmi.h"

#include <QBuffer>
#include <QImage>

namespace shell {

QPixmap kullaniciResmi(const QByteArray &stored) {
    QPixmap p;
    if (!stored.isEmpty()) p.loadFromData(stored);
    return p;
}

QByteArray resimVerisi(const QImage &image) {
    QByteArray bytes;
    if (image.isNull()) return bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPG", 90);
    return bytes;
}

}  // namespace shell
