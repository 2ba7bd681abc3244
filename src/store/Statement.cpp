/*
 * Prepares one SQL statement through the Firebird interface and moves values between Qt and the
 * server's message buffers. Construction prepares at once: describeInput() and describeOutput()
 * build the field tables and buffers, and every parameter starts as NULL. setParam() checks a
 * value with convertValue() and then writes it into inBuf_ with writeParam(). inValues_ keeps the
 * converted values, so blobs can be written when the statement runs and the buffer can be refilled
 * when widenInput() replaces the input metadata. execute() and open() pick a transaction: the
 * fixed one, the ambient unit of work, the read transaction or a unit of their own. next() fetches
 * rows and reads their blobs, and value() decodes the current row.
 */
#include "store/Statement.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

#include "base/Numbers.h"
#include "base/TerminationSignals.h"
#include "store/Cp1254.h"
#include "store/Database.h"
#include "store/FbApi.h"
#include "store/Work.h"

namespace store {

using namespace Firebird;
using base::Decimal;

namespace {

// Firebird character set ids as the metadata reports them. Any other id is handled as the
// single-byte Turkish code page by decodeText and encodeText.
constexpr int kOctets = 1;
constexpr int kUnicodeFss = 3;
constexpr int kUtf8 = 4;

// Most bytes one character can take in the set. A UTF8 CHAR(10) is described as 40 bytes, so its
// length is 10 characters.
int bytesPerChar(int charset) {
    if (charset == kUtf8) return 4;
    if (charset == kUnicodeFss) return 3;
    return 1;
}

QString decodeText(const char *p, qsizetype n, int charset) {
    // UNICODE_FSS is decoded as UTF-8 too. Every other set, OCTETS included, goes through
    // fromCp1254; callers return OCTETS as bytes before they get here.
    if (charset == kUtf8 || charset == kUnicodeFss) return QString::fromUtf8(p, n);
    return fromCp1254(p, n);
}

QByteArray encodeText(const QVariant &v, int charset) {
    // Bytes pass through as they are. For a UTF-8 set any value goes through toString; only
    // single-byte sets get the number and date forms below.
    if (v.typeId() == QMetaType::QByteArray) return v.toByteArray();
    if (charset == kUtf8 || charset == kUnicodeFss) return v.toString().toUtf8();
    QString s;
    if (v.typeId() == QMetaType::Double) {
        // Seventeen significant digits let the text read back as the same double.
        s = QString::number(v.toDouble(), 'g', 17);
    } else if (v.typeId() == QMetaType::QDate) {
        s = v.toDate().toString(Qt::ISODate);
    } else {
        s = v.toString();
    }
    // The text must fit the code page; requireCp1254 checks it before it is encoded.
    requireCp1254(s, QStringLiteral("Yazılan değerde"));
    return toCp1254(s);
}

FieldType fieldType(unsigned sqlType, int subType) {
    // The caller has already cleared the nullable bit. A BLOB of sub type 1 is text and any other
    // sub type is bytes, while type codes not listed become Unknown.
    switch (sqlType) {
        case SQL_VARYING:
            return FieldType::Text;
        case SQL_TEXT:
            return FieldType::FixedText;
        case SQL_SHORT:
            return FieldType::SmallInt;
        case SQL_LONG:
            return FieldType::Integer;
        case SQL_INT64:
            return FieldType::BigInt;
        case SQL_FLOAT:
            return FieldType::Float;
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            return FieldType::Double;
        case SQL_TYPE_DATE:
            return FieldType::Date;
        case SQL_TYPE_TIME:
            return FieldType::Time;
        case SQL_TIMESTAMP:
            return FieldType::Timestamp;
        case SQL_BOOLEAN:
            return FieldType::Boolean;
        case SQL_BLOB:
            return subType == 1 ? FieldType::TextBlob : FieldType::Blob;
        case SQL_NULL:
            return FieldType::Null;
        default:
            return FieldType::Unknown;
    }
}

// How a value shows in a message: as typed when it is text, else in the Turkish format.
QString shown(const QVariant &v) {
    if (v.typeId() == QMetaType::QString) return v.toString();
    // The value is formatted through base::formatDecimal. Whole numbers below take the same route
    // with scale 0.
    if (v.canConvert<Decimal>() && v.typeId() == qMetaTypeId<Decimal>())
        return base::formatDecimal(v.value<Decimal>());
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        const double d = v.toDouble();
        // Floating values print with the fewest digits that keep them and a comma as the point, so
        // 2.5 shows as "2,5". NaN and infinity fall through.
        if (std::isfinite(d))
            return QString::number(d, 'f', QLocale::FloatingPointShortest).replace(u'.', u',');
    }
    bool ok = false;
    const qlonglong i = v.toLongLong(&ok);
    if (ok) return base::formatDecimal(Decimal{i, 0});
    return v.toString();
}

// These helpers throw FbError::valueRejected. The message names the target, a phrase built by
// paramTarget(), and the value as shown() prints it. [[noreturn]] lets a call end a branch.
[[noreturn]] void notNumber(const QString &target, const QVariant &v) {
    throw FbError::valueRejected(
        QStringLiteral("%1 yazılan \"%2\" bir sayı değil..!").arg(target, shown(v)));
}

[[noreturn]] void notWhole(const QString &target, const QVariant &v) {
    throw FbError::valueRejected(
        QStringLiteral("%1 sadece tam sayı yazılabilir (\"%2\")..!").arg(target, shown(v)));
}

[[noreturn]] void tooLarge(const QString &target, const QVariant &v, const QString &limit) {
    throw FbError::valueRejected(
        QStringLiteral("%1 yazılan %2 değeri bu alana sığmıyor (en çok %3)..!")
            .arg(target, shown(v), limit));
}

[[noreturn]] void notDate(const QString &target, const QVariant &v, const QString &kind) {
    throw FbError::valueRejected(
        QStringLiteral("%1 yazılan \"%2\" geçerli bir %3 değil..!").arg(target, shown(v), kind));
}

// The largest raw integer each storage holds; the smallest accepted is -limit - 1, so SmallInt
// takes -32768 to 32767. The scale does not widen it: a scaled SmallInt of scale 2 holds at most
// 327.67.
qint64 storageLimit(FieldType t) {
    switch (t) {
        case FieldType::SmallInt:
            return std::numeric_limits<qint16>::max();
        case FieldType::Integer:
            return std::numeric_limits<qint32>::max();
        default:
            return std::numeric_limits<qint64>::max();
    }
}

bool isIntegral(int typeId) {
    switch (typeId) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
        // Bool counts as a whole number, so true is written as 1.
        case QMetaType::Bool:
            return true;
        default:
            return false;
    }
}

