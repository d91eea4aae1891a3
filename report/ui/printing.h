#pragma once
// printing.h: sends a laid-out document to a printer, page for page at the document's paper
// size, through the same painting routine as the preview and PDF (report/pagepainter.h).

#include <QPrinter>

#include "report/document.h"
#include "report/pagedreport.h"

namespace report {

// Sets the printer's paper to the document's page size, full page (positions count from
// the paper's corner).
void preparePrinter(QPrinter& printer, const Document& doc);
void preparePrinter(QPrinter& printer, const QString& title, const PageSetup& setup);
// Prints pages fromPage..toPage (1-based, inclusive; 0 and 0 for all), one page laid out at
// a time. False when the printer could not start or a page could not be added or laid out.
bool printDocument(QPrinter& printer, const Document& doc, int fromPage = 0, int toPage = 0);
bool printPages(QPrinter& printer, PagedReport& pages, int fromPage = 0, int toPage = 0);

} // namespace report
