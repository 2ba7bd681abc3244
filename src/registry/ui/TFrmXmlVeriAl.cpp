/*
 * Dialog that fills the taxpayer dataset it was given from an XML file. The path is typed, chosen
 * with the "..." button or chosen with F3, and aktar then reads a taxpayer identity from it with
 * mukellefKimligiOku and copies it in with mukellefKimliginiAktar. The dialog closes with accept
 * only after both steps succeed; every failure shows a message and leaves the dialog open.
 */
#include "registry/ui/TFrmXmlVeriAl.h"

#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "base/ProgramAdresleri.h"
#include "base/Prompter.h"
#include "registry/MukellefIslemleri.h"
#include "store/Dataset.h"
#include "store/FbError.h"
#include "widgets/DbWidgets.h"

namespace registry {

TFrmXmlVeriAl::TFrmXmlVeriAl(store::Dataset &mukellef, QWidget *parent)
    : QDialog(parent), mukellef_(mukellef) {
    setWindowTitle(QStringLiteral("XML'den Veri Alma"));
    auto *form = new QFormLayout(this);
    // "C:\ebyn\beyannameler": the declarations folder of the tax administration's editor.
    const QString ebyn = shell::ProgramAdresleri::oku(QStringLiteral("KRV_ZEZIZI")).ebynKlasoru;
    // The path starts as the beyannameler folder under the folder read from the program addresses,
    // written with native separators.
    file_ = new QLineEdit(
        QDir::toNativeSeparators(QDir(ebyn).filePath(QStringLiteral("beyannameler"))));
    auto *browse = new QPushButton(QStringLiteral("..."));
    // Not auto-default, so the browse button does not become the dialog's default button when it
    // gets focus.
    browse->setAutoDefault(false);
    auto *row = new QHBoxLayout;
    row->addWidget(file_, 1);
    row->addWidget(browse);
    form->addRow(QStringLiteral("XML Dosyası :"), row);
    auto *buttons = new QHBoxLayout;
    auto *aktar = new QPushButton(QStringLiteral("Aktar"));
    auto *cikis = new QPushButton(QStringLiteral("Çıkış"));
    aktar->setObjectName(QStringLiteral("Aktar"));
    buttons->addStretch();
    buttons->addWidget(aktar);
    buttons->addWidget(cikis);
    form->addRow(buttons);
    connect(browse, &QPushButton::clicked, this, &TFrmXmlVeriAl::dosyaSec);
    connect(aktar, &QPushButton::clicked, this, &TFrmXmlVeriAl::aktar);
    connect(cikis, &QPushButton::clicked, this, &QDialog::reject);
    resize(520, 110);
}

void TFrmXmlVeriAl::dosyaSec() {
    // The chooser opens at the current path; cancelling it returns an empty path and the field is
    // left unchanged.
    const QString path = QFileDialog::getOpenFileName(this, windowTitle(), file_->text(),
                                                      QStringLiteral("XML Dosyası (*.XML *.xml)"));
    if (!path.isEmpty()) file_->setText(QDir::toNativeSeparators(path));
}

void TFrmXmlVeriAl::aktar() {
    // Separators are turned back to '/' for the reader; an empty or blank field does nothing and
    // shows no message.
    const QString path = QDir::fromNativeSeparators(file_->text().trimmed());
    if (path.isEmpty()) return;
    std::optional<MukellefKimligi> k;
    // Database errors show their own message, and any other exception shows the path and its
    // what() text; in both cases the function returns before anything is copied.
    try {
        k = mukellefKimligiOku(path);
    } catch (const store::FbError &e) {
        widgets::prompter().error(e.message());
        return;
    } catch (const std::exception &e) {
        widgets::prompter().error(
            QStringLiteral("XML dosyası okunamadı: %1\n%2")
                .arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(e.what())));
        return;
    }
    // The file gave no identity, so the user is asked to choose an XML file.
    if (!k) {
        widgets::prompter().error(QStringLiteral("Aktarım için lütfen XML dosyası Seçiniz..!"));
        return;
    }
    try {
        mukellefKimliginiAktar(mukellef_, *k);
    } catch (const store::FbError &e) {
        // Sizes, digits or characters that do not fit: nothing was copied.
        widgets::prompter().warning(e.userText());
        return;
    }
    widgets::prompter().information(QStringLiteral("XML dosyası Başarıyla Aktarıldı..!"));
    // Success is reported first, then the dialog closes as accepted.
    accept();
}

void TFrmXmlVeriAl::keyPressEvent(QKeyEvent *event) {
    // F3 opens the chooser like the "..." button; other keys go to QDialog, which keeps its Enter
    // and Esc handling.
    if (event->key() == Qt::Key_F3) {
        dosyaSec();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace registry
