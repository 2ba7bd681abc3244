#pragma once

#include <QDialog>
#include <QKeySequence>
#include <functional>

class QAction;
class QToolBar;
class QVBoxLayout;
class QHBoxLayout;
class QBoxLayout;

namespace widgets {

// The frame of the program's modal windows: a tool bar of commands with their keys, the body,
// and a status bar listing the keys. closeQuery decides whether the window may close (asked on
// "Çıkış", Esc and the close box alike).
class KartPenceresi : public QDialog {
    Q_OBJECT
public:
    explicit KartPenceresi(const QString &caption, QWidget *parent = nullptr);

    // A command on the tool bar (key may be empty). The handler's exceptions are reported.
    QAction *addCommand(const QString &text, const QKeySequence &key,
                        std::function<void()> handler);
    void addSeparator();
    // The texts of the status bar, left to right.
    void setKeyHints(const QStringList &hints);
    QVBoxLayout *body() const { return body_; }
    QToolBar *toolBar() const { return toolBar_; }
    QAction *command(const QString &text) const;
    // Runs a command by its tool-bar text, as a click would.
    void trigger(const QString &text);

    void setCloseQuery(std::function<bool()> query) { closeQuery_ = std::move(query); }

protected:
    // Esc, "Çıkış" and the close box all end here (the close box through QDialog's own
    // closeEvent): the close query is asked once.
    void reject() override;

private:
    QToolBar *toolBar_;
    QVBoxLayout *body_;
    QHBoxLayout *status_;
    std::function<bool()> closeQuery_;
};

// The "&Tamam" / "&Vazgeç" row at the foot of a small dialog: Tamam (the default button) runs
// onOk, Vazgeç rejects the dialog.
void tamamVazgecSatiri(QDialog *dialog, QBoxLayout *layout, std::function<void()> onOk);

// Runs a window command and reports a database error the way the program does.
void runCommand(const std::function<void()> &handler);

}  // namespace widgets
