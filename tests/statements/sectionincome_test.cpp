// Department and project income statements over posted vouchers: the departments side by side
// add up to the company's statement for the lines that carry a department, each column has
// its own revenue base, a project's figures follow its lines' dates, and the refusals.

#include <gtest/gtest.h>

#include <map>

#include "report/document.h"
#include "statements/incomestatementprint.h"
#include "statements/incomestatementrun.h"
#include "tests/vouchers/voucherfixture.h"

namespace {

using namespace statements;
using vouchers::VoucherKind;

class SectionIncomeTest : public testing_support::VoucherFixture {
protected:
    void SetUp() override {
        VoucherFixture::SetUp();
        // Sales are kept by department here.
        ASSERT_TRUE(company().update(QStringLiteral("AcSBJD"), {{"dptma", true}},
                                     {{"num_1", "4111"}, {"num_2", "000"}}));
        insertRow(QStringLiteral("Depart"),
                  {{"Deptno", "A01"}, {"DeptName", "業務部"}, {"Cdate", "20090101"}});
        insertRow(QStringLiteral("Depart"),
                  {{"Deptno", "B02"}, {"DeptName", "管理部"}, {"Cdate", "20090101"}});
        insertRow(QStringLiteral("project"),
                  {{"Prjno", "P1"}, {"Prjname", "展覽案"}, {"Cdate", "20090101"}});
        // Sales by two departments, expenses of three (000 among them), one cost line
        // without a department, and an April sale of the project outside March.
        add(VoucherKind::Transfer, "20090305",
            {"借|1111|000||收款|1500", "貸|4111|000|A01|甲|1000|P1", "貸|4111|000|B02|乙|500"});
        add(VoucherKind::Transfer, "20090310",
            {"借|6111|000|A01|薪|300|P1", "借|6211|000|B02|薪|200", "借|6112|000|000|廣告|50",
             "貸|1111|000||付|550"});
        add(VoucherKind::Transfer, "20090312", {"借|5111|000||成本|70", "貸|1111|000||付|70"});
        add(VoucherKind::Transfer, "20090402",
            {"借|1111|000||收款|900", "貸|4111|000|000|丙|900|P1"});
    }

