// engine_test.cpp: pagination, groups, "續下頁", page n of m, sums and hooks of the layout
// engine, asserted on the laid-out document.

#include <gtest/gtest.h>

#include <QStringList>

#include "report/engine.h"

using namespace report;

namespace {

// A4 with 10 mm margins: 277 mm between the margins; header 20 and footer 10 leave 247 mm.
constexpr double kHeader = 20, kFooter = 10, kGroupBand = 8, kDetail = 5;

QString amountText(core::Money m) {
    return m.toPlainText();
}

// Rows (voucher, seq, amount): `groups` vouchers of `perGroup` lines, amount = seq.
QList<QVariantList> voucherRows(int groups, int perGroup) {
    QList<QVariantList> rows;
    for (int g = 0; g < groups; ++g)
        for (int i = 1; i <= perGroup; ++i)
            rows.append(QVariantList{QStringLiteral("V%1").arg(g + 1, 3, 10, QLatin1Char('0')), i,
                                     static_cast<double>(i)});
    return rows;
}

const QStringList kFields{QStringLiteral("voucher"), QStringLiteral("seq"),
                          QStringLiteral("amount")};

Layout voucherLayout() {
    Layout l;
    l.page = PageSetup{210, 297, 10, 10, 10, 10};
    l.pageHeader.height = kHeader;
    l.pageHeader.items << label(QStringLiteral("測試報表"), 0, 0, 190, kCentre,
                                {FaceRole::Ming, 14})
                       << systemVariable(Variable::PageNofM, 0, 10, 60)
                       << field(QStringLiteral("voucher"), 100, 10, 40);
    l.pageFooter.height = kFooter;
    Item more = label(QStringLiteral("續下頁"), 90, 1, 20);
    more.beforePrint = [](ItemState& s, const PrintContext& c) { s.visible = c.groupOpen(0); };
    l.pageFooter.items << more;
    Group g;
    g.breakField = QStringLiteral("voucher");
    g.header.height = kGroupBand;
    g.header.items << field(QStringLiteral("voucher"), 0, 1, 30);
    g.footer.height = kGroupBand;
    Item total = sumOf(QStringLiteral("voucherTotal"), 150, 1, 30);
    total.moneyFormat = amountText;
    g.footer.items << label(QStringLiteral("合計"), 0, 1, 20) << total;
    l.groups << g;
    l.detail.height = kDetail;
    Item amount = field(QStringLiteral("amount"), 150, 0, 30, kRight);
    amount.format = [](const QVariant& v) { return QString::number(v.toDouble(), 'f', 2); };
    l.detail.items << field(QStringLiteral("seq"), 0, 0, 20) << amount;
    l.sums << SumDef{
        QStringLiteral("voucherTotal"), QStringLiteral("amount"), {}, SumScope::Group, 0};
    return l;
}

int countText(const Page& p, QStringView text) {
    int n = 0;
    for (const QString& t : p.texts())
        n += t == text ? 1 : 0;
    return n;
}

Document renderOk(const Layout& l, const QList<QVariantList>& rows, QStringList fields = kFields) {
    TableDataSource data(std::move(fields), rows);
    core::Result<Document> doc = render(l, data);
    EXPECT_TRUE(doc.ok()) << (doc.ok() ? "" : doc.error().detail.toStdString());
    return doc.ok() ? std::move(doc).value() : Document{};
}

} // namespace

// 10 vouchers of 100 lines, each on new pages: 8 + 47 x 5 fills page one, 49 lines page two,
// the last 4 lines and the footer page three.
TEST(ReportEngine, GroupsOverAThousandRowsPaginateWithContinuationAndTotals) {
    Layout l = voucherLayout();
    l.groups[0].newPage = true;
    const Document doc = renderOk(l, voucherRows(10, 100));
    ASSERT_EQ(doc.pageCount(), 30);
    for (int p = 0; p < 30; ++p) {
        const Page& page = doc.pages[static_cast<std::size_t>(p)];
        SCOPED_TRACE(p + 1);
        EXPECT_TRUE(page.hasText(QStringLiteral("第 %1 頁 / 共 30 頁").arg(p + 1)));
        const bool closesGroup = p % 3 == 2;
        EXPECT_EQ(page.hasText(QStringLiteral("續下頁")), !closesGroup);
        EXPECT_EQ(page.hasText(QStringLiteral("合計")), closesGroup);
        EXPECT_EQ(page.hasText(QStringLiteral("5050")), closesGroup); // 1 + 2 + ... + 100
        // The page header shows the voucher of the row that opened the page.
        EXPECT_TRUE(page.hasText(QStringLiteral("V%1").arg(p / 3 + 1, 3, 10, QLatin1Char('0'))));
    }
    EXPECT_EQ(countText(doc.pages[0], QStringLiteral("1")), 1);
    EXPECT_TRUE(doc.pages[1].hasText(QStringLiteral("48")));  // first line of page two
    EXPECT_FALSE(doc.pages[0].hasText(QStringLiteral("48"))); // 47 lines on page one
}