// The value as an exact decimal with `scale` digits; empty when it is a number too large for
// 64 bits. Refuses what is not a number.
std::optional<Decimal> exactValue(const QVariant &v, int scale, const QString &target) {
    const int id = v.typeId();
    // A Decimal is brought to the target scale by Decimal::rescaled; an empty result is reported
    // as too large.
    if (id == qMetaTypeId<Decimal>()) return v.value<Decimal>().rescaled(scale);
    if (id == QMetaType::Double || id == QMetaType::Float) {
        const double d = v.toDouble();
        if (!std::isfinite(d)) notNumber(target, v);
        return Decimal::fromDouble(d, scale);
    }
    if (id == QMetaType::ULongLong || id == QMetaType::ULong || id == QMetaType::UInt) {
        const qulonglong u = v.toULongLong();
        // An unsigned value above 2^63 - 1 would turn negative if cast, so it is reported as too
        // large instead.
        if (u > qulonglong(std::numeric_limits<qint64>::max())) return std::nullopt;
        return Decimal{qint64(u), 0}.rescaled(scale);
    }
    if (isIntegral(id)) return Decimal{v.toLongLong(), 0}.rescaled(scale);
    const QString text = v.toString();
    // plainNumber decides whether the text is a number at all. parseDecimal is then tried for an
    // exact reading.
    const auto plain = base::plainNumber(text);
    if (!plain) notNumber(target, v);
    const auto d = base::parseDecimal(text);
    if (!d) {
        // Too many digits after the point for an exact reading: round through the plain text.
        return Decimal::fromText(*plain, scale);
    }
    return d->rescaled(scale);
}

// Whether a value that is a number has no fraction.
bool isWhole(const QVariant &v) {
    const int id = v.typeId();
    // A Decimal is whole when the value rescaled to 0 digits, taken back as a Decimal, compares
    // equal to it.
    if (id == qMetaTypeId<Decimal>()) {
        const Decimal d = v.value<Decimal>();
        const auto whole = d.rescaled(0);
        return whole && Decimal{whole->units, 0} == d;
    }
    if (id == QMetaType::Double || id == QMetaType::Float) {
        const double d = v.toDouble();
        return std::trunc(d) == d;
    }
    if (isIntegral(id)) return true;
    const auto plain = base::plainNumber(v.toString());
    // Text that is not a number counts as whole here. convertValue calls exactValue first, and
    // that has already refused such text.
    if (!plain) return true;
    const qsizetype dot = plain->indexOf(u'.');
    if (dot < 0) return true;
    // Only zeros may follow the point: "12.000" is whole and "12.50" is not.
    for (qsizetype i = dot + 1; i < plain->size(); ++i)
        if (plain->at(i) != u'0') return false;
    return true;
}

QDate dateFrom(const QString &text) {
    // Day-first forms are tried before ISO. A day and month written with one digit each fail the
    // first form and match the second. None matching gives an invalid QDate.
    for (const char *f : {"dd.MM.yyyy", "d.M.yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(text, QString::fromLatin1(f));
        if (d.isValid()) return d;
    }
    return {};
}

QTime timeFrom(const QString &text) {
    // The forms run from the most precise to the shortest. An hour with one digit is read only by
    // the "h:" forms.
    for (const char *f : {"hh:mm:ss.zzz", "hh:mm:ss", "h:mm:ss", "hh:mm", "h:mm"}) {
        const QTime t = QTime::fromString(text, QString::fromLatin1(f));
        if (t.isValid()) return t;
    }
    return {};
}

}  // namespace

