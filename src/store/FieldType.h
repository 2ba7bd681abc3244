#pragma once

#include <QMetaType>
#include <QString>

namespace store {

// The kind of a column or parameter, as the layers above the store see it. Firebird's own type
// codes stay inside the store.
enum class FieldType {
    Unknown,
    Text,       // VARCHAR
    FixedText,  // CHAR (trailing blanks are dropped when read)
    SmallInt,   // 16 bits; with a scale, a NUMERIC / DECIMAL held in 16 bits
    Integer,    // 32 bits; likewise
    BigInt,     // 64 bits; likewise
    Float,
    Double,
    Date,
    Time,
    Timestamp,
    Boolean,
    TextBlob,  // BLOB SUB_TYPE TEXT
    Blob,      // any other BLOB: bytes
    Null,      // the type of a bare "?" or NULL
};

// Description of one column of a result set.
struct Column {
    QString name;      // alias as the select names it, upper case
    QString label;     // the same alias in the case the statement wrote it (for headings)
    QString relation;  // table it comes from; empty for expressions
    QString field;     // column name within that table
    FieldType type = FieldType::Unknown;
    int scale = 0;   // digits after the point of a NUMERIC / DECIMAL (2 for NUMERIC(18,2)); else 0
    int length = 0;  // characters for texts, bytes otherwise
    int charset = 0;

    bool isText() const {
        return type == FieldType::Text || type == FieldType::FixedText ||
               type == FieldType::TextBlob;
    }
    // Whole numbers without a scale.
    bool isInteger() const {
        return scale == 0 && (type == FieldType::SmallInt || type == FieldType::Integer ||
                              type == FieldType::BigInt);
    }
    // NUMERIC / DECIMAL: read and written exactly as base::Decimal.
    bool isExactNumeric() const {
        return scale > 0 && (type == FieldType::SmallInt || type == FieldType::Integer ||
                             type == FieldType::BigInt);
    }
    bool isNumeric() const {
        return type == FieldType::SmallInt || type == FieldType::Integer ||
               type == FieldType::BigInt || type == FieldType::Float || type == FieldType::Double;
    }
    bool isDate() const { return type == FieldType::Date; }
    bool isBlob() const { return type == FieldType::TextBlob || type == FieldType::Blob; }
};

}  // namespace store

Q_DECLARE_METATYPE(store::FieldType)
