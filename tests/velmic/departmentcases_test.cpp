// Tests of the department renumbering: the four cases on a company with ledger entries,
// voucher lines and template lines, their refusals (nothing changes), a failing statement
// (everything rolls back) and the registry record's relative form.

#include <optional>

#include <gtest/gtest.h>

#include <QDir>

#include "db/companystore.h"
#include "db/database.h"
#include "tests/support/companyfixture.h"
#include "tests/support/scriptedprompter.h"
#include "tests/support/testengine.h"
#include "tools/velmic/departmentcases.h"
#include "tools/velmic/velmiccompany.h"

using testing_support::CompanyFixture;
using testing_support::ScriptedPrompter;
using velmic::CaseOutcome;
using velmic::DepartmentCase;

namespace {

// Builds a QString from a UTF-8 literal. Every non-ASCII department name, code and expected
// message in these tests goes through it.
QString S(const char* text) {
    return QString::fromUtf8(text);
}

// Each test gets a fresh company seeded by SetUp. The helpers read the state back as lists of
// text, so one EXPECT_EQ compares a whole table before and after a case.
class DepartmentCasesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fx.isValid()) << fx.error().toStdString();
        // One line with each department code on every table that carries one.
        const QStringList codes = {QStringLiteral("000"), QString(), QStringLiteral("100")};
        // seq runs 1, 2, 3 in the same order as codes. lineCodes sorts by noteseq, so every table
        // starts out reading "000,,100".
        for (int i = 0; i < codes.size(); ++i) {
            const QString seq = QString::number(i + 1);
            insert("AcACC", {{"num_1", "1111"},
                             {"notedate", "20240105"},
                             {"notedef", "1"},
                             {"noteno", "1"},
                             {"noteseq", seq},
                             {"deptno", codes[i]}});
            insert("AcNOTD", {{"notedef", "1"},
                              {"noteno", "1"},
                              {"noteseq", seq},
                              {"num_1", "1111"},
                              {"deptno", codes[i]}});
            // Template lines keep their code in dptno, not deptno, and lineCodes reads that same
            // column.
            insert("AcNOUD",
                   {{"notedef", "1"}, {"noteco", "T1"}, {"noteseq", seq}, {"dptno", codes[i]}});
        }
        // Only department 100 is inserted here. The tests below rename, update or delete an
        // existing 000 row, so 000 is already in the fixture's company.
        insert("Depart", {{"Deptno", "100"}, {"DeptName", S("業務部")}});
    }

    // Inserts one row as a column-to-value map. On failure the assertion message carries the
    // store's error detail.
    void insert(const char* table, const QVariantMap& row) {
        auto done = fx.company().insert(QString::fromLatin1(table), row);
        ASSERT_TRUE(done) << done.error().detail.toStdString();
    }

    // Runs raw SQL. The tests use it to bend the seeded data and to add or drop triggers.
    void exec(const QString& statement) {
        auto done = fx.company().exec(statement);
        ASSERT_TRUE(done) << done.error().detail.toStdString();
    }

    // A trigger that inserts department "000" whenever a template line changes (each engine
    // writes triggers its own way).
    void blockOnTemplateLineUpdate(bool on) {
        // SQLite takes the trigger body inline, so one statement creates the trigger and one drops
        // it.
        if (fx.company().isSqlite()) {
            exec(on ? QStringLiteral("CREATE TRIGGER block AFTER UPDATE ON AcNOUD BEGIN "
                                     "INSERT INTO Depart (Deptno, DeptName) VALUES ('000', 'x'); "
                                     "END")
                    : QStringLiteral("DROP TRIGGER block"));
            return;
        }
        if (!on) {
            // The trigger is dropped before its function because the trigger refers to the
            // function.
            exec(QStringLiteral("DROP TRIGGER block ON AcNOUD"));
            exec(QStringLiteral("DROP FUNCTION block_depart"));
            return;
        }
        exec(QStringLiteral("CREATE FUNCTION block_depart() RETURNS trigger LANGUAGE plpgsql AS "
                            "$$ BEGIN INSERT INTO Depart (Deptno, DeptName) VALUES ('000', 'x'); "
                            "RETURN NULL; END $$"));
        // FOR EACH ROW fires on every updated template line. Each firing inserts a Depart row with
        // code "000", and that insert fails wherever a 000 row exists, which makes the update
        // fail.
        exec(QStringLiteral("CREATE TRIGGER block AFTER UPDATE ON AcNOUD FOR EACH ROW "
                            "EXECUTE FUNCTION block_depart()"));
    }

    // The department codes of the ledger entries, voucher lines and template lines in line
    // order, one text per table.
    QStringList lineCodes() {
        QStringList out;
        // A failed query leaves that table's text empty instead of stopping the loop. A NULL code
        // and an empty code both read as an empty field between the commas.
        for (const char* sql : {"SELECT deptno FROM AcACC ORDER BY noteseq",
                                "SELECT deptno FROM AcNOTD ORDER BY noteseq",
                                "SELECT dptno FROM AcNOUD ORDER BY noteseq"}) {
            auto q = fx.company().exec(QString::fromLatin1(sql));
            QStringList codes;
            while (q && q->next())
                codes << q->value(0).toString();
            out << codes.join(u',');
        }
        return out;
    }

    // Each row reads "code|name|Cuser|Cdate" in code order. A row without stamps ends in "||", as
    // in "100|業務部||" from SetUp.
    QStringList departments() {
        auto q = fx.company().exec(
            QStringLiteral("SELECT Deptno, DeptName, Cuser, Cdate FROM Depart ORDER BY Deptno"));
        QStringList out;
        while (q && q->next())
            out << QStringList{q->value(0).toString(), q->value(1).toString(),
                               q->value(2).toString(), q->value(3).toString()}
                       .join(u'|');
        return out;
    }

    int unmanagedAccounts() {
        auto q = fx.company().exec(QStringLiteral("SELECT COUNT(*) FROM AcSBJD WHERE dptma = 0"));
        // Returns -1 when the query fails, so a broken query never matches a real count of 0.
        return q && q->next() ? q->value(0).toInt() : -1;
    }

    QStringList snapshot() {
        // The + operator binds tighter than <<. The result is the three line texts, then the
        // department rows, then the count, which refusal and rollback tests compare whole.
        return lineCodes() + departments() << QString::number(unmanagedAccounts());
    }

    velmic::DepartmentCases cases() {
        // Each call builds a new DepartmentCases with the date fixed at 2024-03-09. That date is
        // why created rows read Cdate "20240309".
        return velmic::DepartmentCases(fx.company(), prompter, QDate(2024, 3, 9));
    }

    CompanyFixture fx;
    ScriptedPrompter prompter;
    QList<std::pair<int, int>> steps;
    std::optional<std::size_t> messagesWhenOver; // messages come when the steps were over
    // A call with maximum 0 marks the end of the progress. It records how many messages the
    // prompter had shown at that moment; every other call is appended to steps.
    velmic::Progress progress = [this](int position, int maximum) {
        if (maximum == 0)
            messagesWhenOver = prompter.messages().size();
        else
            steps << std::pair{position, maximum};
    };
};

