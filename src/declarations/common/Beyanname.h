#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

#include "declarations/common/BeyannameKurallari.h"
#include "declarations/common/BeyannameTuru.h"

namespace shell {
class Prompter;
class TDMBS;
}  // namespace shell
namespace store {
class Dataset;
}

namespace declarations {

// The common model of one declaration kind over the data module's datasets: a new declaration
// with its header defaults, the duplicate-period test, saving, deleting with the kind's child
// rows, the close query of the entry form, approval and its lock, and the saved-declaration
// list. Made once per kind where the datasets are made; it ties every child row to its header,
// and saves the header (touched with the date and user of the change, and the kind's
// recomputed totals) with every row that is posted or deleted.
class Beyanname : public QObject {
    Q_OBJECT
public:
    Beyanname(shell::TDMBS &dm, const BeyannameTuru &tur, Bugun bugun = {},
              QObject *parent = nullptr);

    const BeyannameTuru &tur() const { return tur_; }
    store::Dataset &baslik() const { return *tur_.baslik; }
    shell::TDMBS &dm() const { return dm_; }
    QDate bugun() const;
    // The logged-in user's name, the active taxpayer's ID (null when none).
    QString kullaniciAdi() const;
    QVariant aktifMukellefId() const;
    // Whether the active taxpayer is gone from the register (deleted at another workstation
    // while still active here), and what the user is told then.
    bool aktifMukellefSilinmis() const;
    static QString silinmisMukellefMesaji();

    // "Kayıtlı Beyannameler": reopens the header dataset on the active taxpayer's declarations
    // of the kind, newest first.
    void kayitliBeyannameleriAc();

    // `YeniBeyanname`, up to the opening of the entry form: reopens the headers, appends one
    // with the defaults, reopens the child datasets on it (empty) and runs the duplicate-period
    // test. True when the entry form is to be opened (header in insert state); false when the
    // user declined the duplicate question, when no taxpayer is active or the active one was
    // deleted at another workstation, or on a database error (each told): nothing is stored.
    bool yeniBeyanname(shell::Prompter &prompter);
    // The header defaults on the appended (insert-state) header.
    void baslikVarsayilanlari();
    // Whether another declaration of the kind has the header's period (month or quarter, year,
    // period type) for the active taxpayer. A header with an empty period type never matches;
    // the header itself never matches.
    bool ayniDonemVar();

    // Reopens every child dataset on the current header row ("Beyannameyi Görüntüle", printing,
    // XML). With no current header they open empty.
    void cocuklariAc();
    // The same, for a saved declaration opened in the entry form: its form-held values reset.
    void beyannameyiAc();
    QVariant beyannameId() const;

    // "Kaydet": the kind's check first, then header to edit state and post; "Bilgiler Başarıyla
    // Kaydedildi..!". False when the check ended the command, or (after the database's message)
    // when the post failed; the header stays in edit state then.
    bool kaydet(shell::Prompter &prompter);
    // The kind's check of "Kaydet" and the entry form's "XML Oluştur"; false ends the command.
    bool kayitKontrolu(shell::Prompter &prompter);

    // "Sil": asks "Seçmiş Olduğunuz Beyanname Bilgileri Silinsin mi?" (No preselected) and on Yes
    // deletes the declaration. True when deleted.
    bool sil(shell::Prompter &prompter);
    // Deletes the current declaration: the kind's child rows (one statement per child table, in
    // the kind's order, only the rows of this header), then the header, in one unit of work. A
    // header never saved is dropped. Throws on failure: then nothing is deleted.
    void beyannameyiSil();

    // Whether the declaration open in the form is a new one the user has not saved yet.
    bool yeniBeyannameMi() const { return yeni_; }

    // The close query of the entry form. Kapat: the form may close; Kal: it stays open. A new
    // declaration never saved with "Kaydet" is asked about even when its rows have stored its
    // header: No removes the header and every row.
    enum class Kapanis { Kapat, Kal };
    Kapanis kapatmaSorgusu(shell::Prompter &prompter);

    // "Onayla" / "Onayı Kaldır": header to edit, ONAY := "Onaylı" / "Onaysız", post.
    bool onayla(bool onay, shell::Prompter &prompter);
    bool onayliMi() const;
    // Entry form caption with the approval suffix: "KDV 1 Beyannamesi {Onaylı}".
    QString formBasligi() const;

    // The alarm memo: UNVANI1 + " " + UNVANI2 + " " + AY + the kind's suffix.
    QString alarmNotu(bool listePenceresinden) const;
    // The print template's path under the report folder.
    QString yazdirmaSablonu(const QString &raporKlasoru) const;

    // "Satır Sil" of a child grid: deletes the current row. An error is shown when
    // hatayiGoster, otherwise ignored (the row stays).
    void satirSil(store::Dataset &cocuk, shell::Prompter &prompter, bool hatayiGoster = true);

private:
    void baglantilariKur();
    bool mukellefKayitli(const QVariant &id) const;
    // The header in edit state: its row locked, re-read as the database holds it.
    void basligiKilitle();
    void basligiDokun();

    shell::TDMBS &dm_;
    const BeyannameTuru &tur_;
    Bugun bugun_;
    bool yeni_ = false;
};

}  // namespace declarations
