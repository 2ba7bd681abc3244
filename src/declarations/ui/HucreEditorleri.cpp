/*
 * Supplies the grid cell editors of the declaration forms and the number checks they share. Each
 * delegate makes its editor in createEditor and loads it from the cell's edit value in
 * setEditorData. The amount, date and choice editors write back in setModelData only when the
 * typed value parses and differs from the stored one, so unchanged cells raise no model change.
 * Number editors get a key filter that refuses non-digits with a warning, and sayiOku turns their
 * text into a null, double or whole-number value. Drop-down editors commit as soon as an item is
 * activated; the code list editor passes the chosen code and text to a callback instead of writing
 * the cell.
 */
#include "declarations/ui/HucreEditorleri.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableView>

#include "base/Prompter.h"
#include "codelists/CodeList.h"
#include "declarations/common/BeyannameTuru.h"
#include "widgets/DbWidgets.h"

namespace declarations {

namespace {

// A key filter for line edits. A printable key passes only if every character is a digit, or also
// a comma, dot or minus when decimals are allowed. Otherwise the key is swallowed and a warning is
// shown.
class SayiSuzgeci : public QObject {
public:
    SayiSuzgeci(QObject *parent, bool ondalikli) : QObject(parent), ondalikli_(ondalikli) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto *k = static_cast<QKeyEvent *>(event);
        const QString t = k->text();
        // Keys with no text or a non-printable first character (arrows, Backspace, Enter), and
        // Ctrl or Alt shortcuts, pass untouched, so editing and shortcut keys keep working.
        if (t.isEmpty() || !t[0].isPrint() ||
            (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        for (QChar c : t) {
            if (c >= u'0' && c <= u'9') continue;
            // Minus, comma and dot pass the filter anywhere in the text; whether the whole text is
            // a number is decided later by sayiOku.
            if (ondalikli_ && (c == u',' || c == u'.' || c == u'-')) continue;
            widgets::prompter().warning(widgets::digitsOnlyMessage());
            return true;  // the text stays as it was
        }
        return false;
    }

private:
    bool ondalikli_;
};

// Turns the code list's field names into the captions of the drop-down's columns.
class BaslikliListe : public QIdentityProxyModel {
public:
    BaslikliListe(QObject *parent, QHash<int, QString> basliklar)
        : QIdentityProxyModel(parent), basliklar_(std::move(basliklar)) {}
    // Only horizontal display headers of listed sections are replaced; other sections keep the
    // source model's header.
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o == Qt::Horizontal && role == Qt::DisplayRole && basliklar_.contains(section))
            return basliklar_.value(section);
        return QIdentityProxyModel::headerData(section, o, role);
    }

private:
    QHash<int, QString> basliklar_;
};

}  // namespace

void sayiSuzgeciKur(QLineEdit *edit, bool ondalikli) {
    // The filter is parented to the edit, so it is destroyed along with it.
    edit->installEventFilter(new SayiSuzgeci(edit, ondalikli));
}

// Blank text becomes a null value and counts as valid, so clearing a cell empties it. Otherwise
// the text must parse through widgets::parseNumber, and without decimals the number must also be
// whole: 12 gives qint64 12, while 12.5 fails.
bool sayiOku(const QString &metin, QVariant *deger, bool ondalikli) {
    const QString t = metin.trimmed();
    if (t.isEmpty()) {
        *deger = QVariant();
        return true;
    }
    double d = 0;
    if (!widgets::parseNumber(t, &d)) return false;
    if (ondalikli) {
        *deger = d;
        return true;
    }
    if (d != static_cast<double>(static_cast<qint64>(d))) return false;
    *deger = static_cast<qint64>(d);
    return true;
}

// ---------------------------------------------------------------------------------------------

TutarDelegate::TutarDelegate(QObject *parent, bool ondalikli)
    : QStyledItemDelegate(parent), ondalikli_(ondalikli) {}

QWidget *TutarDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                     const QModelIndex &) const {
    auto *e = new QLineEdit(parent);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setFrame(false);
    // Frameless and right-aligned, with the key filter matching the delegate's decimal setting.
    sayiSuzgeciKur(e, ondalikli_);
    return e;
}

void TutarDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const {
    static_cast<QLineEdit *>(editor)->setText(widgets::editText(index.data(Qt::EditRole)));
}

void TutarDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                 const QModelIndex &index) const {
    const QString t = static_cast<QLineEdit *>(editor)->text();
    QVariant v;
    if (!sayiOku(t, &v, ondalikli_)) {
        widgets::prompter().warning(widgets::digitsOnlyMessage());
        return;  // the cell keeps its value
    }
    // Null over null, or two equal numbers, writes nothing, so opening and leaving a cell raises
    // no change. A stored 100 and a parsed 100.0 compare equal as doubles.
    const QVariant eski = index.data(Qt::EditRole);
    if (v.isNull() && eski.isNull()) return;
    if (!v.isNull() && !eski.isNull() && v.toDouble() == eski.toDouble()) return;
    model->setData(index, v, Qt::EditRole);
}

// ---------------------------------------------------------------------------------------------

MetinDelegate::MetinDelegate(int uzunluk, bool sadeceRakam, QObject *parent)
    : QStyledItemDelegate(parent), uzunluk_(uzunluk), rakam_(sadeceRakam) {}

QWidget *MetinDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                     const QModelIndex &) const {
    auto *e = new QLineEdit(parent);
    e->setFrame(false);
    // A length of 0 or less means no limit; digit-only editors use the whole-number key filter.
    if (uzunluk_ > 0) e->setMaxLength(uzunluk_);
    if (rakam_) sayiSuzgeciKur(e, false);
    return e;
}

// ---------------------------------------------------------------------------------------------

AramaliMetinDelegate::AramaliMetinDelegate(int uzunluk, Arama ara, QObject *parent)
    : MetinDelegate(uzunluk, false, parent), ara_(std::move(ara)) {}

// The "..." button takes the right part of the cell, 22 pixels or half the cell if that is
// narrower, inset by 1 pixel. A 30-pixel cell gives w = 15 and a 14-pixel-wide button.
QRect AramaliMetinDelegate::dugmeAlani(const QRect &hucre) {
    const int w = std::min(22, hucre.width() / 2);
    return QRect(hucre.right() - w + 1, hucre.top() + 1, w - 1, hucre.height() - 2);
}

void AramaliMetinDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const {
    // The text is drawn in the cell minus the button area, then a raised "..." push button over
    // the rest, enabled only when the cell is.
    QStyleOptionViewItem metin = option;
    metin.rect.setRight(dugmeAlani(option.rect).left() - 1);
    MetinDelegate::paint(painter, metin, index);
    QStyleOptionButton dugme;
    dugme.rect = dugmeAlani(option.rect);
    dugme.text = QStringLiteral("...");
    dugme.state = option.state & QStyle::State_Enabled ? QStyle::State_Enabled : QStyle::State_None;
    dugme.state |= QStyle::State_Raised;
    const QWidget *w = option.widget;
    QStyle *style = w ? w->style() : QApplication::style();
    style->drawControl(QStyle::CE_PushButton, &dugme, painter, w);
}

bool AramaliMetinDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                       const QStyleOptionViewItem &option,
                                       const QModelIndex &index) {
    // Only a left-button release inside the button area of an enabled cell starts the search, and
    // only when a search callback is set. Other events go to the normal editor handling.
    if (event->type() == QEvent::MouseButtonRelease && ara_ &&
        (model->flags(index) & Qt::ItemIsEnabled)) {
        const auto *m = static_cast<QMouseEvent *>(event);
        if (m->button() == Qt::LeftButton &&
            dugmeAlani(option.rect).contains(m->position().toPoint())) {
            const QModelIndex hucre = index;
            // After the click is done with: the search is a window of its own.
            QMetaObject::invokeMethod(
                this, [this, hucre] { ara_(hucre); }, Qt::QueuedConnection);
            // Returning true tells the view the delegate has handled this click.
            return true;
        }
    }
    return MetinDelegate::editorEvent(event, model, option, index);
}

void AramaliMetinDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                                const QModelIndex &) const {
    // The editor gets the cell's width minus the button, so the button stays visible while typing.
    QRect r = option.rect;
    r.setRight(dugmeAlani(option.rect).left() - 1);
    editor->setGeometry(r);
}