QVariant convertValue(const QVariant &value, FieldType type, int scale, const QString &target) {
    // An invalid or null value is NULL for every type and is never refused.
    if (!value.isValid() || value.isNull()) return QVariant();
    switch (type) {
        case FieldType::Text:
        case FieldType::FixedText:
        case FieldType::TextBlob:
            // A text column accepts any value: bytes stay bytes and anything else becomes its
            // toString text. Length is not checked here; writeParam leaves that to the server.
            return value.typeId() == QMetaType::QByteArray ? value : QVariant(value.toString());
        case FieldType::Blob:
            return value.typeId() == QMetaType::QString ? QVariant(value.toString().toUtf8())
                                                        : QVariant(value.toByteArray());
        case FieldType::Null:
        case FieldType::Unknown:
            return value;
        default:
            break;
    }
    // For number, date, time and boolean targets, a blank or whitespace-only text is NULL rather
    // than an error.
    if (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty())
        return QVariant();
    switch (type) {
        case FieldType::SmallInt:
        case FieldType::Integer:
        case FieldType::BigInt: {
            const qint64 limit = storageLimit(type);
            // exactValue runs first, so text that is not a number is refused as such before the
            // fraction and range checks.
            const auto d = exactValue(value, scale, target);
            // A fraction is refused, not cut off or rounded away.
            if (scale == 0 && !isWhole(value)) notWhole(target, value);
            const QString limitText = base::formatDecimal(Decimal{limit, scale});
            if (!d) tooLarge(target, value, limitText);
            // The range is checked on raw units. 400.5 for a SmallInt of scale 2 becomes 40050
            // units, which is above 32767, so it is refused with the limit shown as 327.67.
            if (d->units > limit || d->units < -limit - 1) tooLarge(target, value, limitText);
            // Scaled values stay Decimal with exactly the parameter's scale, and writeParam sends
            // their units.
            if (scale > 0) return QVariant::fromValue(*d);
            if (type == FieldType::BigInt) return QVariant(qlonglong(d->units));
            // SmallInt and Integer come back as int; the range check above keeps the value inside
            // 32 bits.
            return QVariant(int(d->units));
        }
        case FieldType::Float:
        case FieldType::Double: {
            double d;
            if (value.typeId() == QMetaType::QString) {
                const auto p = base::parseNumber(value.toString());
                if (!p) notNumber(target, value);
                d = *p;
            } else {
                bool ok = false;
                d = value.toDouble(&ok);
                if (!ok) notNumber(target, value);
            }
            if (!std::isfinite(d)) notNumber(target, value);
            // A value beyond FLT_MAX would become infinity when writeParam narrows it to float.
            if (type == FieldType::Float && std::fabs(d) > double(FLT_MAX))
                tooLarge(target, value, base::formatNumber(double(FLT_MAX), 0));
            return d;
        }
        case FieldType::Date: {
            QDate d;
            // A QDateTime gives up its time. A type with no branch here leaves the date invalid,
            // so the value is refused.
            if (value.typeId() == QMetaType::QDate) d = value.toDate();
            else if (value.typeId() == QMetaType::QDateTime) d = value.toDateTime().date();
            else if (value.typeId() == QMetaType::QString) d = dateFrom(value.toString().trimmed());
            if (!d.isValid()) notDate(target, value, QStringLiteral("tarih"));
            return d;
        }
        case FieldType::Time: {
            QTime t;
            if (value.typeId() == QMetaType::QTime) t = value.toTime();
            else if (value.typeId() == QMetaType::QDateTime) t = value.toDateTime().time();
            else if (value.typeId() == QMetaType::QString) t = timeFrom(value.toString().trimmed());
            if (!t.isValid()) notDate(target, value, QStringLiteral("saat"));
            return t;
        }
        case FieldType::Timestamp: {
            QDateTime t;
            if (value.typeId() == QMetaType::QDateTime) {
                t = value.toDateTime();
            } else if (value.typeId() == QMetaType::QDate) {
                t = QDateTime(value.toDate(), QTime(0, 0));
            } else if (value.typeId() == QMetaType::QString) {
                const QString s = value.toString().trimmed();
                // The text is split at its first space into a date and a time, and with no space
                // the time is midnight. If either part fails, the whole text is tried as ISO.
                const qsizetype space = s.indexOf(u' ');
                const QDate d = dateFrom(space < 0 ? s : s.left(space));
                const QTime tm = space < 0 ? QTime(0, 0) : timeFrom(s.mid(space + 1).trimmed());
                if (d.isValid() && tm.isValid()) t = QDateTime(d, tm);
                if (!t.isValid()) t = QDateTime::fromString(s, Qt::ISODate);
            }
            if (!t.isValid()) notDate(target, value, QStringLiteral("tarih ve saat"));
            return t;
        }
        case FieldType::Boolean: {
            if (value.typeId() == QMetaType::QString) {
                const QString t = value.toString().trimmed().toLower();
                // Only these spellings count, after trimming and lower-casing; any other text is
                // refused. Values that are not text go through QVariant::toBool.
                if (t == u"1" || t == u"true" || t == u"evet" || t == u"e") return true;
                if (t == u"0" || t == u"false" || t == u"hayır" || t == u"h") return false;
                throw FbError::valueRejected(
                    QStringLiteral("%1 yazılan \"%2\" Evet / Hayır değeri değil..!")
                        .arg(target, shown(value)));
            }
            return value.toBool();
        }
        default:
            return value;
    }
}

// Rewrites ":NAME" parameters to "?" and appends one entry to names for every "?" in the result.
// The entry is empty for a "?" written as such, and is the upper-cased name otherwise. "a = :x and
// b = ? and c = :X" becomes "a = ? and b = ? and c = ?" with names X, empty, X. Quoted texts,
// quoted names and comments are copied unchanged.
QString translateNamedParams(const QString &sql, QStringList *names) {
    QString out;
    out.reserve(sql.size());
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {  // quoted text or identifier: copy to its end
            qsizetype j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // j is on the closing quote, so the copy includes it and the loop's ++i moves past it.
            out += QStringView(sql).mid(i, j - i + 1);
            i = j;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            qsizetype j = sql.indexOf(u'\n', i);
            // A line comment is copied together with its newline. With no newline, the copy runs
            // to the end of the text.
            if (j < 0) j = n - 1;
            out += QStringView(sql).mid(i, j - i + 1);
            i = j;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            qsizetype j = sql.indexOf(QStringLiteral("*/"), i + 2);
            j = j < 0 ? n - 1 : j + 1;
            out += QStringView(sql).mid(i, j - i + 1);
            i = j;
        } else if (c == u'?') {
            out += c;
            if (names) names->append(QString());
        } else if (c == u':' && i + 1 < n && (sql[i + 1].isLetter() || sql[i + 1] == u'_') &&
                   (i == 0 || !(sql[i - 1].isLetterOrNumber() || sql[i - 1] == u'_'))) {
            // The colon starts a name only when it is not preceded by a word character, so a colon
            // inside a word is copied as it is.
            qsizetype j = i + 1;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == u'_' || sql[j] == u'$'))
                ++j;
            if (names) names->append(sql.mid(i + 1, j - i - 1).toUpper());
            out += u'?';
            // i is left on the name's last character so that the loop's ++i lands just after it.
            i = j - 1;
        } else {
            out += c;
        }
    }
    return out;
}

