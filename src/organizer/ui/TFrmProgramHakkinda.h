#pragma once

#include <QDialog>
#include <QUrl>
#include <functional>

#include "organizer/Iletisim.h"

class QLabel;
class QListWidget;

namespace organizer::ui {

// "Program Hakkında": the program's name and version, the maker's contact details and products.
// A double click on the web address opens the maker's site, one on the e-mail address a new mail
// with the subject "Lütfen Buraya Konunuzu Yazınız."; a product opens its page. Esc closes.
class TFrmProgramHakkinda : public QDialog {
    Q_OBJECT
public:
    // ac: opens an address outside the program (the default browser or mail program).
    TFrmProgramHakkinda(const Iletisim &iletisim, std::function<void(const QUrl &)> ac = {},
                        QWidget *parent = nullptr);

    QLabel *webEtiketi() const { return web_; }
    QLabel *postaEtiketi() const { return mail_; }
    QListWidget *urunler() const { return products_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Iletisim iletisim_;
    std::function<void(const QUrl &)> ac_;
    QLabel *web_, *mail_;
    QListWidget *products_;
};

}  // namespace organizer::ui
