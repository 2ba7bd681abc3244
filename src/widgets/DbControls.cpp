/*
 * Binds standard Qt input widgets to one dataset field each through a FieldLink. refreshNeeded
 * makes the control show the stored value, and flushNeeded makes it write what was typed. A first
 * user change calls beginChange, which puts the dataset into edit; if that is refused, the stored
 * value is shown again. After that, input is only collected until a commit, Enter, focus loss or a
 * flush writes it. DbEdit also turns typed text into numbers or dates and refuses keys and texts
 * that do not suit the field.
 */
#include "widgets/DbControls.h"

#include <QDate>
#include <QKeyEvent>

#include "base/Prompter.h"
#include "store/Dataset.h"

namespace widgets {

DbEdit::DbEdit(store::Dataset *dataset, const QString &field, QWidget *parent)
    : QLineEdit(parent), link_(new FieldLink(this, dataset, field)) {
    setObjectName(field);
    connect(link_, &FieldLink::refreshNeeded, this, &DbEdit::showValue);
    connect(link_, &FieldLink::flushNeeded, this, &DbEdit::commit);
    // Lower-casing replaces the whole text, which would move the cursor to the end, so the saved
    // position is put back.
    connect(this, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (lowerCase_ && t != t.toLower()) {
            const int pos = cursorPosition();
            setText(t.toLower());
            setCursorPosition(pos);
        }
        // Only the first edit starts a change. If the dataset refuses to enter edit, the stored
        // value is redrawn over the keystroke.
        if (link_->modified()) return;
        if (!link_->beginChange()) showValue();
    });
    connect(this, &QLineEdit::returnPressed, this, &DbEdit::commit);
    if (dataset->isActive()) showValue();
    // The field size is known only once the dataset is open, so the length limit is set again on
    // every opening.
    connect(dataset, &store::Dataset::opened, this, [this] {
        if (link_->fieldSize() > 0) setMaxLength(link_->fieldSize());
    });
    if (dataset->isActive() && link_->fieldSize() > 0) setMaxLength(link_->fieldSize());
}

void DbEdit::setDecimals(int decimals) {
    decimals_ = decimals;
    showValue();
}

void DbEdit::setFieldReadOnly(bool readOnly) {
    link_->setReadOnly(readOnly);
    setReadOnly(readOnly);
}

void DbEdit::showValue() {
    const QVariant v = link_->value();
    // Only a numeric field holding a double gets fixed decimals, two unless set. Decimals, dates
    // and texts get -1, which displayText treats as no fixed decimals.
    const int decimals = link_->isNumeric() && v.typeId() == QMetaType::Double
                             ? (decimals_ < 0 ? 2 : decimals_)
                             : -1;
    // While focused, the plain edit form is shown so the user edits raw digits; otherwise the
    // display form from displayText is shown.
    setText(hasFocus() ? editText(v) : widgets::displayText(v, decimals));
    setCursorPosition(0);
}

bool DbEdit::commit() {
    // Nothing has been typed since the last write, so nothing is written and the text counts as
    // accepted.
    if (!link_->modified()) return true;
    const QString t = text().trimmed();
    QVariant v;
    QString refusal;
    // An empty or blank text clears the field to null.
    if (t.isEmpty()) {
        v = QVariant();
    } else if (link_->isNumeric()) {
        double d = 0;
        if (parseNumber(t, &d))
            // Whole-number and NUMERIC fields take the typed text itself: the store reads it
            // with the same reader, exactly, and refuses what does not fit the field.
            v = link_->isFloatingPoint() ? QVariant(d) : QVariant(t);
        else
            refusal = digitsOnlyMessage();
    } else if (link_->isDate()) {
        // Only the two-digit-day, two-digit-month, four-digit-year form with dots is read.
        const QDate d = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
        if (d.isValid())
            v = d;
        else
            refusal = QStringLiteral("Geçersiz Tarih Girdiniz..! (gg.aa.yyyy)");
    } else {
        // A text field gets the text as typed, spaces included; the trimmed copy only decides
        // emptiness and parsing.
        v = text();
    }
    if (!refusal.isEmpty()) {
        // Settled before the box opens: the box takes the focus, and the focus leaving this
        // field must not refuse the same text a second time.
        link_->setModified(false);
        showValue();
        prompter().warning(refusal);
        setFocus();
        selectAll();
        return false;
    }
    // write still skips the call when the new value equals the stored one.
    link_->write(v);
    return true;
}

bool DbEdit::acceptsKey(const QString &text) const {
    for (QChar c : text) {
        if (c.isDigit()) continue;
        // Digits-only fields take digits alone, while other numeric fields also take comma, dot
        // and minus, so a signed decimal amount can be typed.
        if (!digitsOnly_ && link_->isNumeric() && (c == u',' || c == u'.' || c == u'-')) continue;
        if (!digitsOnly_ && link_->isDate() && c == u'.') continue;
        return false;
    }
    return true;
}

