// Taxpayer and accountant windows over a real database: saving rules, the KDV1 cascade on
// delete, the pickers' copies by target, and the card's group and link commands.

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "codelists/CodeList.h"
#include "registry/Secimler.h"
#include "registry/ui/TFrmMukellefKart.h"
#include "registry/ui/TFrmMukellefSecim.h"
#include "registry/ui/TFrmMusavirKart.h"
#include "registry/ui/TFrmVergiDairesiArama.h"
#include "registry/ui/TFrmXmlVeriAl.h"
#include "store/Dataset.h"
#include "widgets/ChoiceDelegate.h"
#include "widgets/DbGrid.h"
#include "widgets/DbWidgets.h"

using store::Dataset;
using testsupport::ScriptedPrompter;
using Answer = shell::Prompter::Answer;

namespace {
// These thirteen detail tables are emptied by init() and, in the delete test, get one row for each
// KDV1 declaration, keyed by BEY_ID and MUKELLEF_ID.
const char *const kKdv1Detay[] = {"KDV1_TEVKIFAT",     "KDV1_KISMITEVKIFAT",  "KDV1_DIGERISLEMLER",
                                  "KDV1_INDIRIMLER",   "KDV1_INDIRILECEKKDV", "KDV1_IHRAC",
                                  "KDV1_KISMIISTISNA", "KDV1_TAMISTISNA",     "KDV1_DIGERISTISNA",
                                  "KDV1_EKSATIS",      "KDV1_EKIADE",         "KDV1_EKINDIRILECEK",
                                  "KDV1_EKKANUN"};
}

// The tests share one database, one set of datasets and one rule object across the run; init()
// empties the tables and reopens the lists before each test, and cleanup() checks that no window
// left an event handler behind.
class TstRegistryWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void saveRefusedWithoutCodeOrTitle_data();
    void saveRefusedWithoutCodeOrTitle();
    void previousAndNextFollowTheRegister();
    void firstSaveAddsOneRowToEachList();
    void deleteRemovesKdv1DeclarationsOnly();
    void accountantPickerModes_data();
    void accountantPickerModes();
    void taxOfficeModes_data();
    void taxOfficeModes();
    void taxpayerPickerModes();
    void groupFollowsBookType_data();
    void groupFollowsBookType();
    void cancelAccountantLink();
    void closeQuestion_data();
    void closeQuestion();
    void xmlImportWindow_data();
    void xmlImportWindow();
    void accountantCards();
    void selectionWindow();
    void f3SearchesTheFieldItStandsIn();

private:
    registry::TFrmMukellefKart::Kaynaklar kaynaklar();
    // Runs a single-value query and reads the value as an int; a null value reads as 0.
    int count(const QString &sql) { return db_->scalar(sql).toInt(); }
    int addTaxpayer(const QString &kodu, const QString &unvan);
    void screenshot(QWidget *w, const QString &name);
    void makeDatasets();
    int handlerCount() const;
    std::unique_ptr<testsupport::TestDatabase> tdb_;
    std::unique_ptr<store::Database> db_;
    // These are the shared cursors that every window receives; the list datasets beyan_ and
    // fatura_ take a :MUKELLEF_ID parameter.
    std::unique_ptr<Dataset> mukellef_, beyan_, fatura_, musavir_;
    std::unique_ptr<registry::MukellefKurallari> kurallar_;
    // Baseline count of event handlers, taken just after the rules have subscribed; cleanup()
    // compares against it.
    int handlers_ = 0;
    std::unique_ptr<codelists::CodeList> vergi_;
    ScriptedPrompter prompter_;
    // Returned by the first callback in kaynaklar(); init() resets it to 0.
    QVariant aktifId_ = 0;
};

void TstRegistryWindows::initTestCase() {
    tdb_ = std::make_unique<testsupport::TestDatabase>();
    db_ = tdb_->attach();
    // Every question and message from the widgets goes to the scripted prompter, so tests plan
    // answers with plan() and read what was shown through texts() and messages.
    widgets::setPrompter(&prompter_);
    vergi_ = std::make_unique<codelists::CodeList>(
        QStringLiteral("ClientDataVergi"), QVector<codelists::Field>{{QStringLiteral("vdad"), 41},
                                                                     {QStringLiteral("vdil"), 13},
                                                                     {QStringLiteral("vdkod"), 6}});
    // Row 0 is ÇANKAYA/006257 and row 1 is KADIKÖY/034252; taxOfficeModes picks row 1 and the F3
    // test picks row 0.
    vergi_->open(
        {{QStringLiteral("ÇANKAYA"), QStringLiteral("ANKARA"), QStringLiteral("006257")},
         {QStringLiteral("KADIKÖY"), QStringLiteral("İSTANBUL"), QStringLiteral("034252")}});
    makeDatasets();
}

