/*
 * Reads and writes the general connection parameters in the "GENELPARAM" group of the program
 * settings, while the password goes through SifreDeposu. oku also moves a clear-text "SIFRE" value
 * out of the settings into the password file.
 */
#include "dbmanager/TGenelParametreler.h"

#include "base/ProgramSettings.h"
#include "dbmanager/SifreDeposu.h"

namespace dbmanager {

namespace {
const QString kGroup = QStringLiteral("GENELPARAM");
}

void TGenelParametreler::oku(SifreDeposu &sifreler) {
    *this = TGenelParametreler();
    auto settings = shell::openProgramSettings(QStringLiteral("TABLOMAT"));
    // Unreadable settings leave the defaults and skip the migration.
    if (settings->status() != QSettings::NoError) return;
    settings->beginGroup(kGroup);
    bool ok = false;
    const int kind = settings->value(QStringLiteral("BAGLANTITURU")).toInt(&ok);
    // Only 0 or 1 is accepted. Any other value, or a non-number, keeps Yerel.
    if (ok && (kind == Yerel || kind == Sunucu)) baglantiTuru = kind;
    sunucu = settings->value(QStringLiteral("SUNUCU"), sunucu).toString();
    kullaniciAdi = settings->value(QStringLiteral("KULLANICIADI"), kullaniciAdi).toString();
    const QVariant clear = settings->value(QStringLiteral("SIFRE"));
    // A password already in the file wins over the clear value.
    if (sifreler.hasGenelSifre()) {
        sifre = sifreler.genelSifre();
    } else if (clear.isValid()) {
        sifre = clear.toString();
    }
    if (clear.isValid()) {
        sifreler.setGenelSifre(sifre);
        // The clear key is removed only after the file was saved, so a failed save leaves it to be
        // tried on the next read.
        if (sifreler.save()) settings->remove(QStringLiteral("SIFRE"));
    }
    settings->endGroup();
}

void TGenelParametreler::yaz(SifreDeposu &sifreler) const {
    auto settings = shell::openProgramSettings(QStringLiteral("TABLOMAT"));
    settings->beginGroup(kGroup);
    settings->setValue(QStringLiteral("BAGLANTITURU"), baglantiTuru);
    settings->setValue(QStringLiteral("SUNUCU"), sunucu);
    settings->setValue(QStringLiteral("KULLANICIADI"), kullaniciAdi);
    settings->remove(QStringLiteral("SIFRE"));
    settings->endGroup();
    settings->sync();
    sifreler.setGenelSifre(sifre);
    // The result of save is ignored, as the header states.
    sifreler.save();
}

}  // namespace dbmanager