// ---------------------------------------------------------------------------------------------

QWidget *TarihDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                     const QModelIndex &) const {
    auto *e = new QLineEdit(parent);
    e->setFrame(false);
    // Ten characters is exactly the length of the dd.MM.yyyy form.
    e->setMaxLength(10);
    e->setPlaceholderText(QStringLiteral("gg.aa.yyyy"));
    return e;
}

void TarihDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const {
    const QDate d = index.data(Qt::EditRole).toDate();
    // An invalid or null stored date shows as an empty editor.
    static_cast<QLineEdit *>(editor)->setText(d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy"))
                                                          : QString());
}

void TarihDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                 const QModelIndex &index) const {
    const QString t = static_cast<QLineEdit *>(editor)->text().trimmed();
    QVariant v;
    if (!t.isEmpty()) {
        // The d.M.yyyy pattern accepts one- or two-digit day and month but needs a four-digit
        // year; the editor shows dates back in two-digit form.
        const QDate d = QDate::fromString(t, QStringLiteral("d.M.yyyy"));
        if (!d.isValid()) {
            widgets::prompter().warning(QStringLiteral("Geçersiz Tarih Girdiniz..! (gg.aa.yyyy)"));
            // An unparseable date leaves the cell unchanged after the warning.
            return;
        }
        v = d;
    }
    // A value equal to the stored one, or empty over empty, writes nothing.
    if (v == index.data(Qt::EditRole) || (v.isNull() && index.data(Qt::EditRole).isNull())) return;
    model->setData(index, v, Qt::EditRole);
}

// ---------------------------------------------------------------------------------------------

SecimDelegate::SecimDelegate(QStringList secenekler, bool serbestMetin, bool sadeceRakam,
                             QObject *parent)
    : QStyledItemDelegate(parent),
      secenekler_(std::move(secenekler)),
      serbest_(serbestMetin),
      rakam_(sadeceRakam) {}

QWidget *SecimDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                     const QModelIndex &) const {
    auto *combo = new QComboBox(parent);
    // Editable only when free text is allowed; NoInsert stops typed text from being added to the
    // choices.
    combo->setEditable(serbest_);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(secenekler_);
    combo->setMaxVisibleItems(12);
    // The digit filter goes only on the free-text line edit, because a non-editable box has none.
    if (serbest_ && rakam_) sayiSuzgeciKur(combo->lineEdit(), false);
    // A choice from the list is written at once (the row's rules run on it).
    auto *self = const_cast<SecimDelegate *>(this);
    // createEditor is const, so the delegate is cast to non-const to emit commitData, which makes
    // the view write the combo's value through setModelData.
    connect(combo, &QComboBox::activated, self, [self, combo] { Q_EMIT self->commitData(combo); });
    return combo;
}

void SecimDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const {
    auto *combo = static_cast<QComboBox *>(editor);
    const QString v = index.data(Qt::EditRole).toString();
    if (serbest_) {
        // In free-text mode the stored text is put in the edit line even when it matches no
        // choice, and it is selected so that typing replaces it.
        combo->setCurrentIndex(combo->findText(v));
        combo->setEditText(v);
        combo->lineEdit()->selectAll();
    } else {
        // When a fixed list has no matching choice, findText gives -1 and no item is selected.
        combo->setCurrentIndex(combo->findText(v));
    }
}

void SecimDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                 const QModelIndex &index) const {
    auto *combo = static_cast<QComboBox *>(editor);
    const QString t = combo->currentText().trimmed();
    const QString eski = index.data(Qt::EditRole).toString();
    // Unchanged text writes nothing. A fixed list never writes an empty value, while a free-text
    // box writes empty as null, which clears the cell.
    if (t == eski) return;
    if (!serbest_ && t.isEmpty()) return;
    model->setData(index, t.isEmpty() ? QVariant() : QVariant(t), Qt::EditRole);
}

// ---------------------------------------------------------------------------------------------

KodListesiDelegate::KodListesiDelegate(codelists::CodeList &liste, QVector<Sutun> sutunlar,
                                       QString kodAlani, QString metinAlani, Secim sec,
                                       QObject *parent)
    : QStyledItemDelegate(parent),
      liste_(liste),
      sutunlar_(std::move(sutunlar)),
      kodAlani_(std::move(kodAlani)),
      metinAlani_(std::move(metinAlani)),
      sec_(std::move(sec)) {}

