// Bound controls and grids over real datasets: the shared current row, grid entry with Enter,
// number fields, typed text reaching the row on post, a row held by another workstation, and
// the incremental search.

#include <QLabel>
#include <QVBoxLayout>
#include <QtTest>

#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "store/Dataset.h"
#include "widgets/ChoiceDelegate.h"
#include "widgets/DbControls.h"
#include "widgets/DbGrid.h"
#include "widgets/MessageBoxPrompter.h"

using namespace widgets;
using store::Dataset;

namespace {
// Types text, Turkish letters included (keyClicks cannot send them).
void type(QWidget *w, const QString &text) {
    // Each character is sent as its own key press, with key code 0 and the character as the event
    // text. No key release follows.
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

// Enter as the user presses it: to the focused widget (an open cell editor), then whatever the
// delegates queued for it.
void pressEnter() {
    // The key goes to the focus widget, not to the grid, so an open editor and its delegate see
    // Enter first. processEvents then lets that queued work run before the caller checks the
    // current cell.
    QWidget *w = QApplication::focusWidget();
    QVERIFY(w);
    QTest::keyClick(w, Qt::Key_Return);
    QCoreApplication::processEvents();
}

// Real message boxes, each closed as soon as it shows; counts them.
class BoxCounter : public QObject {
public:
    // Every 20 ms, if a modal widget is active, its label text is recorded and the box is closed,
    // so a test never blocks on a real box. The label is found by the object name QMessageBox
    // gives it.
    BoxCounter() {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] {
            if (QWidget *box = QApplication::activeModalWidget()) {
                texts << box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))->text();
                box->close();
            }
        });
        timer_.start();
    }
    QStringList texts;

private:
    QTimer timer_;
};
}  // namespace

class TstDbWidgets : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void gridsShareCurrentRow();
    void enterWalksAndAppends();
    void enterInCellEditorMovesOnce_data();
    void enterInCellEditorMovesOnce();
    void refusedTextToldOnce_data();
    void refusedTextToldOnce();
    void numberFields_data();
    void numberFields();
    void typedTextReachesPost();
    void heldRowRefusesTyping();
    void incrementalSearch();
    void enterMovesBetweenFields();

private:
    void addRows(const QStringList &codes);
    // Members are destroyed in reverse order: ds_ first, then db_, then tdb_. This keeps the
    // database alive for as long as the connection and the dataset on it exist.
    std::unique_ptr<testsupport::TestDatabase> tdb_;
    std::unique_ptr<store::Database> db_;
    std::unique_ptr<Dataset> ds_;
    // Set as the global prompter for the whole run. refusedTextToldOnce swaps in real boxes for a
    // while and then puts this back.
    testsupport::ScriptedPrompter prompter_;
};

void TstDbWidgets::initTestCase() {
    tdb_ = std::make_unique<testsupport::TestDatabase>();
    db_ = tdb_->attach();
    setPrompter(&prompter_);
    // One dataset for the whole run, as the program keeps its datasets: each test's controls and
    // grids come and go over it.
    ds_ = std::make_unique<Dataset>(*db_, QStringLiteral("IBDSMusavir"),
                                    QStringLiteral("select * from MUSAVIR order by KODU"),
                                    QStringLiteral("MUSAVIR"), QStringLiteral("GEN_MUSAVIR_ID"));
}

// The table is emptied before the reopen, so each test starts with a dataset of no rows. Clearing
// the recorded messages makes each test count only its own.
void TstDbWidgets::init() {
    db_->execute(QStringLiteral("delete from MUSAVIR"));
    ds_->reopen();
    prompter_.clear();
}

// enableControls is repeated until controlsDisabled reports false, which covers several disable
// calls. A pending edit or insert is cancelled before close, so the next test's init finds a plain
// closed dataset.
void TstDbWidgets::cleanup() {
    while (ds_->controlsDisabled())
        ds_->enableControls();
    if (ds_->isEditing()) ds_->cancel();
    ds_->close();
}

// Each code becomes one posted row whose ADI is "Ad " plus the code, so "01" gives "Ad 01". The
// final reopen reloads the rows in the query's KODU order.
void TstDbWidgets::addRows(const QStringList &codes) {
    for (const QString &c : codes) {
        ds_->append();
        ds_->setValue(QStringLiteral("KODU"), c);
        ds_->setValue(QStringLiteral("ADI"), QStringLiteral("Ad ") + c);
        ds_->post();
    }
    ds_->reopen();
}

