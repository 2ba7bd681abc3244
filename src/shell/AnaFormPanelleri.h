#pragma once

#include <QFrame>
#include <QLabel>
#include <QPoint>
#include <QPointer>
#include <QUrl>
#include <QWidget>

class QCalendarWidget;
class QNetworkAccessManager;
class QNetworkReply;
class QPlainTextEdit;
class QPushButton;
class QTextBrowser;

namespace store {
class Dataset;
}
namespace widgets {
class DbGrid;
}

namespace shell {

// The centre background of the main window: a gradient with the maker's and the product's
// names written upwards. It carries no function; the tax-calendar panel floats on it.
class ArkaPlan : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The "Vergi Takvimi" panel: a header and the tax-calendar page below it. A click on the header
// (or its "Göster\Gizle" button) folds the panel to its header or opens it again; pressing on
// the header and moving the mouse drags the panel.
class VergiTakvimiPaneli : public QFrame {
    Q_OBJECT
public:
    static constexpr int kKapaliYukseklik = 28;
    static constexpr int kAcikYukseklik = 349;

    explicit VergiTakvimiPaneli(QWidget *parent = nullptr);

    // Loads the page in the background; an empty address shows a short note instead.
    void yukle(const QString &address);
    void katla();  // folds or unfolds
    bool acik() const { return height() > kKapaliYukseklik; }
    QLabel *baslik() const { return header_; }
    QTextBrowser *sayfa() const { return page_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *header_;
    QPushButton *toggle_;
    QTextBrowser *page_;
    QNetworkAccessManager *network_ = nullptr;
    QPointer<QObject> reply_;  // the page being fetched
    bool dragging_ = false;
    bool moved_ = false;
    QPoint pressPoint_;
};

// An analogue clock.
class AnalogSaat : public QWidget {
    Q_OBJECT
public:
    explicit AnalogSaat(QWidget *parent = nullptr);
    QSize sizeHint() const override { return {150, 150}; }

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The right-hand " Yardımcınız" panel: a month calendar, today's agenda of the logged-in user
// with the selected entry's note, and a clock. Its close button collapses it.
class YardimciPanel : public QFrame {
    Q_OBJECT
public:
    YardimciPanel(store::Dataset &bugunkuAjanda, QWidget *parent = nullptr);

    QCalendarWidget *takvim() const { return calendar_; }
    widgets::DbGrid *ajanda() const { return grid_; }
    QPlainTextEdit *not_() const { return note_; }

Q_SIGNALS:
    void kapatildi();

private:
    void notuGoster();
    void sutunlar();

    store::Dataset &ajanda_;
    QCalendarWidget *calendar_;
    widgets::DbGrid *grid_;
    QPlainTextEdit *note_;
};

// A status-bar panel that reports a double click.
class CiftTiklamaEtiketi : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
Q_SIGNALS:
    void ciftTiklandi();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

// The keyboard state in the status bar: "CAPS", "NUM", "SCRL" while those locks are on, and
// "INS" or "OVR" as the Insert key toggles.
class KlavyeDurumu : public QLabel {
    Q_OBJECT
public:
    explicit KlavyeDurumu(QWidget *parent = nullptr);
    bool eklemeModu() const { return insert_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void goster();
    bool caps_ = false, num_ = false, scroll_ = false, insert_ = true;
};

}  // namespace shell
