#pragma once

#include <QDialog>

class QDateEdit;
class QPlainTextEdit;
class QPushButton;
class QTimeEdit;

namespace organizer {
class AjandaKurallari;
}

namespace organizer::ui {

// "Alarm Kurma": " Gün ve Saat Seçimi " with "Tarih :" (today) and "Saat :" (now), and
// " Hatırlatma Notu  " with the note's text. "Kaydet" adds the note to the user's agenda with
// its alarm on and closes; a note without text is refused with a message and the window stays
// as typed. "İptal" closes without saving.
class TFrmAlarmKur : public QDialog {
    Q_OBJECT
public:
    TFrmAlarmKur(AjandaKurallari &ajanda, const QString &not_ = {}, QWidget *parent = nullptr);

    QDateEdit *tarih() const { return date_; }
    QTimeEdit *saat() const { return time_; }
    QPlainTextEdit *notAlani() const { return note_; }
    QPushButton *kaydetDugmesi() const { return save_; }
    QPushButton *iptalDugmesi() const { return cancel_; }

    bool kaydet();

private:
    AjandaKurallari &ajanda_;
    QDateEdit *date_;
    QTimeEdit *time_;
    QPlainTextEdit *note_;
    QPushButton *save_, *cancel_;
};

}  // namespace organizer::ui