// Two grids on one dataset: a move in either grid or in the dataset shows in the other. The footer
// counts rows, an unposted append included (3, then 4 after append, back to 3 after cancel).
// Columns not named in setColumns, such as SOYADI, are hidden.
void TstDbWidgets::gridsShareCurrentRow() {
    addRows({QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")});
    DbGrid a(ds_.get()), b(ds_.get());
    QLabel footer;
    a.setColumns({{QStringLiteral("KODU"), QStringLiteral("Kodu")},
                  {QStringLiteral("ADI"), QStringLiteral("Adı")}});
    a.setFooter(&footer, QStringLiteral("%1 Adet Müşavir"));
    a.show();
    b.show();
    // Row 2 is code "03", because the rows come in KODU order.
    a.setCurrentIndex(a.model()->index(2, ds_->fieldIndex(QStringLiteral("ADI"))));
    QCOMPARE(ds_->currentRow(), 2);
    QCOMPARE(b.currentIndex().row(), 2);
    ds_->moveTo(0);
    QCOMPARE(a.currentIndex().row(), 0);
    QCOMPARE(footer.text(), QStringLiteral("3 Adet Müşavir"));
    // The appended row goes last, at index 3, and grid b follows it there.
    ds_->append();
    QCOMPARE(footer.text(), QStringLiteral("4 Adet Müşavir"));
    QCOMPARE(b.currentIndex().row(), 3);
    ds_->cancel();
    QCOMPARE(footer.text(), QStringLiteral("3 Adet Müşavir"));
    QCOMPARE(
        a.model()->headerData(ds_->fieldIndex(QStringLiteral("ADI")), Qt::Horizontal).toString(),
        QStringLiteral("Adı"));
    QVERIFY(a.isColumnHidden(ds_->fieldIndex(QStringLiteral("SOYADI"))));
}

void TstDbWidgets::enterWalksAndAppends() {
    addRows({QStringLiteral("01")});
    DbGrid grid(ds_.get());
    grid.setColumns({{QStringLiteral("KODU"), QStringLiteral("Kodu")},
                     {QStringLiteral("ADI"), QStringLiteral("Adı")}});
    grid.setEditable(true);
    grid.show();
    grid.setFocus();
    const int kodu = ds_->fieldIndex(QStringLiteral("KODU")),
              adi = ds_->fieldIndex(QStringLiteral("ADI"));
    grid.setCurrentIndex(grid.model()->index(0, kodu));
    // On a grid cell, Enter moves one column to the right: from KODU to ADI.
    QTest::keyClick(&grid, Qt::Key_Return);
    QCOMPARE(grid.currentIndex().column(), adi);
    QTest::keyClick(&grid, Qt::Key_Return);  // last cell of the last row: a new row
    QCOMPARE(ds_->rowCount(), 2);
    QCOMPARE(ds_->state(), Dataset::State::Insert);
    QCOMPARE(grid.currentIndex(), grid.model()->index(1, kodu));
    // Typing into the cell and pressing Enter writes the field; leaving the row posts it.
    QVERIFY(grid.model()->setData(grid.currentIndex(), QStringLiteral("02"), Qt::EditRole));
    QTest::keyClick(&grid, Qt::Key_Return);
    QVERIFY(grid.model()->setData(grid.currentIndex(), QStringLiteral("Çağla"), Qt::EditRole));
    // The final check reads the table directly, so it proves that a post reached the database, not
    // just the dataset's buffer.
    grid.setCurrentIndex(grid.model()->index(0, kodu));
    QCOMPARE(ds_->state(), Dataset::State::Browse);
    QCOMPARE(db_->scalar(QStringLiteral("select ADI from MUSAVIR where KODU = '02'")).toString(),
             QStringLiteral("Çağla"));
}

// Runs once with the grid's own line editor, once with a digits-only editor on TCKIMLIK, and once
// with a choice list on TIPI.
void TstDbWidgets::enterInCellEditorMovesOnce_data() {
    QTest::addColumn<QString>("editor");
    QTest::newRow("line edit") << "text";
    QTest::newRow("digits only") << "digits";
    QTest::newRow("choice list") << "choice";
}

// The user's way through a grid: every Enter pressed inside an open cell editor moves one cell;
// after the last column the next row; a new row left blank is never posted.
void TstDbWidgets::enterInCellEditorMovesOnce() {
    QFETCH(QString, editor);
    addRows({QStringLiteral("01")});
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *grid = new DbGrid(ds_.get());
    layout->addWidget(grid);
    grid->setColumns({{QStringLiteral("KODU"), QStringLiteral("Kodu")},
                      {QStringLiteral("TCKIMLIK"), QStringLiteral("TC Kimlik No")},
                      {QStringLiteral("TIPI"), QStringLiteral("Müşavir Türü")}});
    grid->setEditable(true);
    // 11 is the length of the identity number typed below, so the whole number fits.
    if (editor == u"digits")
        grid->setFieldDelegate(QStringLiteral("TCKIMLIK"), new DigitsDelegate(11, grid));
    if (editor == u"choice")
        grid->setFieldDelegate(
            QStringLiteral("TIPI"),
            new ChoiceDelegate({QStringLiteral("SMMM"), QStringLiteral("YMM")}, grid));
    form.show();
    // Makes the form the active window, so the editor opened by edit() takes the focus and
    // QApplication::focusWidget reports it.
    QApplication::setActiveWindow(&form);
    grid->setFocus();
    const int kodu = ds_->fieldIndex(QStringLiteral("KODU")),
              tc = ds_->fieldIndex(QStringLiteral("TCKIMLIK")),
              tipi = ds_->fieldIndex(QStringLiteral("TIPI"));
    auto at = [&](int row, int col) { return grid->model()->index(row, col); };
    // Fills the current cell through its editor as the user does, then presses Enter there.
    auto enter = [&](const QString &text) {
        // edit() opens the delegate's editor in the current cell. A combo box is set by finding
        // the text among its items. Any other editor is treated as a QLineEdit, and its whole text
        // is replaced by typing.
        grid->edit(grid->currentIndex());
        QWidget *ed = QApplication::focusWidget();
        // Fails when no editor opened and the focus stayed on the grid.
        QVERIFY(ed && ed != grid);
        if (auto *combo = qobject_cast<QComboBox *>(ed)) {
            combo->setCurrentIndex(combo->findText(text));
        } else {
            static_cast<QLineEdit *>(ed)->selectAll();
            type(ed, text);
        }
        pressEnter();
    };

    grid->setCurrentIndex(at(0, kodu));
    enter(QStringLiteral("02"));
    QCOMPARE(grid->currentIndex(), at(0, tc));
    enter(QStringLiteral("12345678901"));
    QCOMPARE(grid->currentIndex(), at(0, tipi));
    enter(QStringLiteral("YMM"));  // the last column: the next row, here a new one
    QCOMPARE(grid->currentIndex(), at(1, kodu));
    QCOMPARE(ds_->rowCount(), 2);
    // One query joins TCKIMLIK and TIPI, so it checks that both cells of row 0 were posted when
    // Enter went on to the new row. KODU is now "02".
    QCOMPARE(db_->scalar(QStringLiteral("select TCKIMLIK || ' ' || TIPI from MUSAVIR "
                                        "where KODU = '02'"))
                 .toString(),
             QStringLiteral("12345678901 YMM"));

    // Enter through a new row without typing: it stays one blank row, never a second.
    pressEnter();
    pressEnter();
    // After two Enters the cursor is on TIPI, still in the new row.
    QCOMPARE(grid->currentIndex().row(), 1);
    // Enter from the last column of a blank new row goes back to that row's first cell and appends
    // no second row.
    pressEnter();
    QCOMPARE(grid->currentIndex(), at(1, kodu));
    QCOMPARE(ds_->rowCount(), 2);
    // Leaving it drops it.
    grid->setCurrentIndex(at(0, tipi));
    // The row count falls back to 1 and the table still holds one row, so the blank row was
    // dropped, not posted.
    QCOMPARE(ds_->rowCount(), 1);
    QCOMPARE(ds_->state(), Dataset::State::Browse);
    QCOMPARE(db_->scalar(QStringLiteral("select count(*) from MUSAVIR")).toInt(), 1);

    // A new row with something typed in it is posted when left.
    grid->setCurrentIndex(at(0, tipi));
    pressEnter();
    // Typing "03" into KODU makes the row non-blank, so the move to row 0 below posts it.
    enter(QStringLiteral("03"));
    grid->setCurrentIndex(at(0, kodu));
    QCOMPARE(db_->scalar(QStringLiteral("select count(*) from MUSAVIR")).toInt(), 2);
    // No prompt was raised anywhere in the walk, for any of the three editors.
    QVERIFY(prompter_.messages.isEmpty());
}

// Each row gives a MUKELLEF field, the text typed into it, and the one box text expected.
void TstDbWidgets::refusedTextToldOnce_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("impossible date") << "DOGUMTARIH"
                                     << "31.02.2024"
                                     << "Geçersiz Tarih Girdiniz..! (gg.aa.yyyy)";
    QTest::newRow("two decimal commas") << "MATRAH1"
                                        << "1,2,3"
                                        << "Bu Alana Sadece Sayı Girilebilir";
}

// A text that is no value of its field is told once (the box taking the focus must not tell it
// again) and the focus stays in the field.
void TstDbWidgets::refusedTextToldOnce() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    // A second dataset, on MUKELLEF, gets one posted row so the edits have a current row to work
    // on. init empties only MUSAVIR, so this table is emptied at the end of the test.
    Dataset m(*db_, QStringLiteral("IBDSMukellef"), QStringLiteral("select * from MUKELLEF"),
              QStringLiteral("MUKELLEF"), QStringLiteral("GEN_MUKELLEF_ID"));
    m.open();
    m.append();
    m.setValue(QStringLiteral("KODU"), QStringLiteral("T1"));
    m.post();
    // Real boxes replace the scripted prompter here, so the focus really moves to a box. The scope
    // guard restores prompter_ on every exit, a failed check included.
    shell::MessageBoxPrompter boxes;
    setPrompter(&boxes);
    auto restore = qScopeGuard([this] { setPrompter(&prompter_); });
    BoxCounter counter;
    {
        QWidget form;
        auto *layout = new QVBoxLayout(&form);
        auto *edit = new DbEdit(&m, field);
        auto *next = new DbEdit(&m, QStringLiteral("UNVANI1"));
        layout->addWidget(edit);
        layout->addWidget(next);
        installEntryNavigation(&form);
        form.show();
        QApplication::setActiveWindow(&form);
        edit->setFocus();
        type(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);
        // QTRY_COMPARE waits for the first box. The extra 100 ms gives a second box, if one came,
        // time to be caught by the counter's 20 ms timer before the exact list is compared.
        QTRY_COMPARE(counter.texts.size(), 1);
        QTest::qWait(100);
        QCOMPARE(counter.texts, QStringList{message});
        // After the refusal, the focus is back in the field and the field is still null in the
        // row.
        QCOMPARE(form.focusWidget(), edit);
        QVERIFY(m.isNull(field));
        m.cancel();
    }
    db_->execute(QStringLiteral("delete from MUKELLEF"));
}

