#pragma once
// statementfooter.h: the page footer of the financial statements: the five signature
// captions side by side with the names of the first four, and the signed-in user's name
// after the fifth (製單).

#include <QString>

#include "report/layout.h"
#include "report/signaturestore.h"

namespace statements {

report::Band signatureFooter(const report::SignatureBlock& block, const QString& userName,
                             double widthMm, double fontPoints = 10);

} // namespace statements
