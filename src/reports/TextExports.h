#pragma once

#include <QByteArray>
#include <QString>

#include "reports/PreparedReport.h"

namespace reports {

// Text forms of a prepared report (UTF-8).
// HTML: every page as a sheet with its texts, lines and pictures where they stand.
QByteArray toHtml(const PreparedReport &report, const QString &title = {});
// CSV: the texts that stand on one line of a page make one record, left to right, separated by
// ';' (as spreadsheets set to Turkish read them); with a byte-order mark.
QByteArray toCsv(const PreparedReport &report);
// Plain text: the texts placed on a grid of characters; pages separated by a form feed.
QByteArray toPlainText(const PreparedReport &report);

// Writes data into a file whole or not at all; false with a Turkish message on failure.
bool writeFileAtomically(const QString &path, const QByteArray &data, QString *error);

}  // namespace reports