// Every constructor prepares at once, and a failure throws from the constructor. Without a fixed
// transaction, each run picks its own transaction in execute() or open().
Statement::Statement(Database &db, const QString &sql) : db_(db), sql_(sql) {
    prepare();
}

Statement::Statement(Database &db, Transaction &tr, const QString &sql)
    : db_(db), fixed_(&tr), sql_(sql) {
    prepare();
}

Statement::Statement(Database &db, Transaction &tr, const QString &sql, bool translateParams)
    : db_(db), fixed_(&tr), sql_(sql), translateParams_(translateParams) {
    // When translateParams_ is off, the SQL goes to the server as written and nothing fills
    // paramOrder_, so only index-based parameters apply.
    prepare();
}

Statement::~Statement() {
    try {
        // Errors while the cursor closes are dropped, because a destructor must not throw.
        close();
    } catch (const FbError &) {
    }
    if (inMeta_) inMeta_->release();
    if (outMeta_) outMeta_->release();
    if (stmt_) {
        try {
            fb::guarded(db_, [&] { stmt_->free(&db_.status()); });
        } catch (const FbError &) {
            // If free fails, the interface is released instead, so the reference still goes.
            stmt_->release();
        }
    }
}

void Statement::prepare() {
    if (!db_.isAttached()) throw FbError(QStringLiteral("Veritabanı bağlantısı yok."));
    const QString text = translateParams_ ? translateNamedParams(sql_, &paramOrder_) : sql_;
    // On a connection that is not UTF-8, the SQL must fit the code page before it is encoded.
    if (!db_.utf8()) requireCp1254(text, QStringLiteral("SQL cümlesinde"));
    const QByteArray bytes = db_.utf8() ? text.toUtf8() : toCp1254(text);
    ThrowStatusWrapper &st = db_.status();
    // Any transaction serves to prepare; outside a unit of work the read transaction does.
    const bool lease = !fixed_ && !db_.ambientWork();
    Transaction &tr = fixed_ ? *fixed_ : db_.currentTransaction(true);
    try {
        ITransaction *tra = tr.handle();
        stmt_ = fb::guarded(db_, [&] {
            return db_.handle()->prepare(&st, tra, static_cast<unsigned>(bytes.size()),
                                         bytes.constData(), SQL_DIALECT_V6,
                                         IStatement::PREPARE_PREFETCH_METADATA);
        });
        statementType_ = fb::guarded(db_, [&] { return stmt_->getType(&st); });
        describeInput(fb::guarded(db_, [&] { return stmt_->getInputMetadata(&st); }));
        // All values start as NULL, matching the null flags that describeInput sets.
        inValues_.assign(inFields_.size(), QVariant());
        describeOutput();
    } catch (...) {
        // The read transaction is held only for the prepare and is ended on failure as well as on
        // success.
        if (lease) db_.endRead();
        throw;
    }
    if (lease) db_.endRead();
}

void Statement::describeInput(IMessageMetadata *meta) {
    ThrowStatusWrapper &st = db_.status();
    if (inMeta_) inMeta_->release();
    inMeta_ = meta;
    fb::guarded(db_, [&] {
        const unsigned count = inMeta_->getCount(&st);
        inFields_.assign(count, InField{});
        for (unsigned i = 0; i < count; ++i) {
            InField &f = inFields_[i];
            // Firebird marks a nullable type by setting bit 0 of the code. It is cleared so the
            // switches see the plain type; nullness travels in the null flag.
            f.sqlType = inMeta_->getType(&st, i) & ~1u;
            f.subType = inMeta_->getSubType(&st, i);
            f.type = fieldType(f.sqlType, f.subType);
            f.scale = inMeta_->getScale(&st, i);
            f.length = static_cast<int>(inMeta_->getLength(&st, i));
            f.charset = static_cast<int>(inMeta_->getCharSet(&st, i));
            f.offset = inMeta_->getOffset(&st, i);
            f.nullOffset = inMeta_->getNullOffset(&st, i);
        }
        // The whole message buffer is rebuilt zeroed whenever the metadata changes.
        inBuf_.assign(inMeta_->getMessageLength(&st), 0);
    });
    // Every null indicator is set to -1, so a parameter never set goes as NULL.
    for (auto &f : inFields_)
        *reinterpret_cast<short *>(&inBuf_[f.nullOffset]) = -1;
}

