// datadeletion_test.cpp: deleting a date range (its checks, what goes and what stays, the
// external voucher numbers, a July year by accounting period, one transaction) and taking
// back a year without a closing.

#include <gtest/gtest.h>

#include <QDir>

#include "db/database.h"
#include "shell/displaydates.h"
#include "periods/datadeletion.h"
#include "tests/periods/periodfixture.h"

using namespace testing_support;
using vouchers::VoucherKind;
using Outcome = periods::DataDeletion::Outcome;

namespace {

// Asked after every finished run. The tests in this file answer No and get Outcome::Finished; the
// year-end tests answer Yes after a taking back and get Outcome::Continue.
const QString kContinue = QStringLiteral("是否繼續執行【系統刪除作業】！");

// Moves the working year to 2009 and the lock to 2009/"01". The lock month itself stays open, as
// the January test below still finishes, so any 2009 month can be deleted unless a test moves the
// lock.
class DataDeletionTest : public PeriodFixture {
protected:
    void SetUp() override {
        PeriodFixture::SetUp();
        changeSettings([](shell::CompanySettings& s) {
            s.NowY = "2009";
            s.CloseY = "2009";
            s.CloseM = "01";
        });
    }
    // Builds a new DataDeletion on each call. Only the external-numbers test passes an external
    // database; with the default, runs still finish, as the March test shows.
    periods::DataDeletion deletion(periods::ExternalDatabase external = {}) {
        return periods::DataDeletion(company(), m_session, m_prompter, std::move(external));
    }
    // Scripts, in order, the prompts of a run that goes through: the confirmation answered Yes,
    // the completion message, and the continue question answered No. The dates are shown in
    // display form, so 20090301 appears as 98/03/01 (2009 - 1911 = 98).
    void expectRun(const QString& from, const QString& to) {
        m_prompter.expectQuestion(QStringLiteral("確定刪除 %1 ~ %2 的所有資料？")
                                      .arg(shell::FormatStoredDate(from, m_session),
                                           shell::FormatStoredDate(to, m_session)),
                                  shell::Answer::Yes);
        m_prompter.expectMessage(
            "系統【刪除區間資料作業】完成！\r\n\r\n建議您順便執行【系統驗算】使資料更準確！");
        m_prompter.expectQuestion(kContinue, shell::Answer::No);
    }
    QStringList voucherDates() { return rows("AcNOTH", "notedate", "1 = 1"); }
};

TEST_F(DataDeletionTest, RefusedRangesDeleteNothing) {
    add(VoucherKind::Transfer, "20090315", {"借|1111|000||a|1", "貸|4111|000||a|1"});
    // With the lock at March, 20090228 falls in a locked month, while the other cases fail for
    // other reasons.
    changeSettings([](shell::CompanySettings& s) { s.CloseM = "03"; });
    const Snapshot before = snapshot();
    // Each range breaks one check: a start before the closed year, a start in a locked month, a
    // start after the end, a range reaching into 2010 outside the accounting year, a day that does
    // not exist, and an empty start.
    const struct {
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {
        {"20081231", "20090331", "不得刪除結帳之前的資料，請重新輸入"},
        {"20090228", "20090331", "不得刪除已關帳的資料，請重新輸入！"},
        {"20090331", "20090301", "日期起值不得大於迄值"},
        {"20090301", "20100101", "輸入日期範圍不在同一會計年度之內"},
        {"20090230", "20090331", "日期輸入錯誤"},
        {"", "20090331", "日期輸入錯誤"},
    };
    // SCOPED_TRACE tags a failure with the case's start date, which is empty for the last case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        m_prompter.expectMessage(c.message);
        EXPECT_EQ(deletion().deleteRange(c.from, c.to), Outcome::Refused);
    }
    // A valid range answered No returns Declined. Together with the refusals, it must leave every
    // company table as it was in the first snapshot.
    m_prompter.expectQuestion("確定刪除 98/03/01 ~ 98/03/31 的所有資料？", shell::Answer::No);
    EXPECT_EQ(deletion().deleteRange("20090301", "20090331"), Outcome::Declined);
    EXPECT_EQ(snapshot(), before);
}

// Deleting March also takes what hangs off March: the counter row linked to its voucher, the range
// year's budgets, and the assets bought in the range together with their depreciation rows and
// vouchers.
TEST_F(DataDeletionTest, ARangeTakesItsVouchersMonthRowsBudgetsAndAssets) {
    add(VoucherKind::Transfer, "20090210", {"借|1111|000||二月|10", "貸|4111|000||二月|10"});
    const QString march =
        add(VoucherKind::Transfer, "20090315", {"借|1111|000||三月|20", "貸|4111|000||三月|20"});
    // This voucher is tied to asset A1 through AcAsstD.Aono below, which is why it does not
    // survive a March run.
    const QString april =
        add(VoucherKind::Transfer, "20090420", {"借|6112|000|000|折舊|30", "貸|1111|000||折舊|30"});
    // This counter row points at the March voucher by Notedef and Noteno, so it must go with that
    // voucher.
    insertRow("AcCounter", {{"Notedef", "T"},
                            {"Noteno", march},
                            {"Noteseq", "0001"},
                            {"Dnotedef", "T"},
                            {"Dnoteno", "x"},
                            {"Dnoteseq", "0001"},
                            {"Notedate", "20090315"}});
    // Budget rows for 2009 and 2010. The run takes every budget row of the range's year, even
    // though the range is only March, and leaves the 2010 rows.
    for (const char* year : {"2009", "2010"}) {
        insertRow("AcBUDD", {{"num_1", "6112"},
                             {"num_2", "000"},
                             {"Deptno", "000"},
                             {"years", year},
                             {"months", "01"},
                             {"acyear", year},
                             {"acmonth", "01"}});
        insertRow("AcBUDH",
                  {{"num_1", "6112"}, {"num_2", "000"}, {"Deptno", "000"}, {"years", year}});
    }
    // An asset bought in March whose depreciation voucher is April's.
    insertRow("AcAsst", {{"Assno", "A1"}, {"Inday", "20090305"}});
    insertRow("AcAsstD",
              {{"Aono", april}, {"Assno", "A1"}, {"Inday", "20090305"}, {"Aoday", "20090420"}});
    insertRow("AcAsst", {{"Assno", "A2"}, {"Inday", "20090505"}});

    int maximum = 0;
    QList<int> positions;
    // The first callback records the maximum and the second records each position; the third is
    // left empty.
    periods::Progress progress{[&](const QString&, int max) { maximum = max; },
                               [&](int position) { positions << position; },
                               {}};
    expectRun("20090301", "20090331");
    EXPECT_EQ(deletion().deleteRange("20090301", "20090331", progress), Outcome::Finished);

    // Only February is left: March is inside the range, and April's voucher went with asset A1's
    // depreciation row.
    EXPECT_EQ(voucherDates(), QStringList{"20090210"});
    EXPECT_EQ(rows("AcACC", "notedate", "1 = 1"), (QStringList{"20090210", "20090210"}));
    EXPECT_EQ(rowCount("AcCounter"), 0);
    // Month rows read as Years || Months. February's and April's rows stay and March's two rows
    // go, even though April's voucher was deleted.
    EXPECT_EQ(rows("AcBLCE", "Years || Months", "1 = 1"),
              (QStringList{"200902", "200902", "200904", "200904"}));
    EXPECT_EQ(rows("AcBUDD", "years", "1 = 1"), QStringList{"2010"});
    EXPECT_EQ(rows("AcBUDH", "years", "1 = 1"), QStringList{"2010"});
    EXPECT_EQ(rows("AcAsst", "Assno", "1 = 1"), QStringList{"A2"});
    EXPECT_EQ(rowCount("AcAsstD"), 0);
    // Eight deletions, four for the one asset day, two for the asset rows.
    EXPECT_EQ(maximum, 14);
    EXPECT_EQ(positions.size(), 14);
    EXPECT_EQ(positions.last(), 14);
}

// A range that starts in the year's first month also deletes the year's opening month rows (Months
// "00") and the opening entries (notedef X, noteno 888). The external tables lose the voucher
// numbers of dates inside the range.
TEST_F(DataDeletionTest, TheFirstMonthTakesTheOpeningRowsAndExternalNumbersAreCleared) {
    add(VoucherKind::Transfer, "20090105", {"借|1111|000||一月|10", "貸|4111|000||一月|10"});
    insertRow("AcBLCE", {{"num_1", "1111"},
                         {"num_2", "000"},
                         {"Years", "2009"},
                         {"Months", "00"},
                         {"acyear", "2009"},
                         {"acmonth", "01"},
                         {"Dmoney", 5.0}});
    insertRow("AcACC", {{"num_1", "1111"},
                        {"num_2", "000"},
                        {"notedate", "20090101"},
                        {"notedef", "X"},
                        {"noteno", "888"},
                        {"noteseq", "000"},
                        {"memo", "期初金額"}});

    // A second database is created under the installation's External path to hold the six tables
    // the run clears.
    const QString dir = m_company->installation().path("External");
    ASSERT_TRUE(QDir().mkpath(dir));
    auto external = db::Database::openCompany(dir, db::OpenMode::Create);
    ASSERT_TRUE(external);
    const std::pair<const char*, const char*> tables[] = {
        {"OUTDATA", "outdate"},  {"INDATA", "indate"},       {"INDATAB", "inbdate"},
        {"OUTDATB", "outbdate"}, {"GMONEY", "getmoneydate"}, {"PMONEY", "paymoneydate"}};
    for (const auto& [table, field] : tables) {
        ASSERT_TRUE(external->exec(
            QStringLiteral("CREATE TABLE %1 (%2 TEXT, VOUCHERNO TEXT)").arg(table, field)));
        // External dates are in display form: 98/01/05 lies inside the range (January 2009) and
        // 98/02/01 does not.
        for (const char* day : {"98/01/05", "98/02/01"})
            ASSERT_TRUE(external->exec(QStringLiteral("INSERT INTO %1 VALUES (:d, 'V')").arg(table),
                                       {{"d", day}}));
    }
    int maximum = 0;
    periods::Progress progress{[&](const QString&, int max) { maximum = max; }, {}, {}};
    expectRun("20090101", "20090131");
    // The callable returns a pointer to the database this test owns, so that database must outlive
    // the run.
    EXPECT_EQ(deletion([&]() -> core::Result<db::Database*> {
                  return &*external;
              }).deleteRange("20090101", "20090131", progress),
              Outcome::Finished);
    EXPECT_EQ(rowCount("AcBLCE"), 0);
    EXPECT_EQ(rowCount("AcACC"), 0);
    // 16 steps: the eight deletions, one for each of the six external tables, and two for the
    // asset rows. There is no asset day, because no asset exists.
    EXPECT_EQ(maximum, 8 + 6 + 2);
    for (const auto& [table, field] : tables) {
        auto q = external->exec(
            QStringLiteral("SELECT %1 || '=' || VOUCHERNO FROM %2 ORDER BY 1").arg(field, table));
        ASSERT_TRUE(q);
        QStringList values;
        while (q->next())
            values << q->value(0).toString();
        // January rows keep their date but lose the voucher number; February rows keep V.
        EXPECT_EQ(values, (QStringList{"98/01/05=", "98/02/01=V"})) << table;
    }
}

// With Year 2 and StartM 07, accounting year 2009 runs from July 2009 to June 2010, so December to
// February lies within one year and is deleted by period. July is "01", so August is "02",
// December "06", February "08" and May "11".
TEST_F(DataDeletionTest, AYearFromJulyDeletesByAccountingPeriod) {
    changeSettings([](shell::CompanySettings& s) {
        s.Year = 2;
        s.StartM = "07";
        s.CloseY = "2009";
        s.CloseM = "07";
    });
    m_session.clock.fix(QDate(2010, 3, 20));
    for (const char* day : {"20090801", "20091215", "20100210", "20100520"})
        add(VoucherKind::Transfer, day, {"借|1111|000||a|1", "貸|4111|000||a|1"});
    insertRow("AcBLCE", {{"num_1", "1111"},
                         {"num_2", "000"},
                         {"Years", "2009"},
                         {"Months", "00"},
                         {"acyear", "2009"},
                         {"acmonth", "07"},
                         {"Dmoney", 5.0}});
    // December 2009 to February 2010: periods 2009/"06" to 2009/"08" (the year's opening row
    // stays: the range does not start in July).
    expectRun("20091201", "20100228");
    EXPECT_EQ(deletion().deleteRange("20091201", "20100228"), Outcome::Finished);
    EXPECT_EQ(voucherDates(), (QStringList{"20090801", "20100520"}));
    // What stays for 1111: the opening row 2009/"00", August as 2009/"02", and May 2010 as
    // 2009/"11".
    EXPECT_EQ(rows("AcBLCE", "Years || Months", "num_1 = '1111'"),
              (QStringList{"200900", "200902", "200911"}));
}

// The trigger makes the last deletion fail. Every earlier deletion in the run must then be undone
// for the snapshot to match.
TEST_F(DataDeletionTest, AFailingStatementUndoesTheWholeRun) {
    add(VoucherKind::Transfer, "20090315", {"借|1111|000||a|1", "貸|4111|000||a|1"});
    insertRow("AcAsst", {{"Assno", "A1"}, {"Inday", "20090305"}});
    // The assets are deleted last, after every other table: a trigger refuses them.
    if (company().isServer()) {
        ASSERT_TRUE(company().exec("CREATE FUNCTION refuse_asset() RETURNS trigger "
                                   "LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'asset kept'; "
                                   "END $$"));
        ASSERT_TRUE(company().exec("CREATE TRIGGER refuse_asset BEFORE DELETE ON AcAsst "
                                   "FOR EACH ROW EXECUTE FUNCTION refuse_asset()"));
    } else {
        ASSERT_TRUE(company().exec("CREATE TRIGGER refuse_asset BEFORE DELETE ON AcAsst "
                                   "BEGIN SELECT RAISE(ABORT, 'asset kept'); END"));
    }
    const Snapshot before = snapshot();
    m_prompter.expectQuestion("確定刪除 98/03/01 ~ 98/03/31 的所有資料？", shell::Answer::Yes);
    // Any message is allowed, because the failure text carries the database's own error.
    m_prompter.allowAnyMessages();
    EXPECT_EQ(deletion().deleteRange("20090301", "20090331"), Outcome::Failed);
    ASSERT_FALSE(m_prompter.messages().empty());
    EXPECT_TRUE(m_prompter.messages().back().text.startsWith("系統【刪除區間資料作業】失敗\r"));
    EXPECT_TRUE(m_prompter.messages().back().text.contains("asset kept"));
    EXPECT_EQ(snapshot(), before);
}

// With no closing stored, taking back only moves NowY from 2009 to 2008. The question names 98,
// the year being taken back.
TEST_F(DataDeletionTest, TakingBackAYearWithoutClosingOnlyMovesTheYearBack) {
    add(VoucherKind::Transfer, "20090315", {"借|1111|000||a|1", "貸|4111|000||a|1"});
    Snapshot before = snapshot();
    m_prompter.expectQuestion("確定刪除結轉至 98 年度的結帳資料？", shell::Answer::Yes);
    m_prompter.expectMessage("系統【刪除結轉作業】完成");
    m_prompter.expectQuestion(kContinue, shell::Answer::No);
    EXPECT_EQ(deletion().takeBackClosing(), Outcome::Finished);
    EXPECT_EQ(nowY(), "2008");
    // Going on deletes the closing before: Enter alone must not.
    EXPECT_EQ(m_prompter.defaultAnswerOf(kContinue), shell::Answer::No);
    // AcParam is copied from the new snapshot, so the comparison checks that every other table is
    // unchanged.
    before["AcParam"] = snapshot()["AcParam"];
    EXPECT_EQ(snapshot(), before);
}

} // namespace
