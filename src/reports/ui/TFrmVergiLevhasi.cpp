/*
 * Shows a tax plate form made of named line edits: identity fields, three calendar-year rows of
 * base, assessed tax and approval, and an accountant sentence. The constructor fills the fields
 * from vergiLevhasiDoldur on the report module's data. levha gathers them back into a
 * VergiLevhasi, which kaydet stores through vergiLevhasiKaydet and yazdir turns into template
 * variables before showing the "VergiLevhasi" template. yazdir sets the module's report mode to 2,
 * and done sets it back to 1 whenever the dialog closes.
 */
#include "reports/ui/TFrmVergiLevhasi.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/Prompter.h"
#include "reports/TDMRapor.h"
#include "reports/ui/RaporPencereleri.h"
#include "store/FbError.h"
#include "widgets/DbWidgets.h"

namespace reports::ui {

namespace {

// Digits-only fields refuse other keys with the program's message; amount fields take digits,
// separators and a minus sign and show the amount formatted when left.
class AlanFiltresi : public QObject {
public:
    AlanFiltresi(QObject *parent, shell::Prompter &p, bool tutar)
        : QObject(parent), prompter_(p), tutar_(tutar) {}

protected:
    // Key presses are checked character by character, and returning true swallows the whole key so
    // nothing reaches the edit. Only text starting with a printable character is checked, so
    // Backspace, arrows, Tab and shortcuts with empty or control text pass through.
    bool eventFilter(QObject *o, QEvent *e) override {
        auto *edit = qobject_cast<QLineEdit *>(o);
        if (edit && e->type() == QEvent::KeyPress) {
            const QString t = static_cast<QKeyEvent *>(e)->text();
            if (!t.isEmpty() && t[0].isPrint()) {
                for (QChar c : t) {
                    const bool ok =
                        c.isDigit() || (tutar_ && (c == u',' || c == u'.' || c == u'-'));
                    if (!ok) {
                        prompter_.warning(widgets::digitsOnlyMessage());
                        return true;
                    }
                }
            }
        } else if (edit && tutar_ && e->type() == QEvent::FocusOut) {
            bool ok = false;
            const QVariant v = levhaTutariDegeri(edit->text(), &ok);
            if (ok) edit->setText(levhaTutari(v));
        }
        // Falls through to the base filter, so accepted keys and focus changes still reach the
        // edit.
        return QObject::eventFilter(o, e);
    }

private:
    shell::Prompter &prompter_;
    bool tutar_;
};

// Bold label in the given point size, 11 when none is passed; it has no parent until a layout
// takes it.
QLabel *baslik(const QString &text, int size = 11) {
    auto *l = new QLabel(text);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSize(size);
    l->setFont(f);
    return l;
}

// Table header cell built on baslik: bold 9-point, centred, boxed, with a 4-pixel margin.
QLabel *hucre(const QString &text) {
    auto *l = baslik(text, 9);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::Box);
    l->setMargin(4);
    return l;
}

}  // namespace

// The object name is also the key alan looks fields up by. The filter is parented to the edit, so
// it is deleted with it. tutar alone also installs the filter, adding separators and the minus
// sign to the allowed keys, and right-aligns the text.
QLineEdit *TFrmVergiLevhasi::yeniAlan(const QString &name, bool rakam, bool tutar) {
    auto *e = new QLineEdit;
    e->setObjectName(name);
    if (rakam || tutar) e->installEventFilter(new AlanFiltresi(e, prompter_, tutar));
    if (tutar) e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return e;
}

