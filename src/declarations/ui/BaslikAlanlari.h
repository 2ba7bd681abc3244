#pragma once

#include <QList>
#include <QPair>
#include <QStringList>
#include <functional>

#include "registry/Secimler.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QWidget;

namespace store {
class Dataset;
}
namespace widgets {
class DbEdit;
}

namespace declarations {

class BeyannameFormu;
class TurKurallari;

// The header fields every entry form has, bound to its header dataset: edits sized to their
// columns, digits-only numbers, amounts, searches on the ellipsis button and F3.

// An edit of a header column: the taxpayer, declarant and preparer numbers take digits only;
// amounts show "#,##0.00" and refuse letters.
widgets::DbEdit *baslikAlani(store::Dataset &baslik, const QString &alan, int genislik = 0);
// A computed amount: shown, not typed into.
widgets::DbEdit *hesaplananTutar(store::Dataset &baslik, const QString &alan);
// An amount the user types (Turkish format, letters refused).
widgets::DbEdit *girilenTutar(store::Dataset &baslik, const QString &alan);

// A field with an ellipsis button that opens a search; F3 in the field opens it too. The hint
// ("{F3 Vergi Dairesi Arama}") is shown beside it.
QWidget *aramaliAlan(QLineEdit *alan, const QString &ipucu, std::function<void()> ara);

// "Vergi Dairesi :" with its search (filling what hedef says) and the period: type, month (or
// the kind's own period fields) and year.
QGroupBox *vergiDairesiVeDonem(BeyannameFormu &form, store::Dataset &baslik,
                               registry::VergiDairesiHedefi hedef, const QStringList &donemTipleri,
                               const QStringList &aylar);
// The taxpayer block (as it stood when the declaration was made).
QGroupBox *mukellefBilgileri(store::Dataset &baslik);
// "Beyannamenin Hangi Sıfatla Verildiği": the capacity and the declarant, with the taxpayer
// search (filling what hedef says).
QGroupBox *beyanEdenBilgileri(BeyannameFormu &form, store::Dataset &baslik,
                              const QStringList &sifatlar, registry::MukellefHedefi hedef);
// "Beyannameyi Düzenleyen": the preparing accountant, with the accountant search.
QGroupBox *hazirlayanBilgileri(BeyannameFormu &form, store::Dataset &baslik,
                               registry::MusavirHedefi hedef);
// The "Düzenleme Bilgileri" page: the declarant block beside the preparer block.
QWidget *duzenlemeBilgileri(BeyannameFormu &form, store::Dataset &baslik,
                            const QStringList &sifatlar, registry::MukellefHedefi beyanEden,
                            registry::MusavirHedefi hazirlayan);

// The form's own heading on its first tab: title, sub-title and form number ("KATMA DEĞER
// VERGİSİ BEYANNAMESİ", "(Vergi Sorumluları İçin)", "1015 B").
QWidget *formKimligi(const QString &baslik, const QString &altBaslik, const QString &formNo);

// The nothing-to-declare box "Beyannamede beyan edilecek bilgim bulunmamaktadır." over BILGI:
// ticking goes through the rules' question; Enter and the arrows move as in the edits.
QCheckBox *bilgiKutusu(TurKurallari &kurallar, store::Dataset &baslik);

// Rows of "caption : amount" over header columns, in `kolon` columns of rows; the columns in
// `girilenler` are typed by the user, the others are computed and only shown.
QWidget *tutarSatirlari(store::Dataset &baslik, const QList<QPair<QString, QString>> &satirlar,
                        const QStringList &girilenler, int kolon = 1);

}  // namespace declarations
