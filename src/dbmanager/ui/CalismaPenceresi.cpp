/*
 * Shared helpers for the work windows: file dialogs that start in the last folder used and
 * remember it in the program settings, extension completion for saved names, grid column sizing,
 * and loading or saving editor text with failures told through the main window's prompter.
 */
#include "dbmanager/ui/CalismaPenceresi.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLayout>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTableView>
#include <QToolBar>

#include "base/ProgramSettings.h"
#include "base/Prompter.h"
#include "store/Cp1254.h"

namespace dbmanager {

namespace {
const QString kSonKlasor = QStringLiteral("PENCERE/SonKlasor");
}

QString sonKlasor() {
    auto settings = shell::openProgramSettings(QStringLiteral("TABLOMAT"));
    const QString dir = settings->value(kSonKlasor).toString();
    // Falls back to the home folder when nothing is stored or the stored folder no longer exists.
    return !dir.isEmpty() && QFileInfo(dir).isDir() ? dir : QDir::homePath();
}

void sonKlasoruYaz(const QString &file) {
    auto settings = shell::openProgramSettings(QStringLiteral("TABLOMAT"));
    // Only the file's folder is stored, as an absolute path.
    settings->setValue(kSonKlasor, QFileInfo(file).absolutePath());
}

void sutunlariSigdir(QTableView *grid) {
    grid->setWordWrap(false);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 8);
    QHeaderView *h = grid->horizontalHeader();
    h->setResizeContentsPrecision(200);  // rows looked at per column
    grid->resizeColumnsToContents();
    // Each width gets 8 pixels of padding and is held between 60 and 420: a column measured at 500
    // becomes 420, one at 20 becomes 60.
    for (int c = 0; c < h->count(); ++c)
        h->resizeSection(c, std::clamp(h->sectionSize(c) + 8, 60, 420));
}

QString uzantiEkle(const QString &path, const QString &selectedFilter) {
    // Empty names (a cancelled dialog) and names that already have an extension are returned
    // unchanged.
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty()) return path;
    // Takes the first "*.ext" in the filter: "Sorgu Dosyaları (*.sql)" adds ".sql", while "*" or
    // "*.*" has no letters after the dot and adds nothing.
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9]+)"));
    const QRegularExpressionMatch m = pattern.match(selectedFilter);
    return m.hasMatch() ? path + u'.' + m.captured(1).toLower() : path;
}

QString CalismaPenceresi::dosyaSor(bool kaydet, const QString &caption, const QString &filter) {
    QString selected;
    QString path =
        kaydet ? QFileDialog::getSaveFileName(this, caption, sonKlasor(), filter, &selected)
               : QFileDialog::getOpenFileName(this, caption, sonKlasor(), filter, &selected);
    if (path.isEmpty()) return path;
    // Only saved names are completed, and before the folder is remembered.
    if (kaydet) path = uzantiEkle(path, selected);
    sonKlasoruYaz(path);
    return path;
}

void CalismaPenceresi::aracCubuguSigsin(QToolBar *bar) {
    // The layout's side margins are added so the whole bar fits inside the window.
    const QMargins m = layout() ? layout()->contentsMargins() : QMargins();
    setMinimumWidth(bar->sizeHint().width() + m.left() + m.right());
}

bool CalismaPenceresi::metniDosyadanAc(QPlainTextEdit *editor, const QString &path) {
    bool ok = false;
    QString why;
    const QString text = metinDosyasiOku(path, &ok, &why);
    if (!ok) {
        ortam_.prompter().error(why);
        return false;
    }
    editor->setPlainText(text);
    return true;
}

bool CalismaPenceresi::metniDosyayaKaydet(const QPlainTextEdit *editor, const QString &path) {
    if (metinDosyasiYaz(path, editor->toPlainText())) return true;
    ortam_.prompter().error(QStringLiteral("%1 dosyası yazılamadı..!").arg(path));
    return false;
}

}  // namespace dbmanager
