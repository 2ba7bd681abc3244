/*
 * Writes one declaration's XML in single-file mode and reports the result through the prompter.
 * The header is taken from the window's dataset when that dataset's current row is the declaration
 * asked for; otherwise XmlYazici reads the stored header.
 */
#include "efile/ui/XmlOlusturmaKomutu.h"

#include "base/Prompter.h"
#include "declarations/common/BeyannameTuru.h"
#include "efile/XmlCerceve.h"
#include "store/Dataset.h"
#include "store/FbError.h"

namespace efile {

XmlOlusturmaKomutu::XmlOlusturmaKomutu(store::Database &db,
                                       const codelists::CodeList &vergiDaireleri,
                                       std::function<QString()> mukellefKodu, QString xmlKlasoru)
    : db_(db),
      vergiDaireleri_(vergiDaireleri),
      mukellefKodu_(std::move(mukellefKodu)),
      xmlKlasoru_(std::move(xmlKlasoru)) {}

bool XmlOlusturmaKomutu::xmlOlustur(const declarations::BeyannameTuru &tur,
                                    const QVariant &beyannameId, shell::Prompter &prompter) {
    const std::optional<BeyannameTuru> t = turBul(tur.kod);
    // An unknown kind code or a null ID returns false with no message.
    if (!t || beyannameId.isNull()) return false;
    // The header as the window shows it.
    Kayit gosterilen;
    const Kayit *baslik = nullptr;
    // Only a header dataset that is open, not empty and positioned on the same ID stands in for
    // the stored header, and every one of its fields is copied.
    if (store::Dataset *ds = tur.baslik;
        ds && ds->isActive() && !ds->isEmpty() &&
        ds->value(QStringLiteral("ID")).toLongLong() == beyannameId.toLongLong()) {
        for (const store::Column &c : ds->fields())
            gosterilen.ekle(c.name, ds->value(c.name));
        baslik = &gosterilen;
    }
    try {
        XmlYazici yazici(db_, vergiDaireleri_);
        // No taxpayer ID is given, so the header is not checked against a taxpayer. A missing
        // taxpayer-code function gives an empty code.
        yazici.tekDosyaYaz({*t, beyannameId.toInt()}, xmlKlasoru_,
                           mukellefKodu_ ? mukellefKodu_() : QString(), baslik);
    } catch (const XmlHatasi &e) {
        prompter.error(e.mesaj(), shell::Prompter::defaultCaption());
        return false;
    } catch (const store::FbError &e) {
        prompter.error(e.userText());
        return false;
    }
    prompter.information(XmlYazici::basariMesaji());
    return true;
}

}  // namespace efile