void DbEdit::keyPressEvent(QKeyEvent *event) {
    const QString t = event->text();
    // Ctrl and Alt combinations count as shortcuts, not typing, and are never checked.
    const bool printable = !t.isEmpty() && t[0].isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (printable && (digitsOnly_ || link_->isNumeric()) && !acceptsKey(t)) {
        prompter().warning(digitsOnlyMessage());
        return;  // the text stays as it was
    }
    // Esc with pending typing clears the flag so no later commit writes it, and shows the stored
    // value before QLineEdit handles the key.
    if (event->key() == Qt::Key_Escape && link_->modified()) {
        link_->setModified(false);
        showValue();
    }
    QLineEdit::keyPressEvent(event);
}

void DbEdit::focusInEvent(QFocusEvent *event) {
    QLineEdit::focusInEvent(event);
    // Pending typing would be lost by replacing the text, so the edit form is only put in when
    // nothing is pending. Selecting all lets the first key replace it.
    if (!link_->modified()) {
        setText(editText(link_->value()));
        selectAll();
    }
}

void DbEdit::focusOutEvent(QFocusEvent *event) {
    // Writing comes before the base handler. A refused text warns the user and takes the focus
    // back at once.
    commit();
    QLineEdit::focusOutEvent(event);
    // The focus is already gone here, so showValue picks the display form.
    if (!link_->modified()) showValue();
}

// ---------------------------------------------------------------------------------------------

DbComboBox::DbComboBox(store::Dataset *dataset, const QString &field, const QStringList &items,
                       bool editable, QWidget *parent)
    : QComboBox(parent), link_(new FieldLink(this, dataset, field)) {
    setObjectName(field);
    setEditable(editable);
    addItems(items);
    connect(link_, &FieldLink::refreshNeeded, this, &DbComboBox::showValue);
    connect(link_, &FieldLink::flushNeeded, this, &DbComboBox::commitText);
    connect(this, &QComboBox::activated, this, [this] {
        // activated fires on a user's choice. The first choice starts a change, and a refused
        // start puts the stored item back.
        if (!link_->modified() && !link_->beginChange()) {
            showValue();
            return;
        }
        commitText();
    });
    if (editable) {
        // Typing into an editable combo only starts the change; the text is written on focus loss,
        // on a flush or on the next choice.
        connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
            if (!link_->modified() && !link_->beginChange()) showValue();
        });
    }
    if (dataset->isActive()) showValue();
}

void DbComboBox::showValue() {
    // While set, commitText writes nothing, so a call during the redraw cannot write the value
    // being shown.
    updating_ = true;
    const QString v = link_->value().toString();
    const int i = findText(v);
    if (isEditable()) {
        setEditText(v);
    } else {
        // A stored value not in the list gives index -1, which shows no item.
        setCurrentIndex(i);
    }
    updating_ = false;
}

void DbComboBox::commitText() {
    if (updating_) return;
    // An empty choice is stored as null. write does nothing unless beginChange marked a change, so
    // a focus loss without a choice writes nothing.
    link_->write(currentText().isEmpty() ? QVariant() : QVariant(currentText()));
}

void DbComboBox::focusOutEvent(QFocusEvent *event) {
    commitText();
    QComboBox::focusOutEvent(event);
}

// ---------------------------------------------------------------------------------------------

DbCheckBox::DbCheckBox(const QString &text, store::Dataset *dataset, const QString &field,
                       const QVariant &checkedValue, const QVariant &uncheckedValue,
                       QWidget *parent)
    : QCheckBox(text, parent),
      link_(new FieldLink(this, dataset, field)),
      checked_(checkedValue),
      unchecked_(uncheckedValue) {
    setObjectName(field);
    connect(link_, &FieldLink::refreshNeeded, this, &DbCheckBox::showValue);
    connect(this, &QCheckBox::clicked, this, [this](bool on) {
        // Each click starts a change and writes at once; a refused start returns the box to the
        // stored state.
        if (!link_->beginChange()) {
            showValue();
            return;
        }
        link_->write(on ? checked_ : unchecked_);
    });
    if (dataset->isActive()) showValue();
}

void DbCheckBox::showValue() {
    // The values are compared as text, so a stored integer 1 matches a checked value given as "1".
    // Any other value, null included, shows unchecked.
    setChecked(link_->value().toString() == checked_.toString());
}

// ---------------------------------------------------------------------------------------------

DbMemo::DbMemo(store::Dataset *dataset, const QString &field, QWidget *parent)
    : QPlainTextEdit(parent), link_(new FieldLink(this, dataset, field)) {
    setObjectName(field);
    connect(link_, &FieldLink::refreshNeeded, this, &DbMemo::showValue);
    connect(link_, &FieldLink::flushNeeded, this, [this] { link_->write(toPlainText()); });
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // setPlainText in showValue also fires textChanged; updating_ keeps that from starting a
        // change.
        if (updating_ || link_->modified()) return;
        if (!link_->beginChange()) showValue();
    });
    if (dataset->isActive()) showValue();
}

void DbMemo::showValue() {
    updating_ = true;
    setPlainText(link_->value().toString());
    updating_ = false;
}

void DbMemo::focusOutEvent(QFocusEvent *event) {
    // write ignores this unless a change was begun, so leaving an untouched memo writes nothing.
    link_->write(toPlainText());
    QPlainTextEdit::focusOutEvent(event);
}

}  // namespace widgets
