#pragma once

#include <QString>

namespace shell {

// Web addresses and outside files that the main window uses, read from the program's settings
// (group GENEL of the program key), each with its default:
//   DUYURUSUNUCU       host of the announcement document (empty: no announcement check)
//   VERGITAKVIMI       address of the tax-calendar page (empty: the panel says so)
//   GUNCELLEMEMERKEZI  address of the product-update page
//   EBYN               folder of the tax administration's declaration editor
//                      (default C:\ebyn on Windows, ~/ebyn elsewhere)
//   OFDEX              the editor's start file (default EBYN/ofdex.bat, or ofdex.sh off Windows)
//   KILAVUZ            the user manual (default program home/YardimKlvz.pdf)
struct ProgramAdresleri {
    QString duyuruSunucusu;
    QString vergiTakvimi;
    QString guncellemeMerkezi;
    QString ebynKlasoru;
    QString ofdex;
    QString kullanimKilavuzu;

    static ProgramAdresleri oku(const QString &programKey);
};

}  // namespace shell
