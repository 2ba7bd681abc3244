/*
 * The reminder window and its sound. The constructor builds the header, the read-only note and
 * "Kapat". The first showEvent starts the sound. sesCal tries Qt Multimedia when built with it. A
 * lambda falls back to an external player found on the path, and then to a beep. sesDurumu_
 * records which path was taken, so callers can tell afterwards.
 */
#include "organizer/ui/TFrmAlarm.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>
#ifdef DECLDESK_QT_MULTIMEDIA
#include <QSoundEffect>
#endif

namespace organizer::ui {

namespace {
// The system's own player of sound files (PipeWire's, PulseAudio's or ALSA's), started with the
// file as its only argument, never through a shell. False when none is there or it did not start.
bool sistemOynaticisiyleCal(const QString &file) {
    // Players are tried in this order, and the first one that starts ends the search. aplay gets
    // -q to keep it from printing to the terminal.
    for (const char *name : {"pw-play", "paplay", "aplay"}) {
        const QString exe = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (exe.isEmpty()) continue;
        QStringList args;
        if (qstrcmp(name, "aplay") == 0) args << QStringLiteral("-q");
        args << file;
        // The player is detached, so the window neither waits for it nor stops it on closing.
        if (QProcess::startDetached(exe, args)) return true;
    }
    return false;
}
}  // namespace

TFrmAlarm::TFrmAlarm(const QTime &saat, const QString &not_, QWidget *parent)
    : QDialog(parent), ses_(sesDosyasi()) {
    setObjectName(QStringLiteral("FrmAlarm"));
    setWindowTitle(QStringLiteral("Hatırlatma"));
    auto *outer = new QVBoxLayout(this);
    header_ = new QLabel(QStringLiteral(" Hatırlatma - ") +
                         (saat.isValid() ? saat.toString(QStringLiteral("HH:mm:ss")) : QString()));
    header_->setObjectName(QStringLiteral("Baslik"));
    QFont f = header_->font();
    f.setBold(true);
    // The header is 1.3 times the default size: a 9-point font becomes 11.7 points.
    f.setPointSizeF(f.pointSizeF() * 1.3);
    header_->setFont(f);
    outer->addWidget(header_);
    note_ = new QPlainTextEdit(not_);
    note_->setObjectName(QStringLiteral("Not"));
    note_->setReadOnly(true);
    outer->addWidget(note_, 1);
    close_ = new QPushButton(QStringLiteral("Kapat"));
    close_->setObjectName(QStringLiteral("Kapat"));
    close_->setDefault(true);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(close_);
    outer->addLayout(row);
    // The flag is set before showing, so the reminder stays above the program's other windows.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(380, 220);
}

QString TFrmAlarm::sesDosyasi() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Alarm.wav"));
}

void TFrmAlarm::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // A dialog can be shown more than once; played_ makes the sound play only on the first
    // showing.
    if (!played_) {
        played_ = true;
        sesCal();
    }
    // Focus goes to "Kapat", so Enter or Space closes the reminder.
    close_->setFocus();
}

void TFrmAlarm::sesCal() {
    // A missing file, or a path that is a folder, beeps without trying any player.
    if (!QFileInfo(ses_).isFile()) {
        sesDurumu_ = QStringLiteral("yok");
        QApplication::beep();
        return;
    }
    const QString file = QFileInfo(ses_).absoluteFilePath();
    // Without Qt Multimedia, or when it cannot play (no audio output it knows), the system's
    // player plays the file; without one either, the system's beep.
    const auto yedek = [this, file] {
        if (sistemOynaticisiyleCal(file)) {
            sesDurumu_ = QStringLiteral("sistem");
        } else {
            sesDurumu_ = QStringLiteral("hata");
            QApplication::beep();
        }
    };
#ifdef DECLDESK_QT_MULTIMEDIA
    effect_ = new QSoundEffect(this);
    connect(effect_, &QSoundEffect::statusChanged, this, [this, yedek] {
        // The status is checked so the fallback runs only while the sound effect is still the
        // chosen path, and at most once.
        if (effect_->status() == QSoundEffect::Error && sesDurumu_ == u"çalıyor") yedek();
    });
    // The status is set before play(), so an error reported during setSource or play is already
    // seen as coming from this path.
    sesDurumu_ = QStringLiteral("çalıyor");
    effect_->setSource(QUrl::fromLocalFile(file));
    effect_->setLoopCount(1);
    effect_->play();
#else
    yedek();
#endif
}

}  // namespace organizer::ui
