// accountlist_test.cpp: the account list's two queries (order, outer join, "是"/"否") and its
// printed layout (paper, columns, footer).

#include <gtest/gtest.h>

#include "accounts/accountlist.h"
#include "accounts/accountlistlayout.h"
#include "tests/accounts/accountsfixture.h"
#include "tests/support/printing.h"

using namespace accounts;
using accounts_test::AccountsFixture;

namespace {

class AccountListTest : public AccountsFixture {
protected:
    // Runs the query and prints the error detail on failure, returning an empty list so that later
    // expectations still run.
    QList<AccountListRow> rows(bool withSubAccounts) {
        auto r = accountListRows(*store, withSubAccounts);
        EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error().detail.toStdString());
        return r.ok() ? *r : QList<AccountListRow>{};
    }
    // Each key joins num_0, num_1 and num_2 with '/'; a group row with no account gives "1//".
    static QStringList keys(const QList<AccountListRow>& list) {
        QStringList k;
        for (const AccountListRow& r : list)
            k << r.num_0 + u'/' + r.num_1 + u'/' + r.num_2;
        return k;
    }
};

// Without sub-accounts only "000" rows appear, groups with no accounts drop out of the join, and
// both 是/否 columns follow yesNoText of their flag; 1113 has details and 1111 has none.
TEST_F(AccountListTest, GeneralLedgerAccountsOnlyWithoutSubAccounts) {
    const QList<AccountListRow> list = rows(false);
    const QStringList k = keys(list);
    EXPECT_EQ(k.count(QStringLiteral("111/1113/000")), 1);
    EXPECT_FALSE(k.contains(QStringLiteral("111/1113/001")));
    EXPECT_FALSE(k.contains(QStringLiteral("1//"))) << "groups without accounts drop out";
    EXPECT_FALSE(k.contains(QStringLiteral("112//")));
    for (const AccountListRow& r : list) {
        EXPECT_EQ(r.num_2, QStringLiteral("000"));
        EXPECT_EQ(r.DetailText, yesNoText(r.detail));
        EXPECT_EQ(r.depttext, yesNoText(r.dptma));
        if (r.num_1 == QLatin1String("1113")) {
            EXPECT_EQ(r.DetailText, QStringLiteral("是"));
        }
        if (r.num_1 == QLatin1String("1111")) {
            EXPECT_EQ(r.DetailText, QStringLiteral("否"));
        }
    }
    EXPECT_EQ(list.front().num_1, QStringLiteral("1111"));
}

// With sub-accounts, groups and accounts come in plain text order of their codes: "1//" before
// "11//" before "111/...", and "118/1183/000" sorts before "12//" because "118" < "12" as text.
TEST_F(AccountListTest, EveryGroupAndAccountWithSubAccountsInTextOrder) {
    const QStringList k = keys(rows(true));
    ASSERT_GE(k.size(), 10);
    EXPECT_EQ(k.mid(0, 8),
              (QStringList{"1//", "11//", "111/1111/000", "111/1112/000", "111/1113/000",
                           "111/1113/001", "111/1113/002", "111/1113/003"}));
    EXPECT_LT(k.indexOf(QStringLiteral("112//")), k.indexOf(QStringLiteral("113/1131/000")));
    EXPECT_LT(k.indexOf(QStringLiteral("118/1183/000")), k.indexOf(QStringLiteral("12//")));
    EXPECT_LT(k.indexOf(QStringLiteral("12//")), k.indexOf(QStringLiteral("121/1211/000")));
    const QList<AccountListRow> list = rows(true);
    EXPECT_EQ(list.front().CName, QStringLiteral("資產"));
    EXPECT_FALSE(list.front().hasAccount());
}

// The account added through the fixture has 部門管理 on, so its row prints 是; the outer join gives the
// group's name in CName and the account's own name in CName_1.
TEST_F(AccountListTest, DepartmentManagementPrintsYes) {
    add(QStringLiteral("112"), QStringLiteral("1121"), QStringLiteral("000"),
        QStringLiteral("應收帳款"));
    for (const AccountListRow& r : rows(false))
        if (r.num_1 == QLatin1String("1121")) {
            EXPECT_EQ(r.depttext, QStringLiteral("是"));
            EXPECT_EQ(r.CName, QStringLiteral("應收款項"));
            EXPECT_EQ(r.CName_1, QStringLiteral("應收帳款"));
        }
}

// --- Printed layout ---

struct PaperCase {
    // The page-setup dialog's answer, followed by the paper height, width, top margin and bottom
    // margin expected for it, in millimetres.
    const char* answer;
    double height, width, top, bottom;
};
// Lets gtest name each parameter by its answer in failure output.
void PrintTo(const PaperCase& c, std::ostream* os) {
    testing_support::printFields(os, c.answer);
}

class AccountListPaper : public ::testing::TestWithParam<PaperCase> {};