void Statement::describeOutput() {
    ThrowStatusWrapper &st = db_.status();
    const bool utf8 = db_.utf8();
    auto metadataName = [utf8](const char *name) {
        return utf8 ? QString::fromUtf8(name) : fromCp1254(name, qsizetype(std::strlen(name)));
    };
    outMeta_ = fb::guarded(db_, [&] { return stmt_->getOutputMetadata(&st); });
    fb::guarded(db_, [&] {
        const unsigned count = outMeta_->getCount(&st);
        columns_.resize(count);
        outSqlTypes_.resize(count);
        outSubTypes_.resize(count);
        outOffsets_.resize(count);
        outNullOffsets_.resize(count);
        for (unsigned i = 0; i < count; ++i) {
            Column &c = columns_[i];
            // Names come in the connection's character set, like the data.
            c.label = metadataName(outMeta_->getAlias(&st, i));
            // The upper-cased name is the key columnIndex searches by, while label keeps the alias
            // as written.
            c.name = c.label.toUpper();
            c.relation = metadataName(outMeta_->getRelation(&st, i));
            c.field = metadataName(outMeta_->getField(&st, i));
            outSqlTypes_[i] = outMeta_->getType(&st, i) & ~1u;
            outSubTypes_[i] = static_cast<unsigned>(outMeta_->getSubType(&st, i));
            c.type = fieldType(outSqlTypes_[i], int(outSubTypes_[i]));
            const int scale = outMeta_->getScale(&st, i);
            // Firebird gives the scale as a negative power of ten. NUMERIC(18,2) reports -2, kept
            // as 2; types other than integers get 0.
            c.scale = (c.type == FieldType::SmallInt || c.type == FieldType::Integer ||
                       c.type == FieldType::BigInt) && scale < 0
                          ? -scale
                          : 0;
            c.charset = static_cast<int>(outMeta_->getCharSet(&st, i));
            const int len = static_cast<int>(outMeta_->getLength(&st, i));
            // The length of a text column is in characters. A UTF8 VARCHAR(10) reports 40 bytes,
            // and 40 / 4 gives 10; value() multiplies back for CHAR.
            c.length = (c.type == FieldType::Text || c.type == FieldType::FixedText)
                           ? len / bytesPerChar(c.charset)
                           : len;
            outOffsets_[i] = outMeta_->getOffset(&st, i);
            outNullOffsets_[i] = outMeta_->getNullOffset(&st, i);
        }
        outBuf_.assign(outMeta_->getMessageLength(&st), 0);
    });
    // One slot per column, filled by readBlobs for every row.
    blobValues_.assign(columns_.size(), QVariant());
}

QStringList Statement::paramNames() const {
    QStringList out;
    // Names appear once each, in order of first use; positional "?" entries are skipped.
    for (const QString &n : paramOrder_)
        if (!n.isEmpty() && !out.contains(n)) out << n;
    return out;
}

bool Statement::hasParam(const QString &name) const {
    return paramOrder_.contains(name.toUpper());
}

void Statement::clearParams() {
    // Each parameter goes back to NULL through the same path as a normal write.
    for (int i = 0; i < paramCount(); ++i)
        setParam(i, QVariant());
}

void Statement::setParam(const QString &name, const QVariant &value) {
    const QString key = name.toUpper();
    bool found = false;
    for (int i = 0; i < paramOrder_.size(); ++i) {
        if (paramOrder_[i] == key) {
            // A name used more than once gets the value at every position it holds.
            setParam(i, value);
            found = true;
        }
    }
    if (!found) throw FbError(QStringLiteral("Parametre bulunamadı: %1").arg(name));
}

QString Statement::paramTarget(int index) const {
    const QString name = index < paramOrder_.size() ? paramOrder_[index] : QString();
    if (!name.isEmpty()) return QStringLiteral("%1 parametresine").arg(name);
    // Positions are shown 1-based, so index 0 without a name is reported as parameter 1.
    return QStringLiteral("%1. parametreye").arg(index + 1);
}

void Statement::setParam(int index, const QVariant &value) {
    if (index < 0 || index >= paramCount())
        throw FbError(QStringLiteral("Parametre sırası geçersiz: %1").arg(index));
    const InField &f = inFields_[index];
    // The negative metadata scale is turned into a digit count, as describeOutput does for
    // columns.
    const int scale = (f.type == FieldType::SmallInt || f.type == FieldType::Integer ||
                       f.type == FieldType::BigInt) && f.scale < 0
                          ? -f.scale
                          : 0;
    // Checked and converted first: a refused value leaves the parameter as it was.
    const QVariant v = f.sqlType == SQL_NULL ? value
                                             : convertValue(value, f.type, scale, paramTarget(index));
    // A SQL_NULL parameter, such as a bare "?" in "? IS NULL", skips conversion; writeParam sends
    // it as text.
    writeParam(index, v);
    // The value is stored only after the write succeeded, because widenInput refills the buffer
    // from inValues_.
    inValues_[index] = v;
}

// Rebuilds the input metadata with parameter index as a nullable VARCHAR of length bytes.
// describeInput then zeroes the buffer and sets every null flag, so every other parameter is
// rewritten from inValues_. The widened one is skipped because the caller writes it next.
void Statement::widenInput(int index, int length) {
    ThrowStatusWrapper &st = db_.status();
    IMessageMetadata *wider = fb::guarded(db_, [&] {
        IMetadataBuilder *b = inMeta_->getBuilder(&st);
        // "| 1" sets the nullable bit that describeInput clears again.
        b->setType(&st, static_cast<unsigned>(index), SQL_VARYING | 1);
        b->setLength(&st, static_cast<unsigned>(index), static_cast<unsigned>(length));
        IMessageMetadata *m = b->getMetadata(&st);
        b->release();
        return m;
    });
    describeInput(wider);
    for (int i = 0; i < paramCount(); ++i)
        if (i != index) writeParam(i, inValues_[i]);
}

