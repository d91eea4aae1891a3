// companyadd_test.cpp: a company of one's own from the command line: its accounting year
// counts periods from its start month, it appears at sign-in, refusals make nothing, and
// without an installation every command names init-installation.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "db/database.h"
#include "tests/cli/clirunner.h"
#include "tests/support/companyfixture.h"
#include "tests/support/testengine.h"

namespace {

using cli_test::CliRun;

class CompanyAdd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fx.isValid()) << fx.error().toStdString();
        ASSERT_TRUE(scratch.isValid());
    }
    // An empty company adds no --company, so the CLI chooses the company itself; the last check of
    // the first test expects the template company.
    CliRun run(QStringList args, const QString& company = {}) {
        QStringList global{"--today", "20260705", "--user", "TAVRO"};
        if (!company.isEmpty())
            global << "--company" << company;
        return cli_test::runCli(fx, global + args, fx.demoPassword());
    }
    // Only the id, start month, year and folder vary; the name is always 自有公司.
    CliRun add(const QString& id, const QString& month, const QString& year, const QString& dir) {
        return run({"company", "add", "--id", id, "--name", "自有公司", "--start-month", month,
                    "--year", year, "--dir", dir});
    }
    // Joins the non-empty lines of company list with commas. The result is a snapshot compared
    // before and after the refusals.
    QString registeredIds() {
        return run({"company", "list"}).out.split(u'\n', Qt::SkipEmptyParts).join(u',');
    }

    testing_support::CompanyFixture fx{QDate(2026, 1, 2)};
    testing_support::ScratchLocation scratch; // the new company's folder or server database
};

TEST_F(CompanyAdd, AYearFromJulyPostsJulyAsPeriodOne) {
    const CliRun added = add("FY07", "7", "2026", scratch.path());
    ASSERT_EQ(added.code, 0) << added.err.toStdString();

    // The lower-case id fy07 reaches the company added as FY07, so --company matches ids without
    // regard to case.
    const CliRun who = run({"whoami"}, "fy07");
    ASSERT_EQ(who.code, 0) << who.err.toStdString();
    EXPECT_TRUE(who.out.contains("FY07")) << who.out.toStdString();

    // July 10, 2026 lies inside an accounting year that starts in July 2026, so this voucher is
    // accepted.
    const CliRun voucher = run(
        {"voucher", "add", "--kind", "D", "--date", "20260710", "--line", "|4111|000||貨款|300"},
        "FY07");
    ASSERT_EQ(voucher.code, 0) << voucher.err.toStdString();
    const CliRun early = run(
        {"voucher", "add", "--kind", "D", "--date", "20260630", "--line", "|4111|000||貨款|300"},
        "FY07");
    // June 30, 2026 comes before the year's first month and must be refused with exit 1.
    EXPECT_EQ(early.code, 1) << "a date before the year's first month";

    // The new company's database is opened directly, so the test checks what was stored rather
    // than what the CLI prints.
    auto company = db::Database::openCompany(scratch.path());
    ASSERT_TRUE(company) << company.error().detail.toStdString();
    auto param = company->exec("SELECT NowY, StartM, Year FROM AcParam");
    ASSERT_TRUE(param && param->next());
    // The start month is stored as two digits, "07", although "7" was passed. Year holds 2 here,
    // against 1 for the calendar-year company below.
    EXPECT_EQ(param->value(0).toString(), "2026");
    EXPECT_EQ(param->value(1).toString(), "07");
    EXPECT_EQ(param->value(2).toInt(), 2);
    // The four columns are joined and compared as one string. Years 2026 and Months 01 pair with
    // acyear 2026 and acmonth 07, so July 2026 is stored as month 01.
    auto periods = company->exec("SELECT DISTINCT Years, Months, acyear, acmonth FROM AcBLCE");
    ASSERT_TRUE(periods && periods->next());
    EXPECT_EQ(periods->value(0).toString() + periods->value(1).toString() +
                  periods->value(2).toString() + periods->value(3).toString(),
              "2026012026"
              "07");
    // A second distinct row would mean balances were written for more than one period.
    EXPECT_FALSE(periods->next());

    // The template company is untouched and still offered first.
    EXPECT_TRUE(run({"whoami"}).out.contains(fx.companyId()));
}