// The datasets and the card's rules live for the whole run, as in the program: every window
// of every test works on the same ones, and a window that closes leaves no handler behind.
void TstRegistryWindows::makeDatasets() {
    // The order by KODU, UNVANI1 is the register order that the previous/next test checks against.
    mukellef_ =
        std::make_unique<Dataset>(*db_, QStringLiteral("IBDSMukellef"),
                                  QStringLiteral("select * from MUKELLEF order by KODU, UNVANI1"),
                                  QStringLiteral("MUKELLEF"), QStringLiteral("GEN_MUKELLEF_ID"));
    beyan_ = std::make_unique<Dataset>(
        *db_, QStringLiteral("IBDSMukellefBeyan"),
        QStringLiteral("select * from BEYANNAME Where MUKELLEF_ID = :MUKELLEF_ID"),
        QStringLiteral("BEYANNAME"), QStringLiteral("GEN_BEYANNAME_ID"));
    fatura_ = std::make_unique<Dataset>(
        *db_, QStringLiteral("IBDSFaturaBil"),
        QStringLiteral("select * from FATURA_BILGILER Where MUKELLEF_ID = :MUKELLEF_ID"),
        QStringLiteral("FATURA_BILGILER"), QStringLiteral("GEN_FATURA_BILGILER_ID"));
    musavir_ = std::make_unique<Dataset>(
        *db_, QStringLiteral("IBDSMusavir"),
        QStringLiteral("select * from MUSAVIR order by KODU, ADI, SOYADI"),
        QStringLiteral("MUSAVIR"), QStringLiteral("GEN_MUSAVIR_ID"));
    // The rules are built on the three taxpayer datasets, and the baseline is read afterwards, so
    // the rules' own handlers count as the permanent ones.
    kurallar_ = std::make_unique<registry::MukellefKurallari>(*mukellef_, *beyan_, *fatura_);
    handlers_ = handlerCount();
}

// Sums subscribers across the nine lifecycle event lists and fieldChanged of all four datasets.
// The const_cast is needed because events() is called through a const pointer inside a const
// method.
int TstRegistryWindows::handlerCount() const {
    int n = 0;
    for (const Dataset *ds : {mukellef_.get(), beyan_.get(), fatura_.get(), musavir_.get()}) {
        auto &e = const_cast<Dataset *>(ds)->events();
        for (const auto *list :
             {&e.afterOpen, &e.afterScroll, &e.beforeEdit, &e.afterInsert, &e.beforePost,
              &e.afterPost, &e.afterCancel, &e.beforeDelete, &e.afterDelete})
            n += list->size();
        n += e.fieldChanged.size();
    }
    return n;
}

void TstRegistryWindows::init() {
    // Detail datasets are closed before the taxpayer dataset, and any pending edit is cancelled
    // first, so close() never meets an unsaved row left by the previous test.
    for (Dataset *ds : {fatura_.get(), beyan_.get(), musavir_.get(), mukellef_.get()}) {
        if (ds->isEditing()) ds->cancel();
        ds->close();
    }
    // Rows are deleted with plain SQL while the Dataset objects stay alive, so each test starts
    // from empty tables on the same cursors.
    for (const char *t :
         {"MUKELLEF", "BEYANNAME", "FATURA_BILGILER", "MUSAVIR", "KDV1_GENEL", "KDV2_GENEL"})
        db_->execute(QStringLiteral("delete from %1").arg(QLatin1String(t)));
    for (const char *t : kKdv1Detay)
        db_->execute(QStringLiteral("delete from %1").arg(QLatin1String(t)));
    // Only the two registers are reopened; the declaration and invoice lists are left closed for
    // the card to open.
    mukellef_->open();
    musavir_->open();
    // clear() forgets what was shown; answers.clear() drops any planned answers that a previous
    // test did not use.
    prompter_.clear();
    prompter_.answers.clear();
    aktifId_ = 0;
}

void TstRegistryWindows::cleanup() {
    // The test's windows are gone: only the rules' handlers are left.
    QCOMPARE(handlerCount(), handlers_);
}

registry::TFrmMukellefKart::Kaynaklar TstRegistryWindows::kaynaklar() {
    // The first callback reads aktifId_ when it is called, so a test can change the active id
    // after the card is built; the second callback does nothing.
    return {*mukellef_, *beyan_,   *fatura_, *musavir_, *vergi_, [this] { return aktifId_; },
            [] {},      *kurallar_};
}

// The cursor stays on the posted row, so callers such as taxpayerPickerModes can keep setting
// fields on it; the ID is read after post().
int TstRegistryWindows::addTaxpayer(const QString &kodu, const QString &unvan) {
    mukellef_->append();
    mukellef_->setValue(QStringLiteral("KODU"), kodu);
    mukellef_->setValue(QStringLiteral("UNVANI1"), unvan);
    mukellef_->post();
    return mukellef_->integer(QStringLiteral("ID"));
}

void TstRegistryWindows::screenshot(QWidget *w, const QString &name) {
    // Screenshots are taken only when DECLDESK_SCREENSHOTS is set, and its value is used as the
    // target directory.
    if (!qEnvironmentVariableIsSet("DECLDESK_SCREENSHOTS")) return;
    w->show();
    w->grab().save(qEnvironmentVariable("DECLDESK_SCREENSHOTS") + u'/' + name +
                   QStringLiteral(".png"));
}

void TstRegistryWindows::saveRefusedWithoutCodeOrTitle_data() {
    QTest::addColumn<QString>("kodu");
    QTest::addColumn<QString>("unvan");
    QTest::newRow("no code") << ""
                             << "ÖZTÜRK GIDA";
    QTest::newRow("no title") << "101"
                              << "";
}

