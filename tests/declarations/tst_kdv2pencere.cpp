// The KDV2 windows over a real parameter database, driven offscreen: figures typed into the
// grids with keys and the totals the form shows, a withholding ratio that is not a fraction,
// the consistency check before "Kaydet" and "XML Oluştur", the sellers grid's taxpayer search,
// the approval lock, and the memo of "Alarm Kur".

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "data/TDMBS.h"
#include "declarations/common/Beyanname.h"
#include "declarations/kdv2/Kdv2Rules.h"
#include "declarations/ui/BeyannameOrtami.h"
#include "declarations/ui/DetayGrid.h"
#include "declarations/ui/HucreEditorleri.h"
#include "declarations/ui/TFrmKDV2.h"
#include "declarations/ui/TFrmKDV2Save.h"
#include "registry/Secimler.h"
#include "store/Database.h"
#include "store/Dataset.h"
#include "widgets/DbControls.h"
#include "widgets/DbGrid.h"
#include "widgets/DbWidgets.h"

using namespace declarations;
using Answer = shell::Prompter::Answer;

namespace {

// Sends each character as a key press to whatever holds the focus (the first key into a grid
// opens the cell's editor, the next ones go to the editor).
void yaz(const QString &metin) {
    // Focus is looked up again for every character, because the first key opens the cell editor
    // and the editor then takes the focus. toLatin1 limits the input to Latin-1 characters, and
    // every text typed here is plain ASCII.
    for (QChar c : metin) {
        QWidget *w = QApplication::focusWidget();
        QVERIFY(w);
        QTest::keyClick(w, c.toLatin1());
    }
}

// In the grids, each Return commits the cell, and the tests rely on it moving to the next column.
void enter() {
    QWidget *w = QApplication::focusWidget();
    QVERIFY(w);
    QTest::keyClick(w, Qt::Key_Return);
}

// Saves a PNG only when DECLDESK_SCREENSHOTS names a folder. Pending events are processed first,
// so the grab shows the latest values. The folder is created if it is missing.
void resim(QWidget *w, const QString &ad) {
    const QString klasor = qEnvironmentVariable("DECLDESK_SCREENSHOTS");
    if (klasor.isEmpty()) return;
    QCoreApplication::processEvents();
    QDir().mkpath(klasor);
    w->grab().save(QDir(klasor).filePath(ad + QStringLiteral(".png")));
}

// "XML Oluştur" bound to a recorder: how often the writer was asked.
class XmlKaydedici : public XmlOlusturma {
public:
    // Returns true every time, so a command that goes on to write the XML proceeds as if writing
    // succeeded. sayi counts the calls.
    bool xmlOlustur(const BeyannameTuru &, const QVariant &, shell::Prompter &) override {
        ++sayi;
        return true;
    }
    int sayi = 0;
};

// "Alarm Kur" bound to a recorder: the memo it was given.
class AlarmKaydedici : public AlarmKurma {
public:
    // Appends each memo it is given, in call order.
    void alarmKur(const QString &not_, shell::Prompter &) override { notlar << not_; }
    QStringList notlar;
};

}  // namespace

// Shared fixture for the window slots. One database holds a buyer and a registered seller. Each
// slot starts from a new declaration in init() and gets a fresh form through form(). cleanup()
// closes the form, cancels edits and deletes the declaration.
class TstKdv2Pencere : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void gridlereYazilanRakamlar();
    void kesirOlmayanOran();
    void kisaVergiNumarasi();
    void tutarlilikKontrolu_data();
    void tutarlilikKontrolu();
    void saticiArama();
    void onayKilidi();
    void alarmKur();

private:
    TFrmKDV2 *form();
    DetayGrid *grid(store::Dataset &ds);
    QString goster(const QString &sutun);
    store::Dataset &baslik() { return dm_->declarations().IBDSKDV2_Genel; }
    shell::BeyannameVeriKumeleri &k() { return dm_->declarations(); }

    std::unique_ptr<testsupport::TestDatabase> tdb_;
    std::unique_ptr<shell::TDMBS> dm_;
    testsupport::ScriptedPrompter prompter_;
    std::unique_ptr<Kdv2Rules> kurallar_;
    // The window environment: the prompter, the recorder commands and the taxpayer search hook
    // that the forms use.
    std::unique_ptr<BeyannameOrtami> ortam_;
    std::unique_ptr<TFrmKDV2> form_;
    XmlKaydedici xml_;
    AlarmKaydedici alarm_;
    // mukellef_ is the declaring buyer. satici_ is the registered taxpayer that the search hook
    // always picks.
    int mukellef_ = 0, satici_ = 0;
};

