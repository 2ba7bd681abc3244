#include "organizer/ui/TFrmAlarm.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSoundEffect>
#include <QUrl>
#include <QVBoxLayout>

namespace organizer::ui {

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
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(380, 220);
}

QString TFrmAlarm::sesDosyasi() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Alarm.wav"));
}

void TFrmAlarm::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    if (!played_) {
        played_ = true;
        sesCal();
    }
    close_->setFocus();
}

void TFrmAlarm::sesCal() {
    if (!QFileInfo(ses_).isFile()) {
        sesDurumu_ = QStringLiteral("yok");
        QApplication::beep();
        return;
    }
    effect_ = new QSoundEffect(this);
    connect(effect_, &QSoundEffect::statusChanged, this, [this] {
        if (effect_->status() == QSoundEffect::Error && sesDurumu_ != u"hata") {
            sesDurumu_ = QStringLiteral("hata");
            QApplication::beep();
        }
    });
    sesDurumu_ = QStringLiteral("çalıyor");
    effect_->setSource(QUrl::fromLocalFile(QFileInfo(ses_).absoluteFilePath()));
    effect_->setLoopCount(1);
    effect_->play();
}

}  // namespace organizer::ui
