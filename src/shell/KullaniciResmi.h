#pragma once

#include <QByteArray>
#include <QPixmap>

namespace shell {

// A user's picture as stored in USERS.RESIM (a JPEG image); a null pixmap when there is none
// or it cannot be read.
QPixmap kullaniciResmi(const QByteArray &stored);
// The stored form of an image: JPEG bytes.
QByteArray resimVerisi(const QImage &image);

}  // namespace shell
