// trialbalance.cpp: the trial balance's rows, the closing's profit and the run.
// Invariants:
//   (1) Sums and nets are Money, exact; a row's net lies on one side only.
//   (2) The closing's profit is looked up only for the adjusted kind, only when the range
//       holds period "12" of its accounting year, and only when that year was closed (the
//       next year has opening rows "00", which nothing but a closing writes).
// Reads: db/postingreader.h.

#include "books/trialbalance.h"

#include "shell/accountingperiods.h"
#include "shell/displaydates.h"
#include "shell/prompter.h"
#include "shell/sessioncontext.h"

namespace books {

// Example: debits 300 and credits 100 give 200 here and nullopt for the credit side. Equal sums of
// 100 and 100 give nullopt here and 0 on the credit side.
std::optional<core::Money> TrialBalanceRow::tempdmoney() const {
    if (sumdmoney > sumcmoney)
        return sumdmoney - sumcmoney;
    return std::nullopt;
}

std::optional<core::Money> TrialBalanceRow::tempCmoney() const {
    if (sumcmoney >= sumdmoney)
        return sumcmoney - sumdmoney;
    return std::nullopt;
}

// Each row adds to exactly one column, so debitTotal − creditTotal equals the sum over rows of
// (sumdmoney − sumcmoney).
core::Money TrialBalance::debitTotal() const {
    core::Money sum;
    for (const TrialBalanceRow& row : rows)
        sum += row.tempdmoney().value_or(core::Money());
    return sum;
}

core::Money TrialBalance::creditTotal() const {
    core::Money sum;
    for (const TrialBalanceRow& row : rows)
        sum += row.tempCmoney().value_or(core::Money());
    return sum;
}

// A profit of +1000 gives debit 1000 and credit 0, and −1000 gives debit 0 and credit 1000. With
// no closing profit both are zero.
core::Money TrialBalance::closingDebit() const {
    const core::Money profit = closingProfit.value_or(core::Money());
    return profit > core::Money() ? profit : core::Money();
}

core::Money TrialBalance::closingCredit() const {
    const core::Money profit = closingProfit.value_or(core::Money());
    return profit < core::Money() ? -profit : core::Money();
}

// Example: "202403" gives year 2024, month 3, mapped through the company's fiscal calendar.
// Anything that is not exactly six characters with numeric parts, or that ofMonth rejects, becomes
// an Invalid error naming the month and StartM.
core::Result<core::Period> periodOf(const QString& month, const shell::SessionContext& session) {
    bool yearOk = false, monthOk = false;
    const int year = month.left(4).toInt(&yearOk);
    const int number = month.mid(4, 2).toInt(&monthOk);
    const auto period = yearOk && monthOk && month.size() == 6
                            ? core::Period::ofMonth(year, number, shell::FiscalCalendarOf(session))
                            : std::nullopt;
    if (!period)
        return core::makeError(core::ErrorCode::Invalid,
                               QStringLiteral("accounting period of %1 with StartM '%2'")
                                   .arg(month, session.settings.StartM));
    return *period;
}

namespace {

// (2): the profit of the closing of the range's accounting year, when it applies.
core::Result<std::optional<core::Money>>
closingProfitOf(const db::PostingReader& reader, const shell::SessionContext& session,
                const QString& startMonth, const core::Period& first, const core::Period& last) {
    // The accounting year is taken from the start month only; the range is assumed to lie in one
    // accounting year, as the run's date check requires.
    const int year =
        shell::AccountingYearOf(startMonth.left(4).toInt(), startMonth.mid(4, 2).toInt(), session);
    // A range that does not reach period 12 of that year yields no profit, which is not an error.
    const auto closed = core::Period::make(year, 12);
    if (!closed || *closed < first || *closed > last)
        return std::optional<core::Money>();
    // Opening rows of the next year mark that the year was closed. A count of zero means no
    // closing, and so no profit line.
    auto marks = reader.openingRowCount(core::Period::opening(year + 1).years());
    if (!marks)
        return marks.error();
    if (*marks == 0)
        return std::optional<core::Money>();
    const shell::CompanySettings& s = session.settings;
    // The profit is period 12's net of the account named by the settings' BE and BEnum2.
    auto profit = reader.periodNet(s.BE, s.BEnum2, *closed);
    if (!profit)
        return profit.error();
    return std::optional<core::Money>(*profit);
}

} // namespace

core::Result<TrialBalance> readTrialBalance(const db::PostingReader& reader,
                                            const shell::SessionContext& session,
                                            const QString& startMonth, const QString& endMonth,
                                            TrialKind kind) {
    // Each month must convert to a period; the first failure is returned as it is.
    auto first = periodOf(startMonth, session);
    if (!first)
        return first.error();
    auto last = periodOf(endMonth, session);
    if (!last)
        return last.error();
    TrialBalance book;
    book.kind = kind;
    book.startMonth = startMonth;
    book.endMonth = endMonth;
    db::MonthRowFilter filter;
    filter.first = *first;
    filter.last = *last;
    // Only the after-closing kind restricts the totals to balance-sheet accounts.
    filter.balanceSheetOnly = kind == TrialKind::AfterClosing;
    auto totals = reader.monthTotals(filter);
    if (!totals)
        return totals.error();
    for (const db::MonthTotal& t : *totals)
        book.rows << TrialBalanceRow{t.num_0, t.num_1, t.num_2, t.CName, t.debit, t.credit};
    // closingProfit stays empty for the after-closing kind, so its printed totals carry no closing
    // line.
    if (kind == TrialKind::Adjusted) {
        auto profit = closingProfitOf(reader, session, startMonth, *first, *last);
        if (!profit)
            return profit.error();
        book.closingProfit = *profit;
    }
    return book;
}

TrialBalanceOutcome TrialBalanceRun::prepare(const TrialBalanceInputs& inputs) {
    // Steps stop at the first failure. A decimals stop carries neither decimals nor format, while
    // later stops keep both.
    const std::optional<int> decimals = checkBookDecimals(inputs.decimals, m_prompter);
    if (!decimals)
        return {BookStop::Decimals, {}, 0, {}};
    const QString format = bookRunFormat(*decimals);
    // Each conversion shows its own message through the prompter, so the run returns without
    // another message.
    const auto start = shell::DisplayToStoredDate(inputs.startMonth, m_session, m_prompter);
    if (!start)
        return {BookStop::Date, {}, *decimals, format};
    const auto end = shell::DisplayToStoredDate(inputs.endMonth, m_session, m_prompter);
    // CheckDateRange runs only when both dates converted.
    if (!end || !shell::CheckDateRange(*start, *end, m_session, m_prompter))
        return {BookStop::Date, {}, *decimals, format};
    // The stored dates are cut to yyyymm, the form periodOf parses.
    auto book = readTrialBalance(m_reader, m_session, start->left(6), end->left(6), inputs.kind);
    if (!book) {
        m_prompter.error(book.error().detail);
        return {BookStop::Failed, {}, *decimals, format};
    }
    return {BookStop::None, std::move(*book), *decimals, format};
}

// The order must match trialBalanceValues and the field names in the layout's columns.
QStringList trialBalanceFields() {
    return {QStringLiteral("num_0"),      QStringLiteral("num_1"),     QStringLiteral("num_2"),
            QStringLiteral("CName"),      QStringLiteral("sumdmoney"), QStringLiteral("sumcmoney"),
            QStringLiteral("tempdmoney"), QStringLiteral("tempCmoney")};
}

QVariantList trialBalanceValues(const TrialBalanceRow& row) {
    // An absent side becomes a null QVariant, which the layout's formatter prints as "0".
    auto side = [](const std::optional<core::Money>& m) {
        return m ? QVariant(m->toStored()) : QVariant();
    };
    return {row.num_0,
            row.num_1,
            row.num_2,
            row.CName,
            row.sumdmoney.toStored(),
            row.sumcmoney.toStored(),
            side(row.tempdmoney()),
            side(row.tempCmoney())};
}

} // namespace books