TEST(ReportEngine, PlacesItemsInMillimetresFromMarginAndBand) {
    const Document doc = renderOk(voucherLayout(), voucherRows(1, 2));
    ASSERT_EQ(doc.pageCount(), 1);
    const Page& page = doc.pages[0];
    // Second detail line: top margin + header + group header + one detail line.
    const PageItem* seq2 = page.findText(QStringLiteral("2"));
    ASSERT_NE(seq2, nullptr);
    EXPECT_DOUBLE_EQ(seq2->rect.left(), 10);
    EXPECT_DOUBLE_EQ(seq2->rect.top(), 10 + kHeader + kGroupBand + kDetail);
    // The page footer sits on the bottom margin.
    const PageItem* total = page.findText(QStringLiteral("合計"));
    ASSERT_NE(total, nullptr);
    EXPECT_DOUBLE_EQ(total->rect.top(), 10 + kHeader + kGroupBand + 2 * kDetail + 1);
    const PageItem* title = page.findText(QStringLiteral("測試報表"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->font.pointSize, 14);
    EXPECT_EQ(title->align, kCentre);
}

// A footer that no longer fits goes to the next page: the page before ends inside the group.
TEST(ReportEngine, FooterOnNextPageLeavesContinuationOnPreviousPage) {
    // 8 + 47 x 5 = 243 mm: 47 lines fit but the footer (8 mm) does not.
    const Document doc = renderOk(voucherLayout(), voucherRows(1, 47));
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_TRUE(doc.pages[0].hasText(QStringLiteral("續下頁")));
    EXPECT_FALSE(doc.pages[0].hasText(QStringLiteral("合計")));
    EXPECT_FALSE(doc.pages[1].hasText(QStringLiteral("續下頁")));
    EXPECT_TRUE(doc.pages[1].hasText(QStringLiteral("合計")));
}

// Groups of 10 lines take 66 mm: three fit a page of 247 mm, the fourth does not.
TEST(ReportEngine, KeepTogetherMovesAWholeGroupToTheNextPage) {
    struct Case {
        bool keep;
        bool fourthStartsOnPageOne;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        Layout l = voucherLayout();
        l.groups[0].keepTogether = c.keep;
        const Document doc = renderOk(l, voucherRows(5, 10));
        SCOPED_TRACE(c.keep);
        ASSERT_EQ(doc.pageCount(), 2);
        EXPECT_EQ(doc.pages[0].hasText(QStringLiteral("V004")), c.fourthStartsOnPageOne);
        EXPECT_EQ(countText(doc.pages[0], QStringLiteral("合計")), 3);
        EXPECT_EQ(doc.pages[0].hasText(QStringLiteral("續下頁")), !c.keep);
    }
}

// A keep-together group taller than any page flows from where it starts.
TEST(ReportEngine, KeepTogetherGroupTallerThanAPageFlows) {
    Layout l = voucherLayout();
    l.groups[0].keepTogether = true;
    const Document doc = renderOk(l, voucherRows(3, 60)); // 316 mm each: 948 mm in all
    ASSERT_EQ(doc.pageCount(), 4);
    EXPECT_EQ(countText(doc.pages[1], QStringLiteral("合計")), 1);
    EXPECT_TRUE(doc.pages[1].hasText(QStringLiteral("V002"))); // next group follows on the page
}

TEST(ReportEngine, ReprintsGroupHeaderOnEveryPageTheGroupSpans) {
    Layout l = voucherLayout();
    l.pageHeader.items.removeLast(); // only the group header names the voucher
    l.groups[0].reprintHeader = true;
    const Document doc = renderOk(l, voucherRows(1, 120));
    ASSERT_EQ(doc.pageCount(), 3);
    for (const Page& p : doc.pages)
        EXPECT_EQ(countText(p, QStringLiteral("V001")), 1);
}

TEST(ReportEngine, RunningSumsByReportGroupAndPage) {
    Layout l = voucherLayout();
    l.sums << SumDef{QStringLiteral("all"), QStringLiteral("amount"), {}, SumScope::Report, 0}
           << SumDef{QStringLiteral("page"), QStringLiteral("amount"), {}, SumScope::Page, 0};
    l.detail.items << sumOf(QStringLiteral("all"), 100, 0, 30);
    Item pageTotal = sumOf(QStringLiteral("page"), 150, 5, 30);
    pageTotal.text.clear();
    pageTotal.moneyFormat = [](core::Money m) { return QStringLiteral("本頁 ") + m.toPlainText(); };
    l.pageFooter.items << pageTotal;
    const Document doc = renderOk(l, voucherRows(2, 60));
    ASSERT_EQ(doc.pageCount(), 3);
    // Page one: voucher 1 lines 1..47 = 1128. Running sum after voucher 1 = 1830.
    EXPECT_TRUE(doc.pages[0].hasText(QStringLiteral("本頁 1128")));
    EXPECT_TRUE(doc.pages[1].hasText(QStringLiteral("1830")));
    // The group sum restarts: voucher 2 totals 1830 as well, the report sum reaches 3660.
    EXPECT_EQ(countText(doc.pages[2], QStringLiteral("1830")) +
                  countText(doc.pages[1], QStringLiteral("1830")),
              3);
    EXPECT_TRUE(doc.pages[2].hasText(QStringLiteral("3660")));
}

TEST(ReportEngine, SumsOfStoredAmountsAreExact) {
    Layout l;
    l.page = PageSetup{210, 297, 10, 10, 10, 10};
    l.detail.height = 1;
    l.summary.height = 5;
    l.summary.items << sumOf(QStringLiteral("total"), 0, 0, 40);
    l.sums << SumDef{QStringLiteral("total"), QStringLiteral("amount"), {}, SumScope::Report, 0};
    QList<QVariantList> rows(1000, QVariantList{0.1});
    const Document doc = renderOk(l, rows, {QStringLiteral("amount")});
    EXPECT_TRUE(doc.pages.back().hasText(QStringLiteral("100")));
}

// Hooks change text, visibility and font size per row; a hidden band takes no room.
TEST(ReportEngine, BeforePrintHooksChangeItemsAndBands) {
    Layout l = voucherLayout();
    l.detail.items[1].beforePrint = [](ItemState& s, const PrintContext& c) {
        if (c.value(QStringLiteral("seq")).toInt() == 3)
            s.text = QStringLiteral("三");
        if (c.value(QStringLiteral("seq")).toInt() == 4)
            s.visible = false;
        s.font.pointSize = 8;
    };
    l.detail.beforePrint = [](BandState& b, const PrintContext& c) {
        b.visible = c.value(QStringLiteral("seq")).toInt() % 2 == 1 ||
                    c.value(QStringLiteral("seq")).toInt() == 4;
        if (ItemState* seq = b.item(QStringLiteral("seq")))
            seq->text += QStringLiteral(".");
    };
    const Document doc = renderOk(l, voucherRows(1, 100));
    // 51 lines printed (odd ones and line 4): 8 + 47 x 5 on page one, 4 more and the footer.
    ASSERT_EQ(doc.pageCount(), 2);
    const Page& p = doc.pages[0];
    EXPECT_TRUE(p.hasText(QStringLiteral("三")));
    EXPECT_TRUE(p.hasText(QStringLiteral("4.")));
    EXPECT_FALSE(p.hasText(QStringLiteral("2.")));
    EXPECT_FALSE(p.hasText(QStringLiteral("4.00"))); // the amount of line 4 is hidden
    EXPECT_EQ(p.findText(QStringLiteral("三"))->font.pointSize, 8);
    EXPECT_EQ(p.findText(QStringLiteral("4."))->rect.top(),
              10 + kHeader + kGroupBand + 2 * kDetail);
}

// A date printed only on a page's first line and when it changes (the cash book's rule).
TEST(ReportEngine, FirstOnPageAndPreviousRowDriveRepeatedValues) {
    Layout l;
    l.page = PageSetup{210, 297, 10, 10, 10, 10};
    l.detail.height = 50; // five lines a page
    Item date = field(QStringLiteral("date"), 0, 0, 30);
    date.beforePrint = [](ItemState& s, const PrintContext& c) {
        s.visible = c.firstOnPage() ||
                    c.previousValue(QStringLiteral("date")) != c.value(QStringLiteral("date"));
    };
    l.detail.items << date;
    QList<QVariantList> rows;
    for (int i = 0; i < 7; ++i)
        rows.append(QVariantList{QStringLiteral("D%1").arg(i < 3 ? 1 : 2)});
    const Document doc = renderOk(l, rows, {QStringLiteral("date")});
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(doc.pages[0].texts(), (QStringList{QStringLiteral("D1"), QStringLiteral("D2")}));
    EXPECT_EQ(doc.pages[1].texts(), QStringList{QStringLiteral("D2")});
}

TEST(ReportEngine, EmptyDataGivesOnePageWithHeaderTitleAndSummary) {
    Layout l = voucherLayout();
    l.title.height = 10;
    l.title.items << label(QStringLiteral("標題"), 0, 0, 50);
    l.summary.height = 10;
    l.summary.items << label(QStringLiteral("總計"), 0, 0, 50);
    const Document doc = renderOk(l, {});
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(doc.pages[0].hasText(QStringLiteral("標題")));
    EXPECT_TRUE(doc.pages[0].hasText(QStringLiteral("總計")));
    EXPECT_TRUE(doc.pages[0].hasText(QStringLiteral("第 1 頁 / 共 1 頁")));
    EXPECT_FALSE(doc.pages[0].hasText(QStringLiteral("續下頁")));
}

TEST(ReportEngine, SystemVariablesAndLandscapePages) {
    Layout l;
    l.page = PageSetup{210, 297, 5, 5, 5, 5, Orientation::Landscape};
    l.pageHeader.height = 10;
    Item date = systemVariable(Variable::PrintDate, 0, 0, 40);
    date.text = QStringLiteral("製表日期：%1");
    l.pageHeader.items << date << systemVariable(Variable::PageNumber, 100, 0, 20)
                       << line(0, 9, 287, 9) << box(0, 0, 287, 9, 0, 230);
    RenderOptions options;
    options.printDate = QDate(2011, 3, 5);
    QList<QVariantList> rows;
    TableDataSource data({}, rows);
    const core::Result<Document> doc = render(l, data, options);
    ASSERT_TRUE(doc.ok());
    EXPECT_DOUBLE_EQ(doc->page.pageWidthMm(), 297);
    const Page& p = doc->pages[0];
    EXPECT_EQ(p.texts(),
              (QStringList{QStringLiteral("製表日期：2011/03/05"), QStringLiteral("1")}));
    ASSERT_EQ(p.items.size(), 4u);
    EXPECT_EQ(p.items[2].kind, PageItemKind::Line);
    EXPECT_EQ(p.items[2].rect, QRectF(QPointF(5, 14), QPointF(292, 14)));
    EXPECT_EQ(p.items[3].fillGray, 230);
}

TEST(ReportEngine, CountingPassAgreesWithRendering) {
    Layout l = voucherLayout();
    const QList<QVariantList> rows = voucherRows(7, 33);
    TableDataSource data(kFields, rows);
    const core::Result<int> counted = countPages(l, data);
    ASSERT_TRUE(counted.ok());
    EXPECT_EQ(*counted, renderOk(l, rows).pageCount());
}

TEST(ReportEngine, RefusesUnknownFieldsAndSums) {
    struct Case {
        const char* what;
        std::function<void(Layout&)> spoil;
    };
    const Case cases[] = {
        {"field", [](Layout& l) { l.detail.items << field(QStringLiteral("nope"), 0, 0, 1); }},
        {"sum", [](Layout& l) { l.detail.items << sumOf(QStringLiteral("nope"), 0, 0, 1); }},
        {"break", [](Layout& l) { l.groups[0].breakField = QStringLiteral("nope"); }},
        {"sum field", [](Layout& l) { l.sums[0].field = QStringLiteral("nope"); }},
        {"sum group", [](Layout& l) { l.sums[0].group = 3; }},
        {"no room",
         [](Layout& l) {
             l.page.topMm = 200;
             l.page.bottomMm = 90;
         }},
    };
    for (const Case& c : cases) {
        Layout l = voucherLayout();
        c.spoil(l);
        const QList<QVariantList> rows = voucherRows(1, 1);
        TableDataSource data(kFields, rows);
        const core::Result<Document> doc = render(l, data);
        ASSERT_FALSE(doc.ok()) << c.what;
        EXPECT_EQ(doc.error().code, core::ErrorCode::Invalid) << c.what;
    }
}

// Size rules see the text as the hooks left it: the memo's byte-width size and the name's
// shrink-to-fit box (white box first, then its lines).
TEST(ReportEngine, SizeRulesApplyToTheHookedText) {
    Layout l;
    l.page = PageSetup{210, 297, 10, 10, 10, 10};
    l.detail.height = 9.26;
    Item memo = field(QStringLiteral("memo"), 0, 0, 20);
    memo.sizeRule = SizeRule::ByteWidth;
    memo.beforePrint = [](ItemState& s, const PrintContext& c) {
        if (c.rowNumber() == 2)
            s.text.clear();
    };
    Item name = field(QStringLiteral("name"), 30, 0, 27, kLeft);
    name.sizeRule = SizeRule::FitInBox;
    name.minSize = 8;
    name.maxSize = 12;
    l.detail.items << memo << name;
    const QString thirtyBytes = QStringLiteral("123456789012345678901234567890");
    const QList<QVariantList> rows{
        {thirtyBytes, QStringLiteral("現金")},
        {thirtyBytes, QStringLiteral("應付帳款－關係人－其他應付款項明細")}};
    const Document doc = renderOk(l, rows, {QStringLiteral("memo"), QStringLiteral("name")});
    const Page& p = doc.pages[0];
    const PageItem* first = p.findText(thirtyBytes);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->font.pointSize, 6); // 76 px / 30 bytes x 1.4 = 3, limited to 6
    const PageItem* cash = p.findText(QStringLiteral("現金"));
    ASSERT_NE(cash, nullptr);
    EXPECT_EQ(cash->font.pointSize, 12);
    EXPECT_EQ(cash->rect, QRectF(40, 10, 27, 9.26));
    // Row two: an empty memo at the empty size, the long name wrapped at 8 pt below row one.
    int emptyMemoAt10 = 0, wrappedLines = 0, whiteBoxes = 0;
    for (const PageItem& i : p.items) {
        if (i.kind == PageItemKind::Text && i.text.isEmpty() && i.font.pointSize == 10)
            ++emptyMemoAt10;
        if (i.kind == PageItemKind::Text && i.rect.top() >= 19.26 && i.rect.left() == 40) {
            ++wrappedLines;
            EXPECT_EQ(i.font.pointSize, 8);
        }
        if (i.kind == PageItemKind::Box && i.fillGray == 255)
            ++whiteBoxes;
    }
    EXPECT_EQ(emptyMemoAt10, 1);
    EXPECT_GE(wrappedLines, 1);
    EXPECT_EQ(whiteBoxes, 2);
}

