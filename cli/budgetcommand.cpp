// budgetcommand.cpp: the monthly budget through the logic of the budget window
// (budgets/budgetsheet.h, budgets/budgetyear.h):
//   budget set ACCOUNT[/SUB] --year YYYY [--dept D] --amounts A1,...,A12
//   budget set ACCOUNT[/SUB] --year YYYY [--dept D] --period P --amount A
//       sets the twelve periods of an account (an empty item is 0), or one period, in the
//       department's budget of the year (D default 000); the other accounts stay as they were
//   budget copy --year YYYY --from budget|actual [--percent P] [--dept D] [--yes]
//       last year's budget (every department without --dept) or last year's actual figures
//       (of department D, default 000: the whole company) with a change of P percent
//       a year that already holds a budget is replaced only on --yes
//   budget clear --year YYYY [--dept D] [--yes]
//       the year's budget of one department or of all; asks (answered by --yes)
// Invariants:
//   (1) The messages are the window's own; every command needs the right of 預算管理 (PU).
//   (2) Exit 0 on success, 1 when the system refused or a question was not answered Yes,
//       2 for usage errors before any sign-in.

#include <optional>

#include "budgets/budget.h"
#include "budgets/budgetsheet.h"
#include "budgets/budgetyear.h"
#include "cli/command.h"
#include "cli/signin.h"

