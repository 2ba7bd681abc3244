#include "shell/AnaFormPanelleri.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QTime>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "store/Dataset.h"
#include "widgets/DbGrid.h"

namespace shell {

// --- ArkaPlan --------------------------------------------------------------------------------

void ArkaPlan::paintEvent(QPaintEvent *) {
    QPainter p(this);
    QLinearGradient g(0, 0, width(), height());
    g.setColorAt(0, QColor(0x2d, 0x4f, 0x7c));
    g.setColorAt(1, QColor(0xc9, 0xd8, 0xea));
    p.fillRect(rect(), g);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.save();
    p.translate(width() - 24, height() - 24);
    p.rotate(-90);
    QFont big = font();
    big.setPointSize(40);
    big.setBold(true);
    p.setFont(big);
    p.setPen(QColor(255, 255, 255, 70));
    p.drawText(0, 0, QStringLiteral("Deklaro"));
    p.translate(0, -QFontMetrics(big).height() - 4);
    QFont small = font();
    small.setPointSize(20);
    p.setFont(small);
    p.setPen(QColor(255, 255, 255, 60));
    p.drawText(0, 0, QStringLiteral("Zelko Yazılım"));
    p.restore();
}

// --- VergiTakvimiPaneli ----------------------------------------------------------------------

VergiTakvimiPaneli::VergiTakvimiPaneli(QWidget *parent) : QFrame(parent) {
    setObjectName(QStringLiteral("VergiTakvimi"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *bar = new QWidget;
    bar->setFixedHeight(kKapaliYukseklik - 2 * frameWidth());  // folded: the header alone
    bar->setAutoFillBackground(true);
    QPalette pal = bar->palette();
    pal.setColor(QPalette::Window, QColor(0x3c, 0x64, 0x96));
    pal.setColor(QPalette::WindowText, Qt::white);
    pal.setColor(QPalette::ButtonText, Qt::white);
    bar->setPalette(pal);
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(4, 0, 2, 0);
    header_ = new QLabel(QStringLiteral("      Vergi Takvimi"));
    header_->setObjectName(QStringLiteral("baslik"));
    QFont f = header_->font();
    f.setBold(true);
    header_->setFont(f);
    header_->setCursor(Qt::SizeAllCursor);
    toggle_ = new QPushButton(QStringLiteral("Göster\\Gizle"));
    toggle_->setFlat(true);
    toggle_->setPalette(pal);
    toggle_->setFocusPolicy(Qt::NoFocus);
    barLayout->addWidget(header_, 1);
    barLayout->addWidget(toggle_);
    layout->addWidget(bar);
    page_ = new QTextBrowser;
    page_->setOpenExternalLinks(true);
    layout->addWidget(page_, 1);
    header_->installEventFilter(this);
    bar->installEventFilter(this);
    connect(toggle_, &QPushButton::clicked, this, &VergiTakvimiPaneli::katla);
    resize(440, kAcikYukseklik);
}

void VergiTakvimiPaneli::katla() {
    // Folded, the page is hidden so that the header keeps its whole height.
    const bool ac = !acik();
    page_->setVisible(ac);
    resize(width(), ac ? kAcikYukseklik : kKapaliYukseklik);
}

void VergiTakvimiPaneli::yukle(const QString &address) {
    if (auto *old = qobject_cast<QNetworkReply *>(reply_.data())) old->abort();
    const QUrl url = QUrl::fromUserInput(address);
    if (address.trimmed().isEmpty() || !url.isValid()) {
        page_->setHtml(
            QStringLiteral("<p style='color:gray'>Vergi takvimi sayfasının adresi "
                           "ayarlarda tanımlı değil (GENEL/VERGITAKVIMI).</p>"));
        return;
    }
    page_->setHtml(QStringLiteral("<p style='color:gray'>Vergi takvimi yükleniyor...</p>"));
    if (!network_) network_ = new QNetworkAccessManager(this);
    QNetworkRequest request(url);
    request.setTransferTimeout(15000);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = network_->get(request);
    reply_ = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        if (reply != reply_) return;
        if (reply->error() != QNetworkReply::NoError) {
            page_->setHtml(
                QStringLiteral("<p style='color:gray'>Vergi takvimi sayfasına "
                               "ulaşılamadı.</p>"));
            return;
        }
        const QByteArray body = reply->readAll();
        const QString type = reply->header(QNetworkRequest::ContentTypeHeader).toString();
        const qsizetype at = type.indexOf(QStringLiteral("charset="), 0, Qt::CaseInsensitive);
        const QByteArray charset =
            at >= 0 ? type.mid(at + 8).trimmed().toLatin1() : QByteArrayLiteral("UTF-8");
        QStringDecoder decoder(charset.constData());
        page_->setSearchPaths({});
        page_->document()->setBaseUrl(reply->url());
        page_->setHtml(decoder.isValid() ? QString(decoder(body)) : QString::fromUtf8(body));
    });
}

bool VergiTakvimiPaneli::eventFilter(QObject *, QEvent *event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto *m = static_cast<QMouseEvent *>(event);
            if (m->button() != Qt::LeftButton) break;
            dragging_ = true;
            moved_ = false;
            pressPoint_ = m->globalPosition().toPoint();
            raise();
            return true;
        }
        case QEvent::MouseMove: {
            if (!dragging_) break;
            auto *m = static_cast<QMouseEvent *>(event);
            const QPoint now = m->globalPosition().toPoint();
            const QPoint delta = now - pressPoint_;
            if (!moved_ && delta.manhattanLength() < QApplication::startDragDistance()) return true;
            moved_ = true;
            move(pos() + delta);
            pressPoint_ = now;
            return true;
        }
        case QEvent::MouseButtonRelease: {
            if (!dragging_) break;
            dragging_ = false;
            if (!moved_) katla();  // a click without a drag folds or unfolds the panel
            return true;
        }
        default:
            break;
    }
    return false;
}