// Department 000 is renamed first so that its name can be seen moving to the new code.
TEST_F(DepartmentCasesTest, Case3MovesDepartment000AndGivesEmptyCodesTheWholeCompany) {
    exec(QStringLiteral("UPDATE Depart SET DeptName = '管理部' WHERE Deptno = '000'"));
    // The test needs at least one account with dptma = 0 beforehand, or the final count of 0 would
    // prove nothing.
    ASSERT_GT(unmanagedAccounts(), 0);
    prompter.expectMessage(S("部門更新完成!!"));
    // The code " 200 " comes out as "200", so surrounding spaces are trimmed. Lines with 000
    // become 200, empty codes become 000 and 100 stays. Department 200 keeps the old name without
    // stamps, while a new 000 is stamped with the fixture's user and the date.
    EXPECT_EQ(cases().run(DepartmentCase::Only000, QStringLiteral(" 200 "), progress),
              CaseOutcome::Done);

    EXPECT_EQ(lineCodes(), QStringList(3, QStringLiteral("200,000,100")));
    EXPECT_EQ(departments(),
              QStringList({S("000|全公司|Tavro|20240309"), S("100|業務部||"), S("200|管理部||")}));
    EXPECT_EQ(unmanagedAccounts(), 0);
    QList<std::pair<int, int>> expected;
    // Expects one call per position, from (1, 9) up to (9, 9), in that order.
    for (int p = 1; p <= 9; ++p)
        expected << std::pair{p, 9};
    EXPECT_EQ(steps, expected);
}