void TstRegistryWindows::saveRefusedWithoutCodeOrTitle() {
    QFETCH(QString, kodu);
    QFETCH(QString, unvan);
    // An existing taxpayer with one invoice row ('Merkez') gives the cursor a row to fall back on
    // once the new record is refused.
    const int var = addTaxpayer(QStringLiteral("001"), QStringLiteral("VAR OLAN"));
    db_->execute(QStringLiteral("insert into FATURA_BILGILER (ID, MUKELLEF_ID, YER) values "
                                "(GEN_ID(GEN_FATURA_BILGILER_ID, 1), ?, 'Merkez')"),
                 {var});
    registry::TFrmMukellefKart card(kaynaklar());
    card.trigger(QStringLiteral("Yeni Kayıt"));
    mukellef_->setValue(QStringLiteral("KODU"), kodu);
    mukellef_->setValue(QStringLiteral("UNVANI1"), unvan);
    card.trigger(QStringLiteral("Kaydet"));
    QVERIFY(
        prompter_.texts().first().startsWith(QStringLiteral("Mükellef Ünvanı ve Mükellef Kodu")));
    QCOMPARE(mukellef_->state(), Dataset::State::Browse);  // the pending row is cancelled
    // One taxpayer and no declaration rows show that the refused record and its list rows were not
    // written.
    QCOMPARE(count(QStringLiteral("select count(*) from MUKELLEF")), 1);
    QCOMPARE(count(QStringLiteral("select count(*) from BEYANNAME")), 0);
    // The lists show the taxpayer now under the cursor, not the cancelled one's.
    QCOMPARE(mukellef_->integer(QStringLiteral("ID")), var);
    QCOMPARE(fatura_->rowCount(), 1);
    QCOMPARE(fatura_->text(QStringLiteral("YER")), QStringLiteral("Merkez"));
}

// F9 / F10 walk the register in its own order (code, then title), even after a list window
// sorted the shared cursor by another column.
void TstRegistryWindows::previousAndNextFollowTheRegister() {
    addTaxpayer(QStringLiteral("B2"), QStringLiteral("ALFA"));
    addTaxpayer(QStringLiteral("A1"), QStringLiteral("GAMA"));
    addTaxpayer(QStringLiteral("C3"), QStringLiteral("BETA"));
    // Sorted by title descending, the cursor reads GAMA(A1), BETA(C3), ALFA(B2). In register order
    // (code) it is A1, B2, C3, so Next from A1 must give B2, then C3, and Previous gives B2.
    // Following the sorted cursor would have given C3 first.
    mukellef_->reopen();
    mukellef_->sort(QStringLiteral("UNVANI1"), Qt::DescendingOrder);
    mukellef_->locate(QStringLiteral("KODU"), QStringLiteral("A1"));
    registry::TFrmMukellefKart card(kaynaklar());
    // Building the card leaves the cursor on the located row.
    QCOMPARE(mukellef_->text(QStringLiteral("KODU")), QStringLiteral("A1"));
    QStringList walked;
    for (const char *command : {"Sonraki Kayıt", "Sonraki Kayıt", "Önceki Kayıt"}) {
        card.trigger(QString::fromUtf8(command));
        walked << mukellef_->text(QStringLiteral("KODU"));
    }
    QCOMPARE(walked,
             (QStringList{QStringLiteral("B2"), QStringLiteral("C3"), QStringLiteral("B2")}));
}

void TstRegistryWindows::firstSaveAddsOneRowToEachList() {
    registry::TFrmMukellefKart card(kaynaklar());
    card.trigger(QStringLiteral("Yeni Kayıt"));
    const int id = mukellef_->integer(QStringLiteral("ID"));
    // The ID is drawn from the generator at "Yeni Kayıt", before any save.
    QVERIFY(id > 0);  // drawn at once
    QVERIFY(beyan_->isEmpty() && fatura_->isEmpty());
    mukellef_->setValue(QStringLiteral("KODU"), QStringLiteral("200"));
    mukellef_->setValue(QStringLiteral("UNVANI1"), QStringLiteral("YILDIZ İNŞAAT"));
    card.trigger(QStringLiteral("Kaydet"));
    // Exactly one message, with no warning before it.
    QCOMPARE(prompter_.texts(), QStringList{QStringLiteral("Mükellef Bilgileri Kaydedildi..!")});
    const QString beyan =
        QStringLiteral("select count(*) from BEYANNAME where MUKELLEF_ID = %1").arg(id);
    const QString fatura =
        QStringLiteral("select count(*) from FATURA_BILGILER where MUKELLEF_ID = %1").arg(id);
    QCOMPARE(count(beyan), 1);
    QCOMPARE(count(fatura), 1);
    // A second save must not add list rows: only the first save of a new taxpayer adds one
    // declaration row and one invoice row.
    card.trigger(QStringLiteral("Kaydet"));
    QCOMPARE(count(beyan), 1);
    QCOMPARE(count(fatura), 1);
    // Choosing a kind code fills its title.
    beyan_->setValue(QStringLiteral("BEY_KODU"), QStringLiteral("KGECICI"));
    QCOMPARE(beyan_->text(QStringLiteral("BEY_ADI")),
             QStringLiteral("GEÇİCİ VERGİ BEYANNAMESİ(KURUMLAR)"));
    beyan_->setValue(QStringLiteral("BEY_KODU"), QStringLiteral("XYZ"));
    QCOMPARE(beyan_->text(QStringLiteral("BEY_ADI")),
             QStringLiteral("GEÇİCİ VERGİ BEYANNAMESİ(KURUMLAR)"));
    beyan_->cancel();
    // The grids keep their columns and cell editors across the lists' reopening.
    card.kurallar().listeleriAc();
    auto *grid = card.findChild<widgets::DbGrid *>(QStringLiteral("FaturaBilgileri"));
    QVERIFY(qobject_cast<widgets::ChoiceDelegate *>(
        grid->itemDelegateForColumn(fatura_->fieldIndex(QStringLiteral("YER")))));
    QVERIFY(qobject_cast<widgets::DigitsDelegate *>(
        grid->itemDelegateForColumn(fatura_->fieldIndex(QStringLiteral("VERGINO")))));
    QVERIFY(grid->isColumnHidden(fatura_->fieldIndex(QStringLiteral("ID"))));
    QVERIFY(!grid->isColumnHidden(fatura_->fieldIndex(QStringLiteral("TCKNO"))));
    screenshot(&card, QStringLiteral("TFrmMukellefKart"));
}

