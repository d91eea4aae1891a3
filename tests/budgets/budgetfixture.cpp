// budgetfixture.cpp: see the header.

#include "tests/budgets/budgetfixture.h"

#include <algorithm>

#include <QSqlQuery>

#include "db/database.h"

namespace budgets_test {

namespace {

// ASSERT_TRUE inside a void helper ends only this helper on failure; the calling test keeps
// running, with the failure recorded and the database's detail text attached.
void insert(db::Database& company, const QString& table, const QVariantMap& row) {
    auto inserted = company.insert(table, row);
    ASSERT_TRUE(inserted) << inserted.error().detail.toStdString();
}

// Runs a query with :year bound, then joins the first `columns` values of each row with single
// spaces. Null values become empty text, which leaves double or trailing spaces. On a failed query
// a failure is recorded and the list comes back empty. Rows are sorted so that tests compare them
// regardless of storage order.
QStringList rowsOf(db::Database& company, const QString& statement, const QString& year,
                   int columns) {
    QStringList rows;
    auto q = company.exec(statement, {{QStringLiteral("year"), year}});
    EXPECT_TRUE(q) << (q ? "" : q.error().detail.toStdString());
    while (q && q->next()) {
        QStringList values;
        for (int i = 0; i < columns; ++i)
            values << q->value(i).toString();
        rows << values.join(u' ');
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

} // namespace

// Fixes both the company's date and the session clock at 2009-03-20. With Year = 1 and StartM =
// "01", periods are calendar months. resetWorkDate runs after the settings are filled in. D01 is
// the only department added to the template company.
void BudgetFixture::SetUp() {
    m_company = std::make_unique<testing_support::CompanyFixture>(QDate(2009, 3, 20));
    ASSERT_TRUE(m_company->isValid()) << m_company->error().toStdString();
    m_session.clock.fix(QDate(2009, 3, 20));
    m_session.CurrentCompanyName = QStringLiteral("測試公司");
    m_session.CurrentUserId = QStringLiteral("TAVRO");
    m_session.CurrentUserName = QStringLiteral("王小明");
    m_session.settings.NowY = QStringLiteral("2009");
    m_session.settings.StartM = QStringLiteral("01");
    m_session.settings.Year = 1;
    m_session.settings.Fdate = 4;
    m_session.resetWorkDate();
    insert(company(), QStringLiteral("Depart"),
           {{QStringLiteral("Deptno"), QStringLiteral("D01")},
            {QStringLiteral("DeptName"), QStringLiteral("業務部")}});
}

// The period is written both as Years/Months and as acyear/acmonth, always for sub-account "000".
// A non-empty `dept` sends the row to AcDEPT with its deptno; otherwise the row goes to AcBLCE.
void BudgetFixture::monthRow(const QString& account, const QString& yyyymm, double debit,
                             double credit, const QString& dept) {
    QVariantMap row{{QStringLiteral("num_1"), account},
                    {QStringLiteral("num_2"), QStringLiteral("000")},
                    {QStringLiteral("Years"), yyyymm.left(4)},
                    {QStringLiteral("Months"), yyyymm.mid(4, 2)},
                    {QStringLiteral("acyear"), yyyymm.left(4)},
                    {QStringLiteral("acmonth"), yyyymm.mid(4, 2)},
                    {QStringLiteral("Dmoney"), debit},
                    {QStringLiteral("Cmoney"), credit}};
    if (!dept.isEmpty())
        row.insert(QStringLiteral("deptno"), dept);
    insert(company(), dept.isEmpty() ? QStringLiteral("AcBLCE") : QStringLiteral("AcDEPT"), row);
}

// Only years and months are written, so acyear and acmonth read back empty through budgetsOf.
void BudgetFixture::budgetRow(const QString& dept, const QString& account, const QString& yyyymm,
                              double amount) {
    insert(company(), QStringLiteral("AcBUDD"),
           {{QStringLiteral("num_1"), account},
            {QStringLiteral("num_2"), QStringLiteral("000")},
            {QStringLiteral("Deptno"), dept},
            {QStringLiteral("years"), yyyymm.left(4)},
            {QStringLiteral("months"), yyyymm.mid(4, 2)},
            {QStringLiteral("amount"), amount}});
}

QStringList BudgetFixture::budgetsOf(const QString& year) {
    return rowsOf(company(),
                  QStringLiteral("SELECT Deptno, num_1, num_2, months, amount, acyear, acmonth "
                                 "FROM AcBUDD WHERE years = :year"),
                  year, 7);
}

QStringList BudgetFixture::headersOf(const QString& year) {
    return rowsOf(company(),
                  QStringLiteral("SELECT Deptno, num_1, num_2 FROM AcBUDH WHERE years = :year"),
                  year, 3);
}

} // namespace budgets_test