namespace {

using budgets::kPeriods;

// The twelve amounts of --amounts; nullopt for a list of another length or a bad amount.
std::optional<std::array<core::Money, kPeriods>> parseAmounts(const QString& list) {
    const QStringList items = list.split(u',');
    if (items.size() != kPeriods)
        return std::nullopt;
    std::array<core::Money, kPeriods> amounts{};
    for (int i = 0; i < kPeriods; ++i) {
        const auto amount = budgets::parseBudgetAmount(items[i]);
        if (!amount)
            return std::nullopt;
        amounts[i] = *amount;
    }
    return amounts;
}

int setBudget(cli::Invocation& inv) {
    cli::ArgReader args(inv.args);
    const QString year = args.take(QStringLiteral("--year")).value_or(QString());
    const QString dept = args.take(QStringLiteral("--dept")).value_or(QStringLiteral("000"));
    const auto amountList = args.take(QStringLiteral("--amounts"));
    const auto periodText = args.take(QStringLiteral("--period"));
    const auto amountText = args.take(QStringLiteral("--amount"));
    QString problem;
    const auto amounts = amountList ? parseAmounts(*amountList) : std::nullopt;
    const int period = periodText ? periodText->toInt() : 0;
    const auto amount = amountText ? budgets::parseBudgetAmount(*amountText) : std::nullopt;
    if (year.isEmpty())
        problem = QStringLiteral("--year is required");
    else if (amountList.has_value() == (periodText.has_value() || amountText.has_value()))
        problem = QStringLiteral("give either --amounts or --period with --amount");
    else if (amountList && !amounts)
        problem = QStringLiteral("--amounts takes twelve amounts separated by commas");
    else if (!amountList && (period < 1 || period > kPeriods || !amountText))
        problem = QStringLiteral("--period takes 1 to 12, with --amount");
    else if (amountText && !amount)
        problem = QStringLiteral("--amount takes an amount");
    const auto rest = args.finish(inv, 1, problem);
    if (!rest)
        return cli::kExitUsage;
    int code = cli::kExitOk;
    auto signedIn = cli::signIn(inv, &code);
    if (!signedIn)
        return code;

    budgets::BudgetSheet sheet(signedIn->services->company(), inv.session, inv.prompter);
    if (!sheet.open(year, dept))
        return cli::kExitRefused;
    const QStringList account = (*rest)[0].split(u'/');
    int row = sheet.rowOf(account.value(0), account.value(1, QStringLiteral("000")));
    if (row < 0) {
        auto added = sheet.addLine(account.value(0), account.value(1));
        if (!added)
            return cli::kExitRefused;
        row = *added;
    }
    if (amounts)
        for (int p = 1; p <= kPeriods; ++p)
            sheet.setAmount(row, p, (*amounts)[p - 1]);
    else
        sheet.setAmount(row, period, *amount);
    return sheet.save() ? cli::kExitOk : cli::kExitRefused;
}

int copyBudget(cli::Invocation& inv) {
    cli::ArgReader args(inv.args);
    const bool yes = args.takeFlag(QStringLiteral("--yes"));
    const QString year = args.take(QStringLiteral("--year")).value_or(QString());
    const QString from = args.take(QStringLiteral("--from")).value_or(QString());
    const QString percentText =
        args.take(QStringLiteral("--percent")).value_or(QStringLiteral("0"));
    const auto dept = args.take(QStringLiteral("--dept"));
    const auto percent = budgets::parsePercent(percentText);
    QString problem;
    if (year.isEmpty())
        problem = QStringLiteral("--year is required");
    else if (from != QStringLiteral("budget") && from != QStringLiteral("actual"))
        problem = QStringLiteral("--from takes budget or actual");
    else if (!percent)
        problem = QStringLiteral("--percent takes a number with at most two decimals, from -100");
    if (!args.finish(inv, 0, problem))
        return cli::kExitUsage;
    int code = cli::kExitOk;
    auto signedIn = cli::signIn(inv, &code);
    if (!signedIn)
        return code;

    budgets::BudgetStore store(signedIn->services->company());
    shell::CliPrompter sayYes(shell::Answer::Yes);
    budgets::BudgetYear budgetYear(store, inv.session,
                                   yes ? sayYes : static_cast<shell::Prompter&>(inv.prompter));
    const bool actual = from == QStringLiteral("actual");
    std::optional<QString> scope;
    if (dept || actual) {
        scope = budgetYear.checkDepartment(dept.value_or(QStringLiteral("000")));
        if (!scope)
            return cli::kExitRefused;
    }
    auto written = budgetYear.copy(
        {year, scope, actual ? budgets::CopySource::Actual : budgets::CopySource::Budget,
         *percent});
    if (!written)
        return cli::kExitRefused;
    cli::printLine(QStringLiteral("已複製 %1 筆預算資料").arg(*written));
    return cli::kExitOk;
}

int clearBudget(cli::Invocation& inv) {
    cli::ArgReader args(inv.args);
    const bool yes = args.takeFlag(QStringLiteral("--yes"));
    const QString year = args.take(QStringLiteral("--year")).value_or(QString());
    const auto dept = args.take(QStringLiteral("--dept"));
    if (!args.finish(inv, 0, year.isEmpty() ? QStringLiteral("--year is required") : QString()))
        return cli::kExitUsage;
    int code = cli::kExitOk;
    auto signedIn = cli::signIn(inv, &code);
    if (!signedIn)
        return code;
    budgets::BudgetStore store(signedIn->services->company());
    shell::CliPrompter sayYes(shell::Answer::Yes);
    budgets::BudgetYear budgetYear(store, inv.session,
                                   yes ? sayYes : static_cast<shell::Prompter&>(inv.prompter));
    std::optional<QString> scope;
    if (dept) {
        scope = budgetYear.checkDepartment(*dept);
        if (!scope)
            return cli::kExitRefused;
    }
    return budgetYear.clear(year, scope) ? cli::kExitOk : cli::kExitRefused;
}

const cli::Needs kBudgetRight = cli::Needs::entry(cli::entry::kBudgets);

const cli::Registrar kSet{
    {QStringLiteral("budget set"),
     QStringLiteral("ACCOUNT[/SUB] --year YYYY [--dept D] (--amounts A1,...,A12 | --period P "
                    "--amount A)"),
     QStringLiteral("set an account's monthly budget of a year (預算管理)"), setBudget,
     kBudgetRight}};
const cli::Registrar kCopy{
    {QStringLiteral("budget copy"),
     QStringLiteral("--year YYYY --from budget|actual [--percent P] [--dept D] [--yes]"),
     QStringLiteral("copy last year's budget or actual figures into a year, changed by P %"),
     copyBudget, kBudgetRight}};
const cli::Registrar kClear{
    {QStringLiteral("budget clear"), QStringLiteral("--year YYYY [--dept D] [--yes]"),
     QStringLiteral("clear a year's budget (asks; --yes)"), clearBudget, kBudgetRight}};

} // namespace
