#pragma once
// printqueue.h: printing a laid-out document on a queue of the system's print service
// (CUPS) without a dialog. The document goes to the spooler as the very PDF that
// report::writePdf() writes, so the printed pages are the PDF's pages.
// Invariants:
//   (1) A queue name is a printable word (no blanks, no leading '-'); copies run 1 to 99.
//   (2) The PDF lives in a private temporary folder only until the spooler has taken it.
//   (3) The job asks for the document's paper and to fit the page to the queue's paper, so a
//       queue whose paper differs never cuts the page's edges.
//   (4) A refusal of the spooler (an unknown queue, no print service) comes back as
//       ErrorCode::Failed with the spooler's own words after "無法列印: NAME".

#include <QString>

#include "core/result.h"
#include "report/document.h"

namespace report {

inline constexpr int kMaxCopies = 99;

// True when `name` may be handed to the spooler as a queue name (1).
bool isQueueName(const QString& name);
// Prints every page of `doc`, `copies` times, on the queue `printer`.
core::Status printOnQueue(const Document& doc, const QString& printer, int copies = 1);

} // namespace report