TFrmVergiLevhasi::TFrmVergiLevhasi(TDMRapor &rapor, shell::Prompter &prompter, QWidget *parent)
    : QDialog(parent), rapor_(rapor), prompter_(prompter) {
    setObjectName(QStringLiteral("FrmVergiLevhasi"));
    setWindowTitle(QStringLiteral("Vergi Levhası"));
    auto *outer = new QVBoxLayout(this);
    auto *title = baslik(QStringLiteral("Vergi Levhası"), 18);
    title->setAlignment(Qt::AlignCenter);
    outer->addWidget(title);

    auto *kimlik = new QGridLayout;
    kimlik->addWidget(baslik(QStringLiteral("MÜKELLEFİN ")), 0, 0, 1, 2);
    adiSoyadi_ = yeniAlan(QStringLiteral("ADISOYADI"), false);
    ticaretUnvani_ = yeniAlan(QStringLiteral("TICARETUNVANI"), false);
    adres_ = yeniAlan(QStringLiteral("ISYERIADRESI"), false);
    vkn_ = yeniAlan(QStringLiteral("VERGINO"), true);
    // The filter keeps this field to digits and setMaxLength caps it at 11 characters.
    vkn_->setMaxLength(11);
    vergiDairesi_ = yeniAlan(QStringLiteral("VERGIDAIRESI"), false);
    vergiTuru_ = yeniAlan(QStringLiteral("VERGITURU"), false);
    // Labels are UTF-8 literals converted with fromUtf8; the header label occupies grid row 0, so
    // the fields start at row 1.
    const std::pair<const char *, QLineEdit *> rows[] = {
        {"ADI SOYADI", adiSoyadi_}, {"TİCARET ÜNVANI", ticaretUnvani_}, {"İŞYERİ ADRESİ", adres_},
        {"VKN(T.C. Kimlik)", vkn_}, {"VERGİ DAİRESİ", vergiDairesi_},   {"VERGİ TÜRÜ", vergiTuru_}};
    int r = 1;
    for (const auto &[label, edit] : rows) {
        kimlik->addWidget(baslik(QString::fromUtf8(label), 10), r, 0);
        kimlik->addWidget(edit, r, 1);
        ++r;
    }
    kimlik->setColumnStretch(1, 1);
    outer->addLayout(kimlik);

    auto *tablo = new QGridLayout;
    tablo->setSpacing(2);
    tablo->addWidget(hucre(QStringLiteral("TAKVİM\nYILI")), 0, 0);
    tablo->addWidget(hucre(QStringLiteral("BEYAN OLUNAN\nMATRAH")), 0, 1);
    tablo->addWidget(hucre(QStringLiteral("TAHAKKUK EDEN\nVERGİ")), 0, 2);
    tablo->addWidget(hucre(QStringLiteral("TASTİK\nVERGİ DAİRESİ / YMM / SMMM / SM")), 0, 3);
    // Row i gets fields named with the suffix i+1, for example row 0 has TAKVIM1, MATRAH1, VERGI1
    // and ONAY1, placed at grid row i+1 under the headers. The year is limited to 4 digits and the
    // approval text to 100 characters.
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        yil_[static_cast<size_t>(i)] = yeniAlan(QStringLiteral("TAKVIM") + n, true);
        yil_[static_cast<size_t>(i)]->setMaxLength(4);
        matrah_[static_cast<size_t>(i)] = yeniAlan(QStringLiteral("MATRAH") + n, false, true);
        vergi_[static_cast<size_t>(i)] = yeniAlan(QStringLiteral("VERGI") + n, false, true);
        onay_[static_cast<size_t>(i)] = yeniAlan(QStringLiteral("ONAY") + n, false);
        onay_[static_cast<size_t>(i)]->setMaxLength(100);
        tablo->addWidget(yil_[static_cast<size_t>(i)], i + 1, 0);
        tablo->addWidget(matrah_[static_cast<size_t>(i)], i + 1, 1);
        tablo->addWidget(vergi_[static_cast<size_t>(i)], i + 1, 2);
        tablo->addWidget(onay_[static_cast<size_t>(i)], i + 1, 3);
    }
    // Stretch factors 1:2:2:3 give the approval column the most width and the year column the
    // least.
    tablo->setColumnStretch(0, 1);
    tablo->setColumnStretch(1, 2);
    tablo->setColumnStretch(2, 2);
    tablo->setColumnStretch(3, 3);
    outer->addSpacing(8);
    outer->addLayout(tablo);

    muhasebeci_ = yeniAlan(QStringLiteral("MUHASEBE1"), false);
    sicil_ = yeniAlan(QStringLiteral("MUHASEBE2"), true);
    // The sentence wraps over two grid rows: the accountant name sits between the first two texts,
    // and the registry number starts the second row, followed by the closing text spanning two
    // columns.
    auto *cumle = new QGridLayout;
    cumle->addWidget(baslik(QStringLiteral("BU İŞYERİNİN MUHASEBESİ "), 9), 0, 0);
    cumle->addWidget(muhasebeci_, 0, 1);
    cumle->addWidget(
        baslik(QStringLiteral("SERBEST MUHASEBECİ MALİ MÜŞAVİRLER ODASINA KAYITLI"), 9), 0, 2);
    cumle->addWidget(sicil_, 1, 0);
    cumle->addWidget(
        baslik(QStringLiteral("SİCİL NOLU MESLEK MENSUBU TARAFINDAN TUTULMAKTADIR."), 9), 1, 1, 1,
        2);
    cumle->setColumnStretch(1, 1);
    outer->addSpacing(8);
    outer->addLayout(cumle);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    // Object names are plain ASCII read with fromLatin1 while captions carry Turkish letters read
    // with fromUtf8. Turning autoDefault off keeps any button from becoming the default pressed by
    // Enter. Çıkış goes through reject, which ends in done.
    for (const auto &[name, text] : {std::pair{"Kaydet", "Kaydet"}, std::pair{"Yazdir", "Yazdır"},
                                     std::pair{"Cikis", "Çıkış"}}) {
        auto *b = new QPushButton(QString::fromUtf8(text));
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        if (qstrcmp(name, "Kaydet") == 0)
            connect(b, &QPushButton::clicked, this, [this] { kaydet(); });
        if (qstrcmp(name, "Yazdir") == 0)
            connect(b, &QPushButton::clicked, this, [this] { yazdir(); });
        if (qstrcmp(name, "Cikis") == 0) connect(b, &QPushButton::clicked, this, &QDialog::reject);
    }
    outer->addLayout(buttons);
    widgets::installEntryNavigation(this);
    resize(880, 560);
    // Filling comes last, once every field it writes to exists.
    setLevha(vergiLevhasiDoldur(rapor_.dm()));
}

