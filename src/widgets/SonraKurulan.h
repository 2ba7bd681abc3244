#pragma once

#include <QAbstractScrollArea>
#include <functional>

namespace widgets {

// The place of a scrolled widget (a text page, a grid, a note) that its window's first painting
// shows empty. Until the widget is first used the place is an empty scroll area, which has the
// frame, the background and the size rules that widget has when empty; on first use the widget
// is built and fills the place, which then hands it the focus. So what the first painting shows
// only as an empty frame is not built during the start-up.
class SonraKurulan : public QAbstractScrollArea {
    Q_OBJECT
public:
    using Kurucu = std::function<QAbstractScrollArea *()>;
    explicit SonraKurulan(Kurucu kurucu, QWidget *parent = nullptr);

    // The widget, built now if it has not been.
    template <class T>
    T *widget() {
        return static_cast<T *>(kur());
    }
    bool kuruldu() const { return widget_ != nullptr; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QAbstractScrollArea *kur();

    Kurucu kurucu_;
    QAbstractScrollArea *widget_ = nullptr;
};

}  // namespace widgets
