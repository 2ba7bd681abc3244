#include "Statement.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cmath>
#include <cstring>

#include "Cp1254.h"
#include "Database.h"
#include "FbApi.h"

namespace store {

using namespace Firebird;

namespace {

constexpr int kOctets = 1;
constexpr int kUnicodeFss = 3;
constexpr int kUtf8 = 4;

int bytesPerChar(int charset) {
    if (charset == kUtf8) return 4;
    if (charset == kUnicodeFss) return 3;
    return 1;
}

QString decodeText(const char *p, qsizetype n, int charset) {
    if (charset == kUtf8 || charset == kUnicodeFss) return QString::fromUtf8(p, n);
    return fromCp1254(p, n);
}

QByteArray encodeText(const QVariant &v, int charset) {
    if (v.typeId() == QMetaType::QByteArray) return v.toByteArray();
    if (charset == kUtf8 || charset == kUnicodeFss) return v.toString().toUtf8();
    QString s;
    if (v.typeId() == QMetaType::Double) {
        s = QString::number(v.toDouble(), 'g', 17);
    } else if (v.typeId() == QMetaType::QDate) {
        s = v.toDate().toString(Qt::ISODate);
    } else {
        s = v.toString();
    }
    return toCp1254(s);
}

bool isTextType(unsigned t) {
    return t == SQL_TEXT || t == SQL_VARYING;
}

}  // namespace

bool Column::isText() const {
    return isTextType(type) || (type == SQL_BLOB && subType == 1);
}

bool Column::isDate() const {
    return type == SQL_TYPE_DATE;
}

bool Column::isNumeric() const {
    return type == SQL_SHORT || type == SQL_LONG || type == SQL_INT64 || type == SQL_FLOAT ||
           type == SQL_DOUBLE || type == SQL_D_FLOAT;
}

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
            out += QStringView(sql).mid(i, j - i + 1);
            i = j;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            qsizetype j = sql.indexOf(u'\n', i);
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
            qsizetype j = i + 1;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == u'_' || sql[j] == u'$'))
                ++j;
            if (names) names->append(sql.mid(i + 1, j - i - 1).toUpper());
            out += u'?';
            i = j - 1;
        } else {
            out += c;
        }
    }
    return out;
}

Statement::Statement(Database &db, const QString &sql) : Statement(db, db.transaction(), sql) {}

Statement::Statement(Database &db, Transaction &tr, const QString &sql)
    : db_(db), tr_(&tr), sql_(sql) {
    prepare();
}

Statement::Statement(Database &db, Transaction &tr, const QString &sql, bool translateParams)
    : db_(db), tr_(&tr), sql_(sql), translateParams_(translateParams) {
    prepare();
}

Statement::~Statement() {
    try {
        close();
    } catch (const FbError &) {
    }
    if (inMeta_) inMeta_->release();
    if (outMeta_) outMeta_->release();
    if (stmt_) {
        try {
            fb::guarded([&] { stmt_->free(&db_.status()); });
        } catch (const FbError &) {
            stmt_->release();
        }
    }
}

void Statement::prepare() {
    if (!db_.isAttached()) throw FbError(QStringLiteral("Veritabanı bağlantısı yok."));
    const QString text = translateParams_ ? translateNamedParams(sql_, &paramOrder_) : sql_;
    const QString cs = db_.params().charset.toUpper();
    const QByteArray bytes =
        (cs == u"UTF8" || cs == u"UNICODE_FSS") ? text.toUtf8() : toCp1254(text);
    ThrowStatusWrapper &st = db_.status();
    ITransaction *tra = tr_->handle();
    stmt_ = fb::guarded([&] {
        return db_.handle()->prepare(&st, tra, static_cast<unsigned>(bytes.size()),
                                     bytes.constData(), SQL_DIALECT_V6,
                                     IStatement::PREPARE_PREFETCH_METADATA);
    });
    statementType_ = fb::guarded([&] { return stmt_->getType(&st); });
    describeInput(fb::guarded([&] { return stmt_->getInputMetadata(&st); }));
    inValues_.assign(inFields_.size(), QVariant());
    describeOutput();
}

