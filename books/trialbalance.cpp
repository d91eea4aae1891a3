// trialbalance.cpp: the trial balance's rows, the closing's profit and the run.
// Invariants:
//   (1) Sums and nets are Money, exact; a row's net lies on one side only.
//   (2) The closing's profit is looked up only for the adjusted kind, only when the range
//       holds period "12" of its accounting year, and only when that year was closed (the
//       next year has opening rows "00", which nothing but a closing writes).
// Statements: trialbalancestore.cpp.

#include "books/trialbalance.h"

#include "shell/accountingperiods.h"
#include "shell/displaydates.h"
#include "shell/prompter.h"
#include "shell/sessioncontext.h"

namespace books {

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

core::Money TrialBalance::closingDebit() const {
    const core::Money profit = closingProfit.value_or(core::Money());
    return profit > core::Money() ? profit : core::Money();
}

core::Money TrialBalance::closingCredit() const {
    const core::Money profit = closingProfit.value_or(core::Money());
    return profit < core::Money() ? -profit : core::Money();
}

core::Result<QString> periodKeyOf(const QString& month, const shell::SessionContext& session) {
    auto period = shell::ToAccountingPeriod(month.left(4), month.mid(4, 2), session);
    if (!period)
        return period.error();
    return period->years + period->months;
}

namespace {

// (2): the profit of the closing of the range's accounting year, when it applies.
core::Result<std::optional<core::Money>>
closingProfitOf(const TrialBalanceStore& store, const shell::SessionContext& session,
                const QString& startMonth, const QString& startKey, const QString& endKey) {
    const int year =
        shell::AccountingYearOf(startMonth.left(4).toInt(), startMonth.mid(4, 2).toInt(), session);
    const QString closedKey = QString::number(year) + QStringLiteral("12");
    if (closedKey < startKey || closedKey > endKey)
        return std::optional<core::Money>();
    auto marks = store.closingMarks(QString::number(year + 1));
    if (!marks)
        return marks.error();
    if (*marks == 0)
        return std::optional<core::Money>();
    const shell::CompanySettings& s = session.settings;
    auto profit = store.closingProfit(s.BE, s.BEnum2, QString::number(year));
    if (!profit)
        return profit.error();
    return std::optional<core::Money>(core::Money::fromStored(*profit));
}

} // namespace

core::Result<TrialBalance> readTrialBalance(const TrialBalanceStore& store,
                                            const shell::SessionContext& session,
                                            const QString& startMonth, const QString& endMonth,
                                            TrialKind kind) {
    auto startKey = periodKeyOf(startMonth, session);
    if (!startKey)
        return startKey.error();
    auto endKey = periodKeyOf(endMonth, session);
    if (!endKey)
        return endKey.error();
    TrialBalance book;
    book.kind = kind;
    book.startMonth = startMonth;
    book.endMonth = endMonth;
    auto q = store.monthTotals(*startKey, *endKey, kind == TrialKind::AfterClosing);
    if (!q)
        return q.error();
    while (q->next()) {
        TrialBalanceRow row;
        row.num_0 = q->value(QStringLiteral("num_0")).toString();
        row.num_1 = q->value(QStringLiteral("num_1")).toString();
        row.num_2 = q->value(QStringLiteral("num_2")).toString();
        row.CName = q->value(QStringLiteral("CName")).toString();
        row.sumdmoney = core::Money::fromStored(q->value(QStringLiteral("sumdmoney")).toDouble());
        row.sumcmoney = core::Money::fromStored(q->value(QStringLiteral("sumcmoney")).toDouble());
        book.rows << row;
    }
    if (kind == TrialKind::Adjusted) {
        auto profit = closingProfitOf(store, session, startMonth, *startKey, *endKey);
        if (!profit)
            return profit.error();
        book.closingProfit = *profit;
    }
    return book;
}

TrialBalanceOutcome TrialBalanceRun::prepare(const TrialBalanceInputs& inputs) {
    const std::optional<int> decimals = checkBookDecimals(inputs.decimals, m_prompter);
    if (!decimals)
        return {BookStop::Decimals, {}, 0};
    startBookRun(*decimals, m_session);
    const auto start = shell::DisplayToStoredDate(inputs.startMonth, m_session, m_prompter);
    if (!start)
        return {BookStop::Date, {}, *decimals};
    const auto end = shell::DisplayToStoredDate(inputs.endMonth, m_session, m_prompter);
    if (!end || !shell::CheckDateRange(*start, *end, m_session, m_prompter))
        return {BookStop::Date, {}, *decimals};
    auto book = readTrialBalance(m_store, m_session, start->left(6), end->left(6), inputs.kind);
    if (!book) {
        m_prompter.error(book.error().detail);
        return {BookStop::Failed, {}, *decimals};
    }
    return {BookStop::None, std::move(*book), *decimals};
}

QStringList trialBalanceFields() {
    return {QStringLiteral("num_0"),      QStringLiteral("num_1"),     QStringLiteral("num_2"),
            QStringLiteral("CName"),      QStringLiteral("sumdmoney"), QStringLiteral("sumcmoney"),
            QStringLiteral("tempdmoney"), QStringLiteral("tempCmoney")};
}

QVariantList trialBalanceValues(const TrialBalanceRow& row) {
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
