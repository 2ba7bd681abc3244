/*
 * Shows the about dialog from its own copy of an Iletisim: program name and version, contact rows,
 * and a list of products. Every address is opened through ac_, which falls back to
 * QDesktopServices::openUrl when the caller passes an empty function. The web and e-mail labels
 * have this dialog installed as their event filter, and eventFilter turns a double click on them
 * into an ac_ call. Products open on itemActivated, using the URL stored in the item's UserRole.
 */
#include "organizer/ui/TFrmProgramHakkinda.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace organizer::ui {

TFrmProgramHakkinda::TFrmProgramHakkinda(const Iletisim &iletisim,
                                         std::function<void(const QUrl &)> ac, QWidget *parent)
    : QDialog(parent),
      iletisim_(iletisim),
      ac_(ac ? std::move(ac) : [](const QUrl &u) { QDesktopServices::openUrl(u); }) {
    setObjectName(QStringLiteral("FrmProgramHakkinda"));
    setWindowTitle(QStringLiteral("Program Hakkında"));
    auto *outer = new QVBoxLayout(this);

    auto *name = new QLabel(QStringLiteral("Zelko Deklaro"));
    name->setObjectName(QStringLiteral("ProgramAdi"));
    QFont f = name->font();
    f.setPointSizeF(f.pointSizeF() * 2);
    f.setBold(true);
    name->setFont(f);
    name->setAlignment(Qt::AlignCenter);
    auto *version = new QLabel(QStringLiteral("Versiyon : 2.18"));
    version->setObjectName(QStringLiteral("Versiyon"));
    version->setAlignment(Qt::AlignCenter);
    outer->addWidget(name);
    outer->addWidget(version);

    auto *contact = new QGroupBox(QStringLiteral(" İletişim Bilgileri "));
    auto *form = new QFormLayout(contact);
    // Builds a value label that can be selected with the mouse and has an object name for lookup.
    const auto value = [](const QString &text, const QString &objectName) {
        auto *l = new QLabel(text);
        l->setObjectName(objectName);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return l;
    };
    form->addRow(QStringLiteral("Telefon :"), value(iletisim_.telefon, QStringLiteral("Telefon")));
    form->addRow(QStringLiteral("Faks :"), value(iletisim_.faks, QStringLiteral("Faks")));
    web_ = value(iletisim_.web, QStringLiteral("Web"));
    mail_ = value(iletisim_.eposta, QStringLiteral("EPosta"));
    // The web and e-mail labels are styled like links, and their events are routed through
    // eventFilter below.
    for (QLabel *l : {web_, mail_}) {
        QFont lf = l->font();
        lf.setUnderline(true);
        l->setFont(lf);
        l->setCursor(Qt::PointingHandCursor);
        l->setToolTip(QStringLiteral("Çift tıklayınız"));
        l->installEventFilter(this);
    }
    form->addRow(QStringLiteral("Web :"), web_);
    form->addRow(QStringLiteral("E-Posta :"), mail_);
    outer->addWidget(contact);

    auto *productsBox = new QGroupBox(QStringLiteral(" Diğer Ürünlerimiz "));
    auto *pl = new QVBoxLayout(productsBox);
    products_ = new QListWidget;
    products_->setObjectName(QStringLiteral("Urunler"));
    // Every product gets a list item. Only products with a non-empty adres get link styling, a
    // tooltip and the URL stored under UserRole.
    for (const Iletisim::Urun &u : iletisim_.urunler) {
        auto *item = new QListWidgetItem(u.ad, products_);
        // The item has already been added to the list, so skipping here leaves it as unstyled text
        // with no stored URL.
        if (u.adres.isEmpty()) continue;  // no web page: shown as plain text
        QFont link = item->font();
        link.setUnderline(true);
        item->setFont(link);
        item->setForeground(palette().color(QPalette::Link));
        item->setData(Qt::UserRole, u.adres);
        item->setToolTip(u.adres.toDisplayString());
    }
    products_->setMaximumHeight(130);
    connect(products_, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        // An item without UserRole data yields an empty QUrl, so the check below ignores
        // activations of plain products.
        const QUrl u = item->data(Qt::UserRole).toUrl();
        if (u.isValid() && !u.isEmpty()) ac_(u);
    });
    pl->addWidget(products_);
    outer->addWidget(productsBox);

    auto *close = new QPushButton(QStringLiteral("Tamam"));
    close->setObjectName(QStringLiteral("Tamam"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    outer->addLayout(buttons);
    // The width is 420 and the height follows the layout's hint.
    resize(420, sizeHint().height());
}

bool TFrmProgramHakkinda::eventFilter(QObject *watched, QEvent *event) {
    // Returning true swallows the double click. Every other event goes to the base filter.
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == web_) {
            // A double click on the web label is always consumed, even when webAdresi is empty and
            // nothing opens.
            if (const QUrl u = iletisim_.webAdresi(); !u.isEmpty()) ac_(u);
            return true;
        }
        // The e-mail label is handled only when an address exists; otherwise the double click
        // falls through to the base filter.
        if (watched == mail_ && !iletisim_.eposta.isEmpty()) {
            ac_(iletisim_.postaAdresi());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace organizer::ui
