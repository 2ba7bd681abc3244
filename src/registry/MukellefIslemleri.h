#pragma once

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <array>
#include <functional>
#include <optional>

namespace store {
class Dataset;
class Statement;
}  // namespace store

namespace registry {

// A condition for a select, with its values kept apart as parameters so that no typed value
// can change the statement.
struct SqlKosul {
    QString text;  // empty: no condition
    QVector<QPair<QString, QVariant>> params;
    bool isEmpty() const { return text.isEmpty(); }
    void bind(store::Dataset &ds) const;
    void bind(store::Statement &st) const;
};

// From/To texts of one filter column.
struct Aralik {
    QString bas;
    QString son;
};

// The taxpayer range filter over KODU, UNVANI1, UNVANI2, TIP, IL and VERGIDAIRESI (in this
// order): equal bounds select that value, a lower bound alone the values sorting at or after
// it, an upper bound alone the values up to it and the rows without a value. The caller adds
// " Where " + text after "select * from MUKELLEF " when the text is not empty.
SqlKosul mukellefAralikFiltresi(const std::array<Aralik, 6> &araliklar);

// The address of a taxpayer as one line: the filled address fields in their order, each
// followed by its separator (the result keeps its trailing blank).
QString mukellefAdresSatiri(const std::function<QString(const QString &)> &alan);
QString mukellefAdresSatiri(const store::Dataset &mukellef);

// A taxpayer's identity as an e-declaration file gives it in its <mukellef> element.
struct MukellefKimligi {
    QString vergiNo, soyadi, adi, tcKimlikNo, ticSicilNo, eposta, alanKodu, telNo;
};

// Reads the first <mukellef> element of an e-declaration file through the checks of
// XmlFileReader. Returns nothing when the file has no such element; throws FbError with a Turkish
// message when it cannot be read, is too big, is not well-formed XML or its entities expand too
// far.
std::optional<MukellefKimligi> mukellefKimligiOku(const QString &path);

// What keeps the identity out of the taxpayer row, one line per field named by its caption and
// its element: a value longer than its column, letters in a number field, characters that code
// page 1254 cannot hold. Empty when it can be copied.
QStringList mukellefKimligiSorunlari(const store::Dataset &mukellef, const MukellefKimligi &kimlik);

// Copies the identity into the current taxpayer row (edit state; nothing is posted). Throws
// FbError listing the problems above before anything is changed.
void mukellefKimliginiAktar(store::Dataset &mukellef, const MukellefKimligi &kimlik);

}  // namespace registry