// Each row gives the field, whether only digits are allowed, the typed text, the value expected
// after post, and whether the digits-only message must appear. A refused character is dropped and
// the rest kept: "123a" stores "123" and "1,2" stores "12".
void TstDbWidgets::numberFields_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("digitsOnly");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("refused");
    // The register number is an integer column; the identity number a text of digits.
    QTest::newRow("identity digits")
        << "TCKIMLIK" << true << "12345678901" << QVariant(QStringLiteral("12345678901")) << false;
    QTest::newRow("identity with a letter")
        << "TCKIMLIK" << true << "123a" << QVariant(QStringLiteral("123")) << true;
    QTest::newRow("identity with a comma")
        << "TCKIMLIK" << true << "1,2" << QVariant(QStringLiteral("12")) << true;
}

void TstDbWidgets::numberFields() {
    QFETCH(QString, field);
    QFETCH(bool, digitsOnly);
    QFETCH(QString, typed);
    QFETCH(QVariant, stored);
    QFETCH(bool, refused);
    addRows({QStringLiteral("01")});
    QWidget form;
    auto *edit = new DbEdit(ds_.get(), field, &form);
    edit->setDigitsOnly(digitsOnly);
    form.show();
    edit->setFocus();
    type(edit, typed);
    // The refusal is checked by its text alone, whatever kind of prompt showed it.
    QCOMPARE(prompter_.texts().contains(QStringLiteral("Bu Alana Sadece Sayı Girilebilir")),
             refused);
    // Posting before reading checks what reached the row, not just the edit's text.
    ds_->post();
    QCOMPARE(ds_->value(field), stored);
}

