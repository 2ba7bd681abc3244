/*
 * Reads a program key's outside addresses and file locations from group GENEL of its settings, and
 * fills in platform defaults for the editor folder, its start file and the user manual.
 */
#include "base/ProgramAdresleri.h"

#include <QDir>

#include "base/ProgramSettings.h"

namespace shell {

ProgramAdresleri ProgramAdresleri::oku(const QString &programKey) {
    auto s = openProgramSettings(programKey);
    s->beginGroup(QStringLiteral("GENEL"));
    ProgramAdresleri a;
    // The three addresses are trimmed and default to empty text; the folder and file paths below
    // are taken as stored, untrimmed.
    a.duyuruSunucusu = s->value(QStringLiteral("DUYURUSUNUCU")).toString().trimmed();
    a.vergiTakvimi = s->value(QStringLiteral("VERGITAKVIMI")).toString().trimmed();
    a.guncellemeMerkezi = s->value(QStringLiteral("GUNCELLEMEMERKEZI")).toString().trimmed();
#ifdef Q_OS_WIN
    const QString ebyn = QStringLiteral("C:/ebyn");
    const QString ofdex = QStringLiteral("ofdex.bat");
#else
    const QString ebyn = QDir::homePath() + QStringLiteral("/ebyn");
    const QString ofdex = QStringLiteral("ofdex.sh");
#endif
    a.ebynKlasoru = s->value(QStringLiteral("EBYN"), ebyn).toString();
    // OFDEX's default is built from the EBYN value just read, so a custom folder moves it too:
    // EBYN set to D:/x with no OFDEX gives D:/x/ofdex.bat on Windows.
    a.ofdex = s->value(QStringLiteral("OFDEX"), QDir(a.ebynKlasoru).filePath(ofdex)).toString();
    a.kullanimKilavuzu = s->value(QStringLiteral("KILAVUZ"),
                                  QDir(programHome()).filePath(QStringLiteral("YardimKlvz.pdf")))
                             .toString();
    return a;
}

}  // namespace shell