// widgets::setPrompter routes messages raised by the widgets to the same scripted prompter, so the
// slots can check them. The registry list is opened so the search hook can locate the seller in
// it.
void TstKdv2Pencere::initTestCase() {
    widgets::setPrompter(&prompter_);
    tdb_ = std::make_unique<testsupport::TestDatabase>();
    dm_ = std::make_unique<shell::TDMBS>();
    dm_->IBDBParametre.attach(tdb_->params());
    store::Database &db = dm_->IBDBParametre;
    db.execute(
        QStringLiteral("insert into USERS (ID, USERNAME) values (GEN_ID(GEN_USERS_ID, 1), 'Can')"));
    mukellef_ = static_cast<int>(db.nextGeneratorValue(QStringLiteral("GEN_MUKELLEF_ID")));
    // The buyer's two title parts, 'ALICI' and 'A.Ş.', appear together at the start of the memo
    // that alarmKur expects.
    db.execute(QStringLiteral("insert into MUKELLEF (ID, KODU, UNVANI1, UNVANI2, VERGIDAIRESI, "
                              "VERGIKIMLIKNO, TIP) values (?, '001', 'ALICI', 'A.Ş.', "
                              "'KADIKÖY', '1234567890', 'Bilanço Esası')"),
               {mukellef_});
    satici_ = static_cast<int>(db.nextGeneratorValue(QStringLiteral("GEN_MUKELLEF_ID")));
    db.execute(QStringLiteral("insert into MUKELLEF (ID, KODU, UNVANI1, UNVANI2, VERGIDAIRESI, "
                              "VERGIKIMLIKNO, IL, ILCE, TIP) values (?, '002', 'SATICI', "
                              "'LTD.', 'ÇANKAYA', '9876543210', 'ANKARA', 'ÇANKAYA', "
                              "'Bilanço Esası')"),
               {satici_});
    dm_->kullaniciyiAc(QStringLiteral("Can"));
    dm_->aktifMukellefiAc(mukellef_);
    dm_->registry.IBDSMukellef.open();
    kurallar_ = std::make_unique<Kdv2Rules>(*dm_, prompter_, [] { return QDate(2011, 3, 15); });
    ortam_ = std::make_unique<BeyannameOrtami>(prompter_);
    ortam_->komutlar.xml = &xml_;
    ortam_->komutlar.alarm = &alarm_;
    // The taxpayer search picks the seller.
    ortam_->mukellefAra = [this](registry::MukellefHedefi hedef, store::Dataset &hedefVeri,
                                 QWidget *) {
        QVERIFY(dm_->registry.IBDSMukellef.locate(QStringLiteral("ID"), satici_));
        registry::mukellefSecimiUygula(hedef, dm_->registry.IBDSMukellef, hedefVeri);
    };
}

// The form is destroyed first, then the rules, then the data module they were built over.
void TstKdv2Pencere::cleanupTestCase() {
    form_.reset();
    kurallar_.reset();
    dm_.reset();
}

// Every slot begins with a new declaration for the buyer and with the XML call count at zero.
void TstKdv2Pencere::init() {
    prompter_.clear();
    prompter_.answers.clear();
    xml_.sayi = 0;
    QVERIFY(kurallar_->beyanname().yeniBeyanname(prompter_));
}

// The form goes first. Any child list still editing is then cancelled, such as the refused seller
// left in Insert by kisaVergiNumarasi, so that beyannameyiSil can remove the declaration.
void TstKdv2Pencere::cleanup() {
    form_.reset();
    for (const CocukTablo &c : kurallar_->tur().cocuklar)
        if (c.veriKumesi->isEditing()) c.veriKumesi->cancel();
    kurallar_->beyanname().beyannameyiSil();
}

// Builds a new form on each call, which destroys the previous one. The window must be active so
// the key clicks reach the focused widget. A form that does not activate only logs a warning.
TFrmKDV2 *TstKdv2Pencere::form() {
    form_ = std::make_unique<TFrmKDV2>(*kurallar_, *dm_, *ortam_);
    form_->show();
    QApplication::setActiveWindow(form_.get());
    if (!QTest::qWaitForWindowActive(form_.get())) qWarning("the form did not become active");
    return form_.get();
}

