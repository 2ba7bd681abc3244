/*
 * Builds a month calendar with two date calculations under it: the days between date A and date B,
 * and date C plus a day count. Parsing, formatting and date arithmetic come from the takvim
 * helpers. This file reads the fields, reports bad input through prompter_ and writes the results.
 * tarih is the shared parse step: on failure it warns, then focuses and selects the bad field, and
 * returns false so each calculation stops before touching its result field.
 */
#include "organizer/ui/TFrmTakvim.h"

#include <QCalendarWidget>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/Prompter.h"
#include "organizer/TakvimHesabi.h"
#include "widgets/DbWidgets.h"

namespace organizer::ui {

namespace {

// A date entry starts with today's date as formatted by tarihMetni. A length of 10 fits the
// "gg.aa.yyyy" form.
QLineEdit *tarihAlani(const QString &name) {
    auto *e = new QLineEdit(takvim::tarihMetni(QDate::currentDate()));
    e->setObjectName(name);
    e->setMaxLength(10);
    e->setPlaceholderText(QStringLiteral("gg.aa.yyyy"));
    e->setFixedWidth(100);
    e->setAlignment(Qt::AlignCenter);
    return e;
}

// A result field is read-only and takes no focus, so keyboard focus stays on the entry fields.
QLineEdit *sonucAlani(const QString &name, int width) {
    auto *e = new QLineEdit;
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setFixedWidth(width);
    e->setAlignment(Qt::AlignCenter);
    return e;
}

}  // namespace

TFrmTakvim::TFrmTakvim(shell::Prompter &prompter, QWidget *parent)
    : QDialog(parent), prompter_(prompter) {
    setObjectName(QStringLiteral("FrmTakvim"));
    setWindowTitle(QStringLiteral("Takvim"));
    auto *outer = new QVBoxLayout(this);

    calendar_ = new QCalendarWidget;
    calendar_->setObjectName(QStringLiteral("Takvim"));
    // Day and month names use the Turkish locale. Weeks start on Monday and show ISO week numbers.
    calendar_->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    calendar_->setFirstDayOfWeek(Qt::Monday);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    calendar_->setGridVisible(true);
    calendar_->setSelectedDate(QDate::currentDate());
    calendar_->setMinimumSize(360, 240);
    outer->addWidget(calendar_, 1);

    auto *box = new QGroupBox(QStringLiteral("Tarihler Arası Gün Hesaplama"));
    auto *g = new QGridLayout(box);
    a_ = tarihAlani(QStringLiteral("TarihA"));
    b_ = tarihAlani(QStringLiteral("TarihB"));
    c_ = tarihAlani(QStringLiteral("TarihC"));
    // The day count starts at "0", so C + n first yields C itself.
    n_ = new QLineEdit(QStringLiteral("0"));
    n_->setObjectName(QStringLiteral("GunSayisi"));
    n_->setFixedWidth(100);
    n_->setAlignment(Qt::AlignCenter);
    diff_ = sonucAlani(QStringLiteral("FarkSonucu"), 100);
    sum_ = sonucAlani(QStringLiteral("TarihSonucu"), 100);
    diffButton_ = new QPushButton(QStringLiteral("="));
    diffButton_->setObjectName(QStringLiteral("FarkHesapla"));
    sumButton_ = new QPushButton(QStringLiteral("="));
    sumButton_->setObjectName(QStringLiteral("TarihHesapla"));
    // These buttons are not auto-default, so neither one becomes the dialog's default button when
    // it has focus.
    for (QPushButton *b : {diffButton_, sumButton_}) {
        b->setAutoDefault(false);
        b->setFixedWidth(40);
    }
    g->addWidget(a_, 0, 0);
    g->addWidget(new QLabel(QStringLiteral("-")), 0, 1, Qt::AlignCenter);
    g->addWidget(b_, 0, 2);
    g->addWidget(diffButton_, 0, 3);
    g->addWidget(diff_, 0, 4);
    g->addWidget(new QLabel(QStringLiteral("Gün")), 0, 5);
    g->addWidget(c_, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("+")), 1, 1, Qt::AlignCenter);
    g->addWidget(n_, 1, 2);
    g->addWidget(sumButton_, 1, 3);
    g->addWidget(sum_, 1, 4);
    // Only the empty column 6 stretches, which keeps columns 0–5 at their natural width on the
    // left.
    g->setColumnStretch(6, 1);
    outer->addWidget(box);

    connect(diffButton_, &QPushButton::clicked, this, &TFrmTakvim::gunFarkiHesapla);
    connect(sumButton_, &QPushButton::clicked, this, &TFrmTakvim::tarihHesapla);
    // A day chosen on the calendar goes into the date field last used.
    connect(calendar_, &QCalendarWidget::activated, this, [this](const QDate &d) {
        // The date goes to a_ unless B or C has focus. The day count field n_ is not a target, so
        // with focus there the date still goes to a_.
        QLineEdit *target = a_;
        for (QLineEdit *e : {a_, b_, c_})
            if (e == focusWidget()) target = e;
        target->setText(takvim::tarihMetni(d));
    });
    widgets::installEntryNavigation(box);
    a_->setFocus();
    resize(480, 420);
}

bool TFrmTakvim::tarih(QLineEdit *field, QDate *out) {
    // tarihOku returns an empty result on bad input. In that case *out is left untouched.
    const auto d = takvim::tarihOku(field->text());
    if (!d) {
        // The message quotes the typed text trimmed.
        prompter_.warning(QStringLiteral("'%1' Geçerli Bir Tarih Değil..! Lütfen Tarihi Gün.Ay.Yıl "
                                         "(Örnek: 01.03.2011) Şeklinde Giriniz..!")
                              .arg(field->text().trimmed()));
        field->setFocus();
        field->selectAll();
        return false;
    }
    *out = *d;
    return true;
}

bool TFrmTakvim::gunFarkiHesapla() {
    QDate a, b;
    // Because of short-circuiting, B is checked only after A parses, so the user sees at most one
    // warning per click.
    if (!tarih(a_, &a) || !tarih(b_, &b)) return false;
    diff_->setText(QString::number(takvim::gunFarki(a, b)));
    return true;
}

bool TFrmTakvim::tarihHesapla() {
    QDate c;
    if (!tarih(c_, &c)) return false;
    // The day count must parse as a whole number before any date arithmetic is done.
    const auto n = takvim::gunSayisiOku(n_->text());
    if (!n) {
        prompter_.warning(QStringLiteral("Gün Sayısı Alanına Tam Sayı Giriniz..!"));
        n_->setFocus();
        n_->selectAll();
        return false;
    }
    const QDate d = takvim::gunEkle(c, *n);
    // Only years 1 to 9999 are accepted. A result in year 10000 is refused even though QDate can
    // represent it, and the result field keeps its previous text.
    if (!d.isValid() || d.year() < 1 || d.year() > 9999) {
        prompter_.warning(QStringLiteral("Hesaplanan Tarih Takvimin Dışında Kalıyor..!"));
        return false;
    }
    sum_->setText(takvim::tarihMetni(d));
    // The calendar moves to the computed date.
    calendar_->setSelectedDate(d);
    return true;
}

}  // namespace organizer::ui
