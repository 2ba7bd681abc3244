// The accounting windows driven offscreen over a real parameter database and bookkeeping
// tables written with pxlib: the link definitions with the template and the formula editor and
// its account picker, the custom-field dialog, the account status, the single-account transfer
// into an open KDV1 declaration, "Muhasebe Programından Al" of the KDV1 and KDV2 forms, the firm
// and card pickers, the data-source folders, and every window's size on a 1366×768 screen.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

#include "MuhasebeFixture.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "accounting/FormulHesabi.h"
#include "accounting/MuhasebeRules.h"
#include "accounting/MuhasebeVerisi.h"
#include "accounting/ui/MuhasebeModulu.h"
#include "accounting/ui/TFrmFormulTanim.h"
#include "accounting/ui/TFrmHesapDurumu.h"
#include "accounting/ui/TFrmHesapSec.h"
#include "accounting/ui/TFrmIsletmeSec.h"
#include "accounting/ui/TFrmMuhAktar.h"
#include "accounting/ui/TFrmMuhAlanEkle.h"
#include "accounting/ui/TFrmMuhFirmaSec.h"
#include "accounting/ui/TFrmMuhasebeEnt.h"
#include "accounting/ui/TFrmMuhasebeKlasorleri.h"
#include "data/BeyannameVeriKumeleri.h"
#include "data/MuhasebeVeriKumeleri.h"
#include "data/TDMBS.h"
#include "declarations/common/Beyanname.h"
#include "declarations/kdv1/Kdv1Rules.h"
#include "declarations/kdv2/Kdv2Rules.h"
#include "declarations/ui/BeyannameOrtami.h"
#include "declarations/ui/TFrmKDV1.h"
#include "declarations/ui/TFrmKDV2.h"
#include "store/Dataset.h"
#include "store/UnitOfWork.h"
#include "widgets/DbGrid.h"
#include "widgets/DbWidgets.h"

using namespace accounting;
using namespace accounting::ui;
using testsupport::hesap;
using Answer = shell::Prompter::Answer;

namespace {

// Runs the step on the next modal window once it is shown (each step may open the next one).
void sonraki(std::function<void(QWidget *)> adim) {
    // Polls on a zero-delay timer: when no modal window is active yet, because the blocking call
    // that opens it has not entered its dialog loop, the lambda queues itself again; once one is
    // active, the step runs against it. The caller must queue the step before making that blocking
    // call, since the timer only fires inside the call's event loop. If no modal ever appears, the
    // lambda keeps re-queuing for as long as an event loop runs.
    QTimer::singleShot(0, [adim = std::move(adim)] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w) {
            sonraki(adim);
            return;
        }
        adim(w);
    });
}

// A null widget sends the key to whatever has focus. Callers pass Qt key codes as plain ints, and
// they are cast back to Qt::Key.
void tus(QWidget *w, int key) {
    QTest::keyClick(w ? w : QApplication::focusWidget(), static_cast<Qt::Key>(key));
}

// Within a 1366×768 screen less a task bar and the window's frame.
bool sigar(QWidget *w) {
    // Frame geometry includes the window decoration, so the height limit is 768 − 40 − 30 = 698. A
    // 1366×698 frame passes, and a 1366×699 frame fails.
    const QSize s = w->frameGeometry().size();
    return s.width() <= 1366 && s.height() <= 768 - 40 - 30;
}

}  // namespace

// The slots run in declaration order over one parameter database, one taxpayer and one accounting
// module, all built once in initTestCase. Links, formulas and returns left by one test are seen by
// the tests after it, which is why init only resets the prompter and formundanDoldurma rewrites
// the link tables itself.
class TstMuhasebePencereleri : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void baglantiTanimlariVeFormul();
    void ozelAlanPenceresi();
    void hesapSecimi();
    void hesapDurumu();
    void tekHesapAktarimi();
    void kdv2SaticiAktarimi();
    void formundanDoldurma_data();
    void formundanDoldurma();
    void firmaVeKartSecimi();
    void secicilerOkunamayanTablo_data();
    void secicilerOkunamayanTablo();
    void veriKlasorleri();
    void pencereBoyutlari();

private:
    // A new return of the kind (KDV1 when none is given), saved for March.
    void yeniBeyanname(declarations::TurKurallari *tur = nullptr);
    // Shorthand for the declaration datasets: the KDV1 withholding rows and the KDV2 seller rows.
    shell::BeyannameVeriKumeleri &k() { return dm_->declarations(); }
    MuhasebeRules &kurallar() { return modul_->kurallar(); }

    // The configuration folder is created under the system temp path and removed with the test
    // object. initTestCase points the config variable at it before anything reads settings.
    QTemporaryDir ayarlar_{QDir::tempPath() + QStringLiteral("/dd-ayar-XXXXXX")};
    testsupport::MuhasebeKlasoru klasor_;
    std::unique_ptr<testsupport::TestDatabase> tdb_;
    std::unique_ptr<shell::TDMBS> dm_;
    testsupport::ScriptedPrompter prompter_;
    std::unique_ptr<declarations::Kdv1Rules> kdv1_;
    std::unique_ptr<declarations::Kdv2Rules> kdv2_;
    std::unique_ptr<MuhasebeModulu> modul_;
    // The taxpayer ID is taken from the generator in initTestCase. Every SQL check below filters
    // by it.
    int mukellef_ = 0;
};