void TstDbWidgets::typedTextReachesPost() {
    addRows({QStringLiteral("01")});
    QWidget form;
    auto *adi = new DbEdit(ds_.get(), QStringLiteral("ADI"), &form);
    auto *memo = new DbMemo(ds_.get(), QStringLiteral("EPOSTA"), &form);
    form.show();
    adi->setFocus();
    adi->selectAll();
    type(adi, QStringLiteral("Şükrü Işık"));
    // The first typed key is enough to put the dataset into Edit.
    QCOMPARE(ds_->state(), Dataset::State::Edit);
    // The memo is filled with setPlainText, not with keys, and the post below still has to carry
    // its text.
    memo->setPlainText(QStringLiteral("sukru@ornek.com.tr"));
    // F2 posts while the focus is still in the field: nothing typed is lost.
    ds_->post();
    QCOMPARE(db_->scalar(QStringLiteral("select ADI from MUSAVIR where KODU = '01'")).toString(),
             QStringLiteral("Şükrü Işık"));
    QCOMPARE(db_->scalar(QStringLiteral("select EPOSTA from MUSAVIR where KODU = '01'")).toString(),
             QStringLiteral("sukru@ornek.com.tr"));
    // The edit's maxLength is taken from the field's size in the dataset.
    QCOMPARE(adi->maxLength(), ds_->fieldSize(QStringLiteral("ADI")));
}

