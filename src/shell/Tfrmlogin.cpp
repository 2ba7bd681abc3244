/*
 * Implements the login dialog. It fills an editable user combo box from the users dataset, shows
 * the chosen user's picture and hands the name and password to KullaniciKurallari to decide the
 * login. An event filter makes Enter in the password field log in and Enter elsewhere jump to the
 * password. reject() is overridden so Esc and closing the window do nothing unless the program is
 * terminating. "Çıkış" asks the optional cikis_ callback first.
 */
#include "shell/Tfrmlogin.h"

#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/KullaniciKurallari.h"
#include "data/TDMBS.h"
#include "shell/KullaniciResmi.h"
#include "shell/SifreKutusu.h"
#include "widgets/TerminationCloser.h"

namespace shell {

// CustomizeWindowHint with only the title hint leaves the window without close, minimise or
// maximise buttons.
Tfrmlogin::Tfrmlogin(TDMBS &dm, Prompter &prompter, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      dm_(dm),
      prompter_(prompter) {
    setObjectName(QStringLiteral("frmlogin"));
    setWindowTitle(QStringLiteral("Zelko Deklaro"));
    setModal(true);

    auto *top = new QVBoxLayout(this);
    auto *header = new QLabel(QStringLiteral("Kullanıcı Girişi"));
    header->setObjectName(QStringLiteral("baslik"));
    QFont f = header->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    header->setFont(f);
    top->addWidget(header);

    picture_ = new QLabel;
    picture_->setObjectName(QStringLiteral("resim"));
    // The picture box has a fixed size; pictures are scaled to fit inside it in resmiGoster.
    picture_->setFixedSize(96, 112);
    picture_->setFrameShape(QFrame::StyledPanel);
    picture_->setAlignment(Qt::AlignCenter);
    top->addWidget(picture_, 0, Qt::AlignHCenter);

    auto *form = new QFormLayout;
    user_ = new QComboBox;
    user_->setEditable(true);
    // Names typed into the box are never added to its list.
    user_->setInsertPolicy(QComboBox::NoInsert);
    user_->setMinimumWidth(200);
    password_ = new SifreKutusu;
    form->addRow(QStringLiteral("Kullanıcı Adı :"), user_);
    form->addRow(QStringLiteral("Şifre :"), password_);
    top->addLayout(form);

    auto *buttons = new QHBoxLayout;
    login_ = new QPushButton(QStringLiteral("Giriş"));
    exit_ = new QPushButton(QStringLiteral("Çıkış"));
    login_->setObjectName(QStringLiteral("Giris"));
    exit_->setObjectName(QStringLiteral("Cikis"));
    // Neither button is an auto-default, so Enter does not press one; eventFilter handles Enter
    // instead.
    login_->setAutoDefault(false);
    exit_->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(login_);
    buttons->addWidget(exit_);
    top->addLayout(buttons);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Every user name in the order of the users dataset.
    store::Dataset &users = dm_.users.IBDSUsers;
    // When the dataset is not open, the list stays empty and the user can only type a name.
    if (users.isActive()) {
        for (int r = 0; r < users.rowCount(); ++r)
            user_->addItem(
                users.valueAt(r, users.fieldIndex(QStringLiteral("USERNAME"))).toString());
    }
    // This selects the first user, or nothing when the list is empty.
    user_->setCurrentIndex(user_->count() > 0 ? 0 : -1);
    connect(user_, &QComboBox::currentTextChanged, this, &Tfrmlogin::resmiGoster);
    // The picture is shown once by hand because the selection above was made before the signal was
    // connected.
    resmiGoster(user_->currentText());

    connect(login_, &QPushButton::clicked, this, [this] { giris(); });
    connect(exit_, &QPushButton::clicked, this, [this] {
        // Without a callback, "Çıkış" closes at once. QDialog::reject is called directly,
        // bypassing this class's blocking override.
        if (!cikis_ || cikis_()) QDialog::reject();
    });
    user_->installEventFilter(this);
    // An editable combo box sends key presses to its line edit, so both need the filter for Enter
    // to be seen.
    if (user_->lineEdit()) user_->lineEdit()->installEventFilter(this);
    password_->installEventFilter(this);
    password_->setFocus();
}

QString Tfrmlogin::kullaniciAdi() const {
    return user_->currentText();
}

void Tfrmlogin::resmiGoster(const QString &name) {
    store::Dataset &users = dm_.users.IBDSUsers;
    QPixmap pixmap;
    // Picture bytes are read only when the name is found in an open dataset; otherwise the pixmap
    // stays null.
    if (users.isActive() && users.locate(QStringLiteral("USERNAME"), name))
        pixmap = kullaniciResmi(users.value(QStringLiteral("RESIM")).toByteArray());
    if (pixmap.isNull()) {
        picture_->setPixmap(QPixmap());
        picture_->setText(QStringLiteral("Resim\nYok"));
    } else {
        // Four pixels are taken off the box size so the scaled picture stays inside the styled
        // frame.
        picture_->setPixmap(pixmap.scaled(picture_->size() - QSize(4, 4), Qt::KeepAspectRatio,
                                          Qt::SmoothTransformation));
    }
}

bool Tfrmlogin::giris() {
    KullaniciKurallari rules(dm_, prompter_);
    // On failure, the password is selected so the user can retype it over the old text.
    const bool ok = rules.girisYap(user_->currentText(), password_->text());
    if (ok) {
        accept();
    } else {
        password_->setFocus();
        password_->selectAll();
    }
    return ok;
}

// Esc and the window manager's close do not leave the login; the program's ending does.
void Tfrmlogin::reject() {
    // Only TerminationCloser can close the dialog this way; otherwise the reject request is
    // ignored.
    if (widgets::TerminationCloser::inProgress()) QDialog::reject();
}

bool Tfrmlogin::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Return and Enter are consumed here (true is returned), so QDialog's own Enter handling
        // never runs.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (watched == password_) {
                giris();
            } else {
                password_->setFocus();
                password_->selectAll();
            }
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace shell