void TstMuhasebePencereleri::initTestCase() {
    // This is set first, so any settings the program reads or writes go to the temporary folder.
    qputenv("DECLDESK_CONFIG_DIR", ayarlar_.path().toUtf8());
    // The alias table is written under the same name the module is built with, so the module finds
    // this fixture's accounting folders.
    klasor_.aliaslar().yaz(QStringLiteral("KRV_ZEZIZI"));
    // Widget prompts go to the scripted prompter. The tests read its texts and messages back and
    // plan its answers in advance.
    widgets::setPrompter(&prompter_);
    // QTest::keyClicks in hesapSecimi types "600.01" one key at a time, and a tree view joins keys
    // into a single search only within the keyboard input interval. A 10-second interval keeps the
    // whole string as one search even on slow machines.
    QApplication::setKeyboardInputInterval(10000);
    // The month-keyed maps are the debit and credit figures that hesapDurumu reads back. For 60001
    // they are debit 50 in month 6 and credits 1000, 80 and 100 in months 3, 6 and 4, which gives
    // the 1.180,00 credit total. The trailing arguments give the level and the parent account.
    klasor_.hesapPlaniYaz({
        hesap(QStringLiteral("191"), QStringLiteral("İNDİRİLECEK KDV"), {{3, 26}}),
        hesap(QStringLiteral("19101"), QStringLiteral("%18 İNDİRİLECEK"), {{3, 18}}, {}, 2,
              QStringLiteral("191")),
        hesap(QStringLiteral("600"), QStringLiteral("YURT İÇİ SATIŞLAR"), {}, {{3, 1000}}),
        hesap(QStringLiteral("60001"), QStringLiteral("%18 SATIŞLAR"), {{6, 50}},
              {{3, 1000}, {6, 80}, {4, 100}}, 2, QStringLiteral("600")),
        hesap(QStringLiteral("60001001"), QStringLiteral("MAĞAZA"), {}, {{3, 1000}}, 3,
              QStringLiteral("60001")),
    });
    tdb_ = std::make_unique<testsupport::TestDatabase>();
    dm_ = std::make_unique<shell::TDMBS>();
    dm_->IBDBParametre.attach(tdb_->params());
    store::Database &db = dm_->IBDBParametre;
    db.execute(QStringLiteral(
        "insert into USERS (ID, USERNAME) values (GEN_ID(GEN_USERS_ID, 1), 'Ayşe')"));
    // The ID is drawn before the insert so the row can be written with it and found later. The
    // accounting firm F01 and year 2008 on this row are what the picker tests expect to see
    // unchanged.
    mukellef_ = static_cast<int>(db.nextGeneratorValue(QStringLiteral("GEN_MUKELLEF_ID")));
    db.execute(QStringLiteral("insert into MUKELLEF (ID, KODU, UNVANI1, TIP, MUHASEBEFIRMA, "
                              "MUHASEBEYIL) values (?, '100', 'DENEME', 'Bilanço Esası', 'F01', "
                              "'2008')"),
               {mukellef_});
    // The user is opened first, then the taxpayer is made active on top of it.
    dm_->kullaniciyiAc(QStringLiteral("Ayşe"));
    dm_->aktifMukellefiAc(mukellef_);
    // There are two full-exemption codes, 301 and 302. The custom-field dialog lists them when its
    // second section row is chosen.
    dm_->ClientDataTamIstisna.open(
        {{QStringLiteral("301"), QStringLiteral("11/1-a"), QStringLiteral("Mal İhracatı")},
         {QStringLiteral("302"), QStringLiteral("11/1-b"), QStringLiteral("Hizmet İhracatı")}});
    // Both rule sets get a fixed clock, so their behaviour does not depend on the day the tests
    // run.
    kdv1_ = std::make_unique<declarations::Kdv1Rules>(*dm_, prompter_,
                                                      [] { return QDate(2008, 4, 15); });
    kdv2_ = std::make_unique<declarations::Kdv2Rules>(*dm_, prompter_,
                                                      [] { return QDate(2008, 4, 15); });
    modul_ = std::make_unique<MuhasebeModulu>(*dm_, prompter_, QStringLiteral("KRV_ZEZIZI"));
    // The module opens the taxpayer's accounting data from the alias folders. The QVERIFY confirms
    // the fixture tables were found.
    modul_->mukellefAktiflesti();
    QVERIFY(modul_->veri().acikMi());
}

void TstMuhasebePencereleri::cleanupTestCase() {
    // The module and the rule sets hold references to *dm_, so they are destroyed before it.
    modul_.reset();
    kdv2_.reset();
    kdv1_.reset();
    dm_.reset();
}

void TstMuhasebePencereleri::init() {
    // Both the recorded texts and any unused planned answers are dropped, so nothing from one test
    // leaks into the next.
    prompter_.clear();
    prompter_.answers.clear();
}

