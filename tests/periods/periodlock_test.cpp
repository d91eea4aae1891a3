// periodlock_test.cpp: the period lock's show checks, its refusals, moving the lock forward,
// and how voucher entry honours the lock month.

#include <gtest/gtest.h>

#include "periods/periodlock.h"
#include "tests/periods/periodfixture.h"

using namespace testing_support;
using vouchers::VoucherKind;

namespace {

class PeriodLockTest : public PeriodFixture {
protected:
    periods::PeriodLock lock() { return periods::PeriodLock(company(), m_session, m_prompter); }
    QString storedLock() { return rows("AcParam", "CloseY || CloseM", "1 = 1").value(0); }
};

TEST_F(PeriodLockTest, ShowChecksAndRefusals) {
    struct Case {
        const char* nowY;
        const char* closeY;
        const char* closeM;
        bool closingEntry; // the "本期損益" entry of NowY's closing is stored
        const char* showMessage;
        bool canLock;
        const char* runMessage; // what locking to the target says
    } cases[] = {
        // 2008 closed, the lock already at its December.
        {"2009", "2008", "12", false, "本年度尚未結束且本年度尚未結帳，故無法執行關帳作業！", false,
         "本次關帳年月應與目前關帳年月不同"},
        // 2008 not closed.
        {"2008", "2007", "12", false, "上年度資料未結帳，請先執行結帳作業，再執行關帳作業！", false,
         "關帳成功"},
        // NowY set back by hand after the closing of 2008: its profit entry is still there.
        {"2008", "2007", "12", true, "", true, "關帳成功"},
        // A lock set later by hand in the parameters window.
        {"2009", "2009", "02", false, "", true, "本次關帳年月不得於目前關帳年月之前"},
        {"2009", "2007", "12", false, "", true, "關帳成功"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.nowY) + c.closeY + c.closeM);
        TearDown();
        SetUp();
        changeSettings([&](shell::CompanySettings& s) {
            s.NowY = c.nowY;
            s.CloseY = c.closeY;
            s.CloseM = c.closeM;
        });
        if (c.closingEntry)
            insertRow("AcACC", {{"num_1", "3353"},
                                {"num_2", "000"},
                                {"notedate", "20081231"},
                                {"notedef", "X"},
                                {"noteno", "999"},
                                {"noteseq", "000"},
                                {"memo", "本期損益"}});
        m_prompter.clear();
        m_prompter.allowAnyMessages();
        const periods::LockView view = lock().prepare();
        EXPECT_EQ(view.canLock, c.canLock);
        EXPECT_EQ(view.target, "200812");
        EXPECT_EQ(view.current, QString(c.closeY) + c.closeM);
        EXPECT_EQ(m_prompter.transcript(),
                  QString(c.showMessage).isEmpty() ? QStringList{} : QStringList{c.showMessage});

        m_prompter.clear();
        const bool locked = static_cast<bool>(lock().lock(view.target));
        EXPECT_EQ(m_prompter.transcript(), QStringList{c.runMessage});
        EXPECT_EQ(locked, QString(c.runMessage) == "關帳成功");
        EXPECT_EQ(storedLock(), locked ? QString("200812") : QString(c.closeY) + c.closeM);
    }
}

TEST_F(PeriodLockTest, TheQuestionMustBeAnsweredYes) {
    changeSettings([](shell::CompanySettings& s) { s.NowY = "2009"; });
    const QString question =
        "執行關帳作業後則無法再恢復至關帳前之模式！\r\n\r\n您確定要執行關帳作業嗎？！";
    m_prompter.expectQuestion(question, shell::Answer::No);
    EXPECT_FALSE(lock().confirmAndRun("200812"));
    EXPECT_EQ(storedLock(), "200801");
    // The lock cannot be taken back: Enter alone must not run it.
    EXPECT_EQ(m_prompter.defaultAnswerOf(question), shell::Answer::No);
    m_prompter.expectQuestion(question, shell::Answer::Yes);
    m_prompter.expectMessage("關帳成功");
    EXPECT_TRUE(lock().confirmAndRun("200812"));
    EXPECT_EQ(storedLock(), "200812");
    EXPECT_EQ(m_session.settings.CloseM, "12");
}

// With the lock at December 2008, November is locked and December is not.
TEST_F(PeriodLockTest, VoucherEntryRefusesMonthsBeforeTheLockMonth) {
    const QString november =
        add(VoucherKind::Transfer, "20081130", {"借|1111|000||a|1", "貸|4111|000||a|1"});
    changeSettings([](shell::CompanySettings& s) { s.NowY = "2009"; });
    m_prompter.expectMessage("關帳成功");
    ASSERT_TRUE(lock().lock("200812"));
    // Set back to 2008 so that only the lock speaks.
    changeSettings([](shell::CompanySettings& s) { s.NowY = "2008"; });

    m_prompter.allowAnyMessages();
    EXPECT_FALSE(
        enter(VoucherKind::Transfer, "20081130", {"借|1111|000||b|1", "貸|4111|000||b|1"}));
    EXPECT_TRUE(m_prompter.saw("日期不得在關帳之前"));
    EXPECT_FALSE(change("T", november, {"借|1111|000||a|2", "貸|4111|000||a|2"}));
    EXPECT_TRUE(m_prompter.saw("此張傳票已關帳，不得修改"));
    m_prompter.clear();
    EXPECT_TRUE(enter(VoucherKind::Transfer, "20081231", {"借|1111|000||c|1", "貸|4111|000||c|1"}));
    EXPECT_FALSE(m_prompter.saw("日期不得在關帳之前"));
}

} // namespace
