/*
 * Loads and saves a work window's statement text through the shared text-file helpers, showing
 * each failure through the main window's prompter and returning false.
 */
#include "CalismaPenceresi.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QStringDecoder>

#include "shell/Prompter.h"
#include "store/Cp1254.h"

namespace dbmanager {

bool CalismaPenceresi::metniDosyadanAc(QPlainTextEdit *editor, const QString &path) {
    bool ok = false;
    QString why;
    // On failure the helper's Turkish reason is shown and the editor keeps its old text.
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