// A page that a new-page group ends on is closed before the next group begins: its footer
// shows that group's last row and its sum, not the next group's.
TEST(ReportEngine, PageFooterOfANewPageGroupSeesTheGroupThatEndedThere) {
    Layout l = voucherLayout();
    l.groups[0].newPage = true;
    Item total = sumOf(QStringLiteral("voucherTotal"), 150, 1, 30);
    total.moneyFormat = [](core::Money m) { return QStringLiteral("footer ") + m.toPlainText(); };
    l.pageFooter.items << field(QStringLiteral("voucher"), 0, 1, 30) << total;
    QList<QVariantList> rows = voucherRows(3, 2);
    rows[2][2] = rows[3][2] = 10.0; // V002: 10 + 10
    const Document doc = renderOk(l, rows);
    ASSERT_EQ(doc.pageCount(), 3);
    const char* expected[][2] = {{"V001", "footer 3"}, {"V002", "footer 20"}, {"V003", "footer 3"}};
    for (int p = 0; p < 3; ++p) {
        const QStringList texts = doc.pages[static_cast<std::size_t>(p)].texts();
        EXPECT_EQ(texts.count(QString::fromLatin1(expected[p][0])), 3) << p; // both headers, footer
        EXPECT_TRUE(texts.contains(QString::fromLatin1(expected[p][1]))) << p;
    }
}