void TstMuhasebePencereleri::yeniBeyanname(declarations::TurKurallari *tur) {
    if (!tur) tur = kdv1_.get();
    store::Dataset &b = *tur->tur().baslik;
    // Pending edits from an earlier test are cancelled on the child tables and then on the header.
    // Starting a new return from edit mode would otherwise carry a half-written row along.
    for (const declarations::CocukTablo &c : tur->tur().cocuklar)
        if (c.veriKumesi->isEditing()) c.veriKumesi->cancel();
    if (b.isEditing()) b.cancel();
    // A Yes is queued in case creating the return asks a question.
    prompter_.plan(Answer::Yes);
    QVERIFY(tur->beyanname().yeniBeyanname(prompter_));
    b.setValue(QStringLiteral("TIP"), QStringLiteral("Aylık"));
    b.setValue(QStringLiteral("AY"), QStringLiteral("Mart"));
    // After saving, the prompter is reset, so each test counts only its own prompts.
    QVERIFY(tur->beyanname().kaydet(prompter_));
    prompter_.clear();
    prompter_.answers.clear();
}

// ---------------------------------------------------------------------------------------------

void TstMuhasebePencereleri::baglantiTanimlariVeFormul() {
    // These flags are set inside nested steps and checked after the blocking call returns. A
    // QVERIFY inside a lambda only leaves that lambda, so the flags prove that each window really
    // opened.
    bool formulAcildi = false, secildi = false;
    // This step is queued before baglantiTanimlari opens the link window modally, further down.
    sonraki([&](QWidget *w) {
        auto *ent = qobject_cast<TFrmMuhasebeEnt *>(w);
        QVERIFY(ent);
        prompter_.plan(Answer::Yes);
        // The template load asks for confirmation, which the planned Yes answers. Its 116 links
        // are then grouped into five kind nodes in the tree.
        ent->trigger(QStringLiteral("Şablondan Getir"));
        // Grouped by kind: five groups, 116 links under them.
        auto *m = qobject_cast<QStandardItemModel *>(ent->agac()->model());
        QCOMPARE(m->rowCount(), 5);
        int n = 0;
        for (int g = 0; g < m->rowCount(); ++g)
            n += m->item(g)->rowCount();
        QCOMPARE(n, 116);
        // The first KDV1 link ("% 1 KDV MATRAHI"), opened with Enter.
        QStandardItem *kdv1 = m->findItems(QStringLiteral("KDV1")).first();
        // Selecting a tree row moves the link dataset to that link, as the ALAN check shows.
        ent->agac()->setCurrentIndex(kdv1->child(0)->index());
        QCOMPARE(kurallar().ds().IBDSMuhasebe.text(QStringLiteral("ALAN")),
                 QStringLiteral("% 1 KDV MATRAHI"));
        // The formula window step is queued before the Enter below opens it.
        sonraki([&, ent](QWidget *fw) {
            auto *f = qobject_cast<TFrmFormulTanim *>(fw);
            QVERIFY(f);
            formulAcildi = true;
            f->trigger(QStringLiteral("Ekle"));
            // F3 on the new row: the picker, on the account typed as "600.01".
            sonraki([&](QWidget *pw) {
                auto *p = qobject_cast<TFrmHesapSec *>(pw);
                QVERIFY(p);
                // git looks the account up by its raw number, 60001. The dialogs display that
                // number as 600.01.
                QVERIFY(p->git(QStringLiteral("60001")));
                tus(p->agac(), Qt::Key_Return);
                secildi = true;
            });
            // F3 blocks until the picker closes. The new formula row then holds the chosen
            // account's dotted code, name and raw number, with the debit total as its default
            // value type.
            QTest::keyClick(f->grid(), Qt::Key_F3);
            store::Dataset &fr = kurallar().ds().IBDSMuhFormul;
            QCOMPARE(fr.text(QStringLiteral("HESAPKODU")), QStringLiteral("600.01"));
            QCOMPARE(fr.text(QStringLiteral("HESAPADI")), QStringLiteral("%18 SATIŞLAR"));
            QCOMPARE(fr.text(QStringLiteral("HESAPNO")), QStringLiteral("60001"));
            QCOMPARE(fr.text(QStringLiteral("HESAPDEGERI")), degerturu::borcToplami());
            // Esc with the row being edited: saved on Yes.
            prompter_.plan(Answer::Yes);
            // Esc with the row still being edited asks whether to save, and the planned Yes
            // answers that question.
            QTest::keyClick(f, Qt::Key_Escape);
            Q_UNUSED(ent);
        });
        // Enter opens the formula window modally, and the call returns only after the Esc above.
        QTest::keyClick(ent->agac(), Qt::Key_Return);
        // The link's flag follows its formula.
        QCOMPARE(kurallar().ds().IBDSMuhasebe.text(QStringLiteral("HESAPDEGERI")),
                 QStringLiteral("Evet"));
        // Column 3 of the tree row shows the same flag as the dataset.
        QCOMPARE(m->findItems(QStringLiteral("KDV1")).first()->child(0, 3)->text(),
                 QStringLiteral("Evet"));
        // Closing the window lets baglantiTanimlari return.
        ent->trigger(QStringLiteral("Çıkış"));
    });
    modul_->baglantiTanimlari(nullptr);
    QVERIFY(formulAcildi);
    QVERIFY(secildi);
    QVERIFY(prompter_.texts().contains(QStringLiteral("Bilgiler Başarıyla Kaydedildi..!")));
    // Exactly one formula for account 60001 reached the database for this taxpayer.
    QCOMPARE(dm_->IBDBParametre
                 .scalar(QStringLiteral("select count(*) from MUHFORMUL F join MUHASEBE M on "
                                        "M.ID = F.MUHID where M.MUKELLEFID = ? and F.HESAPNO = "
                                        "'60001'"),
                         {mukellef_})
                 .toInt(),
             1);
}

