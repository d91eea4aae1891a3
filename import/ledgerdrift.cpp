// ledgerdrift.cpp: the comparison of imported ledger figures with posting, and the rebuild.
// Invariants: those of ledgerdrift.h.

#include "import/ledgerdrift.h"

#include <map>
#include <set>

#include <QDate>

#include "core/money.h"
#include "db/database.h"
#include "import/importstore.h"
#include "shell/accountingperiods.h"
#include "shell/sessioncontext.h"
#include "tools/reprocess/reprocess.h"
#include "tools/reprocess/reprocessstore.h"
#include "vouchers/bulkposting.h"

namespace paradox {

namespace {

// Any DC value other than this one is counted as credit.
const QString kDebit = QStringLiteral("借");

int startMonth(const shell::SessionContext& session) {
    // A StartM that is non-numeric or out of range (toInt gives 0, or 13) falls back to January.
    const int m = session.settings.StartM.toInt();
    return m >= 1 && m <= 12 ? m : 1;
}

// The first and last day of an accounting year.
std::pair<QDate, QDate> yearRange(int year, const shell::SessionContext& session) {
    // With start month 7, year 2024 runs from 20240701 to 20250630.
    const QDate first(year, startMonth(session), 1);
    return {first, first.addYears(1).addDays(-1)};
}

QString day(const QDate& d) {
    return d.toString(QStringLiteral("yyyyMMdd"));
}

QString amounts(const vouchers::MonthDelta& d, bool counts) {
    QString text = QStringLiteral("借 %1 貸 %2").arg(d.debit.toPlainText(), d.credit.toPlainText());
    if (counts)
        text += QStringLiteral(" (筆數 %1/%2)").arg(d.debitCount).arg(d.creditCount);
    return text;
}

// Account and period as the lines show them: "2024/03 1111-000".
QString where(const QString& matchKey) {
    // The match key is read as tab-separated fields: the account at positions 1 and 2, the year
    // and month at 3 and 4.
    const QStringList k = matchKey.split(QLatin1Char('\t'));
    return QStringLiteral("%1/%2 科目 %3-%4").arg(k.value(3), k.value(4), k.value(1), k.value(2));
}

using Figures = std::map<QString, vouchers::MonthDelta>; // by match key

void compare(const Figures& stored, const Figures& posted, const QString& what, bool counts,
             QStringList& out) {
    // Both sides' keys are merged, so a period found on only one side is compared against zero
    // figures. The std::set puts the lines in key order.
    std::set<QString> keys;
    for (const auto& [k, v] : stored)
        keys.insert(k);
    for (const auto& [k, v] : posted)
        keys.insert(k);
    for (const QString& k : keys) {
        const auto s = stored.find(k);
        const auto p = posted.find(k);
        vouchers::MonthDelta a = s == stored.end() ? vouchers::MonthDelta{} : s->second;
        vouchers::MonthDelta b = p == posted.end() ? vouchers::MonthDelta{} : p->second;
        // Entry sums carry no counts, so counts are cleared on both sides and only amounts are
        // compared.
        if (!counts)
            a.debitCount = a.creditCount = b.debitCount = b.creditCount = 0;
        if (a == b)
            continue;
        out << QStringLiteral("%1: %2 %3; 傳票過帳應為 %4")
                   .arg(where(k), what, amounts(a, counts), amounts(b, counts));
    }
}

core::Status compareYear(db::Database& company, const shell::SessionContext& session, int year,
                         LedgerDrift& drift) {
    const auto [first, last] = yearRange(year, session);
    const QString day1 = day(first), day2 = day(last);
    reprocess::ReprocessStore checks(company);
    // All three checks run before any error is looked at. The first failing check, in this order,
    // is returned.
    const std::pair<const char*, core::Result<reprocess::CheckRows>> found[] = {
        {"發現以下傳票缺明細資料!", checks.headersWithoutLines(day1, day2)},
        {"發現以下傳票的傳票種類無效!", checks.invalidKinds(day1, day2)},
        {"發現以下對沖資料, 並無有效傳票存在!", checks.linksWithoutVoucher(day1, day2)},
    };
    for (const auto& [message, rows] : found) {
        if (!rows)
            return rows.error();
        // Damage lines give only how many rows a check found, under the year.
        if (!rows->rows.isEmpty())
            drift.damage << QStringLiteral("%1 年度: %2 (%3 筆)")
                                .arg(year)
                                .arg(QString::fromUtf8(message))
                                .arg(rows->rows.size());
    }

    vouchers::BulkPosting posting(company, session);
    auto totals = posting.monthTotals(day1, day2);
    if (!totals)
        return totals.error();
    Figures postedRows;
    // Posting's month totals are the reference for both comparisons below.
    for (const vouchers::MonthTotal& t : totals->accounts)
        postedRows[vouchers::monthRowMatchKey({}, t.key.num_1, t.key.num_2, t.key.Years,
                                              t.key.Months)] = t.figures;

    // Entries: their sums per account and period against posting's amounts.
    ImportStore store(company);
    auto sums = store.entrySums(day1, day2);
    if (!sums)
        return sums.error();
    Figures entries;
    for (const EntrySum& e : *sums) {
        // Calendar months are turned into accounting periods, so entries and month rows share
        // posting's keys.
        auto period =
            shell::ToAccountingPeriod(e.yearMonth.left(4), e.yearMonth.mid(4, 2), session);
        if (!period)
            return period.error();
        // The closing's profit entry lies in the closed year's last period and posting counts
        // it there (vouchers/bulkposting.h); its opening entries belong to no month.
        if (e.closing && period->months != QLatin1String("12"))
            continue;
        vouchers::MonthDelta& d = entries[vouchers::monthRowMatchKey(
            {}, e.num_1, e.num_2, period->years, period->months)];
        (e.DC == kDebit ? d.debit : d.credit) += core::Money::fromStored(e.amount);
    }
    compare(entries, postedRows, QStringLiteral("分類帳"), false, drift.differences);

    // Month rows, period by period.
    Figures storedRows;
    // Each of the year's twelve calendar months is read from the year's first day onward. With
    // start month 7, m = 1 is July of the same year.
    for (int m = 1; m <= 12; ++m) {
        const QDate month = first.addMonths(m - 1);
        auto period = shell::ToAccountingPeriod(QString::number(month.year()),
                                                month.toString(QStringLiteral("MM")), session);
        if (!period)
            return period.error();
        auto rows =
            checks.monthRows(reprocess::MonthTable::Accounts, period->years, period->months);
        if (!rows)
            return rows.error();
        for (const reprocess::MonthRowFigures& r : *rows)
            storedRows[r.matchKey] = r.figures();
    }
    // Month rows are compared with counts as well as amounts.
    compare(storedRows, postedRows, QStringLiteral("科目餘額"), true, drift.differences);
    return {};
}

// The accounting years of the dated rows and the month rows.
core::Result<QList<int>> yearsPresent(db::Database& company, const shell::SessionContext& session) {
    ImportStore store(company);
    std::set<int> years;
    auto span = store.datedSpan();
    if (!span)
        return span.error();
    // An empty or unreadable date gives an invalid QDate, so no year is added from the span.
    const QDate from = QDate::fromString(span->value(0), QStringLiteral("yyyyMMdd"));
    const QDate to = QDate::fromString(span->value(1), QStringLiteral("yyyyMMdd"));
    if (from.isValid() && to.isValid()) {
        const int a = shell::AccountingYearOf(from.year(), from.month(), session);
        const int b = shell::AccountingYearOf(to.year(), to.month(), session);
        // Every accounting year between the first and the last date is included, even one without
        // any dated rows.
        for (int y = a; y <= b; ++y)
            years.insert(y);
    }
    auto balances = store.balanceYears();
    if (!balances)
        return balances.error();
    // Years that do not read as a positive number are skipped. The std::set removes duplicates and
    // sorts the years.
    for (const QString& y : *balances)
        if (const int year = y.toInt(); year > 0)
            years.insert(year);
    return QList<int>(years.begin(), years.end());
}

} // namespace

core::Result<LedgerDrift> compareLedger(db::Database& company,
                                        const shell::SessionContext& session) {
    LedgerDrift drift;
    auto years = yearsPresent(company, session);
    if (!years)
        return years.error();
    drift.years = *years;
    reprocess::ReprocessStore checks(company);
    // This check covers the whole company once, not each year.
    auto both = checks.linesSettlingAndSettled();
    if (!both)
        return both.error();
    if (!both->rows.isEmpty())
        drift.damage << QStringLiteral(
                            "發現以下傳票明細, 出現在對沖檔的對沖項, 且出現在對沖檔的被沖項! "
                            "(%1 筆)")
                            .arg(both->rows.size());
    // The first failing year stops the comparison, and its error names that year.
    for (int year : drift.years)
        if (auto s = compareYear(company, session, year, drift); !s)
            return s.error().within(QStringLiteral("%1 年度").arg(year));
    return drift;
}

core::Status rebuildLedger(db::Database& company, const shell::SessionContext& session,
                           shell::Prompter& prompter, const QList<int>& years,
                           const std::function<void(const QString&)>& step) {
    // Years are rebuilt in order. The first one that does not finish stops the loop, and its
    // message is returned as Refused.
    for (int year : years) {
        const auto [first, last] = yearRange(year, session);
        reprocess::Progress progress;
        if (step)
            progress.step = [&](const QString& text) {
                step(QStringLiteral("%1 年度: %2").arg(year).arg(text));
            };
        const reprocess::Result r =
            reprocess::run(company, session, prompter, first, last, progress);
        if (r.outcome != reprocess::Outcome::Done)
            return core::Error{core::ErrorCode::Refused,
                               QStringLiteral("%1 年度: %2").arg(year).arg(r.message)};
    }
    return {};
}

} // namespace paradox
