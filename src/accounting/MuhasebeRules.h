#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace shell {
class Prompter;
class TDMBS;
struct MuhasebeVeriKumeleri;
}  // namespace shell
namespace store {
class Database;
}

namespace accounting {

// The active taxpayer's accounting links (MUHASEBE) and their formulas (MUHFORMUL): the rules
// of the two datasets, attached once where the program is put together, and the commands of
// "Muhasebe Entegrasyonu Ayarları" that replace or add links.
//  - A link row saved belongs to the active taxpayer; a formula row saved belongs to the link
//    row the link dataset stands on; a new formula row starts with "Borç Toplamı".
//  - A link's flag ("Formül Tanımlı mı ?") is "Evet" when it has formula rows, else "Hayır".
class MuhasebeRules : public QObject {
    Q_OBJECT
public:
    MuhasebeRules(shell::TDMBS &dm, shell::Prompter &prompter, QObject *parent = nullptr);

    shell::MuhasebeVeriKumeleri &ds() const;
    void setPrompter(shell::Prompter &prompter) { prompter_ = &prompter; }

    // The active taxpayer's ID (0 when none).
    QVariant aktifMukellefId() const;
    // Re-opens the active taxpayer's link rows.
    void baglantilariAc();
    // Re-opens the formula rows of the current link row.
    void formulleriAc();
    // After the formula editor: the current link's flag from its formula rows, saved.
    void formulBayraginiGuncelle();

    // "Yeni Alan Ekle" → "Kaydet": a custom field (HESAPADI "OZEL") for an exemption code of
    // KDV1 or a payment type of the withholding return, into column "Tutar" or "Vergi". False
    // (after "Lütfen Tüm Alanları Doldurunuz..!") when something is not chosen.
    bool ozelAlanEkle(const QString &beyannameTuru, const QString &bolum, const QString &kod,
                      const QString &sutun);
    static QString ozelAlanMetni(const QString &kod, const QString &sutun) {
        return kod + QStringLiteral(" -> ") + sutun;
    }
    static QStringList kdv1OzelBolumleri();

    // "Şablondan Getir": asks, then replaces the taxpayer's links and formulas with the
    // built-in template (116 links, 70 formula rows). False when the user said No.
    bool sablondanGetir();
    // "Formül Kopyala": asks, then replaces the active taxpayer's links and formulas with
    // copies of those of the taxpayer given (the active one itself included; the copies keep
    // the custom-field marker). A null source (nobody chosen) does nothing. False when nothing
    // was copied.
    bool formulKopyala(const QVariant &kaynakMukellefId);

    // Writes the template's links and formula rows for a taxpayer (in the unit of work open).
    static void sablonuYaz(store::Database &db, const QVariant &mukellefId);

    static QString evet() { return QStringLiteral("Evet"); }
    static QString hayir() { return QStringLiteral("Hayır"); }
    static QString ozel() { return QStringLiteral("OZEL"); }

private:
    void kurallariBagla();
    // Deletes the taxpayer's formula rows and links (in the unit of work open).
    void baglantilariSil(const QVariant &mukellefId);

    shell::TDMBS &dm_;
    shell::Prompter *prompter_;
};

}  // namespace accounting
