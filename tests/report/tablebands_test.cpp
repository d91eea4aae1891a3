// tablebands_test.cpp: framed heading and field rows line up on the same column edges; a
// data source that fails reaches the caller as its error.

#include <gtest/gtest.h>

#include <set>

#include "report/engine.h"
#include "report/querydatasource.h"
#include "report/tablebands.h"

using namespace report;

namespace {

// Collects the x positions of vertical lines (left equals right) that lie wholly between fromY and
// toY. These are the column rules of one row band.
std::set<double> ruleXs(const Page& page, double fromY, double toY) {
    std::set<double> xs;
    for (const PageItem& i : page.items)
        if (i.kind == PageItemKind::Line && i.rect.left() == i.rect.right() &&
            i.rect.top() >= fromY && i.rect.bottom() <= toY)
            xs.insert(i.rect.left());
    return xs;
}

} // namespace

TEST(TableBands, HeadingAndFieldRowsShareTheirRules) {
    // Column widths are 16, 39 and 26 mm. From the 10 mm left margin this gives rule edges at 10,
    // 26, 65 and 91.
    const QList<ColumnSpec> columns{
        {16, QStringLiteral("傳票日期"), QStringLiteral("date")},
        {39, QStringLiteral("摘          要"), QStringLiteral("memo")},
        {26, QStringLiteral("借方金額"), QStringLiteral("debit"), Qt::AlignRight}};
    Layout l;
    l.page = PageSetup{210, 297, 10, 10, 10, 10};
    l.pageHeader.height = 8;
    // The heading row starts at the band's top. With a 10 mm top margin and an 8 mm band it spans
    // y 10 to 18.
    addHeadingRow(l.pageHeader, columns, 0, 0, 8);
    l.detail.height = 6;
    // The first detail row follows the page header, so it spans y 18 to 24.
    addFieldRow(l.detail, columns, 0, 0, 6);
    l.summary.height = 4;
    // columnLeft(columns, 2) is 16 + 39 = 55 mm inside the margin, so the double rule runs from x
    // 65 to 91 across the debit column.
    addDoubleRule(l.summary, columnLeft(columns, 2), 26, 1);
    const QList<QVariantList> rows{
        {QStringLiteral("100/03/05"), QStringLiteral("現收"), QStringLiteral("600")}};
    TableDataSource data({QStringLiteral("date"), QStringLiteral("memo"), QStringLiteral("debit")},
                         rows);
    const core::Result<Document> doc = render(l, data);
    ASSERT_TRUE(doc.ok());
    const Page& p = doc->pages[0];
    const std::set<double> edges{10, 26, 65, 91};
    EXPECT_EQ(ruleXs(p, 10, 18), edges);
    EXPECT_EQ(ruleXs(p, 18, 24), edges);
    const PageItem* debit = p.findText(QStringLiteral("600"));
    ASSERT_NE(debit, nullptr);
    // The text is inset by kCellInsetMm on each side of its 26 mm cell and keeps the full row
    // height.
    EXPECT_EQ(debit->rect, QRectF(65 + kCellInsetMm, 18, 26 - 2 * kCellInsetMm, 6));
    EXPECT_EQ(debit->align, Qt::AlignRight | Qt::AlignVCenter);
    // Heading text is centred even though the debit column's field is right-aligned.
    EXPECT_EQ(p.findText(QStringLiteral("借方金額"))->align, Qt::AlignHCenter | Qt::AlignVCenter);
    // Counts horizontal lines that span exactly the debit column at y 25 or below. Two such lines
    // make the double rule.
    int doubleRule = 0;
    for (const PageItem& i : p.items)
        doubleRule += i.kind == PageItemKind::Line && i.rect.left() == 65 && i.rect.right() == 91 &&
                      i.rect.top() >= 25;
    EXPECT_EQ(doubleRule, 2);
}

TEST(QueryDataSource, AFailingQueryGivesItsErrorInsteadOfADocument) {
    int opened = 0;
    // The query factory always fails. The counter proves render asked the source for its rows.
    QueryDataSource rows([&]() -> core::Result<QSqlQuery> {
        ++opened;
        return core::makeError(core::ErrorCode::Sql, QStringLiteral("no such table: rpJournal01"));
    });
    Layout l;
    l.detail.height = 5;
    const core::Result<Document> doc = render(l, rows);
    ASSERT_FALSE(doc.ok());
    EXPECT_EQ(doc.error().code, core::ErrorCode::Sql);
    // At least once, because render may open the source more than once before it gives up.
    EXPECT_GE(opened, 1);
}
