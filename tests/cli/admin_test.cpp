// admin_test.cpp: the administration commands of ledgora-cli over the template company:
// users with their rights and the password change, parameters with the window's checks, and
// the company record, each with its exit codes.

#include <gtest/gtest.h>

#include "tests/cli/clirunner.h"
#include "tests/support/companyfixture.h"

namespace {

using cli_test::CliRun;

// Each test works on its own fresh template company.
class AdminCliTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fx.isValid()) << fx.error().toStdString(); }

    // Runs a command as the demo user (or `user` with `password`).
    CliRun run(QStringList args, const QString& user = {}, const QString& password = {}) {
        // Prepending in reverse builds "--yes --user U --password P" ahead of the command. The
        // demo password is used only when both user and password are left out; a given user's
        // password is used as is, so an empty but non-null "" is sent unchanged.
        args.prepend(password.isNull() && user.isEmpty() ? fx.demoPassword() : password);
        args.prepend(QStringLiteral("--password"));
        args.prepend(user.isEmpty() ? fx.demoUserId() : user);
        args.prepend(QStringLiteral("--user"));
        args.prepend(QStringLiteral("--yes"));
        return cli_test::runCli(fx, args);
    }

    testing_support::CompanyFixture fx;
};

// Only PF and PR appear in the listing even though PM was asked for. The fields are tab-separated,
// and the listed id is lower case, as it was given.
TEST_F(AdminCliTest, UsersAreAddedListedAndDeletedWithTheirRights) {
    const CliRun added =
        run({QStringLiteral("user"), QStringLiteral("add"), QStringLiteral("clerk"),
             QStringLiteral("--new-password"), QStringLiteral("pw"), QStringLiteral("--ordinary"),
             QStringLiteral("--rights"), QStringLiteral("PF,PR,PM")});
    EXPECT_EQ(added.code, 0) << added.err.toStdString();
    const CliRun list = run({QStringLiteral("user"), QStringLiteral("list")});
    EXPECT_EQ(list.code, 0) << list.err.toStdString();
    EXPECT_TRUE(list.out.contains(QStringLiteral("clerk\t2\t\t\t\tPF,PR\n")))
        << list.out.toStdString();
    // The listing must not show the stored password hash text.
    EXPECT_FALSE(list.out.contains(QStringLiteral("pbkdf2")));

    // The id is compared without regard to case, so "CLERK" is a duplicate of "clerk", and
    // deleting "CLERK" removes it.
    const CliRun duplicate =
        run({QStringLiteral("user"), QStringLiteral("add"), QStringLiteral("CLERK"),
             QStringLiteral("--new-password"), QStringLiteral("x")});
    EXPECT_EQ(duplicate.code, 1);
    EXPECT_TRUE(duplicate.err.contains(QStringLiteral("資料重覆，請檢查後重新輸入")));

    const CliRun removed =
        run({QStringLiteral("user"), QStringLiteral("delete"), QStringLiteral("CLERK")});
    EXPECT_EQ(removed.code, 0) << removed.err.toStdString();
    EXPECT_FALSE(run({QStringLiteral("user"), QStringLiteral("list")})
                     .out.contains(QStringLiteral("clerk")));
}

// The clerk is an ordinary user without the parameter right. Promoting itself, setting a parameter
// and showing the company all exit with 1, while changing its own password still succeeds.
TEST_F(AdminCliTest, OnlyUsersWithTheParameterRightMaintainOthers) {
    ASSERT_EQ(
        run({QStringLiteral("user"), QStringLiteral("add"), QStringLiteral("CLERK"),
             QStringLiteral("--new-password"), QStringLiteral("pw"), QStringLiteral("--ordinary"),
             QStringLiteral("--rights"), QStringLiteral("PF,PU,PR,PQ")})
            .code,
        0);
    const QString clerk = QStringLiteral("CLERK");
    const QString pw = QStringLiteral("pw");
    const CliRun promote =
        run({QStringLiteral("user"), QStringLiteral("edit"), clerk, QStringLiteral("--system")},
            clerk, pw);
    EXPECT_EQ(promote.code, 1);
    EXPECT_TRUE(promote.err.contains(QStringLiteral("抱歉，您無執行使用者資料設定的權限")));
    EXPECT_EQ(run({QStringLiteral("param"), QStringLiteral("set"), QStringLiteral("CloseM"),
                   QStringLiteral("3")},
                  clerk, pw)
                  .code,
              1);
    EXPECT_EQ(run({QStringLiteral("company"), QStringLiteral("show")}, clerk, pw).code, 1);
    EXPECT_EQ(run({QStringLiteral("user"), QStringLiteral("passwd"),
                   QStringLiteral("--new-password"), QStringLiteral("pw2")},
                  clerk, pw)
                  .code,
              0);
}

