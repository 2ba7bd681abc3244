/*
 * Implements the print-pdf and template-installation commands of the command-line tool. printPdf
 * separates the --report-folder option from the positional arguments and attaches the data
 * folder's parameter database, in embedded mode, to a fresh data module. It then picks a template:
 * the kind's print template for a saved KDV1 or KDV2 declaration opened through that kind's rules,
 * or a named list template over the taxpayer report query. The template is loaded into the report
 * object, prepared into pages and written as a PDF file. Exit codes are 0 on success, 1 when a
 * step or an input fails, and 2 for wrong usage or an unknown kind.
 */
#include "BaskiKomutu.h"

#include <QDir>
#include <QFileInfo>

#include "base/Prompter.h"
#include "data/ParameterDatabase.h"
#include "data/TDMBS.h"
#include "data/TVeritabaniAyarlari.h"
#include "declarations/kdv1/Kdv1Rules.h"
#include "declarations/kdv2/Kdv2Rules.h"
#include "reports/BeyannameBaskisi.h"
#include "reports/MukellefRaporu.h"
#include "reports/PageRenderer.h"
#include "reports/SablonKurulumu.h"
#include "reports/TDMRapor.h"
#include "store/FbError.h"

namespace {

// Messages that rules would show in a window go to the error stream; questions are answered
// with No (nothing is changed without a user to ask).
class ConsolePrompter : public shell::Prompter {
public:
    explicit ConsolePrompter(QTextStream &err) : err_(err) {}
    void information(const QString &text, const QString &) override { say(text); }
    void warning(const QString &text, const QString &) override { say(text); }
    void error(const QString &text, const QString &) override { say(text); }
    // The default answer is ignored: a question always gets No, so the rules take their cautious
    // branch without a user.
    bool question(const QString &text, const QString &, bool) override {
        say(text);
        return false;
    }
    // Cancel is returned for every three-way question, which stops the step that asked it.
    Answer questionYesNoCancel(const QString &text, const QString &) override {
        say(text);
        return Answer::Cancel;
    }

private:
    // Flushes each message so it appears in order with later output, even if the command ends
    // right after.
    void say(const QString &text) {
        err_ << text << "\n";
        err_.flush();
    }
    // Held by reference: the stream must outlive the prompter, which it does in printPdf because
    // the caller owns the stream.
    QTextStream &err_;
};

// Returns 2, the same exit code as the tool's general usage error.
int printUsage(QTextStream &err) {
    err << "Kullanım:\n"
           "  decldesk-cli print-pdf VERI_KLASORU KDV1|KDV2 BEYANNAME_ID CIKTI.pdf "
           "[--report-folder "
           "KLASOR]\n"
           "  decldesk-cli print-pdf VERI_KLASORU TAXPAYERS SABLON CIKTI.pdf [--report-folder "
           "KLASOR]\n";
    err.flush();
    return 2;
}

}  // namespace

// An empty reportFolder means the default report folder derived from the data folder. On failure
// only the error text is written and 1 is returned; on success the counts of newly installed and
// kept templates are printed.
int installTemplates(const QString &dataFolder, const QString &reportFolder, QTextStream &out,
                     QTextStream &err) {
    const QString folder =
        reportFolder.isEmpty() ? reports::varsayilanRaporKlasoru(dataFolder) : reportFolder;
    const reports::SablonKurulumu r = reports::sablonlariKur(folder);
    if (!r.ok()) {
        err << r.hata << "\n";
        return 1;
    }
    out << "Rapor şablonları: " << QDir::toNativeSeparators(folder) << " (" << r.kurulan.size()
        << " yeni";
    if (!r.korunan.isEmpty()) out << ", " << r.korunan.size() << " mevcut şablon korundu";
    out << ")\n";
    return 0;
}

