// engineconfig_test.cpp: the alias file.

#include <gtest/gtest.h>

#include "db/engineconfig.h"
#include "tests/support/tempinstallation.h"

using namespace db;

// While `inst` lives, defaultPath() is its engineConfig() file, so loading and saving in this test
// touch only the temporary tree.
TEST(EngineConfig, AliasesAreFoundIgnoringCaseAndSurviveSaving) {
    testing_support::TempInstallation inst;
    EXPECT_EQ(EngineConfig::defaultPath(), inst.engineConfig());
    auto config = EngineConfig::load();
    ASSERT_TRUE(config);
    // A missing file is not an error: load() succeeds with no aliases.
    EXPECT_TRUE(config->aliasNames().isEmpty()); // no file yet
    ASSERT_TRUE(config->addAlias(QStringLiteral("AccData"), QStringLiteral("/data/帳務/Comp1")));
    ASSERT_TRUE(config->addAlias(QStringLiteral("PurchaseSales"), QStringLiteral("/data/ps")));
    // Alias names compare without case, so "ACCDATA" collides with "AccData" and gives
    // KeyViolation. After the reload, the first spelling and the order of adding come back.
    EXPECT_EQ(config->addAlias(QStringLiteral("ACCDATA"), QStringLiteral("/x")).error().code,
              core::ErrorCode::KeyViolation);
    ASSERT_TRUE(config->save());

    auto again = EngineConfig::load();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->aliasNames(),
              (QStringList{QStringLiteral("AccData"), QStringLiteral("PurchaseSales")}));
    EXPECT_EQ(*again->aliasDirectory(QStringLiteral("accdata")),
              QStringLiteral("/data/帳務/Comp1"));
    // addAlias was given no driver, yet the reloaded alias reports "SQLITE".
    EXPECT_EQ(again->alias(QStringLiteral("accdata"))->driver, QStringLiteral("SQLITE"));

    ASSERT_TRUE(again->deleteAlias(QStringLiteral("purchasesales")));
    // A second delete of the same name finds nothing and reports NotFound.
    EXPECT_EQ(again->deleteAlias(QStringLiteral("purchasesales")).error().code,
              core::ErrorCode::NotFound);
    ASSERT_TRUE(again->save());
    EXPECT_EQ(EngineConfig::load()->aliasNames(), QStringList{QStringLiteral("AccData")});
}

// The error's detail must name the alias that was asked for.
TEST(EngineConfig, MissingAliasIsNotFound) {
    testing_support::TempInstallation inst;
    auto config = EngineConfig::load();
    ASSERT_TRUE(config);
    auto dir = config->aliasDirectory(QStringLiteral("AccSysData"));
    ASSERT_FALSE(dir);
    EXPECT_EQ(dir.error().code, core::ErrorCode::NotFound);
    EXPECT_TRUE(dir.error().detail.contains(QStringLiteral("AccSysData")));
}
