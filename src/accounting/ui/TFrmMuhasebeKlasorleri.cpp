/*
 * A dialog with one line edit per alias from AliasTablosu::adlar, each filled from the given table
 * and each with a "..." button that opens a folder picker. Every change of text rebuilds a whole
 * table from the edits through tablo() and shows its muhasebeKoku below them, so the root label
 * always follows the typed paths. The result is read through tablo(); the table passed in is only
 * read.
 */
#include "accounting/ui/TFrmMuhasebeKlasorleri.h"

#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "widgets/DbWidgets.h"
#include "widgets/KartPenceresi.h"

namespace accounting::ui {

namespace {

// An alias not matched by the first three checks gets the last caption.
QString aciklama(const QString &alias) {
    if (alias == AliasTablosu::muh001())
        return QStringLiteral("Muhasebe veri klasörü (SAYACLAR.db) :");
    if (alias == AliasTablosu::muhRoot())
        return QStringLiteral("Muhasebe firma listesi (FIRMA.DB) :");
    if (alias == AliasTablosu::islRoot())
        return QStringLiteral("İşletme defteri yılları (YILTOP.DB) :");
    return QStringLiteral("İşletme defteri verileri (Kart.DB) :");
}

}  // namespace

TFrmMuhasebeKlasorleri::TFrmMuhasebeKlasorleri(const AliasTablosu &tablo, QWidget *parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Muhasebe Veri Klasörleri"));
    auto *l = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    for (const QString &alias : AliasTablosu::adlar()) {
        auto *e = new QLineEdit(tablo.klasor(alias));
        e->setObjectName(alias);
        e->setMinimumWidth(380);
        auto *b = new QToolButton;
        b->setText(QStringLiteral("..."));
        // The button takes no focus, so Tab and entry navigation move from edit to edit.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [this, e, alias] {
            const QString k = QFileDialog::getExistingDirectory(this, alias, e->text());
            // A cancelled picker returns an empty string and leaves the text as it was; a chosen
            // folder is shown with the platform's separators.
            if (!k.isEmpty()) e->setText(QDir::toNativeSeparators(k));
        });
        connect(e, &QLineEdit::textChanged, this, [this] { kokuGoster(); });
        auto *satir = new QWidget;
        auto *h = new QHBoxLayout(satir);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(e, 1);
        h->addWidget(b);
        f->addRow(alias + QStringLiteral("  ") + aciklama(alias), satir);
        // The alias is the key that klasor() and tablo() use to find this edit.
        kutular_.insert(alias, e);
    }
    kok_ = new QLabel;
    kok_->setObjectName(QStringLiteral("Kok"));
    f->addRow(QStringLiteral("Muhasebe kök klasörü :"), kok_);
    l->addLayout(f);
    widgets::tamamVazgecSatiri(this, l, [this] { accept(); });
    widgets::installEntryNavigation(this);
    // Shows the root for the starting paths, since textChanged fires only on later edits.
    kokuGoster();
}

AliasTablosu TFrmMuhasebeKlasorleri::tablo() const {
    AliasTablosu t;
    for (const QString &alias : AliasTablosu::adlar())
        t.setKlasor(alias, kutular_.value(alias)->text());
    return t;
}

void TFrmMuhasebeKlasorleri::kokuGoster() {
    const QString kok = tablo().muhasebeKoku();
    // An empty root is shown as a note instead of a blank label.
    kok_->setText(kok.isEmpty() ? QStringLiteral("(bulunamadı: klasör yolunda \"uh\" yok)") : kok);
}

}  // namespace accounting::ui
