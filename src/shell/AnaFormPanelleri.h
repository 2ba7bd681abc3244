#pragma once

#include <QDate>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPoint>
#include <QPointer>
#include <QUrl>
#include <QWidget>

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
class SonraKurulan;
}  // namespace widgets

namespace shell {

// The centre background of the main window: a gradient with the maker's and the product's
// names written upwards. It carries no function; the tax-calendar panel floats on it. The names
// are drawn once into an image, ahead on the start-up's drawing thread.
class ArkaPlan : public QWidget {
    Q_OBJECT
public:
    explicit ArkaPlan(QWidget *parent = nullptr);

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
    QTextBrowser *sayfa() const;  // built when first asked for

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *header_;
    QPushButton *toggle_;
    widgets::SonraKurulan *page_;
    QNetworkAccessManager *network_ = nullptr;
    QPointer<QObject> reply_;  // the page being fetched
    bool dragging_ = false;
    bool moved_ = false;
    QPoint pressPoint_;
};

// An analogue clock. Its face is drawn once for the clock's size and kept (at its usual size,
// ahead at start-up); only the hands are drawn every second.
class AnalogSaat : public QWidget {
    Q_OBJECT
public:
    explicit AnalogSaat(QWidget *parent = nullptr);
    QSize sizeHint() const override { return {150, 150}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage kadran_;  // the face at the clock's present size
};

// The side panel's month calendar, drawn by itself (a full calendar control costs the main
// window's first painting several milliseconds): the month and year between a button either
// side, the short day names from Monday, the ISO week numbers and six weeks of days. Saturday
// and Sunday are red, the days of the months around grey; today has a frame and the selected
// day is filled. A click picks a day (turning to its month); the arrow keys move the selection,
// Page Up and Page Down turn the month and Home goes back to today.
class AyTakvimi : public QWidget {
    Q_OBJECT
public:
    explicit AyTakvimi(QWidget *parent = nullptr);

    QDate secili() const { return secili_; }
    void setSecili(const QDate &gun);           // also shows its month
    QDate gosterilenAy() const { return ay_; }  // the 1st of the month shown
    void ayaGit(const QDate &gunu);
    // Where the day is drawn; empty when it is not in the six weeks shown.
    QRect gunAlani(const QDate &gun) const;
    QRect oncekiAyDugmesi() const;
    QRect sonrakiAyDugmesi() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void seciliDegisti(const QDate &gun);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QDate ilkGun() const;  // the Monday that opens the first week shown
    int baslikYuksekligi() const;
    QRectF hucre(int satir, int sutun) const;  // row 0: the day names; column 0: week numbers

    QDate ay_;
    QDate secili_;
};

// The right-hand " Yardımcınız" panel: a month calendar, today's agenda of the logged-in user
// with the selected entry's note, and a clock. Its close button collapses it.
class YardimciPanel : public QFrame {
    Q_OBJECT
public:
    YardimciPanel(store::Dataset &bugunkuAjanda, QWidget *parent = nullptr);

    AyTakvimi *takvim() const { return calendar_; }
    // Built when first asked for.
    widgets::DbGrid *ajanda() const;
    QPlainTextEdit *not_() const;

Q_SIGNALS:
    void kapatildi();

private:
    void notuGoster();
    void sutunlar();

    store::Dataset &ajanda_;
    AyTakvimi *calendar_;
    widgets::SonraKurulan *grid_;
    widgets::SonraKurulan *note_;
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

// The keyboard state in the status bar: "CAPS", "NUM", "SCRL" in bold while those locks are on
// and grey while they are off, and "INS" or "OVR" in bold as the Insert key toggles. Drawn by the
// panel itself: a label would read its words as a small HTML page at every key.
class KlavyeDurumu : public QWidget {
    Q_OBJECT
public:
    explicit KlavyeDurumu(QWidget *parent = nullptr);
    bool eklemeModu() const { return insert_; }
    // The words shown, in their order.
    QString metin() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Kelime {
        QString yazi;
        bool acik;
    };
    QList<Kelime> kelimeler() const;

    bool caps_ = false, num_ = false, scroll_ = false, insert_ = true;
    mutable QSize boyut_;  // the size asked for, measured once per font
};

}  // namespace shell
