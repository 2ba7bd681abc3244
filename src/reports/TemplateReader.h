#pragma once

#include <QByteArray>
#include <QString>

#include "reports/ReportTemplate.h"

namespace reports {

// Reads a template file (the XML form of the banded layout). Elements and attributes the
// engine does not know are skipped but kept for saving.
struct TemplateReadResult {
    ReportTemplate report;
    bool missing = false;  // no such file: the template stays empty and this is no error
    QString error;         // empty when the file was read; else a Turkish message
    bool ok() const { return error.isEmpty(); }
};

TemplateReadResult readTemplateFile(const QString &path);
// folder: where pictures named by a relative path are looked for.
TemplateReadResult readTemplate(const QByteArray &data, const QString &folder = {});

// Attribute helpers shared by the reader and the writer.
QColor parseColor(const QString &text, const QColor &fallback);
QString colorText(const QColor &c);
QString numberText(double v);

}  // namespace reports
