// whoami_test.cpp: signing in from the command line: password sources, refusals, exit codes.

#include <gtest/gtest.h>

#include "db/catalogue.h"
#include "db/schema.h"
#include "tests/cli/clirunner.h"
#include "tests/support/companyfixture.h"

namespace {

// Turns a UTF-8 literal into a QString, so the expected texts compare against the decoded output.
QString S(const char* utf8) {
    return QString::fromUtf8(utf8);
}

using cli_test::CliRun;

class WhoamiTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fx.isValid()) << fx.error().toStdString(); }

    // envPassword and input are empty by default. input is fed to the process's stdin, where a
    // password can be asked for.
    CliRun cli(const QStringList& args, const QString& envPassword = {},
               const QByteArray& input = {}) {
        return cli_test::runCli(fx, args, envPassword, input);
    }

    testing_support::CompanyFixture fx;
};

TEST_F(WhoamiTest, PrintsCompanyAndUserFromEachPasswordSource) {
    const QString expected = S("company\tAC001\t示範公司\nuser\tTAVRO\t系統管理員\n");
    // The user id is given in lower case, yet it prints as TAVRO, so sign-in ignores the case of
    // the id.
    const CliRun given =
        cli({QStringLiteral("--user"), QStringLiteral("tavro"), QStringLiteral("--password"),
             fx.demoPassword(), QStringLiteral("whoami")});
    EXPECT_EQ(given.code, 0) << given.err.toStdString();
    EXPECT_EQ(given.out, expected);
    EXPECT_TRUE(given.err.isEmpty()) << given.err.toStdString();

    const CliRun fromEnv =
        cli({QStringLiteral("--user"), QStringLiteral("TAVRO"), QStringLiteral("whoami")},
            fx.demoPassword());
    EXPECT_EQ(fromEnv.code, 0) << fromEnv.err.toStdString();
    EXPECT_EQ(fromEnv.out, expected);

    // With no password on the command line or in the environment, the password is read from the
    // stdin line, and the company id in lower case still matches AC001.
    const CliRun asked =
        cli({QStringLiteral("--company"), QStringLiteral("ac001"), QStringLiteral("--user"),
             QStringLiteral("TAVRO"), QStringLiteral("whoami")},
            {}, fx.demoPassword().toUtf8() + "\n");
    EXPECT_EQ(asked.code, 0) << asked.err.toStdString();
    EXPECT_EQ(asked.out, expected);
}

TEST_F(WhoamiTest, RefusalsExitOneWithTheSystemsMessage) {
    struct Case {
        QStringList args;
        QString message;
    };
    // A wrong password and an unknown user get the same message, so the output does not tell which
    // was wrong.
    const QString wrong = S("請選擇正確的作業公司, 並輸入正確的使用者代號及密碼\n");
    const QList<Case> cases{
        {{QStringLiteral("--user"), QStringLiteral("TAVRO"), QStringLiteral("--password"),
          QStringLiteral("x")},
         wrong},
        {{QStringLiteral("--user"), QStringLiteral("NOBODY"), QStringLiteral("--password"),
          fx.demoPassword()},
         wrong},
        {{QStringLiteral("--password"), fx.demoPassword()}, S("請指定使用者代號\n")},
        {{QStringLiteral("--company"), QStringLiteral("ZZ9"), QStringLiteral("--user"),
          QStringLiteral("TAVRO"), QStringLiteral("--password"), fx.demoPassword()},
         S("請先指定作業公司\n")},
    };
    for (const Case& c : cases) {
        // whoami is added after each case's arguments, so only the sign-in differs between cases.
        const CliRun r = cli(c.args + QStringList{QStringLiteral("whoami")});
        EXPECT_EQ(r.code, 1) << c.args.join(u' ').toStdString();
        EXPECT_EQ(r.err, c.message) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
}

TEST_F(WhoamiTest, OlderLayoutPrintsTheVersionNotice) {
    // Adding an Extra field to the User table makes the stored layout differ from the catalogue's,
    // and sign-in must then stop with exit 1 and the layout notice.
    db::TableDef wider = *db::findTable(QStringLiteral("User"));
    wider.fields << db::FieldDef{QStringLiteral("Extra"), db::FieldType::Text, 4, false};
    ASSERT_TRUE(db::ensureTables(fx.company(), {&wider}));
    const CliRun r =
        cli({QStringLiteral("--user"), QStringLiteral("TAVRO"), QStringLiteral("--password"),
             fx.demoPassword(), QStringLiteral("whoami")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.startsWith(S("此資料庫並非 Ledgora 目前世代的資料格式")))
        << r.err.toStdString();
}

} // namespace
