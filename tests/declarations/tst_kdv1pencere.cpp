// The KDV1 windows over a real parameter database, driven offscreen: figures typed into the
// grids with keys and the totals the form shows, the approval lock, the close query, the list
// window, a declaration held by another workstation, the carried-forward VAT dialog, and the
// windows' sizes on a 1366×768 screen.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "data/TDMBS.h"
#include "declarations/common/Beyanname.h"
#include "declarations/kdv1/Kdv1Rules.h"
#include "declarations/ui/BeyannameOrtami.h"
#include "declarations/ui/BeyannameSms.h"
#include "declarations/ui/DetayGrid.h"
#include "declarations/ui/TFrmKDV1.h"
#include "declarations/ui/TFrmKDV1OncekiDonem.h"
#include "declarations/ui/TFrmKDV1Save.h"
#include "organizer/SmsKomutlari.h"
#include "store/Database.h"
#include "store/Dataset.h"
#include "store/Statement.h"
#include "widgets/DbControls.h"
#include "widgets/DbGrid.h"
#include "widgets/DbWidgets.h"

using namespace declarations;
using Answer = shell::Prompter::Answer;
using testsupport::ScriptedPrompter;

namespace {

// Sends each character as a key press to whatever holds the focus (the first key into a grid
// opens the cell's editor, the next ones go to the editor).
void yaz(const QString &metin) {
    // The focus is looked up again before every character, because a key can move it: the first
    // key into a grid cell opens an editor, and the later keys must go to that editor. Each
    // character is sent through toLatin1(), so only Latin-1 characters arrive as the character
    // typed.
    for (QChar c : metin) {
        QWidget *w = QApplication::focusWidget();
        QVERIFY(w);
        QTest::keyClick(w, c.toLatin1());
    }
}

// Return goes to whatever holds the focus at that moment. The tests below use it to move one cell
// in a grid or one field in the header, and to press the default button of a dialog.
void enter() {
    QWidget *w = QApplication::focusWidget();
    QVERIFY(w);
    QTest::keyClick(w, Qt::Key_Return);
}

// The data controls of the form's tab sheets, found independently of the form's own list.
QList<QWidget *> girisKontrolleri(QWidget *kok) {
    // Keeps only the four kinds of widget a user types into or clicks: line edits, combo boxes,
    // buttons and item views. Widgets that sit inside a combo box, a tab bar or an item view are
    // left out, so a combo's own line edit, a view's cell editors and the tab bar's scroll buttons
    // do not count. The parent walk stops at kok, so kok itself never excludes anything.
    QList<QWidget *> out;
    for (QWidget *w : kok->findChildren<QWidget *>()) {
        if (!qobject_cast<QLineEdit *>(w) && !qobject_cast<QComboBox *>(w) &&
            !qobject_cast<QAbstractButton *>(w) && !qobject_cast<QAbstractItemView *>(w))
            continue;
        bool ic = false;
        for (QWidget *a = w->parentWidget(); a && a != kok; a = a->parentWidget())
            if (qobject_cast<QComboBox *>(a) || qobject_cast<QTabBar *>(a) ||
                qobject_cast<QAbstractItemView *>(a))
                ic = true;
        // The direct-parent test also drops children of a tab bar when that tab bar is kok itself,
        // which the walk above never reaches.
        if (!ic && !qobject_cast<QTabBar *>(w->parentWidget())) out << w;
    }
    return out;
}

// Screenshots are taken only when DECLDESK_SCREENSHOTS names a folder; without it every call
// returns at once and the tests write nothing. Each picture is saved as the given name plus
// ".png".
void resim(QWidget *w, const QString &ad) {
    const QString klasor = qEnvironmentVariable("DECLDESK_SCREENSHOTS");
    if (klasor.isEmpty()) return;
    QCoreApplication::processEvents();  // pending layouts first
    QDir().mkpath(klasor);
    w->grab().save(QDir(klasor).filePath(ad + QStringLiteral(".png")));
}

}  // namespace

// One fixture serves every test. The parameter database, the data module, the rules and the
// environment are built once in initTestCase. init() empties the KDV1 tables before each test, so
// anything else written to the database, such as the taxpayer's type, lasts across tests unless a
// test puts it back. Each test that needs a window builds a new TFrmKDV1 through form().
class TstKdv1Pencere : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void gridlereYazilanRakamlar();
    void harfVeListeDisiOranReddedilir();
    void onayKilidi();
    void enterBirAlanIlerler();
    void gorunurluk_data();
    void gorunurluk();
    void ucakBileti();
    void kodListesindenSecim();
    void bilgiKutusu_data();
    void bilgiKutusu();
    void donemDegisikligi();
    void kapatmaSorgusu_data();
    void kapatmaSorgusu();
    void listePenceresi();
    void silinmisMukellef();
    void baskaIsIstasyonu();
    void devredenKdvPenceresi();
    void sms();
    void pencereBoyutlari_data();
    void pencereBoyutlari();

private:
    void yeni();
    void kaydet();
    TFrmKDV1 *form();
    DetayGrid *grid(store::Dataset &ds);
    QString goster(const QString &sutun);
    qint64 sayi(const QString &sql);
    // The KDV1 header dataset. The totals and approval state the tests check are read from it.
    store::Dataset &baslik() { return dm_->declarations().IBDSKDV1_Genel; }
    shell::BeyannameVeriKumeleri &k() { return dm_->declarations(); }

    // Owns the test database that dm_ is attached to.
    std::unique_ptr<testsupport::TestDatabase> tdb_;
    // The data module. All datasets, the rules and the forms read through it.
    std::unique_ptr<shell::TDMBS> dm_;
    // Stands in for message boxes. It records every message shown and returns the answers queued
    // with plan().
    ScriptedPrompter prompter_;
    // Built once; every form, list window and command in the tests takes these rules by reference.
    std::unique_ptr<Kdv1Rules> kurallar_;
    std::unique_ptr<BeyannameOrtami> ortam_;
    // The current KDV1 window. It is replaced by each call to form() and destroyed by cleanup().
    std::unique_ptr<TFrmKDV1> form_;
    // ID of the taxpayer inserted in initTestCase, which is the active taxpayer in every test.
    int mukellef_ = 0;
};