// A missing grid stops the whole run, since no check can continue without it.
DetayGrid *TstKdv2Pencere::grid(store::Dataset &ds) {
    DetayGrid *g = form_->grid(ds);
    if (!g) qFatal("no grid for %s", qPrintable(ds.name()));
    return g;
}

// Returns the text shown in the header field. If no such field exists, it returns a placeholder
// that names the column, so a failed compare shows what was missing.
QString TstKdv2Pencere::goster(const QString &sutun) {
    widgets::DbEdit *e = form_->alan(sutun);
    return e ? e->text() : QStringLiteral("<%1 yok>").arg(sutun);
}

// ---------------------------------------------------------------------------------------------

void TstKdv2Pencere::gridlereYazilanRakamlar() {
    // Checks the window title, the tab names and the "Veri Al" menu first. Then figures are typed
    // through the grids. Tax row 1000 at 18 gives 180. Partial row 1000 at 18 with ratio 9/10
    // gives 162. The header shows a base of 2.000,00 and a tax of 180 + 162 = 342,00, and adding
    // 10 brings the amount to pay to 352,00. Amounts are shown with Turkish separators.
    TFrmKDV2 *f = form();
    QCOMPARE(f->windowTitle(), QStringLiteral("KDV 2 Beyannamesi {Onaysız}"));
    QStringList sekmeler;
    for (int i = 0; i < f->sekmeler()->count(); ++i)
        sekmeler << f->sekmeler()->tabText(i);
    QCOMPARE(sekmeler,
             (QStringList{
                 QStringLiteral("Genel Bilgiler"), QStringLiteral("Kesinti Yapılan Mükellefler"),
                 QStringLiteral("Vergi Bildirimi"), QStringLiteral("Düzenleme Bilgileri")}));
    QStringList veriAl;
    for (QAction *a : f->veriAlMenusu()->actions())
        veriAl << a->text();
    QCOMPARE(veriAl, (QStringList{QStringLiteral("XML'den Al"),
                                  QStringLiteral("Muhasebe Programından Al")}));
    resim(f, QStringLiteral("kdv2-genel"));

    f->sekmeler()->setCurrentIndex(f->sekme(QStringLiteral("Vergi Bildirimi")));
    DetayGrid *t = grid(k().IBDSKDV2_Tevkiyat);
    QVERIFY(t->dugme(QStringLiteral("Muhasebeden Veri Al")));
    // A new row puts the focus in the grid, with the columns taken in the order MATRAH, ORAN.
    t->dugme(QStringLiteral("Yeni Satır Ekle"))->click();
    yaz(QStringLiteral("1000"));
    enter();
    yaz(QStringLiteral("18"));
    enter();
    QCOMPARE(t->altBilgi(QStringLiteral("VERGI")), QStringLiteral("180,00"));
    QCOMPARE(t->sayac(), QStringLiteral("Vergi Toplamı"));

    DetayGrid *ks = grid(k().IBDSKDV2_KismiTevkiyat);
    ks->dugme(QStringLiteral("Yeni Satır Ekle"))->click();
    yaz(QStringLiteral("1000"));
    enter();
    yaz(QStringLiteral("18"));
    enter();
    yaz(QStringLiteral("9/10"));
    enter();
    QCOMPARE(ks->altBilgi(QStringLiteral("VERGI")), QStringLiteral("162,00"));
    QCOMPARE(goster(QStringLiteral("KDVMATRAHI")), QStringLiteral("2.000,00"));
    QCOMPARE(goster(QStringLiteral("TEVKIFKDV")), QStringLiteral("342,00"));

    // The added VAT is typed; the amount to pay follows.
    widgets::DbEdit *ilave = f->alan(QStringLiteral("ILAVEKDV"));
    // Gives the field the focus, so yaz types into it rather than into the grid.
    ilave->setFocus();
    yaz(QStringLiteral("10"));
    enter();
    QCOMPARE(goster(QStringLiteral("ODENMESIKDV")), QStringLiteral("352,00"));
    resim(f, QStringLiteral("kdv2-vergi-bildirimi"));

    // Sellers: the grid's footer counts and sums them.
    f->sekmeler()->setCurrentIndex(f->sekme(QStringLiteral("Kesinti Yapılan Mükellefler")));
    DetayGrid *s = grid(k().IBDSKDV2_Mukellef);
    s->dugme(QStringLiteral("Yeni Satır Ekle"))->click();
    yaz(QStringLiteral("AKSOY"));
    for (int i = 0; i < 4; ++i)
        enter();  // name, address, identity number left empty
    yaz(QStringLiteral("1234567890"));
    enter();
    // The seller's 2000 and 342 equal the header's base and tax, so the check before saving finds
    // nothing to ask.
    yaz(QStringLiteral("2000"));
    enter();
    yaz(QStringLiteral("342"));
    enter();  // the last cell: a new row, left blank
    QCOMPARE(s->altBilgi(QStringLiteral("VRGTABIMATRAH")), QStringLiteral("2.000,00"));
    QCOMPARE(s->altBilgi(QStringLiteral("TUTAR")), QStringLiteral("342,00"));
    QCOMPARE(s->altBilgi(QStringLiteral("VERGIKIMLIK")), QStringLiteral("Toplam :"));
    resim(f, QStringLiteral("kdv2-mukellefler"));
    f->sekmeler()->setCurrentIndex(f->sekme(QStringLiteral("Düzenleme Bilgileri")));
    resim(f, QStringLiteral("kdv2-duzenleme"));

    // The lists agree with the totals: "Kaydet" asks nothing, and the blank row is not saved.
    prompter_.clear();
    // Commands are invoked by their caption.
    f->komut(QStringLiteral("Kaydet"));
    QCOMPARE(prompter_.texts(), QStringList{QStringLiteral("Bilgiler Başarıyla Kaydedildi..!")});
    // Only AKSOY is stored; the blank row begun by the last Return is not.
    QCOMPARE(dm_->IBDBParametre
                 .scalar(QStringLiteral("select count(*) from KDV2_MUKELLEFLER where BEY_ID = ?"),
                         {baslik().value(QStringLiteral("ID"))})
                 .toInt(),
             1);
    QCOMPARE(s->sayac(), QStringLiteral("Toplam 1 Adet Kayıt"));
}