void TstMuhasebePencereleri::ozelAlanPenceresi() {
    // The links are opened so the dialog's save has a dataset to write into.
    kurallar().baglantilariAc();
    // The code lists are passed in order: partial exemptions, full exemptions, other refunds, then
    // CDMuhOde. Section row 1 therefore maps to the full-exemption list with its two codes.
    TFrmMuhAlanEkle d(kurallar(), {dm_->ClientDataKismiIstisna, dm_->ClientDataTamIstisna,
                                   dm_->ClientDataDigerIadeler, dm_->CDMuhOde});
    d.show();
    QVERIFY(!d.muhKodu()->isVisible());
    // Nothing chosen yet.
    d.kaydet();
    QCOMPARE(prompter_.texts(), QStringList{QStringLiteral("Lütfen Tüm Alanları Doldurunuz..!")});
    QVERIFY(d.isVisible());
    d.kdv1Bolumleri()->setCurrentRow(1);  // full exemptions: its code list
    QCOMPARE(d.kdv1Kodu()->count(), 2);
    d.kdv1Kodu()->setCurrentIndex(0);
    QCOMPARE(d.kdv1Kodu()->currentText(), QStringLiteral("301"));
    d.tutar()->setChecked(true);
    // The warning is cleared before the valid save.
    prompter_.clear();
    d.kaydet();
    QCOMPARE(d.result(), int(QDialog::Accepted));
    store::Dataset &b = kurallar().ds().IBDSMuhasebe;
    // The saved link is named "code -> Tutar" and placed under the section path, with the fixed
    // account name OZEL. Its flag is Hayır because no formula is attached yet.
    QCOMPARE(b.text(QStringLiteral("ALAN")), QStringLiteral("301 -> Tutar"));
    QCOMPARE(b.text(QStringLiteral("BOLUM")), QStringLiteral("İSTİSNALAR->TAM İSTİSNALAR"));
    QCOMPARE(b.text(QStringLiteral("HESAPADI")), QStringLiteral("OZEL"));
    QCOMPARE(b.text(QStringLiteral("HESAPDEGERI")), QStringLiteral("Hayır"));
}

void TstMuhasebePencereleri::hesapSecimi() {
    TFrmHesapSec p(modul_->veri(), modul_->veri().hesapPlani());
    p.show();
    auto *m = qobject_cast<QStandardItemModel *>(p.agac()->model());
    // Two top-level accounts with their sub-accounts under them.
    QCOMPARE(m->rowCount(), 2);
    QStandardItem *satis = m->item(1);
    QCOMPARE(satis->text(), QStringLiteral("600"));
    // Level 1 accounts are red and bold, level 2 accounts are blue, and level 3 accounts have no
    // background brush.
    QCOMPARE(satis->background().color(), QColor(255, 32, 32));
    QVERIFY(satis->font().bold());
    QStandardItem *alt = satis->child(0);
    // Codes are shown with dots between the levels: 60001 is displayed as 600.01, and 60001001 as
    // 600.01.001.
    QCOMPARE(alt->text(), QStringLiteral("600.01"));
    QCOMPARE(alt->background().color(), QColor(85, 170, 255));
    QCOMPARE(alt->child(0)->text(), QStringLiteral("600.01.001"));
    QCOMPARE(alt->child(0)->background().style(), Qt::NoBrush);
    // Typing searches the codes; Enter chooses.
    p.agac()->setFocus();
    // With the long input interval, the six keys form one search for the dotted code, which lands
    // on raw number 60001.
    QTest::keyClicks(p.agac(), QStringLiteral("600.01"));
    QCOMPARE(p.gecerli()->no, QStringLiteral("60001"));
    QTest::keyClick(p.agac(), Qt::Key_Return);
    QCOMPARE(p.result(), int(QDialog::Accepted));
    QCOMPARE(p.secilen()->ad, QStringLiteral("%18 SATIŞLAR"));
}

void TstMuhasebePencereleri::hesapDurumu() {
    const auto plan = modul_->veri().hesapPlani();
    // The window opens on 60001's position in the plan.
    TFrmHesapDurumu d(modul_->veri(), plan, plan->indeks(QStringLiteral("60001")));
    d.show();
    QCOMPARE(d.hesapNo()->text(), QStringLiteral("600.01"));
    // Rows follow the month indices of the account's maps: row 3 is Mart and row 14 is the total.
    // The columns are debit, credit, debit balance and credit balance.
    const auto hucre = [&d](int satir, int sutun) { return d.tablo()->item(satir, sutun)->text(); };
    QCOMPARE(d.tablo()->verticalHeaderItem(3)->text(), QStringLiteral("Mart"));
    QCOMPARE(hucre(3, 1), QStringLiteral("1.000,00"));
    QCOMPARE(hucre(3, 3), QStringLiteral("1.000,00"));  // credit balance
    QCOMPARE(hucre(3, 2), QStringLiteral("0,00"));
    // Only the larger side gets a balance: 80 − 50 = 30 on the credit side, and 0 on the debit
    // side.
    QCOMPARE(hucre(6, 2), QStringLiteral("0,00"));  // Haziran: debit 50, credit 80
    QCOMPARE(hucre(6, 3), QStringLiteral("30,00"));
    QCOMPARE(d.tablo()->verticalHeaderItem(14)->text(), QStringLiteral("Toplam"));
    // Totals over all months: debit 50, credit 1000 + 80 + 100 = 1180.
    QCOMPARE(hucre(14, 0), QStringLiteral("50,00"));
    QCOMPARE(hucre(14, 1), QStringLiteral("1.180,00"));
    // sonraki moves to the next account in plan order. At the last account it stays where it is.
    d.sonraki();
    QCOMPARE(d.hesapNo()->text(), QStringLiteral("600.01.001"));
    d.sonraki();  // the last account: stays
    QCOMPARE(d.hesapNo()->text(), QStringLiteral("600.01.001"));
    d.onceki();
    // Two steps back from 600.01.001 land on 600.
    d.onceki();
    QCOMPARE(d.hesapAdi()->text(), QStringLiteral("YURT İÇİ SATIŞLAR"));
    // Equal debit and credit show no balance on either side.
    Hesap esit = hesap(QStringLiteral("1"), {}, {{3, 100}}, {{3, 100}});
    const QVector<HesapDurumuSatiri> s = hesapDurumuSatirlari(esit);
    QCOMPARE(s[3].borcBakiyesi, 0.0);
    QCOMPARE(s[3].alacakBakiyesi, 0.0);
}

