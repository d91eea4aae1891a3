#pragma once
// bookfooter.h: the page footers of the printed books.
//   journalFooter:   "核准", "會計 " + accountant, "覆核", "出納", "登帳 " + user,
//                    "製單 " + user, side by side in six equal shares of `width`
//   signatureFooter: the five captions of a signature block, each followed by its name, in
//                    five equal shares of `width`
// Bands are 10 mm high; texts 10 pt Ming.

#include <QString>

#include "report/layout.h"
#include "report/signaturestore.h"

namespace books {

report::Band journalFooter(const QString& accountant, const QString& userName, double width);
report::Band signatureFooter(const report::SignatureBlock& block, double width);

} // namespace books
