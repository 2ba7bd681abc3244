#pragma once

#include <QString>
#include <functional>

#include "declarations/common/BeyannameKomutlari.h"

namespace codelists {
class CodeList;
}
namespace store {
class Database;
}

namespace efile {

// "XML Oluştur" of the declaration windows and "Xml Oluştur" of the saved-declaration lists:
// writes the declaration in single-file mode into the active taxpayer's folder under the XML
// folder and tells the user. The header is written as the window holds it (changes not yet
// saved included); the lists as they are stored.
class XmlOlusturmaKomutu : public declarations::XmlOlusturma {
public:
    XmlOlusturmaKomutu(store::Database &db, const codelists::CodeList &vergiDaireleri,
                       std::function<QString()> mukellefKodu, QString xmlKlasoru);

    bool xmlOlustur(const declarations::BeyannameTuru &tur, const QVariant &beyannameId,
                    shell::Prompter &prompter) override;

private:
    store::Database &db_;
    const codelists::CodeList &vergiDaireleri_;
    std::function<QString()> mukellefKodu_;
    QString xmlKlasoru_;
};

}  // namespace efile