// A ratio typed as free text that is not a fraction: told, the row kept as typed, no tax.
void TstKdv2Pencere::kesirOlmayanOran() {
    // "abc" is refused with one message. The row keeps "abc", VERGI stays null, and both the
    // footer and the header show 0,00.
    TFrmKDV2 *f = form();
    f->sekmeler()->setCurrentIndex(f->sekme(QStringLiteral("Vergi Bildirimi")));
    DetayGrid *ks = grid(k().IBDSKDV2_KismiTevkiyat);
    ks->dugme(QStringLiteral("Yeni Satır Ekle"))->click();
    yaz(QStringLiteral("1000"));
    enter();
    yaz(QStringLiteral("18"));
    enter();
    // Emptied just before the ratio is typed, so only that message counts.
    prompter_.clear();
    yaz(QStringLiteral("abc"));
    enter();
    QCOMPARE(prompter_.texts(), QStringList{Kdv2Rules::gecersizOranMesaji(QStringLiteral("abc"))});
    store::Dataset &s = k().IBDSKDV2_KismiTevkiyat;
    QCOMPARE(s.text(QStringLiteral("TEVKIYATORAN")), QStringLiteral("abc"));
    QVERIFY(s.isNull(QStringLiteral("VERGI")));
    QCOMPARE(ks->altBilgi(QStringLiteral("VERGI")), QStringLiteral("0,00"));
    QCOMPARE(goster(QStringLiteral("TEVKIFKDV")), QStringLiteral("0,00"));
    // The user is taken back to the ratio.
    QCoreApplication::processEvents();
    QCOMPARE(ks->grid()->currentIndex().column(), s.fieldIndex(QStringLiteral("TEVKIYATORAN")));
}

