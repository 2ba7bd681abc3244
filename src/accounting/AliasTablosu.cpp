/*
 * Loads and saves the four alias folders as keys of one settings group, derives the bookkeeping
 * root from the ZLKMUH001 folder, and finds sub-folders by name without regard to case. Reading
 * and writing each come in two forms: one takes a program key and opens its settings through
 * shell::openProgramSettings, the other works on a given QSettings; only the key form of yaz calls
 * sync. The map never holds an empty folder, because setKlasor drops it and yaz removes its key.
 */
#include "accounting/AliasTablosu.h"

#include <QDir>
#include <QSettings>

#include "base/ProgramSettings.h"

namespace accounting {

AliasTablosu AliasTablosu::oku(const QString &programAnahtari) {
    const auto s = shell::openProgramSettings(programAnahtari);
    return oku(*s);
}

AliasTablosu AliasTablosu::oku(QSettings &ayarlar) {
    AliasTablosu t;
    ayarlar.beginGroup(ayarGrubu());
    for (const QString &a : adlar())
        t.setKlasor(a, ayarlar.value(a).toString());
    ayarlar.endGroup();
    return t;
}

void AliasTablosu::yaz(const QString &programAnahtari) const {
    const auto s = shell::openProgramSettings(programAnahtari);
    yaz(*s);
    s->sync();
}

void AliasTablosu::yaz(QSettings &ayarlar) const {
    ayarlar.beginGroup(ayarGrubu());
    for (const QString &a : adlar()) {
        // An alias without a folder has its key removed rather than written as an empty value, so
        // no empty key is left behind in the group.
        if (klasor(a).isEmpty())
            ayarlar.remove(a);
        else
            ayarlar.setValue(a, klasor(a));
    }
    ayarlar.endGroup();
}

void AliasTablosu::setKlasor(const QString &alias, const QString &klasor) {
    // The folder is trimmed first, so a folder of only spaces counts as empty and unsets the
    // alias.
    const QString k = klasor.trimmed();
    if (k.isEmpty())
        klasorler_.remove(alias);
    else
        klasorler_.insert(alias, k);
}

bool AliasTablosu::bosMu() const {
    return klasorler_.isEmpty();
}

QString AliasTablosu::muhasebeKoku() const {
    return kokKlasoru(klasor(muh001()));
}

QString AliasTablosu::kokKlasoru(const QString &muh001Klasoru) {
    // The match is case-sensitive: "D:\Data\Muh\F01" finds "uh" at index 9 and gives left(11),
    // "D:\Data\Muh", while "D:\DATA\MUH" has no match and gives an empty root.
    const qsizetype i = muh001Klasoru.indexOf(QStringLiteral("uh"), 0, Qt::CaseSensitive);
    if (i < 0) return {};
    return muh001Klasoru.left(i + 2);
}

QString altKlasor(const QString &klasor, const QString &ad) {
    const QDir dir(klasor);
    const QString tam = dir.filePath(ad);
    // The exact path is returned at once for an empty name, an existing exact folder or a missing
    // parent; otherwise the first entry, hidden ones included, that equals the name ignoring case
    // is used.
    if (ad.isEmpty() || QFileInfo(tam).isDir() || !dir.exists()) return tam;
    for (const QString &d : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
        if (d.compare(ad, Qt::CaseInsensitive) == 0) return dir.filePath(d);
    return tam;
}

}  // namespace accounting
