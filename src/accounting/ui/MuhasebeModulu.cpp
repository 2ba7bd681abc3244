/*
 * Links the bookkeeping data to the declaration screens: it opens the connection and folder
 * dialogs, copies or links a bookkeeping firm or ledger card to a taxpayer, and moves account
 * totals into KDV1 and KDV2 sections. Each reader receives a function that reads the alias table
 * again on every call, so folder changes take effect without rebuilding anything. Read failures
 * arrive as ParadoxHatasi and are reported through the prompter instead of being passed on.
 * mukellefAktiflesti must open veri_ for the active taxpayer before bolumuDoldur will move
 * anything.
 */
#include "accounting/ui/MuhasebeModulu.h"

#include <QApplication>

#include "accounting/FormulHesabi.h"
#include "accounting/HesapTablosu.h"
#include "accounting/IsletmeDefteriReader.h"
#include "accounting/MuhasebeAktarimi.h"
#include "accounting/MuhasebeDoldurma.h"
#include "accounting/MuhasebeRules.h"
#include "accounting/MuhasebeVerisi.h"
#include "accounting/MukellefAktarimi.h"
#include "accounting/ParadoxReader.h"
#include "accounting/ui/TFrmFormulTanim.h"
#include "accounting/ui/TFrmHesapSec.h"
#include "accounting/ui/TFrmIsletmeSec.h"
#include "accounting/ui/TFrmMuhAktar.h"
#include "accounting/ui/TFrmMuhAlanEkle.h"
#include "accounting/ui/TFrmMuhFirmaSec.h"
#include "accounting/ui/TFrmMuhasebeEnt.h"
#include "accounting/ui/TFrmMuhasebeKlasorleri.h"
#include "base/Prompter.h"
#include "data/BeyannameVeriKumeleri.h"
#include "data/MuhasebeVeriKumeleri.h"
#include "data/TDMBS.h"
#include "declarations/common/BeyannameTuru.h"
#include "declarations/kdv1/Kdv1Rules.h"
#include "declarations/kdv2/Kdv2Rules.h"
#include "store/Dataset.h"
#include "widgets/KartPenceresi.h"