TFrmVergiLevhasi::~TFrmVergiLevhasi() = default;

// Searches children by the object name given in yeniAlan and returns nullptr when no line edit has
// that name.
QLineEdit *TFrmVergiLevhasi::alan(const QString &name) const {
    return findChild<QLineEdit *>(name);
}

// Copies each field's text verbatim, so amounts carry their formatted text.
VergiLevhasi TFrmVergiLevhasi::levha() const {
    VergiLevhasi l;
    l.adiSoyadi = adiSoyadi_->text();
    l.ticaretUnvani = ticaretUnvani_->text();
    l.isyeriAdresi = adres_->text();
    l.vergiNo = vkn_->text();
    l.vergiDairesi = vergiDairesi_->text();
    l.vergiTuru = vergiTuru_->text();
    for (size_t i = 0; i < 3; ++i)
        l.satirlar[i] = {yil_[i]->text(), matrah_[i]->text(), vergi_[i]->text(), onay_[i]->text()};
    l.muhasebeci = muhasebeci_->text();
    l.sicilNo = sicil_->text();
    return l;
}

void TFrmVergiLevhasi::setLevha(const VergiLevhasi &l) {
    adiSoyadi_->setText(l.adiSoyadi);
    ticaretUnvani_->setText(l.ticaretUnvani);
    adres_->setText(l.isyeriAdresi);
    vkn_->setText(l.vergiNo);
    vergiDairesi_->setText(l.vergiDairesi);
    vergiTuru_->setText(l.vergiTuru);
    for (size_t i = 0; i < 3; ++i) {
        yil_[i]->setText(l.satirlar[i].takvimYili);
        matrah_[i]->setText(l.satirlar[i].matrah);
        vergi_[i]->setText(l.satirlar[i].vergi);
        onay_[i]->setText(l.satirlar[i].onay);
    }
    muhasebeci_->setText(l.muhasebeci);
    sicil_->setText(l.sicilNo);
}

// On FbError the user sees its text and false is returned; the fields are not touched on either
// path, and the success message appears only after the save call returns.
bool TFrmVergiLevhasi::kaydet() {
    try {
        vergiLevhasiKaydet(rapor_.dm(), levha());
    } catch (const store::FbError &e) {
        // Unlike the original program, a failed save is told: the typed rows stay in the window.
        prompter_.error(e.userText());
        return false;
    }
    prompter_.information(QStringLiteral("Bilgiler Başarıyla Kaydedildi..!"));
    return true;
}

// The variables come from the fields as currently shown, not from what was last saved. Mode 2
// stays set until done restores 1.
void TFrmVergiLevhasi::yazdir() {
    rapor_.raporModu = 2;
    rapor_.vergiLevhasiDegiskenleri = vergiLevhasiDegiskenleri(levha());
    sablonuGoster(rapor_, rapor_.sablonYolu(QStringLiteral("VergiLevhasi")), prompter_,
                  QStringLiteral("Vergi Levhası"), this);
}

// Çıkış, Escape and accept all pass through done, so the report mode is reset however the dialog
// ends.
void TFrmVergiLevhasi::done(int result) {
    rapor_.raporModu = 1;
    QDialog::done(result);
}

}  // namespace reports::ui
