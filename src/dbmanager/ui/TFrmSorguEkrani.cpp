/*
 * A query window: a toolbar, an SQL editor, a result grid with its status line, and an error list,
 * stacked in a vertical splitter. A SorguOturumu owns the window's session: it runs statements,
 * keeps the statement history, reports whether changes are pending, and applies or cancels them.
 * Results arrive as SonucModeli objects owned by sonuc_ and shown through sonucuGoster.
 * gosterilenSecim_ remembers the select on screen so that uygula and iptal can read it again
 * through secimiYenile. Every step that can move the history or change the pending state ends with
 * eylemleriGuncelle, which keeps the toolbar in step with the session. Failures go to
 * ortam_.hataYakala, and hataEkle records a database error together with the last SQL sent.
 */
#include "dbmanager/ui/TFrmSorguEkrani.h"

#include <QAction>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QSplitter>
#include <QTableView>
#include <QTextDocument>
#include <QToolBar>
#include <QVBoxLayout>

#include "base/Prompter.h"
#include "dbmanager/HataListesi.h"
#include "dbmanager/SonucModeli.h"
#include "dbmanager/SorguOturumu.h"
#include "dbmanager/TDMBaglanti.h"
#include "dbmanager/ui/HataListesiGorunumu.h"
#include "dbmanager/ui/TFrmScript.h"
#include "store/FbError.h"

