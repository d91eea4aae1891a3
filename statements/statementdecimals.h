#pragma once
// statementdecimals.h: the number of decimals typed for a statement's amounts: the trimmed
// text read as a whole number from 0 to 2. The statements print their amounts with
// shell::FormatAmountDigits at that many places ("###,###,##0", "###,###,##0.0",
// "###,###,##0.00"); spreadsheets get statementSheetFormat().

#include <optional>

#include <QString>

namespace statements {

// nullopt for anything else ("", "3", "-1", "1.5", "x").
std::optional<int> readStatementDecimals(const QString& text);

// The spreadsheet number format: "#,###", "#,##0.0" or "#,##0.00".
QString statementSheetFormat(int decimals);

} // namespace statements