void Statement::writeParam(int index, const QVariant &value) {
    InField *f = &inFields_[index];
    short *nullFlag = reinterpret_cast<short *>(&inBuf_[f->nullOffset]);
    // NULL only sets the flag; the value bytes stay as they were.
    if (value.isNull() || !value.isValid()) {
        *nullFlag = -1;
        return;
    }
    if (f->sqlType == SQL_NULL) {  // "? IS NULL": send the value as text
        widenInput(index, std::max(1, int(encodeText(value, f->charset).size())));
        // widenInput replaced inFields_ and inBuf_, so the field pointer and the flag pointer are
        // taken again.
        f = &inFields_[index];
        nullFlag = reinterpret_cast<short *>(&inBuf_[f->nullOffset]);
    }
    unsigned char *p = &inBuf_[f->offset];
    switch (f->sqlType) {
        case SQL_TEXT:
        case SQL_VARYING: {
            const QByteArray bytes = encodeText(value, f->charset);
            if (bytes.size() > f->length) {
                // Longer than the parameter: send it whole so that the server answers with its
                // own truncation error instead of the value being cut here.
                widenInput(index, int(bytes.size()));
                f = &inFields_[index];
                p = &inBuf_[f->offset];
                nullFlag = reinterpret_cast<short *>(&inBuf_[f->nullOffset]);
            }
            // VARCHAR goes as a two-byte length followed by the bytes. CHAR is filled with blanks
            // to its full length and then overwritten from the start.
            if (f->sqlType == SQL_VARYING) {
                const auto len = static_cast<unsigned short>(bytes.size());
                std::memcpy(p, &len, sizeof len);
                std::memcpy(p + 2, bytes.constData(), len);
            } else {
                std::memset(p, ' ', f->length);
                std::memcpy(p, bytes.constData(), bytes.size());
            }
            break;
        }
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64: {
            // convertValue gave a whole number or a Decimal of the parameter's scale, in range.
            const qint64 raw = value.typeId() == qMetaTypeId<Decimal>()
                                   ? value.value<Decimal>().units
                                   : value.toLongLong();
            // raw holds the units of the value, so 12.34 of scale 2 is 1234. convertValue has
            // already kept it within the field's range.
            if (f->sqlType == SQL_SHORT) {
                const auto v = static_cast<short>(raw);
                std::memcpy(p, &v, sizeof v);
            } else if (f->sqlType == SQL_LONG) {
                const auto v = static_cast<ISC_LONG>(raw);
                std::memcpy(p, &v, sizeof v);
            } else {
                const auto v = static_cast<ISC_INT64>(raw);
                std::memcpy(p, &v, sizeof v);
            }
            break;
        }
        case SQL_FLOAT: {
            const auto v = static_cast<float>(value.toDouble());
            std::memcpy(p, &v, sizeof v);
            break;
        }
        case SQL_DOUBLE:
        case SQL_D_FLOAT: {
            const double v = value.toDouble();
            std::memcpy(p, &v, sizeof v);
            break;
        }
        case SQL_TYPE_DATE: {
            const QDate d = value.toDate();
            const ISC_DATE v = fb::util()->encodeDate(d.year(), d.month(), d.day());
            std::memcpy(p, &v, sizeof v);
            break;
        }
        case SQL_TYPE_TIME: {
            const QTime t = value.toTime();
            // Firebird counts time in ten-thousandths of a second, so milliseconds are multiplied
            // by 10; value() divides by 10.
            const ISC_TIME v =
                fb::util()->encodeTime(t.hour(), t.minute(), t.second(), t.msec() * 10);
            std::memcpy(p, &v, sizeof v);
            break;
        }
        case SQL_TIMESTAMP: {
            const QDateTime dt = value.toDateTime();
            ISC_TIMESTAMP v;
            v.timestamp_date =
                fb::util()->encodeDate(dt.date().year(), dt.date().month(), dt.date().day());
            v.timestamp_time = fb::util()->encodeTime(dt.time().hour(), dt.time().minute(),
                                                      dt.time().second(), dt.time().msec() * 10);
            std::memcpy(p, &v, sizeof v);
            break;
        }
        case SQL_BOOLEAN: {
            const FB_BOOLEAN v = value.toBool() ? FB_TRUE : FB_FALSE;
            std::memcpy(p, &v, sizeof v);
            break;
        }
        // The null flag is still cleared below. writeBlobs puts the blob id into this slot before
        // each run.
        case SQL_BLOB:
            // Written into the transaction that runs the statement, when it runs.
            break;
        default:
            throw FbError(QStringLiteral("Desteklenmeyen parametre türü: %1").arg(f->sqlType));
    }
    *nullFlag = 0;
}

// Each non-null blob parameter gets a new blob created in tr. Its id is written into the
// parameter's slot of inBuf_, and its bytes are written in segments. Text values are first encoded
// in the parameter's character set. This must happen before execute or openCursor sends the
// message that carries the id.
void Statement::writeBlobs(Transaction &tr) {
    for (int i = 0; i < paramCount(); ++i) {
        const InField &f = inFields_[i];
        const QVariant &value = inValues_[i];
        if (f.sqlType != SQL_BLOB || value.isNull() || !value.isValid()) continue;
        const QByteArray bytes = value.typeId() == QMetaType::QByteArray
                                     ? value.toByteArray()
                                     : encodeText(value, f.charset);
        ThrowStatusWrapper &st = db_.status();
        ITransaction *tra = tr.handle();
        unsigned char *quad = &inBuf_[f.offset];
        fb::guarded(db_, [&] {
            IBlob *blob =
                db_.handle()->createBlob(&st, tra, reinterpret_cast<ISC_QUAD *>(quad), 0, nullptr);
            qsizetype pos = 0;
            while (pos < bytes.size()) {
                // Segments are at most 32768 bytes, so 70000 bytes go as 32768, 32768 and 4464.
                const auto chunk =
                    static_cast<unsigned>(std::min<qsizetype>(32768, bytes.size() - pos));
                blob->putSegment(&st, chunk, bytes.constData() + pos);
                pos += chunk;
            }
            blob->close(&st);
        });
    }
}

QVariant Statement::readBlob(Transaction &tr, const unsigned char *quad, int subType,
                             int charset) const {
    ThrowStatusWrapper &st = db_.status();
    ITransaction *tra = tr.handle();
    QByteArray bytes;
    fb::guarded(db_, [&] {
        ISC_QUAD id;
        std::memcpy(&id, quad, sizeof id);
        IBlob *blob = db_.handle()->openBlob(&st, tra, &id, 0, nullptr);
        char buf[32768];
        for (;;) {
            unsigned got = 0;
            const int rc = blob->getSegment(&st, sizeof buf, buf, &got);
            // Every other result code appends the bytes it gave, whether a full segment or part of
            // one, until the blob reports no more data.
            if (rc == IStatus::RESULT_NO_DATA) break;
            bytes.append(buf, got);
        }
        blob->close(&st);
    });
    // A text blob is decoded unless its set is OCTETS; every other blob comes back as bytes.
    if (subType == 1 && charset != kOctets)
        return decodeText(bytes.constData(), bytes.size(), charset);
    return bytes;
}