void TstKdv1Pencere::initTestCase() {
    // The prompter is installed before anything is created, so no real box can appear and block an
    // offscreen run.
    widgets::setPrompter(&prompter_);
    // On a busy machine the keys of one code ("302") may come further apart than a person types
    // them; a list's search by typed keys must still see them as one word.
    QApplication::setKeyboardInputInterval(10000);
    // The data module's parameter connection is attached to the test database. All SQL in these
    // tests goes through it, except where a test opens a second connection with tdb_->attach().
    tdb_ = std::make_unique<testsupport::TestDatabase>();
    dm_ = std::make_unique<shell::TDMBS>();
    dm_->IBDBParametre.attach(tdb_->params());
    store::Database &db = dm_->IBDBParametre;
    // The user row must exist before kullaniciyiAc() opens it by name.
    db.execute(
        QStringLiteral("insert into USERS (ID, USERNAME) values (GEN_ID(GEN_USERS_ID, 1), "
                       "'Ayşe')"));
    // The generator value is taken first, so the same ID can be bound into the insert and kept in
    // mukellef_.
    mukellef_ = static_cast<int>(db.nextGeneratorValue(QStringLiteral("GEN_MUKELLEF_ID")));
    db.execute(QStringLiteral("insert into MUKELLEF (ID, KODU, UNVANI1, UNVANI2, VERGIDAIRESI, "
                              "VERGIKIMLIKNO, TIP) values (?, '001', 'ÖZ GÜNEŞ', 'Ltd', "
                              "'ÇANKAYA', '1234567890', 'Bilanço Esası')"),
               {mukellef_});
    // One KDV1 declaration definition, monthly, for this taxpayer.
    db.execute(QStringLiteral("insert into BEYANNAME (ID, MUKELLEF_ID, BEY_KODU, TIPI, SIFAT) "
                              "values (GEN_ID(GEN_BEYANNAME_ID, 1), ?, 'KDV1', 'Aylık', "
                              "'Mükellef')"),
               {mukellef_});
    dm_->kullaniciyiAc(QStringLiteral("Ayşe"));
    dm_->aktifMukellefiAc(mukellef_);
    // The rules get a clock that always returns the same day, so anything they derive from today's
    // date is the same on every run.
    kurallar_ = std::make_unique<Kdv1Rules>(*dm_, prompter_, [] { return QDate(2011, 3, 15); });
    ortam_ = std::make_unique<BeyannameOrtami>(prompter_);
}

// Teardown follows the references: the form holds the rules, the data module and the environment,
// and the rules hold the data module, so the form goes first and the data module last of the
// three.
void TstKdv1Pencere::cleanupTestCase() {
    form_.reset();
    kurallar_.reset();
    dm_.reset();
}

void TstKdv1Pencere::init() {
    // Both the recorded messages and any answers a previous test queued but did not use are
    // dropped.
    prompter_.clear();
    prompter_.answers.clear();
    // Pending edits are cancelled before the rows are deleted, so a half-typed row cannot be
    // posted into the next test.
    for (const CocukTablo &c : kurallar_->tur().cocuklar)
        if (c.veriKumesi->isEditing()) c.veriKumesi->cancel();
    if (baslik().isEditing()) baslik().cancel();
    store::Database &db = dm_->IBDBParametre;
    // The child tables are emptied first, then the header table.
    for (const CocukTablo &c : kurallar_->tur().cocuklar)
        db.execute(QStringLiteral("delete from %1").arg(c.tablo));
    db.execute(QStringLiteral("delete from KDV1_GENEL"));
}

void TstKdv1Pencere::cleanup() {
    // The window goes as the program's windows go, without its close query.
    form_.reset();
}

// Starts a declaration without saving it; the header stays in Insert state until kaydet().
void TstKdv1Pencere::yeni() {
    QVERIFY(kurallar_->beyanname().yeniBeyanname(prompter_));
    QCOMPARE(baslik().state(), store::Dataset::State::Insert);
}

void TstKdv1Pencere::kaydet() {
    // The messages shown while saving are cleared, so a test's later message counts start from
    // zero.
    QVERIFY(kurallar_->beyanname().kaydet(prompter_));
    prompter_.clear();
}

TFrmKDV1 *TstKdv1Pencere::form() {
    // Assigning to form_ destroys the previous window only after the new one is built. The window
    // must be active so that keys sent to QApplication::focusWidget() reach it. If it never
    // becomes active the test only warns, and its later checks are what fail.
    form_ = std::make_unique<TFrmKDV1>(*kurallar_, *dm_, *ortam_);
    form_->show();
    QApplication::setActiveWindow(form_.get());
    if (!QTest::qWaitForWindowActive(form_.get())) qWarning("the form did not become active");
    return form_.get();
}

DetayGrid *TstKdv1Pencere::grid(store::Dataset &ds) {
    // qFatal stops the whole run, since every caller goes on to use the grid at once.
    DetayGrid *g = form_->grid(ds);
    if (!g) qFatal("no grid for %s", qPrintable(ds.name()));
    return g;
}

QString TstKdv1Pencere::goster(const QString &sutun) {
    // A field the form does not have comes back as "<column yok>", so a failing QCOMPARE names the
    // column instead of crashing.
    widgets::DbEdit *e = form_->alan(sutun);
    return e ? e->text() : QStringLiteral("<%1 yok>").arg(sutun);
}

qint64 TstKdv1Pencere::sayi(const QString &sql) {
    // Reads the first column of the first row as an integer; used both for counts and for single
    // stored values.
    return dm_->IBDBParametre.scalar(sql).toLongLong();
}

// ---------------------------------------------------------------------------------------------