void TstRegistryWindows::deleteRemovesKdv1DeclarationsOnly() {
    const int keep = addTaxpayer(QStringLiteral("001"), QStringLiteral("KALAN"));
    const int gone = addTaxpayer(QStringLiteral("002"), QStringLiteral("SİLİNEN"));
    int id = 1000;
    // Worked numbers: declarations 1001 and 1002 belong to gone and 1003 to keep. Each one gets
    // one KDV1_GENEL row and one row in each detail table, with ID equal to BEY_ID.
    for (int owner : {gone, gone, keep}) {
        ++id;
        db_->execute(QStringLiteral("insert into KDV1_GENEL (ID, MUKELLEFID) values (?, ?)"),
                     {id, owner});
        for (const char *t : kKdv1Detay)
            db_->execute(QStringLiteral("insert into %1 (ID, BEY_ID, MUKELLEF_ID) values (?, ?, ?)")
                             .arg(QLatin1String(t)),
                         {id, id, owner});
    }
    // A declaration of another kind for the deleted taxpayer; it must survive the delete.
    db_->execute(QStringLiteral("insert into KDV2_GENEL (ID, MUKELLEFID) values (1, ?)"), {gone});
    mukellef_->reopen();
    QVERIFY(mukellef_->locate(QStringLiteral("ID"), gone));

    registry::TFrmMukellefKart card(kaynaklar());
    // The shared cursor is placed on gone again once the card exists, before the delete commands
    // run.
    mukellef_->locate(QStringLiteral("ID"), gone);
    // Answering No leaves both taxpayers; the second Sil is answered Yes.
    prompter_.plan(Answer::No);
    card.trigger(QStringLiteral("Sil"));
    QCOMPARE(count(QStringLiteral("select count(*) from MUKELLEF")), 2);
    prompter_.plan(Answer::Yes);
    card.trigger(QStringLiteral("Sil"));
    QCOMPARE(prompter_.texts().last(), QStringLiteral("Seçmiş Olduğunuz Mükellef Silinsin mi?"));
    QCOMPARE(count(QStringLiteral("select count(*) from MUKELLEF")), 1);
    // Only keep's declaration 1003 is left; every detail table keeps exactly keep's row and none
    // of gone's.
    QCOMPARE(count(QStringLiteral("select count(*) from KDV1_GENEL")), 1);
    for (const char *t : kKdv1Detay) {
        QCOMPARE(count(QStringLiteral("select count(*) from %1 where MUKELLEF_ID = %2")
                           .arg(QLatin1String(t))
                           .arg(gone)),
                 0);
        QCOMPARE(count(QStringLiteral("select count(*) from %1 where MUKELLEF_ID = %2")
                           .arg(QLatin1String(t))
                           .arg(keep)),
                 1);
    }
    QCOMPARE(count(QStringLiteral("select count(*) from KDV2_GENEL")), 1);  // other kinds stay
    // Committed: another workstation sees it.
    auto other = tdb_->attach();
    QCOMPARE(other->scalar(QStringLiteral("select count(*) from KDV1_GENEL")).toInt(), 1);
}

void TstRegistryWindows::accountantPickerModes_data() {
    using H = registry::MusavirHedefi;
    QTest::addColumn<H>("hedef");
    QTest::addColumn<QString>("table");
    // Each entry is split at '=' into a field name and the text the target must hold after the
    // copy.
    QTest::addColumn<QStringList>("expected");  // field=value pairs
    QTest::newRow("taxpayer SMMM")
        << H::KartSmmm << "MUKELLEF" << QStringList{"MUSAVIR1ADI=Ayşe Kaya"};
    QTest::newRow("taxpayer YMM") << H::KartYmm << "MUKELLEF"
                                  << QStringList{"MUSAVIR2ADI=Ayşe Kaya"};
    // For the declaration targets the surname goes to UNVAN1 and the first name to UNVAN2, the
    // reverse of the card's single full-name field.
    QTest::newRow("KDV1 preparer")
        << H::Kdv1Hazirlayan << "KDV1_GENEL"
        << QStringList{"BEYDUZ_UNVAN1=Kaya", "BEYDUZ_UNVAN2=Ayşe", "BEYDUZ_VERGINO=4440001112",
                       "BEYDUZ_TCKIMLIK=12345678901", "BEYDUZ_TELKOD=312"};
    QTest::newRow("Form Ba sender") << H::BaBsGonderen << "BABS_GENEL"
                                    << QStringList{"BEYGON_UNVAN1=Kaya", "BEYGON_TICNO=9988"};
    QTest::newRow("corporate provisional YMM")
        << H::KGeciciYmm << "KGECICI_GENEL"
        << QStringList{"YMMM_UNVAN2=Ayşe", "YMMM_EPOSTA=ayse@smmm.tr"};
}