void Statement::readBlobs(Transaction &tr) {
    // Read while the row's transaction is surely alive: the read transaction ends with the
    // cursor, and a unit of its own with the statement.
    for (size_t i = 0; i < columns_.size(); ++i) {
        if (outSqlTypes_[i] != SQL_BLOB) continue;
        // A nonzero null indicator means NULL, so the blob is not opened.
        if (*reinterpret_cast<const short *>(&outBuf_[outNullOffsets_[i]]) != 0) {
            blobValues_[i] = QVariant();
        } else {
            blobValues_[i] = readBlob(tr, &outBuf_[outOffsets_[i]], int(outSubTypes_[i]),
                                      columns_[i].charset);
        }
    }
}

bool Statement::isSelect() const {
    return statementType_ == isc_info_sql_stmt_select ||
           statementType_ == isc_info_sql_stmt_select_for_upd;
}

bool Statement::isDdl() const {
    return statementType_ == isc_info_sql_stmt_ddl;
}

void Statement::runExecute(Transaction &tr) {
    writeBlobs(tr);
    ThrowStatusWrapper &st = db_.status();
    ITransaction *tra = tr.handle();
    fb::guarded(db_, [&] {
        // The output message is passed only when the statement has columns. That single row then
        // lands in outBuf_, and its blobs are read below while tr is alive.
        stmt_->execute(&st, tra, inMeta_, inBuf_.empty() ? nullptr : inBuf_.data(),
                       columns_.empty() ? nullptr : outMeta_,
                       columns_.empty() ? nullptr : outBuf_.data());
    });
    if (!columns_.empty()) readBlobs(tr);
}

void Statement::execute(Transaction &tr) {
    // Each run first ends any open cursor, so a Statement has at most one cursor.
    base::TerminationSignals::checkpoint();
    close();
    runExecute(tr);
}

void Statement::execute() {
    base::TerminationSignals::checkpoint();
    close();
    // The order is the fixed transaction, then the ambient unit of work, then a read for selects,
    // then a unit of the statement's own.
    if (fixed_) return runExecute(*fixed_);
    if (db_.ambientWork()) return runExecute(db_.currentTransaction(false));
    // A select outside any unit runs in the read transaction, which is held only for this call.
    if (isSelect()) {
        Transaction &tr = db_.beginRead();
        try {
            runExecute(tr);
        } catch (...) {
            db_.endRead();
            throw;
        }
        db_.endRead();
        return;
    }
    // A change outside any unit of work: a unit of its own, committed at once.
    auto work = db_.beginWork();
    try {
        runExecute(work->tx);
    } catch (...) {
        // A failed change is rolled back before the error goes on.
        db_.rollbackWork(*work);
        throw;
    }
    db_.commitWork(*work);
}

void Statement::runOpen(Transaction &tr, bool readTransaction) {
    writeBlobs(tr);
    ThrowStatusWrapper &st = db_.status();
    ITransaction *tra = tr.handle();
    cursor_ = fb::guarded(db_, [&] {
        return stmt_->openCursor(&st, tra, inMeta_, inBuf_.empty() ? nullptr : inBuf_.data(),
                                 outMeta_, 0);
    });
    // The cursor remembers its transaction for the blob reads in next(), and whether it holds a
    // read that close() must end.
    cursorTr_ = &tr;
    cursorHoldsRead_ = readTransaction;
}

void Statement::open(Transaction &tr) {
    base::TerminationSignals::checkpoint();
    close();
    runOpen(tr, false);
}

void Statement::open() {
    base::TerminationSignals::checkpoint();
    close();
    if (fixed_) return runOpen(*fixed_, false);
    if (db_.ambientWork()) return runOpen(db_.currentTransaction(false), false);
    // On success the read stays held until close() or a failed fetch ends it.
    Transaction &tr = db_.beginRead();
    try {
        runOpen(tr, true);
    } catch (...) {
        db_.endRead();
        throw;
    }
}

bool Statement::next() {
    // Without an open cursor, next() returns false at once, so calling it after the end is
    // harmless.
    if (!cursor_) return false;
    base::TerminationSignals::checkpoint();
    ThrowStatusWrapper &st = db_.status();
    int rc;
    try {
        rc = fb::guarded(db_, [&] { return cursor_->fetchNext(&st, outBuf_.data()); });
        // Blobs are read for every row while the cursor's transaction is alive.
        if (rc == IStatus::RESULT_OK) readBlobs(*cursorTr_);
    } catch (const FbError &) {
        // A failed fetch (a lock conflict, say) ends the cursor; its transaction may be gone next.
        cursor_->release();
        cursor_ = nullptr;
        // The read is ended once, here; cursorHoldsRead_ is cleared so a later close() does not
        // end it again.
        if (cursorHoldsRead_) {
            cursorHoldsRead_ = false;
            db_.endRead();
        }
        throw;
    }
    if (rc == IStatus::RESULT_OK) return true;
    // At the end of the data the cursor is closed, and close() releases a held read.
    close();
    return false;
}

void Statement::close() {
    if (!cursor_) return;
    IResultSet *c = cursor_;
    // The members are cleared before the close call, so a failing close leaves no cursor behind
    // and the read is ended only once.
    cursor_ = nullptr;
    const bool holdsRead = cursorHoldsRead_;
    cursorHoldsRead_ = false;
    try {
        fb::guarded(db_, [&] { c->close(&db_.status()); });
    } catch (const FbError &) {
        // When the close fails, the interface is released so its reference still goes.
        c->release();
        if (holdsRead) db_.endRead();
        throw;
    }
    if (holdsRead) db_.endRead();
}