TEST_F(DepartmentCasesTest, Case2RenamesTheWholeCompanyTo000) {
    // This leaves a company whose ledger entries carry 999 as the whole company. Voucher and
    // template lines still read "000,,100".
    exec(QStringLiteral("DELETE FROM Depart WHERE Deptno = '000'"));
    exec(QStringLiteral("UPDATE AcACC SET deptno = '999' WHERE deptno = '000'"));
    insert("Depart", {{"Deptno", "999"}, {"DeptName", S("全公司")}});
    prompter.expectQuestion(S("將全公司的部門代號999改成000"), shell::Answer::Yes);
    prompter.expectMessage(S("部門資料更新完成!!"));
    EXPECT_EQ(cases().case2(QStringLiteral("999"), progress), CaseOutcome::Done);

    // Case 2 renames 999 to 000 and also fills the empty codes. The renamed 000 row gets no Cuser
    // or Cdate stamps.
    EXPECT_EQ(lineCodes(), QStringList({"000,000,100", "000,000,100", "000,000,100"}));
    EXPECT_EQ(departments(), QStringList({S("000|全公司||"), S("100|業務部||")}));
    EXPECT_EQ(steps.last(), std::pair(8, 8));
}

TEST_F(DepartmentCasesTest, Cases1And4FillEmptyCodes) {
    prompter.expectMessage(S("部門更新完成!!"));
    // Counted after the expected message is scripted but before case1 runs.
    const std::size_t messagesBefore = prompter.messages().size();
    EXPECT_EQ(cases().case1(progress), CaseOutcome::Done);
    EXPECT_EQ(lineCodes(), QStringList(3, QStringLiteral("000,000,100")));
    EXPECT_EQ(steps.last(), std::pair(4, 4));
    // The progress window closes before the closing message, not behind it.
    EXPECT_EQ(messagesWhenOver, messagesBefore);
    EXPECT_EQ(prompter.messages().size(), messagesBefore + 1);

    // The second half removes 000 and blanks the first template line, so case 4 has a missing
    // department and an empty code to fill.
    exec(QStringLiteral("DELETE FROM Depart WHERE Deptno = '000'"));
    exec(QStringLiteral("UPDATE AcNOUD SET dptno = '' WHERE noteseq = '1'"));
    prompter.expectMessage(S("部門己全部更新完成,謝謝!!"));
    EXPECT_EQ(cases().case4(progress), CaseOutcome::Done);
    // Case 4 creates 000 with stamps, and the blanked template line reads 000 again.
    EXPECT_EQ(departments().first(), S("000|全公司|Tavro|20240309"));
    EXPECT_EQ(lineCodes().last(), QStringLiteral("000,000,100"));
    EXPECT_EQ(steps.last(), std::pair(5, 5));
}

// Each row is one input that must be refused. delete000 moves 000 to 001 for that row only, and
// the loop moves it back afterwards.
struct Refusal {
    const char* name;
    DepartmentCase which;
    const char* code;
    bool delete000; // run on a company without department 000
    const char* message;
};

