#pragma once

#include <QStringList>
#include <QTextStream>

// print-pdf DATA_FOLDER KIND ID OUT_FILE | print-pdf DATA_FOLDER TAXPAYERS TEMPLATE OUT_FILE
// [--report-folder FOLDER]: prints a declaration with its kind's template, or the taxpayer list
// through a list template, to a PDF file. Returns the exit code.
int printPdf(const QStringList &args, QTextStream &out, QTextStream &err);

// Puts the templates that come with the program into the report folder of a new data folder
// (FOLDER beside the data folder unless given); existing templates are kept.
int installTemplates(const QString &dataFolder, const QString &reportFolder, QTextStream &out,
                     QTextStream &err);
