#pragma once

#include <QObject>
#include <QString>

namespace store {
class Dataset;
}
namespace shell {
class Prompter;
}

namespace registry {

// The rules of the taxpayer card: the taxpayer cursor with its declaration registry and invoice
// rows, saving, deleting with the taxpayer's KDV1 declarations, and the accountant links. Made
// once with the datasets (it attaches its handlers to them for as long as it lives); every
// opening of the card works with the same one.
class MukellefKurallari : public QObject {
    Q_OBJECT
public:
    MukellefKurallari(store::Dataset &mukellef, store::Dataset &beyan, store::Dataset &fatura,
                      QObject *parent = nullptr);

    // Title of a declaration kind code ("KDV1" → "KATMA DEĞER VERGİSİ BEYANNAMESİ 1"); empty for
    // anything else.
    static QString beyannameAdi(const QString &kod);
    // The business-ledger group shows for these book-keeping types; the bookkeeping group for
    // every other.
    static bool isletmeGrubuGorunur(const QString &tip);

    // Reopens the registry and invoice lists for the taxpayer under the cursor.
    void listeleriAc();
    // "Yeni Kayıt": a new taxpayer row (its ID drawn at once) with empty lists.
    void yeniKayit();
    // "Kaydet": refuses a row without code or title; posts the taxpayer, then the current
    // registry and invoice rows (an empty list gets its first row here).
    bool kaydet(shell::Prompter &prompter);
    // "Sil": asks, then deletes the taxpayer's KDV1 declarations with all their rows and the
    // taxpayer, as one change: a failure leaves everything in place.
    bool sil(shell::Prompter &prompter);
    // "Müşavir Bağlantılarını İptal Et" for accountant 1 (SM/SMMM) or 2 (YMM).
    bool musavirBaglantisiniIptal(int hangisi, shell::Prompter &prompter);
    // "Vazgeç": cancels the taxpayer row's changes; a new row goes, and the lists follow the
    // taxpayer then under the cursor.
    void vazgec();
    // Moves to the previous or next taxpayer and reopens its lists.
    void onceki();
    void sonraki();

private:
    store::Dataset &mukellef_, &beyan_, &fatura_;
};

}  // namespace registry