TEST_F(DepartmentCasesTest, RefusalsChangeNothing) {
    const Refusal refusals[] = {
        {"case 1 without 000", DepartmentCase::WholeCompanyIs000, "", true,
         "部門代號 000 不存在,請重新選擇!!"},
        {"case 4 with 000", DepartmentCase::Neither, "", false, "部門代號 000 已存在,請重新選擇!!"},
        {"case 3 existing code", DepartmentCase::Only000, "100", false,
         "不可輸入己存在之部門代號,請重新輸入!!"},
        {"case 3 existing, other case", DepartmentCase::Only000, "abc", false,
         "不可輸入己存在之部門代號,請重新輸入!!"},
        {"case 3 empty", DepartmentCase::Only000, "  ", false, "請輸入新的部門代號"},
        {"case 3 quote", DepartmentCase::Only000, "2'0", false,
         "部門代號不可含有引號,請重新輸入!!"},
        {"case 3 too wide", DepartmentCase::Only000, "1234567", false,
         "部門代號不可超過 6 個字元(中文字 3 個),請重新輸入!!"},
        {"case 3 too wide Chinese", DepartmentCase::Only000, "業務部二", false,
         "部門代號不可超過 6 個字元(中文字 3 個),請重新輸入!!"},
        {"case 2 unknown code", DepartmentCase::WholeCompanyElsewhere, "555", false,
         "查無此部門代號,請重新輸入!!"},
        {"case 2 empty", DepartmentCase::WholeCompanyElsewhere, "", false,
         "請輸入全公司的部門代號"},
        {"case 2 double quote", DepartmentCase::WholeCompanyElsewhere, "1\"", false,
         "部門代號不可含有引號,請重新輸入!!"},
    };
    // ABC is added so that input "abc" is refused as an existing code: the existing-code check
    // ignores case.
    insert("Depart", {{"Deptno", "ABC"}, {"DeptName", S("研發部")}});
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        if (r.delete000)
            exec(QStringLiteral("UPDATE Depart SET Deptno = '001' WHERE Deptno = '000'"));
        // The snapshot is taken after any 000 move, so it compares only the refused run.
        const QStringList before = snapshot();
        prompter.expectMessage(S(r.message));
        EXPECT_EQ(cases().run(r.which, S(r.code), progress), CaseOutcome::Refused);
        EXPECT_EQ(snapshot(), before);
        // steps is never cleared inside the loop. A refusal that reported any progress would
        // therefore also fail every later row.
        EXPECT_TRUE(steps.isEmpty());
        if (r.delete000)
            exec(QStringLiteral("UPDATE Depart SET Deptno = '000' WHERE Deptno = '001'"));
    }

    // Case 2 answered "No" asks for the code again.
    const QStringList before = snapshot();
    prompter.expectQuestion(S("將業務部的部門代號100改成000"), shell::Answer::No);
    prompter.expectMessage(S("請重新輸入舊部門代號!!"));
    // This call passes no progress argument. A "No" answer gives the re-entry message and leaves
    // the data unchanged.
    EXPECT_EQ(cases().case2(QStringLiteral("100")), CaseOutcome::Refused);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(DepartmentCasesTest, AFailingStatementRollsTheWholeCaseBack) {
    // Renaming 100 to 000 while 000 exists breaks the key of Depart after nothing else ran;
    // case 3 below breaks it at its fifth statement, after four renames.
    prompter.allowAnyMessages();
    prompter.expectQuestion(S("將業務部的部門代號100改成000"), shell::Answer::Yes);
    const QStringList before = snapshot();
    EXPECT_EQ(cases().case2(QStringLiteral("100"), progress), CaseOutcome::Failed);
    EXPECT_EQ(snapshot(), before);

    // Cleared so that steps.last() below belongs to case 3 alone.
    steps.clear();
    exec(QStringLiteral("DELETE FROM Depart WHERE Deptno = '000'"));
    // Department 000 becomes an unstamped row with its own name, giving case 3 a department to
    // move to 200.
    insert("Depart", {{"Deptno", "000"}, {"DeptName", S("管理部")}});
    const QStringList before3 = snapshot();
    // A row that the insert of the whole company will collide with once 000 has moved.
    blockOnTemplateLineUpdate(true);
    EXPECT_EQ(cases().case3(QStringLiteral("200"), progress), CaseOutcome::Failed);
    blockOnTemplateLineUpdate(false);
    EXPECT_EQ(snapshot(), before3);
    // Case 3 reported position 5 of 9 before failing, and everything it did is rolled back.
    EXPECT_EQ(steps.last(), std::pair(5, 9));
    ASSERT_FALSE(prompter.messages().empty());
    // The last message starts with the failure prefix kFailed.
    EXPECT_TRUE(prompter.messages().back().text.startsWith(velmic::kFailed));
}

