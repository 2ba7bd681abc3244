/*
 * Sets up the main data module's dataset groups on the one connection and builds each code list
 * from its numbered definition. Start-up runs in three steps: baglanmayaBasla reads the settings
 * and starts the attach on another thread, baglantiSonucu waits for it and reports a failure, and
 * hazirla opens the start-up datasets while the code files are read in the background, then fills
 * the code lists. The destructor cancels, closes and detaches everything. The remaining helpers
 * reopen parameterised queries: the active taxpayer, the logged-in user and that user's agenda for
 * a day.
 */
#include "data/TDMBS.h"

#include <QDate>
#include <QDir>

#include "base/Prompter.h"
#include "codelists/KodListeleri.h"
#include "store/FbError.h"

namespace shell {

namespace {

// Definitions are numbered from 1, so liste(1) is definitions().at(0).
const codelists::Definition &liste(int number) {
    return codelists::definitions().at(number - 1);
}

// Expands to two constructor arguments: definition n's dataset and its layout's fields.
#define KOD_LISTESI(n) liste(n).dataset, liste(n).layout.fields

}  // namespace

TDMBS::KullaniciVeriKumeleri::KullaniciVeriKumeleri(store::Database &db)
    : IBDSUsers(db, QStringLiteral("IBDSUsers"),
                QStringLiteral("select * from USERS Order By USERNAME"), QStringLiteral("USERS"),
                QStringLiteral("GEN_USERS_ID")),
      IBQUsers(db, QStringLiteral("IBQUsers"),
               QStringLiteral("select * from Users where  USERNAME = :ulaskullan")) {}

TDMBS::KayitVeriKumeleri::KayitVeriKumeleri(store::Database &db)
    : IBDSMukellef(db, QStringLiteral("IBDSMukellef"),
                   QStringLiteral("select * from MUKELLEF order by KODU, UNVANI1"),
                   QStringLiteral("MUKELLEF"), QStringLiteral("GEN_MUKELLEF_ID")),
      IBQMukellef(db, QStringLiteral("IBQMukellef"),
                  QStringLiteral("select * from MUKELLEF Where ID = :ID")),
      IBDSMusavir(db, QStringLiteral("IBDSMusavir"),
                  QStringLiteral("select * from MUSAVIR order by KODU, ADI, SOYADI"),
                  QStringLiteral("MUSAVIR"), QStringLiteral("GEN_MUSAVIR_ID")),
      IBDSMukellefBeyan(db, QStringLiteral("IBDSMukellefBeyan"),
                        QStringLiteral("select * from BEYANNAME Where MUKELLEF_ID = :MUKELLEF_ID"),
                        QStringLiteral("BEYANNAME"), QStringLiteral("GEN_BEYANNAME_ID")),
      IBDSFaturaBil(
          db, QStringLiteral("IBDSFaturaBil"),
          QStringLiteral("select * from FATURA_BILGILER Where MUKELLEF_ID = :MUKELLEF_ID"),
          QStringLiteral("FATURA_BILGILER"), QStringLiteral("GEN_FATURA_BILGILER_ID")) {}

TDMBS::RaporVeriKumeleri::RaporVeriKumeleri(store::Database &db)
    : IBDRapor(db, QStringLiteral("IBDRapor"),
               QStringLiteral("select * from RAPOR Order By GRUBU, ID"), QStringLiteral("RAPOR"),
               QStringLiteral("GEN_RAPOR_ID")) {}

TDMBS::AjandaVeriKumeleri::AjandaVeriKumeleri(store::Database &db)
    : IBQGAjanda(db, QStringLiteral("IBQGAjanda"),
                 QStringLiteral("select * from AJANDA Where TARIH = :TARIH AND USERSID = :USERSID "
                                "Order By SAAT")),
      IBDAjanda(
          db, QStringLiteral("IBDAjanda"),
          QStringLiteral("select * from AJANDA Where USERSID = :USERSID Order By TARIH, SAAT"),
          QStringLiteral("AJANDA"), QStringLiteral("GEN_AJANDA_ID")) {}

TDMBS::PaketVeriKumeleri::PaketVeriKumeleri(store::Database &db)
    : IBDSPaket(db, QStringLiteral("IBDSPaket"),
                QStringLiteral("select * from PAKETLEME order by BEY_ID"),
                QStringLiteral("PAKETLEME"), QStringLiteral("GEN_PAKETLEME_ID")) {}

// The numbers 1 to 13 run in the same order as kodListeleri() returns the lists, so that each list
// is paired with its own definition.
TDMBS::TDMBS()
    : ClientDataDigerIadeler(KOD_LISTESI(1)),
      ClientDataUlke(KOD_LISTESI(2)),
      CDMuhOde(KOD_LISTESI(3)),
      ClientDataKismiIstisna(KOD_LISTESI(4)),
      ClientDataIadeHakki(KOD_LISTESI(5)),
      ClientDataTamIstisna(KOD_LISTESI(6)),
      ClientDataVergi(KOD_LISTESI(7)),
      CDGecici_Ind(KOD_LISTESI(8)),
      CDKGecici_Ind(KOD_LISTESI(9)),
      CDSerbestBolge(KOD_LISTESI(10)),
      CDIlce(KOD_LISTESI(11)),
      CDMuh_ILler(KOD_LISTESI(12)),
      CDTekDuzen(KOD_LISTESI(13)) {}

#undef KOD_LISTESI

// Declarations, then accounting, then the remaining datasets are closed, and only then is the
// connection detached.
TDMBS::~TDMBS() {
    // Whatever was posted is already committed; detaching commits the rest.
    beyannameler_.kapat();
    accounting.kapat();
    // Each dataset's pending edit is cancelled before it closes, and a database error is swallowed
    // so that the remaining datasets and the detach still run.
    for (store::Dataset *ds :
         {&efile.IBDSPaket, &registry.IBDSFaturaBil, &registry.IBDSMukellefBeyan,
          &organizer.IBQGAjanda, &organizer.IBDAjanda, &reports.IBDRapor, &registry.IBDSMusavir,
          &registry.IBQMukellef, &registry.IBDSMukellef, &users.IBQUsers, &users.IBDSUsers}) {
        try {
            if (ds->isEditing()) ds->cancel();
            ds->close();
        } catch (const store::FbError &) {
        }
    }
    try {
        // Detached last, after every dataset is closed; an error is ignored so that the destructor
        // does not throw.
        IBDBParametre.detach();
    } catch (const store::FbError &) {
    }
}

// The cause follows a blank line when it is non-empty or when the file is in use; with fileInUse
// set and an empty cause, the text ends in the blank line.
QString baglantiHatasiMetni(const QString &cause, bool fileInUse) {
    QString text = QStringLiteral("Veritabanı bağlantısı kurulamadı. İşleme devam edemezsiniz.");
    if (fileInUse || !cause.isEmpty()) text += QStringLiteral("\n\n") + cause;
    return text;
}

// hazirla runs only after a Hazir connection; BaglantiYok is passed straight back.
TDMBS::Sonuc TDMBS::olustur(Prompter &prompter, const TVeritabaniAyarlari::Editor &editor) {
    const Sonuc sonuc = baglan(prompter, editor);
    return sonuc == Sonuc::Hazir ? hazirla(prompter) : sonuc;
}

TDMBS::Sonuc TDMBS::baglan(Prompter &prompter, const TVeritabaniAyarlari::Editor &editor) {
    baglanmayaBasla(prompter, editor);
    return baglantiSonucu(prompter, editor);
}

// The lambda captures the connection parameters by value when the attach starts, so it attaches
// with the settings as they were then. Until baglantiSonucu waits on baglanti_, the attach is
// still running on that thread.
void TDMBS::baglanmayaBasla(Prompter &prompter, const TVeritabaniAyarlari::Editor &editor) {
    GelirTablosuModu = 1;
    VeritabaniAyarlari = std::make_unique<TVeritabaniAyarlari>(0, programKey());
    VeritabaniAyarlari->create(prompter, editor);

    // The database is attached on a thread of its own meanwhile (the first attach also loads and
    // starts the engine).
    baglanti_ = std::async(
        std::launch::async,
        [this, params = VeritabaniAyarlari->connectionParams()] { IBDBParametre.attach(params); });
}

// get() rethrows the attach's exception here, and only FbError is caught. Because get() consumes
// the future, each call must follow its own baglanmayaBasla. The result is BaglantiYok whether or
// not the settings are edited; a successful edit only adds the restart notice.
TDMBS::Sonuc TDMBS::baglantiSonucu(Prompter &prompter, const TVeritabaniAyarlari::Editor &editor) {
    try {
        baglanti_.get();
    } catch (const store::FbError &e) {
        prompter.error(baglantiHatasiMetni(e.userText(), e.isFileInUse()));
        if (VeritabaniAyarlari->edit(editor))
            prompter.information(QStringLiteral(
                "Ayarların geçerli olabilmesi için programı tekrar çalıştırmalısınız."));
        return Sonuc::BaglantiYok;
    }
    return Sonuc::Hazir;
}

// The code files are read in the background while the datasets open, so the two overlap.
TDMBS::Sonuc TDMBS::hazirla(Prompter &prompter) {
    // The code files are read on a thread of their own while the datasets are opened. Read
    // earlier, beside the main window being built, they would take the processor from it.
    kodDosyalari_ = codelists::CodeFiles::readInBackground(static_cast<int>(kodListeleri().size()),
                                                           kodKlasoru());
    // A dataset error returns Hata before the code files are waited for.
    try {
        acilisVeriKumeleri();
    } catch (const store::FbError &e) {
        prompter.error(e.userText());
        return Sonuc::Hata;
    }
    // If the background reading produced no future, the result is Hata and no message is shown.
    if (!kodDosyalari_.valid()) return Sonuc::Hata;
    try {
        // get() waits for the reading to finish; openAll then fills the lists, given in
        // kodListeleri() order.
        kodDosyalari_.get().openAll(kodListeleri());
    } catch (const codelists::CodeFileError &e) {
        prompter.error(e.message());
        return Sonuc::Hata;
    }
    return Sonuc::Hazir;
}

// Closing first makes each select run again even when the dataset is already open.
void TDMBS::acilisVeriKumeleri() {
    for (store::Dataset *ds :
         {&users.IBDSUsers, &registry.IBDSMukellef, &registry.IBDSMusavir, &reports.IBDRapor}) {
        ds->close();
        ds->open();
    }
}

// This order must match the constructor's definition numbers 1 to 13.
QVector<codelists::CodeList *> TDMBS::kodListeleri() {
    return {&ClientDataDigerIadeler,
            &ClientDataUlke,
            &CDMuhOde,
            &ClientDataKismiIstisna,
            &ClientDataIadeHakki,
            &ClientDataTamIstisna,
            &ClientDataVergi,
            &CDGecici_Ind,
            &CDKGecici_Ind,
            &CDSerbestBolge,
            &CDIlce,
            &CDMuh_ILler,
            &CDTekDuzen};
}

// Needs the settings to be loaded. For example, a data folder of "D:/Veri" on Windows gives
// "D:/Veri\XML".
QString TDMBS::kodKlasoru() const {
    return VeritabaniAyarlari->dataFolder() + QDir::separator() + QStringLiteral("XML");
}

// A null ID is sent as 0, which callers use to mean no taxpayer.
void TDMBS::aktifMukellefiAc(const QVariant &id) {
    registry.IBQMukellef.close();
    registry.IBQMukellef.setParam(QStringLiteral("ID"), id.isNull() ? QVariant(0) : id);
    registry.IBQMukellef.open();
}

// The user query must be open before the agenda reads that user's ID from it.
void TDMBS::kullaniciyiAc(const QString &userName) {
    users.IBQUsers.close();
    users.IBQUsers.setParam(QStringLiteral("ulaskullan"), userName);
    users.IBQUsers.open();
    bugunkuAjandayiAc();
}

// When the user query is closed or has no row, USERSID is 0.
void TDMBS::bugunkuAjandayiAc(const QDate &bugun) {
    organizer.IBQGAjanda.close();
    organizer.IBQGAjanda.setParam(QStringLiteral("TARIH"), bugun);
    organizer.IBQGAjanda.setParam(QStringLiteral("USERSID"),
                                  users.IBQUsers.isActive() && !users.IBQUsers.isEmpty()
                                      ? users.IBQUsers.value(QStringLiteral("ID"))
                                      : QVariant(0));
    organizer.IBQGAjanda.open();
}

}  // namespace shell
