// incomestatementfixture.cpp: see the header.

#include "tests/statements/incomestatementfixture.h"

#include "db/database.h"

namespace testing_support {

namespace {

// Inserts one row and fails the test with the database's error detail if the insert is refused.
// ASSERT_TRUE in a void helper only returns from this helper, so the calling test goes on after a
// failed insert.
void insert(db::Database& company, const QString& table, const QVariantMap& row) {
    auto inserted = company.insert(table, row);
    ASSERT_TRUE(inserted) << inserted.error().detail.toStdString();
}

} // namespace

// The company fixture and the session clock both use 2009-03-20, so any code that reads today's
// date sees that day. The company and user names set here are the ones printed pages show.
// resetWorkDate runs last, after the clock and settings it may read.
void IncomeStatementFixture::SetUp() {
    m_company = std::make_unique<CompanyFixture>(QDate(2009, 3, 20));
    ASSERT_TRUE(m_company->isValid()) << m_company->error().toStdString();
    m_session.clock.fix(QDate(2009, 3, 20));
    m_session.CurrentCompanyName = QStringLiteral("測試公司");
    m_session.CurrentUserName = QStringLiteral("王小明");
    m_session.settings.StartM = QStringLiteral("01");
    m_session.settings.Year = 1;
    m_session.settings.Fdate = 1;
    m_session.resetWorkDate();
}

// Splits `yyyymm` by position: "200903" gives year "2009" from left(4) and month "03" from mid(4,
// 2). The same pair goes into both Years/Months and acyear/acmonth. The debit and credit are
// stored as given.
void IncomeStatementFixture::balance(const QString& account, const QString& sub,
                                     const QString& yyyymm, double debit, double credit) {
    insert(company(), QStringLiteral("AcBLCE"),
           {{QStringLiteral("num_1"), account},
            {QStringLiteral("num_2"), sub},
            {QStringLiteral("Years"), yyyymm.left(4)},
            {QStringLiteral("Months"), yyyymm.mid(4, 2)},
            {QStringLiteral("acyear"), yyyymm.left(4)},
            {QStringLiteral("acmonth"), yyyymm.mid(4, 2)},
            {QStringLiteral("Dmoney"), debit},
            {QStringLiteral("Cmoney"), credit}});
}

// Budget rows are always written for department "000", with the year and month split from `yyyymm`
// the same way as in balance().
void IncomeStatementFixture::budget(const QString& account, const QString& sub,
                                    const QString& yyyymm, double amount) {
    insert(company(), QStringLiteral("AcBUDD"),
           {{QStringLiteral("num_1"), account},
            {QStringLiteral("num_2"), sub},
            {QStringLiteral("Deptno"), QStringLiteral("000")},
            {QStringLiteral("years"), yyyymm.left(4)},
            {QStringLiteral("months"), yyyymm.mid(4, 2)},
            {QStringLiteral("amount"), amount}});
}

// Adds a group row that places `num_0` under the parent code `num_p`.
void IncomeStatementFixture::group(const QString& num_p, const QString& num_0,
                                   const QString& name) {
    insert(company(), QStringLiteral("AcSBJH"),
           {{QStringLiteral("num_p"), num_p},
            {QStringLiteral("num_0"), num_0},
            {QStringLiteral("CName"), name}});
}

// Adds a detail account row under group `num_0`. Tests pair it with group() so a new account has a
// parent to sit under.
void IncomeStatementFixture::account(const QString& num_0, const QString& num_1,
                                     const QString& num_2, const QString& name) {
    insert(company(), QStringLiteral("AcSBJD"),
           {{QStringLiteral("num_0"), num_0},
            {QStringLiteral("num_1"), num_1},
            {QStringLiteral("num_2"), num_2},
            {QStringLiteral("CName"), name}});
}

} // namespace testing_support
