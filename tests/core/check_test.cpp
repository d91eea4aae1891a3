// check_test.cpp: the invariant checks stay on in the build the tests run (Q_ASSERT does not
// under RelWithDebInfo), and a failed one names its condition and place before it aborts.

#include "core/check.h"

#include <gtest/gtest.h>

namespace {

int checkedHalf(int even) {
    LEDGORA_CHECK(even % 2 == 0);
    return even / 2;
}

TEST(Check, AFailedCheckAbortsNamingItsCondition) {
    EXPECT_EQ(checkedHalf(8), 4);
    EXPECT_DEATH(checkedHalf(7), "check failed: even % 2 == 0 \\(.*check_test.cpp:[0-9]+\\)");
}

} // namespace