TEST(VelmicCompanyTest, RelativeFormOnlyUnderTheRoot) {
    struct Case {
        const char* root;
        const char* directory;
        std::optional<QString> expected;
    };
    // The directory is compared case-sensitively, and a trailing separator on it is ignored.
    // "/institute" shares only a prefix with "/inst/", and the bare root "/inst" does not count as
    // under it. Backslash separators in the directory still match a forward-slash root.
    const Case cases[] = {
        {"/inst/", "/inst/DB/Comp1", QStringLiteral("\\DB\\Comp1")},
        {"/inst/", "/inst/DB/Comp1/", QStringLiteral("\\DB\\Comp1")},
        {"/inst/", "\\DB\\Comp1", std::nullopt},
        {"/inst/", "/other/DB/Comp1", std::nullopt},
        {"/inst/", "/institute/DB", std::nullopt},
        {"/inst/", "/INST/DB/Comp1", std::nullopt},
        {"/inst/", "/inst", std::nullopt},
        {"C:/LEDG/", "C:\\LEDG\\DB\\Comp2", QStringLiteral("\\DB\\Comp2")},
        {"/inst/", "", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(velmic::relativeForm(S(c.root), S(c.directory)), c.expected) << c.directory;
}

TEST(VelmicCompanyTest, AnAbsoluteDirectoryUnderTheRootIsRewrittenRelative) {
    CompanyFixture fx;
    ASSERT_TRUE(fx.isValid());
    // On a server the directory is kept as it is and marked as not rewritten.
    if (testing_support::onServer()) {
        // A server address is no path under the root: it is used as it stands.
        auto company = velmic::prepareCompany();
        ASSERT_TRUE(company) << company.error().detail.toStdString();
        EXPECT_FALSE(company->rewritten);
        EXPECT_EQ(company->directory, fx.companyDir());
        return;
    }
    auto system = db::Database::openSystem(fx.systemDir());
    ASSERT_TRUE(system);
    db::CompanyStore store(*system);
    auto record = store.find(fx.companyId());
    ASSERT_TRUE(record && *record);
    db::CompanyRecord absolute = **record;
    // The test stores an absolute, slash-separated path in the company record so that
    // prepareCompany has one to rewrite.
    absolute.Directory = QDir::cleanPath(fx.companyDir());
    ASSERT_TRUE(store.change(absolute));

    auto company = velmic::prepareCompany();
    ASSERT_TRUE(company) << company.error().detail.toStdString();
    EXPECT_TRUE(company->rewritten);
    EXPECT_EQ(QDir::cleanPath(company->directory), QDir::cleanPath(fx.companyDir()));
    // The stored directory is now the relative form under the root.
    EXPECT_EQ((*store.find(fx.companyId()))->Directory, QStringLiteral("\\DB\\Comp1"));

    // A second call finds the relative form already stored and rewrites nothing.
    auto again = velmic::prepareCompany();
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->rewritten);
}

} // namespace
