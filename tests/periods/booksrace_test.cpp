// booksrace_test.cpp: a closing, a data deletion and a voucher save of two workstations at
// once. The other workstation works in a thread on a connection of its own: it holds its
// transaction open until this workstation is on its way, then commits, so that this one
// either waits for it or has read before it - whichever the locks allow.

#include <chrono>
#include <future>
#include <thread>

#include <gtest/gtest.h>

#include "db/database.h"
#include "db/transaction.h"
#include "periods/datadeletion.h"
#include "shell/posterrors.h"
#include "shell/displaydates.h"
#include "tests/periods/periodfixture.h"
#include "vouchers/bookslock.h"
#include "vouchers/voucherentry.h"

using namespace testing_support;
using vouchers::VoucherKind;

namespace {

const QString kClosed = QStringLiteral("本會計年度結轉完畢，系統自動開啟下一年度作業");

// The other workstation. `work` runs inside its open transaction; the transaction commits
// a moment after held() returned (this workstation has by then begun what it races with).
class OtherWorkstation {
public:
    using Work = std::function<core::Status(db::Database&, vouchers::VoucherService&)>;

    OtherWorkstation(const QString& company, const shell::SessionContext& session, Work work)
        : m_thread([this, company, session, work = std::move(work)]() mutable {
              m_result = run(company, session, work);
          }) {}
    ~OtherWorkstation() {
        if (m_thread.joinable())
            m_thread.join();
    }

    // Whether the work ran and its transaction is held open.
    bool held() { return m_held.get_future().get(); }
    core::Status finish() {
        m_thread.join();
        return m_result;
    }

private:
    core::Status run(const QString& company, shell::SessionContext session, const Work& work) {
        auto connection = db::Database::openCompany(company);
        if (!connection) {
            m_held.set_value(false);
            return connection.error();
        }
        ScriptedPrompter prompter;
        prompter.allowAnyMessages();
        vouchers::VoucherService service(*connection, session, prompter);
        db::EnclosingTransaction tx(*connection);
        core::Status done = tx.begin();
        if (done)
            done = work(*connection, service);
        m_held.set_value(bool(done));
        if (!done)
            return done;
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        return tx.commit();
    }

    std::promise<bool> m_held;
    core::Status m_result;
    std::thread m_thread;
};

OtherWorkstation::Work savesVoucher(const QString& date,
                                    const core::Result<QList<vouchers::VoucherLine>>& lines) {
    return [date, lines](db::Database&, vouchers::VoucherService& service) -> core::Status {
        if (!lines)
            return lines.error();
        auto number = vouchers::enterVoucher(service, {VoucherKind::Transfer, date, {}, *lines});
        if (!number)
            return number.error();
        return {};
    };
}

class BooksRaceTest : public PeriodFixture {
protected:
    QStringList openingRows(const QString& account) {
        return rows(
            "AcBLCE", "Dmoney, Cmoney",
            QStringLiteral("Years = '2009' AND Months = '00' AND num_1 = '%1'").arg(account));
    }
};

TEST_F(BooksRaceTest, AClosingCarriesTheVoucherASaveUnderWayStores) {
    add(VoucherKind::Transfer, "20080102",
        {"借|1111|000||資本|100000", "貸|3111|000||資本|100000"});
    OtherWorkstation other(
        m_company->companyDir(), m_session,
        savesVoucher("20081230", parseLines({"借|1111|000||銷貨|500", "貸|4111|000||銷貨|500"})));
    ASSERT_TRUE(other.held());
    m_prompter.expectMessage(kClosed);
    ASSERT_TRUE(close(whole(500)));
    ASSERT_TRUE(other.finish());
    EXPECT_EQ(openingRows("1111"), QStringList{"100500|0"});
    EXPECT_EQ(nowY(), "2009");
}

TEST_F(BooksRaceTest, ASaveThatWaitedForAClosingMeetsTheClosedYear) {
    // The other workstation closes 2008 (as a closing holds the books) while this one saves
    // a voucher of 2008 with the settings it read before.
    OtherWorkstation other(m_company->companyDir(), m_session,
                           [](db::Database& db, vouchers::VoucherService&) -> core::Status {
                               if (auto s = vouchers::takeBooksAlone(db); !s)
                                   return s;
                               auto set =
                                   db.exec(QStringLiteral("UPDATE AcParam SET NowY = '2009'"));
                               return set ? core::Status() : core::Status(set.error());
                           });
    ASSERT_TRUE(other.held());
    m_prompter.expectMessage("輸入日期不得在結帳之前");
    auto saved = enter(VoucherKind::Transfer, "20081230", {"借|1111|000||x|5", "貸|4111|000||x|5"});
    ASSERT_TRUE(other.finish());
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().code, core::ErrorCode::Refused);
    EXPECT_EQ(rowCount("AcNOTH"), 0);
    EXPECT_EQ(rowCount("AcACC"), 0);
}