// A seller's tax number one digit short, typed through the grid: told once, the row kept as
// typed and not stored, the user taken back to the number.
void TstKdv2Pencere::kisaVergiNumarasi() {
    // The nine-digit tax number is checked when the row is saved on the last Return. One message
    // is shown, the row stays in Insert with every typed value, nothing is stored, and the current
    // cell returns to VERGIKIMLIK.
    TFrmKDV2 *f = form();
    f->sekmeler()->setCurrentIndex(f->sekme(QStringLiteral("Kesinti Yapılan Mükellefler")));
    DetayGrid *g = grid(k().IBDSKDV2_Mukellef);
    store::Dataset &s = k().IBDSKDV2_Mukellef;
    g->dugme(QStringLiteral("Yeni Satır Ekle"))->click();
    yaz(QStringLiteral("AKSOY"));
    for (int i = 0; i < 4; ++i)
        enter();
    yaz(QStringLiteral("123456789"));
    enter();
    yaz(QStringLiteral("1000"));
    enter();
    yaz(QStringLiteral("180"));
    // Emptied just before the saving Return, so "told once" means exactly one message from that
    // key.
    prompter_.clear();
    enter();  // the last cell: the row is saved
    QCOMPARE(
        prompter_.texts(),
        QStringList{QStringLiteral("Vergi Kimlik Numarası 10 Haneli Olmalıdır..! (123456789)")});
    QCOMPARE(s.state(), store::Dataset::State::Insert);
    QCOMPARE(s.text(QStringLiteral("SOYADI")), QStringLiteral("AKSOY"));
    QCOMPARE(s.text(QStringLiteral("VERGIKIMLIK")), QStringLiteral("123456789"));
    QCOMPARE(s.number(QStringLiteral("TUTAR")), 180.0);
    QCOMPARE(dm_->IBDBParametre
                 .scalar(QStringLiteral("select count(*) from KDV2_MUKELLEFLER where BEY_ID = ?"),
                         {baslik().value(QStringLiteral("ID"))})
                 .toInt(),
             0);
    QCoreApplication::processEvents();
    QCOMPARE(g->grid()->currentIndex().column(), s.fieldIndex(QStringLiteral("VERGIKIMLIK")));
}

// "Kaydet" and "XML Oluştur" check the sellers list against the totals first.
void TstKdv2Pencere::tutarlilikKontrolu_data() {
    QTest::addColumn<QString>("komut");
    QTest::addColumn<int>("cevap");
    QTest::addColumn<bool>("devam");
    QTest::newRow("Kaydet, No") << "Kaydet" << int(Answer::No) << false;
    QTest::newRow("Kaydet, Yes") << "Kaydet" << int(Answer::Yes) << true;
    QTest::newRow("XML Oluştur, No") << "XML Oluştur" << int(Answer::No) << false;
    QTest::newRow("XML Oluştur, Yes") << "XML Oluştur" << int(Answer::Yes) << true;
}

// The tax row is left unposted and there are no sellers, so the check compares a base of 1000
// against 0 and asks the base question first. Only Yes lets the command run: XML writes once, and
// Kaydet shows its success message. The stored KDVMATRAHI of 1000 shows that the pending row and
// the header were saved before the question.
void TstKdv2Pencere::tutarlilikKontrolu() {
    QFETCH(QString, komut);
    QFETCH(int, cevap);
    QFETCH(bool, devam);
    store::Dataset &t = k().IBDSKDV2_Tevkiyat;
    t.append();
    t.setValue(QStringLiteral("MATRAH"), 1000.0);
    t.setValue(QStringLiteral("ORAN"), 18);
    TFrmKDV2 *f = form();
    prompter_.clear();
    prompter_.plan(static_cast<Answer>(cevap));
    f->komut(komut);
    // messages.value(0) yields an empty message when none was shown, so a missing question fails
    // the compare instead of crashing.
    QCOMPARE(prompter_.messages.value(0).text, Kdv2Rules::matrahFarkiSorusu());
    QCOMPARE(prompter_.messages.value(0).caption, QStringLiteral("Kayıt Uyarısı"));
    QCOMPARE(xml_.sayi, komut == u"XML Oluştur" && devam ? 1 : 0);
    QCOMPARE(prompter_.texts().contains(QStringLiteral("Bilgiler Başarıyla Kaydedildi..!")),
             komut == u"Kaydet" && devam);
    // The check saved the header either way.
    QCOMPARE(dm_->IBDBParametre
                 .scalar(QStringLiteral("select KDVMATRAHI from KDV2_GENEL where ID = ?"),
                         {baslik().value(QStringLiteral("ID"))})
                 .toDouble(),
             1000.0);
}

