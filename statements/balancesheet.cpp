// balancesheet.cpp: the balance sheet's lines, profit line and totals (rules in
// balancesheet.h).
// Invariant: (1) both sources give the lines in account and sub-account order with the same
// sums, so everything after the sums is one code path.

#include "statements/balancesheet.h"

#include <algorithm>
#include <map>

#include <QDate>

#include "core/date.h"
#include "db/postingsums.h"
#include "shell/companysettings.h"
#include "statements/balancesheetstore.h"

namespace statements {

namespace {

// Sub-account code of every general-level line: all sub-accounts of an account fold into one line
// under it, and the profit account is looked up under it as well.
const QString kLedgerSub = QStringLiteral("000");

// Starts a line with the default amount; for "1113"/"001" Num_p is "1" and Num_0 is "11"; CName
// stays empty when the names hold no such account.
BalanceSheetLine lineOf(const QString& num_1, const QString& num_2, const StatementNames& names) {
    BalanceSheetLine line;
    line.Num_1 = num_1;
    line.Num_2 = num_2;
    line.Num_p = num_1.left(1);
    line.Num_0 = num_1.left(2);
    line.CName = names.account(num_1, num_2);
    return line;
}

// Only class "1" lines keep debits minus credits; balanceSheetColumn negates every other line.
bool isAsset(const QString& num_1) {
    return num_1.startsWith(u'1');
}

struct RangeSums {
    QList<LedgerSum> balances; // classes 1 to 3, by account and sub-account
    core::Money profit;        // credits − debits of every account from "4" upward
};

// Balances are read first, then profit; the first failing read is returned and the second is not
// made.
core::Result<RangeSums> sumsFromEntries(const BalanceSheetStore& store, const QString& day1,
                                        const QString& day2) {
    auto sums = store.balances(day1, day2);
    if (!sums)
        return sums.error();
    auto profit = store.profit(day1, day2);
    if (!profit)
        return profit.error();
    return RangeSums{std::move(*sums), *profit};
}

// The same sums from the month rows: one interval [day1, day2] whose closing rows of day1
// open it, read as the general ledgers read an opening and a period.
core::Result<RangeSums> sumsFromMonthRows(const BalanceSheetStore& store, const QString& day1,
                                          const QString& day2) {
    // For day2 "20090315" monthStart is "20090301"; a fiscal start later in that same month
    // becomes the period start instead (compared as yyyymmdd text).
    const QString monthStart = day2.left(6) + QStringLiteral("01");
    const QString periodStart = !day1.isEmpty() && day1 > monthStart ? day1 : monthStart;
    auto sums = db::sumsFromMonthRows(store.postings(), {{}, day1, periodStart, day2, false});
    if (!sums)
        return sums.error();
    // The map merges rows of one account and sub-account and yields them in key order, which
    // balanceSheetColumn's merging of adjacent sums needs.
    std::map<std::pair<QString, QString>, core::Money> balances;
    RangeSums range;
    for (const db::AccountSums& a : *sums) {
        if (a.count == 0)
            continue; // month rows whose entries are all gone
        const QString num_1 = a.num_1.trimmed();
        const core::Money net = a.F + a.D - a.C;
        // Text comparison: "4111" and anything sorting later go negated into profit (credits minus
        // debits), "1113" to "3999" into balances; account numbers sorting below "1" are dropped.
        if (num_1 >= u"4")
            range.profit -= net;
        else if (num_1 >= u"1")
            balances[{num_1, a.num_2.trimmed()}] += net;
    }
    // Each sum is passed as a debit carrying its signed net, so the column adds it unchanged.
    for (const auto& [key, net] : balances)
        range.balances << LedgerSum{key.first, key.second, true, net};
    return range;
}

} // namespace

core::Result<StatementNames> StatementNames::read(const BalanceSheetStore& store) {
    auto accounts = store.accountNames();
    if (!accounts)
        return accounts.error();
    auto groups = store.groupNames();
    if (!groups)
        return groups.error();
    return StatementNames{std::move(*accounts), std::move(*groups)};
}

QString StatementNames::account(const QString& num_1, const QString& num_2) const {
    return accounts.value(BalanceSheetStore::accountKey(num_1, num_2));
}

// "200902" gives 2009-02-01, plus a month minus a day: "20090228"; "200913", non-digits or a
// length other than six give empty text.
QString monthEnd(const QString& yyyymm) {
    if (yyyymm.size() != 6)
        return {};
    bool okYear = false, okMonth = false;
    const int year = yyyymm.left(4).toInt(&okYear);
    const int month = yyyymm.mid(4, 2).toInt(&okMonth);
    const QDate first(year, month, 1);
    if (!okYear || !okMonth || !first.isValid())
        return {};
    return first.addMonths(1).addDays(-1).toString(QStringLiteral("yyyyMMdd"));
}

core::Result<BalanceSheetColumn> balanceSheetColumn(const BalanceSheetStore& store,
                                                    const shell::CompanySettings& settings,
                                                    const StatementNames& names,
                                                    BalanceSheetLevel level, const QString& day2,
                                                    BalanceSource source) {
    BalanceSheetColumn column;
    column.day2 = day2;
    // An empty fiscal start (no carried-forward entry) is kept as day1 and still allows the month
    // rows.
    auto start = store.fiscalStart(day2);
    if (!start)
        return start.error();
    column.day1 = *start;
    // A report date that is no date cannot be cut into months: the definition answers it.
    const bool byMonths = source == BalanceSource::MonthRows && core::Date::fromStored(day2) &&
                          (column.day1.isEmpty() || core::Date::fromStored(column.day1));
    // Month rows are used only when asked for and both dates parse; otherwise every entry of the
    // range is read.
    auto range = byMonths ? sumsFromMonthRows(store, column.day1, day2)
                          : sumsFromEntries(store, column.day1, day2);
    if (!range)
        return range.error();
    const QList<LedgerSum>& sums = range->balances;
    column.profit = range->profit;

    const bool general = level == BalanceSheetLevel::General;
    // Debits minus credits per line, in account order.
    for (const LedgerSum& sum : sums) {
        if (sum.num_1.isEmpty())
            continue;
        // A sum merges only with the line just before it, so this relies on sums arriving in
        // account and sub-account order; at general level an account's sub-accounts are adjacent
        // and all map to "000".
        const QString num_2 = general ? kLedgerSub : sum.num_2;
        if (column.lines.isEmpty() || column.lines.back().Num_1 != sum.num_1 ||
            column.lines.back().Num_2 != num_2)
            column.lines << lineOf(sum.num_1, num_2, names);
        column.lines.back().Moneys += sum.debit ? sum.moneys : -sum.moneys;
    }
    // Taken before the profit line, which can add a line with no entries behind it.
    column.hasEntries = !column.lines.isEmpty();
    // Flips to credits minus debits: in the header's example 3353/000 nets -500 here and prints
    // 500.
    for (BalanceSheetLine& line : column.lines)
        if (!isAsset(line.Num_1))
            line.Moneys = -line.Moneys;

    const QString be = settings.BE.trimmed();
    const QString beSub = general ? kLedgerSub : settings.BEnum2.trimmed();
    // Without a profit account the profit stays only in column.profit and no line shows it.
    if (be.isEmpty())
        return column;
    auto at = std::find_if(column.lines.begin(), column.lines.end(), [&](const auto& line) {
        return line.Num_1 == be && line.Num_2 == beSub;
    });
    // Header example: 3353/000 holds 500 and P is 1,000, so the line shows 1,500.
    if (at != column.lines.end()) {
        at->Moneys += column.profit;
    } else {
        BalanceSheetLine line = lineOf(be, beSub, names);
        line.Moneys = column.profit;
        // upper_bound on (Num_1, Num_2) places the new line after every smaller key, keeping the
        // lines in account order.
        auto after = std::upper_bound(
            column.lines.begin(), column.lines.end(), line, [](const auto& a, const auto& b) {
                return std::pair(a.Num_1, a.Num_2) < std::pair(b.Num_1, b.Num_2);
            });
        column.lines.insert(after, line);
    }
    return column;
}

// Both classes named gives "X 及 Y 總計", one named gives that name with " 總計", neither gives the
// fixed caption; a row whose name is empty still counts as present.
QString closingTotalCaption(const StatementNames& names) {
    const bool two = names.hasGroup(QStringLiteral("2"));
    const bool three = names.hasGroup(QStringLiteral("3"));
    const QString total = QStringLiteral(" 總計");
    if (two && three)
        return names.group(QStringLiteral("2")) + QStringLiteral(" 及 ") +
               names.group(QStringLiteral("3")) + total;
    if (two)
        return names.group(QStringLiteral("2")) + total;
    if (three)
        return names.group(QStringLiteral("3")) + total;
    return QStringLiteral("2類 和 3類 科目 總計");
}

core::Result<BalanceSheet> buildBalanceSheet(const BalanceSheetStore& store,
                                             const shell::CompanySettings& settings,
                                             BalanceSheetLevel level, const QString& day2,
                                             BalanceSource source) {
    BalanceSheet sheet;
    sheet.level = level;
    // Names are read first because the column needs them for each line's CName.
    auto names = StatementNames::read(store);
    if (!names)
        return names.error();
    sheet.names = std::move(*names);
    auto column = balanceSheetColumn(store, settings, sheet.names, level, day2, source);
    if (!column)
        return column.error();
    sheet.column = std::move(*column);
    // Totals include the profit line; classes and groups are keyed by the line's first one or two
    // characters.
    for (const BalanceSheetLine& line : sheet.column.lines) {
        sheet.classTotals[line.Num_p] += line.Moneys;
        sheet.groupTotals[line.Num_0] += line.Moneys;
    }
    sheet.closingTotal =
        sheet.classTotals.value(QStringLiteral("2")) + sheet.classTotals.value(QStringLiteral("3"));
    sheet.closingCaption = closingTotalCaption(sheet.names);
    return sheet;
}

} // namespace statements
