// bookruns_test.cpp: what the runs of the cash book, the daily summary and the trial balance
// return and what they leave alone: each returns the amount format it prints in, and none
// writes the session (its AmountFormat and WorkDate stay as the caller had them).

#include <gtest/gtest.h>

#include <functional>

#include "books/cashbook.h"
#include "books/daylist.h"
#include "books/trialbalance.h"
#include "shell/displaydates.h"
#include "tests/vouchers/voucherfixture.h"

namespace {

using namespace books;
using testing_support::VoucherFixture;
using vouchers::VoucherKind;

// VoucherFixture supplies add(), company(), m_session and m_prompter.
class BookRunsTest : public VoucherFixture {};

TEST_F(BookRunsTest, RunsReturnTheirFormatAndLeaveTheSessionAlone) {
    // One receipt inside the month, so no run stops for lack of rows.
    add(VoucherKind::Receipt, "20090315", {"|4111|000||sale|100"});
    // prepare takes dates as typed, so the stored forms are turned into the session's display
    // forms first.
    const QString day = shell::StoredToDisplayDate("20090315", m_session);
    const QString month = shell::StoredToDisplayMonth("200903", m_session);
    // Each entry builds its own run object per call and hands back the stop reason and the amount
    // format it printed in, for a given decimals text.
    struct Run {
        const char* name;
        std::function<std::pair<BookStop, QString>(const QString& decimals)> run;
    };
    const Run runs[] = {
        {"cash book",
         [&](const QString& d) {
             const auto o = CashBookRun(company(), m_session, m_prompter).prepare({day, day, d});
             return std::pair(o.stop, o.amountFormat);
         }},
        {"daily summary",
         [&](const QString& d) {
             const auto o = DayListRun(company(), m_session, m_prompter).prepare({day, d});
             return std::pair(o.stop, o.amountFormat);
         }},
        {"trial balance", [&](const QString& d) {
             const auto o = TrialBalanceRun(company(), m_session, m_prompter)
                                .prepare({month, month, TrialKind::Adjusted, d});
             return std::pair(o.stop, o.amountFormat);
         }}};
    for (const Run& r : runs) {
        // The format gains one 0 per decimal after a point: "0" gives "#,##0." with the point
        // kept, and "2" gives "#,##0.00".
        for (const auto& [decimals, format] :
             {std::pair("0", "#,##0."), std::pair("2", "#,##0.00")}) {
            // The session is reset before every run to values unlike any run's result, so a run
            // that wrote them would show in the checks.
            m_session.AmountFormat = QStringLiteral("#,##0");
            m_session.WorkDate = QDate(2001, 1, 1);
            m_session.refreshWorkDateText();
            const auto [stop, returned] = r.run(QString::fromLatin1(decimals));
            EXPECT_EQ(stop, BookStop::None) << r.name;
            EXPECT_EQ(returned, QString::fromLatin1(format)) << r.name << " " << decimals;
            EXPECT_EQ(m_session.AmountFormat, QStringLiteral("#,##0")) << r.name;
            EXPECT_EQ(m_session.WorkDate, QDate(2001, 1, 1)) << r.name;
        }
    }
}

// run() takes core::Date values and an integer decimal count, skipping the text checks; 1 decimal
// gives "#,##0.0", and the one receipt of 100 is the received total.
TEST_F(BookRunsTest, TheCashBookRunsFromDatesAsValues) {
    add(VoucherKind::Receipt, "20090315", {"|4111|000||sale|100"});
    CashBookRun run(company(), m_session, m_prompter);
    const CashBookOutcome outcome =
        run.run({*core::Date::fromStored(u"20090301"), *core::Date::fromStored(u"20090331"), 1});
    ASSERT_EQ(outcome.stop, BookStop::None);
    ASSERT_EQ(outcome.book.rows.size(), 1);
    EXPECT_EQ(outcome.book.received(), core::Money::fromWhole(100));
    EXPECT_EQ(outcome.amountFormat, QStringLiteral("#,##0.0"));
}

} // namespace
