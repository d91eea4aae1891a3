#pragma once
// pagepainter.h: draws laid-out pages with QPainter, and writes a document to PDF and a page
// to PNG without a screen (QT_QPA_PLATFORM=offscreen is enough).
// Invariants:
//   (1) Painting only draws the document's items (document.h); it decides no position.
//   (2) One painting routine serves the preview, the printer, PDF and PNG.
// Files are written whole or not at all, to targets the output rule allows (db/outputfile.h).
// Refused: a target the rule refuses (ErrorCode::Invalid), an unwritable path (ErrorCode::Io),
// a page number outside the document (ErrorCode::Invalid). The printer and the preview window live
// in ui/.

#include <QPainter>
#include <QString>

#include "core/result.h"
#include "report/document.h"

namespace report {

// Paints `page` with its top-left corner at the painter's origin, at `dotsPerInch` device
// dots per inch (the painter's own transform, e.g. a zoom, still applies).
void paintPage(QPainter& painter, const Page& page, double dotsPerInch);

// Every page into one PDF file, each PDF page the document's page size.
core::Status writePdf(const Document& doc, const QString& path);
// Page `pageIndex` (0-based) as a PNG image on white at `dotsPerInch`.
core::Status writePng(const Document& doc, int pageIndex, const QString& path,
                      int dotsPerInch = 150);

} // namespace report