void TstMuhasebePencereleri::tekHesapAktarimi() {
    yeniBeyanname();
    store::Dataset &t = k().IBDSKDV1_Tevkiyat;
    // One withholding row at an 18% rate is appended and posted, giving the transfer a saved row
    // to fill.
    t.append();
    t.setValue(QStringLiteral("KDVORAN"), 18);
    if (t.isEditing()) t.post();
    bool goruldu = false;
    // The transfer dialog step is queued before bolumuDoldur opens it.
    sonraki([&](QWidget *w) {
        auto *d = qobject_cast<TFrmMuhAktar *>(w);
        QVERIFY(d);
        goruldu = true;
        // Enter walks the fields one by one.
        QApplication::setActiveWindow(d);
        QVERIFY(QTest::qWaitForWindowActive(d));
        d->hesapDegeri()->setFocus();
        // Return on the value box moves focus on to the field box.
        tus(d->hesapDegeri(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), d->alan());
        // "Aktar" without an account writes nothing.
        d->aktar();
        QCOMPARE(prompter_.texts(),
                 QStringList{QStringLiteral("Lütfen Aktarılacak Hesabı Seçiniz..!")});
        QVERIFY(d->isVisible());
        // The picker step is queued before hesapSec blocks on it.
        sonraki([](QWidget *pw) {
            auto *p = qobject_cast<TFrmHesapSec *>(pw);
            QVERIFY(p);
            QVERIFY(p->git(QStringLiteral("60001")));
            p->sec();
        });
        d->hesapSec();
        QCOMPARE(d->hesapNo()->text(), QStringLiteral("600.01"));
        QCOMPARE(d->hamHesapNo(), QStringLiteral("60001"));
        // 600.01's credit for March, the return's month, is 1000, and it goes into the Matrah
        // field. The tax is then 1000 × 18% = 180.
        d->hesapDegeri()->setCurrentText(degerturu::alacakToplami());
        d->alan()->setCurrentText(QStringLiteral("Matrah"));
        d->aktar();
    });
    // The call fills section 1 of the KDV1 form and blocks until the transfer dialog closes.
    modul_->bolumuDoldur(kdv1_->tur(), 1, prompter_);
    QVERIFY(goruldu);
    QCOMPARE(t.number(QStringLiteral("MATRAH")), 1000.0);
    QCOMPARE(t.number(QStringLiteral("VERGI")), 180.0);
}

// "Muhasebeden Veri Al" beside the KDV2 sellers grid: a seller row made from the account's
// entry in the year's address book (a Paradox table), with the account's figure for the
// declaration's period.
void TstMuhasebePencereleri::kdv2SaticiAktarimi() {
    MuhasebeVerisi::HesapAdresi a;
    a.unvan = QStringLiteral("KARADENİZ UN SANAYİ LTD. ŞTİ.");
    a.adres1 = QStringLiteral("Sanayi Cad. No:5");
    a.ilce = QStringLiteral("ATAKUM");
    a.il = QStringLiteral("SAMSUN");
    a.vergiNo = QStringLiteral("5110123456");
    // The year folder's address book is written with a single entry, tied to account 60001.
    accounting::muhasebetablolari::hesapAdresYaz(klasor_.yil + QStringLiteral("/HesapAdres.DB"),
                                                 {a}, {QStringLiteral("60001")});
    yeniBeyanname(kdv2_.get());
    bool goruldu = false;
    sonraki([&](QWidget *w) {
        auto *d = qobject_cast<TFrmMuhAktar *>(w);
        QVERIFY(d);
        goruldu = true;
        sonraki([](QWidget *pw) {
            auto *p = qobject_cast<TFrmHesapSec *>(pw);
            QVERIFY(p);
            QVERIFY(p->git(QStringLiteral("60001")));
            p->sec();
        });
        d->hesapSec();
        d->hesapDegeri()->setCurrentText(degerturu::alacakToplami());
        d->aktar();
    });
    // kdv2_ picks the accounting section that belongs to the seller dataset.
    modul_->bolumuDoldur(kdv2_->tur(), kdv2_->muhasebeBolumu(k().IBDSKDV2_Mukellef), prompter_);
    QVERIFY(goruldu);
    // The transfer raised no prompt at all.
    QVERIFY(prompter_.messages.isEmpty());
    store::Dataset &m = k().IBDSKDV2_Mukellef;
    // Exactly one seller row was added, and it is already posted.
    QCOMPARE(m.rowCount(), 1);
    QVERIFY(!m.isEditing());
    // Both name fields receive the full title.
    QCOMPARE(m.text(QStringLiteral("SOYADI")), a.unvan);
    QCOMPARE(m.text(QStringLiteral("ADI")), a.unvan);
    // The address is adres1, two spaces, then district/province.
    QCOMPARE(m.text(QStringLiteral("ADRESI")), QStringLiteral("Sanayi Cad. No:5  ATAKUM/SAMSUN"));
    QCOMPARE(m.text(QStringLiteral("VERGIKIMLIK")), a.vergiNo);
    QCOMPARE(m.number(QStringLiteral("TUTAR")), 1000.0);  // March's credit
    // The KDV2 return is deleted so that formundanDoldurma can create a fresh one.
    kdv2_->beyanname().beyannameyiSil();
}

