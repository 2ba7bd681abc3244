#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "widgets/DbWidgets.h"

namespace widgets {

// A line edit bound to a field. Texts keep to the field's size; amounts show grouped with two
// decimals and edit plainly; digits-only fields (identity, tax and telephone numbers) refuse
// every other key with "Bu Alana Sadece Sayı Girilebilir".
class DbEdit : public QLineEdit {
    Q_OBJECT
public:
    DbEdit(store::Dataset *dataset, const QString &field, QWidget *parent = nullptr);
    void setDigitsOnly(bool on) { digitsOnly_ = on; }
    // Forces typed letters to lower case (e-mail addresses).
    void setLowerCase(bool on) { lowerCase_ = on; }
    bool digitsOnly() const { return digitsOnly_; }
    // Decimals shown for a number field (2 by default, 0 for whole lira).
    void setDecimals(int decimals);
    void setFieldReadOnly(bool readOnly);
    FieldLink *link() const { return link_; }
    // Writes the typed text to the field now. False when the text is not a value of the field
    // (told once; the field shows its value again and keeps the focus).
    bool commit();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void showValue();
    bool acceptsKey(const QString &text) const;
    FieldLink *link_;
    bool digitsOnly_ = false;
    bool lowerCase_ = false;
    int decimals_ = -1;
};

// A drop-down bound to a text field; with a fixed list the chosen item's text is stored.
class DbComboBox : public QComboBox {
    Q_OBJECT
public:
    DbComboBox(store::Dataset *dataset, const QString &field, const QStringList &items,
               bool editable = false, QWidget *parent = nullptr);
    FieldLink *link() const { return link_; }

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    void showValue();
    void commitText();
    FieldLink *link_;
    bool updating_ = false;
};

// A check box bound to a field that holds one value when checked and another when not.
class DbCheckBox : public QCheckBox {
    Q_OBJECT
public:
    DbCheckBox(const QString &text, store::Dataset *dataset, const QString &field,
               const QVariant &checkedValue, const QVariant &uncheckedValue,
               QWidget *parent = nullptr);
    FieldLink *link() const { return link_; }

private:
    void showValue();
    FieldLink *link_;
    QVariant checked_, unchecked_;
};

// A multi-line text bound to a text or note field.
class DbMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    DbMemo(store::Dataset *dataset, const QString &field, QWidget *parent = nullptr);
    FieldLink *link() const { return link_; }

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    void showValue();
    FieldLink *link_;
    bool updating_ = false;
};

}  // namespace widgets
