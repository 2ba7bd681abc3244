#pragma once

#include <QString>
#include <QStringList>

namespace reports {

// The report templates that come with the program.
QStringList programSablonlari();
// The text of a shipped template (empty for an unknown name).
QByteArray programSablonu(const QString &fileName);

// The report folder that belongs to a data folder when none is set: "Rapor" beside it.
QString varsayilanRaporKlasoru(const QString &veriKlasoru);

// Puts the shipped templates into a report folder (made when missing). A template already
// there is kept: it may be the user's own design. Each file is written whole or not at all.
struct SablonKurulumu {
    QStringList kurulan;  // written now
    QStringList korunan;  // already there, left alone
    QString hata;         // Turkish message; empty on success
    bool ok() const { return hata.isEmpty(); }
};
SablonKurulumu sablonlariKur(const QString &raporKlasoru);

}  // namespace reports
