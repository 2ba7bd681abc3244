#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include "reports/ReportTemplate.h"

namespace reports {

// Display formats of template values, written as the templates write them, shown in the
// Turkish way (thousands ".", decimals ",").

// "#,##0.00", ",0.00;-,0.00", "0.###" (sections: positive;negative;zero) or the "%" form
// "%2.2n", "%g", "%d", "%.2f", "%m".
QString formatNumber(double value, const QString &format);
// "dd.mm.yyyy", "d mmmm yyyy", "hh:nn:ss", "dd.mm.yyyy hh:nn" …
QString formatDateTime(const QDateTime &value, const QString &format);
// The text of a value without a format: numbers with a decimal comma and no grouping, dates
// as "dd.mm.yyyy".
QString plainText(const QVariant &value);
// The text of a value under an object's format (values of another kind get plainText).
QString formatValue(const QVariant &value, const DisplayFormat &format);

bool isNumber(const QVariant &v);
bool isDateValue(const QVariant &v);

}  // namespace reports