void TstMuhasebePencereleri::formundanDoldurma_data() {
    // Each row gives the form kind, the section of its "% 18 KDV MATRAHI" link, and the header
    // field that must receive the tax total.
    QTest::addColumn<QString>("tur");
    QTest::addColumn<QString>("bolum");
    QTest::addColumn<QString>("toplam");
    QTest::newRow("KDV1") << "KDV1"
                          << "MATRAH->TEVKİYAT UYGULANMAYAN İŞLEMLER"
                          << "HESAPLANANKDV";
    QTest::newRow("KDV2") << "KDV2"
                          << "VERGİ BİLDİRİMİ->TEVKİYAT UYGULANAN İŞLEMLER"
                          << "TEVKIFKDV";
}

void TstMuhasebePencereleri::formundanDoldurma() {
    // "Muhasebe Programından Al" of the kind's form, with the template's link of "% 18 KDV
    // MATRAHI" given a formula: the figure arrives in the form's grid with its tax.
    QFETCH(QString, tur);
    QFETCH(QString, bolum);
    QFETCH(QString, toplam);
    store::Database &db = dm_->IBDBParametre;
    {
        // Inside one unit of work, the taxpayer's formulas and links are deleted, the template is
        // written again, and a single formula is attached: the credit total of 600, placed on the
        // row's link. Only after commit do the form's reads see these rows.
        store::UnitOfWork work(db);
        db.execute(QStringLiteral("delete from MUHFORMUL where MUHID in (select ID from MUHASEBE "
                                  "where MUKELLEFID = ?)"),
                   {mukellef_});
        db.execute(QStringLiteral("delete from MUHASEBE where MUKELLEFID = ?"), {mukellef_});
        MuhasebeRules::sablonuYaz(db, mukellef_);
        db.execute(QStringLiteral("insert into MUHFORMUL (ID, MUHID, HESAPNO, HESAPDEGERI) "
                                  "select GEN_ID(GEN_MUHFORMUL_ID, 1), ID, '600', 'Alacak "
                                  "Toplamı' from MUHASEBE where MUKELLEFID = ? and ALAN = '% 18 "
                                  "KDV MATRAHI' and BOLUM = ? and BEYANNAME_TUR = ?"),
                   {mukellef_, bolum, tur});
        work.commit();
    }
    // A UTF-16 literal is compared directly with the fetched string.
    const bool kdv1 = tur == u"KDV1";
    declarations::TurKurallari *kurallar =
        kdv1 ? static_cast<declarations::TurKurallari *>(kdv1_.get()) : kdv2_.get();
    yeniBeyanname(kurallar);
    declarations::BeyannameOrtami ortam(prompter_);
    // The module is given to the form both as the accounting command and as the chart command, and
    // the action is then checked to be visible.
    ortam.komutlar.muhasebe = modul_.get();
    ortam.komutlar.hesapPlani = modul_.get();
    std::unique_ptr<QWidget> form;
    if (kdv1)
        form = std::make_unique<declarations::TFrmKDV1>(*kdv1_, *dm_, ortam);
    else
        form = std::make_unique<declarations::TFrmKDV2>(*kdv2_, *dm_, ortam);
    form->show();
    QAction *al = form->findChild<QAction *>(QStringLiteral("Muhasebe Programından Al"));
    QVERIFY(al);
    QVERIFY(al->isVisible());
    // 600's only credit is 1000 in March, so the first child table gets a matrah of 1000 and a tax
    // of 180. The header total field also receives 180.
    al->trigger();
    QCOMPARE(prompter_.texts(),
             QStringList{QStringLiteral("Muhasebe Bilgileri Başarıyla Kaydedildi..!")});
    store::Dataset &t = *kurallar->tur().cocuklar.first().veriKumesi;
    QCOMPARE(t.rowCount(), 1);
    QCOMPARE(t.number(QStringLiteral("MATRAH")), 1000.0);
    QCOMPARE(t.number(QStringLiteral("VERGI")), 180.0);
    QCOMPARE(kurallar->tur().baslik->number(toplam), 180.0);
    // The form is destroyed before the return is deleted. The KDV1 return is kept, as it was after
    // tekHesapAktarimi.
    form.reset();
    if (!kdv1) kdv2_->beyanname().beyannameyiSil();
}

