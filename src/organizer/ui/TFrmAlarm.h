#pragma once

#include <QDialog>
#include <QString>
#include <QTime>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSoundEffect;

namespace organizer::ui {

// "Hatırlatma": the reminder of one note, " Hatırlatma - " with the note's time and the note's
// text. On showing it plays the sound Alarm.wav from the program's own folder once, with Qt
// Multimedia, or the system's sound player where that module is absent or cannot play; when the
// sound is missing or nothing can play it the window shows all the same, with the system's beep.
// "Kapat" closes it.
class TFrmAlarm : public QDialog {
    Q_OBJECT
public:
    TFrmAlarm(const QTime &saat, const QString &not_, QWidget *parent = nullptr);

    // The sound file played on showing.
    static QString sesDosyasi();
    void setSesDosyasi(const QString &path) { ses_ = path; }
    // What happened to the sound: "çalıyor" (Qt Multimedia), "sistem" (the system's player),
    // "yok" (no file, beep instead), "hata" (nothing could play it, beep instead).
    QString sesDurumu() const { return sesDurumu_; }

    QLabel *baslik() const { return header_; }
    QPlainTextEdit *notAlani() const { return note_; }
    QPushButton *kapat() const { return close_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void sesCal();

    QLabel *header_;
    QPlainTextEdit *note_;
    QPushButton *close_;
    QString ses_;
    QString sesDurumu_;
    QSoundEffect *effect_ = nullptr;
    bool played_ = false;
};

}  // namespace organizer::ui
