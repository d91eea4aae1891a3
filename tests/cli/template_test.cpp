// template_test.cpp: the template commands as a user runs them: a voucher of three lines
// saved as a template once (the second save is refused with the system's message), the
// list, and a new voucher added from the template.

#include <gtest/gtest.h>

#include "tests/cli/clirunner.h"
#include "tests/support/companyfixture.h"

namespace {

class TemplateCommands : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fx.isValid()) << fx.error().toStdString(); }
    cli_test::CliRun run(QStringList args) {
        args = QStringList{"--today", "20240320", "--user", "TAVRO"} + args;
        return cli_test::runCli(fx, args, fx.demoPassword());
    }
    testing_support::CompanyFixture fx{QDate(2024, 1, 2)};
};

TEST_F(TemplateCommands, SaveOnceListAndUse) {
    auto added =
        run({"voucher", "add", "--kind", "D", "--date", "20240315", "--line", "|4111|000||一|300",
             "--line", "|7119|000||二|200", "--line", "|4111|000||三|50"});
    ASSERT_EQ(added.code, 0) << added.err.toStdString();
    const QString number = added.out.trimmed();

    const auto saved = run({"template", "save", number});
    ASSERT_EQ(saved.code, 0) << saved.err.toStdString();
    EXPECT_EQ(saved.out.trimmed(), number);
    const auto again = run({"template", "save", number});
    EXPECT_EQ(again.code, 1);
    EXPECT_TRUE(again.err.contains("此張常用傳票已經存在,所以不予儲存！"));
    EXPECT_EQ(run({"template", "save", "999999999"}).code, 1);

    const auto list = run({"template", "list"});
    ASSERT_EQ(list.code, 0) << list.err.toStdString();
    EXPECT_EQ(list.out, "D\t" + number + "\t1111/000\t庫存現金\n");

    const auto used = run({"template", "use", number, "--date", "20240318"});
    ASSERT_EQ(used.code, 0) << used.err.toStdString();
    EXPECT_EQ(used.out.trimmed(), "403180001");
    const auto shown = run({"voucher", "show", "403180001"});
    EXPECT_TRUE(shown.out.contains("三")) << shown.out.toStdString();

    EXPECT_EQ(run({"template", "use", number}).code, 2); // --date is required
    EXPECT_EQ(run({"template", "use", number, "--date", "20241399"}).code, 1);
}

} // namespace
