#pragma once

#include <QWebEnginePage>
#include <functional>

namespace organizer::web {

// A page of the internet tax office. A page that asks for a new window (the start page's "B3",
// a link of the tax office that opens a window) gets one from yeniPencere.
class IvdSayfasi : public QWebEnginePage {
    Q_OBJECT
public:
    using YeniPencere = std::function<QWebEnginePage *()>;
    IvdSayfasi(QWebEngineProfile *profile, YeniPencere yeniPencere, QObject *parent = nullptr)
        : QWebEnginePage(profile, parent), yeniPencere_(std::move(yeniPencere)) {}

protected:
    QWebEnginePage *createWindow(WebWindowType) override {
        return yeniPencere_ ? yeniPencere_() : nullptr;
    }
    // The pages' own console messages are not the program's business (and may carry what the
    // user typed): they are not written anywhere.
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int,
                                  const QString &) override {}

private:
    YeniPencere yeniPencere_;
};

}  // namespace organizer::web