void TstMuhasebePencereleri::firmaVeKartSecimi() {
    const QVector<MuhasebeFirmasi> firmalar = modul_->veri().firmalar();
    TFrmMuhFirmaSec f(firmalar);
    f.show();
    // The firm list comes from the accounting data. F01 is first, its years are 2007 to 2009, and
    // the earliest year starts out selected.
    QCOMPARE(f.liste()->item(0, 0)->text(), QStringLiteral("F01"));
    QStringList yillar;
    for (int i = 0; i < f.yil()->count(); ++i)
        yillar << f.yil()->itemText(i);
    QCOMPARE(yillar, (QStringList{"2007", "2008", "2009"}));
    QCOMPARE(f.secilenYil(), QStringLiteral("2007"));
    // Return accepts the dialog.
    QTest::keyClick(&f, Qt::Key_Return);
    QCOMPARE(f.result(), int(QDialog::Accepted));

    namespace mt = muhasebetablolari;
    // Two cards with ulas 3 and 4 are written, along with a year list in which 2008 is marked
    // active.
    IsletmeKarti k1, k2;
    k1.ulas = 3;
    k1.firmaKodu = QStringLiteral("A1");
    k1.soyAdi = QStringLiteral("ÇELİK");
    k2.ulas = 4;
    k2.firmaKodu = QStringLiteral("B2");
    mt::kartYaz(klasor_.isl001 + QStringLiteral("/Kart.DB"), {k1, k2});
    mt::yiltopYaz(
        klasor_.islKok + QStringLiteral("/YILTOP.DB"),
        {{QStringLiteral("2007"), {}, false, {}}, {QStringLiteral("2008"), {}, true, {}}});
    store::Dataset &m = dm_->registry.IBDSMukellef;
    // The taxpayer dataset is reopened and positioned on this taxpayer before kartSec edits it.
    m.close();
    m.open();
    QVERIFY(m.locate(QStringLiteral("ID"), mukellef_));
    sonraki([](QWidget *w) {
        auto *s = qobject_cast<TFrmIsletmeSec *>(w);
        QVERIFY(s);
        QCOMPARE(s->secilenYil(), QStringLiteral("2008"));  // the active year
        // Row 1 is the second card, ulas 4.
        s->liste()->setCurrentCell(1, 0);
        for (QPushButton *b : s->findChildren<QPushButton *>())
            if (b->text() == u"Tamam") b->click();
        // The dialog is rejected if it is still open, so the blocking kartSec always returns.
        if (s->isVisible()) s->reject();  // never left open
    });
    modul_->kartSec(m, false, nullptr);
    // The card's ulas value and the active year are written into the taxpayer row.
    QCOMPARE(m.integer(QStringLiteral("ISLETME_KARTID")), 4);
    QCOMPARE(m.integer(QStringLiteral("ISLETME_YIL")), 2008);
    // Cancelling discards the edit, so the stored taxpayer row stays as it was.
    m.cancel();
}

void TstMuhasebePencereleri::secicilerOkunamayanTablo_data() {
    QTest::addColumn<bool>("kart");  // the business-ledger card picker, else the firm picker
    QTest::addColumn<QString>("dosya");
    QTest::addColumn<int>("kalan");  // bytes kept; -1: the file is removed
    QTest::newRow("firm list truncated") << false << "FIRMA.DB" << 1000;
    QTest::newRow("firm list missing") << false << "FIRMA.DB" << -1;
    QTest::newRow("card table truncated") << true << "Kart.DB" << 1000;
    QTest::newRow("year list missing") << true << "YILTOP.DB" << -1;
}

// A picker whose table cannot be read says why and opens nothing; the taxpayer is untouched.
void TstMuhasebePencereleri::secicilerOkunamayanTablo() {
    QFETCH(bool, kart);
    QFETCH(QString, dosya);
    QFETCH(int, kalan);
    namespace mt = muhasebetablolari;
    IsletmeKarti k1;
    k1.ulas = 3;
    k1.firmaKodu = QStringLiteral("A1");
    // A readable card and year list are written first, so each data row damages only its own file.
    mt::kartYaz(klasor_.isl001 + QStringLiteral("/Kart.DB"), {k1});
    mt::yiltopYaz(klasor_.islKok + QStringLiteral("/YILTOP.DB"),
                  {{QStringLiteral("2008"), {}, true, {}}});
    // The file's folder follows the name: FIRMA.DB sits in the root, Kart.DB in isl001, and the
    // year list in islKok.
    const QString yol = (dosya == u"FIRMA.DB"  ? klasor_.kok
                         : dosya == u"Kart.DB" ? klasor_.isl001
                                               : klasor_.islKok) +
                        u'/' + dosya;
    QFile f(yol);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray tam = f.readAll();
    f.close();
    // The guard writes the original bytes back on every exit, including early returns from a
    // failed QVERIFY. Opening for writing also recreates a removed file, so later rows and tests
    // find intact tables.
    const auto geriYaz = qScopeGuard([&yol, &tam] {
        QFile o(yol);
        if (o.open(QIODevice::WriteOnly)) o.write(tam);
    });
    if (kalan < 0)
        QVERIFY(QFile::remove(yol));
    else
        QVERIFY(QFile::resize(yol, kalan));
    store::Dataset &m = dm_->registry.IBDSMukellef;
    m.close();
    m.open();
    QVERIFY(m.locate(QStringLiteral("ID"), mukellef_));
    bool acildi = false;
    // Any modal window that becomes active while the picker call runs is recorded and closed, so
    // the call cannot hang.
    QTimer::singleShot(0, [&acildi] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            acildi = true;
            w->close();
        }
    });
    if (kart)
        modul_->kartSec(m, false, nullptr);
    else
        modul_->firmaSec(m, false, nullptr);
    // This lets the timer fire even when the picker returned without entering an event loop.
    QCoreApplication::processEvents();
    QVERIFY(!acildi);
    // There is exactly one error message. It names the damaged file in any letter case and ends
    // with the check request.
    QCOMPARE(prompter_.messages.size(), 1);
    QCOMPARE(prompter_.messages.first().kind, QStringLiteral("error"));
    QVERIFY2(prompter_.messages.first().text.contains(dosya, Qt::CaseInsensitive),
             qPrintable(prompter_.messages.first().text));
    QVERIFY(prompter_.messages.first().text.contains(QStringLiteral("Kontrol Ediniz..!")));
    // The taxpayer row is not left in edit mode and still names firm F01.
    QVERIFY(!m.isEditing());
    QCOMPARE(m.text(QStringLiteral("MUHASEBEFIRMA")), QStringLiteral("F01"));
}

