/*
 * Builds the agenda window over the shared dataset dm_.organizer.IBDAjanda. The left side holds a
 * memo bound to its NOTU field with a calendar below it. The right side holds an editable grid of
 * status, date, time and alarm, plus a navigator. Commands add, save and delete notes, and ajanda_
 * opens the dataset when a new note needs it. durumuGuncelle runs on every current-row, state or
 * reset change of the dataset. Closing goes through kapatmaSorusu, which deals with an unsaved
 * edit.
 */
#include "organizer/ui/Tfrmajanda.h"

#include <QCalendarWidget>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/Prompter.h"
#include "data/TDMBS.h"
#include "organizer/AjandaKurallari.h"
#include "store/FbError.h"
#include "widgets/ChoiceDelegate.h"
#include "widgets/DbControls.h"
#include "widgets/DbGrid.h"

namespace organizer::ui {

Tfrmajanda::Tfrmajanda(shell::TDMBS &dm, AjandaKurallari &ajanda, shell::Prompter &prompter,
                       std::function<void(QWidget *)> hesapMakinesi, QWidget *parent)
    : widgets::KartPenceresi(QStringLiteral("Ajandam"), parent),
      dm_(dm),
      ajanda_(ajanda),
      prompter_(prompter) {
    setObjectName(QStringLiteral("frmajanda"));
    // The dataset lives in dm_, outside this window. Its address is captured by the navigator
    // lambdas below.
    store::Dataset *a = &dm_.organizer.IBDAjanda;

    addCommand(QStringLiteral("Yeni Not"), QKeySequence(Qt::Key_F4), [this] { yeniNot(); });
    addCommand(QStringLiteral("Kaydet"), QKeySequence(Qt::Key_F2), [this] { kaydet(); });
    addCommand(QStringLiteral("Not Sil"), QKeySequence(Qt::Key_F7), [this] { notSil(); });
    addSeparator();
    // The opener is copied into the command. An empty function makes Ctrl+H do nothing.
    addCommand(QStringLiteral("Hesap Makinesi"), QKeySequence(Qt::CTRL | Qt::Key_H),
               [this, hesapMakinesi] {
                   if (hesapMakinesi) hesapMakinesi(this);
               });
    addSeparator();
    addCommand(QStringLiteral("Çıkış"), {}, [this] { reject(); });  // Esc comes here as well
    setKeyHints({QStringLiteral("(F4) Yeni Not"), QStringLiteral("(F2) Kaydet"),
                 QStringLiteral("(F7) Not Sil"), QStringLiteral("(Ctrl+H) Hesap Makinesi"),
                 QStringLiteral("(Esc) Çıkış")});

    auto *split = new QSplitter(Qt::Horizontal);
    auto *notes = new QGroupBox(QStringLiteral(" Notlar"));
    auto *nl = new QVBoxLayout(notes);
    note_ = new widgets::DbMemo(a, QStringLiteral("NOTU"));
    note_->setObjectName(QStringLiteral("NOTU"));
    // Tab moves focus out of the memo instead of inserting a tab character.
    note_->setTabChangesFocus(true);
    nl->addWidget(note_, 1);
    calendar_ = new QCalendarWidget;
    calendar_->setObjectName(QStringLiteral("Takvim"));
    calendar_->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    calendar_->setFirstDayOfWeek(Qt::Monday);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    nl->addWidget(calendar_);
    split->addWidget(notes);

    auto *todo = new QGroupBox(QStringLiteral(" Yapılacaklar"));
    auto *tl = new QVBoxLayout(todo);
    grid_ = new widgets::DbGrid(a);
    grid_->setObjectName(QStringLiteral("Yapilacaklar"));
    grid_->setEditable(true);
    // The status column can only be set to the two values from AjandaKurallari, and the alarm
    // column only to "Var" or "Yok". Both delegates are owned by this window.
    grid_->setFieldDelegate(QStringLiteral("DENETIM"),
                            new widgets::ChoiceDelegate(
                                {AjandaKurallari::yapilmadi(), AjandaKurallari::yapildi()}, this));
    grid_->setFieldDelegate(
        QStringLiteral("ALARM"),
        new widgets::ChoiceDelegate({QStringLiteral("Var"), QStringLiteral("Yok")}, this));
    grid_->setColumns({{QStringLiteral("DENETIM"), QStringLiteral("Durum")},
                       {QStringLiteral("TARIH"), QStringLiteral("Tarih")},
                       {QStringLiteral("SAAT"), QStringLiteral("Saat")},
                       {QStringLiteral("ALARM"), QStringLiteral("Alarm")}});
    grid_->horizontalHeader()->setStretchLastSection(true);
    tl->addWidget(grid_, 1);

    // The navigator: first, previous, next, last, and giving up the edit of the current note.
    auto *nav = new QHBoxLayout;
    // The helper captures nav and this by reference and is called only within this constructor.
    // Each button's action is copied into its click slot.
    const auto navButton = [&](const QString &name, const QString &text, const QString &tip,
                               std::function<void()> run) {
        auto *b = new QToolButton;
        b->setObjectName(name);
        b->setText(text);
        b->setToolTip(tip);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [run] { widgets::runCommand(run); });
        nav->addWidget(b);
    };
    navButton(QStringLiteral("Ilk"), QStringLiteral("|◀"), QStringLiteral("İlk Not"),
              [a] { a->first(); });
    navButton(QStringLiteral("Onceki"), QStringLiteral("◀"), QStringLiteral("Önceki Not"),
              [a] { a->prior(); });
    navButton(QStringLiteral("Sonraki"), QStringLiteral("▶"), QStringLiteral("Sonraki Not"),
              [a] { a->next(); });
    navButton(QStringLiteral("Son"), QStringLiteral("▶|"), QStringLiteral("Son Not"),
              [a] { a->last(); });
    // Cancel acts only while a note is being edited; otherwise the button does nothing.
    navButton(QStringLiteral("Vazgec"), QStringLiteral("✕"),
              QStringLiteral("Değişikliklerden Vazgeç"), [a] {
                  if (a->isEditing()) a->cancel();
              });
    nav->addStretch();
    tl->addLayout(nav);
    split->addWidget(todo);
    // Equal stretch factors give both panes the same share of extra width.
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    body()->addWidget(split, 1);

