#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

namespace widgets {

// A grid column whose cells are chosen from a fixed list of texts.
class ChoiceDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    ChoiceDelegate(QStringList items, QObject *parent);
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

private:
    QStringList items_;
};

// A grid column that takes digits only (identity and tax numbers).
class DigitsDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    DigitsDelegate(int maxLength, QObject *parent);
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;

private:
    int maxLength_;
};

}  // namespace widgets