void Statement::describeInput(IMessageMetadata *meta) {
    ThrowStatusWrapper &st = db_.status();
    if (inMeta_) inMeta_->release();
    inMeta_ = meta;
    fb::guarded([&] {
        const unsigned count = inMeta_->getCount(&st);
        inFields_.assign(count, InField{});
        for (unsigned i = 0; i < count; ++i) {
            InField &f = inFields_[i];
            f.type = inMeta_->getType(&st, i) & ~1u;
            f.subType = inMeta_->getSubType(&st, i);
            f.scale = inMeta_->getScale(&st, i);
            f.length = static_cast<int>(inMeta_->getLength(&st, i));
            f.charset = static_cast<int>(inMeta_->getCharSet(&st, i));
            f.offset = inMeta_->getOffset(&st, i);
            f.nullOffset = inMeta_->getNullOffset(&st, i);
        }
        inBuf_.assign(inMeta_->getMessageLength(&st), 0);
    });
    for (auto &f : inFields_)
        *reinterpret_cast<short *>(&inBuf_[f.nullOffset]) = -1;
}

void Statement::describeOutput() {
    ThrowStatusWrapper &st = db_.status();
    const QString cs = db_.params().charset.toUpper();
    const bool utf8 = cs.isEmpty() || cs == u"UTF8" || cs == u"UNICODE_FSS";
    auto metadataName = [utf8](const char *name) {
        return utf8 ? QString::fromUtf8(name) : fromCp1254(name, qsizetype(std::strlen(name)));
    };
    outMeta_ = fb::guarded([&] { return stmt_->getOutputMetadata(&st); });
    fb::guarded([&] {
        const unsigned count = outMeta_->getCount(&st);
        columns_.resize(count);
        outOffsets_.resize(count);
        outNullOffsets_.resize(count);
        for (unsigned i = 0; i < count; ++i) {
            Column &c = columns_[i];
            // Names come in the connection's character set, like the data.
            c.label = metadataName(outMeta_->getAlias(&st, i));
            c.name = c.label.toUpper();
            c.relation = metadataName(outMeta_->getRelation(&st, i));
            c.field = metadataName(outMeta_->getField(&st, i));
            c.type = outMeta_->getType(&st, i) & ~1u;
            c.subType = outMeta_->getSubType(&st, i);
            c.scale = outMeta_->getScale(&st, i);
            c.charset = static_cast<int>(outMeta_->getCharSet(&st, i));
            const int len = static_cast<int>(outMeta_->getLength(&st, i));
            c.length = isTextType(c.type) ? len / bytesPerChar(c.charset) : len;
            outOffsets_[i] = outMeta_->getOffset(&st, i);
            outNullOffsets_[i] = outMeta_->getNullOffset(&st, i);
        }
        outBuf_.assign(outMeta_->getMessageLength(&st), 0);
    });
}

QStringList Statement::paramNames() const {
    QStringList out;
    for (const QString &n : paramOrder_)
        if (!n.isEmpty() && !out.contains(n)) out << n;
    return out;
}

bool Statement::hasParam(const QString &name) const {
    return paramOrder_.contains(name.toUpper());
}

void Statement::clearParams() {
    for (int i = 0; i < paramCount(); ++i)
        setParam(i, QVariant());
}

void Statement::setParam(const QString &name, const QVariant &value) {
    const QString key = name.toUpper();
    bool found = false;
    for (int i = 0; i < paramOrder_.size(); ++i) {
        if (paramOrder_[i] == key) {
            setParam(i, value);
            found = true;
        }
    }
    if (!found) throw FbError(QStringLiteral("Parametre bulunamadı: %1").arg(name));
}

void Statement::setParam(int index, const QVariant &value) {
    if (index < 0 || index >= paramCount())
        throw FbError(QStringLiteral("Parametre sırası geçersiz: %1").arg(index));
    inValues_[index] = value;
    writeParam(index, value);
}

