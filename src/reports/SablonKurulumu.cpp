/*
 * Lists and reads the report templates compiled into the program's resources under one prefix, and
 * copies them into a report folder without touching files already there. Each resource access
 * first registers the resource file, and each copy goes through writeFileAtomically.
 */
#include "reports/SablonKurulumu.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "reports/TextExports.h"

// Q_INIT_RESOURCE may not be used inside a namespace, so it sits in this file-level function that
// the namespaced code calls.
static void initReportResources() {
    Q_INIT_RESOURCE(raporlar);
}

namespace reports {

namespace {
const QString kPrefix = QStringLiteral(":/reports/Rapor/");
}

QStringList programSablonlari() {
    initReportResources();
    QStringList names = QDir(kPrefix).entryList(QDir::Files, QDir::Name);
    return names;
}

QByteArray programSablonu(const QString &fileName) {
    initReportResources();
    QFile f(kPrefix + fileName);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

QString varsayilanRaporKlasoru(const QString &veriKlasoru) {
    const QFileInfo data(veriKlasoru);
    // For example "D:/Data" gives "D:/Rapor": cleanPath resolves the ".." against the folder's
    // absolute path.
    return QDir::cleanPath(data.absoluteFilePath() + QStringLiteral("/../Rapor"));
}

SablonKurulumu sablonlariKur(const QString &raporKlasoru) {
    SablonKurulumu r;
    if (raporKlasoru.trimmed().isEmpty()) {
        r.hata = QStringLiteral("Rapor klasörü belirtilmedi..!");
        return r;
    }
    if (!QDir().mkpath(raporKlasoru)) {
        r.hata = QStringLiteral("Rapor klasörü oluşturulamadı: %1..!")
                     .arg(QDir::toNativeSeparators(raporKlasoru));
        return r;
    }
    for (const QString &name : programSablonlari()) {
        const QString target = QDir(raporKlasoru).filePath(name);
        if (QFileInfo::exists(target)) {
            r.korunan << name;
            continue;
        }
        QString error;
        // The first failed write ends the run with its message; names already added to kurulan and
        // korunan stay listed.
        if (!writeFileAtomically(target, programSablonu(name), &error)) {
            r.hata = error;
            return r;
        }
        r.kurulan << name;
    }
    return r;
}

}  // namespace reports