void TstKdv1Pencere::gridlereYazilanRakamlar() {
    // A worked trace of the totals: 1000 at 18 gives 180,00; 12,35 at 8 gives 0,988, shown as
    // 0,99; so the column totals are 180,99 and 1.012,35.
    yeni();
    TFrmKDV1 *f = form();
    f->sekmeler()->setCurrentIndex(f->sekme(QStringLiteral("Matrah")));

    // Rows without withholding: "Yeni Satır Ekle" puts the cursor on the amount; each Enter
    // moves one cell, and Enter on the last cell starts the next row.
    DetayGrid *t = grid(k().IBDSKDV1_Tevkiyat);
    t->dugme(QStringLiteral("Yeni Satır Ekle"))->click();
    QCOMPARE(QApplication::focusWidget(), t->grid());
    const QAbstractItemModel *m = t->grid()->model();
    const int matrah = k().IBDSKDV1_Tevkiyat.fieldIndex(QStringLiteral("MATRAH"));
    const int oran = k().IBDSKDV1_Tevkiyat.fieldIndex(QStringLiteral("KDVORAN"));
    const int vergi = k().IBDSKDV1_Tevkiyat.fieldIndex(QStringLiteral("VERGI"));
    QCOMPARE(t->grid()->currentIndex().column(), matrah);
    yaz(QStringLiteral("1000"));
    enter();
    QCOMPARE(t->grid()->currentIndex().column(), oran);
    yaz(QStringLiteral("18"));
    enter();
    QCOMPARE(t->grid()->currentIndex().column(), vergi);
    enter();  // the last cell: a new row
    // Enter on the rate-derived VERGI cell, the last one, opens row 1 on its amount column.
    QCOMPARE(t->grid()->currentIndex(), m->index(1, matrah));
    yaz(QStringLiteral("12,35"));
    enter();
    yaz(QStringLiteral("8"));
    enter();
    enter();
    // Two rows typed; the third, new and blank, is not posted.
    QCOMPARE(t->grid()->currentIndex().row(), 2);
    QCOMPARE(m->index(0, vergi).data(), QVariant(QStringLiteral("180,00")));
    QCOMPARE(t->altBilgi(QStringLiteral("VERGI")), QStringLiteral("180,99"));
    QCOMPARE(t->altBilgi(QStringLiteral("MATRAH")), QStringLiteral("1.012,35"));
    QCOMPARE(t->sayac(), QStringLiteral("Vergi Toplamı"));

    // Partial withholding at 1/3: the seller declares two thirds.
    DetayGrid *kt = grid(k().IBDSKDV1_KismiTevkiyat);
    // Clicking another grid's button takes the focus away. The two typed rows are then stored, and
    // the blank third row is dropped rather than posted.
    kt->dugme(QStringLiteral("Yeni Satır Ekle"))->click();
    QCOMPARE(sayi(QStringLiteral("select count(*) from KDV1_TEVKIFAT")), 2);
    QCOMPARE(k().IBDSKDV1_Tevkiyat.rowCount(), 2);  // the blank row went with the focus
    yaz(QStringLiteral("1000"));
    enter();
    yaz(QStringLiteral("18"));
    enter();
    // The withholding share is typed as a fraction. The tax is 1000 × 18% = 180, and the seller
    // keeps two thirds of it, 120,00.
    yaz(QStringLiteral("1/3"));
    enter();
    QCOMPARE(kt->altBilgi(QStringLiteral("VERGI")), QStringLiteral("120,00"));

    // The header adds both grids: the base is 1.012,35 + 1.000 = 2.012,35, and the tax is 180,99 +
    // 120,00 = 300,99.
    QCOMPARE(goster(QStringLiteral("TOPLAMMATRAH")), QStringLiteral("2.012,35"));
    QCOMPARE(goster(QStringLiteral("HESAPLANANKDV")), QStringLiteral("300,99"));
    QCOMPARE(goster(QStringLiteral("TOPLAMKDV")), QStringLiteral("300,99"));

    // A deduction chosen from its list by its first letter, then its tax.
    f->sekmeler()->setCurrentIndex(f->sekme(QStringLiteral("İndirimler")));
    DetayGrid *ind = grid(k().IBDSKDV1_Indirimler);
    ind->dugme(QStringLiteral("Yeni Satır Ekle"))->click();
    // The first letter picks a code from the deduction list; the test expects it to pick code 102.
    yaz(QStringLiteral("B"));
    enter();
    QCOMPARE(k().IBDSKDV1_Indirimler.integer(QStringLiteral("INDIRIMKODU")), 102);
    yaz(QStringLiteral("100"));
    enter();
    QCOMPARE(ind->altBilgi(QStringLiteral("VERGI")), QStringLiteral("100,00"));
    QCOMPARE(ind->sayac(), QStringLiteral("İndirimler Toplamı"));

    // Leaving "İndirimler" with no distribution rows for the 100: warned, kept on the tab.
    prompter_.clear();
    // The tab change is refused, so the current tab is still "İndirimler" afterwards, and exactly
    // one warning is recorded.
    f->sekmeler()->setCurrentIndex(f->sekme(QStringLiteral("Sonuç Hesapları")));
    QCOMPARE(f->sekmeler()->currentIndex(), f->sekme(QStringLiteral("İndirimler")));
    QCOMPARE(prompter_.messages.size(), 1);
    QVERIFY(prompter_.messages.first().text.startsWith(
        QStringLiteral("Bu Döneme Ait İndirilecek KDV Tutarının Oranlara Göre Dağılımı")));
    DetayGrid *dg = grid(k().IBDSKDV1_IndirimBD);
    dg->dugme(QStringLiteral("Yeni Satır Ekle"))->click();
    // A distribution row at 18 for the 100 of tax. The computed base is 100 / 0,18 = 555,555…,
    // shown as 555,56.
    yaz(QStringLiteral("18"));
    enter();
    enter();  // "Alınan Mal ve Hizmete  Ait Bedel" is computed: Enter moves on
    yaz(QStringLiteral("100"));
    enter();
    QCOMPARE(dg->altBilgi(QStringLiteral("BEDEL")), QStringLiteral("555,56"));
    prompter_.clear();
    // With the 100 now distributed, the same tab change goes through and shows no message.
    f->sekmeler()->setCurrentIndex(f->sekme(QStringLiteral("Sonuç Hesapları")));
    QCOMPARE(f->sekmeler()->currentIndex(), f->sekme(QStringLiteral("Sonuç Hesapları")));
    QVERIFY(prompter_.messages.isEmpty());

    // Payable is the computed tax less the deduction: 300,99 − 100 = 200,99. Nothing is carried
    // forward, and the monthly figure equals the total base.
    QCOMPARE(goster(QStringLiteral("SONUC_ODENMESIGKDV")), QStringLiteral("200,99"));
    QCOMPARE(goster(QStringLiteral("SONUC_DEVREDENKDV")), QStringLiteral("0,00"));
    QCOMPARE(goster(QStringLiteral("SONUC_AYLIK")), QStringLiteral("2.012,35"));
    resim(f, QStringLiteral("kdv1-sonuc"));
    f->sekmeler()->setCurrentIndex(f->sekme(QStringLiteral("Matrah")));
    resim(f, QStringLiteral("kdv1-matrah"));
    // Both typed rows reached the database with their tax.
    QCOMPARE(sayi(QStringLiteral("select count(*) from KDV1_TEVKIFAT where VERGI is not null")), 2);
}