void TstDbWidgets::heldRowRefusesTyping() {
    addRows({QStringLiteral("01")});
    // A second attachment, so that its edit holds the row the way another connection would.
    auto other = tdb_->attach();
    Dataset held(*other, QStringLiteral("x"), QStringLiteral("select * from MUSAVIR"),
                 QStringLiteral("MUSAVIR"));
    held.open();
    held.edit();  // another workstation holds the row
    QWidget form;
    auto *adi = new DbEdit(ds_.get(), QStringLiteral("ADI"), &form);
    form.show();
    adi->setFocus();
    type(adi, QStringLiteral("X"));
    // Exactly one message, and it is the held-row notice. The dataset stays in Browse and the edit
    // keeps "Ad 01", the value addRows gave.
    QCOMPARE(prompter_.messages.size(), 1);
    QVERIFY(prompter_.messages[0].text.startsWith(
        QStringLiteral("Bu kayıt şu anda başka bir kullanıcı")));
    QCOMPARE(ds_->state(), Dataset::State::Browse);
    QCOMPARE(adi->text(), QStringLiteral("Ad 01"));
    // Once the other connection cancels, the row is free, and the next key puts ds_ into Edit.
    held.cancel();
    type(adi, QStringLiteral("Y"));
    QCOMPARE(ds_->state(), Dataset::State::Edit);
    ds_->cancel();
}

void TstDbWidgets::incrementalSearch() {
    addRows({QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("210"),
             QStringLiteral("300")});
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *grid = new DbGrid(ds_.get());
    auto *echo = new QLineEdit;
    layout->addWidget(grid);
    layout->addWidget(echo);
    grid->setColumns({{QStringLiteral("KODU"), QStringLiteral("Kodu")}});
    grid->setIncrementalSearch(echo);
    form.show();
    grid->setFocus();
    // keyClicks types "2" and then "1". The search moves to the first KODU that starts with the
    // typed text, 210, and echo shows the text typed so far.
    QTest::keyClicks(grid, QStringLiteral("21"));
    QCOMPARE(ds_->text(QStringLiteral("KODU")), QStringLiteral("210"));
    QCOMPARE(echo->text(), QStringLiteral("21"));
    QTest::keyClick(grid, Qt::Key_9);  // no code starts with "219": stays where it is
    QCOMPARE(echo->text(), QStringLiteral("21"));
    // Backspace shortens the search text to "2".
    QTest::keyClick(grid, Qt::Key_Backspace);
    QCOMPARE(echo->text(), QStringLiteral("2"));
    // A mouse click on a cell clears the search text.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(0, 0)).center());
    QVERIFY(echo->text().isEmpty());
    QSignalSpy chosen(grid, &DbGrid::chosen);
    // On this grid, with no setEditable call, Enter emits chosen once instead of moving to another
    // cell.
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(chosen.count(), 1);
}

void TstDbWidgets::enterMovesBetweenFields() {
    addRows({QStringLiteral("01")});
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *kodu = new DbEdit(ds_.get(), QStringLiteral("KODU"));
    auto *adi = new DbEdit(ds_.get(), QStringLiteral("ADI"));
    auto *soyadi = new DbEdit(ds_.get(), QStringLiteral("SOYADI"));
    layout->addWidget(kodu);
    layout->addWidget(adi);
    layout->addWidget(soyadi);
    installEntryNavigation(&form);
    form.show();
    QApplication::setActiveWindow(&form);
    kodu->setFocus();
    // Enter and Down move the focus to the next field in layout order, and Up moves it back.
    QTest::keyClick(kodu, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), adi);
    QTest::keyClick(adi, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), soyadi);
    QTest::keyClick(soyadi, Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), adi);
    // When DECLDESK_SCREENSHOTS names a folder, a picture of the form is saved there as
    // fields.png.
    if (qEnvironmentVariableIsSet("DECLDESK_SCREENSHOTS"))
        form.grab().save(qEnvironmentVariable("DECLDESK_SCREENSHOTS") +
                         QStringLiteral("/fields.png"));
}

QTEST_MAIN(TstDbWidgets)
#include "tst_dbwidgets.moc"