TEST_F(AdminCliTest, AnEmptyNewPasswordIsThenRequiredAtSignIn) {
    // A null QString is sent as the new password, so the demo user's password becomes empty.
    const CliRun changed = run({QStringLiteral("user"), QStringLiteral("passwd"),
                                QStringLiteral("--new-password"), QString()});
    EXPECT_EQ(changed.code, 0) << changed.err.toStdString();
    EXPECT_TRUE(changed.err.contains(QStringLiteral("密碼修改完成")));
    EXPECT_EQ(run({QStringLiteral("whoami")}).code, 1); // the old password is gone
    // Signing in as the demo user with an explicitly empty password now succeeds.
    EXPECT_EQ(run({QStringLiteral("whoami")}, fx.demoUserId(), QStringLiteral("")).code, 0);
}

// Parameter values go through the same checks as the window. NowY 96 is accepted and shown back;
// Tcode 5 without a custom prefix and a controlling account for Dnum1 fail with 1. StartM cannot
// be set from here at all, which is a usage error with 2.
TEST_F(AdminCliTest, ParametersGoThroughTheWindowsChecks) {
    const CliRun era = run({QStringLiteral("param"), QStringLiteral("set"), QStringLiteral("NowY"),
                            QStringLiteral("96")});
    EXPECT_EQ(era.code, 0) << era.err.toStdString();
    const CliRun shown = run({QStringLiteral("param"), QStringLiteral("show")});
    EXPECT_TRUE(shown.out.contains(QStringLiteral("NowY\t96\n"))) << shown.out.toStdString();

    const CliRun prefix = run({QStringLiteral("param"), QStringLiteral("set"),
                               QStringLiteral("Tcode"), QStringLiteral("5")});
    EXPECT_EQ(prefix.code, 1);
    EXPECT_TRUE(prefix.err.contains(QStringLiteral("選擇自訂傳票編號，需自訂傳票前三碼")));
    const CliRun controlling = run({QStringLiteral("param"), QStringLiteral("set"),
                                    QStringLiteral("Dnum1"), QStringLiteral("1113")});
    EXPECT_EQ(controlling.code, 1);
    EXPECT_TRUE(controlling.err.contains(QStringLiteral("現金收入傳票預設科目不得為統制帳戶")));
    EXPECT_EQ(run({QStringLiteral("param"), QStringLiteral("set"), QStringLiteral("StartM"),
                   QStringLiteral("07")})
                  .code,
              2);
}

// Tel is stored and shown back, while Directory is not a settable field and exits with 2.
TEST_F(AdminCliTest, CompanyFieldsAreShownAndSet) {
    const CliRun set = run({QStringLiteral("company"), QStringLiteral("set"), QStringLiteral("Tel"),
                            QStringLiteral("02-2345678")});
    EXPECT_EQ(set.code, 0) << set.err.toStdString();
    const CliRun shown = run({QStringLiteral("company"), QStringLiteral("show")});
    EXPECT_TRUE(shown.out.contains(QStringLiteral("Tel\t02-2345678\n"))) << shown.out.toStdString();
    EXPECT_EQ(run({QStringLiteral("company"), QStringLiteral("set"), QStringLiteral("Directory"),
                   QStringLiteral("/tmp")})
                  .code,
              2);
}

} // namespace
