#include "registry/Secimler.h"

#include "registry/MukellefIslemleri.h"
#include "store/Dataset.h"

namespace registry {

namespace {

void set(store::Dataset &target, const QString &field, const QVariant &value) {
    QVariant v = value;
    // A copied text longer than the target column would make the row unsavable: keep what fits.
    const int size = target.fieldSize(field);
    if (size > 0 && v.typeId() == QMetaType::QString && v.toString().size() > size)
        v = v.toString().left(size);
    target.setValue(field, v);
}

QString text(const store::Dataset &ds, const char *field) {
    return ds.value(QString::fromLatin1(field)).toString();
}

}  // namespace

QString musavirGrubu(int mode) {
    switch (mode) {
        case 4:
        case 5:
        case 6:
        case 9:
        case 10:
        case 13:
            return QStringLiteral("BEYDUZ_");
        case 7:
        case 11:
        case 14:
            return QStringLiteral("BEYGON_");
        case 8:
        case 12:
        case 15:
            return QStringLiteral("YMMM_");
        default:
            return QString();
    }
}

bool musavirSecimiUygula(int mode, const store::Dataset &musavir, store::Dataset &target) {
    if (mode == 2 || mode == 3) {
        const QString n = mode == 2 ? QStringLiteral("1") : QStringLiteral("2");
        target.edit();
        set(target, QStringLiteral("MUSAVIR") + n + QStringLiteral("ID"),
            musavir.value(QStringLiteral("ID")));
        set(target, QStringLiteral("MUSAVIR") + n + QStringLiteral("ADI"),
            text(musavir, "ADI") + u' ' + text(musavir, "SOYADI"));
        return true;
    }
    const QString p = musavirGrubu(mode);
    if (p.isEmpty()) return false;
    target.edit();
    set(target, p + QStringLiteral("SMMMID"), musavir.value(QStringLiteral("ID")));
    set(target, p + QStringLiteral("TCKIMLIK"), text(musavir, "TCKIMLIK"));
    set(target, p + QStringLiteral("VERGINO"), text(musavir, "VERGIKIMLIKNO"));
    set(target, p + QStringLiteral("UNVAN1"), text(musavir, "SOYADI"));
    set(target, p + QStringLiteral("UNVAN2"), text(musavir, "ADI"));
    set(target, p + QStringLiteral("TICNO"), text(musavir, "TICARETSICILNO"));
    set(target, p + QStringLiteral("EPOSTA"), text(musavir, "EPOSTA"));
    set(target, p + QStringLiteral("TELKOD"), text(musavir, "TELEFONKOD"));
    set(target, p + QStringLiteral("TELEFON"), text(musavir, "TELEFON"));
    return true;
}

bool vergiDairesiSecimiUygula(int mode, const QString &vdad, const QString &vdkod,
                              store::Dataset &target) {
    switch (mode) {
        case 1:
            target.edit();
            set(target, QStringLiteral("VERGIDAIRESIKODU"), vdkod);
            set(target, QStringLiteral("VERGIDAIRESI"), vdad);
            return true;
        case 2:
        case 5:
        case 6:
        case 7:
        case 8:
        case 15:
        case 11:
        case 13:
        case 14:
            target.edit();
            set(target, QStringLiteral("VERGIDAIRESI"), vdad);
            return true;
        case 12:
            target.edit();
            set(target, QStringLiteral("VERGI_DAIRESI"), vdad);
            return true;
        default:
            return false;
    }
}

bool mukellefSecimiUygula(int mode, const store::Dataset &m, store::Dataset &target) {
    switch (mode) {
        case 8:
        case 9:
        case 11:
        case 12:
        case 14:
        case 23:
            target.edit();
            set(target, QStringLiteral("DUZENLEME_MUKELLEFID"), m.value(QStringLiteral("ID")));
            set(target, QStringLiteral("DUZENLEME_TCKIMLIK"), text(m, "TCKIMLIKNO"));
            set(target, QStringLiteral("DUZENLEME_VERGINO"), text(m, "VERGIKIMLIKNO"));
            set(target, QStringLiteral("DUZENLEME_UNVAN1"), text(m, "UNVANI1"));
            set(target, QStringLiteral("DUZENLEME_UNVAN2"), text(m, "UNVANI2"));
            set(target, QStringLiteral("DUZENLEME_TICNO"), text(m, "TICARETSICILNO"));
            set(target, QStringLiteral("DUZENLEME_EPOSTA"), text(m, "EPOSTA"));
            set(target, QStringLiteral("DUZENLEME_TELKOD"), text(m, "TELEFONKOD"));
            set(target, QStringLiteral("DUZENLEME_TELEFON"), text(m, "TELEFON"));
            return true;
        case 10:
        case 13:
            if (mode == 13) {
                target.append();
            } else {
                target.edit();
            }
            set(target, QStringLiteral("SOYADI"), text(m, "UNVANI1"));
            set(target, QStringLiteral("ADI"), text(m, "UNVANI2"));
            set(target, QStringLiteral("TCKIMLIK"), text(m, "TCKIMLIKNO"));
            set(target, QStringLiteral("VERGIKIMLIK"), text(m, "VERGIKIMLIKNO"));
            set(target, QStringLiteral("ADRESI"), mukellefAdresSatiri(m));
            target.post();
            return true;
        case 15:
            target.edit();
            set(target, QStringLiteral("UNVAN"), text(m, "UNVANI1") + u' ' + text(m, "UNVANI2"));
            set(target, QStringLiteral("SEKIL"), text(m, "TIP"));
            target.post();
            return true;
        default:
            return false;
    }
}

QString mukellefFiltreDegeri(int mode, const store::Dataset &m) {
    const int k = mode >= 17 ? mode - 15 : mode;  // 17..22 mirror 2..7
    if (k == 2 || k == 3) return text(m, "KODU");
    if (k == 4 || k == 5) return text(m, "UNVANI1");
    if (k == 6 || k == 7) return text(m, "UNVANI2");
    return QString();
}

}  // namespace registry
