// budgetreport_test.cpp: the annual budget report: budgets added up over departments against
// the company's figures, or per department against its own lines; the differences and totals;
// the printed page and the CSV rows showing the same figures; a year without budget refused.

#include <gtest/gtest.h>

#include "budgets/budgetreport.h"
#include "budgets/budgetreportlayout.h"
#include "budgets/budgetstore.h"
#include "tests/budgets/budgetfixture.h"

namespace {

using namespace budgets;

class BudgetReportTest : public budgets_test::BudgetFixture {
protected:
    void SetUp() override {
        BudgetFixture::SetUp();
        budgetRow("000", "4111", "200901", 1000);
        budgetRow("D01", "4111", "200901", 500);
        budgetRow("D01", "6111", "200902", 300);
        monthRow("4111", "200901", 0, 1800);       // the company's sales
        monthRow("4111", "200901", 0, 700, "D01"); // of which the department's
        monthRow("6111", "200902", 320, 0, "D01");
        monthRow("6111", "200902", 320, 0);
    }
    std::optional<BudgetReport> run(BudgetReportKind kind, std::optional<QString> dept = {}) {
        BudgetStore store(company());
        return BudgetReportRun(store, m_session, m_prompter)
            .prepare({QStringLiteral("2009"), kind, std::move(dept)});
    }
    // Printed rows as "group|account|name|item|01|02|year".
    static QStringList dump(const BudgetReport& report) {
        QStringList out;
        for (const BudgetPrintedRow& r : printedRows(report))
            out << QStringList{r.group,
                               r.account,
                               r.name,
                               r.item,
                               r.amounts[0].toPlainText(),
                               r.amounts[1].toPlainText(),
                               r.amounts[kPeriods].toPlainText()}
                       .join(u'|');
        return out;
    }
};

TEST_F(BudgetReportTest, ByAccountAddsEveryDepartmentAgainstTheCompany) {
    auto report = run(BudgetReportKind::ByAccount);
    ASSERT_TRUE(report);
    EXPECT_EQ(dump(*report),
              (QStringList{"|4111 000|銷貨收入|預算|1500|0|1500", "|||實際|1800|0|1800",
                           "|||差異|300|0|300", "|6111 000|薪資支出-推銷|預算|0|300|300",
                           "|||實際|0|320|320", "|||差異|0|20|20", "||合計|預算|1500|300|1800",
                           "|||實際|1800|320|2120", "|||差異|300|20|320"}));
    // The CSV prints the same rows, the heading first.
    const QList<QStringList> csv = budgetReportCsvRows(*report, 0);
    ASSERT_EQ(csv.size(), 10);
    EXPECT_EQ(csv[0].mid(0, 5), (QStringList{"部門", "科目代號", "科目名稱", "項目", "01"}));
    EXPECT_EQ(csv[1].last(), QStringLiteral("1,500"));
    // And so does the page.
    auto doc = renderBudgetReport(*report, QStringLiteral("A4"),
                                  {m_session.CurrentCompanyName,
                                   m_session.CurrentUserName,
                                   0,
                                   report::SignatureBlock::defaults(),
                                   {}},
                                  QDate(2009, 3, 20));
    ASSERT_TRUE(doc) << doc.error().detail.toStdString();
    ASSERT_EQ(doc->pages.size(), 1u);
    QStringList texts;
    for (const auto& item : doc->pages[0].items)
        texts << item.text;
    for (const char* text : {" 年 度 預 算 表 (全公司)", "會計年度 2009", "2,120", "合計"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
}

TEST_F(BudgetReportTest, ByDepartmentComparesEachWithItsOwnLines) {
    auto report = run(BudgetReportKind::ByDepartment, QStringLiteral("d01"));
    ASSERT_TRUE(report);
    const QStringList rows = dump(*report);
    EXPECT_EQ(rows.first(), QStringLiteral("部門 D01 業務部|4111 000|銷貨收入|預算|500|0|500"));
    EXPECT_EQ(rows[1], QStringLiteral("部門 D01 業務部|||實際|700|0|700"));
    EXPECT_EQ(rows.last(), QStringLiteral("部門 D01 業務部|||差異|200|20|220"));
    // Every department: 000 (the whole company's figures) and D01, each closed by its totals.
    auto all = run(BudgetReportKind::ByDepartment);
    ASSERT_TRUE(all);
    const QStringList allRows = dump(*all);
    EXPECT_EQ(allRows.size(), 6 + 9);
    EXPECT_EQ(allRows[1], QStringLiteral("部門 000 全公司|||實際|1800|0|1800"));

    m_prompter.expectMessage(QStringLiteral("無預算資料可供列印！"));
    BudgetStore store(company());
    EXPECT_FALSE(BudgetReportRun(store, m_session, m_prompter)
                     .prepare({QStringLiteral("2010"), BudgetReportKind::ByAccount, {}}));
}

} // namespace
