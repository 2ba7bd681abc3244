#include "data/TDMBS.h"

#include <QDate>
#include <QDir>

#include "base/Prompter.h"
#include "codelists/KodListeleri.h"
#include "store/FbError.h"

namespace shell {

namespace {

const codelists::Definition &liste(int number) {
    return codelists::definitions().at(number - 1);
}

#define KOD_LISTESI(n) liste(n).dataset, liste(n).layout.fields

}  // namespace

TDMBS::TDMBS()
    : IBDSUsers(IBDBParametre, QStringLiteral("IBDSUsers"),
                QStringLiteral("select * from USERS Order By USERNAME"), QStringLiteral("USERS"),
                QStringLiteral("GEN_USERS_ID")),
      IBQUsers(IBDBParametre, QStringLiteral("IBQUsers"),
               QStringLiteral("select * from Users where  USERNAME = :ulaskullan")),
      IBDSMukellef(IBDBParametre, QStringLiteral("IBDSMukellef"),
                   QStringLiteral("select * from MUKELLEF order by KODU, UNVANI1"),
                   QStringLiteral("MUKELLEF"), QStringLiteral("GEN_MUKELLEF_ID")),
      IBQMukellef(IBDBParametre, QStringLiteral("IBQMukellef"),
                  QStringLiteral("select * from MUKELLEF Where ID = :ID")),
      IBDSMusavir(IBDBParametre, QStringLiteral("IBDSMusavir"),
                  QStringLiteral("select * from MUSAVIR order by KODU, ADI, SOYADI"),
                  QStringLiteral("MUSAVIR"), QStringLiteral("GEN_MUSAVIR_ID")),
      IBDSMukellefBeyan(IBDBParametre, QStringLiteral("IBDSMukellefBeyan"),
                        QStringLiteral("select * from BEYANNAME Where MUKELLEF_ID = :MUKELLEF_ID"),
                        QStringLiteral("BEYANNAME"), QStringLiteral("GEN_BEYANNAME_ID")),
      IBDSFaturaBil(
          IBDBParametre, QStringLiteral("IBDSFaturaBil"),
          QStringLiteral("select * from FATURA_BILGILER Where MUKELLEF_ID = :MUKELLEF_ID"),
          QStringLiteral("FATURA_BILGILER"), QStringLiteral("GEN_FATURA_BILGILER_ID")),
      IBDRapor(IBDBParametre, QStringLiteral("IBDRapor"),
               QStringLiteral("select * from RAPOR Order By GRUBU, ID"), QStringLiteral("RAPOR"),
               QStringLiteral("GEN_RAPOR_ID")),
      IBQGAjanda(IBDBParametre, QStringLiteral("IBQGAjanda"),
                 QStringLiteral("select * from AJANDA Where TARIH = :TARIH AND USERSID = :USERSID "
                                "Order By SAAT")),
      IBDSPaket(IBDBParametre, QStringLiteral("IBDSPaket"),
                QStringLiteral("select * from PAKETLEME order by BEY_ID"),
                QStringLiteral("PAKETLEME"), QStringLiteral("GEN_PAKETLEME_ID")),
      ClientDataDigerIadeler(KOD_LISTESI(1)),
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

TDMBS::~TDMBS() {
    // Whatever was posted is already committed; detaching commits the rest.
    beyannameler_.kapat();
    for (store::Dataset *ds : {&IBDSPaket, &IBDSFaturaBil, &IBDSMukellefBeyan, &IBQGAjanda, &IBDRapor,
                               &IBDSMusavir, &IBQMukellef, &IBDSMukellef, &IBQUsers, &IBDSUsers}) {
        try {
            if (ds->isEditing()) ds->cancel();
            ds->close();
        } catch (const store::FbError &) {
        }
    }
    try {
        IBDBParametre.detach();
    } catch (const store::FbError &) {
    }
}

QString baglantiHatasiMetni(const QString &cause, bool fileInUse) {
    QString text = QStringLiteral("Veritabanı bağlantısı kurulamadı. İşleme devam edemezsiniz.");
    if (fileInUse || !cause.isEmpty()) text += QStringLiteral("\n\n") + cause;
    return text;
}

TDMBS::Sonuc TDMBS::olustur(Prompter &prompter, const TVeritabaniAyarlari::Editor &editor) {
    GelirTablosuModu = 1;
    VeritabaniAyarlari = std::make_unique<TVeritabaniAyarlari>(0, programKey());
    VeritabaniAyarlari->create(prompter, editor);

    try {
        IBDBParametre.attach(VeritabaniAyarlari->connectionParams());
    } catch (const store::FbError &e) {
        prompter.error(baglantiHatasiMetni(e.userText(), e.isFileInUse()));
        if (VeritabaniAyarlari->edit(editor))
            prompter.information(QStringLiteral(
                "Ayarların geçerli olabilmesi için programı tekrar çalıştırmalısınız."));
        return Sonuc::BaglantiYok;
    }

    try {
        acilisVeriKumeleri();
        kodListeleriniYukle();
    } catch (const store::FbError &e) {
        prompter.error(e.userText());
        return Sonuc::Hata;
    } catch (const codelists::CodeFileError &e) {
        prompter.error(e.message());
        return Sonuc::Hata;
    }
    return Sonuc::Hazir;
}

void TDMBS::acilisVeriKumeleri() {
    for (store::Dataset *ds : {&IBDSUsers, &IBDSMukellef, &IBDSMusavir, &IBDRapor}) {
        ds->close();
        ds->open();
    }
}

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

void TDMBS::kodListeleriniYukle() {
    const QString sep = QDir::separator();
    codelists::loadAll(kodListeleri(),
                       VeritabaniAyarlari->dataFolder() + sep + QStringLiteral("XML"));
}

void TDMBS::aktifMukellefiAc(const QVariant &id) {
    IBQMukellef.close();
    IBQMukellef.setParam(QStringLiteral("ID"), id.isNull() ? QVariant(0) : id);
    IBQMukellef.open();
}

void TDMBS::kullaniciyiAc(const QString &userName) {
    IBQUsers.close();
    IBQUsers.setParam(QStringLiteral("ulaskullan"), userName);
    IBQUsers.open();
    bugunkuAjandayiAc();
}

void TDMBS::bugunkuAjandayiAc() {
    IBQGAjanda.close();
    IBQGAjanda.setParam(QStringLiteral("TARIH"), QDate::currentDate());
    IBQGAjanda.setParam(QStringLiteral("USERSID"), IBQUsers.isActive() && !IBQUsers.isEmpty()
                                                       ? IBQUsers.value(QStringLiteral("ID"))
                                                       : QVariant(0));
    IBQGAjanda.open();
}

}  // namespace shell
