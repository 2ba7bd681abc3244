/*
 * Asks for one amount in a small dialog and returns it. A number filter guards the line edit. The
 * Bicimleyici focus filter shows the value with two decimals while the field is left and switches
 * back to plain editable digits on entry. accept() parses the text, refusing anything unreadable,
 * and stores the result in sonuc_. sor() runs the dialog modally and reports sonuc_, which stays
 * empty unless "Tamam" succeeded.
 */
#include "declarations/ui/TFrmKDV1OncekiDonem.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/Prompter.h"
#include "declarations/ui/HucreEditorleri.h"
#include "store/DatasetModel.h"
#include "widgets/DbWidgets.h"

namespace declarations {

namespace {

// Shows the amount ",0.00;-,0.00" while the field is not being typed into.
class Bicimleyici : public QObject {
public:
    // The filter is parented to the edit, so it is destroyed with it.
    Bicimleyici(QLineEdit *alan, std::function<void()> bicimle)
        : QObject(alan), bicimle_(std::move(bicimle)) {
        alan->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        auto *alan = static_cast<QLineEdit *>(o);
        if (e->type() == QEvent::FocusOut) {
            bicimle_();
        } else if (e->type() == QEvent::FocusIn) {
            QVariant v;
            // Text that does not parse is left as it is on entry. Null parses to an empty field,
            // and any other value to its unformatted edit text.
            if (sayiOku(alan->text(), &v, true))
                alan->setText(v.isNull() ? QString() : widgets::editText(v));
            // Selecting everything lets the first keystroke replace the whole amount.
            alan->selectAll();
        }
        // Returning false lets the edit still receive its own focus events.
        return false;
    }

private:
    std::function<void()> bicimle_;
};

}  // namespace

TFrmKDV1OncekiDonem::TFrmKDV1OncekiDonem(QWidget *parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Devreden KDV Tutarı"));
    auto *ana = new QVBoxLayout(this);
    auto *satir = new QHBoxLayout;
    satir->addWidget(new QLabel(QStringLiteral("Devreden KDV Tutarı :")));
    tutar_ = new QLineEdit;
    tutar_->setObjectName(QStringLiteral("DevredenKdvTutari"));
    tutar_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    tutar_->setMinimumWidth(160);
    sayiSuzgeciKur(tutar_, true);
    new Bicimleyici(tutar_, [this] { bicimle(); });
    satir->addWidget(tutar_, 1);
    ana->addLayout(satir);
    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    tamam_ = new QPushButton(QStringLiteral("Tamam"));
    tamam_->setObjectName(QStringLiteral("Tamam"));
    dugmeler->addWidget(tamam_);
    ana->addLayout(dugmeler);
    connect(tamam_, &QPushButton::clicked, this, &TFrmKDV1OncekiDonem::accept);
    // Enter and the down arrow move to the next control, the up arrow to the previous one;
    // Enter on "Tamam" presses it.
    widgets::installEntryNavigation(this);
    tamam_->setAutoDefault(true);
    tamam_->installEventFilter(this);
    setFixedSize(sizeHint().expandedTo(QSize(340, 0)));
    tutar_->setFocus();
}

bool TFrmKDV1OncekiDonem::eventFilter(QObject *o, QEvent *e) {
    if (o == tamam_ && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(e)->key() == Qt::Key_Up) {
        tutar_->setFocus();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void TFrmKDV1OncekiDonem::bicimle() {
    QVariant v;
    // Only a readable, non-empty value is reformatted, for example "1234,5" becomes the
    // two-decimal display. Unreadable text is left for accept() to report.
    if (sayiOku(tutar_->text(), &v, true) && !v.isNull())
        tutar_->setText(store::DatasetModel::formatNumber(v.toDouble(), 2));
}

void TFrmKDV1OncekiDonem::accept() {
    QVariant v;
    // Unreadable text warns and keeps the dialog open with focus back on the amount, so sonuc_
    // stays unset.
    if (!sayiOku(tutar_->text(), &v, true)) {
        widgets::prompter().warning(widgets::digitsOnlyMessage());
        tutar_->setFocus();
        return;
    }
    // An empty field counts as 0.0, so "Tamam" on an empty field returns 0 rather than
    // std::nullopt.
    sonuc_ = v.isNull() ? 0.0 : v.toDouble();
    QDialog::accept();
}

std::optional<double> TFrmKDV1OncekiDonem::sor(QWidget *parent) {
    TFrmKDV1OncekiDonem d(parent);
    // exec()'s return code is not used. The answer is sonuc_, which only accept() fills, so Esc or
    // the close box yields std::nullopt.
    d.exec();
    return d.tutar();
}

}  // namespace declarations