void TstRegistryWindows::accountantPickerModes() {
    using H = registry::MusavirHedefi;
    QFETCH(H, hedef);
    QFETCH(QString, table);
    QFETCH(QStringList, expected);
    musavir_->append();
    // The ID is read right after append(), before post(), and is compared with the link field
    // later.
    const QVariant id = musavir_->value(QStringLiteral("ID"));
    for (const auto &[f, v] : {std::pair{"ADI", "Ayşe"},
                               {"SOYADI", "Kaya"},
                               {"VERGIKIMLIKNO", "4440001112"},
                               {"TCKIMLIK", "12345678901"},
                               {"TELEFONKOD", "312"},
                               {"TICARETSICILNO", "9988"},
                               {"EPOSTA", "ayse@smmm.tr"}})
        musavir_->setValue(QString::fromLatin1(f), QString::fromUtf8(v));
    musavir_->post();
    Dataset target(*db_, QStringLiteral("t"), QStringLiteral("select * from %1").arg(table), table,
                   QStringLiteral("GEN_%1_ID").arg(table));
    target.open();
    target.append();
    QVERIFY(registry::musavirSecimiUygula(hedef, *musavir_, target));
    // The copy leaves the target unsaved in Insert state.
    QCOMPARE(target.state(), Dataset::State::Insert);  // left for the window's own save
    for (const QString &e : expected) {
        const QStringList kv = e.split(u'=');
        QCOMPARE(target.text(kv[0]), kv[1]);
    }
    // The card targets link through MUSAVIR1ID or MUSAVIR2ID; every other target links through
    // musavirGrubu(hedef) followed by "SMMMID".
    const QString link = hedef == H::KartSmmm ? QStringLiteral("MUSAVIR1ID")
                         : hedef == H::KartYmm
                             ? QStringLiteral("MUSAVIR2ID")
                             : registry::musavirGrubu(hedef) + QStringLiteral("SMMMID");
    QCOMPARE(target.value(link), id);
    target.cancel();
    // The Kartlar target copies nothing and reports false.
    QVERIFY(!registry::musavirSecimiUygula(H::Kartlar, *musavir_, target));
}

void TstRegistryWindows::taxOfficeModes_data() {
    using H = registry::VergiDairesiHedefi;
    QTest::addColumn<H>("hedef");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("nameField");
    QTest::addColumn<bool>("withCode");
    // Only the taxpayer card receives the office code; for the other targets the code field, when
    // the table has one, is expected to be empty.
    QTest::newRow("taxpayer card") << H::Kart << "MUKELLEF"
                                   << "VERGIDAIRESI" << true;
    QTest::newRow("KDV1 header") << H::Kdv1 << "KDV1_GENEL"
                                 << "VERGIDAIRESI" << false;
    QTest::newRow("Muhtasar annex A") << H::MuhtasarABildirim << "MUHTASAR_EK_ABILDIRIM"
                                      << "VERGI_DAIRESI" << false;
}

void TstRegistryWindows::taxOfficeModes() {
    using H = registry::VergiDairesiHedefi;
    QFETCH(H, hedef);
    QFETCH(QString, table);
    QFETCH(QString, nameField);
    QFETCH(bool, withCode);
    Dataset target(*db_, QStringLiteral("t"), QStringLiteral("select * from %1").arg(table), table);
    target.open();
    target.append();
    // Row 1 is KADIKÖY with code 034252.
    vergi_->moveTo(1);
    registry::TFrmVergiDairesiArama search(*vergi_, hedef, &target);
    search.accept();
    QCOMPARE(target.text(nameField), QStringLiteral("KADIKÖY"));
    // The code is checked only when the table has the column at all.
    if (target.hasField(QStringLiteral("VERGIDAIRESIKODU")))
        QCOMPARE(target.text(QStringLiteral("VERGIDAIRESIKODU")),
                 withCode ? QStringLiteral("034252") : QString());
    target.cancel();
    // A filter field takes the name only and no dataset is touched.
    registry::TFrmVergiDairesiArama filter(*vergi_, H::RaporBaslangic, nullptr);
    filter.accept();
    QCOMPARE(filter.chosenName(), QStringLiteral("KADIKÖY"));
}