QWidget *KodListesiDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                          const QModelIndex &) const {
    // The drop-down is a table over the code list seen through BaslikliListe, which relabels the
    // chosen columns.
    auto *combo = new QComboBox(parent);
    QHash<int, QString> basliklar;
    for (const Sutun &s : sutunlar_) {
        const int i = liste_.fieldIndex(s.alan);
        // Columns whose field the code list lacks get no caption and are hidden below.
        if (i >= 0) basliklar.insert(i, s.baslik);
    }
    combo->setModel(new BaslikliListe(combo, basliklar));
    // The proxy is owned by the combo; the code list is only referenced by this editor, not owned
    // by it.
    static_cast<QIdentityProxyModel *>(combo->model())->setSourceModel(&liste_);
    auto *view = new QTableView(combo);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    view->setWordWrap(false);
    combo->setView(view);
    for (int c = 0; c < liste_.columnCount(); ++c) {
        // Columns without a caption are hidden, and each column is sized to its contents.
        view->setColumnHidden(c, !basliklar.contains(c));
        view->resizeColumnToContents(c);
    }
    // The box shows the code, and keys pick a row by its code ("301"); the list beside it shows
    // the texts.
    const int kod = liste_.fieldIndex(kodAlani_);
    // Falls back to column 0 when the code field is not in the list.
    combo->setModelColumn(kod < 0 ? 0 : kod);
    // Wide enough for the code, the article and most of the text, within a 1366 screen.
    view->setMinimumWidth(720);
    combo->setMaxVisibleItems(14);
    auto *self = const_cast<KodListesiDelegate *>(this);
    // As in SecimDelegate, activating a row commits it at once.
    connect(combo, &QComboBox::activated, self, [self, combo] { Q_EMIT self->commitData(combo); });
    return combo;
}

void KodListesiDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const {
    auto *combo = static_cast<QComboBox *>(editor);
    // The row's stored code, or its text, picks the list row shown first.
    const QString v = index.data(Qt::EditRole).toString();
    // The stored value is looked up as a code first and then as a text, since a cell may hold
    // either. With no match the box shows no row.
    std::optional<int> row = liste_.find(kodAlani_, v);
    if (!row) row = liste_.find(metinAlani_, v);
    combo->setCurrentIndex(row ? *row : -1);
}

void KodListesiDelegate::setModelData(QWidget *editor, QAbstractItemModel *,
                                      const QModelIndex &index) const {
    auto *combo = static_cast<QComboBox *>(editor);
    const int row = combo->currentIndex();
    // With no row chosen or no callback set, the cell stays as it is. The delegate never writes
    // the model itself; sec_ decides what goes into the row.
    if (row < 0 || !sec_) return;
    const QString kod = liste_.valueAt(row, kodAlani_);
    const QString metin = liste_.valueAt(row, metinAlani_);
    // Choosing the row already stored changes nothing.
    const QString eski = index.data(Qt::EditRole).toString();
    // A cell holding "301", or that row's text, is left alone when row "301" is picked again. An
    // empty text never counts as a match.
    if (eski == kod || (!metin.isEmpty() && eski == metin)) return;
    sec_(index, kod, metin);
}

QString KodListesiDelegate::displayText(const QVariant &value, const QLocale &locale) const {
    // A display function, when set, formats the shown value; otherwise the standard text is used.
    if (gosterim_) return gosterim_(value);
    return QStyledItemDelegate::displayText(value, locale);
}

// ---------------------------------------------------------------------------------------------

void OnayRengiDelegate::initStyleOption(QStyleOptionViewItem *option,
                                        const QModelIndex &index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    const QString onay = index.data(Qt::EditRole).toString();
    // Only the two approval values are colored; any other value keeps the default background.
    if (onay != onayli() && onay != onaysiz()) return;
    const Renk r = onayRengi(onay);
    // The background is built from the three components that onayRengi returns.
    option->backgroundBrush = QColor(r.kirmizi, r.yesil, r.mavi);
}

}  // namespace declarations
