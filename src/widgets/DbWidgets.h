#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

class QWidget;

namespace store {
class Dataset;
}
namespace shell {
class Prompter;
}

namespace widgets {

// The prompter through which bound controls speak (refused keys, lock conflicts). The program
// uses message boxes; tests install a scripted one.
shell::Prompter &prompter();
void setPrompter(shell::Prompter *p);

// The message of a refused key in a number field.
inline QString digitsOnlyMessage() {
    return QStringLiteral("Bu Alana Sadece Sayı Girilebilir");
}

// Text ↔ value conversions shared by the bound controls: amounts show as "1.234,56" (Turkish
// grouping, two decimals), dates as dd.MM.yyyy.
QString displayText(const QVariant &value, int decimals);
QString editText(const QVariant &value);
// Parses what the user typed for a field of the given kind; false when it is not a value.
bool parseNumber(const QString &text, double *out);

// Links one control to one field of a dataset: shows the current row's value, puts the row in
// edit state at the first change, and writes the typed value to the field when the control is
// left, Enter is pressed, or the row is posted.
class FieldLink : public QObject {
    Q_OBJECT
public:
    FieldLink(QWidget *control, store::Dataset *dataset, const QString &field);

    store::Dataset *dataset() const { return dataset_; }
    const QString &field() const { return field_; }
    QVariant value() const;
    bool isNumeric() const;
    bool isDate() const;
    // DOUBLE PRECISION and FLOAT fields (amounts), as opposed to whole and NUMERIC ones.
    bool isFloatingPoint() const;
    int fieldSize() const;
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool r) { readOnly_ = r; }

    // The control's text changed by the user: enter edit state (refuses when the row is held
    // by another workstation). Returns false when the change must be undone.
    bool beginChange();
    // Writes the control's value to the field when it differs.
    void write(const QVariant &value);
    bool modified() const { return modified_; }
    void setModified(bool m) { modified_ = m; }

Q_SIGNALS:
    // The dataset moved or changed: the control shows the field's value again.
    void refreshNeeded();
    // The row is being posted: the control writes what it holds.
    void flushNeeded();

private:
    store::Dataset *dataset_;
    QString field_;
    bool modified_ = false;
    bool readOnly_ = false;
};

// Moves the focus with Enter and the down arrow to the next control and with the up arrow to
// the previous one, for every entry control inside the container.
void installEntryNavigation(QWidget *container);

}  // namespace widgets