void TstKdv1Pencere::harfVeListeDisiOranReddedilir() {
    yeni();
    TFrmKDV1 *f = form();
    f->sekmeler()->setCurrentIndex(f->sekme(QStringLiteral("Matrah")));
    DetayGrid *t = grid(k().IBDSKDV1_Tevkiyat);
    t->dugme(QStringLiteral("Yeni Satır Ekle"))->click();
    // The letter is refused with a message while the digits before it stay, so the amount is
    // stored as 12.
    yaz(QStringLiteral("12a"));
    QCOMPARE(prompter_.texts(), QStringList{QStringLiteral("Bu Alana Sadece Sayı Girilebilir")});
    enter();
    QCOMPARE(k().IBDSKDV1_Tevkiyat.number(QStringLiteral("MATRAH")), 12.0);  // the letter dropped
    prompter_.clear();
    // A rate not in the list is refused: the field stays null, and the message names the rates
    // that exist, 18 among them.
    yaz(QStringLiteral("25"));
    enter();
    // A rate outside the list is refused with the rates that exist.
    QCOMPARE(prompter_.messages.size(), 1);
    QVERIFY(prompter_.messages.first().text.contains(QStringLiteral("18")));
    QVERIFY(k().IBDSKDV1_Tevkiyat.isNull(QStringLiteral("KDVORAN")));
    QCoreApplication::processEvents();  // the rules bring the cursor back to the rate
    QCOMPARE(t->grid()->currentIndex().column(),
             k().IBDSKDV1_Tevkiyat.fieldIndex(QStringLiteral("KDVORAN")));

    // Letters in an amount field of the header: refused, the text stays as it was.
    prompter_.clear();
    // Uses a header amount field as well as a grid cell.
    f->sekmeler()->setCurrentIndex(f->sekme(QStringLiteral("Matrah")));
    widgets::DbEdit *ilave = f->alan(QStringLiteral("ILAVEEDILECEKKDV"));
    ilave->setFocus();
    yaz(QStringLiteral("5x"));
    QCOMPARE(prompter_.texts(), QStringList{QStringLiteral("Bu Alana Sadece Sayı Girilebilir")});
    QVERIFY(!ilave->text().contains(u'x'));
}

void TstKdv1Pencere::onayKilidi() {
    // The declaration is saved before the form opens, so the form starts on a stored, unapproved
    // header.
    yeni();
    kaydet();
    TFrmKDV1 *f = form();
    QCOMPARE(f->windowTitle(), QStringLiteral("KDV 1 Beyannamesi {Onaysız}"));
    const QList<QWidget *> kontroller = girisKontrolleri(f->sekmeler());
    // The lower bound makes sure the control search found the form's fields, so the loops below
    // cannot pass over an empty list.
    QVERIFY(kontroller.size() > 60);
    for (QWidget *w : kontroller)
        QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));

    // Commands are run by their captions. Approval sets ONAY on the header, changes the title, and
    // disables every data control in the tabs as well as the info check box.
    f->komut(QStringLiteral("Onayla"));
    QCOMPARE(f->windowTitle(), QStringLiteral("KDV 1 Beyannamesi {Onaylı}"));
    QCOMPARE(baslik().text(QStringLiteral("ONAY")), QStringLiteral("Onaylı"));
    for (QWidget *w : kontroller)
        QVERIFY2(!w->isEnabled(), qPrintable(QString::fromLatin1(w->metaObject()->className()) +
                                             u' ' + w->objectName()));
    QVERIFY(!f->bilgiKutusu()->isEnabled());
    // The tool bar stays available, the tabs can still be turned.
    QVERIFY(f->command(QStringLiteral("Kaydet"))->isEnabled());
    QVERIFY(f->command(QStringLiteral("Yazdır"))->isEnabled());
    QVERIFY(f->sekmeler()->isEnabled());
    resim(f, QStringLiteral("kdv1-onayli"));

    // Reopened from the list: locked from the start.
    form_.reset();
    // After the form is destroyed, the declaration is read back from the database. The lock must
    // therefore come from the stored ONAY value and not from the earlier form's state.
    kurallar_->beyanname().beyannameyiAc();
    TFrmKDV1 *yeniden = form();
    QCOMPARE(yeniden->windowTitle(), QStringLiteral("KDV 1 Beyannamesi {Onaylı}"));
    for (QWidget *w : girisKontrolleri(yeniden->sekmeler()))
        QVERIFY(!w->isEnabled());

    // Removing approval enables the same controls again.
    yeniden->komut(QStringLiteral("Onayı Kaldır"));
    QCOMPARE(yeniden->windowTitle(), QStringLiteral("KDV 1 Beyannamesi {Onaysız}"));
    for (QWidget *w : girisKontrolleri(yeniden->sekmeler()))
        QVERIFY(w->isEnabled());
}

