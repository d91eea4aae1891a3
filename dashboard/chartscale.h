#pragma once
// chartscale.h: the value axis of a chart: a range that holds every figure and zero, cut
// into a few round steps (1, 2 or 5 times a power of ten), so that negative months show
// below a zero line and the labels read as whole amounts.
//
// Worked example: figures from -120,000 to 830,000 with at most 6 steps give -200,000 to
// 1,000,000 by 200,000. All figures 0 give 0 to 1 by 1 (an empty chart still has an axis).

#include <QList>

#include "core/money.h"

namespace dashboard {

struct ChartScale {
    double low = 0, high = 1, step = 1;
    int steps() const; // (high - low) / step
};

ChartScale chartScale(const QList<core::Money>& figures, int maxSteps = 6);

} // namespace dashboard