// --- AnalogSaat ------------------------------------------------------------------------------

AnalogSaat::AnalogSaat(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Saat"));
    auto *timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    timer->start(1000);
    setMinimumSize(110, 110);
}

void AnalogSaat::paintEvent(QPaintEvent *) {
    const QTime t = QTime::currentTime();
    const int side = qMin(width(), height());
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(width() / 2.0, height() / 2.0);
    p.scale(side / 200.0, side / 200.0);
    p.setPen(QPen(QColor(0x3c, 0x64, 0x96), 3));
    p.setBrush(QColor(0xf7, 0xfa, 0xfd));
    p.drawEllipse(QPointF(0, 0), 94, 94);
    for (int i = 0; i < 60; ++i) {
        p.setPen(QPen(QColor(0x3c, 0x64, 0x96), i % 5 == 0 ? 3 : 1));
        p.drawLine(0, i % 5 == 0 ? -80 : -86, 0, -90);
        p.rotate(6);
    }
    auto hand = [&p](double angle, int length, int w, const QColor &c) {
        p.save();
        p.rotate(angle);
        p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(0, 10, 0, -length);
        p.restore();
    };
    hand(30.0 * (t.hour() % 12 + t.minute() / 60.0), 50, 6, QColor(0x20, 0x30, 0x48));
    hand(6.0 * (t.minute() + t.second() / 60.0), 72, 4, QColor(0x20, 0x30, 0x48));
    hand(6.0 * t.second(), 80, 1, QColor(0xc0, 0x30, 0x30));
}

// --- YardimciPanel ---------------------------------------------------------------------------

