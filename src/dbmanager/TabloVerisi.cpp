/*
 * Backs the table window's grid with the rows of one table, read in the model's own transaction
 * and addressed by RDB$DB_KEY. ac() reads the column list from the system tables and then every
 * row; read-only it commits right after, writable it keeps the transaction open. Typed values go
 * into a one-row buffer (tampon_), with the touched columns in degisen_, while durum_ and
 * duzenlenen_ say which row the buffer belongs to; deger() and data() show the buffer for that
 * row. kaydet() turns the buffer into an INSERT or UPDATE, reads the row back and returns to
 * browse state, and each call that moves to another row posts or drops the buffer first.
 */
#include "dbmanager/TabloVerisi.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include "dbmanager/SonucModeli.h"
#include "store/FbError.h"

namespace dbmanager {

namespace {

// Wraps the identifier in double quotes and doubles any quote inside, so mixed case, spaces and
// quotes reach SQL as written: a"b becomes "a""b".
QString quoted(const QString &identifier) {
    QString s = identifier;
    s.replace(u'"', QStringLiteral("\"\""));
    return u'"' + s + u'"';
}

}  // namespace

TabloVerisi::TabloVerisi(store::Database &db, const QString &table, QObject *parent)
    : QAbstractTableModel(parent),
      db_(db),
      tablo_(table),
      tr_(std::make_unique<store::Transaction>(db)) {}

TabloVerisi::~TabloVerisi() {
    // kapat() rolls back an open transaction, and that rollback's FbError is swallowed here
    // because an exception leaving a destructor would end the program.
    try {
        kapat();
    } catch (const store::FbError &) {
    }
}

// The names come from the statement metadata set in satirlariOku(), so this is valid only after a
// successful read and for 0 <= column < columnCount().
QString TabloVerisi::quotedColumn(int column) const {
    return quoted(sutunlar_[column].field);
}

void TabloVerisi::ac(bool yazilabilir) {
    // All state is cleared inside the reset before reading, so a failed read leaves an empty,
    // closed model.
    beginResetModel();
    satirlar_.clear();
    tampon_ = {};
    degisen_.clear();
    durum_ = Durum::Gozat;
    duzenlenen_ = -1;
    acik_ = false;
    try {
        // An earlier writable open may still hold pending changes; they are committed here, not
        // lost, before the rows are read again.
        if (tr_->isActive()) tr_->commit();
        satirlariOku();
        // Read-only, the transaction ends at once; the rows stay in memory.
        if (!yazilabilir) tr_->commit();
        yazilabilir_ = yazilabilir;
        acik_ = true;
    } catch (...) {
        // On any failure the model stays closed and read-only and the transaction is rolled back
        // quietly, so the original error and not a rollback error is rethrown; the reset is still
        // ended so views are never left inside beginResetModel().
        yazilabilir_ = false;
        if (tr_->isActive()) {
            try {
                tr_->rollback();
            } catch (const store::FbError &) {
            }
        }
        endResetModel();
        Q_EMIT durumDegisti();
        throw;
    }
    endResetModel();
    Q_EMIT durumDegisti();
}

void TabloVerisi::satirlariOku() {
    // Column list first: computed columns are shown but never written.
    QStringList names;
    // hesaplanan_ is filled in step with names, so index i in both is the same column, and the row
    // SELECT below lists the names in that same field-position order.
    hesaplanan_.clear();
    {
        store::Statement st(
            db_, *tr_,
            QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME), "
                           "CASE WHEN F.RDB$COMPUTED_BLR IS NULL THEN 0 ELSE 1 END "
                           "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F "
                           "ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                           "WHERE RF.RDB$RELATION_NAME = ? ORDER BY RF.RDB$FIELD_POSITION"));
        st.setParam(0, tablo_);
        st.open();
        while (st.next()) {
            names << quoted(st.value(0).toString());
            hesaplanan_ << (st.value(1).toInt() != 0);
        }
    }
    // No columns means the relation name given matched no table; it is compared exactly as passed.
    if (names.isEmpty()) throw store::FbError(QStringLiteral("%1 tablosu bulunamadı.").arg(tablo_));
    // The DB_KEY comes first, so result column 0 is the key and column i+1 is table column i,
    // which is why sutunlar_ skips the first metadata entry. For columns A and B of table T this
    // reads SELECT T.RDB$DB_KEY, T."A", T."B" FROM "T" T.
    store::Statement st(db_, *tr_,
                        QStringLiteral("SELECT T.RDB$DB_KEY, T.%1 FROM %2 T")
                            .arg(names.join(QStringLiteral(", T.")), quoted(tablo_)));
    sutunlar_.assign(st.columns().begin() + 1, st.columns().end());
    st.open();
    while (st.next()) {
        Satir r;
        r.key = st.value(0).toByteArray();
        r.degerler.resize(int(sutunlar_.size()));
        for (int i = 0; i < int(sutunlar_.size()); ++i)
            r.degerler[i] = st.value(i + 1);
        satirlar_.push_back(std::move(r));
    }
}

void TabloVerisi::yenile() {
    // A read-only model, or a writable one whose transaction has ended (after onayla or geriAl),
    // is simply reopened read-only.
    if (!yazilabilir_ || !tr_->isActive()) {
        ac(false);
        return;
    }
    // The buffered row is posted first so it is not lost; if that throws, nothing is reread.
    // Reading in the same transaction then shows its own pending changes.
    kaydet();
    beginResetModel();
    satirlar_.clear();
    try {
        satirlariOku();
    } catch (...) {
        // On a failed read the reset is still ended, leaving no rows, and the error passes on.
        endResetModel();
        throw;
    }
    endResetModel();
    Q_EMIT durumDegisti();
}

void TabloVerisi::kapat() {
    // The model is emptied and set to browse before the rollback, so it is cleared even if the
    // rollback throws; every pending insert, update and delete is discarded.
    beginResetModel();
    satirlar_.clear();
    tampon_ = {};
    degisen_.clear();
    durum_ = Durum::Gozat;
    duzenlenen_ = -1;
    acik_ = false;
    yazilabilir_ = false;
    endResetModel();
    if (tr_->isActive()) tr_->rollback();
}

void TabloVerisi::setDurum(Durum d, int row) {
    // Each state change goes through here so durumDegisti listeners and the vertical header marks
    // see the row and state together.
    durum_ = d;
    duzenlenen_ = row;
    Q_EMIT durumDegisti();
}

int TabloVerisi::satirEkle() {
    if (!yazilabilir_) throw store::FbError(QStringLiteral("Tablo düzenleme modunda değil."));
    // The row being edited is posted first; if that fails no row is added. The new row is all null
    // with an empty key and exists only in memory until kaydet() inserts it: with 5 rows it
    // becomes row 5, marked "*".
    kaydet();
    const int row = int(satirlar_.size());
    beginInsertRows({}, row, row);
    Satir r;
    r.degerler.resize(int(sutunlar_.size()));
    satirlar_.push_back(r);
    tampon_ = r;
    degisen_.clear();
    endInsertRows();
    setDurum(Durum::Ekle, row);
    return row;
}

void TabloVerisi::sil(int row) {
    if (!yazilabilir_) throw store::FbError(QStringLiteral("Tablo düzenleme modunda değil."));
    // A row outside the list is ignored without error.
    if (row < 0 || row >= int(satirlar_.size())) return;
    // An unposted new row has no database row, so dropping it from the list is the whole delete.
    if (durum_ == Durum::Ekle && row == duzenlenen_) {
        vazgec();
        return;
    }
    // The row being deleted loses its edits; another row being edited is posted first.
    if (durum_ != Durum::Gozat) {
        if (row == duzenlenen_)
            vazgec();
        else
            kaydet();
    }
    {
        // The DELETE runs in the open transaction and stays pending until onayla(); if it fails
        // the row stays in the list.
        store::Statement st(
            db_, *tr_, QStringLiteral("DELETE FROM %1 WHERE RDB$DB_KEY = ?").arg(quoted(tablo_)));
        st.setParam(0, satirlar_[row].key);
        st.execute();
    }
    beginRemoveRows({}, row, row);
    satirlar_.erase(satirlar_.begin() + row);
    endRemoveRows();
    Q_EMIT durumDegisti();
}

// Replaces the row's values with what the database holds for its key; if no row has that key the
// values are left as they were.
void TabloVerisi::satiriYenidenOku(Satir &row) {
    QStringList cols;
    for (int i = 0; i < int(sutunlar_.size()); ++i)
        cols << quotedColumn(i);
    store::Statement st(db_, *tr_,
                        QStringLiteral("SELECT %1 FROM %2 WHERE RDB$DB_KEY = ?")
                            .arg(cols.join(u','), quoted(tablo_)));
    st.setParam(0, row.key);
    st.open();
    if (st.next()) {
        for (int i = 0; i < int(sutunlar_.size()); ++i)
            row.degerler[i] = st.value(i);
        st.close();
    }
}

void TabloVerisi::kaydet() {
    if (durum_ == Durum::Gozat) return;
    // Working on a copy means a refused statement leaves tampon_, degisen_ and the state
    // untouched, as the header promises.
    Satir row = tampon_;
    if (durum_ == Durum::Ekle) {
        // Only the given values are named, so the table's defaults and triggers fill the rest.
        QStringList cols, marks;
        QVector<QVariant> values;
        for (int i = 0; i < int(sutunlar_.size()); ++i) {
            // Null values and computed or blob columns are left out. With columns ID (computed),
            // AD and NOT where only AD was typed, this builds INSERT INTO "T" ("AD") VALUES (?)
            // RETURNING RDB$DB_KEY.
            if (row.degerler[i].isNull() || !duzenlenebilir(i)) continue;
            cols << quotedColumn(i);
            marks << QStringLiteral("?");
            values << row.degerler[i];
        }
        // With no column to name, the table's defaults fill every column; RETURNING hands back the
        // new row's DB_KEY as the statement's first output value.
        const QString sql =
            cols.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES RETURNING RDB$DB_KEY")
                                 .arg(quoted(tablo_))
                           : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING RDB$DB_KEY")
                                 .arg(quoted(tablo_), cols.join(u','), marks.join(u','));
        store::Statement st(db_, *tr_, sql);
        for (int i = 0; i < values.size(); ++i)
            st.setParam(i, values[i]);
        st.execute();
        row.key = st.value(0).toByteArray();
    } else if (!degisen_.isEmpty()) {
        QStringList sets;
        QVector<QVariant> values;
        for (int i = 0; i < int(sutunlar_.size()); ++i) {
            if (!degisen_.contains(i)) continue;
            sets << quotedColumn(i) + QStringLiteral(" = ?");
            values << row.degerler[i];
        }
        store::Statement st(db_, *tr_,
                            QStringLiteral("UPDATE %1 SET %2 WHERE RDB$DB_KEY = ?")
                                .arg(quoted(tablo_), sets.join(u',')));
        // Parameters follow the SET list in column order and the key is last: changed columns 2
        // and 0 give SET "C0" = ?,"C2" = ? with the key as parameter 2.
        int p = 0;
        for (const QVariant &v : values)
            st.setParam(p++, v);
        st.setParam(p, row.key);
        st.execute();
    }
    // Show what the database holds now (defaults, triggers, conversions).
    satiriYenidenOku(row);
    // duzenlenen_ is taken before setDurum resets it to -1.
    const int r = duzenlenen_;
    satirlar_[r] = row;
    tampon_ = {};
    degisen_.clear();
    setDurum(Durum::Gozat, -1);
    // The whole row is repainted because the read-back may change columns that were not typed in.
    Q_EMIT dataChanged(index(r, 0), index(r, columnCount() - 1));
}

void TabloVerisi::vazgec() {
    if (durum_ == Durum::Gozat) return;
    const int r = duzenlenen_;
    // A new row was never written, so it only leaves the list; the state is reset before
    // endRemoveRows so the views see browse state once the row is gone.
    if (durum_ == Durum::Ekle) {
        beginRemoveRows({}, r, r);
        satirlar_.erase(satirlar_.begin() + r);
        tampon_ = {};
        degisen_.clear();
        durum_ = Durum::Gozat;
        duzenlenen_ = -1;
        endRemoveRows();
        Q_EMIT durumDegisti();
        return;
    }
    // An edited row only loses its buffer; satirlar_ still holds the values last read, and
    // repainting the row shows them again.
    tampon_ = {};
    degisen_.clear();
    setDurum(Durum::Gozat, -1);
    Q_EMIT dataChanged(index(r, 0), index(r, columnCount() - 1));
}

void TabloVerisi::onayla() {
    // If posting throws, the commit is skipped and the transaction stays open with the row still
    // in its state.
    kaydet();
    tr_->commit();
}

void TabloVerisi::geriAl() {
    // Dropping the buffer first removes an unposted new row from the list; the rows in memory are
    // not reread here.
    vazgec();
    tr_->rollback();
}

// Matches the metadata field name case-insensitively; -1 when no column has that name.
int TabloVerisi::sutun(const QString &name) const {
    for (int i = 0; i < int(sutunlar_.size()); ++i)
        if (sutunlar_[i].field.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QStringList TabloVerisi::sutunAdlari() const {
    QStringList out;
    for (const auto &c : sutunlar_)
        out << c.field;
    return out;
}

QVariant TabloVerisi::deger(int row, int column) const {
    // Out-of-range cells give an invalid QVariant.
    if (row < 0 || row >= int(satirlar_.size()) || column < 0 || column >= int(sutunlar_.size()))
        return {};
    // The row in edit or insert state is read from the buffer, so typed values show before they
    // are posted.
    const Satir &r = (row == duzenlenen_ && durum_ != Durum::Gozat) ? tampon_ : satirlar_[row];
    return r.degerler.value(column);
}

bool TabloVerisi::duzenlenebilir(int column) const {
    const store::Column &c = sutunlar_[column];
    // Computed and blob columns are not writable; hesaplanan_.value() gives false past its end.
    if (hesaplanan_.value(column)) return false;
    return c.type != store::FieldType::Blob;
}

void TabloVerisi::degerAta(int row, int column, const QVariant &value) {
    if (!yazilabilir_) throw store::FbError(QStringLiteral("Tablo düzenleme modunda değil."));
    if (row < 0 || row >= int(satirlar_.size())) return;
    // Editing another row posts the current one first; if that throws, the new value is not set.
    if (durum_ != Durum::Gozat && row != duzenlenen_) kaydet();
    // A browsed row is copied into the buffer on its first change; a row in insert state already
    // is the buffer and stays in Ekle.
    if (durum_ == Durum::Gozat) {
        tampon_ = satirlar_[row];
        degisen_.clear();
        setDurum(Durum::Duzenle, row);
    }
    tampon_.degerler[column] = value;
    degisen_.insert(column);
    Q_EMIT dataChanged(index(row, column), index(row, column));
}

QVariant TabloVerisi::metindenDeger(const QString &input, const store::Column &c, QString *error) {
    // Text columns keep the input as typed, empty meaning null; other types are trimmed and
    // converted by store::convertValue, whose message comes back through error with a null value.
    if (c.isText()) return input.isEmpty() ? QVariant() : QVariant(input);
    // The store's own reading of typed values: Turkish numbers, checked against the column.
    try {
        return store::convertValue(input.trimmed(), c.type, c.scale,
                                   QStringLiteral("%1 alanına").arg(c.field));
    } catch (const store::FbError &e) {
        if (error) *error = e.message();
        return {};
    }
}

int TabloVerisi::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(satirlar_.size());
}

int TabloVerisi::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(sutunlar_.size());
}

QVariant TabloVerisi::data(const QModelIndex &index, int role) const {
    if (!index.isValid()) return {};
    const store::Column &c = sutunlar_[index.column()];
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return gosterim(deger(index.row(), index.column()), c);
    if (role == Qt::TextAlignmentRole && c.isNumeric())
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

bool TabloVerisi::setData(const QModelIndex &index, const QVariant &value, int role) {
    // Rejected outright: other roles, a read-only model, and computed or blob columns.
    if (!index.isValid() || role != Qt::EditRole || !yazilabilir_ ||
        !duzenlenebilir(index.column()))
        return false;
    // Text equal to what the cell already shows is no change, so leaving an editor untouched does
    // not put the row into edit state.
    if (data(index, Qt::EditRole).toString() == value.toString()) return false;
    QString error;
    const QVariant v = metindenDeger(value.toString(), sutunlar_[index.column()], &error);
    // Failures are reported through hataOlustu and false, not thrown, since views call setData
    // directly.
    if (!error.isEmpty()) {
        Q_EMIT hataOlustu(error);
        return false;
    }
    try {
        degerAta(index.row(), index.column(), v);
    } catch (const store::FbError &e) {
        Q_EMIT hataOlustu(e.userText());
        return false;
    }
    return true;
}

QVariant TabloVerisi::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    // Rows are numbered from 1, except the row being inserted ("*") or edited ("✎").
    if (orientation == Qt::Vertical) {
        if (section == duzenlenen_ && durum_ == Durum::Ekle) return QStringLiteral("*");
        if (section == duzenlenen_ && durum_ == Durum::Duzenle) return QStringLiteral("✎");
        return section + 1;
    }
    return section < int(sutunlar_.size()) ? sutunlar_[section].field : QVariant();
}

Qt::ItemFlags TabloVerisi::flags(const QModelIndex &index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // A cell is editable only while the model is writable and its column is neither computed nor a
    // blob.
    if (index.isValid() && yazilabilir_ && duzenlenebilir(index.column())) f |= Qt::ItemIsEditable;
    return f;
}

}  // namespace dbmanager
