// rights_test.cpp: every company command asks for the right of the window that does its work.
// A user without that right gets the window's refusal and leaves every row of the company and
// every output file as they were; a user holding only that right gets the work done; a user
// holding only 報表 (PR) changes nothing through any command.

#include <algorithm>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include "db/catalogue.h"
#include "db/database.h"
#include "tests/cli/clirunner.h"
#include "tests/support/companyfixture.h"

namespace {

using cli_test::CliRun;

// Every user that addUser creates signs in with this password; run sends it for any user other
// than the fixture's demo user.
constexpr char kPassword[] = "pw";

// Who is refused and who succeeds, for each right a command can need.
struct RightUsers {
    // Matched against CommandRow::right to choose the users for a row, so each right used in
    // commandRows must appear here, or the loop's ASSERT_NE stops the test.
    const char* right;
    // Expected to be refused. For PM and SYS this is NOPM, which holds all four ordinary rights,
    // so the refusal must come from a right that no ordinary user holds.
    const char* without; // holds every other right an ordinary user can hold
    // Expected to succeed. Its success also leaves the rows that later commands read.
    const char* with;    // holds only this right (a system user for PM and SYS)
};
// PM and SYS share both users. SYS is the check on the company copy command, whose refusal names
// system users rather than a window.
const RightUsers kRightUsers[] = {
    {"PF", "NOPF", "ONLYPF"}, {"PU", "NOPU", "ONLYPU"}, {"PR", "NOPR", "ONLYPR"},
    {"PM", "NOPM", "TAVRO"},  {"SYS", "NOPM", "TAVRO"},
};

// The commands in an order in which each one's work succeeds after the rows before it ran.
// "OUT/" stands for the output folder of the test.
struct CommandRow {
    // Arguments as typed after the sign-in options. A leading "OUT/" is replaced by run, so
    // "OUT/copy" becomes the test's output folder followed by "/copy".
    QStringList args;
    // The right whose users decide who is refused and who succeeds for this row.
    const char* right;
    // UTF-8 text that must appear somewhere in the refused run's stderr; it need not be the whole
    // of it.
    const char* refusal;
};

// Several windows hold more than one command, so their rows share one refusal text. The ones used
// once are written inline in the rows.
const char kVoucherRefusal[] = "抱歉，您無執行傳票作業的權限";
const char kAccountRefusal[] = "抱歉，您無執行會計科目設定的權限";
const char kDeletionRefusal[] = "抱歉，您無執行系統資料刪除的權限";
const char kClosingRefusal[] = "抱歉，您無執行結帳作業的權限";
const char kParameterRefusal[] = "抱歉，您無執行參數設定的權限";
const char kCompanyRefusal[] = "抱歉，您無執行公司設定的權限";
const char kUserRefusal[] = "抱歉，您無執行使用者資料設定的權限";
const char kDepartmentRefusal[] = "抱歉，您無執行部門資料設定的權限";
const char kProjectRefusal[] = "抱歉，您無執行專案資料設定的權限";
const char kBudgetRefusal[] = "抱歉，您無執行預算管理的權限";

// Built once, as a function-local static. Only the successful runs change the company, so the
// order matters only for them. For example, the voucher added on 20240310 is expected as
// 403100001, which change, show and the template save then use. Template use on 20240311 gives the
// 403110001 that is voided, and the import of import.csv, dated 20240312, gives the 403120001 that
// is deleted. ZED, D01, P01 and account 1184 are each added before they are edited or deleted.
// Backup writes the file that restore reads, and delete-closing sits between the two close-year
// rows so the second can close again.
const QList<CommandRow>& commandRows() {
    static const QList<CommandRow> rows{
        {{"param", "show"}, "PM", kParameterRefusal},
        {{"param", "set", "CloseM", "2"}, "PM", kParameterRefusal},
        {{"company", "show"}, "PM", kCompanyRefusal},
        {{"company", "set", "Tel", "02-1234"}, "PM", kCompanyRefusal},
        {{"user", "list"}, "PM", kUserRefusal},
        {{"user", "add", "ZED", "--new-password", "z", "--ordinary"}, "PM", kUserRefusal},
        {{"user", "edit", "ZED", "--name", "Z"}, "PM", kUserRefusal},
        {{"--yes", "user", "delete", "ZED"}, "PM", kUserRefusal},
        {{"company", "copy", "--to", "OUT/copy"},
         "SYS",
         "抱歉，只有系統使用者可以複製整個公司的資料"},
        {{"voucher", "add", "--kind", "T", "--date", "20240310", "--line", "借|1111|000||a|10",
          "--line", "貸|4111|000||a|10"},
         "PU",
         kVoucherRefusal},
        {{"voucher", "change", "403100001", "--kind", "T", "--line", "借|1111|000||a|20", "--line",
          "貸|4111|000||a|20"},
         "PU",
         kVoucherRefusal},
        {{"voucher", "list"}, "PU", kVoucherRefusal},
        {{"voucher", "show", "403100001"}, "PU", kVoucherRefusal},
        {{"template", "save", "403100001"}, "PU", kVoucherRefusal},
        {{"template", "list"}, "PU", kVoucherRefusal},
        {{"template", "use", "403100001", "--date", "20240311"}, "PU", kVoucherRefusal},
        {{"--yes", "voucher", "void", "403110001"}, "PU", kVoucherRefusal},
        {{"voucher", "import", "OUT/import.csv"}, "PU", kVoucherRefusal},
        {{"--yes", "voucher", "delete", "403120001"}, "PU", kVoucherRefusal},
        {{"account", "add", "118", "1184", "000", "現金股利"}, "PF", kAccountRefusal},
        {{"department", "add", "D01", "業務部"}, "PF", kDepartmentRefusal},
        {{"department", "edit", "D01", "業務一部"}, "PF", kDepartmentRefusal},
        {{"department", "list"}, "PF", kDepartmentRefusal},
        {{"department", "delete", "D01", "--yes"}, "PF", kDepartmentRefusal},
        {{"project", "add", "P01", "新廠"}, "PF", kProjectRefusal},
        {{"project", "edit", "P01", "新廠房"}, "PF", kProjectRefusal},
        {{"project", "list"}, "PF", kProjectRefusal},
        {{"project", "delete", "P01", "--yes"}, "PF", kProjectRefusal},
        {{"budget", "set", "4111", "--year", "2024", "--period", "1", "--amount", "100"},
         "PU",
         kBudgetRefusal},
        {{"budget", "copy", "--year", "2025", "--from", "budget"}, "PU", kBudgetRefusal},
        {{"report", "budget", "--year", "2025", "--out", "OUT/budget.csv"},
         "PR",
         "抱歉，您無執行年度預算表查詢的權限"},
        {{"budget", "clear", "--year", "2025", "--yes"}, "PU", kBudgetRefusal},
        {{"--yes", "account", "delete", "1184", "000"}, "PF", kAccountRefusal},
        {{"account", "list"}, "PR", "抱歉，您無執行會計科目表查詢的權限"},
        {{"report", "account-list", "--out", "OUT/accounts.pdf"},
         "PR",
         "抱歉，您無執行會計科目表查詢的權限"},
        {{"report", "journal", "--from", "20240301", "--to", "20240331", "--out", "OUT/j.csv"},
         "PR",
         "抱歉，您無執行日記簿查詢的權限"},
        {{"export", "journal", "--out", "OUT/e.journal"}, "PR", "抱歉，您無執行日記簿查詢的權限"},
        {{"report", "ledger", "--kind", "general", "--from", "20240301", "--to", "20240331",
          "--out", "OUT/l.csv"},
         "PR",
         "抱歉，您無執行分類帳查詢的權限"},
        {{"report", "cash-book", "--from", "20240301", "--to", "20240331", "--out", "OUT/c.csv"},
         "PR",
         "抱歉，您無執行現金簿查詢的權限"},
        {{"report", "day-list", "--date", "20240310", "--out", "OUT/d.csv"},
         "PR",
         "抱歉，您無執行日計表查詢的權限"},
        {{"report", "trial-balance", "--from", "202403", "--to", "202403", "--out", "OUT/t.csv"},
         "PR",
         "抱歉，您無執行試算表查詢的權限"},
        {{"report", "income", "--from", "202403", "--to", "202403", "--out", "OUT/i.csv"},
         "PR",
         "抱歉，您無執行損益表查詢的權限"},
        {{"report", "department-income", "--from", "202403", "--to", "202403", "--out",
          "OUT/di.csv"},
         "PR",
         "抱歉，您無執行部門損益分析的權限"},
        {{"report", "offset-balances", "--account", "1141", "--date", "20240331", "--out",
          "OUT/o.csv"},
         "PR",
         "抱歉，您無執行對沖科目餘額表查詢的權限"},
        {{"report", "project-income", "--from", "202403", "--to", "202403", "--out", "OUT/pi.csv"},
         "PR",
         "抱歉，您無執行專案損益分析的權限"},
        {{"report", "balance-sheet", "--level", "general", "--month", "202403", "--out",
          "OUT/b.csv"},
         "PR",
         "抱歉，您無執行資產負債表查詢的權限"},
        {{"report", "dashboard", "--year", "2024", "--out", "OUT/g.csv"},
         "PR",
         "抱歉，您無執行經營概況查詢的權限"},
        {{"report", "voucher", "--kind", "T", "--from", "20240301", "--to", "20240331", "--out",
          "OUT/v.pdf"},
         "PR",
         "抱歉，您無執行傳票憑證查詢的權限"},
        {{"rebuild", "--from", "20240101", "--to", "20241231"}, "PU", kDeletionRefusal},
        {{"--yes", "backup", "--out", "OUT/a.bck"}, "PU", "抱歉，您無執行系統備份作業的權限"},
        {{"restore", "OUT/a.bck", "--yes"}, "PU", "抱歉，您無執行系統回存作業的權限"},
        {{"close-year", "--yes"}, "PU", kClosingRefusal},
        {{"--yes", "delete-closing"}, "PU", kDeletionRefusal},
        {{"delete-range", "--from", "20240301", "--to", "20240331", "--yes"},
         "PU",
         kDeletionRefusal},
        {{"close-year", "--yes"}, "PU", kClosingRefusal},
        {{"lock-period", "--yes"}, "PF", "抱歉，您無執行關帳作業的權限"},
    };
    return rows;
}

// Each test gets a fresh CompanyFixture. Every command runs as a separate CLI process through
// cli_test::runCli, and state() reopens the company so it sees what those processes stored.
class CommandRights : public ::testing::Test {
protected:
    // Both the import file and the extra rows must exist before the loop reaches the voucher
    // import row and the department-income and project-income rows. Otherwise a successful run
    // would fail for lack of data rather than for lack of a right.
    void SetUp() override {
        ASSERT_TRUE(fx.isValid()) << fx.error().toStdString();
        // The folder must exist before any run writes to an "OUT/" path, and state() lists its
        // files.
        ASSERT_TRUE(QDir().mkpath(out()));
        QFile csv(out() + QStringLiteral("/import.csv"));
        ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
        // One balanced voucher under key A, a debit of 5 to 1112/000 against a credit of 5 to
        // 1111/000. Its date, 20240312, gives the voucher number that the delete row names.
        csv.write("key,kind,date,account,dc,num_1,num_2,deptno,memo,amount,prjno\n"
                  "A,T,20240312,,借,1112,000,,a,5,\n"
                  "A,T,20240312,,貸,1111,000,,a,5,\n");
        // A posted expense of department 000 and project P1, for their income statements.
        db::Database& company = fx.company();
        // A fatal assertion here ends SetUp, so the test body does not run against a partly seeded
        // company.
        ASSERT_TRUE(company.insert(QStringLiteral("AcDEPT"), {{"deptno", "000"},
                                                              {"num_1", "6111"},
                                                              {"num_2", "000"},
                                                              {"Years", "2024"},
                                                              {"Months", "03"},
                                                              {"Dmoney", 10.0},
                                                              {"Cmoney", 0.0}}));
        ASSERT_TRUE(company.insert(QStringLiteral("AcACC"), {{"num_1", "6111"},
                                                             {"num_2", "000"},
                                                             {"notedate", "20240301"},
                                                             {"notedef", "T"},
                                                             {"noteno", "403010001"},
                                                             {"noteseq", "0001"},
                                                             {"DC", "借"},
                                                             {"Moneys", 10.0},
                                                             {"deptno", "000"},
                                                             {"prjno", "P1"}}));
    }