void TstRegistryWindows::taxpayerPickerModes() {
    addTaxpayer(QStringLiteral("300"), QStringLiteral("DEMİR"));
    for (const auto &[f, v] : {std::pair{"UNVANI2", "Ali"},
                               {"TCKIMLIKNO", "11122233344"},
                               {"VERGIKIMLIKNO", "5556667778"},
                               {"IL", "ANKARA"},
                               {"ILCE", "Çankaya"},
                               {"TIP", "İşletme Hesabı"}})
        mukellef_->setValue(QString::fromLatin1(f), QString::fromUtf8(v));
    mukellef_->post();
    using H = registry::MukellefHedefi;
    // Declarant of a KDV1 header: fields copied, header left in edit state.
    Dataset header(*db_, QStringLiteral("h"), QStringLiteral("select * from KDV1_GENEL"),
                   QStringLiteral("KDV1_GENEL"));
    header.open();
    header.append();
    // The declarant's second title and ID are copied into the DUZENLEME_ fields, and the header
    // stays in Insert for its own window to save.
    QVERIFY(registry::mukellefSecimiUygula(H::Kdv1Duzenleyen, *mukellef_, header));
    QCOMPARE(header.text(QStringLiteral("DUZENLEME_UNVAN2")), QStringLiteral("Ali"));
    QCOMPARE(header.value(QStringLiteral("DUZENLEME_MUKELLEFID")),
             mukellef_->value(QStringLiteral("ID")));
    QCOMPARE(header.state(), Dataset::State::Insert);
    header.cancel();
    // Muhtasar payment: a new row, posted, with the address line.
    Dataset odeme(*db_, QStringLiteral("o"), QStringLiteral("select * from MUHTASAR_ODEMELER"),
                  QStringLiteral("MUHTASAR_ODEMELER"), QStringLiteral("GEN_ODEMELER_ID"));
    odeme.open();
    // This target needs no append() beforehand: the picker adds and posts the row itself, as the
    // database count shows. With only ILCE and IL set, the address is "Çankaya\ANKARA ", in the
    // same form as mukellefAdresSatiri.
    QVERIFY(registry::mukellefSecimiUygula(H::MuhtasarOdemesi, *mukellef_, odeme));
    QCOMPARE(count(QStringLiteral("select count(*) from MUHTASAR_ODEMELER where ADRESI = "
                                  "'Çankaya\\ANKARA ' and SOYADI = 'DEMİR'")),
             1);
    // Income-determination row.
    Dataset tespit(*db_, QStringLiteral("g"), QStringLiteral("select * from GECICI_TESPIT"),
                   QStringLiteral("GECICI_TESPIT"), QStringLiteral("GEN_GECICI_TESPIT_ID"));
    tespit.open();
    tespit.append();
    QVERIFY(registry::mukellefSecimiUygula(H::GeciciTespit, *mukellef_, tespit));
    // The check runs against the database, so this target posts too: UNVAN joins UNVANI1 and
    // UNVANI2 with a space ("DEMİR Ali"), and SEKIL takes TIP.
    QCOMPARE(count(QStringLiteral("select count(*) from GECICI_TESPIT where UNVAN = 'DEMİR Ali' "
                                  "and SEKIL = 'İşletme Hesabı'")),
             1);
    // Filter targets return a single value: code, UNVANI1 or UNVANI2, depending on the target.
    QCOMPARE(registry::mukellefFiltreDegeri(H::RaporKoduBitis, *mukellef_), QStringLiteral("300"));
    QCOMPARE(registry::mukellefFiltreDegeri(H::SmsUnvan1Bitis, *mukellef_),
             QStringLiteral("DEMİR"));
    QCOMPARE(registry::mukellefFiltreDegeri(H::RaporUnvan2Bitis, *mukellef_),
             QStringLiteral("Ali"));
}

void TstRegistryWindows::groupFollowsBookType_data() {
    QTest::addColumn<QString>("tip");
    QTest::addColumn<bool>("isletme");
    QTest::newRow("balance sheet") << "Bilanço Esası" << false;
    QTest::newRow("business book") << "İşletme Hesabı" << true;
    QTest::newRow("self-employed") << "Serbest Meslek Kazancı" << true;
    QTest::newRow("empty") << "" << false;
}

void TstRegistryWindows::groupFollowsBookType() {
    QFETCH(QString, tip);
    QFETCH(bool, isletme);
    addTaxpayer(QStringLiteral("400"), QStringLiteral("TÜR"));
    registry::TFrmMukellefKart card(kaynaklar());
    // isVisible() is true only for a shown window on its current tab, so the card is shown and
    // switched to tab 2, where the two groups sit.
    card.show();
    card.sekmeler()->setCurrentIndex(2);
    // The business-book and self-employed types show the business group; balance sheet and an
    // empty type show the accounting group, and the two groups are never shown together.
    mukellef_->setValue(QStringLiteral("TIP"), tip);
    QCOMPARE(card.isletmeGrubu()->isVisible(), isletme);
    QCOMPARE(card.muhasebeGrubu()->isVisible(), !isletme);
    mukellef_->cancel();
    if (isletme) screenshot(&card, QStringLiteral("TFrmMukellefKart-muhasebe"));
}

void TstRegistryWindows::cancelAccountantLink() {
    addTaxpayer(QStringLiteral("500"), QStringLiteral("BAĞLI"));
    // Two links are set; the first cancel button must clear only the first link's ID and name, in
    // the database, and leave MUSAVIR2ID at 8.
    mukellef_->setValue(QStringLiteral("MUSAVIR1ID"), 7);
    mukellef_->setValue(QStringLiteral("MUSAVIR1ADI"), QStringLiteral("Ayşe Kaya"));
    mukellef_->setValue(QStringLiteral("MUSAVIR2ID"), 8);
    mukellef_->post();
    registry::TFrmMukellefKart card(kaynaklar());
    prompter_.plan(Answer::Yes);
    card.findChild<QPushButton *>(QStringLiteral("MusavirIptal1"))->click();
    QCOMPARE(prompter_.messages.last().text,
             QStringLiteral("Müşavir Bağlantıları İptal Edilsin mi?"));
    QCOMPARE(count(QStringLiteral("select MUSAVIR1ID from MUKELLEF where KODU = '500'")), 0);
    QVERIFY(db_->scalar(QStringLiteral("select MUSAVIR1ADI from MUKELLEF where KODU = '500'"))
                .isNull());
    QCOMPARE(count(QStringLiteral("select MUSAVIR2ID from MUKELLEF where KODU = '500'")), 8);
}

void TstRegistryWindows::closeQuestion_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("stored");
    // The answer is stored as an int and cast back to Answer in the test. Yes saves and closes, No
    // closes without saving, Cancel keeps the card open, and the stored title is read back from
    // the database.
    QTest::newRow("yes saves") << int(Answer::Yes) << true << "YENİ ÜNVAN";
    QTest::newRow("no discards") << int(Answer::No) << true << "ESKİ";
    QTest::newRow("cancel stays") << int(Answer::Cancel) << false << "ESKİ";
}

