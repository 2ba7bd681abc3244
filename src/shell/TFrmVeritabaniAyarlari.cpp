/*
 * Builds the database connection settings dialog, fills it from a TVeritabaniAyarlari object and
 * writes the edited fields back only through store(). The "&Deneme" button calls testConnection(),
 * which builds parameters from the typed fields and attaches and detaches a throwaway
 * store::Database, leaving the settings object untouched. run() is the entry point: it shows the
 * dialog modally and calls store() only when it is accepted, so cancelling discards every edit
 * even after a successful test.
 */
#include "shell/TFrmVeritabaniAyarlari.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "base/Prompter.h"
#include "data/TVeritabaniAyarlari.h"
#include "store/Database.h"
#include "store/FbError.h"

namespace shell {

TFrmVeritabaniAyarlari::TFrmVeritabaniAyarlari(TVeritabaniAyarlari &settings, Prompter &prompter,
                                               QWidget *parent)
    : QDialog(parent), settings_(settings), prompter_(prompter) {
    // The caption starts with the settings' program key.
    setWindowTitle(settings.programKey() + QStringLiteral(" Veritabanı Ayarları..."));
    auto *top = new QVBoxLayout(this);

    auto *explanation = new QLabel(QStringLiteral(
        "Aşağıdaki bilgiler bu bilgisayarın FIREBIRD sunucu bilgisayarına bağlanması için\n"
        "kullanılır. Değişiklikler sadece bu bilgisayarda etkilidir. Tek bilgisayar ile\n"
        "kullanımlarda Bağlantı türü \"Yerel\" seçilmelidir."));
    top->addWidget(explanation);

    auto *kindBox = new QGroupBox(QStringLiteral("Bağlantı Türü"));
    auto *kindLayout = new QHBoxLayout(kindBox);
    choice_ = new QButtonGroup(this);
    auto *yerel = new QRadioButton(QStringLiteral("Yerel"));
    auto *sunucu = new QRadioButton(QStringLiteral("Sunucu"));
    // The button ids are the TVeritabaniAyarlari enum values, so checkedId() later yields the
    // connection kind that store() and testConnection() pass on as is.
    choice_->addButton(yerel, TVeritabaniAyarlari::Yerel);
    choice_->addButton(sunucu, TVeritabaniAyarlari::Sunucu);
    kindLayout->addWidget(yerel);
    kindLayout->addWidget(sunucu);
    kindLayout->addStretch();
    top->addWidget(kindBox);

    auto *form = new QFormLayout;
    server_ = new QLineEdit;
    dataFolder_ = new QLineEdit;
    reportFolder_ = new QLineEdit;
    form->addRow(QStringLiteral("Sunucu :"), server_);
    form->addRow(
        QString(),
        new QLabel(QStringLiteral(
            "! Sunucu seçiminde dahi aşağıya veritabanının o bilgisayardaki yolu yazılır.")));
    form->addRow(QStringLiteral("Veritabanı :"), dataFolder_);
    form->addRow(QStringLiteral("Raporlar :"), reportFolder_);
    top->addLayout(form);
    top->addWidget(new QLabel(QStringLiteral(
        "! Yukarıdaki Bilgileri Sadece Veritabanı Yöneticinizden Öğrenebilirsiniz.")));

    auto *buttons = new QHBoxLayout;
    auto *test = new QPushButton(QStringLiteral("&Deneme"));
    auto *ok = new QPushButton(QStringLiteral("&Tamam"));
    auto *cancel = new QPushButton(QStringLiteral("&Vazgeç"));
    test->setObjectName(QStringLiteral("Deneme"));
    ok->setObjectName(QStringLiteral("Tamam"));
    cancel->setObjectName(QStringLiteral("Vazgec"));
    ok->setDefault(true);
    buttons->addWidget(test);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    top->addLayout(buttons);
    connect(test, &QPushButton::clicked, this, [this] { testConnection(); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Fill from the object; empty folders show the defaults.
    (settings.secim() == TVeritabaniAyarlari::Sunucu ? sunucu : yerel)->setChecked(true);
    server_->setText(settings.server());
    // An empty stored folder shows the default path, so accepting the dialog unchanged stores the
    // default rather than an empty string, because store() copies the text as shown.
    dataFolder_->setText(settings.dataFolder().isEmpty() ? TVeritabaniAyarlari::defaultDataFolder()
                                                         : settings.dataFolder());
    reportFolder_->setText(settings.reportFolder().isEmpty()
                               ? TVeritabaniAyarlari::defaultReportFolder()
                               : settings.reportFolder());
    setMinimumWidth(560);
    // Together with the minimum width, this keeps the dialog at its laid-out size so the user
    // cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TFrmVeritabaniAyarlari::store() const {
    // The constructor always checks one radio button, and the exclusive group lets none be
    // unchecked, so this is always one of the two enum ids.
    settings_.setSecim(choice_->checkedId());
    settings_.setServer(server_->text());
    settings_.setDataFolder(dataFolder_->text());
    settings_.setReportFolder(reportFolder_->text());
}

bool TFrmVeritabaniAyarlari::testConnection() {
    // The parameters come from the typed fields, not from settings_, so an unsaved edit can be
    // tested. The report folder plays no part in the test.
    const store::ConnectionParams params =
        settings_.testParams(choice_->checkedId(), server_->text(), dataFolder_->text());
    bool connected = false;
    // Only FbError counts as a failed connection; any other exception propagates to the caller.
    // The explicit detach means an error while detaching also reports failure.
    try {
        store::Database db;
        db.attach(params);
        db.detach();
        connected = true;
    } catch (const store::FbError &) {
    }
    if (connected) {
        prompter_.information(QStringLiteral("Bağlantı Kuruldu."));
    } else {
        prompter_.error(QStringLiteral("Bağlantı Sağlanamadı."));
    }
    // The user has already been told the outcome; the return value only serves callers that drive
    // the test from code.
    return connected;
}

bool TFrmVeritabaniAyarlari::run(TVeritabaniAyarlari &settings, Prompter &prompter,
                                 QWidget *parent) {
    // The dialog lives on the stack and holds references to settings and prompter, so both must
    // outlive this call.
    TFrmVeritabaniAyarlari dialog(settings, prompter, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    dialog.store();
    return true;
}

}  // namespace shell
