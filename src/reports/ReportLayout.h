#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QTime>

#include "reports/PreparedReport.h"
#include "reports/ReportData.h"
#include "reports/ReportTemplate.h"

namespace reports {

struct LayoutOptions {
    QDate today = QDate::currentDate();
    QTime now = QTime::currentTime();
    // Report variables set from outside, each an expression ('text' for a text); they take the
    // place of the template's own variables of the same name.
    QHash<QString, QString> variables;
};

// Turns a template and its data into pages of placed texts, lines, rectangles and pictures.
// Nothing is painted here. The bands of each template page are printed in this order: report
// title, page header (every page), the data bands in their design order — each with its header,
// group headers and footers, footer and detail bands — and the report summary; page footers
// close every page. Unknown data sets, fields, variables and functions print empty and are
// reported once each in the result's warnings. An empty template gives one blank A4 page.
PreparedReport layoutReport(const ReportTemplate &report, ReportDataProvider &data,
                            const LayoutOptions &options = {});

}  // namespace reports