void TstRegistryWindows::closeQuestion() {
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(QString, stored);
    addTaxpayer(QStringLiteral("600"), QStringLiteral("ESKİ"));
    registry::TFrmMukellefKart card(kaynaklar());
    card.show();
    mukellef_->setValue(QStringLiteral("UNVANI1"), QStringLiteral("YENİ ÜNVAN"));
    prompter_.plan(Answer(answer));
    card.trigger(QStringLiteral("Çıkış"));
    QCOMPARE(prompter_.messages.first().caption, QStringLiteral("Onay"));
    QCOMPARE(card.isVisible(), !closed);
    QCOMPARE(
        db_->scalar(QStringLiteral("select UNVANI1 from MUKELLEF where KODU = '600'")).toString(),
        stored);
    // The Cancel row leaves the edit open; it is dropped here so the cursor is back in Browse.
    if (mukellef_->isEditing()) mukellef_->cancel();
}

void TstRegistryWindows::xmlImportWindow_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    // An empty mentions value is contained in every string, so those rows check only the message's
    // start.
    QTest::addColumn<QString>("mentions");  // what the message must also say
    QTest::newRow("valid")
        << QByteArray(
               "<?xml version=\"1.0\" encoding=\"ISO-8859-9\"?><beyanname><genel><mukellef>"
               "<vergiNo>1112223334</vergiNo><soyadi>G\xDCNE\xDE</soyadi><alanKodu>216</alanKodu>"
               "<telNo>3334455</telNo></mukellef></genel></beyanname>")
        << "XML dosyası Başarıyla Aktarıldı..!"
        << "";
    // A file without a mukellef element is answered by asking the user to choose a file.
    QTest::newRow("without the element")
        << QByteArray("<beyanname/>") << "Aktarım için lütfen XML dosyası Seçiniz..!"
        << "";
    QTest::newRow("malformed") << QByteArray("<beyanname><mukellef>") << "XML dosyası okunamadı"
                               << "satır 1";
    // Wraps the given elements in a UTF-8 declaration with the beyanname/genel/mukellef nesting.
    const auto taxpayer = [](const QByteArray &inner) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><beyanname><genel><mukellef>" + inner +
               "</mukellef></genel></beyanname>";
    };
    const QString refused = QStringLiteral("XML dosyasındaki bilgiler aktarılamadı");
    // Each refusal names the field's label and XML tag and gives the length found with the limit,
    // or the rule broken.
    QTest::newRow("tax number of 31 characters")
        << taxpayer("<vergiNo>" + QByteArray(31, '1') +
                    "</vergiNo><soyadi>G\xC3\x9CNE\xC5\x9E</soyadi>")
        << refused << "Vergi Kimlik No (vergiNo): 31 karakter; bu alana en çok 11";
    QTest::newRow("area code of 4 digits")
        << taxpayer("<soyadi>A</soyadi><alanKodu>2161</alanKodu>") << refused
        << "Telefon Alan Kodu (alanKodu): 4 karakter; bu alana en çok 3";
    QTest::newRow("letters in the phone number")
        << taxpayer("<soyadi>A</soyadi><telNo>33A4455</telNo>") << refused
        << "Telefon No (telNo): sadece rakam";
    QTest::newRow("character outside code page 1254")
        << taxpayer(
               "<soyadi>M\xC9\x99MM\xC9\x99"
               "DOV</soyadi>")
        << refused
        << "Ünvanı 1 (Soyadı) (soyadi): Türkçe kod sayfasında (1254) olmayan karakterler var: ə";
    // Fully expanded, 25000 references to a 10000-character entity would come to 250,000,000
    // characters; the reader must stop with "XML dosyası okunamadı" and a message mentioning
    // "güvenlik nedeniyle".
    QByteArray bomb = "<?xml version=\"1.0\"?><!DOCTYPE b [<!ENTITY x \"" + QByteArray(10000, 'x') +
                      "\">]><beyanname><mukellef><soyadi>";
    for (int i = 0; i < 25000; ++i)
        bomb += "&x;";
    QTest::newRow("entity blow-up") << bomb + "</soyadi></mukellef></beyanname>"
                                    << "XML dosyası okunamadı"
                                    << "güvenlik nedeniyle";
}

void TstRegistryWindows::xmlImportWindow() {
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QFETCH(QString, mentions);
    addTaxpayer(QStringLiteral("700"), QStringLiteral("ÖNCEKİ"));
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("a.xml")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();
    // The window reads into the current row, taxpayer 700. On success the row is left in Edit with
    // the file's surname in UNVANI1 and the area code in TELEFONKOD; on any failure it stays in
    // Browse, unchanged.
    registry::TFrmXmlVeriAl window(*mukellef_);
    window.dosya()->setText(f.fileName());
    window.aktar();
    // On failure, QVERIFY2 prints the message that was actually shown.
    QVERIFY2(prompter_.texts().last().startsWith(message), qPrintable(prompter_.texts().last()));
    QVERIFY2(prompter_.texts().last().contains(mentions), qPrintable(prompter_.texts().last()));
    const bool ok = message.startsWith(QStringLiteral("XML dosyası Başarıyla"));
    QCOMPARE(mukellef_->state(), ok ? Dataset::State::Edit : Dataset::State::Browse);
    QCOMPARE(mukellef_->text(QStringLiteral("UNVANI1")),
             ok ? QStringLiteral("GÜNEŞ") : QStringLiteral("ÖNCEKİ"));
    if (ok) QCOMPARE(mukellef_->text(QStringLiteral("TELEFONKOD")), QStringLiteral("216"));
    // Nothing is stored until the card is saved.
    QCOMPARE(
        db_->scalar(QStringLiteral("select UNVANI1 from MUKELLEF where KODU = '700'")).toString(),
        QStringLiteral("ÖNCEKİ"));
    if (mukellef_->isEditing()) mukellef_->cancel();
}