YardimciPanel::YardimciPanel(store::Dataset &bugunkuAjanda, QWidget *parent)
    : QFrame(parent), ajanda_(bugunkuAjanda) {
    setObjectName(QStringLiteral("Yardimciniz"));
    setFrameShape(QFrame::StyledPanel);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 4);
    auto *head = new QHBoxLayout;
    auto *title = new QLabel(QStringLiteral(" Yardımcınız"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto *close = new QToolButton;
    close->setAutoRaise(true);
    close->setText(QStringLiteral("×"));
    close->setToolTip(QStringLiteral("Kapat"));
    connect(close, &QToolButton::clicked, this, &YardimciPanel::kapatildi);
    head->addWidget(title, 1);
    head->addWidget(close);
    layout->addLayout(head);

    calendar_ = new QCalendarWidget;
    calendar_->setFirstDayOfWeek(Qt::Monday);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    calendar_->setGridVisible(false);
    calendar_->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    layout->addWidget(calendar_);

    auto *today = new QLabel(QStringLiteral("     Bugün Yapılacaklar"));
    today->setFont(bold);
    layout->addWidget(today);
    grid_ = new widgets::DbGrid(&ajanda_);
    grid_->setObjectName(QStringLiteral("BugunYapilacaklar"));
    grid_->setMinimumHeight(110);
    layout->addWidget(grid_, 1);
    note_ = new QPlainTextEdit;
    note_->setReadOnly(true);
    note_->setMaximumHeight(70);
    layout->addWidget(note_);
    layout->addWidget(new AnalogSaat, 0, Qt::AlignHCenter);

    connect(&ajanda_, &store::Dataset::currentChanged, this, &YardimciPanel::notuGoster);
    connect(&ajanda_, &store::Dataset::opened, this, [this] {
        sutunlar();
        notuGoster();
    });
    connect(&ajanda_, &store::Dataset::closed, this, &YardimciPanel::notuGoster);
    if (ajanda_.isActive()) sutunlar();
    notuGoster();
}

void YardimciPanel::sutunlar() {
    grid_->setColumns({{QStringLiteral("DENETIM"), QStringLiteral("Durum")},
                       {QStringLiteral("SAAT"), QStringLiteral("Saat")},
                       {QStringLiteral("ALARM"), QStringLiteral("Alarm")}});
}

void YardimciPanel::notuGoster() {
    const bool has = ajanda_.isActive() && ajanda_.currentRow() >= 0;
    note_->setPlainText(has ? ajanda_.text(QStringLiteral("NOTU")) : QString());
}

// --- CiftTiklamaEtiketi ----------------------------------------------------------------------

void CiftTiklamaEtiketi::mouseDoubleClickEvent(QMouseEvent *event) {
    Q_EMIT ciftTiklandi();
    QLabel::mouseDoubleClickEvent(event);
}

// --- KlavyeDurumu ----------------------------------------------------------------------------

KlavyeDurumu::KlavyeDurumu(QWidget *parent) : QLabel(parent) {
    setObjectName(QStringLiteral("KlavyeDurumu"));
    qApp->installEventFilter(this);
    goster();
}

bool KlavyeDurumu::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        !static_cast<QKeyEvent *>(event)->isAutoRepeat()) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Under X11 the event carries the lock state from before this key: Lock and Mod2
        // (NumLock) bits.
        if (QGuiApplication::platformName() == u"xcb") {
            const quint32 state = key->nativeModifiers();
            caps_ = (state & 0x02) != 0;
            num_ = (state & 0x10) != 0;
        }
        switch (key->key()) {
            case Qt::Key_CapsLock:
                caps_ = !caps_;
                break;
            case Qt::Key_NumLock:
                num_ = !num_;
                break;
            case Qt::Key_ScrollLock:
                scroll_ = !scroll_;
                break;
            case Qt::Key_Insert:
                insert_ = !insert_;
                break;
            default:
                break;
        }
        goster();
    }
    return false;
}

void KlavyeDurumu::goster() {
    auto part = [](const char *text, bool on) {
        return on ? QStringLiteral("<b>%1</b>").arg(QString::fromLatin1(text))
                  : QStringLiteral("<span style='color:#a0a0a0'>%1</span>")
                        .arg(QString::fromLatin1(text));
    };
    setText(
        part("CAPS", caps_) + QStringLiteral("&nbsp;&nbsp;") + part("NUM", num_) +
        QStringLiteral("&nbsp;&nbsp;") + part("SCRL", scroll_) + QStringLiteral("&nbsp;&nbsp;") +
        QStringLiteral("<b>%1</b>").arg(insert_ ? QStringLiteral("INS") : QStringLiteral("OVR")));
}

}  // namespace shell
