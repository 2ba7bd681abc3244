#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include "reports/PreparedReport.h"

class QPainter;

namespace reports {

// Draws a page with the painter's current transform mapping page pixels (96 per inch) to the
// device; the background is left as it is.
void paintPage(QPainter &painter, const PreparedPage &page);

// A page as a picture at the given resolution, on white.
QImage pageImage(const PreparedPage &page, double dpi);

// The report as a PDF file. The file is written beside its place first and appears under its
// name only when complete; on failure nothing is left and error holds a Turkish message.
bool writePdf(const PreparedReport &report, const QString &path, QString *error,
              const QString &title = {});

// Each page as a picture (PNG, JPEG, BMP, TIFF by format): one page under the given name, more
// pages as name_1.ext, name_2.ext … Written whole or not at all; written holds the file names.
bool writeImages(const PreparedReport &report, const QString &path, const QByteArray &format,
                 double dpi, QString *error, QStringList *written = nullptr);

}  // namespace reports