    // kapatmaSorusu is the window's close check; a false result keeps the window open.
    setCloseQuery([this] { return kapatmaSorusu(); });
    connect(a, &store::Dataset::currentChanged, this, &Tfrmajanda::durumuGuncelle);
    connect(a, &store::Dataset::stateChanged, this, &Tfrmajanda::durumuGuncelle);
    connect(a, &store::Dataset::reset, this, &Tfrmajanda::durumuGuncelle);
    // The initial call makes the memo and calendar match the dataset's state when the window
    // opens.
    durumuGuncelle();
    resize(900, 560);
}

void Tfrmajanda::durumuGuncelle() {
    const store::Dataset &a = dm_.organizer.IBDAjanda;
    // The memo is enabled only when the dataset is open and has a current row, so a closed or
    // empty agenda disables it.
    const bool has = a.isActive() && a.currentRow() >= 0;
    note_->setEnabled(has);
    if (has) {
        const QDate d = a.value(QStringLiteral("TARIH")).toDate();
        // A null or invalid TARIH leaves the calendar on its previous date.
        if (d.isValid()) calendar_->setSelectedDate(d);
    }
}

void Tfrmajanda::yeniNot() {
    store::Dataset &a = dm_.organizer.IBDAjanda;
    // The dataset is opened through ajanda_ first when it is closed, so append has an open dataset
    // to work on.
    if (!a.isActive()) ajanda_.ajandayiAc();
    a.append();  // the rules fill the user, today, "(-) Yapılmadı" and "Yok"
    // The memo is enabled and focused so the new note can be typed at once.
    note_->setEnabled(true);
    note_->setFocus();
}

bool Tfrmajanda::kaydet() {
    store::Dataset &a = dm_.organizer.IBDAjanda;
    try {
        // With nothing being edited there is nothing to post, and the success message still
        // appears.
        if (a.isEditing()) a.post();
    } catch (const store::Abort &) {
        return false;
    } catch (const store::FbError &e) {
        prompter_.error(e.userText());
        return false;
    }
    prompter_.information(QStringLiteral("Notlar Kaydedildi..!"));
    return true;
}

void Tfrmajanda::notSil() {
    store::Dataset &a = dm_.organizer.IBDAjanda;
    // A closed or empty agenda has nothing to delete.
    if (!a.isActive() || a.isEmpty()) return;
    if (!prompter_.question(QStringLiteral("Bu Not Silinsin mi?"),
                            shell::Prompter::defaultCaption(), false))
        return;
    // A note that was inserted but never posted is only cancelled, because it has no stored row to
    // remove.
    if (a.state() == store::Dataset::State::Insert)
        a.cancel();
    else
        a.remove();
    // After deleting, the cursor moves to the last remaining note, and the memo and calendar are
    // refreshed.
    if (!a.isEmpty()) a.last();
    durumuGuncelle();
}

bool Tfrmajanda::kapatmaSorusu() {
    store::Dataset &a = dm_.organizer.IBDAjanda;
    // Closing is allowed without a question when no edit is pending.
    if (!a.isActive() || !a.isEditing()) return true;
    switch (prompter_.questionYesNoCancel(
        QStringLiteral("Not bilgileri değişti..! Çıkmadan önce en son bilgileri kaydetmek "
                       "istiyor musunuz ?"),
        QStringLiteral("Onay"))) {
        case shell::Prompter::Answer::Yes:
            try {
                // "Yes" posts the note. If posting fails, false keeps the window open with the
                // edit intact.
                a.post();
            } catch (const store::Abort &) {
                return false;
            } catch (const store::FbError &e) {
                prompter_.error(e.userText());
                return false;
            }
            return true;
        case shell::Prompter::Answer::No:
            // "No" discards the edit and lets the window close.
            a.cancel();
            return true;
        // Cancel, or any other answer, keeps the window open.
        default:
            return false;
    }
}

}  // namespace organizer::ui
