// searchcondition_test.cpp: the search window's conditions on a small company database:
// which vouchers a search finds, date conversion, the refusals, and values that try to
// break out of the condition.

#include "vouchers/searchcondition.h"

#include <gtest/gtest.h>

#include "db/database.h"
#include "db/schema.h"
#include "shell/sessioncontext.h"
#include "tests/support/scriptedprompter.h"
#include "tests/support/tempinstallation.h"
#include "tests/vouchers/voucherlines.h"
#include "vouchers/searchconditionstore.h"

using namespace vouchers;
using testing_support::ScriptedPrompter;

namespace {

// Field, operator and join positions in the fixed lists.
constexpr int kNoteno = 0, kNotedate = 1, kNum1 = 2, kNum2 = 3, kCuser = 5;
// Operator and join positions in their fixed lists; -1 in a row means nothing chosen.
constexpr int kEq = 0, kGe = 4;
constexpr int kAnd = 0, kOr = 1;

// Each test creates a fresh company database in a temporary installation with the schema and
// search lines; Fdate = 1 selects the display date form that "980316" is written in.
class SearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(install.isValid());
        auto opened = db::Database::openCompany(install.root(), db::OpenMode::Create);
        ASSERT_TRUE(opened) << opened.error().detail.toStdString();
        company.emplace(std::move(*opened));
        ASSERT_TRUE(db::ensureSchema(*company));
        testing_support::addSearchLines(*company);
        session.settings.Fdate = 1;
    }

    // Runs the rows through SearchCondition with a store on the test database; a refusal comes
    // back as a failed result after the prompter shows its message.
    core::Result<SearchFilter> search(std::vector<SearchRow> rows,
                                      SearchTarget target = SearchTarget::Vouchers) {
        SearchConditionStore store(*company);
        return SearchCondition(target, session, prompter).apply(rows, &store);
    }

    testing_support::TempInstallation install;
    std::optional<db::Database> company;
    shell::SessionContext session;
    ScriptedPrompter prompter;
};

} // namespace

TEST_F(SearchTest, AccountSearchFindsVouchersByTheirLines) {
    const auto filter = search({{-1, kNum1, kEq, QStringLiteral("1101")}});
    ASSERT_TRUE(filter);
    // A line condition gives a key filter: the voucher numbers having a matching line, each once
    // and in order.
    EXPECT_EQ(filter->kind, SearchFilter::Kind::Keys);
    EXPECT_EQ(filter->keyField, QStringLiteral("noteno"));
    EXPECT_EQ(filter->keys, (QStringList{"903150002", "903160001"}));
    EXPECT_TRUE(filter->acceptsKey(QStringLiteral("903160001")));
    EXPECT_FALSE(filter->acceptsKey(QStringLiteral("903150001")));
}

TEST_F(SearchTest, SearchMatchingNothingRemovesTheFilter) {
    const auto filter = search({{-1, kNum1, kEq, QStringLiteral("9999")}});
    ASSERT_TRUE(filter);
    // No match gives an inactive filter that accepts any key, so the window shows everything.
    EXPECT_FALSE(filter->isActive());
    EXPECT_TRUE(filter->acceptsKey(QStringLiteral("anything")));
}

TEST_F(SearchTest, RowsJoinWithAndOrAndDatesAreConvertedFromTheDisplayForm) {
    // Row 2 incomplete (no value): skipped; rows 3 and 4 still count for vouchers.
    const auto filter = search({{-1, kNotedate, kGe, QStringLiteral("980316")},
                                {kAnd, kNum1, kEq, QString()},
                                {kAnd, kCuser, kEq, QStringLiteral("AMY")},
                                {kOr, kNoteno, kEq, QStringLiteral("903150001")}});
    ASSERT_TRUE(filter);
    EXPECT_EQ(filter->keys, (QStringList{"903150001", "903160001", "903170001"}));
    // The skipped row leaves three terms; the first has an empty join and its date converted to
    // the stored form.
    ASSERT_EQ(filter->terms.size(), 3u);
    EXPECT_EQ(filter->terms[0], (SearchTerm{"", "notedate", ">=", "20090316"}));
}

TEST_F(SearchTest, RefusesALeadingQuoteAndAnIncompleteFirstRow) {
    prompter.expectMessage(QStringLiteral("查詢條件無需加單引號【'】"));
    // A value starting with a quote is refused, whether in the first row or a later one.
    EXPECT_FALSE(search({{-1, kNum1, kEq, QStringLiteral("'1101'")}}));
    prompter.expectMessage(QStringLiteral("查詢條件無需加單引號【'】"));
    EXPECT_FALSE(search(
        {{-1, kNum1, kEq, QStringLiteral("1101")}, {kOr, kNum2, kEq, QStringLiteral("'x")}}));

    const QString incomplete =
        QStringLiteral("查詢條件第一列尚未完成，請選擇欄位、條件並輸入查詢值");
    prompter.expectMessage(incomplete);
    // An incomplete first row is refused even when a later row is complete; an empty list gets the
    // same message.
    EXPECT_FALSE(search(
        {{-1, kNum1, -1, QStringLiteral("1101")}, {kAnd, kNum1, kEq, QStringLiteral("1101")}}));
    prompter.expectMessage(incomplete);
    EXPECT_FALSE(search({}));

    // An unreadable date: the date routine says why, and nothing is searched.
    prompter.clear();
    // The date routine's text is not fixed here, so any message is allowed, but exactly one must
    // appear.
    prompter.allowAnyMessages();
    EXPECT_FALSE(search({{-1, kNotedate, kEq, QStringLiteral("98")}}));
    EXPECT_EQ(prompter.messages().size(), 1u);
}

