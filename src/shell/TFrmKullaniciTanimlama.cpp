/*
 * Provides the dialog for maintaining the user rows of dm_.users.IBDSUsers. It holds a toolbar of
 * commands, data-bound name fields, an unbound password field, a picture with a context menu, and
 * a grid with incremental search and a footer. Each command hands the rules to a
 * KullaniciKurallari object owned by the dialog. Before most commands, sifreyiYaz first writes any
 * typed password into the row. alanlariGuncelle refreshes the title, the username field's enabled
 * state and the picture whenever the dataset's current row, state or current values change.
 */
#include "shell/TFrmKullaniciTanimlama.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "base/Prompter.h"
#include "data/KullaniciKurallari.h"
#include "data/TDMBS.h"
#include "shell/KullaniciResmi.h"
#include "shell/SifreKutusu.h"
#include "store/FbError.h"
#include "widgets/DbControls.h"
#include "widgets/DbGrid.h"
#include "widgets/DbWidgets.h"
#include "widgets/Simgeler.h"

namespace shell {

namespace {
const QString kUserName = QStringLiteral("USERNAME");
const QString kResim = QStringLiteral("RESIM");
}  // namespace

// rules_ is a raw pointer owned here and deleted in the destructor.
TFrmKullaniciTanimlama::TFrmKullaniciTanimlama(TDMBS &dm, Prompter &prompter,
                                               const QString &loggedIn, QWidget *parent)
    : QDialog(parent),
      dm_(dm),
      prompter_(prompter),
      loggedIn_(loggedIn),
      rules_(new KullaniciKurallari(dm, prompter)) {
    setObjectName(QStringLiteral("FrmKullaniciTanimlama"));
    setWindowTitle(QStringLiteral("Kullanıcı Tanımlama İşlemleri"));
    store::Dataset *users = &dm_.users.IBDSUsers;

    auto *top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);

