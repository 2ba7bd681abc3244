/*
 * Sends each command to the interface pointer bound in BeyannameKomutlari. When that pointer is
 * null, the command goes through yok instead, which shows the "not available" warning and returns
 * false. The caller then sees the same result as for a command that did nothing.
 */
#include "declarations/common/BeyannameKomutlari.h"

#include "base/Prompter.h"

namespace declarations {

QString BeyannameKomutlari::kullanilamiyorMesaji() {
    return QStringLiteral("Bu İşlem Henüz Kullanılamıyor..!");
}

namespace {

// This is the common fallback for every unbound command: one warning to the user, then false.
bool yok(shell::Prompter &p) {
    p.warning(BeyannameKomutlari::kullanilamiyorMesaji());
    return false;
}

}  // namespace

bool BeyannameKomutlari::xmlOlustur(const BeyannameTuru &tur, const QVariant &id,
                                    shell::Prompter &p) const {
    // This result comes from the implementation itself, so it is also false when the
    // implementation ran but wrote no file.
    return xml ? xml->xmlOlustur(tur, id, p) : yok(p);
}

bool BeyannameKomutlari::yazdir(const BeyannameTuru &tur, const QVariant &id,
                                shell::Prompter &p) const {
    // Once an implementation is bound, the command returns true whatever the preview did, because
    // yazdir returns nothing.
    if (!yazdirma) return yok(p);
    yazdirma->yazdir(tur, id, p);
    return true;
}

bool BeyannameKomutlari::alarmKur(const QString &not_, shell::Prompter &p) const {
    if (!alarm) return yok(p);
    alarm->alarmKur(not_, p);
    return true;
}

bool BeyannameKomutlari::hesapPlaniAc(int hedef, shell::Prompter &p) const {
    if (!hesapPlani) return yok(p);
    hesapPlani->hesapPlaniAc(hedef, p);
    return true;
}

bool BeyannameKomutlari::muhasebedenAl(const BeyannameTuru &tur, shell::Prompter &p) const {
    if (!muhasebe) return yok(p);
    muhasebe->beyannameyiDoldur(tur, p);
    return true;
}

bool BeyannameKomutlari::muhasebedenBolumAl(const BeyannameTuru &tur, int bolum,
                                            shell::Prompter &p) const {
    if (!muhasebe) return yok(p);
    muhasebe->bolumuDoldur(tur, bolum, p);
    return true;
}

bool BeyannameKomutlari::xmldenAl(const BeyannameTuru &tur, int bolum, shell::Prompter &p) const {
    if (!xmlden) return yok(p);
    xmlden->xmldenAl(tur, bolum, p);
    return true;
}

}  // namespace declarations
