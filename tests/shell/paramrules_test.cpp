// paramrules_test.cpp: the shared AcParam post on the template company (accounts 1111/000,
// 3353/000, 3351/000 exist; 1113/000 is a controlling account): each check in its order with
// its message, and what a successful post writes and refreshes.

#include "shell/paramrules.h"

#include <gtest/gtest.h>

#include "shell/commonroutines.h"
#include "shell/sessioncontext.h"
#include "shell/settingsstore.h"
#include "tests/support/companyfixture.h"
#include "tests/support/scriptedprompter.h"

using shell::CompanySettings;
using shell::ParamRuleField;

namespace {

// Each test starts from the template company's stored settings, loaded into the session, with the
// clock pinned to 2009-03-15 and a user set.
class ParamRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fx.isValid()) << fx.error().toStdString();
        session.clock.fix(QDate(2009, 3, 15));
        session.resetWorkDate();
        session.CurrentUserId = QStringLiteral("TAVRO");
        auto read = shell::readCompanySettings(fx.company());
        ASSERT_TRUE(read);
        session.settings = *read;
    }

    testing_support::CompanyFixture fx;
    shell::SessionContext session;
    testing_support::ScriptedPrompter prompter;
};

// Each case spoils one setting on a copy. CheckParamAccounts must name the field and message, and
// PostParamRecord must then show that message and refuse. A bad sub-number is reported on the main
// field: a bad LBEnum2 on LBE, and a bad Cnum2 on Cnum1.
TEST_F(ParamRulesTest, ChecksRunInOrderAndRefuseWithTheirMessage) {
    struct Case {
        void (*change)(CompanySettings&);
        ParamRuleField field;
        const char* message;
    };
    const Case cases[] = {
        {[](CompanySettings& s) { s.BE = QStringLiteral("9999"); }, ParamRuleField::BE,
         "本期損益科目不存在"},
        {[](CompanySettings& s) { s.LBEnum2 = QStringLiteral("001"); }, ParamRuleField::LBE,
         "前期損益科目不存在"},
        {[](CompanySettings& s) { s.Dnum1 = QStringLiteral(""); }, ParamRuleField::Dnum1,
         "現金收入傳票預設科目不存在"},
        {[](CompanySettings& s) { s.Dnum1 = QStringLiteral("1113"); }, ParamRuleField::Dnum1,
         "現金收入傳票預設科目不得為統制帳戶"},
        {[](CompanySettings& s) { s.Cnum2 = QStringLiteral("009"); }, ParamRuleField::Cnum1,
         "現金支出傳票預設科目不存在"},
        {[](CompanySettings& s) { s.Cnum1 = QStringLiteral("1113"); }, ParamRuleField::Cnum1,
         "現金支出傳票預設科目不得為統制帳戶"},
        // The first failure wins.
        {[](CompanySettings& s) { s.Cnum1 = s.BE = QStringLiteral("9999"); }, ParamRuleField::BE,
         "本期損益科目不存在"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        CompanySettings s = session.settings;
        c.change(s);
        // The outer result says whether the check itself could run, and the inner optional holds
        // the first failing rule, if there is one.
        auto failure = shell::CheckParamAccounts(fx.company(), s);
        ASSERT_TRUE(failure);
        ASSERT_TRUE(*failure);
        EXPECT_EQ((*failure)->field, c.field);
        EXPECT_EQ((*failure)->message, QString::fromUtf8(c.message));

        prompter.expectMessage(QString::fromUtf8(c.message));
        const auto posted = shell::PostParamRecord(fx.company(), session, prompter, s);
        ASSERT_FALSE(posted);
        EXPECT_EQ(posted.error().code, core::ErrorCode::Refused);
    }
    // After every refusal the stored record still has its template values (BE 3353, Cnum1 1111),
    // so a refused post writes nothing.
    const auto stored = shell::readCompanySettings(fx.company());
    EXPECT_EQ(stored->BE, QStringLiteral("3353"));
    EXPECT_EQ(stored->Cnum1, QStringLiteral("1111"));
}

// A successful post writes the record, copies the new settings into the session and rebuilds the
// receipt prefix from Dtype. It leaves the working date at the pinned clock date.
TEST_F(ParamRulesTest, APostWritesTheRecordAndRefreshesThePrefixes) {
    CompanySettings s = session.settings;
    s.Dcode = 5;
    s.Dtype = QStringLiteral("RCV");
    s.NowY = QStringLiteral("2010");
    ASSERT_TRUE(shell::PostParamRecord(fx.company(), session, prompter, s));
    EXPECT_EQ(shell::readCompanySettings(fx.company())->NowY, QStringLiteral("2010"));
    EXPECT_EQ(session.settings.NowY, QStringLiteral("2010"));
    EXPECT_EQ(session.ReceiptPrefix.prefix, QStringLiteral("RCV"));
    EXPECT_EQ(session.WorkDateText, QStringLiteral("20090315"));
}

} // namespace