    IncomeStatementRequest request(SectionKind section, const QString& code = {}) {
        IncomeStatementRequest r;
        r.section = section;
        r.sectionCode = code;
        r.level = AccountLevel::Detail;
        r.start = r.startText = QStringLiteral("200903");
        r.end = r.endText = QStringLiteral("200903");
        return r;
    }
    std::optional<IncomeStatementReport> run(const IncomeStatementRequest& r) {
        return runIncomeStatement(company(), m_session, m_prompter, r).report;
    }
    // Detail lines by account: the amounts of every column.
    static std::map<QString, std::vector<double>> details(const IncomeStatementReport& r) {
        std::map<QString, std::vector<double>> out;
        for (const StatementLine& l : r.statement.lines)
            if (l.kind == LineKind::Detail)
                for (const auto& amount : l.amount)
                    out[l.num_1].push_back(amount ? amount->toStored() : 0.0);
        return out;
    }
};

TEST_F(SectionIncomeTest, DepartmentsSideBySideAddUpToTheCompanyForLinesWithADepartment) {
    IncomeStatementRequest company;
    company.level = AccountLevel::Detail;
    company.start = company.startText = company.end = company.endText = QStringLiteral("200903");
    const auto whole = run(company);
    const auto departments = run(request(SectionKind::Department));
    ASSERT_TRUE(whole && departments);

    ASSERT_EQ(departments->statement.shape.columns, 3);
    EXPECT_EQ(departments->headings, (QStringList{"000 全公司", "A01 業務部", "B02 管理部"}));
    EXPECT_EQ(departments->layout, IncomeLayout::Sections);
    EXPECT_EQ(departments->title, QStringLiteral("部門損益分析-明細科目"));
    EXPECT_FALSE(departments->footnote.isEmpty());

    // Account by account the columns add up to the company's figure; only the cost line that
    // carries no department (5111, 70) is in no column.
    const auto companyLines = details(*whole);
    const auto departmentLines = details(*departments);
    for (const auto& [account, amounts] : companyLines) {
        double sum = 0;
        if (auto it = departmentLines.find(account); it != departmentLines.end())
            for (double a : it->second)
                sum += a;
        EXPECT_DOUBLE_EQ(sum + (account == u"5111" ? 70.0 : 0.0), amounts.front())
            << account.toStdString();
    }
    double net = 0;
    for (int c = 0; c < 3; ++c)
        net += departments->statement.netIncome(c).toStored();
    EXPECT_DOUBLE_EQ(whole->statement.netIncome().toStored(), 880);
    EXPECT_DOUBLE_EQ(net - 70, 880);

    // Each column's percentages are of its own revenue: A01 sold 1000 and paid 300.
    for (const StatementLine& l : departments->statement.lines)
        if (l.kind == LineKind::Detail && l.num_1 == u"6111") {
            EXPECT_FALSE(l.amount[0]); // no figure of 000 on this account
            EXPECT_DOUBLE_EQ(*l.percent[1], 30.0);
            EXPECT_FALSE(l.percent[0]); // 000 sold nothing: no base
        }
}

TEST_F(SectionIncomeTest, OneDepartmentOrProjectIsASingleStatementNamedOnItsPeriodLine) {
    const auto department = run(request(SectionKind::Department, QStringLiteral("a01")));
    ASSERT_TRUE(department);
    EXPECT_EQ(department->statement.shape.columns, 1);
    EXPECT_EQ(department->layout, IncomeLayout::IE);
    EXPECT_TRUE(department->periodLine.endsWith(QStringLiteral("部門：a01 業務部")));
    EXPECT_DOUBLE_EQ(department->statement.netIncome().toStored(), 700);
    EXPECT_FALSE(department->exportable()); // the company workbook would show other figures

    // The project reads its lines by date: March only, not the April sale.
    const auto project = run(request(SectionKind::Project, QStringLiteral("p1")));
    ASSERT_TRUE(project);
    EXPECT_EQ(project->title, QStringLiteral("專案損益分析-明細科目"));
    EXPECT_DOUBLE_EQ(project->statement.netIncome().toStored(), 700);
    IncomeStatementRequest spring = request(SectionKind::Project);
    spring.end = spring.endText = QStringLiteral("200904");
    const auto both = run(spring);
    ASSERT_TRUE(both);
    EXPECT_EQ(both->headings, QStringList{"P1 展覽案"});
    EXPECT_DOUBLE_EQ(both->statement.netIncome().toStored(), 1600);
}

TEST_F(SectionIncomeTest, RefusalsOfUnknownCodesAndEmptyPeriods) {
    struct Case {
        SectionKind section;
        QString code, month, message;
        RunFocus focus;
    } cases[] = {
        {SectionKind::Department, "Z99", "200903", "部門代號不存在", RunFocus::Section},
        {SectionKind::Project, "Q9", "200903", "專案代號不存在", RunFocus::Section},
        {SectionKind::Department, "", "200906", "沒有相關資料可供列印", RunFocus::Start},
        {SectionKind::Project, "P1", "200906", "沒有相關資料可供列印", RunFocus::Start},
    };
    m_prompter.allowAnyMessages();
    for (const Case& c : cases) {
        IncomeStatementRequest r = request(c.section, c.code);
        r.start = r.end = c.month;
        m_prompter.clear();
        const IncomeStatementOutcome outcome =
            runIncomeStatement(company(), m_session, m_prompter, r);
        EXPECT_FALSE(outcome.report) << c.message.toStdString();
        EXPECT_EQ(outcome.focus, c.focus) << c.message.toStdString();
        EXPECT_EQ(m_prompter.transcript(), QStringList{c.message});
    }
}

TEST_F(SectionIncomeTest, OutputsNameEveryColumnAndCarryTheFootnote) {
    const auto departments = run(request(SectionKind::Department));
    ASSERT_TRUE(departments);
    const QList<QStringList> rows = incomeStatementCsvRows(*departments);
    EXPECT_EQ(rows.front().mid(3, 2), (QStringList{"000 全公司 金額", "000 全公司 小計"}));
    EXPECT_EQ(rows.front().value(3 + 4 * 2), QStringLiteral("B02 管理部 金額"));
    EXPECT_EQ(rows.back(), QStringList{departments->footnote});

    // Three departments print two to a page width: the third starts pages of its own.
    auto doc = renderIncomeStatement(*departments, {std::nullopt, {}, QStringLiteral("王")});
    ASSERT_TRUE(doc) << doc.error().detail.toStdString();
    ASSERT_GE(doc->pageCount(), 2);
    const report::Page& first = doc->pages.front();
    EXPECT_TRUE(first.hasText(u"A01 業務部"));
    EXPECT_FALSE(first.hasText(u"B02 管理部"));
    EXPECT_TRUE(doc->pages.back().hasText(u"B02 管理部"));
    EXPECT_TRUE(first.hasText(departments->footnote));
}

} // namespace
