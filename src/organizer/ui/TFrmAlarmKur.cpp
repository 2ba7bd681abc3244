/*
 * Builds the alarm-setting dialog and saves through the agenda rules. The date and time editors
 * start at today and the current minute. "Kaydet" runs kaydet, which hands date, time and note to
 * alarmKaydet and closes the window only when that succeeds. "İptal" rejects the dialog without
 * touching the agenda.
 */
#include "organizer/ui/TFrmAlarmKur.h"

#include <QDateEdit>
#include <QDateTime>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "organizer/AjandaKurallari.h"
#include "widgets/DbWidgets.h"

namespace organizer::ui {

TFrmAlarmKur::TFrmAlarmKur(AjandaKurallari &ajanda, const QString &not_, QWidget *parent)
    : QDialog(parent), ajanda_(ajanda) {
    setObjectName(QStringLiteral("FrmAlarmKur"));
    setWindowTitle(QStringLiteral("Alarm Kurma"));
    auto *outer = new QVBoxLayout(this);

    auto *when = new QGroupBox(QStringLiteral(" Gün ve Saat Seçimi "));
    auto *form = new QFormLayout(when);
    // One reading of the clock feeds both editors, so the date and the time cannot straddle
    // midnight.
    const QDateTime now = QDateTime::currentDateTime();
    date_ = new QDateEdit(now.date());
    date_->setObjectName(QStringLiteral("Tarih"));
    date_->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    date_->setCalendarPopup(true);
    // Seconds are dropped: at 14:37:52 the editor starts at 14:37.
    time_ = new QTimeEdit(QTime(now.time().hour(), now.time().minute()));
    time_->setObjectName(QStringLiteral("Saat"));
    time_->setDisplayFormat(QStringLiteral("HH:mm"));
    form->addRow(QStringLiteral("Tarih :"), date_);
    form->addRow(QStringLiteral("Saat :"), time_);
    outer->addWidget(when);

    auto *noteBox = new QGroupBox(QStringLiteral(" Hatırlatma Notu  "));
    auto *nl = new QVBoxLayout(noteBox);
    note_ = new QPlainTextEdit(not_);
    note_->setObjectName(QStringLiteral("Not"));
    // With this set, Tab in the note moves focus on instead of typing a tab character into the
    // text.
    note_->setTabChangesFocus(true);
    nl->addWidget(note_);
    outer->addWidget(noteBox, 1);

    save_ = new QPushButton(QStringLiteral("Kaydet"));
    save_->setObjectName(QStringLiteral("Kaydet"));
    cancel_ = new QPushButton(QStringLiteral("İptal"));
    cancel_->setObjectName(QStringLiteral("Iptal"));
    for (QPushButton *b : {save_, cancel_})
        b->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save_);
    buttons->addWidget(cancel_);
    outer->addLayout(buttons);
    // A refused save returns false. The dialog stays open with everything as typed.
    connect(save_, &QPushButton::clicked, this, [this] {
        if (kaydet()) accept();
    });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    widgets::installEntryNavigation(when);
    date_->setFocus();
    resize(400, 320);
}

bool TFrmAlarmKur::kaydet() {
    // Whether the save is allowed, and any message shown, is decided by alarmKaydet.
    const bool ok = ajanda_.alarmKaydet(date_->date(), time_->time(), note_->toPlainText());
    // Only an empty or blank note moves focus back to the note; on other refusals, focus stays
    // where it was.
    if (!ok && note_->toPlainText().trimmed().isEmpty()) note_->setFocus();
    return ok;
}

}  // namespace organizer::ui
