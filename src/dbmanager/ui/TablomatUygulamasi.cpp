/*
 * Passes any exception thrown during event delivery to the installed handler and returns false for
 * that event; with no handler set, it rethrows.
 */
#include "dbmanager/ui/TablomatUygulamasi.h"

namespace dbmanager {

TablomatUygulamasi::TablomatUygulamasi(int &argc, char **argv) : QApplication(argc, argv) {}

bool TablomatUygulamasi::notify(QObject *receiver, QEvent *event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        if (!handler_) throw;
        handler_(std::current_exception());
        return false;
    }
}

}  // namespace dbmanager
