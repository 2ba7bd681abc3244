#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

class QSettings;

namespace accounting {

// The named data sources of the bookkeeping and business-ledger programs, each bound to a
// folder. They are kept in the program settings (group "MUHASEBE_ALIAS") and edited in the
// "Muhasebe Veri Klasörleri" dialog.
//   ZLKMUH001   a bookkeeping data folder holding the counter table SAYACLAR.db
//   ZLKMUHROOT  the bookkeeping root with the firm list FIRMA.DB
//   ZLKISLROOT  the business-ledger root with the year list YILTOP.DB
//   ZLKISL001   the business-ledger data folder with Kart.DB, Gelir and Gider
class AliasTablosu {
public:
    static QString muh001() { return QStringLiteral("ZLKMUH001"); }
    static QString muhRoot() { return QStringLiteral("ZLKMUHROOT"); }
    static QString islRoot() { return QStringLiteral("ZLKISLROOT"); }
    static QString isl001() { return QStringLiteral("ZLKISL001"); }
    static QStringList adlar() { return {muh001(), muhRoot(), islRoot(), isl001()}; }
    static QString ayarGrubu() { return QStringLiteral("MUHASEBE_ALIAS"); }

    // Reads the table from the settings of the program key (tests and demo runs point them
    // elsewhere through DECLDESK_CONFIG_DIR).
    static AliasTablosu oku(const QString &programAnahtari);
    static AliasTablosu oku(QSettings &ayarlar);
    void yaz(const QString &programAnahtari) const;
    void yaz(QSettings &ayarlar) const;

    // The folder of an alias; empty when the alias is not set.
    QString klasor(const QString &alias) const { return klasorler_.value(alias); }
    void setKlasor(const QString &alias, const QString &klasor);
    bool bosMu() const;

    // The bookkeeping root: the folder of ZLKMUH001 up to and including the first "uh" of its
    // path (case-sensitive), so D:\Data\Muh\F01\2008 gives D:\Data\Muh. Empty when the alias is
    // not set or its path holds no "uh".
    QString muhasebeKoku() const;
    static QString kokKlasoru(const QString &muh001Klasoru);

private:
    QMap<QString, QString> klasorler_;
};

// A sub-folder by name, matching without regard to case when the exact name is not there (data
// copied from another system); the exact path when neither exists.
QString altKlasor(const QString &klasor, const QString &ad);

}  // namespace accounting
