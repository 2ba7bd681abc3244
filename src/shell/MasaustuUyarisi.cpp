/*
 * Shows a frameless, always-on-top popup that takes no focus. goster places it near the screen's
 * bottom-right corner and starts a single-shot timer. The timer's timeout starts an opacity
 * animation, and when the animation finishes the widget closes; WA_DeleteOnClose then destroys it.
 * Hovering stops the timer and the fade, and leaving restarts the full wait. A left click on the
 * message emits clicked and closes the popup.
 */
#include "shell/MasaustuUyarisi.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace shell {

MasaustuUyarisi::MasaustuUyarisi(const QString &header, const QString &message, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowDoesNotAcceptFocus) {
    setObjectName(QStringLiteral("MasaustuUyarisi"));
    // Together with WindowDoesNotAcceptFocus, this keeps keyboard input in whatever window the
    // user was typing in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The close button, a message click and the end of the fade all go through close(), so each of
    // them deletes the widget and no caller may keep a plain pointer to it.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(340, kYukseklik);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 8, 10);
    auto *top = new QHBoxLayout;
    header_ = new QLabel(header);
    header_->setObjectName(QStringLiteral("baslik"));
    QFont bold = header_->font();
    bold.setBold(true);
    header_->setFont(bold);
    header_->setWordWrap(true);
    auto *close = new QPushButton(QStringLiteral("×"));
    close->setFlat(true);
    close->setFixedSize(20, 20);
    close->setToolTip(QStringLiteral("Kapat"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    top->addWidget(header_, 1);
    top->addWidget(close, 0, Qt::AlignTop);
    layout->addLayout(top);
    message_ = new QLabel(message);
    message_->setObjectName(QStringLiteral("mesaj"));
    message_->setWordWrap(true);
    message_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    message_->setCursor(Qt::PointingHandCursor);
    layout->addWidget(message_, 1);

    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    timer_->setInterval(kGosterimSuresi);
    connect(timer_, &QTimer::timeout, this, &MasaustuUyarisi::sonmeyeBasla);
    // Fades windowOpacity from 1 to 0 over kSonmeSuresi (300 ms); its finished signal closes the
    // alert.
    fade_ = new QPropertyAnimation(this, "windowOpacity", this);
    fade_->setDuration(kSonmeSuresi);
    fade_->setStartValue(1.0);
    fade_->setEndValue(0.0);
    connect(fade_, &QPropertyAnimation::finished, this, &QWidget::close);
}

QString MasaustuUyarisi::baslik() const {
    return header_->text();
}
QString MasaustuUyarisi::mesaj() const {
    return message_->text();
}

void MasaustuUyarisi::goster(QWidget *over) {
    // Falls back to the primary screen when no window is given or the window has no screen. With
    // no screen at all, the alert shows at its current position.
    QScreen *screen = over && over->screen() ? over->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        // availableGeometry excludes taskbars, and the popup is inset 16 px from the edge. For
        // example, a work area whose right edge is x=1919 gives x = 1919 − 340 − 16 = 1563.
        move(area.right() - width() - 16, area.bottom() - height() - 16);
    }
    // Opacity is reset in case an earlier fade left it lower.
    setWindowOpacity(1.0);
    show();
    timer_->start();
}

void MasaustuUyarisi::sonmeyeBasla() {
    fade_->start();
}

void MasaustuUyarisi::mousePressEvent(QMouseEvent *event) {
    // The press position and the label's geometry are both in this widget's coordinates, because
    // the label is a direct child.
    if (event->button() == Qt::LeftButton &&
        message_->geometry().contains(event->position().toPoint())) {
        Q_EMIT clicked();
        close();
        return;
    }
    QWidget::mousePressEvent(event);
}

// While the pointer rests on the alert it stays; it fades out again after the pointer leaves.
void MasaustuUyarisi::enterEvent(QEnterEvent *event) {
    // Both the waiting timer and a fade already under way are stopped, and full opacity is
    // restored so a half-faded alert becomes solid again.
    timer_->stop();
    fade_->stop();
    setWindowOpacity(1.0);
    QWidget::enterEvent(event);
}

void MasaustuUyarisi::leaveEvent(QEvent *event) {
    // Leaving restarts the whole kGosterimSuresi wait (10 s), not the time that was left.
    timer_->start();
    QWidget::leaveEvent(event);
}

void MasaustuUyarisi::paintEvent(QPaintEvent *) {
    QPainter p(this);
    // Draws a vertical light-blue gradient with a 1 px border. adjusted(0, 0, -1, -1) keeps the
    // right and bottom border lines inside the widget.
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(0xf4, 0xf8, 0xfd));
    g.setColorAt(1, QColor(0xd9, 0xe6, 0xf5));
    p.fillRect(rect(), g);
    p.setPen(QColor(0x6a, 0x8c, 0xb8));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace shell