    // Output files live in the installation folder of the fixture, so each test starts with its
    // own empty folder.
    QString out() { return fx.installation().path(QStringLiteral("out")); }

    // Every run is pinned to the same day, 20250110, so date defaults do not depend on when the
    // test runs. The password is the demo one for the fixture's demo user and kPassword for every
    // other user.
    CliRun run(const QString& user, const QStringList& args) {
        const QString password =
            user == fx.demoUserId() ? fx.demoPassword() : QString::fromLatin1(kPassword);
        QStringList full{"--today", "20250110", "--user", user, "--password", password};
        for (const QString& a : args)
            full << (a.startsWith(QStringLiteral("OUT/")) ? out() + a.mid(3) : a);
        return cli_test::runCli(fx, full);
    }

    // The demo user creates each test user through the CLI itself. rights is a comma-separated
    // list such as "PU,PR,PQ".
    void addUser(const char* id, const char* rights) {
        const CliRun added = run(fx.demoUserId(), {"user", "add", id, "--new-password", kPassword,
                                                   "--ordinary", "--rights", rights});
        ASSERT_EQ(added.code, 0) << id << ": " << added.err.toStdString();
    }

    // Every row of every company table (sorted, so the engines' row orders do not matter)
    // and every file of the output folder with its size.
    QStringList state() {
        // One line per row and one line per output file. Comparing two such lists detects any
        // added, removed or changed row or file.
        QStringList lines;
        // A fresh connection on each call, rather than fx.company(), reads what the CLI processes
        // committed.
        auto company = db::Database::openCompany(fx.companyDir());
        // With no company to read, the test fails here, and the empty list keeps the caller's
        // comparison going.
        if (!company) {
            ADD_FAILURE() << company.error().detail.toStdString();
            return lines;
        }
        for (const db::TableDef* table : db::tablesOf(db::TableScope::Company)) {
            auto q = company->exec(QStringLiteral("SELECT * FROM ") + db::quoted(table->name));
            // A table that cannot be read still yields one fixed line, so it takes part in the
            // comparison instead of ending it.
            if (!q) {
                lines << table->name + QStringLiteral(": unreadable");
                continue;
            }
            QStringList rows;
            while (q->next()) {
                QStringList values;
                for (int i = 0; i < q->record().count(); ++i)
                    values << q->value(i).toString();
                // Values are joined with '|' behind the table name. Two rows that differ only in
                // how their text splits at a '|' would produce the same line.
                rows << table->name + QLatin1Char('|') + values.join(QLatin1Char('|'));
            }
            // Only the rows within a table are sorted; tables keep the order in which tablesOf
            // lists them.
            std::sort(rows.begin(), rows.end());
            lines << rows;
        }
        QDir folder(out());
        // AllEntries also lists folders, such as one a company copy writes, by the size that
        // QFileInfo gives them.
        const auto files = folder.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot);
        for (const QFileInfo& file : files)
            lines << file.fileName() + QLatin1Char(' ') + QString::number(file.size());
        return lines;
    }

