/*
 * Two grid delegates. One edits a cell through a combo box filled with a fixed list of texts and
 * writes the chosen text back only when it differs from the cell. The other edits through a line
 * edit, optionally capped in length, whose filter drops every printable key that is not a digit
 * and warns the user.
 */
#include "widgets/ChoiceDelegate.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include "base/Prompter.h"
#include "widgets/DbWidgets.h"

namespace widgets {

ChoiceDelegate::ChoiceDelegate(QStringList items, QObject *parent)
    : QStyledItemDelegate(parent), items_(std::move(items)) {}

QWidget *ChoiceDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                      const QModelIndex &) const {
    auto *combo = new QComboBox(parent);
    combo->addItems(items_);
    return combo;
}

void ChoiceDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const {
    auto *combo = static_cast<QComboBox *>(editor);
    // findText gives -1 when the cell's text is not in the list, which leaves the combo with no
    // item chosen.
    combo->setCurrentIndex(combo->findText(index.data(Qt::EditRole).toString()));
}

void ChoiceDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                  const QModelIndex &index) const {
    const QString t = static_cast<QComboBox *>(editor)->currentText();
    // Comparing first means a combo opened and closed without a new choice never calls setData on
    // the model.
    if (t != index.data(Qt::EditRole).toString()) model->setData(index, t, Qt::EditRole);
}

namespace {
// Drops every key that would put something other than a digit into the cell.
class DigitsOnly : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto *k = static_cast<QKeyEvent *>(event);
        const QString t = k->text();
        // Empty texts, non-printable keys such as Backspace and the arrows, and Ctrl shortcuts all
        // pass through untouched.
        if (t.isEmpty() || !t[0].isPrint() || (k->modifiers() & Qt::ControlModifier)) return false;
        for (QChar c : t)
            if (!c.isDigit()) {
                // The first non-digit character is enough to refuse the whole key text.
                prompter().warning(digitsOnlyMessage());
                // Returning true swallows the key, so the line edit never receives it.
                return true;
            }
        return false;
    }
};
}  // namespace

DigitsDelegate::DigitsDelegate(int maxLength, QObject *parent)
    : QStyledItemDelegate(parent), maxLength_(maxLength) {}

QWidget *DigitsDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                      const QModelIndex &) const {
    auto *e = new QLineEdit(parent);
    // A length of zero or less leaves QLineEdit's own limit in place.
    if (maxLength_ > 0) e->setMaxLength(maxLength_);
    // The filter's parent is the editor, so Qt deletes it together with the editor.
    e->installEventFilter(new DigitsOnly(e));
    return e;
}

}  // namespace widgets