TEST_F(BooksRaceTest, ARangeDeletionTakesTheVoucherASaveUnderWayStores) {
    add(VoucherKind::Transfer, "20080310", {"借|1111|000||a|7", "貸|4111|000||a|7"});
    OtherWorkstation other(
        m_company->companyDir(), m_session,
        savesVoucher("20080320", parseLines({"借|1111|000||b|9", "貸|4111|000||b|9"})));
    ASSERT_TRUE(other.held());
    m_prompter.expectQuestion(QStringLiteral("確定刪除 %1 ~ %2 的所有資料？")
                                  .arg(shell::FormatStoredDate("20080301", m_session),
                                       shell::FormatStoredDate("20080331", m_session)),
                              shell::Answer::Yes);
    m_prompter.allowAnyMessages();
    m_prompter.expectQuestion("是否繼續執行【系統刪除作業】！", shell::Answer::No);
    periods::DataDeletion deletion(company(), m_session, m_prompter, {});
    EXPECT_EQ(deletion.deleteRange("20080301", "20080331"),
              periods::DataDeletion::Outcome::Finished);
    ASSERT_TRUE(other.finish());
    // The month rows went, and so did every entry they summed.
    EXPECT_EQ(rows("AcACC", "noteno", "notedate LIKE '200803%'"), QStringList{});
    EXPECT_EQ(rows("AcNOTH", "noteno", "1 = 1"), QStringList{});
    EXPECT_EQ(rows("AcBLCE", "num_1", "Years = '2008' AND Months = '03'"), QStringList{});
}

TEST_F(BooksRaceTest, ASecondClosingOfAYearAnotherWorkstationClosedChangesNothing) {
    add(VoucherKind::Transfer, "20080102",
        {"借|1111|000||資本|100000", "貸|3111|000||資本|100000"});
    shell::SessionContext otherSession = m_session;
    ScriptedPrompter otherPrompter;
    otherPrompter.allowAnyMessages();
    periods::YearEndClosing first(company(), otherSession, otherPrompter, [](const QString&) {
        return core::Result<core::Money>(core::Money());
    });
    ASSERT_TRUE(first.run());
    const Snapshot before = snapshot();

    m_prompter.expectMessage(shell::busyMessage());
    EXPECT_FALSE(close(whole(0)));
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(m_session.settings.NowY, "2009"); // the session now shows the year open
}

TEST_F(BooksRaceTest, AClosingThatMeetsDeadlocksRunsAgainAndThenShowsTheBusyMessage) {
    add(VoucherKind::Transfer, "20080102",
        {"借|1111|000||資本|100000", "貸|3111|000||資本|100000"});
    const Snapshot before = snapshot();
    const struct {
        int conflicts; // deadlocks the server breaks before the closing gets through
        bool closed;
    } cases[] = {{db::kConflictAttempts, false}, {db::kConflictAttempts - 1, true}};
    for (const auto& c : cases) {
        int calls = 0;
        periods::YearEndClosing closing(
            company(), m_session, m_prompter, [&](const QString&) -> core::Result<core::Money> {
                if (++calls <= c.conflicts)
                    return core::makeError(core::ErrorCode::Conflict, QStringLiteral("40P01"));
                return core::Money();
            });
        m_prompter.expectMessage(c.closed ? kClosed : shell::busyMessage());
        EXPECT_EQ(bool(closing.run()), c.closed);
        EXPECT_EQ(calls, std::min(c.conflicts + 1, db::kConflictAttempts));
        if (!c.closed) {
            EXPECT_EQ(snapshot(), before);
        }
    }
    EXPECT_EQ(nowY(), "2009");
}

} // namespace