namespace accounting::ui {

namespace {

// The modal dialog on top is preferred as the parent, so a new dialog opens above it rather than
// behind it.
QWidget *etkinPencere() {
    return QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                             : QApplication::activeWindow();
}

// A reason the bookkeeping data cannot be used, told with the settings hint.
void ayarHatasi(shell::Prompter &p, const ParadoxHatasi &e) {
    QString mesaj = MuhasebeVerisi::ayarHatasiMesaji();
    // The library's message is added only when it says more than the settings hint, so the same
    // text is not shown twice.
    if (e.mesaj() != mesaj) mesaj += QStringLiteral("\n\n") + e.mesaj();
    p.error(mesaj, shell::Prompter::defaultCaption());
}

}  // namespace

MuhasebeModulu::MuhasebeModulu(shell::TDMBS &dm, shell::Prompter &prompter,
                               const QString &programAnahtari, QObject *parent)
    : QObject(parent), dm_(dm), prompter_(prompter), programAnahtari_(programAnahtari) {
    // The lambda captures this, so the readers must not outlive the module.
    const auto aliaslar = [this] { return this->aliaslar(); };
    veri_ = std::make_unique<MuhasebeVerisi>(aliaslar);
    isletme_ = std::make_unique<IsletmeDefteriReader>(aliaslar);
    // Created with this as its parent, so Qt deletes it together with the module.
    kurallar_ = new MuhasebeRules(dm_, prompter_, this);
    // Takes *veri_ by reference, which is why veri_ has to be made first.
    doldurma_ = std::make_unique<MuhasebeDoldurma>(dm_, *veri_);
}

MuhasebeModulu::~MuhasebeModulu() = default;

AliasTablosu MuhasebeModulu::aliaslar() const {
    return AliasTablosu::oku(programAnahtari_);
}

void MuhasebeModulu::mukellefAktiflesti() {
    store::Dataset &m = dm_.registry.IBQMukellef;
    // With no active taxpayer or an empty dataset, empty firm and year texts are passed.
    const bool var = m.isActive() && !m.isEmpty();
    veri_->ac(var ? m.text(QStringLiteral("MUHASEBEFIRMA")) : QString(),
              var ? m.text(QStringLiteral("MUHASEBEYIL")) : QString(), prompter_);
}

void MuhasebeModulu::baglantiTanimlari(QWidget *pencere) {
    kurallar_->baglantilariAc();
    TFrmMuhasebeEnt::Islemler islemler;
    islemler.formulTanimla = [this](QWidget *w) {
        kurallar_->formulleriAc();
        {
            TFrmFormulTanim f(
                kurallar_->ds().IBDSMuhasebe, kurallar_->ds().IBDSMuhFormul,
                [this](QWidget *fw) {
                    store::Dataset &fr = kurallar_->ds().IBDSMuhFormul;
                    const Hesap *h = hesapSec(fw, fr.text(QStringLiteral("HESAPNO")), prompter_);
                    // A cancelled selection leaves the formula row unchanged.
                    if (!h) return;
                    fr.setValue(QStringLiteral("HESAPKODU"), veri_->hesapKodu(h->no));
                    fr.setValue(QStringLiteral("HESAPADI"), h->ad);
                    fr.setValue(QStringLiteral("HESAPNO"), h->no);
                },
                w);
            f.exec();
        }
        store::Dataset &fr = kurallar_->ds().IBDSMuhFormul;
        // A row left in edit mode when the dialog closes is discarded, not saved.
        if (fr.isEditing()) fr.cancel();
        kurallar_->formulBayraginiGuncelle();
    };
    islemler.alanEkle = [this](QWidget *w) {
        TFrmMuhAlanEkle d(*kurallar_,
                          {dm_.ClientDataKismiIstisna, dm_.ClientDataTamIstisna,
                           dm_.ClientDataDigerIadeler, dm_.CDMuhOde},
                          w);
        d.exec();
    };
    // Gives a null QVariant when no taxpayer picker has been set.
    islemler.mukellefSec = [this](QWidget *w) { return mukellefSec ? mukellefSec(w) : QVariant(); };
    TFrmMuhasebeEnt ent(*kurallar_, islemler, pencere);
    ent.exec();
}

void MuhasebeModulu::klasorleriDuzenle(QWidget *pencere) {
    TFrmMuhasebeKlasorleri d(aliaslar(), pencere);
    // A cancelled dialog leaves the saved folders untouched.
    if (d.exec() != QDialog::Accepted) return;
    d.tablo().yaz(programAnahtari_);
    // The active taxpayer's data are looked for again in the folders now given.
    mukellefAktiflesti();
}

void MuhasebeModulu::firmaSec(store::Dataset &mukellef, bool kopya, QWidget *pencere) {
    QVector<MuhasebeFirmasi> firmalar;
    try {
        // The firms are read before the dialog opens, so a read error stops here with the settings
        // hint.
        firmalar = veri_->firmalar();
    } catch (const ParadoxHatasi &e) {
        ayarHatasi(prompter_, e);
        return;
    }
    TFrmMuhFirmaSec d(firmalar, pencere);
    if (d.exec() != QDialog::Accepted || !d.secilen()) return;
    widgets::runCommand([&] {
        // Copying moves the firm's data into the taxpayer and says so; otherwise the taxpayer is
        // only linked to the firm for the chosen year.
        if (kopya) {
            mukellefaktarimi::firmaKopyala(mukellef, *d.secilen());
            prompter_.information(mukellefaktarimi::aktarildiMesaji());
        } else {
            mukellefaktarimi::firmaBagla(mukellef, *d.secilen(), d.secilenYil());
        }
    });
}

void MuhasebeModulu::kartSec(store::Dataset &mukellef, bool kopya, QWidget *pencere) {
    QVector<IsletmeKarti> kartlar;
    QVector<IsletmeYili> yillar;
    // Cards and years are read in one try block, so failure of either one shows the ledger hint
    // instead of the bookkeeping one.
    try {
        kartlar = isletme_->kartlar();
        yillar = isletme_->yillar();
    } catch (const ParadoxHatasi &e) {
        prompter_.error(e.mesaj() + QStringLiteral("\n\n") +
                            QStringLiteral("Lütfen İşletme Entegrasyonu Ayarlarınızı Kontrol "
                                           "Ediniz..!"),
                        shell::Prompter::defaultCaption());
        return;
    }
    TFrmIsletmeSec d(kartlar, yillar, pencere);
    if (d.exec() != QDialog::Accepted || !d.secilen()) return;
    widgets::runCommand([&] {
        if (kopya) {
            mukellefaktarimi::kartKopyala(mukellef, *d.secilen());
            prompter_.information(mukellefaktarimi::aktarildiMesaji());
        } else {
            mukellefaktarimi::kartBagla(mukellef, *d.secilen(), d.secilenYil());
        }
    });
}

void MuhasebeModulu::beyannameyiDoldur(const declarations::BeyannameTuru &tur,
                                       shell::Prompter &prompter) {
    // The filler is chosen by the dynamic type of the declaration's rules; any other declaration
    // only gets a warning.
    if (auto *kdv1 = dynamic_cast<declarations::Kdv1Rules *>(tur.kurallar)) {
        doldurma_->kdv1Doldur(*kdv1, prompter);
    } else if (auto *kdv2 = dynamic_cast<declarations::Kdv2Rules *>(tur.kurallar)) {
        doldurma_->kdv2Doldur(*kdv2, prompter);
    } else {
        prompter.warning(declarations::BeyannameKomutlari::kullanilamiyorMesaji());
    }
}

const Hesap *MuhasebeModulu::hesapSec(QWidget *pencere, const QString &hesapNo,
                                      shell::Prompter &prompter) {
    std::shared_ptr<const HesapTablosu> plan;
    try {
        plan = veri_->hesapPlani();
    } catch (const ParadoxHatasi &e) {
        ayarHatasi(prompter, e);
        return nullptr;
    }
    // The returned account comes from the dialog built on this plan, and keeping the plan here
    // keeps it alive after the local pointer goes, until the next selection replaces it.
    secimPlani_ = plan;
    TFrmHesapSec d(*veri_, plan, pencere);
    if (!hesapNo.isEmpty()) d.git(hesapNo);
    if (d.exec() != QDialog::Accepted) return nullptr;
    return d.secilen();
}

void MuhasebeModulu::bolumuDoldur(const declarations::BeyannameTuru &tur, int bolum,
                                  shell::Prompter &prompter) {
    // Both the declaration code and the rules type must match, so KDV1 rules under another code
    // count as unusable.
    auto *kdv1 =
        tur.kod == u"KDV1" ? dynamic_cast<declarations::Kdv1Rules *>(tur.kurallar) : nullptr;
    const bool kdv2 =
        tur.kod == u"KDV2" && dynamic_cast<declarations::Kdv2Rules *>(tur.kurallar) != nullptr;
    if (!kdv1 && !kdv2) {
        prompter.warning(declarations::BeyannameKomutlari::kullanilamiyorMesaji());
        return;
    }
    // Nothing can be moved until mukellefAktiflesti has opened the bookkeeping data.
    if (!veri_->acikMi()) {
        prompter.error(MuhasebeVerisi::ayarHatasiMesaji(), shell::Prompter::defaultCaption());
        return;
    }
    TFrmMuhAktar::Islemler islemler;
    islemler.hesapSec = [this, &prompter](QWidget *w, const QString &no) {
        return hesapSec(w, no, prompter);
    };
    islemler.hesapKodu = [this](const QString &no) { return veri_->hesapKodu(no); };
    // kdv1 and bolum are captured by value and prompter by reference, so the dialog must close
    // before the caller's prompter goes away.
    islemler.aktar = [this, kdv1, bolum, &prompter](const QString &no, const QString &deger,
                                                    const QString &alan) {
        std::shared_ptr<const HesapTablosu> plan;
        MuhasebeVerisi::HesapAdresi adres;
        try {
            plan = veri_->hesapPlani();
            // A seller row of KDV2 is made from the account's address-book entry.
            if (!kdv1 && bolum == 12) adres = veri_->hesapAdresi(no);
        } catch (const ParadoxHatasi &e) {
            ayarHatasi(prompter, e);
            // False tells the dialog the value was not moved.
            return false;
        }
        // The period of the declaration being edited.
        const store::Dataset &b =
            kdv1 ? dm_.declarations().IBDSKDV1_Genel : dm_.declarations().IBDSKDV2_Genel;
        // The total depends on the declaration's month and type, read from the general dataset of
        // whichever declaration is being filled.
        const double v = HesapTutarHesapla(*plan, no, deger, b.text(QStringLiteral("AY")),
                                           b.text(QStringLiteral("TIP")));
        if (kdv1)
            MuhasebeAktarimi(dm_, *kdv1).kdv1Aktar(bolum, alan, v);
        else
            MuhasebeAktarimi(dm_).kdv2Aktar(bolum, alan, v, adres);
        return true;
    };
    TFrmMuhAktar d(islemler, etkinPencere());
    d.exec();
}

void MuhasebeModulu::hesapPlaniAc(int, shell::Prompter &prompter) {
    // The plan is opened only for browsing, and the chosen account is discarded.
    hesapSec(etkinPencere(), QString(), prompter);
}

}  // namespace accounting::ui
