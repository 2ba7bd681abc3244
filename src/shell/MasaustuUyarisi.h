#pragma once

#include <QWidget>

class QLabel;
class QPropertyAnimation;
class QTimer;

namespace shell {

// A desktop alert: a small non-modal popup in the corner of the screen with a header and a
// message. It does not take the focus, stays for a while, then fades out and goes away. A click
// on the message emits clicked().
class MasaustuUyarisi : public QWidget {
    Q_OBJECT
public:
    static constexpr int kYukseklik = 130;
    static constexpr int kGosterimSuresi = 10000;  // ms
    static constexpr int kSonmeSuresi = 300;       // ms

    MasaustuUyarisi(const QString &header, const QString &message, QWidget *parent = nullptr);

    QString baslik() const;
    QString mesaj() const;
    // Shows the alert in the bottom right corner of the screen of the given window.
    void goster(QWidget *over);

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void sonmeyeBasla();

    QLabel *header_, *message_;
    QTimer *timer_;
    QPropertyAnimation *fade_;
};

}  // namespace shell
