#pragma once

#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <optional>

#include "efile/XmlCerceve.h"

namespace efile {

// One row of the package list (PAKETLEME): which declaration of which taxpayer, with the
// period copied from its header for messages.
struct PaketSatiri {
    int beyId = 0;
    std::optional<int> mukellefId;  // none: any taxpayer (declarations named by ID alone)
    QString beyannameTuru;          // BEYANNAMETURU, the kind code
    QString tip, ay;
    QVariant yil;
};

// Builds an upload package: a zip archive holding the manifest "beyanname-inf/beyanname.mf"
// and one e-declaration file per listed declaration at the top level. The archive is made in a
// work folder inside the packages folder and appears under the package name only when it is
// complete, replacing an older package of that name only then; a failure leaves nothing behind.
class PaketOlusturucu {
public:
    // ilerleme(deger, azami): moves once per written declaration, then with the compression.
    using Ilerleme = std::function<void(int deger, int azami)>;

    PaketOlusturucu(XmlYazici &yazici, const QString &paketKlasoru);

    // The message that refuses a package name, or none when the name can be used.
    static std::optional<QString> adHatasi(const QString &ad);
    static QByteArray manifest() {
        return QByteArrayLiteral("Beyanname-Manifest-Version: 1.0\r\n");
    }
    static QString manifestYolu() { return QStringLiteral("beyanname-inf/beyanname.mf"); }
    static QString basariMesaji() {
        return QStringLiteral("Paket Dosyası Başarıyla Oluşturuldu..!");
    }
    static QString bosListeMesaji() {
        return QStringLiteral("Paketleme Listesi Boş..! Lütfen Listeye Beyanname Ekleyiniz..!");
    }

    // Builds package `ad` from the rows in their order (a later row's file replaces an earlier
    // one of the same name); returns the package's path. Throws XmlHatasi with the message.
    QString olustur(const QString &ad, const QVector<PaketSatiri> &satirlar,
                    const Ilerleme &ilerleme = {});

private:
    XmlYazici &yazici_;
    QString paketKlasoru_;
};

}  // namespace efile