    toolbar_ = new QToolBar;
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolbar_->setIconSize(QSize(32, 32));
    // Each command becomes a toolbar action whose object name lets komut() find it later. It gets
    // a shortcut only when a key is given, limited to this window, and it is also added to the
    // dialog's own actions.
    auto addCommand = [this](const QString &name, const QString &text, widgets::Simge icon,
                             const QKeySequence &key, auto slot) {
        QAction *a = toolbar_->addAction(widgets::simge(icon), text);
        a->setObjectName(name);
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WindowShortcut);
        }
        connect(a, &QAction::triggered, this, slot);
        addAction(a);
        return a;
    };
    addCommand(QStringLiteral("YeniKullanici"), QStringLiteral("Yeni Kullanıcı"),
               widgets::Simge::YeniKullanici, QKeySequence(Qt::Key_F4),
               [this] { yeniKullanici(); });
    addCommand(QStringLiteral("Kaydet"), QStringLiteral("Kaydet"), widgets::Simge::Kaydet,
               QKeySequence(Qt::Key_F2), [this] { kaydet(); });
    addCommand(QStringLiteral("KullaniciSil"), QStringLiteral("Kullanıcı Sil"), widgets::Simge::Sil,
               QKeySequence(Qt::Key_F7), [this] { kullaniciSil(); });
    addCommand(QStringLiteral("SifreDegistir"), QStringLiteral("Şifre Değiştir"),
               widgets::Simge::Anahtar, QKeySequence(), [this] { sifreDegistir(); });
    toolbar_->addSeparator();
    addCommand(QStringLiteral("Cikis"), QStringLiteral("Çıkış"), widgets::Simge::Cikis,
               QKeySequence(), [this] { reject(); });  // Esc reaches reject() as well
    top->addWidget(toolbar_);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(10, 8, 10, 8);
    baslik_ = new QLabel;
    baslik_->setObjectName(QStringLiteral("baslik"));
    QFont bf = baslik_->font();
    bf.setBold(true);
    bf.setPointSizeF(bf.pointSizeF() * 1.3);
    baslik_->setFont(bf);
    body->addWidget(baslik_);

    auto *fieldsRow = new QHBoxLayout;
    auto *fieldsBox = new QGroupBox(QStringLiteral(" Kullanıcı Bilgileri "));
    auto *form = new QFormLayout(fieldsBox);
    // These three edits are bound to fields of the users dataset. The password field below is not
    // bound: its text reaches the row only through sifreyiYaz.
    adi_ = new widgets::DbEdit(users, QStringLiteral("ADI"));
    soyadi_ = new widgets::DbEdit(users, QStringLiteral("SOYADI"));
    kullaniciAdi_ = new widgets::DbEdit(users, kUserName);
    sifre_ = new SifreKutusu;
    sifre_->setObjectName(QStringLiteral("PASSW"));
    // The password field stays disabled until Yeni Kullanıcı or Şifre Değiştir opens it, and it is
    // disabled again when the entry is written.
    sifre_->setEnabled(false);
    sifre_->setMaxLength(64);
    sifre_->setPlaceholderText(QStringLiteral("(değiştirmek için Şifre Değiştir)"));
    form->addRow(QStringLiteral("Adı :"), adi_);
    form->addRow(QStringLiteral("Soyadı :"), soyadi_);
    form->addRow(QStringLiteral("Kullanıcı Adı :"), kullaniciAdi_);
    form->addRow(QStringLiteral("Şifre :"), sifre_);
    fieldsRow->addWidget(fieldsBox, 1);

    auto *pictureBox = new QGroupBox(QStringLiteral("Kullanıcı Resmi"));
    auto *pictureLayout = new QVBoxLayout(pictureBox);
    resim_ = new QLabel;
    resim_->setObjectName(QStringLiteral("RESIM"));
    resim_->setFixedSize(110, 128);
    resim_->setAlignment(Qt::AlignCenter);
    resim_->setFrameShape(QFrame::StyledPanel);
    resim_->setContextMenuPolicy(Qt::CustomContextMenu);
    pictureLayout->addWidget(resim_);
    fieldsRow->addWidget(pictureBox);
    body->addLayout(fieldsRow);

    resimMenu_ = new QMenu(this);
    QAction *kes = resimMenu_->addAction(QStringLiteral("Kes"));
    QAction *kopyala = resimMenu_->addAction(QStringLiteral("Kopyala"));
    QAction *yapistir = resimMenu_->addAction(QStringLiteral("Yapıştır"));
    QAction *sil = resimMenu_->addAction(QStringLiteral("Resmi Sil"));
    resimMenu_->addSeparator();
    QAction *dosyadan = resimMenu_->addAction(QStringLiteral("Dosyadan Resmi Al"));
    QAction *farkli = resimMenu_->addAction(QStringLiteral("Resmi Farklı Kaydet"));
    connect(kopyala, &QAction::triggered, this, [this] {
        const QImage img = mevcutResim();
        if (!img.isNull()) QApplication::clipboard()->setImage(img);
    });
    // Cut copies the picture to the clipboard and then clears the RESIM field of the current row.
    connect(kes, &QAction::triggered, this, [this] {
        const QImage img = mevcutResim();
        if (img.isNull()) return;
        QApplication::clipboard()->setImage(img);
        resmiSil();
    });
    // A clipboard without an image leaves the picture unchanged.
    connect(yapistir, &QAction::triggered, this, [this] {
        const QImage img = QApplication::clipboard()->image();
        if (!img.isNull()) resmiAyarla(img);
    });
    connect(sil, &QAction::triggered, this, &TFrmKullaniciTanimlama::resmiSil);
    connect(dosyadan, &QAction::triggered, this, &TFrmKullaniciTanimlama::dosyadanResimAl);
    connect(farkli, &QAction::triggered, this, &TFrmKullaniciTanimlama::resmiFarkliKaydet);
    // Each time the menu opens, Cut, Copy, Delete and Save As are enabled only when the current
    // row has a readable picture. Paste and Dosyadan Resmi Al stay enabled either way.
    connect(resimMenu_, &QMenu::aboutToShow, this, [this, kes, kopyala, sil, farkli] {
        const bool has = !mevcutResim().isNull();
        for (QAction *a : {kes, kopyala, sil, farkli})
            a->setEnabled(has);
    });
    connect(resim_, &QLabel::customContextMenuRequested, this,
            [this](const QPoint &pos) { resimMenu_->exec(resim_->mapToGlobal(pos)); });

    grid_ = new widgets::DbGrid(users);
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setColumns({{QStringLiteral("ADI"), QStringLiteral("Adı")},
                       {QStringLiteral("SOYADI"), QStringLiteral("Soyadı")},
                       {kUserName, QStringLiteral("Kullanıcı Adı")}});
    grid_->horizontalHeader()->setStretchLastSection(true);
    // The width goes to the column at the dataset's field index, and only when the dataset has
    // that field.
    for (const QString &f : {QStringLiteral("ADI"), QStringLiteral("SOYADI")})
        if (users->fieldIndex(f) >= 0) grid_->setColumnWidth(users->fieldIndex(f), 170);
    body->addWidget(grid_, 1);
    auto *under = new QHBoxLayout;
    auto *search = new QLineEdit;
    search->setObjectName(QStringLiteral("arama"));
    search->setPlaceholderText(QStringLiteral("Aranan"));
    search->setMaximumWidth(220);
    // NoFocus keeps tabbing and clicks from moving the focus into the search box.
    search->setFocusPolicy(Qt::NoFocus);
    grid_->setIncrementalSearch(search);
    altBilgi_ = new QLabel;
    altBilgi_->setObjectName(QStringLiteral("altBilgi"));
    grid_->setFooter(altBilgi_, QStringLiteral("%1 Adet Kullanıcı"));
    under->addWidget(search);
    under->addStretch();
    under->addWidget(altBilgi_);
    body->addLayout(under);
    top->addLayout(body, 1);

    auto *status = new QStatusBar;
    status->setSizeGripEnabled(false);
    for (const char *text :
         {"Kısayol Tuşları", "(F4) Yeni Kayıt", "(F2) Kaydet", "(F7) Sil", "(Esc) Çıkış"}) {
        auto *l = new QLabel(QString::fromUtf8(text));
        l->setContentsMargins(6, 0, 10, 0);
        status->addWidget(l);
    }
    top->addWidget(status);

    widgets::installEntryNavigation(fieldsBox);
    // The filter lets a focus change away from the password field write the password (see
    // eventFilter).
    sifre_->installEventFilter(this);
    // textEdited fires only on user edits, not on clear(), so the flag records actually typed
    // text. Opening and leaving the field untouched therefore leaves the stored password alone.
    connect(sifre_, &QLineEdit::textEdited, this, [this] { sifreDegisti_ = true; });

    connect(users, &store::Dataset::currentChanged, this,
            &TFrmKullaniciTanimlama::alanlariGuncelle);
    connect(users, &store::Dataset::reset, this, &TFrmKullaniciTanimlama::alanlariGuncelle);
    connect(users, &store::Dataset::stateChanged, this, &TFrmKullaniciTanimlama::alanlariGuncelle);
    // Changes to rows other than the current one do not refresh the fields.
    connect(users, &store::Dataset::rowChanged, this, [this](int row) {
        if (row == dm_.users.IBDSUsers.currentRow()) alanlariGuncelle();
    });
    // Fills the title and picture for whatever row is current when the dialog opens.
    alanlariGuncelle();
    resize(620, 560);
}

