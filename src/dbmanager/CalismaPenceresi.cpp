#include "CalismaPenceresi.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QStringDecoder>

#include "shell/Prompter.h"
#include "store/Cp1254.h"

namespace dbmanager {

QString metinDosyasiOku(const QString &path, bool *ok) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (ok) *ok = false;
        return {};
    }
    QByteArray bytes = f.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) text = store::fromCp1254(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (ok) *ok = true;
    return text;
}

bool metinDosyasiYaz(const QString &path, const QString &text) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(text.toUtf8());
    return f.commit();
}

bool CalismaPenceresi::metniDosyadanAc(QPlainTextEdit *editor, const QString &path) {
    bool ok = false;
    const QString text = metinDosyasiOku(path, &ok);
    if (!ok) {
        ortam_.prompter().error(QStringLiteral("%1 dosyası okunamadı..!").arg(path));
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
