#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace store {
class Dataset;
}

namespace declarations {

class BeyannameKurallari;

// How a kind's period is chosen: a month ("Ocak" … "Aralık"), or a quarter of the provisional-tax
// kinds ("1. Dönem" … "4. Dönem", with the quarter's first month in AY).
enum class DonemSekli { Aylik, Ceyrek };

// One detail table of a kind: its rows carry the header's ID in BEY_ID and the taxpayer's ID in
// MUKELLEF_ID.
struct CocukTablo {
    QString tablo;               // "KDV1_TEVKIFAT"
    store::Dataset *veriKumesi;  // IBDSKDV1_Tevkiyat (select filtered by :BEY_ID)
    QString baslik;              // grid or sub-tab caption: "TEVKİFAT UYGULANMAYAN İŞLEMLER"
    bool silinir = true;         // deleted with the declaration ("Sil", the close query's No)
};

// Everything the common declaration model needs to know about one kind. A kind is this
// description plus its own rules object; the model (Beyanname) does the rest.
struct BeyannameTuru {
    QString kod;                       // BEY_KODU / BEYANNAMETURU: "KDV1"
    QString ad;                        // registry title: "KATMA DEĞER VERGİSİ BEYANNAMESİ 1"
    QString baslikTablosu;             // "KDV1_GENEL"
    store::Dataset *baslik = nullptr;  // IBDSKDV1_Genel (select filtered by :MUKELLEFID)
    store::Dataset *donemKontrolu = nullptr;  // IBQKDV1AyKontrol: the duplicate-period query
    QVector<CocukTablo> cocuklar;             // in the order they are deleted
    DonemSekli donemSekli = DonemSekli::Aylik;
    QString kendiSifati;      // capacity in which the taxpayer files the kind himself
    QString formBasligi;      // entry form caption without the approval suffix: "KDV 1 Beyannamesi"
    QString yazdirmaSablonu;  // template name under the report folder: "\KDV1_Beyannamesi.fr3"
    QString ayniDonemSorusu;  // the duplicate-period question
    QString formAlarmEki;     // alarm memo suffix from the entry form
    QString listeAlarmEki;    // alarm memo suffix from the list window
    bool silindiktenSonraListeAcikKalir = true;  // the list window stays open after "Sil"
    BeyannameKurallari *kurallar = nullptr;      // the kind's rules (may be null)

    // The detail table of a dataset, or null.
    const CocukTablo *cocuk(const store::Dataset &ds) const;
    const CocukTablo *cocuk(const QString &tablo) const;
};

// One column of a saved-declaration list window, in order.
struct ListeSutunu {
    QString alan;    // TIP, YIL, AY / DONEM, VERGIDAIRESI, DEGISIKLIKTAR, DEGISIKLIKKULLANICI, ONAY
    QString baslik;  // "Dönem Tipi", "Yıl", "Ay" / "Dönem", …
};
QVector<ListeSutunu> listeSutunlari(const BeyannameTuru &tur);

// The list window's footer under "Vergi Dairesi": "Toplam 3 Adet Beyanname".
QString listeAltBilgisi(int satirSayisi);

// The approval states ("Onaysız", "Onaylı") and their cell colours in the list window
// (red, green, blue).
QString onaysiz();
QString onayli();
struct Renk {
    int kirmizi, yesil, mavi;
};
Renk onayRengi(const QString &onay);

// Turkish month names by number (1 = "Ocak" … 12 = "Aralık"); empty outside 1-12.
QString ayAdi(int ay);
// Month number of a Turkish month name; 0 when it is not one.
int ayNumarasi(const QString &ad);
const QStringList &ayAdlari();
// "1. Dönem" … "4. Dönem".
const QStringList &donemAdlari();
// Period types of the monthly kinds' entry forms: "Aylık", "3 Aylık".
const QStringList &donemTipleri();

}  // namespace declarations