namespace dbmanager {

namespace {
// This filter serves both the open and save dialogs of a query.
const QString kFilter =
    QStringLiteral("Sorgu Dosyaları (*.sql);;Metin Dosyaları (*.txt);;Tüm Dosyalar (*)");
}

TFrmSorguEkrani::TFrmSorguEkrani(TDMBaglanti &connection, TablomatOrtami &ortam, QWidget *parent)
    : CalismaPenceresi(connection, ortam, parent),
      oturum_(std::make_unique<SorguOturumu>(connection.db())) {
    setWindowTitle(connection.adi() + QStringLiteral(" Üzerinde Sorgu"));
    auto *top = new QVBoxLayout(this);
    top->setContentsMargins(2, 2, 2, 2);
    auto *bar = new QToolBar;
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The helper creates a toolbar action, gives it the object name that eylem() later finds with
    // findChild, and wires its trigger to the slot or lambda. It captures bar by reference, so it
    // may be used only inside this constructor.
    auto add = [&](const QString &text, const QString &name, auto slot) {
        QAction *a = bar->addAction(text);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    // Only these five actions are kept in members, because eylemleriGuncelle enables and disables
    // them; the rest stay always enabled.
    calistir_ =
        add(QStringLiteral("Çalıştır"), QStringLiteral("Calistir"), &TFrmSorguEkrani::calistir);
    calistir_->setShortcut(QKeySequence(Qt::Key_F9));
    onceki_ = add(QStringLiteral("Önceki"), QStringLiteral("Onceki"), &TFrmSorguEkrani::onceki);
    sonraki_ = add(QStringLiteral("Sonraki"), QStringLiteral("Sonraki"), &TFrmSorguEkrani::sonraki);
    bar->addSeparator();
    uygula_ = add(QStringLiteral("Uygula"), QStringLiteral("Uygula"), &TFrmSorguEkrani::uygula);
    iptal_ = add(QStringLiteral("İptal"), QStringLiteral("Iptal"), &TFrmSorguEkrani::iptal);
    bar->addSeparator();
    add(QStringLiteral("Tetikleyiciler"), QStringLiteral("Tetikleyiciler"),
        &TFrmSorguEkrani::tetikleyiciler);
    add(QStringLiteral("Üreticiler"), QStringLiteral("Ureticiler"), &TFrmSorguEkrani::ureticiler);
    add(QStringLiteral("Fonksiyonlar"), QStringLiteral("Fonksiyonlar"),
        &TFrmSorguEkrani::fonksiyonlar);
    bar->addSeparator();
    add(QStringLiteral("Sorguyu Pakete Ekle"), QStringLiteral("PaketeEkle"),
        &TFrmSorguEkrani::paketeEkle);
    add(QStringLiteral("Kaydet"), QStringLiteral("Kaydet"), [this] {
        const QString path = dosyaSor(true, QStringLiteral("Sorguyu Kaydet"), kFilter);
        if (!path.isEmpty()) dosyayaKaydet(path);
    });
    add(QStringLiteral("  Aç "), QStringLiteral("Ac"), [this] {
        const QString path = dosyaSor(false, QStringLiteral("Sorgu Aç"), kFilter);
        if (!path.isEmpty()) dosyadanAc(path);
    });
    add(QStringLiteral("Yazdır"), QStringLiteral("Yazdir"), &TFrmSorguEkrani::yazdir);
    top->addWidget(bar);

    auto *split = new QSplitter(Qt::Vertical);
    editor_ = new QPlainTextEdit;
    editor_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    editor_->setPlaceholderText(QStringLiteral("SQL cümlesini yazınız (F9 çalıştırır)"));
    grid_ = new QTableView;
    // The grid is read-only; data changes are made only through SQL in the editor.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->horizontalHeader()->setDefaultSectionSize(130);
    auto *gridBox = new QWidget;
    auto *gridLayout = new QVBoxLayout(gridBox);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->addWidget(grid_);
    durum_ = new QLabel;
    gridLayout->addWidget(durum_);
    hatalar_ = new HataListesiGorunumu(ortam.prompter());
    split->addWidget(editor_);
    split->addWidget(gridBox);
    split->addWidget(hatalar_);
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 4);
    split->setStretchFactor(2, 1);
    top->addWidget(split);

    // While metniYukle fills the editor, yukleniyor_ makes this handler skip. Loading a history
    // entry therefore is not reported to the history as an edit.
    connect(editor_, &QPlainTextEdit::textChanged, this, [this] {
        if (yukleniyor_) return;
        oturum_->gecmis().duzenlendi();
        eylemleriGuncelle();
    });
    connect(hatalar_, &HataListesiGorunumu::kaydetIstendi, this,
            [this] { hatalar_->kaydetSor(baglanti_->veritabaniAdi()); });
    // This first call sets the history and apply/cancel actions from the new session's state
    // before the window is shown.
    eylemleriGuncelle();
    aracCubuguSigsin(bar);
    resize(760, 520);
}

TFrmSorguEkrani::~TFrmSorguEkrani() = default;

// The lookup is by object name, for example "Uygula"; it returns null when no action has that
// name.
QAction *TFrmSorguEkrani::eylem(const QString &name) const {
    return findChild<QAction *>(name);
}

void TFrmSorguEkrani::eylemleriGuncelle() {
    const SorguGecmisi &h = oturum_->gecmis();
    onceki_->setEnabled(h.oncekiVar());
    sonraki_->setEnabled(h.sonrakiVar());
    uygula_->setEnabled(oturum_->bekliyor());
    iptal_->setEnabled(oturum_->bekliyor());
}

void TFrmSorguEkrani::sonucuGoster(std::unique_ptr<SonucModeli> model) {
    // The grid's columns are rebuilt for every result; an empty result shows none.
    grid_->setModel(nullptr);
    sonuc_.reset();
    // A null model or one with zero rows is dropped. The grid then has no columns, and sonuc_
    // stays null, which makes yazdir report that there is nothing to print.
    if (model && model->rowCount() > 0) {
        sonuc_ = std::move(model);
        grid_->setModel(sonuc_.get());
        sutunlariSigdir(grid_);
    }
}

void TFrmSorguEkrani::secimiYenile() {
    // The grid shows what the last select read; after the transaction ended it reads again, so
    // rolled-back values do not stay on screen.
    if (gosterilenSecim_.isEmpty()) return;
    // The select is read again through katalogSorgusu. Exceptions from it propagate to the try
    // block in uygula or iptal.
    const QString sql = gosterilenSecim_;
    auto model = oturum_->katalogSorgusu(sql);
    durum_->setText(QStringLiteral("%1 kayıt").arg(model->rowCount()));
    sonucuGoster(std::move(model));
    gosterilenSecim_ = sql;
}

void TFrmSorguEkrani::calistir() {
    const QString text = editor_->toPlainText();
    // Blank or whitespace-only text returns at once and leaves the grid, history and status as
    // they were.
    if (text.trimmed().isEmpty()) return;
    // The old result and the remembered select are cleared first. A failing statement therefore
    // leaves an empty grid, and secimiYenile has nothing to re-read.
    sonucuGoster(nullptr);
    gosterilenSecim_.clear();
    // sonSql_ is set before running, so an error reported through hataEkle for this statement
    // carries this text.
    sonSql_ = text;
    try {
        SorguOturumu::Sonuc r = oturum_->calistir(text);
        if (r.secim) {
            // A select that came back without a model shows "0 kayıt".
            durum_->setText(QStringLiteral("%1 kayıt").arg(r.model ? r.model->rowCount() : 0));
            sonucuGoster(std::move(r.model));
            // Only a select is remembered for re-reading; a statement that changes data leaves
            // gosterilenSecim_ empty.
            gosterilenSecim_ = text;
        } else {
            durum_->setText(QStringLiteral("%1 kayıt etkilendi").arg(r.etkilenen));
        }
    } catch (...) {
        // On any exception the status line is cleared and the error handed on. eylemleriGuncelle
        // below still runs, so the toolbar reflects the session whatever happened.
        durum_->clear();
        ortam_.hataYakala(std::current_exception());
    }
    eylemleriGuncelle();
}

void TFrmSorguEkrani::metniYukle(const QString &text) {
    // The flag brackets setPlainText because the textChanged handler runs synchronously inside it.
    yukleniyor_ = true;
    editor_->setPlainText(text);
    yukleniyor_ = false;
    eylemleriGuncelle();
}

void TFrmSorguEkrani::onceki() {
    // The guard keeps onceki() from being called when there is no earlier entry, for example when
    // a shortcut fires while the action is disabled.
    if (oturum_->gecmis().oncekiVar()) metniYukle(oturum_->gecmis().onceki());
}

void TFrmSorguEkrani::sonraki() {
    if (oturum_->gecmis().sonrakiVar()) metniYukle(oturum_->gecmis().sonraki());
}

void TFrmSorguEkrani::uygula() {
    try {
        // A false return means nothing was pending and the user is told so. After a real commit,
        // other windows hear that the tables changed and the shown select is read again.
        if (!oturum_->uygula()) {
            ortam_.prompter().information(QStringLiteral("Uygulanacak Değişiklik Yok"));
        } else {
            ortam_.tablolarDegisti(baglanti_);
            secimiYenile();
        }
    } catch (...) {
        ortam_.hataYakala(std::current_exception());
    }
    eylemleriGuncelle();
}

void TFrmSorguEkrani::iptal() {
    try {
        // After a rollback only the grid is re-read; tablolarDegisti is not sent, because no
        // change reached the database.
        if (!oturum_->iptal())
            ortam_.prompter().information(QStringLiteral("Uygulanacak Değişiklik Yok"));
        else
            secimiYenile();
    } catch (...) {
        ortam_.hataYakala(std::current_exception());
    }
    eylemleriGuncelle();
}

// Catalog queries follow the same steps as calistir: clear the old result, remember the SQL for
// errors and re-reads, then show the rows with their count.
void TFrmSorguEkrani::katalog(const QString &sql) {
    sonucuGoster(nullptr);
    gosterilenSecim_.clear();
    sonSql_ = sql;
    try {
        auto model = oturum_->katalogSorgusu(sql);
        durum_->setText(QStringLiteral("%1 kayıt").arg(model->rowCount()));
        sonucuGoster(std::move(model));
        gosterilenSecim_ = sql;
    } catch (...) {
        ortam_.hataYakala(std::current_exception());
    }
    eylemleriGuncelle();
}

void TFrmSorguEkrani::tetikleyiciler() {
    katalog(SorguOturumu::tetikleyicilerSql());
}
void TFrmSorguEkrani::ureticiler() {
    katalog(SorguOturumu::ureticilerSql());
}
void TFrmSorguEkrani::fonksiyonlar() {
    katalog(SorguOturumu::fonksiyonlarSql());
}

void TFrmSorguEkrani::paketeEkle() {
    const QString text = editor_->toPlainText();
    // The editor text plus a ';' is appended to every script window open on this connection, so
    // "select 1" arrives as "select 1;". With no script window open nothing happens, and an empty
    // editor sends a lone ';'.
    for (TFrmScript *script : ortam_.scriptPencereleri(baglanti_))
        script->ekle(text + u';');
}

bool TFrmSorguEkrani::dosyadanAc(const QString &path) {
    return metniDosyadanAc(editor_, path);
}

bool TFrmSorguEkrani::dosyayaKaydet(const QString &path) {
    return metniDosyayaKaydet(editor_, path);
}

void TFrmSorguEkrani::yazdir() {
    // sonuc_ is null both before any result and after an empty one.
    if (!sonuc_) {
        ortam_.prompter().information(QStringLiteral("Yazdırılacak Kayıt Yok"));
        return;
    }
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    // A cancelled print dialog prints nothing.
    if (dialog.exec() != QDialog::Accepted) return;
    // The model is turned into an HTML table, one header row and then one row per record. Each
    // header and cell text is HTML-escaped, so a value such as "a<b" prints literally instead of
    // as markup.
    QString html = QStringLiteral("<table border=1 cellspacing=0 cellpadding=2><tr>");
    for (int c = 0; c < sonuc_->columnCount(); ++c)
        html += QStringLiteral("<th>") +
                sonuc_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().toHtmlEscaped() +
                QStringLiteral("</th>");
    html += QStringLiteral("</tr>");
    for (int r = 0; r < sonuc_->rowCount(); ++r) {
        html += QStringLiteral("<tr>");
        for (int c = 0; c < sonuc_->columnCount(); ++c)
            html += QStringLiteral("<td>") +
                    sonuc_->data(sonuc_->index(r, c), Qt::DisplayRole).toString().toHtmlEscaped() +
                    QStringLiteral("</td>");
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    QTextDocument doc;
    doc.setHtml(html);
    doc.print(&printer);
}

void TFrmSorguEkrani::hataEkle(const QString &message) {
    // The entry pairs the message with sonSql_, the last statement or catalog SQL run, not with
    // whatever the editor holds now.
    hatalar_->ekle({message, sonSql_, QDateTime::currentDateTime()});
    editor_->setFocus();
}

void TFrmSorguEkrani::closeEvent(QCloseEvent *event) {
    if (oturum_) {
        // When changes are pending, the user's answer goes to bitir: true keeps the changes, false
        // drops them. An error is reported, but the close goes on.
        if (oturum_->bekliyor()) {
            const bool save = ortam_.prompter().question(
                QStringLiteral("Değişiklikler Kaydedilsinmi"), QStringLiteral("Onay"), true);
            try {
                oturum_->bitir(save);
            } catch (...) {
                ortam_.hataYakala(std::current_exception());
            }
        }
        // Nothing of this window stays in the database after it is closed.
        grid_->setModel(nullptr);
        sonuc_.reset();
        try {
            // The final bitir(false) ends whatever the session still holds. Only store::FbError is
            // ignored here.
            oturum_->bitir(false);
        } catch (const store::FbError &) {
        }
        // Resetting oturum_ makes a repeated closeEvent skip this whole block.
        oturum_.reset();
    }
    event->accept();
}

}  // namespace dbmanager
