#pragma once
// trialbalance.h: the trial balance (試算表): for a range of months of one accounting year,
// every account with month rows in the range, with the net of its debits and credits in the
// debit column (debits larger) or the credit column (credits larger or equal), and the totals
// of both columns. The kind "結帳後" keeps only the account groups of classes 1 to 3.
//
// Months are entered as calendar year-months. When the accounting year is counted from StartM
// (Year 2) the month rows are keyed by accounting period, so the entered months are turned into
// periods (ToAccountingPeriod) exactly as posting keys them; otherwise the keys are the
// calendar year-months themselves, also across the turn of a calendar year.
//
// A year-end closing credits (or debits) the year's profit to the current-period profit
// account in period "12" without a counter-entry. An adjusted trial balance of a range that
// holds that period is therefore out of balance by exactly that profit: it carries the amount
// as `closingProfit` (credit positive), which the report states as "含結帳本期損益". The
// "結帳後" kind leaves out the income accounts and balances.
//
// The run (TrialBalanceRun::prepare), in this order:
//   1. the decimals box (bookreportparts.h; stop Decimals);
//   2. the print format: MakeAmountFormat(decimals + 1)'s pattern, returned with the outcome
//      (the run writes nothing of the session; the window resets WorkDate itself);
//   3. both year-months to yyyymm (DisplayToStoredDate's message) and CheckDateRange:
//      "日期起值不得大於迄值", "輸入日期範圍不在同一會計年度之內" (stop Date);
//   4. the rows; a read failure shows its text (stop Failed). An empty range is an empty book.
// The layout: trialbalancelayout.h; the spreadsheet: trialbalancesheet.h.

#include <optional>

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "books/bookreportparts.h"
#include "core/money.h"
#include "core/period.h"
#include "core/result.h"
#include "db/postingreader.h"

namespace shell {
class Prompter;
struct SessionContext;
} // namespace shell

namespace books {

enum class TrialKind { Adjusted, AfterClosing }; // "調整前、後", "結帳後(須先執行結帳作業)"

struct TrialBalanceRow {
    QString num_0, num_1, num_2, CName;
    core::Money sumdmoney, sumcmoney;

    // The net on its side; nullopt on the other side. Equal sums give 0 on the credit side.
    std::optional<core::Money> tempdmoney() const;
    std::optional<core::Money> tempCmoney() const;
};

struct TrialBalance {
    TrialKind kind = TrialKind::Adjusted;
    QString startMonth, endMonth; // the entered months, yyyymm (calendar)
    QList<TrialBalanceRow> rows;
    std::optional<core::Money> closingProfit; // adjusted kind over a closed period "12"

    core::Money debitTotal() const;
    core::Money creditTotal() const;
    // The closing's profit as the line that balances the printed columns: a profit (credits
    // larger) in the debit column, a loss in the credit column; zero without a closing.
    core::Money closingDebit() const;
    core::Money closingCredit() const;
};

// The accounting period of a calendar month yyyymm (ToAccountingPeriod).
core::Result<core::Period> periodOf(const QString& month, const shell::SessionContext& session);

// Reads the book of a checked calendar range (yyyymm).
core::Result<TrialBalance> readTrialBalance(const db::PostingReader& reader,
                                            const shell::SessionContext& session,
                                            const QString& startMonth, const QString& endMonth,
                                            TrialKind kind);

struct TrialBalanceInputs {
    QString startMonth; // DateEdit1, year-month display digits
    QString endMonth;   // DateEdit2
    TrialKind kind = TrialKind::Adjusted;
    QString decimals = QStringLiteral("0");
};

struct TrialBalanceOutcome {
    BookStop stop = BookStop::None;
    TrialBalance book;
    int decimals = 0;
    QString amountFormat; // what the book prints its amounts in
};

class TrialBalanceRun {
public:
    TrialBalanceRun(db::Database& company, const shell::SessionContext& session,
                    shell::Prompter& prompter)
        : m_reader(company), m_session(session), m_prompter(prompter) {}

    TrialBalanceOutcome prepare(const TrialBalanceInputs& inputs);

private:
    db::PostingReader m_reader;
    const shell::SessionContext& m_session;
    shell::Prompter& m_prompter;
};

// The report's field names, and a row's values in that order (empty sides are null).
QStringList trialBalanceFields();
QVariantList trialBalanceValues(const TrialBalanceRow& row);

} // namespace books
