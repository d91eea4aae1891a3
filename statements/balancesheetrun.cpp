// balancesheetrun.cpp: the checks and builds of a balance sheet run (balancesheetrun.h).

#include "statements/balancesheetrun.h"

#include "shell/accountingperiods.h"
#include "shell/displaydates.h"
#include "shell/prompter.h"
#include "shell/sessioncontext.h"
#include "statements/balancesheetstore.h"
#include "statements/statementdecimals.h"

namespace statements {

namespace {

QString buildFailure(BalanceSheetLevel level, const core::Error& error) {
    const QString message = level == BalanceSheetLevel::Detail
                                ? QStringLiteral("產生報表資料過程中, 發生錯誤!")
                                : QStringLiteral("產生報表資料過程式, 發生錯誤!");
    // The level picks the wording; the error detail follows after a carriage return.
    return message + u'\r' + error.detail;
}

QString nothingToPrint(const QString& monthText) {
    return QStringLiteral("無開帳日至") + monthText + QStringLiteral("相關資料可供列印！");
}

} // namespace

std::optional<QString> BalanceSheetRun::monthEndOf(const QString& text) {
    // A date that does not convert returns nothing, with no further prompt here.
    auto stored = shell::DisplayToStoredDate(text.trimmed(), m_session, m_prompter);
    if (!stored)
        return std::nullopt;
    // Only the first six characters of the stored date reach monthEnd; an empty answer is warned
    // about and refused.
    const QString day = monthEnd(stored->left(6));
    if (day.isEmpty()) {
        m_prompter.warning(QStringLiteral("日期輸入錯誤"));
        return std::nullopt;
    }
    return day;
}

std::optional<BalanceSheetChecked> BalanceSheetRun::check(const BalanceSheetRequest& request,
                                                          BalanceSheetField* field) {
    BalanceSheetField dummy;
    // field names the input that failed: each step sets it before checking, and it is None on
    // success; without a caller pointer it goes to a local.
    BalanceSheetField& at = field ? *field : dummy;
    at = BalanceSheetField::Decimals;
    BalanceSheetChecked checked;
    const std::optional<int> decimals = readStatementDecimals(request.decimals);
    if (!decimals) {
        // The warning wording differs between the comparative and the single run.
        m_prompter.warning(request.comparative
                               ? QStringLiteral("金額小數位數不得多於二位數或為負位數")
                               : QStringLiteral("金額小數位數必須為 0,1,2"));
        return std::nullopt;
    }
    checked.decimals = *decimals;

    at = BalanceSheetField::Month;
    const std::optional<QString> day2 = monthEndOf(request.month);
    // The chosen month is range-checked on its first six characters.
    if (!day2 || !shell::CheckDateRange(day2->left(6), {}, m_session, m_prompter))
        return std::nullopt;
    checked.day2 = *day2;

    // A single statement needs no comparison month, so day1 stays empty.
    if (!request.comparative) {
        at = BalanceSheetField::None;
        if (!request.reportForm) {
            m_prompter.warning(kAccountFormRefused);
            return std::nullopt;
        }
        return checked;
    }
    // The form checks point at no field.
    at = BalanceSheetField::None;
    if (!request.acrossYears) {
        m_prompter.warning(QStringLiteral("您所選擇報表條件不完全，請再次確認報表型態！"));
        return std::nullopt;
    }
    at = BalanceSheetField::CompareMonth;
    // Slashes are removed before the emptiness test, so a date mask holding only separators counts
    // as missing.
    if (QString(request.compareMonth).remove(u'/').trimmed().isEmpty()) {
        m_prompter.warning(kCompareMonthMissing);
        return std::nullopt;
    }
    const std::optional<QString> day1 = monthEndOf(request.compareMonth);
    if (!day1)
        return std::nullopt;
    checked.day1 = *day1;
    at = BalanceSheetField::None;
    return checked;
}

std::optional<BalanceSheet> BalanceSheetRun::single(const BalanceSheetRequest& request,
                                                    const BalanceSheetChecked& checked) {
    BalanceSheetStore store(m_company);
    // Builds from the company store and the session settings at the chosen month's end.
    auto sheet = buildBalanceSheet(store, m_session.settings, request.level, checked.day2);
    if (!sheet) {
        m_prompter.error(buildFailure(request.level, sheet.error()));
        return std::nullopt;
    }
    return std::move(*sheet);
}

std::optional<ComparativeBalanceSheet>
BalanceSheetRun::comparative(const BalanceSheetRequest& request,
                             const BalanceSheetChecked& checked) {
    BalanceSheetStore store(m_company);
    // Statement names are read once and shared by both columns.
    auto names = StatementNames::read(store);
    if (!names) {
        m_prompter.error(names.error().detail);
        return std::nullopt;
    }
    // Index 0 is the comparison month and index 1 the chosen month, matching days and texts.
    std::optional<BalanceSheetColumn> columns[2];
    const QString days[2] = {checked.day1, checked.day2};
    const QString texts[2] = {request.compareMonth.trimmed(), request.month.trimmed()};
    for (int i = 0; i < 2; ++i) {
        auto column = balanceSheetColumn(store, m_session.settings, *names, request.level, days[i]);
        if (!column) {
            m_prompter.error(column.error().detail);
            return std::nullopt;
        }
        // A month with no entries stops the run and names that month as typed; the comparison
        // month is checked first.
        if (!column->hasEntries) {
            m_prompter.warning(nothingToPrint(texts[i]));
            return std::nullopt;
        }
        columns[i] = std::move(*column);
    }
    // Both columns are built before joining, so the join never sees a missing one.
    return joinComparative(request.level, *names, std::move(*columns[0]), std::move(*columns[1]));
}

} // namespace statements