TFrmKullaniciTanimlama::~TFrmKullaniciTanimlama() {
    delete rules_;
}

QAction *TFrmKullaniciTanimlama::komut(const QString &name) const {
    return findChild<QAction *>(name);
}

void TFrmKullaniciTanimlama::alanlariGuncelle() {
    store::Dataset &users = dm_.users.IBDSUsers;
    // With no active dataset or no current row, the title is empty and the picture shows "Resim
    // Yok".
    const bool hasRow = users.isActive() && users.currentRow() >= 0;
    const QString name = hasRow ? users.text(kUserName) : QString();
    baslik_->setText(name);
    // The Admin row keeps its name; a name typed into a row being edited does not lock it.
    if (!users.isEditing()) kullaniciAdi_->setEnabled(name != KullaniciKurallari::admin());
    const QPixmap pixmap = hasRow ? kullaniciResmi(users.value(kResim).toByteArray()) : QPixmap();
    if (pixmap.isNull()) {
        resim_->setPixmap(QPixmap());
        resim_->setText(QStringLiteral("Resim Yok"));
    } else {
        // The picture is scaled into the label minus 4 px for the frame, that is 106×124, keeping
        // its aspect ratio.
        resim_->setPixmap(pixmap.scaled(resim_->size() - QSize(4, 4), Qt::KeepAspectRatio,
                                        Qt::SmoothTransformation));
    }
}

void TFrmKullaniciTanimlama::yeniKullanici() {
    // A pending password is written to the old row before the rules start a new one.
    sifreyiYaz();
    try {
        // A false result means the rules declined the new row, and a database error is shown to
        // the user. In both cases the fields stay as they are.
        if (!rules_->yeniKullanici(loggedIn_)) return;
    } catch (const store::FbError &e) {
        prompter_.error(e.userText());
        return;
    }
    // On a new row, the username is editable and the password field is open and empty.
    kullaniciAdi_->setEnabled(true);
    sifre_->setEnabled(true);
    sifre_->clear();
    sifreDegisti_ = false;
    adi_->setFocus();
}

bool TFrmKullaniciTanimlama::kaydet() {
    sifreyiYaz();
    // The result is whatever the rules report for the save.
    return rules_->kaydet();
}

void TFrmKullaniciTanimlama::kullaniciSil() {
    sifreyiYaz();
    rules_->sil(loggedIn_);
}

