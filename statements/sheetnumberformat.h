#pragma once
// sheetnumberformat.h: the number format of amount columns in the statements' workbooks, by
// the decimals of the run: "#,###" for 0, "#,##0.0" for 1, "#,##0.00" for 2.

#include <QString>

namespace statements {

QString sheetNumberFormat(int decimals);

} // namespace statements
