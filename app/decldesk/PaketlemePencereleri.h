#pragma once

#include <QString>
#include <memory>

namespace shell {
class Prompter;
class TDMBS;
class TFrmMain;
}  // namespace shell

namespace efile {

class XmlOlusturmaKomutu;

// The program's XML folder ("XMLS") and packages folder ("Paketler") under its home.
QString xmlKlasoru();
QString paketKlasoru();

// Binds "Paketleme" of the KDV1 and KDV2 declarations (menu and navigation bar) to the kinds'
// packaging windows over the active taxpayer's returns of that kind.
void paketlemePencereleriniBagla(shell::TFrmMain &main, shell::TDMBS &dm,
                                 shell::Prompter &prompter);

// "XML Oluştur" of the declaration windows, over the data module: the active taxpayer's folder
// under the XML folder, the tax offices of the code lists.
std::unique_ptr<XmlOlusturmaKomutu> xmlOlusturmaKomutu(shell::TDMBS &dm);

}  // namespace efile
