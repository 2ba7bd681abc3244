#pragma once

#include <QStringList>
#include <QStyledItemDelegate>
#include <functional>

class QAbstractItemModel;
class QLineEdit;

namespace codelists {
class CodeList;
}

namespace declarations {

// Key filter of the number fields: digits always; with decimals also the decimal comma, the
// grouping dot and a minus sign. Any other printable key is dropped with "Bu Alana Sadece Sayı
// Girilebilir"; control keys (backspace, Enter, Esc, arrows) pass.
void sayiSuzgeciKur(QLineEdit *edit, bool ondalikli);

// The number typed into a field in the Turkish format ("1.234,56", "1234,5", "12"); false when
// the text is not a number. An empty text is a valid empty value (null).
bool sayiOku(const QString &metin, QVariant *deger, bool ondalikli);

// An amount cell: typed in the Turkish format, letters refused, shown "#,##0.00" by the model.
class TutarDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TutarDelegate(QObject *parent = nullptr, bool ondalikli = true);
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

private:
    bool ondalikli_;
};

// A text cell kept to its column's size; sadeceRakam takes digits only (identity and tax
// numbers).
class MetinDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    MetinDelegate(int uzunluk, bool sadeceRakam, QObject *parent = nullptr);
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;

private:
    int uzunluk_;
    bool rakam_;
};

// A text cell with an ellipsis button at its right edge: a click on the button (or F3 in the
// grid, which the form routes to `ara`) opens a search for the cell's row; typing works as in
// a text cell.
class AramaliMetinDelegate : public MetinDelegate {
    Q_OBJECT
public:
    using Arama = std::function<void(const QModelIndex &hucre)>;
    AramaliMetinDelegate(int uzunluk, Arama ara, QObject *parent = nullptr);
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
    // The button's place in a cell.
    static QRect dugmeAlani(const QRect &hucre);

private:
    Arama ara_;
};

// A date cell typed as dd.MM.yyyy; another text is refused with a message and the cell keeps
// its date.
class TarihDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;
};

// A cell chosen from a list of texts. An open list (free text accepted) may also be typed;
// sadeceRakam keeps it to digits (rates).
class SecimDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    SecimDelegate(QStringList secenekler, bool serbestMetin, bool sadeceRakam,
                  QObject *parent = nullptr);
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

private:
    QStringList secenekler_;
    bool serbest_, rakam_;
};

// A cell chosen from one of the tax administration's code lists: the drop-down shows the list's
// columns under their captions and keys pick a row by its code; choosing a row (click, or Enter
// on it) hands its code and text to `sec`, which writes them into the row. `gosterim` (optional)
// turns the stored value into the text the cell shows (a country code shows its name).
class KodListesiDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using Secim =
        std::function<void(const QModelIndex &hucre, const QString &kod, const QString &metin)>;
    struct Sutun {
        QString alan;    // field of the code list: "kod"
        QString baslik;  // caption: "Kodu"
    };
    // metinAlani: the field whose text is handed over with the code and shown in the box.
    KodListesiDelegate(codelists::CodeList &liste, QVector<Sutun> sutunlar, QString kodAlani,
                       QString metinAlani, Secim sec, QObject *parent = nullptr);
    void setGosterim(std::function<QString(const QVariant &)> gosterim) {
        gosterim_ = std::move(gosterim);
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;
    QString displayText(const QVariant &value, const QLocale &locale) const override;

private:
    codelists::CodeList &liste_;
    QVector<Sutun> sutunlar_;
    QString kodAlani_, metinAlani_;
    Secim sec_;
    std::function<QString(const QVariant &)> gosterim_;
};

// The "Onay Türü" cell of the saved-declaration lists: light green for "Onaylı", light red
// for "Onaysız".
class OnayRengiDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

}  // namespace declarations