void TFrmKullaniciTanimlama::sifreDegistir() {
    // Only a logged-in user allowed by sifreDegistirebilir may change passwords, and only when
    // there is a current row.
    if (!KullaniciKurallari::sifreDegistirebilir(loggedIn_)) return;
    if (!dm_.users.IBDSUsers.isActive() || dm_.users.IBDSUsers.currentRow() < 0) return;
    sifre_->setEnabled(true);
    sifre_->clear();
    sifreDegisti_ = false;
    sifre_->setFocus();
    sifre_->selectAll();
}

// A typed password goes into the row as its hash; the field shows nothing of it afterwards.
void TFrmKullaniciTanimlama::sifreyiYaz() {
    // A disabled field means no password entry is open, so there is nothing to write.
    if (!sifre_->isEnabled()) return;
    // Only typed text is handed to sifreBelirle. On a database error, the message is shown and the
    // entry is still closed, so the typed text is dropped.
    if (sifreDegisti_) {
        try {
            rules_->sifreBelirle(sifre_->text());
        } catch (const store::FbError &e) {
            prompter_.error(e.userText());
        }
    }
    sifreDegisti_ = false;
    sifre_->clear();
    sifre_->setEnabled(false);
}

bool TFrmKullaniciTanimlama::eventFilter(QObject *watched, QEvent *event) {
    if (watched == sifre_ && event->type() == QEvent::FocusOut) {
        // Leaving the field ends the password entry (a context menu does not).
        if (static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) sifreyiYaz();
    }
    return QDialog::eventFilter(watched, event);
}

// Returns a null image when there is no current row or the stored bytes cannot be read as a
// picture.
QImage TFrmKullaniciTanimlama::mevcutResim() const {
    const store::Dataset &users = dm_.users.IBDSUsers;
    if (!users.isActive() || users.currentRow() < 0) return {};
    return kullaniciResmi(users.value(kResim).toByteArray()).toImage();
}

void TFrmKullaniciTanimlama::resmiAyarla(const QImage &image) {
    // Without a current row the call is ignored. Otherwise the image is stored as JPEG bytes, and
    // a database error is reported rather than thrown.
    if (!dm_.users.IBDSUsers.isActive() || dm_.users.IBDSUsers.currentRow() < 0) return;
    try {
        dm_.users.IBDSUsers.setValue(kResim, resimVerisi(image));
    } catch (const store::FbError &e) {
        prompter_.error(e.userText());
    }
}

void TFrmKullaniciTanimlama::resmiSil() {
    if (!dm_.users.IBDSUsers.isActive() || dm_.users.IBDSUsers.currentRow() < 0) return;
    try {
        // A null QVariant clears the picture field.
        dm_.users.IBDSUsers.setValue(kResim, QVariant());
    } catch (const store::FbError &e) {
        prompter_.error(e.userText());
    }
}

void TFrmKullaniciTanimlama::dosyadanResimAl() {
    const QString file = QFileDialog::getOpenFileName(
        this, QStringLiteral("Dosyadan Resmi Al"), QString(),
        QStringLiteral("Resim Dosyaları (*.jpg *.jpeg *.png *.bmp *.gif);;Tüm Dosyalar (*)"));
    if (file.isEmpty()) return;
    // QImageReader is used instead of QImage::load so the warning can include the reader's
    // errorString.
    QImageReader reader(file);
    const QImage image = reader.read();
    if (image.isNull()) {
        prompter_.warning(QStringLiteral("Seçilen dosya bir resim olarak okunamadı..!\n%1")
                              .arg(reader.errorString()));
        return;
    }
    resmiAyarla(image);
}

void TFrmKullaniciTanimlama::resmiFarkliKaydet() {
    // The stored bytes are written to the file unchanged, with no decoding or re-encoding.
    const QByteArray stored = dm_.users.IBDSUsers.value(kResim).toByteArray();
    if (stored.isEmpty()) return;
    const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Resmi Farklı Kaydet"),
                                                      QStringLiteral("resim.jpg"),
                                                      QStringLiteral("JPEG Resmi (*.jpg)"));
    if (file.isEmpty()) return;
    QFile out(file);
    // A short write counts as a failure, just like a failed open.
    if (!out.open(QIODevice::WriteOnly) || out.write(stored) != stored.size())
        prompter_.error(QStringLiteral("Resim kaydedilemedi: %1").arg(out.errorString()));
}

// Serves both Esc and Çıkış. A pending password is written first, and the dialog closes only when
// kapatilabilir() agrees; otherwise it stays open.
void TFrmKullaniciTanimlama::reject() {
    sifreyiYaz();
    if (rules_->kapatilabilir()) QDialog::reject();
}

}  // namespace shell
