/*
 * A dialog that edits a working copy of connection rows kept in satirlar_, listing them by name
 * and description beside a detail panel for the selected row. Choosing a list item calls sec,
 * which records secili_ and fills the widgets through alanlariDoldur. Each user edit, radio click
 * or combo choice goes back through alanlardanAl, which writes every widget into the selected row
 * and refreshes its list text, while dolduruluyor_ keeps the filling pass from being copied back.
 * tamam checks all rows with ayarSatirlariniDogrula before accepting, and the caller then reads
 * the rows through satirlar().
 */
#include "dbmanager/ui/TFrmVeritabaniAyarlari.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/Prompter.h"
#include "dbmanager/TGenelParametreler.h"

namespace dbmanager {

// Rows are taken by value and moved into satirlar_, so the caller's list is untouched until it
// reads satirlar(). genel_ and prompter_ are references, so both objects must outlive the dialog.
TFrmVeritabaniAyarlari::TFrmVeritabaniAyarlari(QVector<AyarSatiri> rows,
                                               const TGenelParametreler &genel,
                                               shell::Prompter &prompter, QWidget *parent)
    : QDialog(parent), satirlar_(std::move(rows)), genel_(genel), prompter_(prompter) {
    setWindowTitle(QStringLiteral("Veritabanı Düzenleme"));
    // Widgets added to the layouts below become children of the dialog, so Qt deletes them with
    // it.
    auto *top = new QVBoxLayout(this);
    auto *body = new QHBoxLayout;
    liste_ = new QTreeWidget;
    liste_->setHeaderLabels({QStringLiteral("Adı"), QStringLiteral("Açıklama")});
    liste_->setRootIsDecorated(false);
    liste_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    liste_->setMinimumWidth(280);
    // The stretch factors 2 and 3 split the width between the list and the detail panel.
    body->addWidget(liste_, 2);

    // All detail widgets sit under detay_ so that alanlariDoldur can disable the whole panel at
    // once when no row is selected.
    detay_ = new QWidget;
    auto *detail = new QVBoxLayout(detay_);
    detail->setContentsMargins(0, 0, 0, 0);
    auto *form = new QFormLayout;
    ad_ = new QLineEdit;
    aciklama_ = new QLineEdit;
    form->addRow(QStringLiteral("Adı :"), ad_);
    form->addRow(QStringLiteral("Açıklama :"), aciklama_);
    program_ = new QComboBox;
    // The combo index is what gets stored as the row's program; indices 1 to 4 also propose a
    // database path when chosen.
    program_->addItems(programTurleri());
    form->addRow(QStringLiteral("Program :"), program_);
    auto *pathRow = new QHBoxLayout;
    veritabani_ = new QLineEdit;
    gozat_ = new QPushButton(QStringLiteral("..."));
    gozat_->setFixedWidth(32);
    pathRow->addWidget(veritabani_);
    pathRow->addWidget(gozat_);
    form->addRow(QStringLiteral("Veritabanı :"), pathRow);
    detail->addLayout(form);

    // Button ids 0 (general settings) and 1 (own settings) are the values stored in hangiAyar and
    // tested by etkinlikleriGuncelle and dosyaYerel.
    hangiAyar_ = new QButtonGroup(this);
    auto *general = new QRadioButton(QStringLiteral("Bu bağlantı için genel ayarları kullan."));
    auto *own = new QRadioButton(QStringLiteral("Bu bağlantı için aşağıdaki ayarları kullan"));
    hangiAyar_->addButton(general, 0);
    hangiAyar_->addButton(own, 1);
    detail->addWidget(general);
    detail->addWidget(own);
    tipKutusu_ = new QGroupBox(QStringLiteral("Bağlantı Türü"));
    auto *kindLayout = new QHBoxLayout(tipKutusu_);
    // Id 0 means local and 1 means server; dosyaYerel treats only id 0 as local.
    baglantiTipi_ = new QButtonGroup(this);
    auto *yerel = new QRadioButton(QStringLiteral("Yerel"));
    auto *sunucu = new QRadioButton(QStringLiteral("Sunucu"));
    baglantiTipi_->addButton(yerel, 0);
    baglantiTipi_->addButton(sunucu, 1);
    kindLayout->addWidget(yerel);
    kindLayout->addWidget(sunucu);
    kindLayout->addStretch();
    detail->addWidget(tipKutusu_);
    auto *own2 = new QFormLayout;
    sunucu_ = new QLineEdit;
    kullanici_ = new QLineEdit;
    sifre_ = new QLineEdit;
    sifre_->setEchoMode(QLineEdit::Password);
    own2->addRow(QStringLiteral("Sunucu :"), sunucu_);
    own2->addRow(QStringLiteral("Kullanıcı :"), kullanici_);
    own2->addRow(QStringLiteral("Şifre :"), sifre_);
    detail->addLayout(own2);
    detail->addStretch();
    body->addWidget(detay_, 3);
    top->addLayout(body);

    auto *buttons = new QHBoxLayout;
    auto *add = new QPushButton(QStringLiteral("&Ekle"));
    auto *remove = new QPushButton(QStringLiteral("&Sil"));
    auto *ok = new QPushButton(QStringLiteral("&Tamam"));
    auto *cancel = new QPushButton(QStringLiteral("&Vazgeç"));
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    top->addLayout(buttons);

    connect(add, &QPushButton::clicked, this, &TFrmVeritabaniAyarlari::ekle);
    connect(remove, &QPushButton::clicked, this, &TFrmVeritabaniAyarlari::sil);
    connect(ok, &QPushButton::clicked, this, &TFrmVeritabaniAyarlari::tamam);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(gozat_, &QPushButton::clicked, this, &TFrmVeritabaniAyarlari::gozat);
    // The selection is passed on as a row index, which is -1 when the list has no current item.
    connect(liste_, &QTreeWidget::currentItemChanged, this,
            [this] { sec(liste_->indexOfTopLevelItem(liste_->currentItem())); });
    // textEdited fires only for typing, not for setText, so filling the fields does not write back
    // into the row.
    for (QLineEdit *e : {ad_, aciklama_, veritabani_, sunucu_, kullanici_, sifre_})
        connect(e, &QLineEdit::textEdited, this, &TFrmVeritabaniAyarlari::alanlardanAl);
    // Switching between general and own settings first stores the choice, then enables or disables
    // the own-settings widgets.
    connect(hangiAyar_, &QButtonGroup::idClicked, this, [this] {
        alanlardanAl();
        etkinlikleriGuncelle();
    });
    connect(baglantiTipi_, &QButtonGroup::idClicked, this, &TFrmVeritabaniAyarlari::alanlardanAl);
    // activated fires only for a user choice, so setCurrentIndex in alanlariDoldur does not
    // overwrite the stored path. Any other index keeps the typed path, and alanlardanAl then
    // stores both the program and the path.
    connect(program_, &QComboBox::activated, this, [this](int kind) {
        // A program kind proposes that program's usual database.
        if (kind >= 1 && kind <= 4) veritabani_->setText(standartVeritabaniYolu(kind));
        alanlardanAl();
    });

    // Each item starts empty and gets its text from its row, so item index i always matches
    // satirlar_[i].
    for (int i = 0; i < satirlar_.size(); ++i) {
        liste_->addTopLevelItem(new QTreeWidgetItem);
        listeSatiriniGuncelle(i);
    }
    // Selecting the first item fires currentItemChanged, which calls sec(0). With no rows, sec(-1)
    // disables the panel and shows a default-constructed row.
    if (!satirlar_.isEmpty())
        liste_->setCurrentItem(liste_->topLevelItem(0));
    else
        sec(-1);
    resize(820, 420);
}

// Returns silently for a row index that has no list item.
void TFrmVeritabaniAyarlari::listeSatiriniGuncelle(int row) {
    QTreeWidgetItem *item = liste_->topLevelItem(row);
    if (!item) return;
    item->setText(0, satirlar_[row].adi);
    item->setText(1, satirlar_[row].aciklama);
}

void TFrmVeritabaniAyarlari::sec(int row) {
    secili_ = row;
    alanlariDoldur();
}

void TFrmVeritabaniAyarlari::alanlariDoldur() {
    dolduruluyor_ = true;
    // Without a valid selection a default AyarSatiri is shown, so every field is cleared rather
    // than left with the previous row's values.
    const bool has = secili_ >= 0 && secili_ < satirlar_.size();
    detay_->setEnabled(has);
    const AyarSatiri s = has ? satirlar_[secili_] : AyarSatiri();
    ad_->setText(s.adi);
    aciklama_->setText(s.aciklama);
    // Out-of-range program values are clamped: with five entries a stored 7 shows index 4 and a
    // stored -1 shows index 0.
    program_->setCurrentIndex(std::clamp(s.program, 0, program_->count() - 1));
    veritabani_->setText(s.veritabani);
    // Any hangiAyar other than 0 checks button 1; for example, a stored 2 shows as own settings.
    hangiAyar_->button(s.hangiAyar == 0 ? 0 : 1)->setChecked(true);
    baglantiTipi_->button(s.baglantiTipi == 0 ? 0 : 1)->setChecked(true);
    sunucu_->setText(s.sunucu);
    kullanici_->setText(s.kullanici);
    sifre_->setText(s.sifre);
    // The flag is cleared before etkinlikleriGuncelle, which only changes enabled states.
    dolduruluyor_ = false;
    etkinlikleriGuncelle();
}

void TFrmVeritabaniAyarlari::alanlardanAl() {
    // Nothing is written while the fields are being filled or when no valid row is selected.
    if (dolduruluyor_ || secili_ < 0 || secili_ >= satirlar_.size()) return;
    AyarSatiri &s = satirlar_[secili_];
    s.adi = ad_->text();
    s.aciklama = aciklama_->text();
    s.program = program_->currentIndex();
    s.veritabani = veritabani_->text();
    // Because alanlariDoldur checks one button in each group, these ids come back as 0 or 1.
    s.hangiAyar = hangiAyar_->checkedId();
    s.baglantiTipi = baglantiTipi_->checkedId();
    s.sunucu = sunucu_->text();
    s.kullanici = kullanici_->text();
    s.sifre = sifre_->text();
    listeSatiriniGuncelle(secili_);
}

void TFrmVeritabaniAyarlari::etkinlikleriGuncelle() {
    // Only own settings enable the connection type and the server, user and password fields; name,
    // description, program and path stay editable either way.
    const bool own = hangiAyar_->checkedId() == 1;
    for (QWidget *w : std::initializer_list<QWidget *>{tipKutusu_, sunucu_, kullanici_, sifre_})
        w->setEnabled(own);
}

void TFrmVeritabaniAyarlari::ekle() {
    // Pending edits of the current row are stored before the selection moves to the new row.
    alanlardanAl();
    satirlar_.append(AyarSatiri());
    liste_->addTopLevelItem(new QTreeWidgetItem);
    // Making the new item current calls sec on the last index, which shows the default row. Its
    // list text stays empty until the name is edited.
    liste_->setCurrentItem(liste_->topLevelItem(int(satirlar_.size()) - 1));
    ad_->setFocus();
}

void TFrmVeritabaniAyarlari::sil() {
    if (secili_ < 0 || secili_ >= satirlar_.size()) return;
    if (!prompter_.question(QStringLiteral("Bu bağlantı kaydını silmek istediğinize emin misiniz?"),
                            QStringLiteral("Onay")))
        return;
    // The index is copied before secili_ is reset, because the row is removed by that index from
    // both the vector and the list.
    const int row = secili_;
    satirlar_.removeAt(row);
    // After removeAt the old index points at the next row, so secili_ is invalidated before taking
    // the item, which can change the current item.
    secili_ = -1;
    delete liste_->takeTopLevelItem(row);
    // Whatever item the list made current after the removal is shown, or nothing (-1) when the
    // list is now empty.
    sec(liste_->indexOfTopLevelItem(liste_->currentItem()));
}

void TFrmVeritabaniAyarlari::tamam() {
    // The last edits are stored first, so validation sees what is on screen. An empty result means
    // every row passed; otherwise the dialog stays open.
    alanlardanAl();
    const QString problem = ayarSatirlariniDogrula(satirlar_);
    if (!problem.isEmpty()) {
        prompter_.warning(problem);
        return;
    }
    accept();
}

bool TFrmVeritabaniAyarlari::dosyaYerel() const {
    // With general settings the global connection type decides; with own settings, the row's type
    // radio decides.
    if (hangiAyar_->checkedId() == 0) return genel_.baglantiTuru == TGenelParametreler::Yerel;
    return baglantiTipi_->checkedId() == 0;
}

void TFrmVeritabaniAyarlari::gozat() {
    // A server connection's path cannot be browsed, so it must be typed.
    if (!dosyaYerel()) {
        prompter_.warning(QStringLiteral(
            "Bağlantı türü sunucu iken veritabanı dosyasının yolu elle yazılmalıdır."));
        return;
    }
    // The dialog starts in the folder of the path typed so far.
    const QString start = QFileInfo(veritabani_->text()).absolutePath();
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("Veritabanı Dosyası"), start,
        QStringLiteral("Veritabanı Dosyaları (*.gdb *.GDB);;Tüm Dosya Türleri (*)"));
    // Cancelling the file dialog gives an empty path and leaves the field as it was.
    if (path.isEmpty()) return;
    veritabani_->setText(path);
    alanlardanAl();
}

}  // namespace dbmanager