void TstMuhasebePencereleri::veriKlasorleri() {
    sonraki([this](QWidget *w) {
        auto *d = qobject_cast<TFrmMuhasebeKlasorleri *>(w);
        QVERIFY(d);
        QCOMPARE(QDir::cleanPath(d->kok()->text()), QDir::cleanPath(klasor_.kok));
        // The muh001 folder is pointed at a path that does not exist, and the root label at once
        // reports it as not found.
        d->klasor(AliasTablosu::muh001())->setText(klasor_.path() + QStringLiteral("/yok"));
        QVERIFY(d->kok()->text().contains(QStringLiteral("bulunamadı")));
        d->accept();
    });
    // Accepting saves the aliases. The module then reopens the data from the new folder, fails,
    // and shows the settings error as the only prompt.
    modul_->klasorleriDuzenle(nullptr);
    // Kept, and the active taxpayer's data looked for at once in the folder now given.
    QCOMPARE(AliasTablosu::oku(QStringLiteral("KRV_ZEZIZI")).klasor(AliasTablosu::muh001()),
             klasor_.path() + QStringLiteral("/yok"));
    QVERIFY(!modul_->veri().acikMi());
    QCOMPARE(prompter_.texts(), QStringList{MuhasebeVerisi::ayarHatasiMesaji()});
    // The sound aliases are written again and the taxpayer reactivated, so the data is open for
    // the tests that follow.
    klasor_.aliaslar().yaz(QStringLiteral("KRV_ZEZIZI"));
    modul_->mukellefAktiflesti();
    QVERIFY(modul_->veri().acikMi());
}

void TstMuhasebePencereleri::pencereBoyutlari() {
    // Links and formulas are opened so the windows bound to those datasets have rows to lay out.
    kurallar().baglantilariAc();
    kurallar().formulleriAc();
    const auto plan = modul_->veri().hesapPlani();
    // Each window is built with the smallest inputs: empty action sets, empty card and year lists,
    // and account index 0.
    std::vector<std::unique_ptr<QWidget>> w;
    w.push_back(std::make_unique<TFrmMuhasebeEnt>(kurallar(), TFrmMuhasebeEnt::Islemler{}));
    w.push_back(std::make_unique<TFrmFormulTanim>(kurallar().ds().IBDSMuhasebe,
                                                  kurallar().ds().IBDSMuhFormul, nullptr));
    w.push_back(std::make_unique<TFrmMuhAlanEkle>(
        kurallar(),
        TFrmMuhAlanEkle::KodListeleri{dm_->ClientDataKismiIstisna, dm_->ClientDataTamIstisna,
                                      dm_->ClientDataDigerIadeler, dm_->CDMuhOde}));
    w.push_back(std::make_unique<TFrmHesapSec>(modul_->veri(), plan));
    w.push_back(std::make_unique<TFrmHesapDurumu>(modul_->veri(), plan, 0));
    w.push_back(std::make_unique<TFrmMuhAktar>(TFrmMuhAktar::Islemler{}));
    w.push_back(std::make_unique<TFrmMuhFirmaSec>(modul_->veri().firmalar()));
    w.push_back(std::make_unique<TFrmIsletmeSec>(QVector<IsletmeKarti>{}, QVector<IsletmeYili>{}));
    w.push_back(std::make_unique<TFrmMuhasebeKlasorleri>(klasor_.aliaslar()));
    for (const auto &p : w) {
        p->show();
        // The window must be exposed before its frame geometry includes the decoration that sigar
        // measures.
        QVERIFY(QTest::qWaitForWindowExposed(p.get()));
        QVERIFY2(sigar(p.get()), qPrintable(p->windowTitle()));
        // When the variable names a folder, each window is also saved there as a PNG named after
        // its class.
        const QString klasor = qEnvironmentVariable("DECLDESK_SCREENSHOTS");
        if (!klasor.isEmpty())
            p->grab().save(QDir(klasor).filePath(QString::fromLatin1(p->metaObject()->className()) +
                                                 QStringLiteral(".png")));
    }
}

QTEST_MAIN(TstMuhasebePencereleri)
#include "tst_muhasebepencereleri.moc"