// Whatever the answer, the left and right margins stay at 6.35 mm and at least 196 mm remains for
// the columns.
TEST_P(AccountListPaper, FollowsTheDialogsAnswer) {
    const PaperCase& c = GetParam();
    const report::PageSetup p = accountListPage(QString::fromLatin1(c.answer));
    EXPECT_DOUBLE_EQ(p.paperHeightMm, c.height);
    EXPECT_DOUBLE_EQ(p.paperWidthMm, c.width);
    EXPECT_DOUBLE_EQ(p.topMm, c.top);
    EXPECT_DOUBLE_EQ(p.bottomMm, c.bottom);
    EXPECT_DOUBLE_EQ(p.leftMm, 6.35);
    EXPECT_DOUBLE_EQ(p.rightMm, 6.35);
    EXPECT_GE(p.printableWidthMm(), 196.0) << "the columns fit";
}

// The empty answer falls through to a 279.4 × 215.9 mm page with 6.35 mm top and bottom margins.
INSTANTIATE_TEST_SUITE_P(Papers, AccountListPaper,
                         ::testing::Values(PaperCase{"A4", 297, 210, 6, 10},
                                           PaperCase{"Letter", 279, 216, 0, 5},
                                           PaperCase{"Mid", 139, 215.9, 0, 5},
                                           PaperCase{"", 279.4, 215.9, 6.35, 6.35}));

// An empty paper answer takes the default page; the print date 2024-03-05 must appear as
// "製表日期：2024/03/05", the output must run to at least two pages, and the footer must count them.
TEST_F(AccountListTest, PrintedListCarriesHeaderColumnsAndFooter) {
    add(QStringLiteral("112"), QStringLiteral("1121"), QStringLiteral("000"),
        QStringLiteral("應收帳款"));
    const AccountListNames names{QStringLiteral("測試公司"), QStringLiteral("王會計"),
                                 QStringLiteral("系統管理員")};
    auto doc = renderAccountList(rows(true), QString(), names, QDate(2024, 3, 5));
    ASSERT_TRUE(doc.ok()) << doc.error().detail.toStdString();
    ASSERT_GE(doc->pageCount(), 2);
    const report::Page& first = doc->pages.front();
    for (const char* text : {"測試公司", "科目一覽表", "製表日期：2024/03/05", "  層  級  ",
                             "會  計  科  目", "部門管理", "設立明細", "核准", "會計", "王會計",
                             "覆核", "出納", "登帳", "製單", "系統管理員", "資產", "流動資產"})
        EXPECT_TRUE(first.hasText(QString::fromUtf8(text))) << text;
    EXPECT_TRUE(first.hasText(QStringLiteral("第 1 頁 / 共 %1 頁").arg(doc->pageCount())));

    // A group's own line prints no 是/否; the line of 1113 prints 是 under 設立明細.
    const report::PageItem* heading = first.findText(QStringLiteral("設立明細"));
    const report::PageItem* assets = first.findText(QStringLiteral("資產"));
    ASSERT_NE(heading, nullptr);
    ASSERT_NE(assets, nullptr);
    // Counts the 是 and 否 texts whose top lies within 0.01 mm of the 資產 group line.
    int yesNoOnGroupLine = 0;
    for (const report::PageItem& item : first.items)
        if (item.kind == report::PageItemKind::Text &&
            qAbs(item.rect.top() - assets->rect.top()) < 0.01 &&
            (item.text == QStringLiteral("是") || item.text == QStringLiteral("否")))
            ++yesNoOnGroupLine;
    EXPECT_EQ(yesNoOnGroupLine, 0);
    // The 1113 row must carry a 是 whose top matches that row and whose left edge matches the 設立明細
    // heading.
    const report::PageItem* bank = first.findText(QStringLiteral("1113"));
    ASSERT_NE(bank, nullptr);
    bool yesUnderDetail = false;
    for (const report::PageItem& item : first.items)
        if (item.text == QStringLiteral("是") && qAbs(item.rect.top() - bank->rect.top()) < 0.01 &&
            qAbs(item.rect.left() - heading->rect.left()) < 0.01)
            yesUnderDetail = true;
    EXPECT_TRUE(yesUnderDetail);
}

// A group with a one-character num_0 prints its long name in full, while the same name under group
// "11" is cut to a leading part no wider than kGroupNameColumnMm.
TEST_F(AccountListTest, LongNamesOfSubgroupsAreCutToTheirColumn) {
    AccountListRow top;
    top.num_0 = QStringLiteral("1");
    top.CName = QStringLiteral("資產資產資產資產資產資產資產資產資產");
    AccountListRow sub = top;
    sub.num_0 = QStringLiteral("11");
    auto doc = renderAccountList({top, sub}, QStringLiteral("A4"), {}, QDate(2024, 3, 5));
    ASSERT_TRUE(doc.ok());
    const report::Page& page = doc->pages.front();
    EXPECT_TRUE(page.hasText(top.CName)) << "a one-character group prints at full length";
    bool cut = false;
    for (const report::PageItem& item : page.items)
        if (item.kind == report::PageItemKind::Text && !item.text.isEmpty() &&
            top.CName.startsWith(item.text) && item.text != top.CName) {
            cut = true;
            EXPECT_LE(item.rect.width(), kGroupNameColumnMm + 0.01);
        }
    EXPECT_TRUE(cut);
}

} // namespace