int Statement::columnIndex(const QString &name) const {
    const QString key = name.toUpper();
    // The lookup ignores case because both sides are upper case. With duplicate names the first
    // column wins, and -1 means none.
    for (size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].name == key) return static_cast<int>(i);
    return -1;
}

QVariant Statement::value(const QString &name) const {
    const int i = columnIndex(name);
    if (i < 0) throw FbError(QStringLiteral("Alan bulunamadı: %1").arg(name));
    return value(i);
}

QVariant Statement::value(int i) const {
    // i must be a valid column index, and the row must have been fetched by execute() or next().
    const Column &c = columns_[i];
    if (*reinterpret_cast<const short *>(&outBuf_[outNullOffsets_[i]]) != 0) return QVariant();
    const unsigned char *p = &outBuf_[outOffsets_[i]];
    // NUMERIC and DECIMAL: the scaled integer exactly, never through a power of ten in floating
    // point.
    auto number = [&](qint64 raw, bool wide) -> QVariant {
        if (c.scale > 0) return QVariant::fromValue(Decimal{raw, c.scale});
        return wide ? QVariant(qlonglong(raw)) : QVariant(int(raw));
    };
    switch (outSqlTypes_[i]) {
        case SQL_VARYING: {
            unsigned short len;
            std::memcpy(&len, p, sizeof len);
            const char *s = reinterpret_cast<const char *>(p + 2);
            // OCTETS text is returned as raw bytes, not decoded.
            if (c.charset == kOctets) return QByteArray(s, len);
            return decodeText(s, len, c.charset);
        }
        case SQL_TEXT: {
            const char *s = reinterpret_cast<const char *>(p);
            // CHAR fills its whole byte width, and trailing blanks are dropped, so CHAR(5) holding
            // "AB   " gives "AB".
            const int bytes = c.length * bytesPerChar(c.charset);
            if (c.charset == kOctets) return QByteArray(s, bytes);
            int n = bytes;
            while (n > 0 && s[n - 1] == ' ')
                --n;
            return decodeText(s, n, c.charset);
        }
        case SQL_SHORT: {
            short v;
            std::memcpy(&v, p, sizeof v);
            return number(v, false);
        }
        case SQL_LONG: {
            ISC_LONG v;
            std::memcpy(&v, p, sizeof v);
            return number(v, false);
        }
        case SQL_INT64: {
            ISC_INT64 v;
            std::memcpy(&v, p, sizeof v);
            return number(v, true);
        }
        case SQL_FLOAT: {
            float v;
            std::memcpy(&v, p, sizeof v);
            // FLOAT is widened to double, so callers get one floating type.
            return double(v);
        }
        case SQL_DOUBLE:
        case SQL_D_FLOAT: {
            double v;
            std::memcpy(&v, p, sizeof v);
            return v;
        }
        case SQL_TYPE_DATE: {
            ISC_DATE v;
            std::memcpy(&v, p, sizeof v);
            unsigned y, m, d;
            fb::util()->decodeDate(v, &y, &m, &d);
            return QDate(int(y), int(m), int(d));
        }
        case SQL_TYPE_TIME: {
            ISC_TIME v;
            std::memcpy(&v, p, sizeof v);
            unsigned h, mi, s, f;
            fb::util()->decodeTime(v, &h, &mi, &s, &f);
            // Ten-thousandths of a second become milliseconds.
            return QTime(int(h), int(mi), int(s), int(f / 10));
        }
        case SQL_TIMESTAMP: {
            ISC_TIMESTAMP v;
            std::memcpy(&v, p, sizeof v);
            unsigned y, m, d, h, mi, s, f;
            fb::util()->decodeDate(v.timestamp_date, &y, &m, &d);
            fb::util()->decodeTime(v.timestamp_time, &h, &mi, &s, &f);
            return QDateTime(QDate(int(y), int(m), int(d)),
                             QTime(int(h), int(mi), int(s), int(f / 10)));
        }
        case SQL_BOOLEAN:
            return *p != 0;
        case SQL_BLOB:
            // readBlobs filled this slot when the row was fetched.
            return blobValues_[i];
        default:
            return QVariant();
    }
}

// Reads the reply to isc_info_sql_records. The reply is a tag and a two-byte length, then entries
// of a tag, a little-endian two-byte length and a little-endian count. Only the insert, update and
// delete counts are added, and the select count is ignored.
qint64 Statement::affectedRows() const {
    // Asks the statement for its record counts: inserts, updates and deletes added up.
    const unsigned char items[] = {isc_info_sql_records};
    unsigned char buf[64] = {};
    ThrowStatusWrapper &st = db_.status();
    fb::guarded(db_, [&] { stmt_->getInfo(&st, sizeof items, items, sizeof buf, buf); });
    qint64 total = 0;
    // Without the records item at the start of the reply, the count is 0.
    if (buf[0] != isc_info_sql_records) return 0;
    // Three bytes are skipped: the outer tag and its two-byte length.
    const unsigned char *p = buf + 3;
    while (*p != isc_info_end && p < buf + sizeof buf - 3) {
        const unsigned char item = *p++;
        // The length and then the value are read least significant byte first.
        const int len = p[0] | (p[1] << 8);
        p += 2;
        qint64 v = 0;
        for (int k = 0; k < len; ++k)
            v |= qint64(p[k]) << (8 * k);
        if (item == isc_info_req_insert_count || item == isc_info_req_update_count ||
            item == isc_info_req_delete_count)
            total += v;
        p += len;
    }
    return total;
}

}  // namespace store