TEST_F(CompanyAdd, ACalendarYearAndAnotherCompanysChart) {
    // Account 1119 is added to the template company first. Finding it in CAL then proves
    // --chart-from copied that company's chart.
    ASSERT_EQ(run({"account", "add", "111", "1119", "000", "零用金"}).code, 0);
    const CliRun added =
        run({"company", "add", "--id", "CAL", "--name", "曆年公司", "--start-month", "01", "--year",
             "2027", "--dir", scratch.path(), "--chart-from", fx.companyId()});
    ASSERT_EQ(added.code, 0) << added.err.toStdString();
    auto company = db::Database::openCompany(scratch.path());
    ASSERT_TRUE(company);
    auto param = company->exec("SELECT NowY, StartM, Year FROM AcParam");
    ASSERT_TRUE(param && param->next());
    // NowY 2027 joined with StartM 01 gives 202701.
    EXPECT_EQ(param->value(0).toString() + param->value(1).toString(), "202701");
    EXPECT_EQ(param->value(2).toInt(), 1);
    auto account = company->exec("SELECT CName FROM AcSBJD WHERE num_1 = :n", {{"n", "1119"}});
    ASSERT_TRUE(account && account->next()) << "the chart comes from the other company";
}

TEST_F(CompanyAdd, RefusalsMakeNothing) {
    // A folder that already holds note.txt stands for a target that is not empty.
    QDir full(fx.installation().path("full"));
    ASSERT_TRUE(full.mkpath("."));
    QFile note(full.filePath("note.txt"));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.close();
    // The folder fresh must not exist yet, and no refusal may create it.
    const QString fresh = fx.installation().path("fresh");
    struct Case {
        QString id, month, year, dir, message;
    };
    // In order: ac001 clashes with AC001 regardless of case; full is not empty (the message names
    // its path); months 13 and 00 fall outside 01 to 12; years 1911 and 2200 fall outside 1912 to
    // 2199; and the template's own folder. Its message is empty, which every error text contains.
    const QList<Case> cases{
        {"ac001", "07", "2026", fresh, "AC001"},
        {"NEW", "07", "2026", full.path(), full.path()},
        {"NEW", "13", "2026", fresh, "01 到 12"},
        {"NEW", "00", "2026", fresh, "01 到 12"},
        {"NEW", "07", "1911", fresh, "1912 到 2199"},
        {"NEW", "07", "2200", fresh, "1912 到 2199"},
        {"NEW", "07", "2026", fx.companyDir(), ""}, // the template company's own folder
    };
    const QString before = registeredIds();
    for (const Case& c : cases) {
        const CliRun r = add(c.id, c.month, c.year, c.dir);
        EXPECT_EQ(r.code, 1) << c.id.toStdString() << " " << c.dir.toStdString();
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
        // Checked after every case, not only once at the end.
        EXPECT_FALSE(QFileInfo::exists(fresh)) << "nothing made for " << c.month.toStdString();
    }
    // The registered companies must be exactly as before the refusals.
    EXPECT_EQ(registeredIds(), before);
    EXPECT_EQ(full.entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"note.txt"});
    // An add without --start-month, --year and --dir is a usage error (exit 2), not a refusal.
    EXPECT_EQ(run({"company", "add", "--id", "X", "--name", "x"}).code, 2);
}

TEST_F(CompanyAdd, WithoutAnInstallationEveryCommandNamesInitInstallation) {
    // Deleting the engine configuration makes the installation look absent to every command.
    ASSERT_TRUE(QFile::remove(fx.installation().engineConfig()));
    for (const QStringList& args : {QStringList{"whoami"}, QStringList{"company", "list"}}) {
        const CliRun r = run(args);
        EXPECT_EQ(r.code, 1);
        // Exactly one newline, so the whole error is a single line.
        EXPECT_EQ(r.err.count(u'\n'), 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("init-installation")) << r.err.toStdString();
    }
}

} // namespace