// The ellipsis of "Soyadı (Ünvanı)" (and F3 there) fills the current seller row from a
// registered taxpayer.
void TstKdv2Pencere::saticiArama() {
    // Clicks the ellipsis inside the SOYADI cell of a new row. The hook copies the seller's title
    // parts into SOYADI and ADI and its tax number into VERGIKIMLIK, then the row is posted and
    // stored.
    TFrmKDV2 *f = form();
    f->sekmeler()->setCurrentIndex(f->sekme(QStringLiteral("Kesinti Yapılan Mükellefler")));
    DetayGrid *g = grid(k().IBDSKDV2_Mukellef);
    store::Dataset &s = k().IBDSKDV2_Mukellef;
    g->dugme(QStringLiteral("Yeni Satır Ekle"))->click();
    widgets::DbGrid *v = g->grid();
    // Builds the model index from the dataset's current row and field index, so the model's
    // columns follow the field order.
    const QModelIndex hucre =
        v->model()->index(s.currentRow(), s.fieldIndex(QStringLiteral("SOYADI")));
    const QRect r = v->visualRect(hucre);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {},
                      AramaliMetinDelegate::dugmeAlani(r).center());
    // QTRY_COMPARE waits, because the row may be filled only after the click's events are
    // processed.
    QTRY_COMPARE(s.text(QStringLiteral("SOYADI")), QStringLiteral("SATICI"));
    QCOMPARE(s.text(QStringLiteral("ADI")), QStringLiteral("LTD."));
    QCOMPARE(s.text(QStringLiteral("VERGIKIMLIK")), QStringLiteral("9876543210"));
    QCOMPARE(s.state(), store::Dataset::State::Browse);
    QCOMPARE(dm_->IBDBParametre
                 .scalar(QStringLiteral("select count(*) from KDV2_MUKELLEFLER where BEY_ID = ?"),
                         {baslik().value(QStringLiteral("ID"))})
                 .toInt(),
             1);

    // F3 in the first-name column of a new row.
    g->dugme(QStringLiteral("Yeni Satır Ekle"))->click();
    // F3 in the ADI column also fills from the search, and it fills the whole row, SOYADI
    // included.
    v->setCurrentIndex(v->model()->index(s.currentRow(), s.fieldIndex(QStringLiteral("ADI"))));
    QTest::keyClick(v, Qt::Key_F3);
    QCOMPARE(s.text(QStringLiteral("SOYADI")), QStringLiteral("SATICI"));
    QCOMPARE(s.rowCount(), 2);
}

// After approval and onayKilidiniUygula, the title reads {Onaylı}. Every grid and every one of its
// buttons, the info box and the ILAVEKDV field are disabled. Removing the approval and applying
// the lock again enables the info box once more.
void TstKdv2Pencere::onayKilidi() {
    TFrmKDV2 *f = form();
    QVERIFY(kurallar_->beyanname().onayla(true, prompter_));
    f->onayKilidiniUygula();
    QCOMPARE(f->windowTitle(), QStringLiteral("KDV 2 Beyannamesi {Onaylı}"));
    for (DetayGrid *g : f->gridler()) {
        QVERIFY(!g->grid()->isEnabled());
        for (QPushButton *b : g->dugmeler())
            QVERIFY2(!b->isEnabled(), qPrintable(b->text()));
    }
    QVERIFY(!f->bilgiKutusu()->isEnabled());
    QVERIFY(!f->alan(QStringLiteral("ILAVEKDV"))->isEnabled());
    // The sellers' search does nothing under the lock.
    const int once = k().IBDSKDV2_Mukellef.rowCount();
    f->saticiAra();
    QCOMPARE(k().IBDSKDV2_Mukellef.rowCount(), once);
    QVERIFY(kurallar_->beyanname().onayla(false, prompter_));
    f->onayKilidiniUygula();
    QVERIFY(f->bilgiKutusu()->isEnabled());
}

// "Alarm Kur" of the entry form and of the list window: the same KDV2 memo.
void TstKdv2Pencere::alarmKur() {
    // Saved first, so the list window opened below has this declaration to show.
    QVERIFY(kurallar_->beyanname().kaydet(prompter_));
    alarm_.notlar.clear();
    form()->komut(QStringLiteral("Alarm Kur"));
    // The entry form is closed before the list window is built over the same rules.
    form_.reset();
    kurallar_->beyanname().kayitliBeyannameleriAc();
    TFrmKDV2Save liste(*kurallar_, *dm_, *ortam_);
    liste.komut(QStringLiteral("Alarm Kur"));
    const QString not_ = QStringLiteral("ALICI A.Ş. Şubat Ayı KATMA DEĞER VERGİSİ BEYANNAMESİ 2 ");
    // Both windows must give the same memo once each: the buyer's title followed by the month and
    // the declaration's name.
    QCOMPARE(alarm_.notlar, (QStringList{not_, not_}));
}

// A full application is needed, since the form and the list are real widgets.
QTEST_MAIN(TstKdv2Pencere)
#include "tst_kdv2pencere.moc"