    // Runs `args` as a user who must be refused with `refusal` and change nothing.
    void expectRefused(const char* user, const CommandRow& row) {
        // Names the command and the user in each failure message, because one test runs every row.
        const QString what =
            row.args.join(QLatin1Char(' ')) + QStringLiteral(" as ") + QString::fromLatin1(user);
        // The snapshot is taken right before the run, so the comparison covers only this command's
        // effect.
        const QStringList before = state();
        const CliRun refused = run(QString::fromLatin1(user), row.args);
        // A refusal exits with 1, the code other refusals in these tests use; it is not 0, and not
        // the 2 that rejected arguments give.
        EXPECT_EQ(refused.code, 1) << what.toStdString();
        EXPECT_TRUE(refused.err.contains(QString::fromUtf8(row.refusal)))
            << what.toStdString() << ": " << refused.err.toStdString();
        // A refused command must print nothing to stdout, not even a header line.
        EXPECT_TRUE(refused.out.isEmpty()) << what.toStdString();
        EXPECT_EQ(state(), before) << what.toStdString();
    }

    testing_support::CompanyFixture fx; // NowY 2024
};

TEST_F(CommandRights, EachCommandNeedsTheRightOfItsWindow) {
    // Each NO user holds the three other ordinary rights and PQ, so the one right left out is the
    // only reason for its refusal.
    addUser("NOPF", "PU,PR,PQ");
    addUser("NOPU", "PF,PR,PQ");
    addUser("NOPR", "PF,PU,PQ");
    // NOPM holds PF, PU, PR and PQ, every ordinary right these users are given.
    addUser("NOPM", "PF,PU,PR,PQ");
    addUser("ONLYPF", "PF");
    addUser("ONLYPU", "PU");
    addUser("ONLYPR", "PR");

    // Every row is tried as refused before it is run as allowed. The allowed run then prepares the
    // company for the rows after it.
    for (const CommandRow& row : commandRows()) {
        const auto users =
            std::find_if(std::begin(kRightUsers), std::end(kRightUsers), [&](const RightUsers& u) {
                return QLatin1String(u.right) == QLatin1String(row.right);
            });
        ASSERT_NE(users, std::end(kRightUsers)) << row.right;
        expectRefused(users->without, row);
        // A row that needs PR would succeed for ONLYPR, so only the other rows check that PR alone
        // is refused.
        if (QLatin1String(row.right) != QLatin1String("PR"))
            expectRefused("ONLYPR", row);
        // The successful run's output and state are not compared. Its exit code of 0 is the check,
        // and its effects feed the later rows.
        const CliRun done = run(QString::fromLatin1(users->with), row.args);
        EXPECT_EQ(done.code, 0) << row.args.join(QLatin1Char(' ')).toStdString() << " as "
                                << users->with << ": " << done.err.toStdString();
    }
}

// The commands that need no right beyond signing in stay open to every user.
TEST_F(CommandRights, SigningInAndTheOwnPasswordNeedNoRight) {
    // NONE holds only PQ, none of the rights that commandRows asks for.
    addUser("NONE", "PQ");
    EXPECT_EQ(run(QStringLiteral("NONE"), {"whoami"}).code, 0);
    // The password change runs with --yes, so a confirmation question does not end it with exit 1.
    const CliRun changed =
        run(QStringLiteral("NONE"), {"--yes", "user", "passwd", "--new-password", "n2"});
    EXPECT_EQ(changed.code, 0) << changed.err.toStdString();
}

} // namespace