void TstRegistryWindows::accountantCards() {
    registry::TFrmMusavirKart cards(*musavir_);
    cards.trigger(QStringLiteral("Kaydet"));  // an empty register gets its first row
    QCOMPARE(prompter_.texts().last(), QStringLiteral("Müşavir Bilgileri Kaydedildi..!"));
    QCOMPARE(count(QStringLiteral("select count(*) from MUSAVIR")), 1);
    // Focus is moved away first, so the check below shows that "Yeni Kayıt" itself puts the cursor
    // in the KODU field.
    cards.findChild<QLineEdit *>(QStringLiteral("ZEZIZISIFRE"))->setFocus();
    cards.trigger(QStringLiteral("Yeni Kayıt"));
    QCOMPARE(cards.focusWidget(), cards.findChild<QLineEdit *>(QStringLiteral("KODU")));
    musavir_->setValue(QStringLiteral("ADI"), QStringLiteral("Hakan"));
    // The window is shown so isVisible() can tell a refused close (Cancel) from an accepted one
    // (Yes, which saves Hakan).
    prompter_.plan(Answer::Cancel);
    cards.show();
    cards.trigger(QStringLiteral("Çıkış"));
    QVERIFY(cards.isVisible());
    prompter_.plan(Answer::Yes);
    cards.trigger(QStringLiteral("Çıkış"));
    QVERIFY(!cards.isVisible());
    QCOMPARE(count(QStringLiteral("select count(*) from MUSAVIR where ADI = 'Hakan'")), 1);
    // The register holds the first row plus Hakan; a confirmed delete brings it from 2 rows to 1.
    prompter_.plan(Answer::Yes);
    cards.trigger(QStringLiteral("Sil"));
    QCOMPARE(count(QStringLiteral("select count(*) from MUSAVIR")), 1);
    screenshot(&cards, QStringLiteral("TFrmMusavirKart"));
}

void TstRegistryWindows::selectionWindow() {
    addTaxpayer(QStringLiteral("B2"), QStringLiteral("BETA"));
    addTaxpayer(QStringLiteral("A1"), QStringLiteral("ALFA"));
    // After the reopen the rows follow code order: A1 at 0, B2 at 1.
    mukellef_->reopen();
    QString aktif;
    int kapatSorusu = 0;
    // The first callback records the chosen code. The second answers the exit question and returns
    // false on its first call and true afterwards.
    registry::TFrmMukellefSecim secim(*mukellef_, true,
                                      {[&] { aktif = mukellef_->text(QStringLiteral("KODU")); },
                                       [&] { return ++kapatSorusu > 1; },
                                       {}});
    secim.show();
    // The first answer is false, so the window stays open.
    secim.vazgec();  // "No" to the exit question: the selection stays
    QVERIFY(secim.isVisible());
    // Row 1 is B2, and Return chooses it through the first callback.
    mukellef_->moveTo(1);
    QTest::keyClick(&secim, Qt::Key_Return);
    QCOMPARE(aktif, QStringLiteral("B2"));
    screenshot(&secim, QStringLiteral("TFrmMukellefSecim"));
}

void TstRegistryWindows::f3SearchesTheFieldItStandsIn() {
    addTaxpayer(QStringLiteral("800"), QStringLiteral("ARAMA"));
    registry::TFrmMukellefKart card(kaynaklar());
    card.show();
    QApplication::setActiveWindow(&card);
    QStringList opened;
    // Closes whatever search window F3 opened, choosing its current row.
    auto closeSearch = [&] {
        QTimer::singleShot(0, [&] {
            auto *w = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!w) return;
            opened << w->windowTitle();
            w->accept();
        });
    };
    auto *kod = card.findChild<QLineEdit *>(QStringLiteral("VERGIDAIRESIKODU"));
    kod->setFocus();
    // Row 0 is ÇANKAYA/006257, and both the code and the name must arrive in the card's fields.
    vergi_->moveTo(0);
    closeSearch();
    QTest::keyClick(kod, Qt::Key_F3);
    QCOMPARE(mukellef_->text(QStringLiteral("VERGIDAIRESIKODU")), QStringLiteral("006257"));
    QCOMPARE(mukellef_->text(QStringLiteral("VERGIDAIRESI")), QStringLiteral("ÇANKAYA"));
    mukellef_->cancel();
    auto *unvan = card.findChild<QLineEdit *>(QStringLiteral("UNVANI1"));
    // After the first dialog closes, the card is made active again so setFocus() reaches the
    // field.
    QApplication::setActiveWindow(&card);
    unvan->setFocus();
    closeSearch();
    QTest::keyClick(unvan, Qt::Key_F3);
    QCOMPARE(opened, (QStringList{QStringLiteral("Vergi Dairesi Arama"),
                                  QStringLiteral("Mükellef Arama")}));
    // The bookkeeping firm's F3 belongs to the bookkeeping selection: no taxpayer search.
    card.sekmeler()->setCurrentIndex(2);
    auto *firma = card.findChild<QLineEdit *>(QStringLiteral("MUHASEBEFIRMA"));
    QVERIFY(firma->isVisible());
    QApplication::setActiveWindow(&card);
    firma->setFocus();
    closeSearch();
    QTest::keyClick(firma, Qt::Key_F3);
    // processEvents lets the queued timer run; with no modal window open it adds nothing, so the
    // count stays at 2.
    QCoreApplication::processEvents();
    QCOMPARE(opened.size(), 2);
}

// QTEST_MAIN creates a QApplication, which the windows in these tests need.
QTEST_MAIN(TstRegistryWindows)
#include "tst_registrywindows.moc"