int printPdf(const QStringList &arguments, QTextStream &out, QTextStream &err) {
    QStringList args;
    QString reportFolder;
    // The option and its value are removed wherever they appear; [D, KDV1, 5, o.pdf,
    // --report-folder, R] leaves four positionals and sets reportFolder to R. A trailing
    // --report-folder with no value stays positional, so the count check below fails.
    for (int i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == u"--report-folder" && i + 1 < arguments.size())
            reportFolder = arguments[++i];
        else
            args << arguments[i];
    }
    // Exactly four positionals are accepted: data folder, kind, declaration number or template,
    // and output file.
    if (args.size() != 4) return printUsage(err);
    const QString dataFolder = args[0];
    // Upper-cased so that "kdv1" or "taxpayers" are accepted as well.
    const QString kind = args[1].toUpper();
    const QString outFile = args[3];
    // Settled before the settings object below receives it, so the report object sees the default
    // folder too.
    if (reportFolder.isEmpty()) reportFolder = reports::varsayilanRaporKlasoru(dataFolder);

    const QString file = store::parametre::databasePath(dataFolder);
    // A missing database file is reported with its path and exit code 1, without attaching
    // anything.
    if (!QFileInfo::exists(file)) {
        err << "Veritabanı dosyası bulunamadı: " << QDir::toNativeSeparators(file) << "\n";
        return 1;
    }
    // Only user, password and character set come from the settings; the file and embedded mode are
    // set next.
    shell::TVeritabaniAyarlari settings(0, shell::TDMBS::programKey());
    store::ConnectionParams params = settings.connectionParams();
    params.database = file;
    params.embedded = true;

    shell::TDMBS dm;
    dm.IBDBParametre.attach(params);
    // A second settings object carries the data and report folders; ownership moves into the data
    // module.
    auto ayarlar = std::make_unique<shell::TVeritabaniAyarlari>(0, shell::TDMBS::programKey());
    ayarlar->setDataFolder(dataFolder);
    ayarlar->setReportFolder(reportFolder);
    dm.setAyarlar(std::move(ayarlar));
    ConsolePrompter prompter(err);
    reports::TDMRapor rapor(dm);
    // Declared outside the branches so the rules, and the declaration they open, live until the
    // function returns, past preparation and writing.
    std::unique_ptr<declarations::TurKurallari> kurallar;

    QString templatePath;
    QString title;
    QString error;
    if (kind == u"TAXPAYERS" || kind == u"MUKELLEF") {
        QString name = args[2];
        // An existing file path is used as it is; anything else is taken as a template name and
        // resolved through the report object.
        templatePath = QFileInfo(name).isFile() ? name : rapor.sablonYolu(name);
        // The taxpayer report query is opened before the template is loaded, so the list has rows
        // when the report is prepared.
        reports::mukellefRaporunuAc(rapor.IBQMukellefRapor, reports::mukellefRaporSorgusu({}, -1));
        // The window title is the file name without its last extension: "Rapor/Liste.v1.rep" gives
        // "Liste.v1".
        title = QFileInfo(templatePath).completeBaseName();
    } else if (kind == u"KDV1" || kind == u"KDV2") {
        bool ok = false;
        // A non-numeric id leaves ok false, and the declaration is then never opened.
        const int id = args[2].toInt(&ok);
        if (kind == u"KDV1")
            kurallar = std::make_unique<declarations::Kdv1Rules>(dm, prompter);
        else
            kurallar = std::make_unique<declarations::Kdv2Rules>(dm, prompter);
        // Short-circuits, so an unparsable number and a declaration that cannot be opened give the
        // same message and exit code 1.
        if (!ok || !reports::beyannameyiBaskiyaAc(kurallar->beyanname(), id)) {
            err << kind << " beyannamesi bulunamadı: " << args[2] << "\n";
            return 1;
        }
        // The template path depends on the opened declaration and on the report folder.
        templatePath = kurallar->beyanname().yazdirmaSablonu(rapor.raporKlasoru());
        title = kurallar->tur().formBasligi;
    } else {
        // An unknown kind is a usage error and returns 2, not 1.
        err << "Bu tür için yazdırma yok: " << args[1] << " (KDV1, KDV2 ya da TAXPAYERS)\n";
        return 2;
    }
    // Checked here so a missing template is reported with its path before the report object tries
    // to load it.
    if (!QFileInfo::exists(templatePath)) {
        err << "Rapor şablonu bulunamadı: " << QDir::toNativeSeparators(templatePath) << "\n";
        return 1;
    }
    if (!rapor.sablonYukle(templatePath, &error)) {
        err << error << "\n";
        return 1;
    }
    const reports::PreparedReport prepared = rapor.hazirla();
    // Preparation warnings are printed but do not stop the PDF from being written.
    for (const QString &w : prepared.warnings)
        err << "Uyarı: " << w << "\n";
    if (!reports::writePdf(prepared, outFile, &error, title)) {
        err << error << "\n";
        return 1;
    }
    // Prints the absolute path even when a relative output file was given, together with the
    // number of prepared pages.
    out << "PDF yazıldı: " << QDir::toNativeSeparators(QFileInfo(outFile).absoluteFilePath())
        << " (" << prepared.pages.size() << " sayfa)\n";
    return 0;
}
