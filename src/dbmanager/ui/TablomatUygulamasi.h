#pragma once

#include <QApplication>
#include <exception>
#include <functional>

namespace dbmanager {

// The application object: an error that escapes an event handler reaches the main window's
// error handler instead of ending the program.
class TablomatUygulamasi : public QApplication {
    Q_OBJECT
public:
    TablomatUygulamasi(int &argc, char **argv);

    void setHataIsleyici(std::function<void(std::exception_ptr)> handler) {
        handler_ = std::move(handler);
    }
    bool notify(QObject *receiver, QEvent *event) override;

private:
    std::function<void(std::exception_ptr)> handler_;
};

}  // namespace dbmanager
