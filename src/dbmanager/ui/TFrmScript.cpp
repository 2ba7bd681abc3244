/*
 * A script window: an editor above, and a status line with an error list below, split vertically.
 * The window's store::Transaction is created on the connection's database at construction and
 * lives until closeEvent. calistir hands the editor text and this transaction to scriptCalistir,
 * whose callback adds each failing statement to the error list while the run continues. After
 * closeEvent rolls back and drops the transaction, calistir does nothing. Opening and saving go
 * through the base class's file helpers with kFilter.
 */
#include "dbmanager/ui/TFrmScript.h"

#include <QAction>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

#include "base/Prompter.h"
#include "dbmanager/HataListesi.h"
#include "dbmanager/ScriptCalistirici.h"
#include "dbmanager/TDMBaglanti.h"
#include "dbmanager/ui/HataListesiGorunumu.h"
#include "store/Database.h"
#include "store/FbError.h"

namespace dbmanager {

namespace {
// One filter string is shared by the open and save dialogs, so scripts default to .sql files in
// both.
const QString kFilter =
    QStringLiteral("Paket Dosyaları (*.sql);;Metin Dosyaları (*.txt);;Tüm Dosyalar (*)");
}

TFrmScript::TFrmScript(TDMBaglanti &connection, TablomatOrtami &ortam, QWidget *parent)
    : CalismaPenceresi(connection, ortam, parent),
      tr_(std::make_unique<store::Transaction>(connection.db())) {
    setWindowTitle(connection.adi() + QStringLiteral(" Üzerinde Toplu İş Paketi"));
    auto *top = new QVBoxLayout(this);
    top->setContentsMargins(2, 2, 2, 2);
    auto *bar = new QToolBar;
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction *run = bar->addAction(QStringLiteral("Çalıştır"));
    run->setObjectName(QStringLiteral("Calistir"));
    run->setShortcut(QKeySequence(Qt::Key_F9));
    QAction *open = bar->addAction(QStringLiteral("Dosyadan Aç"));
    QAction *save = bar->addAction(QStringLiteral("Kaydet"));
    QAction *clear = bar->addAction(QStringLiteral("Temizle"));
    top->addWidget(bar);

    auto *split = new QSplitter(Qt::Vertical);
    editor_ = new QPlainTextEdit;
    editor_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto *lower = new QWidget;
    auto *lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    durum_ = new QLabel;
    hatalar_ = new HataListesiGorunumu(ortam.prompter());
    lowerLayout->addWidget(durum_);
    lowerLayout->addWidget(hatalar_);
    split->addWidget(editor_);
    split->addWidget(lower);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    top->addWidget(split);

    connect(run, &QAction::triggered, this, &TFrmScript::calistir);
    connect(open, &QAction::triggered, this, [this] {
        const QString path = dosyaSor(false, QStringLiteral("Paket Aç"), kFilter);
        // An empty path from the dialog means nothing was chosen, so the editor is left untouched.
        if (!path.isEmpty()) dosyadanAc(path);
    });
    connect(save, &QAction::triggered, this, [this] {
        const QString path = dosyaSor(true, QStringLiteral("Paketi Kaydet"), kFilter);
        if (!path.isEmpty()) dosyayaKaydet(path);
    });
    // "Temizle" clears only the error list's model; the script text in the editor is not touched.
    connect(clear, &QAction::triggered, hatalar_->model(), &HataListesiModeli::temizle);
    connect(hatalar_, &HataListesiGorunumu::kaydetIstendi, this,
            [this] { hatalar_->kaydetSor(baglanti_->veritabaniAdi()); });
    aracCubuguSigsin(bar);
    resize(720, 520);
}

TFrmScript::~TFrmScript() = default;

void TFrmScript::calistir() {
    // Once closeEvent has released the transaction, a late run, for example from the F9 shortcut,
    // returns here instead of using a null pointer.
    if (!tr_) return;
    // Each failing statement is logged with its message, its own text and the current time. The
    // counts in the result then fill the status line, for example "5 komut çalıştırıldı, 1 hata."
    // for r.calisan 5 and one error.
    const ScriptSonucu r = scriptCalistir(
        baglanti_->db(), *tr_, editor_->toPlainText(), [this](const ScriptHatasi &h) {
            hatalar_->ekle({h.mesaj, h.statement.text, QDateTime::currentDateTime()});
        });
    durum_->setText(
        QStringLiteral("%1 komut çalıştırıldı, %2 hata.").arg(r.calisan).arg(r.hatalar.size()));
    // Listeners are told the tables changed after every run, even one with errors, because earlier
    // statements may still have altered tables.
    ortam_.tablolarDegisti(baglanti_);
    editor_->setFocus();
}

void TFrmScript::ekle(const QString &line) {
    editor_->appendPlainText(line);
}

bool TFrmScript::dosyadanAc(const QString &path) {
    return metniDosyadanAc(editor_, path);
}

bool TFrmScript::dosyayaKaydet(const QString &path) {
    return metniDosyayaKaydet(editor_, path);
}

void TFrmScript::closeEvent(QCloseEvent *event) {
    if (tr_) {
        // A run always ends with its transaction committed; nothing is left to decide.
        try {
            // Only store::FbError is swallowed here, so a failed rollback does not keep the window
            // open; any other exception still propagates.
            tr_->rollback();
        } catch (const store::FbError &) {
        }
        tr_.reset();
    }
    // The close is always accepted; the user is never asked about the script.
    event->accept();
}

}  // namespace dbmanager