void Statement::widenInput(int index, int length) {
    ThrowStatusWrapper &st = db_.status();
    IMessageMetadata *wider = fb::guarded([&] {
        IMetadataBuilder *b = inMeta_->getBuilder(&st);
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
    if (value.isNull() || !value.isValid()) {
        *nullFlag = -1;
        return;
    }
    if (f->type == SQL_NULL) {  // "? IS NULL": send the value as text
        widenInput(index, std::max(1, int(encodeText(value, f->charset).size())));
        f = &inFields_[index];
        nullFlag = reinterpret_cast<short *>(&inBuf_[f->nullOffset]);
    }
    unsigned char *p = &inBuf_[f->offset];
    bool ok = true;
    switch (f->type) {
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
            if (f->type == SQL_VARYING) {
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
            double d = value.toDouble(&ok);
            if (!ok && value.typeId() == QMetaType::QString)
                d = QString(value.toString()).replace(u',', u'.').toDouble(&ok);
            const qint64 scaled = f->scale == 0 && value.canConvert<qint64>() &&
                                          value.typeId() != QMetaType::Double && ok
                                      ? value.toLongLong()
                                      : std::llround(d * std::pow(10.0, -f->scale));
            if (f->type == SQL_SHORT) {
                const auto v = static_cast<short>(scaled);
                std::memcpy(p, &v, sizeof v);
            } else if (f->type == SQL_LONG) {
                const auto v = static_cast<ISC_LONG>(scaled);
                std::memcpy(p, &v, sizeof v);
            } else {
                const auto v = static_cast<ISC_INT64>(scaled);
                std::memcpy(p, &v, sizeof v);
            }
            break;
        }
        case SQL_FLOAT: {
            const auto v = static_cast<float>(value.toDouble(&ok));
            std::memcpy(p, &v, sizeof v);
            break;
        }
        case SQL_DOUBLE:
        case SQL_D_FLOAT: {
            double v = value.toDouble(&ok);
            if (!ok && value.typeId() == QMetaType::QString)
                v = QString(value.toString()).replace(u',', u'.').toDouble(&ok);
            std::memcpy(p, &v, sizeof v);
            break;
        }
        case SQL_TYPE_DATE: {
            const QDate d = value.toDate();
            ok = d.isValid();
            const ISC_DATE v = fb::util()->encodeDate(d.year(), d.month(), d.day());
            std::memcpy(p, &v, sizeof v);
            break;
        }
        case SQL_TYPE_TIME: {
            const QTime t = value.toTime();
            ok = t.isValid();
            const ISC_TIME v =
                fb::util()->encodeTime(t.hour(), t.minute(), t.second(), t.msec() * 10);
            std::memcpy(p, &v, sizeof v);
            break;
        }
        case SQL_TIMESTAMP: {
            const QDateTime dt = value.toDateTime();
            ok = dt.isValid();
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
        case SQL_BLOB:
            writeBlob(p, value, f->charset);
            break;
        default:
            throw FbError(QStringLiteral("Desteklenmeyen parametre türü: %1").arg(f->type));
    }
    if (!ok)
        throw FbError(QStringLiteral("'%1' değeri bu alana uygun değil.").arg(value.toString()));
    *nullFlag = 0;
}

void Statement::writeBlob(unsigned char *quad, const QVariant &value, int charset) {
    const QByteArray bytes =
        value.typeId() == QMetaType::QByteArray ? value.toByteArray() : encodeText(value, charset);
    ThrowStatusWrapper &st = db_.status();
    ITransaction *tra = tr_->handle();
    fb::guarded([&] {
        IBlob *blob =
            db_.handle()->createBlob(&st, tra, reinterpret_cast<ISC_QUAD *>(quad), 0, nullptr);
        qsizetype pos = 0;
        while (pos < bytes.size()) {
            const auto chunk =
                static_cast<unsigned>(std::min<qsizetype>(32768, bytes.size() - pos));
            blob->putSegment(&st, chunk, bytes.constData() + pos);
            pos += chunk;
        }
        blob->close(&st);
    });
}

QVariant Statement::readBlob(const unsigned char *quad, int subType, int charset) const {
    ThrowStatusWrapper &st = db_.status();
    ITransaction *tra = tr_->handle();
    QByteArray bytes;
    fb::guarded([&] {
        ISC_QUAD id;
        std::memcpy(&id, quad, sizeof id);
        IBlob *blob = db_.handle()->openBlob(&st, tra, &id, 0, nullptr);
        char buf[32768];
        for (;;) {
            unsigned got = 0;
            const int rc = blob->getSegment(&st, sizeof buf, buf, &got);
            if (rc == IStatus::RESULT_NO_DATA) break;
            bytes.append(buf, got);
        }
        blob->close(&st);
    });
    if (subType == 1 && charset != kOctets)
        return decodeText(bytes.constData(), bytes.size(), charset);
    return bytes;
}

bool Statement::isSelect() const {
    return statementType_ == isc_info_sql_stmt_select ||
           statementType_ == isc_info_sql_stmt_select_for_upd;
}

bool Statement::isDdl() const {
    return statementType_ == isc_info_sql_stmt_ddl;
}

void Statement::execute() {
    close();
    ThrowStatusWrapper &st = db_.status();
    ITransaction *tra = tr_->handle();
    fb::guarded([&] {
        stmt_->execute(&st, tra, inMeta_, inBuf_.empty() ? nullptr : inBuf_.data(),
                       columns_.empty() ? nullptr : outMeta_,
                       columns_.empty() ? nullptr : outBuf_.data());
    });
}

void Statement::open() {
    close();
    ThrowStatusWrapper &st = db_.status();
    ITransaction *tra = tr_->handle();
    cursor_ = fb::guarded([&] {
        return stmt_->openCursor(&st, tra, inMeta_, inBuf_.empty() ? nullptr : inBuf_.data(),
                                 outMeta_, 0);
    });
}

bool Statement::next() {
    if (!cursor_) return false;
    ThrowStatusWrapper &st = db_.status();
    int rc;
    try {
        rc = fb::guarded([&] { return cursor_->fetchNext(&st, outBuf_.data()); });
    } catch (const FbError &) {
        // A failed fetch (a lock conflict, say) ends the cursor; its transaction may be gone next.
        cursor_->release();
        cursor_ = nullptr;
        throw;
    }
    if (rc == IStatus::RESULT_OK) return true;
    close();
    return false;
}

void Statement::close() {
    if (!cursor_) return;
    IResultSet *c = cursor_;
    cursor_ = nullptr;
    try {
        fb::guarded([&] { c->close(&db_.status()); });
    } catch (const FbError &) {
        c->release();
        throw;
    }
}

int Statement::columnIndex(const QString &name) const {
    const QString key = name.toUpper();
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
    const Column &c = columns_[i];
    if (*reinterpret_cast<const short *>(&outBuf_[outNullOffsets_[i]]) != 0) return QVariant();
    const unsigned char *p = &outBuf_[outOffsets_[i]];
    auto scaled = [&](qint64 raw) -> QVariant {
        if (c.scale == 0) return raw;
        return double(raw) * std::pow(10.0, c.scale);
    };
    switch (c.type) {
        case SQL_VARYING: {
            unsigned short len;
            std::memcpy(&len, p, sizeof len);
            const char *s = reinterpret_cast<const char *>(p + 2);
            if (c.charset == kOctets) return QByteArray(s, len);
            return decodeText(s, len, c.charset);
        }
        case SQL_TEXT: {
            const char *s = reinterpret_cast<const char *>(p);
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
            return c.scale == 0 ? QVariant(int(v)) : scaled(v);
        }
        case SQL_LONG: {
            ISC_LONG v;
            std::memcpy(&v, p, sizeof v);
            return c.scale == 0 ? QVariant(int(v)) : scaled(v);
        }
        case SQL_INT64: {
            ISC_INT64 v;
            std::memcpy(&v, p, sizeof v);
            return scaled(v);
        }
        case SQL_FLOAT: {
            float v;
            std::memcpy(&v, p, sizeof v);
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
            return readBlob(p, c.subType, c.charset);
        case SQL_NULL:
            return QVariant();
        default:
            return QVariant();
    }
}

qint64 Statement::affectedRows() const {
    // Asks the statement for its record counts: inserts, updates and deletes added up.
    const unsigned char items[] = {isc_info_sql_records};
    unsigned char buf[64] = {};
    ThrowStatusWrapper &st = db_.status();
    fb::guarded([&] { stmt_->getInfo(&st, sizeof items, items, sizeof buf, buf); });
    qint64 total = 0;
    if (buf[0] != isc_info_sql_records) return 0;
    const unsigned char *p = buf + 3;
    while (*p != isc_info_end && p < buf + sizeof buf - 3) {
        const unsigned char item = *p++;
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
