#pragma once
// incomepresent.h: what the statement windows do with a finished income statement: ask the
// paper (with "轉Excel檔" when the statement has a workbook), then preview it in its layout or
// save the workbook in the documents folder and say where.

#include <functional>

#include "core/result.h"
#include "report/signaturestore.h"
#include "report/spreadsheet.h"
#include "statements/incomestatementrun.h"

class QWidget;

namespace statements {

using SheetMaker = std::function<core::Result<report::Spreadsheet>()>;

// `sheet` empty: no workbook is offered.
void presentIncomeStatement(const IncomeStatementReport& statement,
                            const report::SignatureBlock& signature, shell::SessionContext& session,
                            shell::Prompter& prompter, QWidget* parent, const SheetMaker& sheet);

} // namespace statements
