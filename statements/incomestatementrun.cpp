// incomestatementrun.cpp: checks, period parameters and the statement builders of one run.

#include "statements/incomestatementrun.h"

#include <map>
#include <tuple>

#include <QDate>

#include "shell/accountingperiods.h"
#include "shell/displaydates.h"
#include "shell/prompter.h"
#include "shell/sessioncontext.h"
#include "statements/statementdecimals.h"

namespace statements {

namespace {

using core::Money;

// Passed as the caption of every refusal warning that `refused` shows.
const QString kWarning = QStringLiteral("警告");

// One period of a run: the fiscal range used for the reads, plus the display texts of its first
// and last days for headings and period lines.
struct Period {
    PeriodRange range;         // fiscal yyyymm
    QString firstDay, lastDay; // display texts
};

// The fiscal range and display ends of calendar months start..end; nullopt (after the
// system's date message) when a month is no month.
std::optional<Period> periodOf(const QString& start, const QString& end,
                               const shell::SessionContext& session, shell::Prompter& prompter) {
    // Only the year and month of `start` count, since the day is forced to "01". A month such as
    // "13" gives an invalid QDate, and that sends the start down the error branch below.
    const QDate first =
        QDate::fromString(start.left(6) + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
    const QDate endFirst =
        QDate::fromString(end.left(6) + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
    // ToAccountingPeriod is only asked for a date that parsed. Otherwise an Invalid error stands
    // in for its result, so a bad month and a month the session cannot map both reach the same
    // warning.
    auto from =
        first.isValid()
            ? shell::ToAccountingPeriod(start.left(4), start.mid(4, 2), session)
            : core::Result<shell::AccountingPeriod>(core::makeError(core::ErrorCode::Invalid, {}));
    auto to =
        endFirst.isValid()
            ? shell::ToAccountingPeriod(end.left(4), end.mid(4, 2), session)
            : core::Result<shell::AccountingPeriod>(core::makeError(core::ErrorCode::Invalid, {}));
    // A single warning covers a failure at either end. The caller gets nullopt and sets its own
    // focus.
    if (!from || !to) {
        prompter.warning(QStringLiteral("日期輸入錯誤"));
        return std::nullopt;
    }
    Period p;
    // The fiscal bounds are the years and months texts joined, giving fiscal "yyyymm". The
    // calendar ends are the first day of the start month and the last day of the end month. For
    // example, end "202402" gives 20240201, plus one month is 20240301, minus one day is 20240229.
    p.range = {from->years + from->months, to->years + to->months,
               first.toString(QStringLiteral("yyyyMMdd")),
               endFirst.addMonths(1).addDays(-1).toString(QStringLiteral("yyyyMMdd"))};
    // The same calendar ends are formatted a second time for display through the session's date
    // format.
    p.firstDay = shell::FormatStoredDate(first.toString(QStringLiteral("yyyyMMdd")), session);
    p.lastDay = shell::FormatStoredDate(
        endFirst.addMonths(1).addDays(-1).toString(QStringLiteral("yyyyMMdd")), session);
    return p;
}

// Period line of the report header: "列印期間" followed by the first day, "至" and the last day.
QString periodLine(const Period& p) {
    return QStringLiteral("列印期間") + p.firstDay + QStringLiteral("至") + p.lastDay;
}

// "98/01/01至98/12/31 實際額".
QString periodHeading(const Period& p, const QString& kind) {
    // `kind` is the text placed after the range, either 實際額 or 預算額.
    return p.firstDay + QStringLiteral("至") + p.lastDay + u' ' + kind;
}

// The rows of several passes merged by group class, group, account and sub-account (in that
// key order), a column per pass; a key met twice in one pass adds up. A column without the
// key holds no value, or 0 when `absentAsZero`.
class ColumnMerge {
public:
    // `columns` sets how many money slots each merged row gets. `absentAsZero` chooses whether an
    // empty slot starts as 0 or holds no value.
    ColumnMerge(int columns, bool absentAsZero) : m_columns(columns), m_zero(absentAsZero) {}

    // Each row is converted with `statementRowOf`, and only its first money is taken as this
    // pass's amount. The first row met for a key becomes the stored row with its captions and
    // texts. Later rows with that key only add to the slot of `column`, which must be below the
    // column count.
    void add(const QList<IncomeRow>& found, bool budget, int column,
             const QMap<QString, QString>& captions) {
        for (const IncomeRow& row : found) {
            StatementRow r = statementRowOf(row, budget, captions);
            const std::optional<Money> amount =
                m_zero ? std::optional(r.moneys[0].value_or(Money())) : r.moneys[0];
            // If the key was already present, `r` is dropped and only its amount is used. Two rows
            // of one key in one pass, 100 and 50, leave 150 in that column.
            auto [it, inserted] =
                m_table.try_emplace(Key{row.num_p, row.num_0, row.num_1, row.num_2}, r);
            std::vector<std::optional<Money>>& moneys = it->second.moneys;
            // A new row's moneys are resized to the column count, because `r` carried the one-slot
            // moneys of a single pass.
            if (inserted)
                moneys.assign(m_columns, m_zero ? std::optional(Money()) : std::nullopt);
            // When the amount is absent and absent values are not zero, the slot keeps whatever it
            // had, possibly no value.
            if (amount)
                moneys[column] = moneys[column].value_or(Money()) + *amount;
        }
    }

    // The std::map orders keys by comparing the four texts in turn. The merged rows therefore come
    // out sorted by group class, group, account and sub-account, not in read order.
    std::vector<StatementRow> rows() const {
        std::vector<StatementRow> merged;
        for (const auto& [key, row] : m_table)
            merged.push_back(row);
        return merged;
    }

private:
    using Key = std::tuple<QString, QString, QString, QString>;
    std::map<Key, StatementRow> m_table;
    int m_columns;
    bool m_zero;
};

// Builds one run's statement from the request. It holds references to the session, prompter and
// request, so these must outlive it. `m_captions` is filled by `run` before any statement builder
// reads it.
class Builder {
public:
    Builder(db::Database& company, const shell::SessionContext& session, shell::Prompter& prompter,
            const IncomeStatementRequest& request)
        : m_store(company), m_session(session), m_prompter(prompter), m_request(request) {}

    IncomeStatementOutcome run();

private:
    bool detail() const { return m_request.level == AccountLevel::Detail; }
    // Budget rows and actual rows come from separate store reads at the request's account level.
    core::Result<QList<IncomeRow>> rows(bool budget, const PeriodRange& period) {
        return budget ? m_store.budgetRows(m_request.level, period)
                      : m_store.actualRows(m_request.level, period);
    }
    // Shows the store error and returns an outcome with no report and no focus change.
    IncomeStatementOutcome failed(const core::Error& error) {
        m_prompter.error(error.detail);
        return {};
    }
    // Shows the warning and returns no report, with the focus the screen should move to.
    IncomeStatementOutcome refused(const QString& message, RunFocus focus) {
        m_prompter.warning(message, kWarning);
        return {std::nullopt, focus};
    }
    IncomeStatementOutcome single(const Period& period, int decimals);
    IncomeStatementOutcome comparative(const Period& period, int decimals);
    IncomeStatementOutcome sections(const Period& period, int decimals);
    IncomeStatementReport reportOf(IncomeLayout layout, const Period& period, int decimals);

    IncomeStatementStore m_store;
    const shell::SessionContext& m_session;
    shell::Prompter& m_prompter;
    const IncomeStatementRequest& m_request;
    QMap<QString, QString> m_captions;
};

// Fills the header fields shared by every layout. The print date is the session clock's today, in
// the session's date format.
IncomeStatementReport Builder::reportOf(IncomeLayout layout, const Period& period, int decimals) {
    IncomeStatementReport r;
    r.layout = layout;
    r.title = layoutTitle(layout);
    r.decimals = decimals;
    r.companyName = m_session.CurrentCompanyName;
    r.printDate = shell::FormatStoredDate(
        m_session.clock.today().toString(QStringLiteral("yyyyMMdd")), m_session);
    r.periodLine = periodLine(period);
    r.level = m_request.level;
    r.period = period.range;
    r.firstDay = period.firstDay;
    r.lastDay = period.lastDay;
    return r;
}

// A single actual or budget statement, one amount column, with the period's revenue as the
// percentage base.
IncomeStatementOutcome Builder::single(const Period& period, int decimals) {
    const bool budget = m_request.content == StatementContent::Budget;
    auto found = rows(budget, period.range);
    if (!found)
        return failed(found.error());
    std::vector<StatementRow> statementRows;
    for (const IncomeRow& row : *found)
        statementRows.push_back(statementRowOf(row, budget, m_captions));
    // A first row with an empty class name is treated the same as no rows.
    if (statementRows.empty() || statementRows.front().className.isEmpty())
        return refused(budget ? QStringLiteral("無預算資料可供列印！")
                              : QStringLiteral("沒有相關資料可供列印"),
                       RunFocus::Start);
    auto base =
        budget ? m_store.budgetRevenueBase(period.range) : m_store.actualRevenueBase(period.range);
    if (!base)
        return failed(base.error());
    // Budget statements use BU/BU2 and actual statements use IE/IE2. Within each pair, the first
    // layout is for the detail level and the second for the general level.
    const IncomeLayout layout = budget ? (detail() ? IncomeLayout::BU : IncomeLayout::BU2)
                                       : (detail() ? IncomeLayout::IE : IncomeLayout::IE2);
    IncomeStatementReport report = reportOf(layout, period, decimals);
    report.statement = assembleStatement(statementRows, StatementShape{1}, {*base});
    return {std::move(report), RunFocus::None};
}

// Options 0 and 1 compare period 1 with a second period that must be typed. Option 2 compares
// actual and budget over period 1 itself.
IncomeStatementOutcome Builder::comparative(const Period& period, int decimals) {
    const int option = m_request.compareOption;
    const bool ownSecond = option == 0 || option == 1;
    if (ownSecond &&
        (m_request.start2Text.trimmed().isEmpty() || m_request.end2Text.trimmed().isEmpty()))
        return refused(QStringLiteral("各年度起訖年月未輸入！"), RunFocus::Start2);
    std::optional<Period> second = period;
    if (ownSecond) {
        second = periodOf(m_request.start2, m_request.end2, m_session, m_prompter);
        if (!second)
            return {std::nullopt, RunFocus::Start2};
    }

    // Absent values count as zero, so every slot of both columns holds a value. The base sum below
    // dereferences them relying on that.
    ColumnMerge table(2, true);
    // Option 0 reads actual then actual, option 1 budget then budget, and option 2 actual then
    // budget.
    const bool firstBudget = option == 1;
    const bool secondBudget = option == 1 || option == 2;
    auto first = rows(firstBudget, period.range);
    if (!first)
        return failed(first.error());
    if (first->isEmpty())
        return refused(QStringLiteral("無 ") + m_request.startText + QStringLiteral(" 至 ") +
                           m_request.endText + QStringLiteral(" 資料可供列印！"),
                       RunFocus::Start);
    table.add(*first, firstBudget, 0, m_captions);
    auto next = rows(secondBudget, second->range);
    if (!next)
        return failed(next.error());
    // Under option 2 the second pass is period 1 again, so the message quotes the first period's
    // texts and focuses on Start.
    if (next->isEmpty()) {
        if (!ownSecond)
            return refused(QStringLiteral("無 ") + m_request.startText + QStringLiteral(" 至 ") +
                               m_request.endText + QStringLiteral(" 資料可供列印！"),
                           RunFocus::Start);
        return refused(QStringLiteral("無 ") + m_request.start2Text + QStringLiteral(" 至 ") +
                           m_request.end2Text + QStringLiteral(" 資料可供列印！"),
                       RunFocus::Start2);
    }
    table.add(*next, secondBudget, 1, m_captions);

    const std::vector<StatementRow> merged = table.rows();
    // Each column's base sums the rows whose account begins with '4'. For example, 4101 at
    // 1000/800 and 4102 at 200/0 give bases {1200, 800}.
    std::vector<Money> base(2);
    for (const StatementRow& row : merged)
        if (row.num_1.startsWith(u'4'))
            for (int c = 0; c < 2; ++c)
                base[c] += *row.moneys[c];
    IncomeStatementReport report =
        reportOf(detail() ? IncomeLayout::IETemp : IncomeLayout::IETemp2, period, decimals);
    report.statement = assembleStatement(merged, StatementShape{2}, base);
    report.periodLine2 = periodLine(*second);
    // Each column group is headed with its own period and what it holds.
    const QString actual = QStringLiteral("實際額"), budget = QStringLiteral("預算額");
    report.headings = {periodHeading(period, firstBudget ? budget : actual),
                       periodHeading(*second, secondBudget ? budget : actual)};
    return {std::move(report), RunFocus::None};
}

// One column per department or project code: the code given, or every code the store reports for
// the period when none is given.
IncomeStatementOutcome Builder::sections(const Period& period, int decimals) {
    const SectionKind section = m_request.section;
    const IncomeSource::Kind kind = section == SectionKind::Project
                                        ? IncomeSource::Kind::Project
                                        : IncomeSource::Kind::Department;
    const QString code = m_request.sectionCode.trimmed();
    QStringList codes{code};
    if (code.isEmpty()) {
        auto found = m_store.sectionCodes(kind, period.range);
        if (!found)
            return failed(found.error());
        codes = *found;
    }
    // Absent values stay empty here, so a section without an account shows no amount rather than
    // 0.
    ColumnMerge merge(int(codes.size()), false);
    std::vector<Money> base;
    QStringList headings;
    for (int c = 0; c < codes.size(); ++c) {
        auto name = m_store.sectionName(kind, codes[c]);
        if (!name)
            return failed(name.error());
        // A missing name is refused only for a code the user typed. A listed code without a name
        // still gets a column, headed by its code alone.
        if (!*name && !code.isEmpty())
            return refused(section == SectionKind::Project ? QStringLiteral("專案代號不存在")
                                                           : QStringLiteral("部門代號不存在"),
                           RunFocus::Section);
        // For example, "D01" with name "業務部" gives "D01 業務部". With no name, the trailing space is
        // trimmed, leaving "D01".
        headings << (codes[c] + u' ' + name->value_or(QString())).trimmed();
        const IncomeSource source{kind, codes[c]};
        auto found = m_store.actualRows(m_request.level, period.range, source);
        if (!found)
            return failed(found.error());
        merge.add(*found, false, c, m_captions);
        // Each column's percentages use that section's own revenue as the base.
        auto columnBase = m_store.actualRevenueBase(period.range, source);
        if (!columnBase)
            return failed(columnBase.error());
        base.push_back(*columnBase);
    }
    const std::vector<StatementRow> rows = merge.rows();
    if (rows.empty() || rows.front().className.isEmpty())
        return refused(QStringLiteral("沒有相關資料可供列印"), RunFocus::Start);
    // A single section prints with the single IE/IE2 layouts. Its title, footnote and section name
    // in the period line still mark it as a section statement.
    const bool one = codes.size() == 1;
    const IncomeLayout layout = one ? (detail() ? IncomeLayout::IE : IncomeLayout::IE2)
                                    : (detail() ? IncomeLayout::Sections : IncomeLayout::Sections2);
    IncomeStatementReport report = reportOf(layout, period, decimals);
    report.section = section;
    report.title = sectionTitle(section, m_request.level);
    report.headings = headings;
    report.footnote = sectionFootnote(section);
    if (one)
        report.periodLine += (section == SectionKind::Project ? QStringLiteral("  專案：")
                                                              : QStringLiteral("  部門：")) +
                             headings.front();
    report.statement = assembleStatement(rows, StatementShape{int(codes.size())}, base);
    return {std::move(report), RunFocus::None};
}

// Checks run in a fixed order, and each stops the run: compare option, date range for option 2,
// decimals, first period, then captions. A section request is dispatched before the
// single/comparative kind is looked at.
IncomeStatementOutcome Builder::run() {
    // An out-of-range compare option ends the run without any message or report.
    if (m_request.section == SectionKind::None && m_request.kind == StatementKind::Comparative &&
        (m_request.compareOption < 0 || m_request.compareOption > 2))
        return {};
    if (m_request.section == SectionKind::None && m_request.kind == StatementKind::Comparative &&
        m_request.compareOption == 2 &&
        !shell::CheckDateRange(m_request.start, m_request.end, m_session, m_prompter))
        return {std::nullopt, RunFocus::Start};
    const std::optional<int> decimals = decimalsOfRun(m_request.decimals, m_prompter);
    if (!decimals)
        return {std::nullopt, RunFocus::Decimals};
    const std::optional<Period> period =
        periodOf(m_request.start, m_request.end, m_session, m_prompter);
    if (!period)
        return {std::nullopt, RunFocus::Start};
    // Class captions are read once and shared by every pass of the run.
    auto captions = m_store.classCaptions();
    if (!captions)
        return failed(captions.error());
    m_captions = *captions;
    IncomeStatementOutcome outcome =
        m_request.section != SectionKind::None    ? sections(*period, *decimals)
        : m_request.kind == StatementKind::Single ? single(*period, *decimals)
                                                  : comparative(*period, *decimals);
    return outcome;
}

} // namespace

// Shows the warning only when `readStatementDecimals` gives no value, and passes its result
// through.
std::optional<int> decimalsOfRun(const QString& text, shell::Prompter& prompter) {
    const std::optional<int> decimals = readStatementDecimals(text);
    if (!decimals)
        prompter.warning(QStringLiteral("金額小數位數不得多於二位數或為負位數"));
    return decimals;
}

// Empty or non-numeric text, once trimmed, gets the first message. A number such as 3 gets the
// second.
bool checkDecimalsEdit(const QString& text, shell::Prompter& prompter) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok) {
        prompter.warning(QStringLiteral("請輸入數值 0、1、2"));
        return false;
    }
    if (n < 0 || n > 2) {
        prompter.warning(QStringLiteral("必須是 0、1、2"));
        return false;
    }
    return true;
}

// The Builder lives only for this call, so none of its state carries over between runs.
IncomeStatementOutcome runIncomeStatement(db::Database& company,
                                          const shell::SessionContext& session,
                                          shell::Prompter& prompter,
                                          const IncomeStatementRequest& request) {
    return Builder(company, session, prompter, request).run();
}

// Sections and Sections2 are always given department titles. Project statements replace the title
// with `sectionTitle` in `sections`. The final return covers values outside the enum.
QString layoutTitle(IncomeLayout layout) {
    switch (layout) {
    case IncomeLayout::IE:
        return QStringLiteral("損益表-明細科目");
    case IncomeLayout::IE2:
        return QStringLiteral("損益表-總帳科目");
    case IncomeLayout::BU:
        return QStringLiteral("損益表(預算)-明細科目");
    case IncomeLayout::BU2:
        return QStringLiteral("損益表(預算)-總帳科目");
    case IncomeLayout::IETemp:
        return QStringLiteral("比較損益表-明細科目");
    case IncomeLayout::IETemp2:
        return QStringLiteral("比較損益表-總帳科目");
    case IncomeLayout::Sections:
    case IncomeLayout::Sections2:
        return sectionTitle(SectionKind::Department, layout == IncomeLayout::Sections
                                                         ? AccountLevel::Detail
                                                         : AccountLevel::General);
    }
    return {};
}

// The prefix comes from the section kind and the suffix from the level. A section of None gets the
// department prefix.
QString sectionTitle(SectionKind section, AccountLevel level) {
    return (section == SectionKind::Project ? QStringLiteral("專案損益分析")
                                            : QStringLiteral("部門損益分析")) +
           (level == AccountLevel::Detail ? QStringLiteral("-明細科目")
                                          : QStringLiteral("-總帳科目"));
}

// Any kind other than Project gets the department footnote.
QString sectionFootnote(SectionKind section) {
    return section == SectionKind::Project
               ? QStringLiteral("註：僅含帶專案代號的傳票明細；未填專案的明細與現金分錄不列入，"
                                "各專案合計不一定等於全公司損益表。")
               : QStringLiteral("註：僅含帶部門代號的傳票明細；未填部門的明細與現金分錄不列入，"
                                "各部門合計不一定等於全公司損益表。");
}

} // namespace statements
