/*
 * Builds the wrapped scroll area on the first call to kur() through the stored maker, then keeps
 * it covering this area's rectangle and handing it the focus.
 */
#include "widgets/SonraKurulan.h"

namespace widgets {

SonraKurulan::SonraKurulan(Kurucu kurucu, QWidget *parent)
    : QAbstractScrollArea(parent), kurucu_(std::move(kurucu)) {
    // Nothing to type into until the widget is there.
    setFocusPolicy(Qt::NoFocus);
}

QAbstractScrollArea *SonraKurulan::kur() {
    if (widget_) return widget_;
    widget_ = kurucu_();
    // The maker runs once; clearing it releases what it captured.
    kurucu_ = {};
    widget_->setParent(this);
    widget_->setGeometry(rect());
    widget_->show();
    setFocusPolicy(widget_->focusPolicy());
    setFocusProxy(widget_);
    return widget_;
}

void SonraKurulan::resizeEvent(QResizeEvent *event) {
    QAbstractScrollArea::resizeEvent(event);
    if (widget_) widget_->setGeometry(rect());
}

}  // namespace widgets
