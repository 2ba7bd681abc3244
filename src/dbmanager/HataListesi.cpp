/*
 * Formats, parses, saves and lists the error entries of query and script windows. metin and ayir
 * share the "message#statement#date" form and the date pattern of tarihSaatMetni, so an entry
 * parses back when neither text part holds a "#".
 */
#include "dbmanager/HataListesi.h"

#include <QSaveFile>

namespace dbmanager {

QString tarihSaatMetni(const QDateTime &when) {
    return when.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

QString HataKaydi::tarihMetni() const {
    return tarihSaatMetni(tarih);
}

QString HataKaydi::metin() const {
    return mesaj + u'#' + sql + u'#' + tarihMetni();
}

// "m#a#b#c" gives message "m", statement "a" and an invalid date, since "b#c" does not fit the
// pattern. With no "#" the whole text is the message; with one, the rest is the statement and the
// date stays invalid.
HataKaydi HataKaydi::ayir(const QString &entry) {
    HataKaydi k;
    const qsizetype first = entry.indexOf(u'#');
    if (first < 0) {
        k.mesaj = entry;
        return k;
    }
    const qsizetype second = entry.indexOf(u'#', first + 1);
    k.mesaj = entry.left(first);
    k.sql = second < 0 ? entry.mid(first + 1) : entry.mid(first + 1, second - first - 1);
    if (second >= 0)
        k.tarih =
            QDateTime::fromString(entry.mid(second + 1), QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    return k;
}

QStringList hataListesiSatirlari(const QString &databaseName, const QDateTime &now,
                                 const QVector<HataKaydi> &entries) {
    const QString stars(40, u'*');
    const QString dashes(21, u'-');
    QStringList lines{databaseName, tarihSaatMetni(now), stars};
    for (const HataKaydi &e : entries) {
        // Each part is written from the entry's own field, so a "#" inside a message or a
        // statement cannot move text into the wrong part.
        lines << stars << e.mesaj << dashes << e.sql << dashes << e.tarihMetni();
    }
    return lines;
}

// QSaveFile replaces the target only when commit succeeds, so a failed write leaves an earlier
// list in place; Text mode writes the platform's line ends.
bool hataListesiniYaz(const QString &path, const QStringList &lines) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
    for (const QString &line : lines)
        f.write((line + u'\n').toUtf8());
    return f.commit();
}

void HataListesiModeli::ekle(const HataKaydi &entry) {
    // Row 0 is inserted, so the newest entry is always first.
    beginInsertRows({}, 0, 0);
    kayitlar_.prepend(entry);
    endInsertRows();
}

void HataListesiModeli::temizle() {
    beginResetModel();
    kayitlar_.clear();
    endResetModel();
}

int HataListesiModeli::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(kayitlar_.size());
}

int HataListesiModeli::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : 3;
}

QVariant HataListesiModeli::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole)) return {};
    const HataKaydi &k = kayitlar_.at(index.row());
    switch (index.column()) {
        case 0:
            // The display shows message and statement on one line with whitespace collapsed; the
            // tooltip keeps the full text.
            return role == Qt::DisplayRole ? k.mesaj.simplified() : k.mesaj;
        case 1:
            return role == Qt::DisplayRole ? k.sql.simplified() : k.sql;
        default:
            return k.tarihMetni();
    }
}

QVariant HataListesiModeli::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    static const QStringList titles = {QStringLiteral("Hata"), QStringLiteral("SQL"),
                                       QStringLiteral("Tarih")};
    // value gives an empty string for a section past the third.
    return titles.value(section);
}

}  // namespace dbmanager