TEST_F(SearchTest, ValuesThatTryToBreakOutAreComparedAsPlainText) {
    struct Case {
        const char* value;
        QStringList keys;
    };
    const Case cases[] = {
        {"O'Neil", {"903170001"}},             // a quote inside the value
        {"1101' OR '1'='1", {}},               // classic break-out: matches nothing
        {"1101\" OR \"1\"=\"1", {}},           // the dialect's double quotes
        {"1101'; DELETE FROM AcNOTD; --", {}}, // a second statement
        {"x') OR 1=1 OR (num_1='", {}},        // closing the parenthesis
    };
    // Each value is compared as plain text: only the name with a quote matches a line, and the
    // others match nothing instead of widening the search.
    for (const auto& c : cases) {
        const auto filter = search({{-1, kNum1, kEq, QString::fromUtf8(c.value)}});
        ASSERT_TRUE(filter) << c.value;
        EXPECT_EQ(filter->keys, c.keys) << c.value;
    }
    // The line count is unchanged, so no value ran as a statement.
    auto count = company->exec(QStringLiteral("SELECT count(*) FROM AcNOTD"));
    ASSERT_TRUE(count && count->next());
    EXPECT_EQ(count->value(0).toInt(), 6);
}

TEST_F(SearchTest, UsersFilterDirectlyAndCompaniesNotAtAll) {
    constexpr int kId = 0, kName = 1;
    // The second row has no join and becomes no term; only the first row's condition is in the
    // result.
    const auto users = search({{-1, kId, kEq, QStringLiteral("TAVRO")},
                               {-1, kName, kEq, QStringLiteral("x")}, // no join: row 2 unset
                               {kOr, kId, kEq, QStringLiteral("AMY")}},
                              SearchTarget::Users);
    ASSERT_TRUE(users);
    // The field list offered for users leaves out the password column.
    for (const auto& field : searchFields(SearchTarget::Users))
        EXPECT_NE(field.name, QStringLiteral("pswd")); // never a condition on passwords
    // Users are filtered by terms turned into a clause, not through a key list.
    EXPECT_EQ(users->kind, SearchFilter::Kind::Terms);
    EXPECT_EQ(users->terms, (std::vector<SearchTerm>{{"", "id", "=", "TAVRO"}}));

    // The clause quotes the field name and binds the value as :s0 instead of writing it into the
    // text.
    const auto clause = SearchConditionStore::filterClause(SearchTarget::Users, *users);
    ASSERT_TRUE(clause);
    EXPECT_EQ(clause->text, QStringLiteral("(\"id\" = :s0)"));
    EXPECT_EQ(clause->binds.value(QStringLiteral(":s0")), QVariant(QStringLiteral("TAVRO")));

    // Companies take no conditions, so the filter is inactive.
    const auto companies = search({}, SearchTarget::Companies);
    ASSERT_TRUE(companies);
    EXPECT_FALSE(companies->isActive());
}

TEST_F(SearchTest, KeyFilterClauseSelectsTheSameHeadersAsTheKeys) {
    const auto filter = search({{-1, kNum1, kEq, QStringLiteral("1101")}});
    ASSERT_TRUE(filter);
    const auto clause = SearchConditionStore::filterClause(SearchTarget::Vouchers, *filter);
    ASSERT_TRUE(clause);
    // Running the key filter's clause against the lines gives the same voucher numbers as its key
    // list.
    auto rows = company->exec(QStringLiteral("SELECT DISTINCT noteno FROM AcNOTD WHERE ") +
                                  clause->text + QStringLiteral(" ORDER BY noteno"),
                              clause->binds);
    ASSERT_TRUE(rows);
    QStringList found;
    while (rows->next())
        found << rows->value(0).toString();
    EXPECT_EQ(found, filter->keys);

    // A hand-made term with a field outside the list never reaches SQL.
    SearchFilter forged = *filter;
    // A field name outside the fixed list is rejected with Invalid before any SQL is built.
    forged.terms[0].field = QStringLiteral("num_1 = num_1 OR 1");
    EXPECT_EQ(SearchConditionStore::filterClause(SearchTarget::Vouchers, forged).error().code,
              core::ErrorCode::Invalid);
}
