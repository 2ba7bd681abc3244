/*
 * Builds a dialog with a read-only echo field above two buttons that accept or reject it. setList
 * later puts the list widget on top of both. If that list is a table, its columns are sized and
 * the window is widened to fit them. The list itself closes the dialog by calling accept.
 */
#include "widgets/AramaPenceresi.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace widgets {

AramaPenceresi::AramaPenceresi(const QString &caption, QWidget *parent) : QDialog(parent) {
    setWindowTitle(caption);
    layout_ = new QVBoxLayout(this);
    echo_ = new QLineEdit;
    echo_->setReadOnly(true);
    echo_->setObjectName(QStringLiteral("AramaMetni"));
    // With NoFocus, neither a click nor Tab can take the focus away from the list; the field only
    // shows text set through echo().
    echo_->setFocusPolicy(Qt::NoFocus);
    layout_->addWidget(echo_);
    auto *buttons = new QHBoxLayout;
    auto *ok = new QPushButton(QStringLiteral("Tamam"));
    auto *cancel = new QPushButton(QStringLiteral("Vazgeç"));
    ok->setObjectName(QStringLiteral("Tamam"));
    // Neither button becomes the default button when it gets the focus, so Enter is not turned
    // into a click on one of them.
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
    // Index 0 puts the list above the echo field and the buttons, and stretch 1 gives it all of
    // the extra height.
    layout_->insertWidget(0, list, 1);
    list->setFocus();
    if (auto *view = qobject_cast<QTableView *>(list)) sutunlaraGoreBoyutlandir(view);
}

void AramaPenceresi::sutunlaraGoreBoyutlandir(QTableView *view) {
    // Polishing first applies the style and fonts, so the size hints below measure at the sizes
    // the widgets will be shown with.
    ensurePolished();
    view->ensurePolished();
    QHeaderView *h = view->horizontalHeader();
    const QAbstractItemView *v = view;  // QTableView hides the public size hints
    int toplam = 0;
    bool esnekVar = false;  // a column that takes what is left
    for (int c = 0; c < h->count(); ++c) {
        if (view->isColumnHidden(c)) continue;
        const bool esnek = h->sectionResizeMode(c) == QHeaderView::Stretch;
        // A stretch column counts only its content and header hints, not its current width. For
        // example, a fixed column 60 wide with a contents hint of 95 and a header hint of 70 is
        // set to 95.
        const int w = std::max(
            {esnek ? 0 : view->columnWidth(c), v->sizeHintForColumn(c), h->sectionSizeHint(c)});
        if (!esnek) view->setColumnWidth(c, w);
        toplam += w;
        esnekVar = esnekVar || esnek;
    }
    if (!esnekVar) h->setStretchLastSection(true);
    const QMargins m = layout_->contentsMargins();
    // Room outside the columns: the vertical scroll bar, the view's frame on both sides, the
    // layout's side margins and 4 spare pixels.
    const int kenar = view->verticalScrollBar()->sizeHint().width() + 2 * view->frameWidth() +
                      m.left() + m.right() + 4;
    const int ekran = screen() ? screen()->availableGeometry().width() - 40 : 1300;
    // Height is kept and the width is clamped between 420 and the screen cap, never below 420. For
    // example, 1500 of columns on a screen 1340 wide gives 1300.
    resize(std::clamp(toplam + kenar, 420, std::max(420, ekran)), height());
}

}  // namespace widgets
