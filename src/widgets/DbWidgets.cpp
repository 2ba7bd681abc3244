/*
 * Shared helpers for the bound controls: a replaceable prompter for messages, display and edit
 * texts of field values, number parsing, FieldLink and a key filter for entry forms. FieldLink
 * ties one control to one dataset field. It clears its modified flag and asks for a redraw when
 * the dataset changes row, resets or leaves edit state, and asks the control to flush pending text
 * just before a post. The filter makes Enter and the up and down arrows move the focus between
 * entry controls.
 */
#include "widgets/DbWidgets.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QWidget>

#include "base/Numbers.h"
#include "store/Dataset.h"
#include "store/DatasetModel.h"
#include "store/FbError.h"
#include "widgets/DbControls.h"
#include "widgets/MessageBoxPrompter.h"

namespace widgets {

namespace {
shell::Prompter *currentPrompter = nullptr;
}

shell::Prompter &prompter() {
    static shell::MessageBoxPrompter fallback;
    // The prompter set through setPrompter is used when there is one; otherwise a message-box
    // prompter is built on first use and kept.
    if (currentPrompter) return *currentPrompter;
    return fallback;
}

void setPrompter(shell::Prompter *p) {
    // Passing null brings back the fallback.
    currentPrompter = p;
}

QString displayText(const QVariant &value, int decimals) {
    if (value.isNull() || !value.isValid()) return QString();
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    if (value.typeId() == qMetaTypeId<base::Decimal>()) {
        const base::Decimal d = value.value<base::Decimal>();
        // When rescaled gives no value, the Decimal is shown at its own scale.
        const auto shown = decimals >= 0 ? d.rescaled(decimals) : std::optional<base::Decimal>(d);
        return base::formatDecimal(shown ? *shown : d);
    }
    // Any other value with fixed decimals is formatted through its double value.
    if (decimals >= 0) return base::formatNumber(value.toDouble(), decimals);
    return value.toString();
}

QString editText(const QVariant &value) {
    if (value.isNull() || !value.isValid()) return QString();
    // Doubles and Decimals get plain edit forms, and dates the same dotted form as on display.
    if (value.typeId() == QMetaType::Double) return base::editNumber(value.toDouble());
    if (value.typeId() == qMetaTypeId<base::Decimal>())
        return base::formatExact(value.value<base::Decimal>());
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    return value.toString();
}

bool parseNumber(const QString &text, double *out) {
    const auto v = base::parseNumber(text);
    // out may be null when only the check is wanted.
    if (v && out) *out = *v;
    return bool(v);
}

FieldLink::FieldLink(QWidget *control, store::Dataset *dataset, const QString &field)
    : QObject(control), dataset_(dataset), field_(field) {
    auto refresh = [this] {
        // A redraw also drops any pending typing, since the control will show the stored value.
        modified_ = false;
        Q_EMIT refreshNeeded();
    };
    connect(dataset, &store::Dataset::currentChanged, this, refresh);
    connect(dataset, &store::Dataset::reset, this, refresh);
    connect(dataset, &store::Dataset::rowChanged, this, [this, refresh](int row) {
        // Changes to another row, or to this row while the user is typing, are not redrawn, so
        // pending text is not overwritten.
        if (row == dataset_->currentRow() && !modified_) refresh();
    });
    connect(dataset, &store::Dataset::stateChanged, this, [this, refresh] {
        // Leaving edit state redraws, so the control shows the stored value; entering it does not.
        if (!dataset_->isEditing()) refresh();
    });
    connect(dataset, &store::Dataset::aboutToPost, this, [this] {
        // Pending text is written before the post, so it is saved with the row.
        if (modified_) Q_EMIT flushNeeded();
    });
}

QVariant FieldLink::value() const {
    // An empty QVariant stands for a closed dataset, no current row or a missing field.
    if (!dataset_ || !dataset_->isActive() || dataset_->currentRow() < 0 ||
        !dataset_->hasField(field_))
        return QVariant();
    return dataset_->value(field_);
}

bool FieldLink::isNumeric() const {
    const int i = dataset_ ? dataset_->fieldIndex(field_) : -1;
    return i >= 0 && dataset_->fields()[i].isNumeric();
}

bool FieldLink::isFloatingPoint() const {
    const int i = dataset_ ? dataset_->fieldIndex(field_) : -1;
    if (i < 0) return false;
    const store::FieldType t = dataset_->fields()[i].type;
    return t == store::FieldType::Double || t == store::FieldType::Float;
}

bool FieldLink::isDate() const {
    const int i = dataset_ ? dataset_->fieldIndex(field_) : -1;
    return i >= 0 && dataset_->fields()[i].isDate();
}

int FieldLink::fieldSize() const {
    return dataset_ ? dataset_->fieldSize(field_) : 0;
}

bool FieldLink::beginChange() {
    if (readOnly_ || !dataset_ || !dataset_->isActive()) return false;
    // Marked first: entering edit state re-reads the row, and that must not undo the keystroke.
    modified_ = true;
    try {
        // A dataset already editing is not asked again.
        if (!dataset_->isEditing()) dataset_->edit();
    } catch (const store::FbError &e) {
        modified_ = false;
        prompter().error(e.userText());
        return false;
    }
    return true;
}

void FieldLink::write(const QVariant &v) {
    // Only a change begun by beginChange is written. The flag is cleared first, so each change
    // writes once and a failed write does not stay pending.
    if (!modified_ || !dataset_ || !dataset_->isActive()) return;
    modified_ = false;
    try {
        const QVariant old = dataset_->value(field_);
        // An unchanged value, or empty input into a null field, does not call setValue at all.
        if (old == v || (old.isNull() && (v.isNull() || v.toString().isEmpty()))) return;
        dataset_->setValue(field_, v);
    } catch (const store::FbError &e) {
        if (e.isValueRejected()) {
            // Too large for the field, say: the field keeps its value and the control shows it.
            prompter().warning(e.message());
            // The refusal is shown as a warning and the control redraws the kept value; other
            // errors show their user text.
            Q_EMIT refreshNeeded();
        } else {
            prompter().error(e.userText());
        }
    }
}

namespace {

// Gives the focus to the next (or previous) control that takes it by Tab.
void focusStep(QWidget *from, bool forward) {
    QWidget *w = from;
    // The bound of 1000 steps ends the walk even in a broken focus chain.
    for (int guard = 0; guard < 1000; ++guard) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        // Reaching the start again or the end of the chain leaves the focus where it is.
        if (!w || w == from) return;
        if (w->isEnabled() && w->isVisible() && (w->focusPolicy() & Qt::TabFocus) &&
            w->window() == from->window() && !w->focusProxy()) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

class EntryNavigation : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto *w = qobject_cast<QWidget *>(watched);
        if (!w) return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // Ctrl and Alt combinations keep their own meaning.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
        const bool combo = qobject_cast<QComboBox *>(w) != nullptr;
        switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                // Let a line edit hand its text to the field first; a refused text keeps the
                // focus where it is.
                if (auto *bound = qobject_cast<DbEdit *>(w)) {
                    if (!bound->commit()) return true;
                } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
                    // A plain line edit gets returnPressed so its handlers run before the focus
                    // moves.
                    Q_EMIT edit->returnPressed();
                }
                focusStep(w, true);
                // The key is consumed, so the widget does not also act on it.
                return true;
            case Qt::Key_Down:
                if (combo) return false;  // the arrows choose in a drop-down list
                focusStep(w, true);
                return true;
            case Qt::Key_Up:
                if (combo) return false;
                focusStep(w, false);
                return true;
            default:
                return false;
        }
    }
};

}  // namespace

void installEntryNavigation(QWidget *container) {
    auto *nav = new EntryNavigation(container);
    // Only children present at this call are watched; the filter's parent is the container.
    const auto children = container->findChildren<QWidget *>();
    for (QWidget *w : children) {
        // Only line edits, combo boxes and spin boxes get the navigation keys.
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) ||
            qobject_cast<QAbstractSpinBox *>(w))
            w->installEventFilter(nav);
    }
}

}  // namespace widgets