void TstKdv1Pencere::enterBirAlanIlerler() {
    yeni();
    TFrmKDV1 *f = form();
    // The walk starts from the tax office field. Five Enters give six names, in the form's field
    // order, and Up then steps back one field.
    widgets::DbEdit *vd = f->alan(QStringLiteral("VERGIDAIRESI"));
    vd->setFocus();
    QStringList sira{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < 5; ++i) {
        enter();
        sira << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(sira, (QStringList{QStringLiteral("VERGIDAIRESI"), QStringLiteral("TIP"),
                                QStringLiteral("AY"), QStringLiteral("YIL"),
                                QStringLiteral("BILGI"), QStringLiteral("MUKELLEF_TCKIMLIK")}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("BILGI"));
    // The period typed moves nothing else, and no box was shown on the way.
    QVERIFY(prompter_.messages.isEmpty());
}

void TstKdv1Pencere::gorunurluk_data() {
    // Only "Bilanço Esası" is a balance-sheet taxpayer. The other two types count as
    // operating-account taxpayers.
    QTest::addColumn<QString>("defter");
    QTest::addColumn<bool>("isletme");
    QTest::newRow("Bilanço Esası") << QStringLiteral("Bilanço Esası") << false;
    QTest::newRow("İşletme Hesabı") << QStringLiteral("İşletme Hesabı") << true;
    QTest::newRow("Serbest Meslek Kazancı") << QStringLiteral("Serbest Meslek Kazancı") << true;
}

void TstKdv1Pencere::gorunurluk() {
    QFETCH(QString, defter);
    QFETCH(bool, isletme);
    // The type is changed in the database, and the taxpayer is reopened so the data module reads
    // the new type before the form is built.
    dm_->IBDBParametre.execute(QStringLiteral("update MUKELLEF set TIP = ? where ID = ?"),
                               {defter, mukellef_});
    dm_->aktifMukellefiAc(mukellef_);
    yeni();
    TFrmKDV1 *f = form();
    // Actions are found by an object name equal to their caption; an action that is not there
    // counts as hidden.
    auto gorunur = [f](const QString &ad) {
        QAction *a = f->findChild<QAction *>(ad);
        return a && a->isVisible();
    };
    QCOMPARE(gorunur(QStringLiteral("Muhasebe Programından Al")), !isletme);
    QCOMPARE(gorunur(QStringLiteral("Hesap Planı")), !isletme);
    QCOMPARE(gorunur(QStringLiteral("İşletme Programından Al")), isletme);
    QVERIFY(gorunur(QStringLiteral("Önceki Dönemden Al")));
    QVERIFY(gorunur(QStringLiteral("XML'den Al")));
    // Of the annex lists only the 13/f list and the aircraft list are shown.
    QTabWidget *ekler = f->ekSekmeleri();
    QStringList gorunenler;
    // Hidden annex tabs still count in count(), so each tab is tested with isTabVisible().
    for (int i = 0; i < ekler->count(); ++i)
        if (ekler->isTabVisible(i)) gorunenler << ekler->tabText(i);
    QCOMPARE(gorunenler,
             (QStringList{QStringLiteral("Kdv Kanunun 13/f Maddesi Kapsamında Yüklenici Firmalara "
                                         "Yapılan Teslim ve Hizmetlere Ait Liste"),
                          QStringLiteral("Türk Hava Kuvvetlerinin Güçlendirilmesine Katılma Payı "
                                         "Bildirimi")}));
    // The type is put back, because init() empties only the KDV1 tables and the next test would
    // otherwise start with this row's type.
    dm_->IBDBParametre.execute(QStringLiteral("update MUKELLEF set TIP = 'Bilanço Esası'"));
    dm_->aktifMukellefiAc(mukellef_);
}

void TstKdv1Pencere::ucakBileti() {
    yeni();
    TFrmKDV1 *f = form();
    f->sekmeler()->setCurrentIndex(f->sekme(QStringLiteral("Ekler")));
    // Annex tab 4 holds the aircraft list, the grid of IBDSKDV1_Ek_Hava.
    f->ekSekmeleri()->setCurrentIndex(4);
    DetayGrid *h = grid(k().IBDSKDV1_Ek_Hava);
    h->dugme(QStringLiteral("Yeni Satır Ekle"))->click();
    // Only the count is typed; the total 61,70 is computed from it, and the count is stored as
    // ADET.
    yaz(QStringLiteral("1234"));
    enter();
    QCOMPARE(h->altBilgi(QStringLiteral("TOPLAM")), QStringLiteral("61,70"));
    QCOMPARE(sayi(QStringLiteral("select ADET from KDV1_EK_HAVA")), 1234);
    // The annex lists feed no total of the declaration.
    QCOMPARE(baslik().number(QStringLiteral("HESAPLANANKDV")), 0.0);
}

void TstKdv1Pencere::kodListesindenSecim() {
    // The partial-exemption code list is filled with two rows. The typed "302" must pick the
    // second one by incremental search, which the long keyboard interval set in initTestCase
    // allows.
    dm_->ClientDataKismiIstisna.open(
        {{QStringLiteral("301"), QStringLiteral("11/1-a"), QStringLiteral("Mal İhracatı")},
         {QStringLiteral("302"), QStringLiteral("11/1-a"), QStringLiteral("Hizmet İhracatı")}});
    yeni();
    TFrmKDV1 *f = form();
    f->sekmeler()->setCurrentIndex(f->sekme(QStringLiteral("İstisnalar")));
    store::Dataset &ds = k().IBDSKDV1_KismiIst;
    DetayGrid *g = grid(ds);
    g->dugme(QStringLiteral("Yeni Satır Ekle"))->click();
    // The drop-down lists the codes under their captions; keys pick a row by its code.
    yaz(QStringLiteral("302"));
    auto *liste = qobject_cast<QComboBox *>(QApplication::focusWidget());
    QVERIFY(liste);
    QCOMPARE(liste->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Kodu"));
    QCOMPARE(liste->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Açıklama"));
    enter();
    // Choosing the code fills TURU from the row's description and posts the row at once.
    QCOMPARE(ds.integer(QStringLiteral("KODU")), 302);
    QCOMPARE(ds.text(QStringLiteral("TURU")), QStringLiteral("Hizmet İhracatı"));
    QCOMPARE(ds.state(), store::Dataset::State::Browse);  // posted with its code
    // 1000 and 50 go into the row's next cells. The header's service exemption amount then shows
    // 1.000,00.
    yaz(QStringLiteral("1000"));
    enter();
    yaz(QStringLiteral("50"));
    enter();
    QCOMPARE(goster(QStringLiteral("ISTISNA_HIZMETTUTARI")), QStringLiteral("1.000,00"));
    // The list is closed so later tests start without these codes.
    dm_->ClientDataKismiIstisna.close();
}

void TstKdv1Pencere::bilgiKutusu_data() {
    // The answer to the question decides the stored BILGI value: Yes ticks the box and stores 1,
    // No leaves it at 0.
    QTest::addColumn<Answer>("cevap");
    QTest::addColumn<int>("bilgi");
    QTest::newRow("Evet") << Answer::Yes << 1;
    QTest::newRow("Hayır") << Answer::No << 0;
}

void TstKdv1Pencere::bilgiKutusu() {
    QFETCH(Answer, cevap);
    QFETCH(int, bilgi);
    yeni();
    TFrmKDV1 *f = form();
    // Exactly one answer is queued for the single question that ticking the box asks.
    prompter_.plan(cevap);
    f->bilgiKutusu()->click();
    QCOMPARE(prompter_.messages.size(), 1);
    QCOMPARE(prompter_.messages.first().kind, QStringLiteral("question"));
    QCOMPARE(baslik().integer(QStringLiteral("BILGI")), bilgi);
    QCOMPARE(f->bilgiKutusu()->isChecked(), bilgi == 1);
    if (bilgi == 1) {  // unticking asks nothing
        f->bilgiKutusu()->click();
        QCOMPARE(prompter_.messages.size(), 1);
        QCOMPARE(baslik().integer(QStringLiteral("BILGI")), 0);
        QVERIFY(!f->bilgiKutusu()->isChecked());
    }
}

void TstKdv1Pencere::donemDegisikligi() {
    // A January declaration is saved first, so that month is already taken when the new one is
    // started.
    yeni();
    baslik().setValue(QStringLiteral("AY"), QStringLiteral("Ocak"));
    kaydet();
    yeni();  // Şubat: no declaration of that month yet
    TFrmKDV1 *f = form();
    auto *ay = f->findChild<QComboBox *>(QStringLiteral("AY"));
    QVERIFY(ay);
    QCOMPARE(ay->currentText(), QStringLiteral("Şubat"));
    ay->setFocus();
    // Up on the combo selects the previous month. The header takes "Ocak" even though the month is
    // taken; the user is only told so.
    QTest::keyClick(ay, Qt::Key_Up);  // "Ocak"
    QCOMPARE(baslik().text(QStringLiteral("AY")), QStringLiteral("Ocak"));
    QCOMPARE(
        prompter_.texts(),
        QStringList{QStringLiteral("Bu Aya Ait KDV Beyannamesi Daha Önceden Oluşturulmuştur..!")});
}

void TstKdv1Pencere::kapatmaSorgusu_data() {
    // For each answer to the close query: whether the window stays visible, and how many header
    // and withholding rows are in the database afterwards.
    QTest::addColumn<Answer>("cevap");
    QTest::addColumn<bool>("acik");
    QTest::addColumn<int>("baslikSayisi");
    QTest::addColumn<int>("satirSayisi");
    QTest::newRow("Evet: kaydedilir") << Answer::Yes << false << 1 << 1;
    QTest::newRow("Hayır: hiçbir şey kalmaz") << Answer::No << false << 0 << 0;
    // Each row posted saves its header with it; the form stays open with both.
    QTest::newRow("Vazgeç: pencere açık kalır") << Answer::Cancel << true << 1 << 1;
}

void TstKdv1Pencere::kapatmaSorgusu() {
    QFETCH(Answer, cevap);
    QFETCH(bool, acik);
    QFETCH(int, baslikSayisi);
    QFETCH(int, satirSayisi);
    yeni();
    TFrmKDV1 *f = form();
    f->sekmeler()->setCurrentIndex(f->sekme(QStringLiteral("Matrah")));
    grid(k().IBDSKDV1_Tevkiyat)->dugme(QStringLiteral("Yeni Satır Ekle"))->click();
    // One row with amount 500, and the rate 8 typed into the rate editor but not yet committed
    // when Ctrl+Q closes the window.
    yaz(QStringLiteral("500"));
    enter();
    yaz(QStringLiteral("8"));  // still in its editor when the window is closed
    prompter_.clear();
    prompter_.plan(cevap);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);  // "Çıkış"
    QCOMPARE(f->isVisible(), acik);
    QCOMPARE(prompter_.messages.first().caption, QStringLiteral("Onay"));
    QCOMPARE(prompter_.messages.first().text,
             QStringLiteral("Beyanname bilgileri değişti..! Çıkmadan önce en son bilgileri "
                            "keydetmek istiyor musunuz ?"));
    // With No, neither the header nor the row is left in the database. With Yes or Cancel, one of
    // each is there.
    QCOMPARE(sayi(QStringLiteral("select count(*) from KDV1_GENEL")), baslikSayisi);
    QCOMPARE(sayi(QStringLiteral("select count(*) from KDV1_TEVKIFAT")), satirSayisi);
    if (cevap == Answer::Yes)
        QCOMPARE(sayi(QStringLiteral("select cast(VERGI * 100 as integer) from KDV1_TEVKIFAT")),
                 4000);  // the rate typed last was kept
}

void TstKdv1Pencere::listePenceresi() {
    yeni();
    kaydet();
    // The first declaration is approved by posting ONAY on the dataset directly, so the list has
    // one approved and one unapproved row.
    baslik().edit();
    baslik().setValue(QStringLiteral("ONAY"), QStringLiteral("Onaylı"));
    baslik().post();
    // A second declaration of the same period asks whether to go on; the queued Yes lets it be
    // created and saved.
    prompter_.plan(Answer::Yes);  // a second declaration of the same period
    yeni();
    kaydet();
    // The saved declarations are opened before the list window is built, so the window shows both
    // rows.
    kurallar_->beyanname().kayitliBeyannameleriAc();
    TFrmKDV1Save liste(*kurallar_, *dm_, *ortam_);
    liste.show();
    QCOMPARE(liste.windowTitle(), QStringLiteral("Kayıtlı Beyannameler"));
    QCOMPARE(liste.altBilgi(), QStringLiteral("Toplam 2 Adet Beyanname"));
    widgets::DbGrid *g = liste.grid();
    QStringList basliklar;
    // Only the visible columns count, in their display order.
    for (int c : g->visibleColumns())
        basliklar << g->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(
        basliklar,
        (QStringList{QStringLiteral("Dönem Tipi"), QStringLiteral("Yıl"), QStringLiteral("Ay"),
                     QStringLiteral("Vergi Dairesi"), QStringLiteral("Değişiklik Tarihi"),
                     QStringLiteral("Değişiklik Yapan Kullanıcı"), QStringLiteral("Onay Türü")}));
    // The approval cell is painted by its state.
    const int onay = baslik().fieldIndex(QStringLiteral("ONAY"));
    g->selectionModel()->clear();  // the selection's colour would cover the cell's own
    const QImage resimler = g->viewport()->grab().toImage();
    QSet<QRgb> renkler;
    // One pixel is sampled 2 pixels inside the left edge, at mid-height, of each row's approval
    // cell. Comparing a set of colours ignores which row comes first; it checks only that the two
    // states are painted green and red.
    for (int r = 0; r < 2; ++r) {
        const QRect hucre = g->visualRect(g->model()->index(r, onay));
        renkler << resimler.pixel(hucre.left() + 2, hucre.center().y());
    }
    QCOMPARE(renkler, (QSet<QRgb>{qRgb(180, 244, 176), qRgb(255, 166, 166)}));
    resim(&liste, QStringLiteral("kdv1-liste"));

    // "Sil" asks (No preselected) and on Yes deletes the row; the KDV1 list stays open.
    prompter_.clear();
    // The Yes queued here answers the delete question.
    prompter_.plan(Answer::Yes);
    liste.komut(QStringLiteral("Sil"));
    QCOMPARE(prompter_.messages.first().text,
             QStringLiteral("Seçmiş Olduğunuz Beyanname Bilgileri Silinsin mi?"));
    QVERIFY(liste.isVisible());
    QCOMPARE(liste.altBilgi(), QStringLiteral("Toplam 1 Adet Beyanname"));
    QCOMPARE(sayi(QStringLiteral("select count(*) from KDV1_GENEL")), 1);
}

void TstKdv1Pencere::silinmisMukellef() {
    // The taxpayer active here was deleted at another workstation: both commands say so and
    // open nothing.
    store::Database &db = dm_->IBDBParametre;
    // A second taxpayer is created and made active.
    const int m = static_cast<int>(db.nextGeneratorValue(QStringLiteral("GEN_MUKELLEF_ID")));
    db.execute(
        QStringLiteral("insert into MUKELLEF (ID, KODU, UNVANI1) values (?, '002', 'GİDEN')"), {m});
    dm_->aktifMukellefiAc(m);
    // The taxpayer is then deleted through a separate connection, so the data module still has it
    // as active while the row is gone.
    tdb_->attach()->execute(QStringLiteral("delete from MUKELLEF where ID = ?"), {m});
    QStringList acilanlar;
    QTimer kapatici;
    // Every 50 ms any modal dialog is recorded and rejected. A dialog opened by mistake cannot
    // hang the test, and it shows up in acilanlar.
    connect(&kapatici, &QTimer::timeout, [&] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            acilanlar << d->objectName();
            d->reject();
        }
    });
    kapatici.start(50);
    kdv1KayitliBeyannameler(*kurallar_, *dm_, *ortam_, nullptr);
    kdv1YeniBeyanname(*kurallar_, *dm_, *ortam_, nullptr);
    kapatici.stop();
    // The original taxpayer is made active again before the checks, so a failing check cannot
    // leave the deleted one active for later tests.
    dm_->aktifMukellefiAc(mukellef_);
    QCOMPARE(acilanlar, QStringList());
    // Both commands show the same deleted-taxpayer message once each, and neither creates a
    // header.
    QCOMPARE(prompter_.texts(), QStringList(2, Beyanname::silinmisMukellefMesaji()));
    QCOMPARE(sayi(QStringLiteral("select count(*) from KDV1_GENEL")), 0);
}

void TstKdv1Pencere::baskaIsIstasyonu() {
    yeni();
    kaydet();
    // The saved header's ID, used to lock that row from the second connection.
    const QVariant id = baslik().value(QStringLiteral("ID"));
    TFrmKDV1 *f = form();
    // Another workstation holds the declaration's header.
    std::unique_ptr<store::Database> diger = tdb_->attach();
    // The transaction stays open after the statement's scope ends. The no-op update keeps the
    // header row locked for as long as the transaction lives.
    auto tutan = std::make_unique<store::Transaction>(*diger);
    {
        store::Statement tutus(*diger, *tutan,
                               QStringLiteral("update KDV1_GENEL set ONAY = ONAY where ID = ?"));
        tutus.setParam(0, id);
        tutus.execute();
    }

    f->sekmeler()->setCurrentIndex(f->sekme(QStringLiteral("Matrah")));
    widgets::DbEdit *ilave = f->alan(QStringLiteral("ILAVEEDILECEKKDV"));
    ilave->setFocus();
    // The first key fails to put the header into edit. The error is shown and the header stays in
    // Browse, with no value written.
    yaz(QStringLiteral("5"));
    // Told at the first key; nothing half-written.
    QCOMPARE(prompter_.messages.size(), 1);
    QCOMPARE(prompter_.messages.first().kind, QStringLiteral("error"));
    QCOMPARE(baslik().state(), store::Dataset::State::Browse);
    QVERIFY(ilave->text().isEmpty() || ilave->text() == QStringLiteral("0,00"));

    // Once the other workstation is done, the same typing goes through.
    tutan->rollback();
    tutan.reset();
    diger.reset();
    prompter_.clear();
    ilave->setFocus();
    // The same key now goes through. ILAVEEDILECEKKDV becomes 5, and it alone makes the total tax
    // 5,00.
    yaz(QStringLiteral("5"));
    enter();
    QVERIFY(prompter_.messages.isEmpty());
    QCOMPARE(baslik().number(QStringLiteral("ILAVEEDILECEKKDV")), 5.0);
    QCOMPARE(goster(QStringLiteral("TOPLAMKDV")), QStringLiteral("5,00"));
}

void TstKdv1Pencere::devredenKdvPenceresi() {
    TFrmKDV1OncekiDonem d;
    d.show();
    QApplication::setActiveWindow(&d);
    QVERIFY(QTest::qWaitForWindowActive(&d));
    QCOMPARE(d.windowTitle(), QStringLiteral("Devreden KDV Tutarı"));
    d.tutarAlani()->setFocus();
    // The letter is refused. On Enter the remaining text is formatted to two decimals, 1.234,50,
    // and the focus moves to the button.
    yaz(QStringLiteral("1.234,5x"));
    QCOMPARE(prompter_.texts(), QStringList{QStringLiteral("Bu Alana Sadece Sayı Girilebilir")});
    enter();  // to "Tamam"
    QCOMPARE(d.tutarAlani()->text(), QStringLiteral("1.234,50"));
    QVERIFY(qobject_cast<QPushButton *>(QApplication::focusWidget()));
    // Up goes back from the button to the amount field.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), d.tutarAlani());
    enter();
    enter();  // presses "Tamam"
    QVERIFY(!d.isVisible());
    // Accepting hides the dialog, and tutar() returns the amount as a number.
    QCOMPARE(d.tutar(), std::optional<double>(1234.5));
}

void TstKdv1Pencere::sms() {
    store::Dataset &m = dm_->registry.IBDSMukellef;
    // The dataset is reopened so it reads the taxpayer row as it now is in the database.
    m.close();
    m.open();
    QVERIFY(m.locate(QStringLiteral("ID"), mukellef_));
    // No mobile number: said so, the component is not asked.
    QVERIFY(!beyannameSms(m, nullptr, QStringLiteral("Ayşe"), prompter_));
    QCOMPARE(prompter_.texts(), QStringList{QStringLiteral("Kayıtlı GSM No Bulunamadı")});
    prompter_.clear();
    m.edit();
    // A mobile number is posted, so the second call gets past the number check and stops at the
    // missing component.
    m.setValue(QStringLiteral("GSMKOD"), QStringLiteral("532"));
    m.setValue(QStringLiteral("GSM"), QStringLiteral("1234567"));
    m.post();
    // A number but no component on this computer: the component's own message.
    QVERIFY(!beyannameSms(m, nullptr, QStringLiteral("Ayşe"), prompter_));
    QCOMPARE(prompter_.texts(), QStringList{organizer::SmsKomutlari::bilesenYokMesaji()});
    // Closed, so later readers of this dataset open it fresh.
    m.close();
}

void TstKdv1Pencere::pencereBoyutlari_data() {
    // Each row builds one of the three windows by its class name.
    QTest::addColumn<QString>("pencere");
    QTest::newRow("TFrmKDV1") << QStringLiteral("TFrmKDV1");
    QTest::newRow("TFrmKDV1Save") << QStringLiteral("TFrmKDV1Save");
    QTest::newRow("TFrmKDV1OncekiDonem") << QStringLiteral("TFrmKDV1OncekiDonem");
}

void TstKdv1Pencere::pencereBoyutlari() {
    QFETCH(QString, pencere);
    // A new declaration gives the forms a header in Insert state to show.
    yeni();
    std::unique_ptr<QWidget> w;
    if (pencere == u"TFrmKDV1") {
        w = std::make_unique<TFrmKDV1>(*kurallar_, *dm_, *ortam_);
    } else if (pencere == u"TFrmKDV1Save") {
        w = std::make_unique<TFrmKDV1Save>(*kurallar_, *dm_, *ortam_);
    } else {
        w = std::make_unique<TFrmKDV1OncekiDonem>();
    }
    w->show();
    // A 1366×768 screen less a task bar (40) and the window's title bar and frame (about 30).
    const QSize ekran(1366, 768 - 40 - 30);
    // Both the smallest size the layouts allow and the size the window opens with must fit. On
    // failure the message gives the size found.
    QVERIFY2(w->minimumSizeHint().width() <= ekran.width() &&
                 w->minimumSizeHint().height() <= ekran.height(),
             qPrintable(QStringLiteral("%1x%2")
                            .arg(w->minimumSizeHint().width())
                            .arg(w->minimumSizeHint().height())));
    QVERIFY2(w->width() <= ekran.width() && w->height() <= ekran.height(),
             qPrintable(QStringLiteral("%1x%2").arg(w->width()).arg(w->height())));
    // No command hides behind the tool bar's "»".
    if (auto *bar = w->findChild<QToolBar *>()) {
        // A visible action whose button is hidden on the bar has been moved into the bar's
        // overflow menu.
        for (QAction *a : bar->actions()) {
            if (!a->isVisible()) continue;
            QWidget *b = bar->widgetForAction(a);
            QVERIFY2(b && b->isVisible(), qPrintable(a->text()));
        }
    }
    if (auto *f = qobject_cast<TFrmKDV1 *>(w.get())) {
        // One picture per main tab and one of the aircraft annex, taken only when screenshots are
        // enabled.
        for (int i = 0; i < f->sekmeler()->count(); ++i) {
            f->sekmeler()->setCurrentIndex(i);
            resim(f, QStringLiteral("kdv1-sekme-%1").arg(i));
        }
        f->ekSekmeleri()->setCurrentIndex(4);
        resim(f, QStringLiteral("kdv1-ek-hava"));
    }
    resim(w.get(), pencere);
}

// The offscreen screen is a 1366×768 one, as the smallest screen the program is used on.
int main(int argc, char *argv[]) {
    // The screen is described in a JSON file in a temporary folder. The folder is removed when
    // main returns, after the tests have run.
    QTemporaryDir klasor;
    const QString ayar = klasor.filePath(QStringLiteral("ekran.json"));
    QFile f(ayar);
    // The run stops with 1 if the screen file cannot be written.
    if (!f.open(QIODevice::WriteOnly)) return 1;
    f.write(R"({"screens": [{"name": "1366x768", "x": 0, "y": 0, "width": 1366, "height": 768,
                "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    f.close();
    // The platform is chosen when QApplication is constructed, so the variable must be set before
    // it.
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + ayar).toLocal8Bit());
    QApplication app(argc, argv);
    TstKdv1Pencere t;
    // QTEST_SET_MAIN_SOURCE_PATH sets the source folder that QFINDTESTDATA searches.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}
#include "tst_kdv1pencere.moc"
