#include "AramaPenceresi.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace widgets {

AramaPenceresi::AramaPenceresi(const QString &caption, QWidget *parent) : QDialog(parent) {
    setWindowTitle(caption);
    layout_ = new QVBoxLayout(this);
    echo_ = new QLineEdit;
    echo_->setReadOnly(true);
    echo_->setObjectName(QStringLiteral("AramaMetni"));
    echo_->setFocusPolicy(Qt::NoFocus);
    layout_->addWidget(echo_);
    auto *buttons = new QHBoxLayout;
    auto *ok = new QPushButton(QStringLiteral("Tamam"));
    auto *cancel = new QPushButton(QStringLiteral("Vazgeç"));
    ok->setObjectName(QStringLiteral("Tamam"));
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout_->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(560, 440);
}

void AramaPenceresi::setList(QWidget *list) {
    layout_->insertWidget(0, list, 1);
    list->setFocus();
}

}  // namespace widgets
