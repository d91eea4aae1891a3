#pragma once
// budgetwindows.h: registration of the budget windows with the main window: 預算管理 (entry 7,
// budgets/ui/tfrmbudget.h) and 年度預算表 (entry 41, tfrmbudgetreport.h), both on the data
// services' company connection, session and prompter.

namespace shell {
class DataServices;
class TMainForm;
} // namespace shell

namespace budgets {

void registerBudgetWindows(shell::TMainForm& mainForm, shell::DataServices& services);

} // namespace budgets
