// chartscale_test.cpp: value axes hold every figure and zero in a few round steps.

#include "dashboard/chartscale.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

using core::Money;
using dashboard::chartScale;

// wholes are figures in whole currency, turned into Money by fromWhole; low, high and step are the
// axis that chartScale must return for them.
struct ScaleCase {
    QList<std::int64_t> wholes;
    double low, high, step;
};

class ChartScaleCases : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ChartScaleCases, HoldsTheFiguresAndZeroInRoundSteps) {
    QList<Money> figures;
    for (std::int64_t w : GetParam().wholes)
        figures.append(Money::fromWhole(w));
    const dashboard::ChartScale s = chartScale(figures);
    EXPECT_DOUBLE_EQ(s.low, GetParam().low);
    EXPECT_DOUBLE_EQ(s.high, GetParam().high);
    EXPECT_DOUBLE_EQ(s.step, GetParam().step);
    // Besides the exact values, every case must fit in at most seven steps.
    EXPECT_LE(s.steps(), 7);
}

// For example, -120000..830000 widens to -200000..1000000 in steps of 200000, which is six steps.
// All zeros and no figures at all both give 0..1 in one step. Losses alone stop the axis at zero.
// 3..7 gives 0..8 in four steps of 2.
INSTANTIATE_TEST_SUITE_P(
    Dashboard, ChartScaleCases,
    ::testing::Values(ScaleCase{{-120'000, 830'000}, -200'000, 1'000'000, 200'000},
                      ScaleCase{{0, 0}, 0, 1, 1},                    // nothing posted yet
                      ScaleCase{{}, 0, 1, 1},                        // no series at all
                      ScaleCase{{-5'000, -1'200}, -5'000, 0, 1'000}, // only losses
                      ScaleCase{{3, 7}, 0, 8, 2},
                      ScaleCase{{999'999'999}, 0, 1'000'000'000, 200'000'000}));

} // namespace
